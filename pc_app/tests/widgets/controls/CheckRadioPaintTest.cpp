// The check box and both radio buttons drawn into memory bitmaps: the picture
// and the label colour of every value and enabled state, the measured size,
// the explicit size, the hidden indicator and the raised second label.
// Positions come from the drawing rules and measured text extents.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "ControlKit.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRadioButtonExtended.h"

namespace {

using namespace controltest;
using Chroma::CustomColor;
using Chroma::Fonts;
using Chroma::PictureStore;

const wxColour kWhite(255, 255, 255);
const wxColour kCyan(0, 255, 255);
const wxColour kGray2(100, 100, 100);
// The gap between picture and label.
constexpr int kGap = 3;

// The controls live on a panel of a frame that is never shown: drawing
// needs no screen, and nothing here depends on the pointer or the focus.
class CheckRadioPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "paint", wxPoint(0, 0), wxSize(700, 400));
        m_panel = new wxPanel(m_frame, wxID_ANY);
        m_panel->SetBackgroundColour(*wxBLACK);
    }
    void TearDown() override
    {
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }

    template <class Control>
    Control* Black(Control* control)
    {
        control->SetBackgroundColour(*wxBLACK);
        return control;
    }
    wxCustomCheckBox* NewCheckBox(const wxString& label, const wxSize& size = wxDefaultSize)
    {
        return Black(new wxCustomCheckBox(m_panel, wxID_ANY, label, wxDefaultPosition, size, "checkbox"));
    }
    wxCustomRadioButton* NewRadio(const wxString& label, const wxSize& size = wxDefaultSize)
    {
        return Black(new wxCustomRadioButton(m_panel, wxID_ANY, label, wxDefaultPosition, size, "radio"));
    }
    wxCustomRadioButtonExtended* NewExtended(const wxString& label, const wxString& second)
    {
        return Black(new wxCustomRadioButtonExtended(m_panel, wxID_ANY, label, second, wxDefaultPosition, wxDefaultSize,
                                                     "radio"));
    }

    wxFrame* m_frame = nullptr;
    wxPanel* m_panel = nullptr;
};

// Which picture shows at the picture's place, by one probe pixel where the
// candidates all differ.
std::string DrawnPicture(const wxImage& image, int top, const std::vector<std::string>& names)
{
    std::vector<wxBitmap> pictures;
    for (const std::string& name : names)
        pictures.push_back(PictureStore::Load(name));
    const wxPoint probe = DistinctProbe(pictures);
    for (size_t i = 0; i < names.size(); ++i) {
        const wxColour want = PixelAt(pictures[i].ConvertToImage(), probe.x, probe.y);
        if (Distance(PixelAt(image, probe.x, top + probe.y), want) <= 2)
            return names[i];
    }
    return "";
}

struct StateRow {
    bool value;
    bool enabled;
    std::string picture;
    wxColour text;
};

// A label with full-height stems, so that some pixel of it is fully inked.
const wxString kLabel = "Hill |";

TEST_F(CheckRadioPaint, CheckBoxPictureAndLabelColourFollowValueAndItsOwnEnabledState)
{
    const std::vector<std::string> names = {"checkbox_on", "checkbox_off", "checkbox_on_disable_20x20"};
    const StateRow rows[] = {
        {true, true, "checkbox_on", kWhite},
        {false, true, "checkbox_off", kWhite},
        {true, false, "checkbox_on_disable_20x20", kGray2},
        {false, false, "checkbox_off", kGray2},
    };
    for (const StateRow& row : rows) {
        // A disabled parent leaves the box's own look alone.
        for (bool parentEnabled : {true, false}) {
            SCOPED_TRACE(testing::Message() << "value " << row.value << ", enabled " << row.enabled
                                            << ", parent enabled " << parentEnabled);
            wxCustomCheckBox* box = NewCheckBox(kLabel);
            // The window's own foreground colour is not used.
            box->SetForegroundColour(wxColour(255, 0, 0));
            box->SetValue(row.value);
            box->Enable(row.enabled);
            m_panel->Enable(parentEnabled);
            const wxSize size = box->GetMinSize();
            const wxImage image = RenderControl(box, size);
            const int top = (size.y - 20) / 2;
            EXPECT_EQ(DrawnPicture(image, top, names), row.picture);
            const Ink label = InkIn(image, wxRect(20 + kGap, 0, size.x, size.y), *wxBLACK);
            ASSERT_GT(label.count, 0);
            EXPECT_LE(Distance(label.strongest, row.text), kTextTolerance) << label.strongest.GetAsString();
            m_panel->Enable(true);
            box->Destroy();
        }
    }
}

// Both radio kinds share the pictures and colours.
struct RadioKind {
    const char* name;
    std::function<wxWindow*(const wxString&)> create;
    std::function<void(wxWindow*, bool)> setValue;
    std::function<wxImage(wxWindow*, const wxSize&)> render;
};

class RadioPaint : public CheckRadioPaint {
protected:
    std::vector<RadioKind> Kinds()
    {
        return {
            {"wxCustomRadioButton", [this](const wxString& label) { return NewRadio(label); },
             [](wxWindow* w, bool v) { static_cast<wxCustomRadioButton*>(w)->SetValue(v); },
             [](wxWindow* w, const wxSize& s) { return RenderControl(static_cast<wxCustomRadioButton*>(w), s); }},
            {"wxCustomRadioButtonExtended", [this](const wxString& label) { return NewExtended(label, ""); },
             [](wxWindow* w, bool v) { static_cast<wxCustomRadioButtonExtended*>(w)->SetValue(v); },
             [](wxWindow* w, const wxSize& s) {
                 return RenderControl(static_cast<wxCustomRadioButtonExtended*>(w), s);
             }},
        };
    }
};

TEST_F(RadioPaint, PictureAndLabelColourFollowValueAndTheButtonsOwnEnabledState)
{
    const std::vector<std::string> names = {"radiobottan_on", "radiobottan_off", "radiobottan_on_gray"};
    const StateRow rows[] = {
        {true, true, "radiobottan_on", kCyan},
        {true, false, "radiobottan_on_gray", kGray2},
        {false, true, "radiobottan_off", kWhite},
        {false, false, "radiobottan_off", kGray2},
    };
    for (const RadioKind& kind : Kinds()) {
        for (const StateRow& row : rows) {
            for (bool parentEnabled : {true, false}) {
                SCOPED_TRACE(testing::Message() << kind.name << ", value " << row.value << ", enabled " << row.enabled
                                                << ", parent enabled " << parentEnabled);
                wxWindow* radio = kind.create(kLabel);
                radio->SetForegroundColour(wxColour(255, 0, 0));
                kind.setValue(radio, row.value);
                radio->Enable(row.enabled);
                m_panel->Enable(parentEnabled);
                const wxSize size = radio->GetMinSize();
                const wxImage image = kind.render(radio, size);
                EXPECT_EQ(DrawnPicture(image, (size.y - 20) / 2, names), row.picture);
                const Ink label = InkIn(image, wxRect(20 + kGap, 0, size.x, size.y), *wxBLACK);
                ASSERT_GT(label.count, 0);
                EXPECT_LE(Distance(label.strongest, row.text), kTextTolerance) << label.strongest.GetAsString();
                m_panel->Enable(true);
                radio->Destroy();
            }
        }
    }
}

TEST(RadioPictures, AllThreeShareOneSize)
{
    const wxSize on = PictureStore::Load("radiobottan_on").GetSize();
    EXPECT_EQ(PictureStore::Load("radiobottan_off").GetSize(), on);
    EXPECT_EQ(PictureStore::Load("radiobottan_on_gray").GetSize(), on);
    EXPECT_EQ(PictureStore::Load("checkbox_on_disable_20x20").GetSize(), wxSize(20, 20));
}

// Width = text width + picture width + 3 (+ the second label's width),
// height = the larger of text and picture; set as minimum and maximum, so
// that a sizer gives the control exactly that size.
TEST_F(CheckRadioPaint, MeasuredSizeIsTextPlusPicturePlusThreeAsMinimumAndMaximum)
{
    for (const wxString& label : {wxString("On"), wxString("Weighted data of the second probe")}) {
        SCOPED_TRACE(label.ToStdString());
        const wxSize text = TextExtent(Fonts::font_labels2, label);
        const wxSize expected(text.x + 20 + kGap, std::max(text.y, 20));
        // The check box measures itself whatever size it is given.
        wxWindow* box = NewCheckBox(label, wxSize(300, 60));
        wxWindow* radio = NewRadio(label);
        wxWindow* extended = NewExtended(label, "-3");
        const wxSize extendedSize(expected.x + TextExtent(Fonts::font_labels2, "-3").x, expected.y);
        const struct {
            wxWindow* control;
            wxSize size;
        } cases[] = {{box, expected}, {radio, expected}, {extended, extendedSize}};
        wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
        for (const auto& c : cases) {
            EXPECT_EQ(c.control->GetMinSize(), c.size) << c.control->GetName();
            EXPECT_EQ(c.control->GetMaxSize(), c.size) << c.control->GetName();
            sizer->Add(c.control, 1, wxEXPAND);
        }
        m_panel->SetSizer(sizer);
        m_panel->SetSize(700, 400);
        m_panel->Layout();
        for (const auto& c : cases)
            EXPECT_EQ(c.control->GetSize(), c.size) << c.control->GetName() << " in a sizer";
        m_panel->SetSizer(nullptr, true);
        box->Destroy();
        radio->Destroy();
        extended->Destroy();
    }
}

TEST_F(CheckRadioPaint, CheckBoxSetFontMeasuresAgainAtTheNextDrawing)
{
    wxCustomCheckBox* box = NewCheckBox(kLabel);
    const wxSize before = box->GetMinSize();
    const wxFont larger = Fonts::font_lrg_label.IsOk() ? Fonts::font_lrg_label : Fonts::font_text_default;
    ASSERT_GT(TextExtent(larger, kLabel).x, TextExtent(Fonts::font_labels2, kLabel).x);
    box->SetFont(larger);
    EXPECT_EQ(box->GetMinSize(), before) << "measured before the next drawing";
    const wxSize text = TextExtent(larger, kLabel);
    const wxSize after(text.x + 20 + kGap, std::max(text.y, 20));
    const wxImage image = RenderControl(box, after);
    EXPECT_EQ(box->GetMinSize(), after);
    EXPECT_EQ(box->GetMaxSize(), after);
    // The label is drawn in the new font: its ink reaches the new width.
    const Ink label = InkIn(image, wxRect(before.x, 0, after.x - before.x, after.y), *wxBLACK);
    EXPECT_GT(label.count, 0);
}

TEST_F(CheckRadioPaint, RadioWithAnExplicitSizeIsNotMeasuredAndDrawsInThatSize)
{
    const wxSize given(60, 30);
    wxCustomRadioButton* radio = NewRadio("A", given);
    radio->SetValue(true);
    const wxImage image = RenderControl(radio, given);
    // Not measured: the toolkit's minimum from the given size, no maximum.
    EXPECT_EQ(radio->GetMinSize(), given);
    EXPECT_EQ(radio->GetMaxSize(), wxDefaultSize);
    EXPECT_EQ(radio->GetSize(), given);
    // The picture stands centred in the given height.
    EXPECT_EQ(DrawnPicture(image, (given.y - 20) / 2, {"radiobottan_on", "radiobottan_off", "radiobottan_on_gray"}),
              "radiobottan_on");
    const wxSize text = TextExtent(Fonts::font_labels2, "A");
    const int dy = text.y < 20 ? (20 - text.y) / 2 : 0;
    const Ink label = InkIn(image, wxRect(20 + kGap, 0, given.x, given.y), *wxBLACK);
    ASSERT_GT(label.count, 0);
    EXPECT_GE(label.box.y, (given.y - 20) / 2 + dy);
    EXPECT_LT(label.box.GetBottom(), (given.y - 20) / 2 + dy + text.y);
}

TEST_F(CheckRadioPaint, RadioKeepsItsMeasuredSizeAfterALongerLabelSoTheEndIsCut)
{
    wxCustomRadioButton* radio = NewRadio("A");
    const wxSize measured = radio->GetMinSize();
    const wxString longer = "A much longer label";
    radio->SetLabel(longer);
    RenderControl(radio, measured);
    EXPECT_EQ(radio->GetMinSize(), measured);
    EXPECT_EQ(radio->GetMaxSize(), measured);
    ASSERT_GT(TextExtent(Fonts::font_labels2, longer).x + 20 + kGap, measured.x);
    // Drawn in the old size, the new label runs up to the last column.
    const wxImage image = RenderControl(radio, measured);
    EXPECT_GT(InkIn(image, wxRect(measured.x - 1, 0, 1, measured.y), *wxBLACK).count, 0);
}

TEST_F(CheckRadioPaint, HiddenIndicatorDrawsTheLabelAloneAtTheLeftEdge)
{
    wxCustomRadioButton* radio = NewRadio(kLabel);
    const wxSize size = radio->GetMinSize();
    const wxImage shown = RenderControl(radio, size);
    radio->SetCheckBoxState(false);
    const wxImage hidden = RenderControl(radio, size);
    EXPECT_EQ(radio->GetMinSize(), size) << "the size measured with the picture stays";
    EXPECT_EQ(InkIn(hidden, wxRect(size.x - 20 - kGap, 0, 20 + kGap, size.y), *wxBLACK).count, 0);
    const Ink withPicture = InkIn(shown, wxRect(20 + kGap, 0, size.x, size.y), *wxBLACK);
    const Ink alone = InkIn(hidden, wxRect(0, 0, size.x, size.y), *wxBLACK);
    EXPECT_EQ(alone.box,
              wxRect(withPicture.box.x - 20 - kGap, withPicture.box.y, withPicture.box.width, withPicture.box.height));
    radio->SetCheckBoxState(true);
    EXPECT_EQ(InkIn(RenderControl(radio, size), wxRect(0, 0, size.x, size.y), *wxBLACK).box,
              InkIn(shown, wxRect(0, 0, size.x, size.y), *wxBLACK).box);
}

// The second label follows the label at its text width and stands raised
// by the label's offset below the picture top plus an eighth of the text
// height (with a picture as tall as the control it starts above the top).
TEST_F(CheckRadioPaint, ExtendedRadioDrawsItsSecondLabelRaisedRightAfterTheLabel)
{
    wxCustomRadioButtonExtended* radio = NewExtended("8", "8");
    radio->SetValue(true);
    const wxSize size = radio->GetMinSize();
    const wxSize text = TextExtent(Fonts::font_labels2, "8");
    ASSERT_EQ(size, wxSize(20 + kGap + 2 * text.x, std::max(text.y, 20)));
    const wxImage image = RenderControl(radio, size);
    const Ink first = InkIn(image, wxRect(20 + kGap, 0, text.x, size.y), *wxBLACK);
    const Ink second = InkIn(image, wxRect(20 + kGap + text.x, 0, text.x, size.y), *wxBLACK);
    ASSERT_GT(first.count, 0);
    ASSERT_GT(second.count, 0);
    const int dy = 20 > text.y ? (20 - text.y) / 2 : 0;
    // The same glyph, shifted; what is raised above the top row is cut off.
    const wxRect raised(first.box.x + text.x, first.box.y - dy - text.y / 8, first.box.width, first.box.height);
    EXPECT_EQ(second.box, raised.Intersect(wxRect(wxPoint(0, 0), size)));
    EXPECT_GT(dy + text.y / 8, 0) << "the second label is raised";
    EXPECT_LE(Distance(second.strongest, kCyan), kTextTolerance) << "the same colour as the label";

    // A changed pair keeps the size and draws the new second label.
    radio->SetLabel("8", "");
    EXPECT_EQ(InkIn(RenderControl(radio, size), wxRect(20 + kGap + text.x, 0, text.x, size.y), *wxBLACK).count, 0);
    EXPECT_EQ(radio->GetMinSize(), size);
}

}  // namespace
