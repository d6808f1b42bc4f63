// The colour-volume window: its settings as built, the choices, the
// normalisation check, the input rules, enabling without an instrument, the
// user standard, the colour patch window and closing.
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/display.h>
#include <wx/textctrl.h>

#include "../support/VolumeRecords.h"
#include "colourvolume/ColorVolumeCalculation.h"
#include "colourvolume/FormColorVolume.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "support/ChoiceFit.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/FormColorWnd.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"

namespace {

// Initialising this pointer installs the GUI environment at program start, before a test body
// builds a window; nothing reads the pointer afterwards.
auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_window_test");

using Chroma::FormColorVolume;
using ColorVolume::ColorVolumeCalculation;

constexpr double kTol = 1e-9;

// Differs from kOtherStandard in gamma (2.4 against 2.6) and in red x (0.64 against 0.68), so a
// check of either number tells which file was loaded.
const char kGoodStandard[] =
    "<Gamma>\t2.4\n<W_xy>\t0.3127\t0.329\n<R_xy>\t0.64\t0.33\n<G_xy>\t0.30\t0.60\n<B_xy>\t0.15\t0.06\n";
const char kOtherStandard[] =
    "<Gamma>\t2.6\n<W_xy>\t0.314\t0.351\n<R_xy>\t0.68\t0.32\n<G_xy>\t0.265\t0.69\n<B_xy>\t0.15\t0.06\n";

// Each test gets a fresh fixture with its own temporary directory. The helpers send the control
// events by hand, because selecting an entry of a choice from code sends none. The window is given
// a pointer to m_sdk, so it has to be gone before the members are destroyed, which TearDown sees
// to.
class ColorVolumeWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings are static and outlive a window, and closing the colour patch window writes
        // to them, so they are reset here to keep one test from placing the window of the next.
        Settings::PositionColorVolumeColorWindow = wxDefaultPosition;
        Settings::SizeColorVolumeColorWindow = wxSize(690, 548);
        // mkdtemp writes the final name over the X characters, so this must be a writable array
        // and not a pointer to a literal.
        char dir[] = "/tmp/cvwindowXXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        m_dir = dir;
    }
    void TearDown() override
    {
        // Null when the test opened no window or has already destroyed it. Destroy may put off the
        // deletion of a top-level window until pending events are handled, hence the call after
        // it.
        if (m_window != nullptr)
            m_window->Destroy();
        TestSupport::ProcessPendingEvents();
        // rmdir removes only an empty directory, so a new file name used with File has to be added
        // to this list. Names a test didn't write just make unlink fail, which is ignored.
        for (const char* name : {"good.txt", "other.txt", "bad.txt"})
            unlink((m_dir + "/" + name).c_str());
        rmdir(m_dir.c_str());
    }
    // Overwrites m_window without destroying the window it pointed to; a test that opens a second
    // one must destroy the first itself.
    FormColorVolume& Open()
    {
        m_window = new FormColorVolume(nullptr, &m_sdk, m_points);
        return *m_window;
    }
    wxString File(const char* name, const char* text)
    {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path) << text;
        return wxString::FromUTF8(path);
    }
    // SetSelection sends no event, so the choice event is built with the index and processed at
    // once; the handlers have run when this returns, apart from work they queue.
    static void Choose(wxChoice* choice, int index)
    {
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    // Sends the focus loss without moving the real focus, then runs queued events so that a check
    // the handler put off is finished before the caller looks at the result.
    static void LoseFocus(FormColorVolume& w)
    {
        wxFocusEvent event(wxEVT_KILL_FOCUS, w.normValueText->GetTextCtrl()->GetId());
        event.SetEventObject(w.normValueText->GetTextCtrl());
        w.normValueText->GetTextCtrl()->GetEventHandler()->ProcessEvent(event);
        TestSupport::ProcessPendingEvents();
    }
    // A white and a black point in measData, so that a recalculation
    // changes their L*.
    static void AddPoints(FormColorVolume& w)
    {
        w.measData = {volumetest::Record(255, 255, 255, 95.047, 100.0, 108.883),
                      volumetest::Record(0, 0, 0, 0.1, 0.1, 0.1), volumetest::Record(255, 0, 0, 41.24, 21.26, 1.93)};
    }

    // The window at its smallest size on the screen, with the English catalog.
    static void Photograph(FormColorVolume& w, const std::string& name)
    {
        const TestSupport::EnglishCatalog english;
        w.Show();
        w.SetSize(1135, 650);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w.IsShownOnScreen(); }, "the window on the screen"));
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), name));
    }

    MX_SDK::MXSDK m_sdk;
    // The list a run of the window appends to.
    Chroma::ResultList<MX_SDK::ColorVolumeMeasureData> m_points{4096};
    FormColorVolume* m_window = nullptr;
    std::string m_dir;
};

TEST_F(ColorVolumeWindow, ANewWindowShowsTheDefaultSettings)
{
    // Has to exist before Open, because the choices take their texts while the window is built.
    const TestSupport::EnglishCatalog english;
    FormColorVolume& w = Open();
    EXPECT_EQ(w.standardChoice->GetSelection(), ColorVolume::BT2020);
    EXPECT_EQ(w.colorSystemChoice->GetSelection(), ColorVolume::LAB);
    EXPECT_EQ(w.whitePointChoice->GetSelection(), ColorVolume::D50);
    EXPECT_EQ(w.normalizationChoice->GetSelection(), 0);
    EXPECT_EQ(w.normValueText->GetValue(), "1.00");
    EXPECT_FALSE(w.normValueText->IsEnabled());
    EXPECT_EQ(w.normUnitLabel->GetForegroundColour(), Chroma::CustomColor::CustomGray2) << "greyed";
    EXPECT_EQ(w.patternChoice->GetStringSelection(), "602");
    EXPECT_EQ(w.patternChoice->GetCount(), 25u);
    EXPECT_EQ(w.delayText->GetValue(), "1");
    EXPECT_EQ(w.percentValue->GetLabel(), "----");
    EXPECT_EQ(w.GetMinSize(), wxSize(1135, 650));
    EXPECT_EQ(w.cvProps.standard.GetType(), ColorVolume::BT2020);
    EXPECT_TRUE(w.measData.empty());
    // Pattern row 24: the eight corners of the cube.
    ASSERT_EQ(w.stdData.size(), 8u);
    // Levels are 0 or 255, so the weights 4, 2 and 1 give each corner its own key: magenta is 255
    // x 4 + 255 = 1275. Eight different keys from eight records mean that no corner is missing or
    // repeated.
    std::set<int> corners;
    for (const auto& p : w.stdData) {
        for (int level : {p.red, p.green, p.blue})
            EXPECT_TRUE(level == 0 || level == 255);
        corners.insert(p.red * 4 + p.green * 2 + p.blue);
    }
    EXPECT_EQ(corners.size(), 8u);
}

TEST_F(ColorVolumeWindow, TheWhitePointFollowsTheColourSystemUntilEnabledAgain)
{
    FormColorVolume& w = Open();
    Choose(w.colorSystemChoice, ColorVolume::YXY);
    EXPECT_FALSE(w.whitePointChoice->IsEnabled());
    EXPECT_EQ(w.cvProps.colorSystem.GetType(), ColorVolume::YXY);
    Choose(w.colorSystemChoice, ColorVolume::LAB);
    EXPECT_TRUE(w.whitePointChoice->IsEnabled());
    Choose(w.colorSystemChoice, ColorVolume::YUV);
    EXPECT_FALSE(w.whitePointChoice->IsEnabled());
    // YUV is still chosen here: SetEnabled(true) turns the white point on whatever the colour
    // system.
    w.SetEnabled(true);
    EXPECT_TRUE(w.whitePointChoice->IsEnabled());
}

TEST_F(ColorVolumeWindow, TheNormalisationValueIsCheckedOnFocusLoss)
{
    struct Case {
        const char* text;
        bool accepted;
        double stored;
    };
    // Both ends, 0 and 60000, belong to the range. The order matters: the first rejected text
    // follows an accepted 12.5, so a stored 1.0 shows that rejection resets the value and doesn't
    // keep the last good one.
    const Case cases[] = {
        {"60000", true, 60000}, {"0", true, 0}, {"12.5", true, 12.5}, {"60000.01", false, 1.0}, {"-5", false, 1.0}};
    FormColorVolume& w = Open();
    AddPoints(w);
    Choose(w.normalizationChoice, 1);
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(w.normValueText->IsEnabled());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A marker in L* shows whether the lists were recalculated.
        w.measData[0].L = -12345;
        // The answers are queued before the focus loss: none for an accepted value, one for the
        // message a rejected value must bring.
        TestSupport::AnsweredBoxes boxes(c.accepted ? std::vector<int>{} : std::vector<int>{4});
        // ChangeValue, unlike SetValue, sends no text event, so the focus loss below is what
        // starts the check.
        w.normValueText->GetTextCtrl()->ChangeValue(c.text);
        LoseFocus(w);
        EXPECT_EQ(w.cvProps.normType, 1);
        EXPECT_NEAR(w.cvProps.normValue, c.stored, kTol);
        if (c.accepted) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_NE(w.measData[0].L, -12345) << "recalculated";
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message,
                      wxString::Format(wxGetTranslation("MSG_ERR_COLORVOLUME_NORM_INVALID_RANGE"), 0.0, 60000.0));
            EXPECT_EQ(w.measData[0].L, -12345) << "nothing recalculated";
        }
    }
    // Relative again: the value controls go off and the lists follow,
    // whatever the field holds.
    w.measData[0].L = -12345;
    Choose(w.normalizationChoice, 0);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(w.cvProps.normType, 0);
    EXPECT_FALSE(w.normValueText->IsEnabled());
    EXPECT_NEAR(w.measData[0].L, 100, 1e-6);
}

TEST_F(ColorVolumeWindow, EnterWithAnInvalidValueShowsTheMessageOnce)
{
    FormColorVolume& w = Open();
    w.Show();
    Choose(w.normalizationChoice, 1);
    TestSupport::ProcessPendingEvents();
    w.normValueText->GetTextCtrl()->SetFocus();
    // Enter is tested with the real focus in the field, because a message box that takes it away
    // can start the focus-loss check as well.
    ASSERT_TRUE(
        TestSupport::WaitUntil([&] { return w.normValueText->GetTextCtrl()->HasFocus(); }, "the value field's focus"));
    // Two answers for one expected message, so that a second box would be answered and counted.
    TestSupport::AnsweredBoxes boxes({4, 4});
    w.normValueText->GetTextCtrl()->ChangeValue("70000");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, w.normValueText->GetTextCtrl()->GetId());
    enter.SetEventObject(w.normValueText->GetTextCtrl());
    w.normValueText->GetTextCtrl()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the range message"));
    // Let any second check run out.
    TestSupport::ProcessPendingEvents();
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(boxes.shown.size(), 1u);
    EXPECT_NEAR(w.cvProps.normValue, 1.0, kTol);
}

TEST_F(ColorVolumeWindow, UnderFootLambertsTheUserValueMeetsTristimulusInCandelas)
{
    FormColorVolume& w = Open();
    AddPoints(w);
    w.luminanceUnit = 0;
    Choose(w.normalizationChoice, 1);
    // 1 fL is about 3.42626 cd/m2, so 29.1864 fL is 100.0 cd/m2. Compared unconverted with the
    // white's Y of 100, the same number would give L* = 116 x (100 / 29.1864)^(1/3) - 16, about
    // 159, far outside the tolerance.
    w.normValueText->GetTextCtrl()->ChangeValue("29.1864");  // 100 cd/m2
    LoseFocus(w);
    // The properties keep the value in the unit it was typed in; the conversion belongs to the
    // calculation.
    EXPECT_NEAR(w.cvProps.normValue, 29.1864, kTol) << "kept as typed";
    EXPECT_EQ(w.cvProps.GetNormTextValue(), "29.1864");
    // The white at Y 100 cd/m2 against a Yn of 29.1864 fL: L* 100.
    EXPECT_NEAR(w.measData[0].L, 100, 0.01);
    // The reference white peaks at the same luminance: L* 100.
    for (const auto& p : w.stdData)
        if (p.red == 255 && p.green == 255 && p.blue == 255)
            EXPECT_NEAR(p.L, 100, 0.01);
}

TEST_F(ColorVolumeWindow, TheFieldsRefuseLongAndZeroInput)
{
    FormColorVolume& w = Open();
    w.delayText->SetValue("1234");
    EXPECT_EQ(w.delayText->GetValue(), "123");
    w.normValueText->SetValue("123456789");
    EXPECT_EQ(w.normValueText->GetValue(), "12345678");
    // A lone 0 typed into the empty delay field is refused by its validator.
    w.delayText->SetValue("");
    wxValidator* validator = w.delayText->GetTextCtrl()->GetValidator();
    ASSERT_NE(validator, nullptr);
    // Both key fields are filled, since a validator may look at either; wxWidgets offers an event
    // to a control's validator before the control's own handlers.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '0';
    key.m_uniChar = '0';
    key.SetEventObject(w.delayText->GetTextCtrl());
    w.delayText->GetTextCtrl()->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(w.delayText->GetValue(), "");
}

TEST_F(ColorVolumeWindow, WithoutAnInstrumentTheRunControlsStayOff)
{
    const TestSupport::EnglishCatalog english;
    FormColorVolume& w = Open();
    // A label that differs from the start text, so the check after the loop proves that it was put
    // back.
    w.UpdateMeasureButtonLabel("Stop");
    // Both ways of enabling must leave the controls of a run off; the same window takes
    // ButtonStatus first, then SetEnabled.
    for (bool viaSetEnabled : {false, true}) {
        SCOPED_TRACE(viaSetEnabled ? "SetEnabled" : "ButtonStatus");
        if (viaSetEnabled)
            w.SetEnabled(true);
        else
            w.ButtonStatus(true);
        EXPECT_TRUE(w.standardChoice->IsEnabled());
        EXPECT_FALSE(w.patternChoice->IsEnabled());
        EXPECT_FALSE(w.delayText->IsEnabled());
        EXPECT_FALSE(w.colorWindowButton->IsEnabled());
        EXPECT_FALSE(w.measureButton->IsEnabled());
    }
    EXPECT_EQ(w.measureButton->GetLabel(), wxGetTranslation("COLORVOLUME_START_BUTTON"));
    w.SetEnabled(false);
    EXPECT_FALSE(w.standardChoice->IsEnabled());
    EXPECT_FALSE(w.IsCloseButtonEnabled());
}

// The blocks share one window and build on each other: each starts from the standard the previous
// one left, so they can't be reordered.
TEST_F(ColorVolumeWindow, TheUserStandardFallsBackAndIsKept)
{
    FormColorVolume& w = Open();
    const wxString good = File("good.txt", kGoodStandard);
    const wxString other = File("other.txt", kOtherStandard);
    const wxString bad = File("bad.txt", "<Gamma>\tx\n");
    // BT.709 isn't the standard a new window starts with (BT.2020), so a return to it shows that
    // the last choice is restored and not the default.
    Choose(w.standardChoice, ColorVolume::BT709);
    const auto bt709 = w.stdData;

    {
        SCOPED_TRACE("cancel, none loaded before: BT.709 again");
        TestSupport::AnsweredFiles files({std::nullopt});
        Choose(w.standardChoice, ColorVolume::USER);
        EXPECT_EQ(w.standardChoice->GetSelection(), ColorVolume::BT709);
        EXPECT_EQ(w.cvProps.standard.GetType(), ColorVolume::BT709);
        EXPECT_FALSE(w.userStandardLoaded);
    }
    {
        SCOPED_TRACE("an invalid file: the message, then BT.709 again");
        TestSupport::AnsweredFiles files({bad});
        TestSupport::AnsweredBoxes boxes({4});
        Choose(w.standardChoice, ColorVolume::USER);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_ERR_COLORVOLUME_STANDARD_INVALID"));
        EXPECT_EQ(w.standardChoice->GetSelection(), ColorVolume::BT709);
        EXPECT_EQ(w.cvProps.standard.GetType(), ColorVolume::BT709);
        ASSERT_EQ(w.stdData.size(), bt709.size());
        EXPECT_NEAR(w.stdData[3].getX(), bt709[3].getX(), kTol);
    }
    ColorVolume::StandardData loaded;
    {
        SCOPED_TRACE("a good file");
        TestSupport::AnsweredFiles files({good});
        Choose(w.standardChoice, ColorVolume::USER);
        EXPECT_TRUE(w.userStandardLoaded);
        EXPECT_EQ(w.cvProps.standard.GetType(), ColorVolume::USER);
        w.cvProps.standard.GetData(loaded);
        EXPECT_NEAR(loaded.rx, 0.64, kTol);
        EXPECT_NEAR(w.cvProps.standard.gamma, 2.4, kTol);
    }
    Photograph(w, "colourvolume_window_user_standard");
    const auto user = w.stdData;
    {
        SCOPED_TRACE("cancel after a good file keeps it");
        TestSupport::AnsweredFiles files({std::nullopt});
        Choose(w.standardChoice, ColorVolume::USER);
        EXPECT_EQ(w.standardChoice->GetSelection(), ColorVolume::USER);
        EXPECT_EQ(w.cvProps.standard.GetType(), ColorVolume::USER);
        ColorVolume::StandardData now;
        w.cvProps.standard.GetData(now);
        EXPECT_NEAR(now.rx, 0.64, kTol);
    }
    {
        SCOPED_TRACE("a built-in standard, then a choice that loads nothing: the last user standard back");
        // DCI-P3 is now the previous choice, yet a failed load brings back the loaded user
        // standard: once one exists, it takes precedence over the last built-in one.
        Choose(w.standardChoice, ColorVolume::DCI_P3);
        TestSupport::AnsweredFiles files({bad});
        TestSupport::AnsweredBoxes boxes({4});
        Choose(w.standardChoice, ColorVolume::USER);
        EXPECT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(w.cvProps.standard.GetType(), ColorVolume::USER);
        ColorVolume::StandardData now;
        w.cvProps.standard.GetData(now);
        EXPECT_NEAR(now.rx, 0.64, kTol);
        EXPECT_NEAR(w.cvProps.standard.gamma, 2.4, kTol);
        ASSERT_EQ(w.stdData.size(), user.size());
        // The reference colours are compared with those kept from the first load, which shows that
        // they were recalculated and not left at DCI-P3.
        for (size_t i = 0; i < user.size(); ++i)
            EXPECT_NEAR(w.stdData[i].getX(), user[i].getX(), kTol);
    }
    {
        SCOPED_TRACE("another good file replaces the kept one");
        TestSupport::AnsweredFiles files({other});
        Choose(w.standardChoice, ColorVolume::USER);
        w.cvProps.standard.GetData(loaded);
        EXPECT_NEAR(loaded.rx, 0.68, kTol);
    }
}

TEST_F(ColorVolumeWindow, TheColourPatchWindowOpensWhereItWasClosed)
{
    // Calls the handler directly with the button marked as pressed, so the second press reaches it
    // although the button is disabled by then.
    const auto press = [](FormColorVolume& w) {
        w.colorWindowButton->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        w.OnColorWindowOpenButtonClick(up);
    };
    FormColorVolume& w = Open();
    press(w);
    ASSERT_NE(w.colorWindow, nullptr);
    wxPoint topLeft;
    Settings::GetUsableTopLeftPoint(&topLeft);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w.colorWindow->IsShownOnScreen(); }, "the colour window"));
    EXPECT_EQ(w.colorWindow->GetPosition(), topLeft);
    EXPECT_EQ(w.colorWindow->GetSize(), wxSize(690, 548));
    EXPECT_FALSE(w.colorWindowButton->IsEnabled());
    Chroma::FormColorWnd* first = w.colorWindow;
    press(w);
    EXPECT_EQ(w.colorWindow, first) << "a second press opens nothing";

    w.colorWindow->SetSize(wxRect(300, 200, 500, 400));
    // The window manager may move the window some time after the request, so the test waits;
    // reading the rectangle back below also takes in what the manager made of the size.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w.colorWindow->GetPosition() == wxPoint(300, 200); },
                                       "the colour window moved"));
    const wxRect closedAt = w.colorWindow->GetRect();
    w.colorWindow->Close(true);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(w.colorWindow, nullptr);
    EXPECT_EQ(Settings::PositionColorVolumeColorWindow, closedAt.GetPosition());
    EXPECT_EQ(Settings::SizeColorVolumeColorWindow, closedAt.GetSize());

    // A new colour-volume window opens it where it was.
    m_window->Destroy();
    // Finishes the deletion of the first window; the position reaches the next one through the
    // static settings.
    TestSupport::ProcessPendingEvents();
    FormColorVolume& again = Open();
    press(again);
    ASSERT_NE(again.colorWindow, nullptr);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return again.colorWindow->GetRect() == closedAt; },
                                       "the colour window where it was closed"));
}

TEST_F(ColorVolumeWindow, ClosingAsksOnlyWithPoints)
{
    {
        FormColorVolume& w = Open();
        w.Show();
        TestSupport::AnsweredBoxes boxes;
        EXPECT_TRUE(w.Close(false));
        EXPECT_TRUE(boxes.shown.empty());
        // Closing hides the window and leaves the object alive, hence the explicit Destroy.
        EXPECT_FALSE(w.IsShown());
        m_window->Destroy();
        m_window = nullptr;
        TestSupport::ProcessPendingEvents();
    }
    FormColorVolume& w = Open();
    w.Show();
    AddPoints(w);
    {
        // The answer 16 keeps the window and its three points; the answer 4 further down lets it
        // close.
        TestSupport::AnsweredBoxes boxes({16});
        EXPECT_FALSE(w.Close(false));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_MEASUREMENT_CLOSE_COLORVOLUME_MODE"));
        EXPECT_TRUE(w.IsShown());
        EXPECT_EQ(w.measData.size(), 3u);
        EXPECT_TRUE(w.standardChoice->IsEnabled()) << "enabled again after the box";
    }
    {
        TestSupport::AnsweredBoxes boxes({4});
        EXPECT_TRUE(w.Close(false));
        EXPECT_FALSE(w.IsShown());
    }
}

// The choices' texts come from the catalog when the window is built: one
// window per language, at its smallest size on the screen.
TEST_F(ColorVolumeWindow, EveryChoiceShowsItsWholeTextsInEachLanguage)
{
    for (const char* language : {"en", "ja"}) {
        SCOPED_TRACE(language);
        // Declared before the window so that it is active while the window is built and is
        // released only after the window is destroyed.
        const TestSupport::ProgramCatalog catalog(language);
        // Kept out of m_window because each pass destroys its own window; TearDown then finds
        // null.
        auto* w = new FormColorVolume(nullptr, &m_sdk, m_points);
        w->Show();
        w->SetSize(w->GetMinSize());
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(TestSupport::ChoicesShowWholeTexts(w));
        w->Destroy();
        TestSupport::ProcessPendingEvents();
    }
}

TEST_F(ColorVolumeWindow, Screenshot) { Photograph(Open(), "colourvolume_window_settings"); }

}  // namespace
