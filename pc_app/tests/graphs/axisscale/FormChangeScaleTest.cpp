// The axis-scale dialog: its axes, texts and limits per graph kind, the
// checks with the caution boxes they show, what OK, Cancel and the close box
// leave in the caller's record, pastes, and a colour trend whose scale is
// edited through the dialog and drawn again.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "GraphsTestSupport.h"
#include "core/ConfigEnums.h"
#include "core/MeasureData.h"
#include "core/Settings.h"
#include "graphs/FormChangeScale.h"
#include "graphs/TrendGraph.h"
#include "support/FakeWindowOrdering.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/TestCatalog.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxModalWindowManager.h"

namespace {

using Chroma::AxisScale;
using Chroma::WaveformGraphType;

// The catalog of these tests: the two range messages are formats with two
// texts.
class Catalog {
public:
    // Builds the catalog in memory and installs it for the whole program. Keys that are missing
    // from the entries are shown as they stand, which the tests use to recognise texts.
    explicit Catalog(const std::map<std::string, std::string>& entries)
    {
        m_mo = testcatalog::BuildMo(entries);
        auto* translations = new wxTranslations;
        // Loader and language have to be set before AddCatalog, which loads through them at once.
        translations->SetLoader(new testcatalog::MemoryLoader(m_mo));
        translations->SetLanguage("ja");
        EXPECT_TRUE(translations->AddCatalog("Vistrel"));
        // wxWidgets owns the object from here and deletes it when another one is set, so the
        // destructor just sets null.
        wxTranslations::Set(translations);
    }
    ~Catalog() { wxTranslations::Set(nullptr); }

private:
    // The catalog's bytes, kept until the destructor has taken the translations out.
    std::string m_mo;
};

// The dialog fills the two limits in, for example "Max 0.0 .. 100000.0". Every other text keeps
// its key, so a test can read off which message was chosen.
const std::map<std::string, std::string> kRangeCatalog = {
    {"CHANGE_SCALE_ERR_INVALID_MAX", "Max %s .. %s"},
    {"CHANGE_SCALE_ERR_INVALID_MIN", "Min %s .. %s"},
};

// Compares two records exactly, flags and all limits. Both pointer lists are in the same order, so
// the index in a failure names the field: 0 is customMaxX, 5 is customMinY1.
void ExpectSame(const AxisScale& a, const AxisScale& b)
{
    EXPECT_EQ(a.isAutoX, b.isAutoX);
    EXPECT_EQ(a.isAutoY1, b.isAutoY1);
    EXPECT_EQ(a.isAutoY2, b.isAutoY2);
    const double* pa[] = {&a.customMaxX, &a.customMinX, &a.autoMaxX,    &a.autoMinX,    &a.customMaxY1, &a.customMinY1,
                          &a.autoMaxY1,  &a.autoMinY1,  &a.customMaxY2, &a.customMinY2, &a.autoMaxY2,   &a.autoMinY2};
    const double* pb[] = {&b.customMaxX, &b.customMinX, &b.autoMaxX,    &b.autoMinX,    &b.customMaxY1, &b.customMinY1,
                          &b.autoMaxY1,  &b.autoMinY1,  &b.customMaxY2, &b.customMinY2, &b.autoMaxY2,   &b.autoMinY2};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(*pa[i], *pb[i]) << "pair value " << i;
}

// Hands a made-up mouse event straight to the window's handlers, which have run when this returns.
// It carries no position, and the real pointer and the stacking of windows play no part.
void SendMouse(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

// The tests share one way of working: a local AxisScale goes to Open, the controls are found by
// their ids and worked with synthetic events, and then the record, the return code and the boxes
// shown are compared. Most tests leave the dialog without a modal loop, so it can still be used
// after OK; those that need the result of ShowModal drive it with a ModalScript.
class AxisScaleDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_mx9a = Settings::IsMX9ADevice;
        // The frequency limit of the power spectrum depends on this flag; off gives 30000 Hz
        // unless a test turns it on.
        Settings::IsMX9ADevice = false;
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "graphs", wxPoint(2000, 100), wxSize(600, 500));
        m_frame->Show();
    }
    void TearDown() override
    {
        // Modal windows are closed first, then the dialog goes and then the frame that is its
        // parent.
        wxModalWindowManager::CloseAll(true);
        // The weak reference is null when the dialog has already been deleted.
        if (m_dialog)
            m_dialog->Destroy();
        m_frame->Destroy();
        TestSupport::ProcessPendingEvents();
        Settings::IsMX9ADevice = m_mx9a;
    }

    // Opens a dialog on the caller's record in place of the one before. The kind is a plain int so
    // that values outside the enumeration, such as 12 and -1, can be passed. The dialog is not run
    // here; a test that needs the loop calls ShowModal itself.
    FormChangeScale* Open(AxisScale& scale, int kind, tagMeasurementCircuit circuit = MeasurementCircuit_Flicker)
    {
        if (m_dialog)
            m_dialog->Destroy();
        m_dialog = new FormChangeScale(m_frame, &scale, static_cast<WaveformGraphType>(kind), circuit);
        return m_dialog;
    }

    // Null when the dialog has no such radio, which is how the tests tell that an axis is missing.
    wxCustomRadioButton* Radio(int id) { return dynamic_cast<wxCustomRadioButton*>(m_dialog->FindWindow(id)); }
    wxStaticText* Text(int id) { return dynamic_cast<wxStaticText*>(m_dialog->FindWindow(id)); }
    // A press on a radio, as the mouse gives it.
    void Choose(int id)
    {
        wxCustomRadioButton* radio = Radio(id);
        ASSERT_NE(radio, nullptr) << id;
        // The press alone chooses a radio; unlike the buttons it needs no release.
        SendMouse(radio, wxEVT_LEFT_DOWN);
    }
    // The input of a row that is shown (the power spectrum has two).
    wxCustomTextCtrl* Input(int id)
    {
        // Searches the whole tree instead of using FindWindow, because the two rows of the power
        // spectrum use the same ids and the hidden one might be found. The id belongs to the inner
        // text control, while being shown is a matter of the field around it. Null if no shown
        // field has the id.
        wxCustomTextCtrl* shown = nullptr;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            for (wxWindow* child : w->GetChildren()) {
                auto* field = dynamic_cast<wxCustomTextCtrl*>(child);
                if (field != nullptr && field->GetTextCtrl()->GetId() == id && field->IsShown())
                    shown = field;
                walk(child);
            }
        };
        walk(m_dialog);
        return shown;
    }
    // Needs a shown row with this id, since Input gives null otherwise.
    wxString Field(int id) { return Input(id)->GetValue(); }
    // Typed text: the inner control's own change.
    void Type(int id, const wxString& text) { Input(id)->GetTextCtrl()->SetValue(text); }
    // Down and then up: a button acts on a release only if the press began on it.
    void Press(int id)
    {
        wxWindow* button = m_dialog->FindWindow(id);
        SendMouse(button, wxEVT_LEFT_DOWN);
        SendMouse(button, wxEVT_LEFT_UP);
    }
    void Ok() { Press(FormChangeScale::kOkButtonId); }

    // Sets the current axis manual with that pair and presses OK; returns
    // the boxes shown.
    std::vector<Chroma::Seams::ShownBox> Try(int axis, const wxString& max, const wxString& min)
    {
        // Answers boxes with 4 and records them, so OK can complain without a real window coming
        // up.
        TestSupport::AnsweredBoxes boxes({4, 4});
        // The order counts. The axis decides which pair the fields stand for, and it has to be
        // manual before the typing, as text typed for an automatic axis is not written.
        Choose(axis);
        Choose(FormChangeScale::kManualRadioId);
        Type(FormChangeScale::kMaxInputId, max);
        Type(FormChangeScale::kMinInputId, min);
        Ok();
        return boxes.shown;
    }

    TestSupport::ScopedFakeWindowOrdering m_ordering;
    wxCustomFrame* m_frame = nullptr;
    // Goes null by itself when the dialog is deleted.
    wxWeakRef<FormChangeScale> m_dialog;
    bool m_mx9a = false;
};

// One pass for each kind checks the radios, the labels and the unit, and then drives both fields
// against their limits: first one step beyond, which must give a box, and at the end exactly on
// them, which must be accepted and written.
TEST_F(AxisScaleDialogTest, RadiosUnitsAndLimitsOfEveryKind)
{
    // Without a catalog every text shows its key.
    struct Case {
        int kind;
        tagMeasurementCircuit circuit;
        const char* first;
        const char* second;  // empty: no second radio
        const char* third;   // empty: no third radio
        const char* unit;
        double lowX, highX, lowY1, highY1;
    };
    // Large, but W + 1 is still exact in a double, so the step beyond the limit is not lost in
    // rounding.
    constexpr double W = 999999999999.0;
    // Kinds 0, 3 and 4 appear twice because the circuit changes a label there: kind 0 calls its
    // second axis CHANGE_SCALE_Y_LV with XYZ and CHANGE_SCALE_Y with flicker. The limits stay the
    // same for both circuits.
    const std::vector<Case> cases = {
        {0, MeasurementCircuit_XYZ, "CHANGE_SCALE_X", "CHANGE_SCALE_Y_LV", "", "CHANGE_SCALE_X_UNIT", 0, 1200000, -W,
         W},
        {0, MeasurementCircuit_Flicker, "CHANGE_SCALE_X", "CHANGE_SCALE_Y", "", "CHANGE_SCALE_X_UNIT", 0, 1200000, -W,
         W},
        {1, MeasurementCircuit_Flicker, "CHANGE_SCALE_X", "CHANGE_SCALE_Y1_WM", "CHANGE_SCALE_Y2_WM",
         "CHANGE_SCALE_X_UNIT", 0, 1200000, -W, W},
        {2, MeasurementCircuit_XYZ, "CHANGE_SCALE_X", "CHANGE_SCALE_Y", "", "CHANGE_SCALE_X_UNIT", 0, 1200000, -W, W},
        {3, MeasurementCircuit_XYZ, "CHANGE_SCALE_X", "CHANGE_SCALE_Y1_LV", "CHANGE_SCALE_Y2", "CHANGE_SCALE_X_UNIT", 0,
         1200000, -W, W},
        {3, MeasurementCircuit_Flicker, "CHANGE_SCALE_X", "CHANGE_SCALE_Y1_LUMINANCE", "CHANGE_SCALE_Y2",
         "CHANGE_SCALE_X_UNIT", 0, 1200000, -W, W},
        {4, MeasurementCircuit_XYZ, "CHANGE_SCALE_X", "CHANGE_SCALE_Y_LV", "", "CHANGE_SCALE_X_UNIT", 0, 1200000, -W,
         W},
        {4, MeasurementCircuit_Flicker, "CHANGE_SCALE_X", "CHANGE_SCALE_Y", "", "CHANGE_SCALE_X_UNIT", 0, 1200000, -W,
         W},
        {5, MeasurementCircuit_Flicker, "CHANGE_SCALE_X_FREQUENCY", "CHANGE_SCALE_Y_FLICKER", "", "Hz", 0, 30000, -70,
         0},
        {6, MeasurementCircuit_Flicker, "CHANGE_SCALE_X_FREQUENCY", "CHANGE_SCALE_Y_AMPLITUDE", "", "Hz", 0, 30000, 0,
         W},
        {7, MeasurementCircuit_Flicker, "CHANGE_SCALE_XYZ_AXIS", "", "", "", -W, W, -W, W},
        {8, MeasurementCircuit_Flicker, "CHANGE_SCALE_Y1_xyLv_AXIS", "CHANGE_SCALE_Y2_xyLv_AXIS", "", "", -W, W, -W, W},
        {9, MeasurementCircuit_Flicker, "CHANGE_SCALE_Y1_uv_AXIS", "CHANGE_SCALE_Y2_uv_AXIS", "", "", -W, W, -W, W},
        {10, MeasurementCircuit_Flicker, "CHANGE_SCALE_Y1_duvT_AXIS", "CHANGE_SCALE_Y2_duvT_AXIS", "", "", -W, W, -W,
         W},
        {11, MeasurementCircuit_Flicker, "CHANGE_SCALE_Y1_ldPe_AXIS", "CHANGE_SCALE_Y2_ldPe_AXIS", "", "", -W, W, -W,
         W},
        // Outside the enumeration: as kind 2.
        {12, MeasurementCircuit_XYZ, "CHANGE_SCALE_X", "CHANGE_SCALE_Y", "", "CHANGE_SCALE_X_UNIT", 0, 1200000, -W, W},
        {-1, MeasurementCircuit_XYZ, "CHANGE_SCALE_X", "CHANGE_SCALE_Y", "", "CHANGE_SCALE_X_UNIT", 0, 1200000, -W, W},
    };
    Catalog catalog(kRangeCatalog);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " circuit " << c.circuit);
        AxisScale scale;
        Open(scale, c.kind, c.circuit);
        ASSERT_NE(Radio(FormChangeScale::kXRadioId), nullptr);
        EXPECT_EQ(Radio(FormChangeScale::kXRadioId)->GetLabel(), c.first);
        EXPECT_TRUE(Radio(FormChangeScale::kXRadioId)->GetValue());
        wxCustomRadioButton* second = Radio(FormChangeScale::kY1RadioId);
        wxCustomRadioButton* third = Radio(FormChangeScale::kY2RadioId);
        // An axis has a radio exactly when the case gives it a label.
        EXPECT_EQ(second != nullptr, *c.second != '\0');
        EXPECT_EQ(third != nullptr, *c.third != '\0');
        if (second != nullptr)
            EXPECT_EQ(second->GetLabel(), c.second);
        if (third != nullptr)
            EXPECT_EQ(third->GetLabel(), c.third);
        EXPECT_EQ(Text(FormChangeScale::kMaxUnitId)->GetLabel(), c.unit);
        EXPECT_EQ(Text(FormChangeScale::kMinUnitId)->GetLabel(), c.unit);
        // A new record has its axes automatic, and the dialog opens on its first axis.
        EXPECT_TRUE(Radio(FormChangeScale::kAutoRadioId)->GetValue());

        // The limits themselves pass; a step beyond either fails with the
        // limits in the message.
        const wxString limits = wxString::Format("Max %.1f .. %.1f", c.lowX, c.highX);
        // Just the maximum is wrong here, for example 1200001.0 with a minimum of 0.0, so the box
        // must be the one about the maximum.
        auto shown =
            Try(FormChangeScale::kXRadioId, wxString::Format("%.1f", c.highX + 1), wxString::Format("%.1f", c.lowX));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, wxString(c.first) + "\n" + limits);
        EXPECT_EQ(shown[0].icon, 2);
        EXPECT_EQ(shown[0].title, "CHANGE_SCALE_TITLE");
        ASSERT_EQ(shown[0].buttons.size(), 1u);
        EXPECT_EQ(shown[0].buttons[0], "MSG_CONF_OK");
        // The other way round: the maximum is on its limit and the minimum one below, such as -1.0
        // for the time axis.
        shown =
            Try(FormChangeScale::kXRadioId, wxString::Format("%.1f", c.highX), wxString::Format("%.1f", c.lowX - 1));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, wxString(c.first) + "\n" + wxString::Format("Min %.1f .. %.1f", c.lowX, c.highX));
        // The first axis at its limits.
        Type(FormChangeScale::kMinInputId, wxString::Format("%.1f", c.lowX));
        // The first axis is valid again by now, so a box from here on can come from the second one
        // alone. The whole-number format also suits the dB fields, which take no decimal point.
        if (second != nullptr) {
            // The second beyond its own.
            shown = Try(FormChangeScale::kY1RadioId, wxString::Format("%.0f", c.highY1 + 1),
                        wxString::Format("%.0f", c.lowY1));
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_EQ(shown[0].message,
                      wxString(c.second) + "\n" + wxString::Format("Max %.1f .. %.1f", c.lowY1, c.highY1));
            // Puts the second axis right as well, so that the last OK can pass.
            Type(FormChangeScale::kMaxInputId, wxString::Format("%.0f", c.highY1));
        }
        // Retypes the pair that is already shown and presses OK. Y1 is still automatic if the kind
        // has no second axis, and then X is the current axis; otherwise it is Y1. No box may come,
        // as each manual axis now sits exactly on its limits.
        EXPECT_EQ(Try(m_dialog->GetEdited().isAutoY1 ? FormChangeScale::kXRadioId : FormChangeScale::kY1RadioId,
                      Field(FormChangeScale::kMaxInputId), Field(FormChangeScale::kMinInputId))
                      .size(),
                  0u);
        EXPECT_EQ(m_dialog->GetReturnCode(), 4);
        EXPECT_FALSE(scale.isAutoX);
        // Exact comparison works because the limits are whole numbers and survive the way through
        // the text.
        EXPECT_EQ(scale.customMaxX, c.highX);
        EXPECT_EQ(scale.customMinX, c.lowX);
    }
}

// The same axis is checked with both kinds of instrument, with a new dialog opened after each
// change of the flag.
TEST_F(AxisScaleDialogTest, PowerSpectrumLimitsFollowTheInstrument)
{
    Catalog catalog(kRangeCatalog);
    AxisScale scale;
    Settings::IsMX9ADevice = true;
    Open(scale, Chroma::FlickerSpectrum);
    auto shown = Try(FormChangeScale::kXRadioId, "150000", "0");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "CHANGE_SCALE_X_FREQUENCY\nMax 0.0 .. 100000.0");
    // The limit itself is accepted.
    EXPECT_TRUE(Try(FormChangeScale::kXRadioId, "100000", "0").empty());

    Settings::IsMX9ADevice = false;
    Open(scale, Chroma::FlickerSpectrum);
    // 40000 lies between the two limits: it is refused here but would pass under the 100000 of the
    // other instrument.
    shown = Try(FormChangeScale::kXRadioId, "40000", "0");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "CHANGE_SCALE_X_FREQUENCY\nMax 0.0 .. 30000.0");
}

TEST_F(AxisScaleDialogTest, PowerSpectrumDecibelsInWholeNumbersFrequencyWithSixDecimals)
{
    Catalog catalog(kRangeCatalog);
    AxisScale scale;
    // Rounded to six places this is 123.456789, and six significant digits of that are 123.457.
    scale.autoMaxX = 123.4567891;
    // Rounds to zero at six places and is shown as "0"; without the rounding the format would give
    // an exponent.
    scale.autoMinX = 0.0000004;
    scale.autoMaxY1 = -3;
    scale.autoMinY1 = -65;
    Open(scale, Chroma::FlickerSpectrum);
    // "%.6g" of the value rounded to six places.
    EXPECT_EQ(Field(FormChangeScale::kMaxInputId), "123.457");
    EXPECT_EQ(Field(FormChangeScale::kMinInputId), "0");
    // Kept as a pointer, because Input finds the other row under the same id once Y1 is chosen.
    wxCustomTextCtrl* realMax = Input(FormChangeScale::kMaxInputId);
    // Hides the frequency row with its unit and shows the dB row in its place.
    Choose(FormChangeScale::kY1RadioId);
    wxCustomTextCtrl* integerMax = Input(FormChangeScale::kMaxInputId);
    ASSERT_NE(integerMax, nullptr);
    EXPECT_NE(integerMax, realMax);
    EXPECT_FALSE(realMax->IsShown());
    EXPECT_EQ(Field(FormChangeScale::kMaxInputId), "-3");
    EXPECT_EQ(Field(FormChangeScale::kMinInputId), "-65");
    EXPECT_FALSE(Text(FormChangeScale::kMaxUnitId)->IsShown());

    // The dB field takes no decimal point; the frequency field six decimals
    // and no seventh.
    auto charAccepted = [](wxTextCtrl* text, wxChar ch) {
        // At the end, so the character counts as added to the text: "1.12345" with "6" makes the
        // sixth decimal.
        text->SetInsertionPointEnd();
        wxKeyEvent event(wxEVT_CHAR);
        // Both codes are set, so a handler may read either of them.
        event.m_keyCode = ch;
        event.m_uniChar = ch;
        event.SetEventObject(text);
        event.SetId(text->GetId());
        // A handler that refuses the character uses the event up, so an unhandled event means that
        // the character would go on to the control. The text is not changed by this made-up event.
        return !text->GetEventHandler()->ProcessEvent(event);
    };
    // ChangeValue sends no text event, so the dialog's edited numbers are not touched by these
    // preparations.
    integerMax->GetTextCtrl()->ChangeValue("-3");
    EXPECT_FALSE(charAccepted(integerMax->GetTextCtrl(), '.'));
    EXPECT_TRUE(charAccepted(integerMax->GetTextCtrl(), '5'));
    realMax->GetTextCtrl()->ChangeValue("1.12345");
    EXPECT_TRUE(charAccepted(realMax->GetTextCtrl(), '6'));
    realMax->GetTextCtrl()->ChangeValue("1.123456");
    EXPECT_FALSE(charAccepted(realMax->GetTextCtrl(), '7'));

    // 5 dB is above the upper limit of 0, while -70 sits on the lower one.
    auto shown = Try(FormChangeScale::kY1RadioId, "5", "-70");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "CHANGE_SCALE_Y_FLICKER\nMax -70.0 .. 0.0");
    // The empty checks look at the dB axis's own fields.
    shown = Try(FormChangeScale::kY1RadioId, "", "-70");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "CHANGE_SCALE_Y_FLICKER\nCHANGE_SCALE_ERR_INVALID_EMPTY_MAX");
    // The frequency axis is still automatic, so the text left in its field is not checked.
    EXPECT_TRUE(Try(FormChangeScale::kY1RadioId, "0", "-70").empty());
    EXPECT_EQ(scale.customMaxY1, 0.0);
    EXPECT_EQ(scale.customMinY1, -70.0);
    // Going back to X brings the frequency row and its unit back.
    Choose(FormChangeScale::kXRadioId);
    EXPECT_TRUE(realMax->IsShown());
    EXPECT_TRUE(Text(FormChangeScale::kMaxUnitId)->IsShown());
}

// Each pair breaks a rule and must give exactly one box, with the axis label on the first line and
// the reason on the second.
TEST_F(AxisScaleDialogTest, PairChecksInTheirOrder)
{
    struct Case {
        int kind;
        const char *max, *min, *second;
    };
    // A lone minus sign counts as empty. Kind 8 allows negative limits, so -5 against 10 gets
    // through the range check and fails on the comparison; for kind 0 the range would already
    // refuse -5.
    const std::vector<Case> cases = {
        {0, "5", "5", "CHANGE_SCALE_ERR_INVALID_SAME"},
        {0, "5", "10", "CHANGE_SCALE_ERR_INVALID_GREATER_MIN"},
        {8, "0.5", "0.5", "CHANGE_SCALE_ERR_INVALID_SAME"},
        {8, "-5", "10", "CHANGE_SCALE_ERR_INVALID_GREATER_MIN"},
        {0, "", "1", "CHANGE_SCALE_ERR_INVALID_EMPTY_MAX"},
        {0, "-", "1", "CHANGE_SCALE_ERR_INVALID_EMPTY_MAX"},
        {0, "5", "", "CHANGE_SCALE_ERR_INVALID_EMPTY_MIN"},
        {0, "5", "-", "CHANGE_SCALE_ERR_INVALID_EMPTY_MIN"},
        // Empty comes before range: an empty maximum with a minimum beyond.
        {0, "", "-1", "CHANGE_SCALE_ERR_INVALID_EMPTY_MAX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.max << " " << c.min);
        AxisScale scale;
        // A marker: the record must still hold 77 after the refused OK.
        scale.customMaxX = 77;
        Open(scale, c.kind);
        const auto shown = Try(FormChangeScale::kXRadioId, c.max, c.min);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, Radio(FormChangeScale::kXRadioId)->GetLabel() + "\n" + c.second);
        // The dialog stays open with the edit, the record as it was.
        EXPECT_EQ(m_dialog->GetReturnCode(), 0);
        EXPECT_TRUE(scale.isAutoX);
        EXPECT_EQ(scale.customMaxX, 77);
        EXPECT_EQ(Field(FormChangeScale::kMaxInputId), c.max);
    }
}

// Leaves the X field empty and then moves on to Y1. OK still passes, because an axis that is not
// shown is checked by the numbers kept for it and not by any text.
TEST_F(AxisScaleDialogTest, AManualAxisNotShownIsCheckedWithItsStoredNumbers)
{
    AxisScale scale;
    scale.autoMaxX = 900;
    scale.autoMinX = 100;
    scale.autoMaxY1 = 3;
    scale.autoMinY1 = 1;
    Open(scale, Chroma::WaveformTrend);
    // Takes the displayed range 900 and 100 over as the manual pair, which is why the minimum
    // below is 100 although it was not typed.
    Choose(FormChangeScale::kManualRadioId);
    Type(FormChangeScale::kMaxInputId, "800");
    // The empty text does not change the kept number, so 800 remains the maximum.
    Type(FormChangeScale::kMaxInputId, "");
    Choose(FormChangeScale::kY1RadioId);
    // Y1 has an automatic range and is shown with four decimals.
    EXPECT_EQ(Field(FormChangeScale::kMaxInputId), "3.0000");
    TestSupport::AnsweredBoxes boxes;
    Ok();
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(m_dialog->GetReturnCode(), 4);
    EXPECT_FALSE(scale.isAutoX);
    EXPECT_EQ(scale.customMaxX, 800);
    EXPECT_EQ(scale.customMinX, 100);
    EXPECT_TRUE(scale.isAutoY1);
}

// Only Y2 is manual, and the dialog opens on X. The shown axis passes because it is automatic,
// then the pair 5 and 5 of Y2 is refused, and the box is headed by Y2 although another axis is on
// display.
TEST_F(AxisScaleDialogTest, OtherAxesAreCheckedAfterTheShownOneAndNamedInTheirBox)
{
    AxisScale scale;
    scale.isAutoY2 = false;
    scale.autoMaxY2 = 5;
    scale.autoMinY2 = 5;  // a pair the check refuses
    Open(scale, Chroma::VRRTrend, MeasurementCircuit_XYZ);
    TestSupport::AnsweredBoxes boxes({4});
    Ok();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, "CHANGE_SCALE_Y2\nCHANGE_SCALE_ERR_INVALID_SAME");
    // Zero means that OK has not ended the dialog.
    EXPECT_EQ(m_dialog->GetReturnCode(), 0);
    EXPECT_FALSE(scale.isAutoY2);
}

TEST_F(AxisScaleDialogTest, ControlsAreDisabledWhileTheBoxIsShown)
{
    AxisScale scale;
    Open(scale, Chroma::VRRTrend);
    std::vector<bool> enabledDuring;
    // This answer runs at the moment a box would be on the screen, so it reads the controls in the
    // state they have behind the box.
    auto previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox&) {
        for (int id : {FormChangeScale::kXRadioId, FormChangeScale::kY1RadioId, FormChangeScale::kY2RadioId,
                       FormChangeScale::kAutoRadioId, FormChangeScale::kManualRadioId})
            enabledDuring.push_back(Radio(id)->IsEnabled());
        enabledDuring.push_back(Input(FormChangeScale::kMaxInputId)->IsEnabled());
        return 4;
    });
    // Equal limits, 1 and 1, are enough to bring the box up.
    Choose(FormChangeScale::kManualRadioId);
    Type(FormChangeScale::kMaxInputId, "1");
    Type(FormChangeScale::kMinInputId, "1");
    Ok();
    // The answer refers to locals of this test, so it has to be taken out before they end.
    Chroma::Seams::SetBoxAnswer(previous);
    // Five radios and the maximum field. The length also shows that the box came exactly once,
    // since a second one would have added six more values.
    EXPECT_EQ(enabledDuring, std::vector<bool>(6, false));
    EXPECT_TRUE(Radio(FormChangeScale::kXRadioId)->IsEnabled());
    EXPECT_TRUE(Input(FormChangeScale::kMaxInputId)->IsEnabled());
}

TEST_F(AxisScaleDialogTest, AnAutomaticAxisOpensOnItsDisplayedRangeGreyedAndManualWritesIt)
{
    AxisScale scale;
    // Shown with four decimals, 0.45127 becomes 0.4513 and 0.19812 becomes 0.1981. The custom pair
    // of 9 and 8 must not appear.
    scale.autoMaxX = 0.45127;
    scale.autoMinX = 0.19812;
    scale.customMaxX = 9;
    scale.customMinX = 8;
    Open(scale, Chroma::ColorTrendXyLv);
    EXPECT_EQ(Field(FormChangeScale::kMaxInputId), "0.4513");
    EXPECT_EQ(Field(FormChangeScale::kMinInputId), "0.1981");
    EXPECT_FALSE(Input(FormChangeScale::kMaxInputId)->IsEnabled());
    EXPECT_FALSE(Input(FormChangeScale::kMinInputId)->IsEnabled());
    EXPECT_EQ(Text(FormChangeScale::kMaxLabelId)->GetForegroundColour(), Chroma::CustomColor::CustomGray2);
    Choose(FormChangeScale::kManualRadioId);
    EXPECT_TRUE(Input(FormChangeScale::kMaxInputId)->IsEnabled());
    EXPECT_TRUE(Input(FormChangeScale::kMinInputId)->IsEnabled());
    EXPECT_EQ(Text(FormChangeScale::kMaxLabelId)->GetForegroundColour(), Chroma::CustomColor::White);
    EXPECT_EQ(Field(FormChangeScale::kMaxInputId), "0.4513");

    // ShowModal blocks until the dialog ends, so the steps are set up and started before it and
    // run from inside its loop.
    TestSupport::ModalScript script;
    script.WaitFor([&] { return m_dialog->IsModal(); }, "the dialog running").Then([&] { Ok(); });
    script.Start();
    EXPECT_EQ(m_dialog->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(scale.isAutoX);
    // Choosing Manual without typing writes what the fields show, so the record gets the rounded
    // 0.4513, while the automatic pair keeps its full 0.45127.
    EXPECT_EQ(scale.customMaxX, 0.4513);
    EXPECT_EQ(scale.customMinX, 0.1981);
    EXPECT_EQ(scale.autoMaxX, 0.45127);
}

// The custom pairs are 50 and 40 for X and 7 and 6 for Y1. Going back to automatic must leave them
// in the record for later use, so just the X flag may change.
TEST_F(AxisScaleDialogTest, OkWithEveryAxisAutomaticWritesOnlyTheFlags)
{
    AxisScale scale;
    scale.isAutoX = false;
    scale.isAutoY1 = true;
    scale.customMaxX = 50, scale.customMinX = 40;
    scale.autoMaxX = 500, scale.autoMinX = 400;
    scale.customMaxY1 = 7, scale.customMinY1 = 6;
    // Copied before the dialog opens, then changed in the one flag that OK is expected to write.
    AxisScale expected = scale;
    expected.isAutoX = true;
    Open(scale, Chroma::WaveformTrendXYZ);
    EXPECT_TRUE(Radio(FormChangeScale::kManualRadioId)->GetValue());
    // Even a manual axis opens on the range last displayed, 500, and not on its custom maximum of
    // 50.
    EXPECT_EQ(Field(FormChangeScale::kMaxInputId), "500.0000");
    TestSupport::ModalScript script;
    script.WaitFor([&] { return m_dialog->IsModal(); }, "the dialog running")
        .Then([&] { Choose(FormChangeScale::kAutoRadioId); })
        .Then([&] { Choose(FormChangeScale::kY1RadioId); })
        .Then([&] { Type(FormChangeScale::kMaxInputId, "123"); })  // automatic: never written
        .Then([&] { Ok(); });
    script.Start();
    EXPECT_EQ(m_dialog->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
    ExpectSame(scale, expected);
    EXPECT_TRUE(scale.isAutoX);
    EXPECT_EQ(scale.customMaxX, 50);
    EXPECT_EQ(scale.customMaxY1, 7);
}

TEST_F(AxisScaleDialogTest, CancelAndTheCloseBoxWriteNothing)
{
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "Cancel" : "close box");
        AxisScale scale;
        scale.autoMaxX = 10;
        // The copy shows any change in the record, as the dialog works on an edited scale of its
        // own until OK.
        const AxisScale before = scale;
        Open(scale, Chroma::WaveformSeries);
        TestSupport::ModalScript script;
        // Makes the axis manual and types a value first, so there is an edit that leaving the
        // dialog has to throw away.
        script.WaitFor([&] { return m_dialog->IsModal(); }, "the dialog running")
            .Then([&] { Choose(FormChangeScale::kManualRadioId); })
            .Then([&] { Type(FormChangeScale::kMaxInputId, "20"); })
            .Then([&] {
                if (way == 0)
                    Press(FormChangeScale::kCancelButtonId);
                else
                    m_dialog->Close();
            });
        script.Start();
        // Cancel ends the loop with 16; the close box gives 5101, the value of wxID_CANCEL.
        EXPECT_EQ(m_dialog->ShowModal(), way == 0 ? 16 : 5101);
        EXPECT_TRUE(script.Finished());
        ExpectSame(scale, before);
    }
}

TEST_F(AxisScaleDialogTest, AReleaseThatDidNotStartOnAButtonDoesNothing)
{
    AxisScale scale;
    Open(scale, Chroma::WaveformTrend);
    // Makes the edit differ from the record, so a release wrongly taken for OK would show in the
    // flag.
    Choose(FormChangeScale::kManualRadioId);
    // Releases without a press before them, as when the mouse button goes down elsewhere and is
    // let go over a button.
    SendMouse(m_dialog->FindWindow(FormChangeScale::kOkButtonId), wxEVT_LEFT_UP);
    SendMouse(m_dialog->FindWindow(FormChangeScale::kCancelButtonId), wxEVT_LEFT_UP);
    EXPECT_EQ(m_dialog->GetReturnCode(), 0);
    EXPECT_TRUE(scale.isAutoX);
}

TEST_F(AxisScaleDialogTest, PastesOnlyNumbers)
{
    AxisScale scale;
    Open(scale, Chroma::WaveformTrend);
    Choose(FormChangeScale::kManualRadioId);
    wxTextCtrl* text = Input(FormChangeScale::kMaxInputId)->GetTextCtrl();
    // Puts the text on the clipboard and sends the paste event to the field. A refused paste is
    // used up by the handler; one that is allowed stays unhandled, so that the control's own paste
    // can follow.
    auto pasteAllowed = [&](const wxString& clip) {
        EXPECT_TRUE(wxTheClipboard->Open());
        // The clipboard takes ownership of the data object.
        wxTheClipboard->SetData(new wxTextDataObject(clip));
        // Closed before the event is sent, so that the handler can open the clipboard itself.
        wxTheClipboard->Close();
        wxClipboardTextEvent event(wxEVT_TEXT_PASTE, text->GetId());
        event.SetEventObject(text);
        return !text->GetEventHandler()->ProcessEvent(event);
    };
    EXPECT_TRUE(pasteAllowed("12.5"));
    EXPECT_TRUE(pasteAllowed("-3"));
    EXPECT_FALSE(pasteAllowed("abc"));
    EXPECT_FALSE(pasteAllowed("12x"));
    EXPECT_FALSE(pasteAllowed(""));
}

TEST_F(AxisScaleDialogTest, RangeMessagesWithAnotherFormatAreShownAsTheyStand)
{
    Catalog catalog({{"CHANGE_SCALE_ERR_INVALID_MAX", "Max %d .. %s"}, {"CHANGE_SCALE_X", "Time"}});
    AxisScale scale;
    Open(scale, Chroma::WaveformTrend);
    // A maximum of -1 is below the lower limit 0 and brings up the range message. Its format has
    // %d where two texts are expected, so the limits are not filled in and the message appears
    // unchanged under the translated axis name.
    const auto shown = Try(FormChangeScale::kXRadioId, "-1", "0");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Time\nMax %d .. %s");
}

// Goes the full circle: a draw fills in the automatic range, the dialog changes the axis, and a
// second draw has to use the new limits.
TEST_F(AxisScaleDialogTest, ColourTrendEditedThroughTheDialogIsDrawnOnItsNewRange)
{
    std::vector<MX_SDK::ColorMeasureData> results(3);
    const double lv[] = {120, 150, 180};
    for (int i = 0; i < 3; ++i) {
        results[i].setLv(lv[i]);
        results[i].setsX(0.31);
        results[i].setsY(0.33);
    }
    // The unit is static and shared by all measurement data, so it is saved here and put back at
    // the end.
    const int unit = MX_SDK::ColorMeasureData::mBrightnessUnit;
    MX_SDK::ColorMeasureData::mBrightnessUnit = 1;
    AxisScale scale;
    Chroma::TrendGraph renderer;
    // Drawing writes the range it used into the automatic pair of the scale, which is what the
    // dialog shows when it opens.
    renderer.Draw(900, 250, results, *wxBLACK, DisplayMode_LvXY, 1, scale);
    const double drawnMax = scale.autoMaxX;
    // The automatic range reaches above the largest value, 180.
    EXPECT_GT(drawnMax, 180);

    Open(scale, Chroma::ColorTrendXyLv);
    TestSupport::ModalScript script;
    script.WaitFor([&] { return m_dialog->IsModal(); }, "the dialog running")
        .Then([&] { Choose(FormChangeScale::kManualRadioId); })
        .Then([&] { Type(FormChangeScale::kMaxInputId, "400"); })
        .Then([&] { Type(FormChangeScale::kMinInputId, "100"); })
        .Then([&] { Ok(); });
    script.Start();
    EXPECT_EQ(m_dialog->ShowModal(), 4);
    EXPECT_TRUE(script.Finished());
    EXPECT_FALSE(scale.isAutoX);
    EXPECT_TRUE(scale.isAutoY1);
    EXPECT_EQ(scale.customMaxX, 400);
    EXPECT_EQ(scale.customMinX, 100);

    // Drawn with the same record, which now has a manual X pair and an automatic Y1.
    const wxBitmap graph = renderer.Draw(900, 250, results, *wxBLACK, DisplayMode_LvXY, 1, scale);
    EXPECT_TRUE(graph.IsOk());
    // For a manual axis the draw puts the custom limits into the automatic pair too, so the
    // displayed range reads 100 to 400.
    EXPECT_EQ(scale.autoMaxX, 400);
    EXPECT_EQ(scale.autoMinX, 100);
    MX_SDK::ColorMeasureData::mBrightnessUnit = unit;
}

TEST_F(AxisScaleDialogTest, ScreenshotsOfTheVrrDialogWithAndWithoutItsBox)
{
    Catalog catalog({
        {"CHANGE_SCALE_TITLE", "Change scale"},
        {"CHANGE_SCALE_AXIS_LABEL", "Axis"},
        {"CHANGE_SCALE_SCALE_LABEL", "Scale"},
        {"CHANGE_SCALE_X", "X"},
        {"CHANGE_SCALE_Y1_LV", "Y1 (Lv)"},
        {"CHANGE_SCALE_Y2", "Y2"},
        {"CHANGE_SCALE_AUTO", "Auto"},
        {"CHANGE_SCALE_MANUAL", "Manual"},
        {"CHANGE_SCALE_MAX", "Max"},
        {"CHANGE_SCALE_MIN", "Min"},
        {"CHANGE_SCALE_X_UNIT", "ms"},
        {"CHANGE_SCALE_OK", "OK"},
        {"CHANGE_SCALE_CANCEL", "Cancel"},
        {"CHANGE_SCALE_ERR_INVALID_GREATER_MIN", "The minimum is greater than the maximum."},
        {"MSG_CONF_OK", "OK"},
    });
    // On the screen, away from where the other window tests open theirs.
    m_frame->Move(wxPoint(700, 300));
    // The caution box is photographed, so here it is the real box, not one
    // answered through the seam; it is pressed below like a person would.
    struct RealBoxes {
        // With no answer set, the dialog shows its real message box. The destructor puts the
        // earlier answer back however the test is left.
        Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer(nullptr);
        ~RealBoxes() { Chroma::Seams::SetBoxAnswer(std::move(previous)); }
    } realBoxes;
    AxisScale scale;
    scale.autoMaxX = 16.7;
    scale.autoMinX = 0;
    scale.autoMaxY1 = 250;
    scale.autoMinY1 = 1.5;
    Open(scale, Chroma::VRRTrend, MeasurementCircuit_XYZ);
    // Goes null when the box is deleted, so the wait for its end works whether it is hidden or
    // already gone.
    wxWeakRef<wxWindow> box;
    TestSupport::ModalScript script(std::chrono::milliseconds(20000));
    script.WaitFor([&] { return m_dialog->IsModal() && m_dialog->IsShownOnScreen(); }, "the dialog on the screen")
        .Then([&] { Choose(FormChangeScale::kManualRadioId); })
        .Then([&] {
            // Taken before the wrong minimum is typed, to show the dialog in its manual state
            // without a box.
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_dialog), "axisscale_vrr_manual"));
            // 20 is above the maximum of 16.7, so OK brings up the message about the greater
            // minimum.
            Type(FormChangeScale::kMinInputId, "20");
            Ok();  // the box's loop runs the steps below
        })
        .WaitFor(
            [&] {
                // The box belongs to the dialog and the test holds no pointer to it, so it is
                // looked for among the open top-level windows.
                for (wxWindow* w : wxTopLevelWindows)
                    if (auto* b = dynamic_cast<wxCustomMessageBox*>(w); b != nullptr && b->IsShownOnScreen())
                        box = b;
                return box != nullptr;
            },
            "the caution box on the screen")
        .Then([&] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            EXPECT_FALSE(Radio(FormChangeScale::kXRadioId)->IsEnabled());
            // The area that covers both windows, so the picture shows the box together with the
            // dialog behind it.
            const wxRect area = m_dialog->GetScreenRect().Union(box->GetScreenRect());
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(area), "axisscale_vrr_caution"));
            SendMouse(box->FindWindow(wxCustomMessageBox::kButton1Id), wxEVT_LEFT_DOWN);
            SendMouse(box->FindWindow(wxCustomMessageBox::kButton1Id), wxEVT_LEFT_UP);
        })
        .WaitFor([&] { return !box || !box->IsShown(); }, "the box closed")
        .Then([&] { Press(FormChangeScale::kCancelButtonId); });
    script.Start();
    // The last step pressed Cancel, so the manual edit is dropped and the record keeps its
    // automatic X axis.
    EXPECT_EQ(m_dialog->ShowModal(), 16);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(scale.isAutoX);
}

}  // namespace
