// Painting of the drawn buttons and bars into memory bitmaps: which picture
// each state draws, the label's colour and place from measured extents, and
// each member's own departures. The pictures differ per state, so one
// pixel tells which was drawn.
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include "ButtonKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxColorWinButton.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxExpandButton.h"
#include "widgets/wxIconButton.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxMeasureButton.h"
#include "widgets/wxOpenFileButton.h"
#include "widgets/wxScanBar.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Set up during static initialisation, before main runs any test, because the tests create windows
// from their first line on.
static auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_buttons_paint_test");

using namespace ButtonKit;
using Chroma::CustomColor;
using Chroma::Fonts;

// Anti-aliased text: the strongest pixel of a glyph stem is the text colour
// itself or very near it.
constexpr int kTextTolerance = 40;

// The buttons live on a frame that is never shown: painting needs no
// screen, and nothing here depends on the pointer or the focus.
class PaintTest : public ::testing::Test {
protected:
    void SetUp() override { m_frame = new wxFrame(nullptr, wxID_ANY, "paint", wxPoint(0, 0), wxSize(600, 400)); }
    // Buttons a test hasn't destroyed go with the frame, their parent. Destroying a top-level
    // window is only queued by the toolkit, so the pending events are processed here to keep it
    // from lasting into the next test.
    void TearDown() override
    {
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
    }
    // The frame owns the new button. Loops over many members destroy theirs at the end of each
    // pass, while other tests leave that to TearDown.
    wxWindow* New(const Member& m) { return m.create(m_frame); }

    wxFrame* m_frame = nullptr;
};

// What a rendering shows, with a margin around the button so that nothing
// it draws outside its own rectangle is cut off.
wxImage RenderWithMargin(const Member& m, wxWindow* button, int margin)
{
    // The button's own point (0, 0) lands at (margin, margin) of the image, so callers have to add
    // the margin to positions and subtract it from results. A 112x42 button with a margin of 40
    // gives an image of 192x122.
    const wxSize size = button->GetSize();
    wxBitmap bitmap(size.GetWidth() + 2 * margin, size.GetHeight() + 2 * margin, 24);
    {
        // The inner block ends the memory DC's life, which releases the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetDeviceOrigin(margin, margin);
        m.render(button, dc);
    }
    return bitmap.ConvertToImage();
}

// The label stays on the button after the call. C++ leaves open which argument of a call is
// evaluated first, so after a Difference of two such renderings either of the two labels may
// remain; code that depends on the label has to set it again.
wxImage RenderWithMarginLabel(const Member& m, wxWindow* button, const wxString& label, int margin)
{
    m.setLabel(button, label);
    return RenderWithMargin(m, button, margin);
}

// Members without a normal picture have nothing to compare with, so the picture tests skip them.
bool HasPictures(const Member& m) { return !m.normal.empty(); }

// One state at a time, as the tests ask for it; what is drawn when several of a button's flags are
// set together is checked by separate tests.
enum class State { Normal, Hover, Pressed, Disabled };

const char* StateName(State s)
{
    switch (s) {
        case State::Normal:
            return "normal";
        case State::Hover:
            return "hover";
        case State::Pressed:
            return "pressed";
        case State::Disabled:
            return "disabled";
    }
    return "";
}

// Brings a new button into a state through its own events and setters.
void Enter(const Member& m, wxWindow* b, State s)
{
    if (m.name == "wxSelectProbeButton")
        m.setEnabled(b, true);  // its look starts disabled
    switch (s) {
        case State::Normal:
            break;
        case State::Hover:
            // Hover has no setter among those used here, so it is reached as in real use, through
            // the enter event.
            Send(b, kEnter);
            break;
        case State::Pressed:
            // A member without setPressed is taken to be a sub tab, which shows selection instead.
            // The static_cast checks nothing, so another member without that setter would need a
            // branch of its own here.
            if (m.setPressed)
                m.setPressed(b, true);
            else
                static_cast<wxSubTabButton*>(b)->SetSelected(true);
            break;
        case State::Disabled:
            m.setEnabled(b, false);
            break;
    }
}

// The counterpart of Enter: the name of the picture that must be seen once Enter has brought a
// button into the state.
std::string ExpectedPicture(const Member& m, State s)
{
    switch (s) {
        case State::Normal:
            return m.normal;
        case State::Hover:
            // A class that doesn't take the enter event never learns of the pointer, so it goes on
            // showing its normal picture whatever hover picture is listed.
            return m.Binds(kEnter) ? m.hover : m.normal;
        case State::Pressed:
            return m.pressed;
        case State::Disabled:
            return m.disabled;
    }
    return "";
}

TEST_F(PaintTest, EveryStateDrawsItsPicture)
{
    for (const Member& m : Members()) {
        if (!HasPictures(m))
            continue;
        // Each state gets a new button, because Enter only sets flags and never takes one back: a
        // reused button would still be hovered or pressed in the next pass.
        for (State s : {State::Normal, State::Hover, State::Pressed, State::Disabled}) {
            SCOPED_TRACE(m.name + " " + StateName(s));
            wxWindow* b = New(m);
            Enter(m, b, s);
            EXPECT_EQ(DrawnPicture(m, Render(m, b)), ExpectedPicture(m, s));
            b->Destroy();
        }
    }
}

TEST_F(PaintTest, TheDisabledPictureWinsOverPressedAndHover)
{
    for (const Member& m : Members()) {
        if (!HasPictures(m))
            continue;
        SCOPED_TRACE(m.name);
        wxWindow* b = New(m);
        // Disabled comes first and the other two after it, so the test also shows that a later
        // event or setter doesn't bring another picture back.
        m.setEnabled(b, false);
        Send(b, kEnter);  // the hover flag is set while disabled as well
        // The sub tab has no such setter, and this test leaves its selection alone.
        if (m.setPressed)
            m.setPressed(b, true);
        EXPECT_EQ(DrawnPicture(m, Render(m, b)), m.disabled);
        b->Destroy();
    }
}

TEST_F(PaintTest, PicturesAreDrawnWithTheirTransparency)
{
    // The pictures' corners are transparent: the background brush shows.
    const wxColour background(200, 30, 30);
    // A strong red makes the brush easy to tell from the picture. The two points checked are
    // opposite corners of the 112x42 area: (0, 0) and (111, 41).
    auto* b = new wxCustom2Button(m_frame, wxID_ANY, "", background, wxSize(112, 42));
    const wxImage image = Render(Find("wxCustom2Button"), b);
    EXPECT_EQ(Pixel(image, 0, 0), background);
    EXPECT_EQ(Pixel(image, 111, 41), background);
    EXPECT_EQ(DrawnPicture(Find("wxCustom2Button"), image), "bottan_112x42_t");
}

TEST_F(PaintTest, LabelColourFollowsTheState)
{
    for (const Member& m : Members()) {
        if (m.label == Label::None)
            continue;
        for (State s : {State::Normal, State::Hover, State::Pressed, State::Disabled}) {
            SCOPED_TRACE(m.name + " " + StateName(s));
            wxWindow* b = New(m);
            Enter(m, b, s);
            // The two renderings differ in nothing but the label, so the changed pixels are the
            // text alone and the picture behind it plays no part.
            const Diff text = Difference(RenderWithLabel(m, b, "HHH"), RenderWithLabel(m, b, ""));
            // Without a changed pixel there would be no text colour to judge, so a label that
            // isn't drawn stops the test here.
            ASSERT_GT(text.count, 0);
            // There is no separate hover colour: a hovered button keeps the normal one.
            const wxColour expected =
                s == State::Pressed ? m.textPressed : (s == State::Disabled ? m.textDisabled : m.textNormal);
            EXPECT_LE(Distance(text.strongest, expected), kTextTolerance)
                << text.strongest.GetAsString().ToStdString() << " for " << expected.GetAsString().ToStdString();
            b->Destroy();
        }
    }
}

TEST_F(PaintTest, LabelStandsWhereItsMeasuredExtentPutsIt)
{
    // Wide enough to hold what the long label draws past both edges of a button; text cut off at
    // the bitmap's edge would make the changed area too small.
    constexpr int kMargin = 200;
    for (const wxString label : {"HH", "HHHHHHHHHHHHHHHHHHHH"}) {
        for (const Member& m : Members()) {
            // The probe selector's three texts stand at fixed points and aren't placed by one
            // measured extent. ProbeSelectorStartsWithNormalLookIconAndDashes checks them.
            if (m.label == Label::None || m.label == Label::ProbeTexts)
                continue;
            SCOPED_TRACE(m.name + " \"" + label.ToStdString() + "\"");
            wxWindow* b = New(m);
            // Chosen by type and not by name, so classes derived from wxControlButton are treated
            // alike.
            if (auto* control = dynamic_cast<wxControlButton*>(b)) {
                // Its picture widens with such a label, so that the pixels
                // of the picture differ too: AControlButtonWidensToALongLabel.
                control->SetLabel(label);
                // Only a label that really widens the picture is left out. If the picture keeps
                // its own width, the button goes through the same check as the others.
                if (control->PictureWidth() >
                    Chroma::PictureStore::Load(wxString(m.normal)).ConvertToImage().GetWidth()) {
                    b->Destroy();
                    continue;
                }
            }
            if (auto* small = dynamic_cast<wxOpenFileButton*>(b)) {
                // The same for the settings' small buttons:
                // TheSettingsSmallButtonsWidenToTheirLabels.
                const int given = b->GetSize().x;
                // This button changes its own size in SetLabel, so comparing the width before and
                // after tells whether the label was too wide for it.
                small->SetLabel(label);
                if (b->GetSize().x > given) {
                    b->Destroy();
                    continue;
                }
            }
            const Diff text =
                Difference(RenderWithMarginLabel(m, b, label, kMargin), RenderWithMarginLabel(m, b, "", kMargin));
            // The expected rectangle is in the button's coordinates; the offset moves it to where
            // the margin puts the button in the image.
            wxRect expected = ExpectedLabelRect(m, b, label);
            expected.Offset(kMargin, kMargin);
            ASSERT_GT(text.count, 0);
            // Inside the measured rectangle, reaching near both of its ends
            // (the glyphs' side bearings).
            EXPECT_TRUE(expected.Inflate(1, 1).Contains(text.box))
                << "text at " << text.box.x << "," << text.box.y << " " << text.box.width << "x" << text.box.height
                << ", measured " << expected.x << "," << expected.y << " " << expected.width << "x" << expected.height;
            // Inflate has changed expected in place, so these two limits count from a rectangle
            // one pixel wider on each side. A measured left edge at 220 is 219 by now and lets the
            // text start at 222 at the latest.
            EXPECT_LE(text.box.GetLeft(), expected.GetLeft() + 3);
            EXPECT_GE(text.box.GetRight(), expected.GetRight() - 3);
            b->Destroy();
        }
    }
}

TEST_F(PaintTest, AControlButtonWidensToALongLabel)
{
    const Member& m = Find("wxControlButton");
    const wxImage picture = Chroma::PictureStore::Load(wxString(m.normal)).ConvertToImage();
    auto* b = static_cast<wxControlButton*>(New(m));
    const wxSize initial = b->GetSize();
    const wxString label = "HHHHHHHHHHHHHHHHHHHH";
    const int labelWidth = TextExtent(Fonts::font_default, label).GetWidth();
    // The precondition of the whole test: with a font in which this label fitted the picture,
    // nothing would widen and the checks below would say nothing.
    ASSERT_GT(labelWidth, picture.GetWidth());
    b->SetLabel(label);
    const int wide = b->PictureWidth();
    EXPECT_GT(wide, labelWidth) << "a margin on each side of the label";
    // The minimum width follows the label, so that a layout can't make the button narrower than
    // its picture.
    EXPECT_EQ(b->GetMinSize().x, wide);
    // The test gives the button its new width itself, as a layout would; the height stays as it
    // was.
    b->SetSize(wxSize(wide, initial.y));
    const wxImage image = Render(m, b);
    // The picture's two ends as they are, its middle repeated between them.
    for (int y : {1, picture.GetHeight() / 2, picture.GetHeight() - 2}) {
        // Three rows are compared, near the top, in the middle and near the bottom, at the first,
        // last and middle column. A picture stretched as a whole would blur its ends. The
        // tolerance of 1 leaves room for rounding in the drawing.
        EXPECT_LE(Distance(Pixel(image, 0, y), Pixel(picture, 0, y)), 1) << y;
        EXPECT_LE(Distance(Pixel(image, wide - 1, y), Pixel(picture, picture.GetWidth() - 1, y)), 1) << y;
        EXPECT_LE(Distance(Pixel(image, wide / 2, y), Pixel(picture, picture.GetWidth() / 2, y)), 1) << y;
    }
    // The label centred on the wide picture, whole.
    const wxRect expected = ExpectedLabelRect(m, b, label);
    // The whole label lies on the button: its left edge isn't negative and its right edge, which
    // GetRight counts as the last pixel inside, is at most wide - 1.
    EXPECT_GE(expected.x, 0);
    EXPECT_LE(expected.GetRight(), wide - 1);
    // A short label gives the picture its own width back.
    b->SetLabel("HH");
    // The width is worked out anew for each label and doesn't just grow: picture and minimum width
    // both go back to their first values.
    EXPECT_EQ(b->PictureWidth(), picture.GetWidth());
    EXPECT_EQ(b->GetMinSize().x, initial.x);
    b->Destroy();
}

TEST_F(PaintTest, TheSettingsSmallButtonsWidenToTheirLabels)
{
    // The Japanese Scan label is wider than the 56 pixels it was drawn for.
    const struct {
        const char* member;
        const char* label;
    } cases[] = {{"wxScanButton", "\u30b9\u30ad\u30e3\u30f3"}, {"wxOpenFileButton", "Open the file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        const Member& m = Find(c.member);
        // The cast is unchecked and relies on both members, the scan button included, being
        // wxOpenFileButton objects.
        auto* b = static_cast<wxOpenFileButton*>(New(m));
        const wxSize initial = b->GetSize();
        const wxString label = wxString::FromUTF8(c.label);
        const int labelWidth = TextExtent(Fonts::font_default, label).GetWidth();
        // The label with its two margins must be wider than the button's own width, otherwise
        // SetLabel would have no reason to widen it.
        ASSERT_GT(labelWidth + 2 * wxOpenFileButton::kLabelMargin, initial.x);
        b->SetLabel(label);
        // Unlike the control button above, this one resizes itself at once. Its width is the text
        // plus one margin on each side, so a label of 80 with margins of 8 would give 96.
        EXPECT_EQ(b->GetSize().x, labelWidth + 2 * wxOpenFileButton::kLabelMargin);
        // The minimum follows the size, so a layout can't squeeze the label again, and the height
        // isn't touched.
        EXPECT_EQ(b->GetMinSize().x, b->GetSize().x);
        EXPECT_EQ(b->GetSize().y, initial.y);
        // The label whole on the button, centred.
        const wxRect expected = ExpectedLabelRect(m, b, label);
        EXPECT_GE(expected.x, 0);
        EXPECT_LE(expected.GetRight(), b->GetSize().x - 1);
        // A short label gives the button its own width back.
        b->SetLabel("OK");
        EXPECT_EQ(b->GetSize().x, initial.x);
        b->Destroy();
    }
}

TEST_F(PaintTest, ALabelWiderThanItsButtonIsCentredPastBothEdges)
{
    const Member& m = Find("wxCustomButton");
    wxWindow* b = New(m);
    const wxString label = "Measurement conditions of the probe";
    const wxRect expected = ExpectedLabelRect(m, b, label);
    // Makes sure the label really sticks out on both sides with the font in use; only then does
    // the comparison below test the centring.
    ASSERT_LT(expected.GetLeft(), 0);
    ASSERT_GT(expected.GetRight(), b->GetSize().GetWidth());
    // Left and right overflow by the same amount.
    EXPECT_LE(std::abs(-expected.GetLeft() - (expected.GetRight() + 1 - b->GetSize().GetWidth())), 1);
    // On the button itself the text runs to both edges (up to the gap
    // between two glyphs).
    const Diff text = Difference(RenderWithLabel(m, b, label), RenderWithLabel(m, b, ""));
    EXPECT_LE(text.box.GetLeft(), 2);
    EXPECT_GE(text.box.GetRight(), b->GetSize().GetWidth() - 3);
}

TEST_F(PaintTest, MeasureButtonDrawsItsPictureOnATiledMargin)
{
    const Member& m = Find("wxMainMeasureButton");
    auto* b = static_cast<wxMainMeasureButton*>(New(m));
    EXPECT_EQ(b->GetSize(), wxSize(168, 70));
    const wxImage tile = Chroma::PictureStore::Load("mesbottan_bg").ConvertToImage();
    const wxImage image = Render(m, b);
    // The margin shows the tile, 10 pixels left and right, 5 above and below.
    for (const wxPoint p : {wxPoint(2, 2), wxPoint(6, 35), wxPoint(163, 40), wxPoint(80, 67)}) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        // The tile repeats from the button's own corner, so the remainder of the position by the
        // tile's size gives the matching tile pixel.
        EXPECT_EQ(Pixel(image, p.x, p.y), Pixel(tile, p.x % tile.GetWidth(), p.y % tile.GetHeight()));
    }
    EXPECT_EQ(DrawnPicture(m, image), "mesbottan_t");
}

TEST_F(PaintTest, MeasureButtonShowsTheStatesIcon)
{
    const Member& m = Find("wxMeasureButton");
    const std::vector<std::string> icons = {"mes_icon", "mes_icon_s", "mes_icon_g"};
    const wxImage normal = Chroma::PictureStore::Load("mes_icon").ConvertToImage();
    // The icon is centred; its middle pixel tells which one is drawn.
    const wxPoint at((112 - normal.GetWidth()) / 2, (42 - normal.GetHeight()) / 2);
    // Returns the name of the first icon whose middle pixel is seen in the rendering, or an empty
    // string for none. It works as long as the three icons have the same size, since the place
    // comes from the normal one, and differ in their middle pixel.
    auto iconOf = [&](wxWindow* b) {
        const wxImage image = Render(m, b);
        for (const std::string& name : icons) {
            const wxImage icon = Chroma::PictureStore::Load(name).ConvertToImage();
            const wxPoint c(icon.GetWidth() / 2, icon.GetHeight() / 2);
            if (Pixel(image, at.x + c.x, at.y + c.y) == Pixel(icon, c.x, c.y))
                return name;
        }
        return std::string();
    };
    auto* b = static_cast<wxMeasureButton*>(New(m));
    EXPECT_EQ(iconOf(b), "mes_icon");
    b->SetPressed(true);
    EXPECT_EQ(iconOf(b), "mes_icon_s");
    // The button is still pressed here, so this also shows that the disabled icon wins over the
    // pressed one.
    b->SetEnabled(false);
    EXPECT_EQ(iconOf(b), "mes_icon_g");
    // SetLabel only stores: nothing drawn changes.
    const wxImage before = Render(m, b);
    b->SetLabel("Another label");
    EXPECT_EQ(Difference(Render(m, b), before).count, 0);
}

TEST_F(PaintTest, ColourWindowButtonFramesItsSwatch)
{
    const Member& m = Find("wxColorWinButton");
    auto* b = static_cast<wxColorWinButton*>(New(m));
    // A colour unlike the frame's white and black, so that each of the three can be told from the
    // others.
    b->SetPanelBackgroundColor(wxColour(10, 200, 30));
    const wxImage image = Render(m, b);
    EXPECT_EQ(Pixel(image, 12, 25), wxColour(255, 255, 255));  // white frame, left edge
    EXPECT_EQ(Pixel(image, 43, 25), wxColour(255, 255, 255));  // right edge
    // From the left, the frame's white line is at 12, its black fill at 13 and the swatch begins
    // at 14. With the right line at 43 the frame is 32 pixels wide.
    EXPECT_EQ(Pixel(image, 13, 25), wxColour(0, 0, 0));        // the frame's black fill
    EXPECT_EQ(Pixel(image, 28, 28), wxColour(10, 200, 30));    // the swatch
    EXPECT_EQ(Pixel(image, 14, 14), wxColour(10, 200, 30));
}

TEST_F(PaintTest, ProbeSelectorStartsWithNormalLookIconAndDashes)
{
    const Member& m = Find("wxSelectProbeButton");
    // Made with New alone and not brought through Enter, because the look before the first
    // SetEnabled(true) is what this test is about.
    auto* b = static_cast<wxSelectProbeButton*>(New(m));
    const std::vector<std::string> icons = {"icon_probe_20x20", "icon_probe_20x20_s", "icon_probe_20x20_g"};
    auto iconOf = [&]() { return DrawnPicture(Render(m, b), wxPoint(10, 5), icons); };
    // Kept until the last check, which compares it with a selector whose three texts are set to
    // "-".
    const wxImage fresh = Render(m, b);
    EXPECT_EQ(DrawnPicture(m, fresh), "probebutton_148x56_t");
    EXPECT_EQ(iconOf(), "icon_probe_20x20");
    // Neither hover nor pressed before SetEnabled(true); the disabled look
    // draws the normal icon.
    Send(b, kEnter);
    b->SetPressed(true);
    EXPECT_EQ(DrawnPicture(m, Render(m, b)), "probebutton_148x56_t");
    EXPECT_EQ(iconOf(), "icon_probe_20x20");
    b->SetEnabled(true);
    // Set again after enabling, so the check doesn't depend on whether the press before it was
    // remembered.
    b->SetPressed(true);
    EXPECT_EQ(DrawnPicture(m, Render(m, b)), "probebutton_148x56_s");
    EXPECT_EQ(iconOf(), "icon_probe_20x20_s");

    // The three texts start at their fixed points: "-" each at first.
    auto* other = static_cast<wxSelectProbeButton*>(New(m));
    const wxImage blank = RenderWithLabel(m, other, "");
    const wxSize dash = TextExtent(Fonts::font_status, "-");
    // Pointers to the three setters, so that one loop can check each text at its own starting
    // point.
    const struct {
        wxPoint at;
        void (wxSelectProbeButton::*set)(wxString);
    } texts[] = {{wxPoint(40, 5), &wxSelectProbeButton::SetProbeNoLabel},
                 {wxPoint(65, 6), &wxSelectProbeButton::SetProbeTypeLabel},
                 {wxPoint(65, 28), &wxSelectProbeButton::SetProbeSerialNoLabel}};
    for (const auto& t : texts) {
        SCOPED_TRACE(t.at.x * 100 + t.at.y);
        (other->*t.set)("-");
        // Just one of the three texts is set at this moment, so the changed area belongs to it
        // alone. The setter is called with an empty text after the checks to restore the blank
        // state for the next one.
        const Diff d = Difference(Render(m, other), blank);
        ASSERT_GT(d.count, 0);
        EXPECT_TRUE(wxRect(t.at, dash).Inflate(1, 1).Contains(d.box));
        (other->*t.set)("");
    }
    // A new selector shows "-" three times.
    EXPECT_EQ(Difference(fresh, RenderWithLabel(m, other, "-")).count, 0);
}

TEST_F(PaintTest, RangeButtonsPictureFollowsTheSelectionOnly)
{
    const Member& m = Find("wxCustomRangeButton");
    auto* b = static_cast<wxCustomRangeButton*>(New(m));
    const std::vector<std::string> pictures = {"range_button_black", "range_button_grey", "range_button_blue"};
    // Looks for the three range pictures only, drawn from the button's top left corner.
    auto drawn = [&] { return DrawnPicture(Render(m, b), wxPoint(0, 0), pictures); };
    EXPECT_EQ(drawn(), "range_button_grey");
    b->SetHasSelection(true);
    EXPECT_EQ(drawn(), "range_button_black");
    b->SetSelected(true);
    EXPECT_EQ(drawn(), "range_button_blue");  // selected wins over has-selection
    // Disabled, pressed and hover are all set at once; the picture must ignore every one of them.
    b->SetEnabled(false);
    b->SetPressed(true);
    Send(b, kEnter);
    EXPECT_EQ(drawn(), "range_button_blue");
    // The has-selection flag was never cleared, so it shows again as soon as the button is no
    // longer selected.
    b->SetSelected(false);
    EXPECT_EQ(drawn(), "range_button_black");
}

TEST_F(PaintTest, SubTabUnderlineSeparatorAndDisabledLook)
{
    const Member& m = Find("wxSubTabButton");
    // These have to be the two colours the kit's member is created with: the first fills the
    // enabled tab, the second the disabled one.
    const wxColour first(20, 20, 60), second(70, 20, 20);
    auto* b = static_cast<wxSubTabButton*>(New(m));
    ASSERT_EQ(b->GetSize(), wxSize(133, 50));
    const wxImage line = Chroma::PictureStore::Load("2tab_sline125x5").ConvertToImage();
    const wxColour underline = Pixel(line, 60, 2);
    const int underlineY = 50 - line.GetHeight() + 2;

    wxImage image = Render(m, b);
    EXPECT_EQ(Pixel(image, 2, 2), first);
    EXPECT_EQ(Pixel(image, 60, underlineY), first);
    // The separator is the last column of the 133 wide tab, x = 132.
    EXPECT_EQ(Pixel(image, 132, 25), CustomColor::CustomGray);  // separator
    EXPECT_EQ(Pixel(image, 132, 2), first);                     // it starts at 5

    b->SetSelected(true);
    image = Render(m, b);
    // The line covers x 4 to 128, which is 125 pixels centred in 133: (133 - 125) / 2 = 4. The
    // pixel at 3 must therefore still show the background.
    EXPECT_EQ(Pixel(image, 4, underlineY), underline);
    EXPECT_EQ(Pixel(image, 128, underlineY), underline);
    EXPECT_EQ(Pixel(image, 3, underlineY), first);
    EXPECT_TRUE(b->IsSelected());

    // Disabled: the second colour, no underline even while selected.
    b->SetEnabled(false);
    // The tab hasn't been deselected, so an underline found here would come from the selection.
    image = Render(m, b);
    EXPECT_EQ(Pixel(image, 2, 2), second);
    EXPECT_EQ(Pixel(image, 60, underlineY), second);
    EXPECT_EQ(Pixel(image, 132, 25), CustomColor::CustomGray);
}

TEST_F(PaintTest, Custom2ButtonWithIcons)
{
    const Member& m = Find("wxCustom2Button");
    const wxBitmap normal = Chroma::PictureStore::Load("icon_probe_20x20");
    const wxBitmap pressed = Chroma::PictureStore::Load("icon_probe_20x20_s");
    const wxBitmap disabled = Chroma::PictureStore::Load("icon_probe_20x20_g");
    const std::vector<std::string> icons = {"icon_probe_20x20", "icon_probe_20x20_s", "icon_probe_20x20_g"};
    // At the default margin of -2 the icon begins left of the button, where a rendering of the
    // bare button area would cut it off.
    constexpr int kMargin = 40;

    // Left-aligned icon: it starts at the left margin (-2 by default). The
    // icon's first opaque column shows where it was drawn; its pixel at the
    // probe which one.
    const wxImage iconImage = normal.ConvertToImage();
    // Transparent columns at the icon's left change no pixel, so a difference image only begins at
    // the first column with an opaque pixel. That offset has to be taken off to get the icon's
    // true position.
    int firstColumn = 0;
    while (firstColumn < iconImage.GetWidth() && [&] {
        for (int y = 0; y < iconImage.GetHeight(); ++y) {
            if (iconImage.GetAlpha(firstColumn, y) > 0)
                return false;
        }
        return true;
    }())
        ++firstColumn;
    // Where a new button, left-aligned and without label, draws its icon.
    auto leftIconX = [&](wxCustom2Button* b) {
        // The combined flags are a plain integer in the toolkit's headers or a value outside the
        // named ones, hence the cast. The alignment and the empty label stay on the button after
        // the call.
        b->SetLabelAlignment(static_cast<wxAlignment>(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL));
        b->SetLabel("");
        auto* bare = static_cast<wxCustom2Button*>(New(m));
        bare->SetLabel("");
        // The second button has neither icon nor label, so the changed area is the icon alone.
        const Diff icon = Difference(RenderWithMargin(m, b, kMargin), RenderWithMargin(m, bare, kMargin));
        bare->Destroy();
        // Undoes both offsets. With the icon at -2 and f transparent columns, the changed area
        // begins at 40 - 2 + f; less 40 and f, that is -2 again.
        return icon.box.GetLeft() - kMargin - firstColumn;
    };
    // Which icon a left-aligned button draws at the default margin.
    auto iconDrawn = [&](wxCustom2Button* b) {
        b->SetLabelAlignment(static_cast<wxAlignment>(wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL));
        // The place is fixed for a margin of -2 and a 20 pixel icon centred in the height of 42: x
        // = 40 - 2 = 38, y = 40 + 11 = 51. With another left margin this would look beside the
        // icon's corner.
        return DrawnPicture(RenderWithMargin(m, b, kMargin), wxPoint(kMargin - 2, kMargin + (42 - 20) / 2), icons);
    };
    // The button's picture, away from the icon.
    auto pictureAtRight = [&](wxCustom2Button* b) {
        // The point (100, 6) is far right of a left-aligned 20 pixel icon. The first picture with
        // the same pixel there is returned, so the four must differ at that point.
        const wxImage image = Render(m, b);
        for (const char* name : {"bottan_112x42_t", "bottan_112x42_s", "bottan_112x42_mo", "bottan_112x42_g"}) {
            const wxImage picture = Chroma::PictureStore::Load(name).ConvertToImage();
            if (Pixel(image, 100, 6) == Pixel(picture, 100, 6))
                return std::string(name);
        }
        return std::string();
    };

    auto* b = static_cast<wxCustom2Button*>(New(m));
    // The order is normal, pressed, disabled; an empty bitmap stands for an icon the button
    // doesn't have.
    b->AddIcon(normal, wxBitmap(), disabled);
    EXPECT_EQ(leftIconX(b), -2);
    EXPECT_EQ(iconDrawn(b), "icon_probe_20x20");
    b->SetLabelLeftMargin(6);
    EXPECT_EQ(leftIconX(b), 6);
    // Back to the default, because iconDrawn looks for the icon at that margin only.
    b->SetLabelLeftMargin(-2);

    // Pressed without a pressed icon: the normal icon and a white label.
    b->SetPressed(true);
    EXPECT_EQ(iconDrawn(b), "icon_probe_20x20");
    EXPECT_EQ(pictureAtRight(b), "bottan_112x42_s");
    Diff text = Difference(RenderWithLabel(m, b, "HHH"), RenderWithLabel(m, b, ""));
    EXPECT_LE(Distance(text.strongest, CustomColor::White), kTextTolerance);

    // With a pressed icon: that icon and a DeepSkyBlue label.
    b->AddIcon(normal, pressed, disabled);
    // The same button is still pressed; only the added icon changes. So the label's colour depends
    // on whether a pressed icon exists and not on the state alone.
    EXPECT_EQ(iconDrawn(b), "icon_probe_20x20_s");
    text = Difference(RenderWithLabel(m, b, "HHH"), RenderWithLabel(m, b, ""));
    EXPECT_LE(Distance(text.strongest, CustomColor::DeepSkyBlue), kTextTolerance);

    // Disabled: its icon and CustomGray; without a disabled icon the normal one.
    b->SetPressed(false);
    b->SetEnabled(false);
    EXPECT_EQ(iconDrawn(b), "icon_probe_20x20_g");
    text = Difference(RenderWithLabel(m, b, "HHH"), RenderWithLabel(m, b, ""));
    EXPECT_LE(Distance(text.strongest, CustomColor::CustomGray), kTextTolerance);
    // A further AddIcon replaces the whole set, so an empty bitmap takes away the disabled icon
    // given before.
    b->AddIcon(normal, pressed, wxBitmap());
    EXPECT_EQ(iconDrawn(b), "icon_probe_20x20");

    // Centred with an icon: the default margin moves icon and label 2
    // pixels left of where margin 0 puts them.
    auto* c = static_cast<wxCustom2Button*>(New(m));
    c->SetLabel("OK");
    c->AddIcon(normal, wxBitmap(), wxBitmap());
    auto* plain = static_cast<wxCustom2Button*>(New(m));
    plain->SetLabel("");
    // With no icon and no label on this one, each difference below covers icon and label together
    // as one block.
    const wxImage base = RenderWithMargin(m, plain, kMargin);
    const Diff atDefault = Difference(RenderWithMargin(m, c, kMargin), base);
    c->SetLabelLeftMargin(0);
    const Diff atZero = Difference(RenderWithMargin(m, c, kMargin), base);
    ASSERT_GT(atZero.count, 0);
    EXPECT_EQ(atDefault.box.GetLeft(), atZero.box.GetLeft() - 2);
    // The same width at both margins shows that icon and label move together and keep the gap
    // between them.
    EXPECT_EQ(atDefault.box.GetWidth(), atZero.box.GetWidth());
}

TEST_F(PaintTest, Custom2ButtonWithoutIconIgnoresAlignmentAndMargin)
{
    const Member& m = Find("wxCustom2Button");
    auto* plain = static_cast<wxCustom2Button*>(New(m));
    auto* moved = static_cast<wxCustom2Button*>(New(m));
    // Both values are far from the defaults, so any use of them would move the label and change
    // pixels.
    moved->SetLabelAlignment(static_cast<wxAlignment>(wxALIGN_LEFT | wxALIGN_TOP));
    moved->SetLabelLeftMargin(30);
    EXPECT_EQ(Difference(Render(m, plain), Render(m, moved)).count, 0);
    // The label font is its own.
    moved->SetLabelFont(Fonts::font_lrg_unit);
    // Also shows that this comparison does notice a change in the label.
    EXPECT_GT(Difference(Render(m, plain), Render(m, moved)).count, 0);
}

TEST_F(PaintTest, IconButtonsTileTheWindowAndDrawThePictureAt14)
{
    const Member& m = Find("wxManualButton");
    auto* b = static_cast<wxManualButton*>(New(m));
    ASSERT_EQ(b->GetSize(), wxSize(56, 56));
    const wxImage tile = Chroma::PictureStore::Load("toptab_bg").ConvertToImage();
    const wxImage image = Render(m, b);
    // The tile begins at the window's corner and also runs on beneath the picture, which is drawn
    // from (14, 14).
    for (const wxPoint p : {wxPoint(1, 1), wxPoint(13, 30), wxPoint(50, 50), wxPoint(14, 14)}) {
        SCOPED_TRACE(p.x * 1000 + p.y);
        // (14, 14) is the picture's transparent corner.
        EXPECT_EQ(Pixel(image, p.x, p.y), Pixel(tile, p.x % tile.GetWidth(), p.y % tile.GetHeight()));
    }
    EXPECT_EQ(DrawnPicture(m, image), "top_icon_help_t");
    // The base class alone has neither pictures nor tile: the tile brush's
    // own colour fills it.
    const Member& base = Find("wxIconButton");
    wxWindow* bare = New(base);
    const wxImage plain = Render(base, bare);
    // One point inside the area the picture would take and one in the margin: both show the plain
    // brush.
    EXPECT_EQ(Pixel(plain, 20, 28), CustomColor::CustomGray2);
    EXPECT_EQ(Pixel(plain, 1, 1), CustomColor::CustomGray2);
}

TEST_F(PaintTest, ExpandButtonShowsPressedOnlyThroughSetPressed)
{
    const Member& m = Find("wxExpandButton");
    auto* b = static_cast<wxExpandButton*>(New(m));
    // The press is taken but leaves the picture as it is. The pressed look changes only when
    // SetPressed is called.
    EXPECT_TRUE(Send(b, kLeftDown));
    EXPECT_EQ(DrawnPicture(m, Render(m, b)), "currentdata_icon_popup_t");
    b->SetPressed(true);
    EXPECT_EQ(DrawnPicture(m, Render(m, b)), "currentdata_icon_popup_s");
    b->SetPressed(false);
    EXPECT_EQ(DrawnPicture(m, Render(m, b)), "currentdata_icon_popup_t");
}

TEST_F(PaintTest, TabPicturesBySizeAndPosition)
{
    const wxColour bg(0, 0, 0);
    auto* wide = new wxTopTabButton(m_frame, wxID_ANY, "Wide", bg, wxTopTabButton::STYLE_WIDE);
    auto* normal = new wxTopTabButton(m_frame, wxID_ANY, "Tab", bg, wxTopTabButton::STYLE_NORMAL);
    EXPECT_EQ(wide->GetSize(), wxSize(180, 56));
    EXPECT_EQ(normal->GetSize(), wxSize(130, 56));
    const Member& top = Find("wxTopTabButton");
    // Only the two wide pictures are offered as candidates, so the check tells normal from
    // selected for this width.
    EXPECT_EQ(DrawnPicture(Render(top, wide), wxPoint(0, 0), {"toptab180x56_t", "toptab180x56_s"}), "toptab180x56_t");
    wide->selected(true);
    EXPECT_EQ(DrawnPicture(Render(top, wide), wxPoint(0, 0), {"toptab180x56_t", "toptab180x56_s"}), "toptab180x56_s");

    const Member& list = Find("wxListDataButton");
    const std::vector<std::string> normals = {"listdata_tab_left_t", "listdata_tab_middle_t", "listdata_tab_right_t"};
    // The position passed to the constructor, 0 to 2, is also the index into normals, which
    // therefore has to stay in the order left, middle, right.
    for (int position = 0; position < 3; ++position) {
        auto* b = new wxListDataButton(m_frame, wxID_ANY, "L", position, bg, wxSize(124, 46));
        EXPECT_EQ(DrawnPicture(Render(list, b), wxPoint(0, 0), normals), normals[position]);
        b->SetPressed(true);
        // Pressed, all three positions share one picture.
        EXPECT_EQ(DrawnPicture(Render(list, b), wxPoint(0, 0), {"listdata_tab_s"}), "listdata_tab_s");
    }
}

TEST_F(PaintTest, ScanBarIsATwoToneDivider)
{
    auto* bar = new wxScanBar(m_frame, 30);
    EXPECT_EQ(bar->GetSize(), wxSize(2, 30));
    // This is the toolkit's default name for a panel, so the bar doesn't set one of its own.
    EXPECT_EQ(bar->GetName(), "panel");
    wxBitmap bitmap(2, 30, 24);
    {
        wxMemoryDC dc(bitmap);
        // A new bitmap's content is undefined. Cleared to white, a pixel the bar failed to draw
        // can't match by chance.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        bar->render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    // Inside the lines, not at their anti-aliased ends.
    for (int y : {1, 15, 28}) {
        // Each of the two columns is one line in its own grey, the left one CustomGray6 and the
        // right one CustomGray3.
        EXPECT_EQ(Pixel(image, 0, y), CustomColor::CustomGray6) << y;
        EXPECT_EQ(Pixel(image, 1, y), CustomColor::CustomGray3) << y;
    }
}

TEST_F(PaintTest, CaptionBarsAndColourSwatches)
{
    wxPanel* bar = wxCustomBar::CreateBar(m_frame, nullptr);
    EXPECT_EQ(bar->GetParent(), m_frame);
    EXPECT_EQ(bar->GetSize(), wxSize(3, 17));
    EXPECT_EQ(bar->GetName(), "panel");
    EXPECT_EQ(bar->GetBackgroundColour(), CustomColor::CustomGray);
    // The toolkit's default style for a panel; it would be lost if the bar were created with a
    // style that left it out.
    EXPECT_TRUE(bar->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(wxCustomBar::CreateBar(m_frame, nullptr, wxColour(1, 2, 3))->GetBackgroundColour(), wxColour(1, 2, 3));

    // Two nested panels: the outer one in dark grey shows as a border one pixel wide around the
    // inner one in the given colour. For 40x20 the inner panel is 40 - 2 = 38 by 20 - 2 = 18, at
    // (1, 1).
    wxPanel* swatch = wxCustomColorBar::CreateColorBar(m_frame, wxSize(40, 20), wxColour(200, 10, 10));
    EXPECT_EQ(swatch->GetSize(), wxSize(40, 20));
    EXPECT_EQ(swatch->GetBackgroundColour(), wxColour(50, 50, 50));
    // Stops the test if the inner panel is missing, because the first node of an empty list is
    // null and is dereferenced next.
    ASSERT_EQ(swatch->GetChildren().GetCount(), 1u);
    wxWindow* inner = swatch->GetChildren().GetFirst()->GetData();
    EXPECT_EQ(inner->GetPosition(), wxPoint(1, 1));
    EXPECT_EQ(inner->GetSize(), wxSize(38, 18));
    EXPECT_EQ(inner->GetBackgroundColour(), wxColour(200, 10, 10));
}

}  // namespace
