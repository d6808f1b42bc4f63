// The settings window's Mode sub-tab over a wrapper with nothing open: the
// page per instrument, the sync fields' focus and text rules, the minus
// keys typed for real, the sync-radio rules, the blank channel-ID rule, and
// the screenshots of the page filled as a load fills it.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "settings/WeightingPage.h"
#include "support/EnglishCatalog.h"
#include "support/FakeWindowOrdering.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Runs during static initialisation, before any test body, because the fixture below creates real
// windows. Nothing in this file reads the pointer; it gives the call a place to run from.
auto* const kGui = TestSupport::InstallGuiEnvironment("settings_mode_test");

using Chroma::FormSetting;
using Chroma::ModePage;
using Record = MX_SDK::tagMXSDK2DeviceDataExpanded;

// Answers every remote-mode query at once: in remote mode; a raw command
// with the reply and code the test set.
class RemoteSdk : public MX_SDK::MXSDK {
public:
    int CheckRemoteMode() override { return 1; }
    int IMx_Command(const wxString& command, wxString& text) override
    {
        // The commands pile up over a window's whole life, so a test that compares them with an
        // exact list clears the vector first, as the TDR loop does for each case.
        commands.push_back(command);
        // The reply is handed over whatever the code is. A refusal therefore has to be set up as
        // both: a non-zero code and an empty reply.
        text = reply;
        return code;
    }
    std::vector<wxString> commands;
    wxString reply;
    int code = 0;
};

// A reply of n comma fields, field i (from 1) reading i, with extra text
// spliced in as field 8.
wxString NumberedFields(int n, const wxString& eighth = wxString())
{
    // Because each number names its own position, a parsed value tells which field was read. An
    // eighth text with a bare comma adds a field when the reply is split: n = 33 with "a,b" gives
    // 32 numbered fields plus "a" and "b", 34 in all.
    wxString text;
    for (int i = 1; i <= n; ++i)
        text += (i > 1 ? "," : "") + (i == 8 && !eighth.empty() ? eighth : wxString::Format("%d", i));
    return text;
}

// What the instrument offers, as the program's flags say after examining it.
struct Instrument {
    const char* what;
    bool mx9a;
    bool multiChannel;
    bool scan;
    bool integration;
    bool extVoltage;
    bool boxWithoutProbe;
};

// The initialisers go by position: after the text come mx9a, multiChannel, scan, integration,
// extVoltage and boxWithoutProbe. A flag put in between shifts the ones after it in all four
// constants without a compile error.
const Instrument kMx7{"MX-7 body with a probe", false, true, true, false, false, false};
const Instrument kMx9a{"MX-9A, multi-channel firmware", true, true, true, true, true, false};
// Differs from kMx9a in two flags, multiChannel and scan, so the tests can tell what depends on
// the firmware from what depends on the model.
const Instrument kMx9aOld{"MX-9A, older firmware", true, false, false, true, true, false};
const Instrument kBox{"box-type body without probe", false, false, false, false, false, true};

// Flags that the tests change, restored afterwards.
class SettingsFlags {
public:
    // The flags are saved by position and read back by index in the destructor, so both lists must
    // keep the same order; index 3 is the scan flag in both. A flag added to Set needs an entry
    // here, one in the destructor and a larger m_saved.
    SettingsFlags()
        : m_saved{Settings::IsUIStatusConnected,
                  Settings::IsMX9ADevice,
                  Settings::IsVersionFirmwareMultiCHSupported,
                  Settings::IsSyncAssistScanSupported,
                  Settings::IsIntegrationTimeSupported,
                  Settings::IsEXTVoltageSupported,
                  Settings::IsBoxTypeDeviceWithoutProbeConnected,
                  Settings::IsBoxTypeDeviceConnected,
                  Settings::IsWaveformSupported},
          m_int(ModePage::_curSyncModeInt),
          m_man(ModePage::_curSyncModeMan)
    {
    }
    // The fixture holds this object as a member, so the values come back after TearDown. The
    // window is thus taken down while the flags still describe the instrument it was built for.
    ~SettingsFlags()
    {
        Settings::IsUIStatusConnected = m_saved[0];
        Settings::IsMX9ADevice = m_saved[1];
        Settings::IsVersionFirmwareMultiCHSupported = m_saved[2];
        Settings::IsSyncAssistScanSupported = m_saved[3];
        Settings::IsIntegrationTimeSupported = m_saved[4];
        Settings::IsEXTVoltageSupported = m_saved[5];
        Settings::IsBoxTypeDeviceWithoutProbeConnected = m_saved[6];
        Settings::IsBoxTypeDeviceConnected = m_saved[7];
        Settings::IsWaveformSupported = m_saved[8];
        ModePage::_curSyncModeInt = m_int;
        ModePage::_curSyncModeMan = m_man;
    }
    // Needs no object, but what it writes is global and stays until a SettingsFlags object goes
    // out of scope. The two remembered sync values are saved by the class too, yet not written
    // here: a test sets them itself before it opens the window.
    static void Set(const Instrument& in)
    {
        Settings::IsUIStatusConnected = false;
        Settings::IsMX9ADevice = in.mx9a;
        Settings::IsVersionFirmwareMultiCHSupported = in.multiChannel;
        Settings::IsSyncAssistScanSupported = in.scan;
        Settings::IsIntegrationTimeSupported = in.integration;
        Settings::IsEXTVoltageSupported = in.extVoltage;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = in.boxWithoutProbe;
        // Both box-type flags follow the one field. A box-type body with a probe is this flag on
        // and the one above off; no Instrument describes that, so the test for it sets the flag by
        // hand after Open.
        Settings::IsBoxTypeDeviceConnected = in.boxWithoutProbe;
        // Derived, not listed per instrument: on for the two MX-9A entries and the MX-7, off for
        // kBox.
        Settings::IsWaveformSupported = !in.boxWithoutProbe;
    }

private:
    // Nine places, one for each flag in the constructor's list and in that order.
    bool m_saved[9];
    double m_int, m_man;
};

Record Body(long long id, const char* serial)
{
    Record r;
    r.deviceID = id;
    // Copies at most 8 characters and adds no terminator when the serial fills them, as "10000001"
    // does. What follows in the field stays as it was.
    std::strncpy(r.serialNo, serial, 8);
    r.probeType = 100;
    r.probeNo = -1;
    return r;
}

// A press as the pointer gives it: the control's own handler decides.
void Press(wxWindow* control)
{
    // The event is processed at once, inside this call, so the effects can be checked on the next
    // line. No pointer moves, and the control need not be visible or under it.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(control);
    down.SetId(control->GetId());
    control->GetEventHandler()->ProcessEvent(down);
}

void Choose(wxChoice* choice, int index)
{
    // In wxWidgets SetSelection sends no event, so the choice event is built by hand with the
    // index in it. It goes out even when the index was selected already, which the checks that
    // choose the loaded entry again depend on.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

void Focus(wxCustomTextCtrl* field, bool gained)
{
    // The event goes to the inner text control, where the keyboard focus really arrives, not to
    // the custom control around it. The real focus does not move, so these tests do not depend on
    // the window being active; the test of the minus keys needs the real one and uses SetFocus.
    wxTextCtrl* inner = field->GetTextCtrl();
    wxFocusEvent event(gained ? wxEVT_SET_FOCUS : wxEVT_KILL_FOCUS, inner->GetId());
    event.SetEventObject(inner);
    inner->GetEventHandler()->ProcessEvent(event);
}

// The radio's own notification, as when it is chosen again.
void Notify(wxCustomRadioButton* radio)
{
    // Sends the event without touching the radio's value. A caller that wants another radio chosen
    // sets the value first, as LoadAs does; Press leaves that to the control.
    wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
    event.SetEventObject(radio);
    radio->GetEventHandler()->ProcessEvent(event);
}

// Stands in for IsEnabled on labels: the tests expect a unit label to be white exactly when its
// field is enabled.
bool White(const wxWindow* label) { return label->GetForegroundColour() == Chroma::CustomColor::White; }

// A test opens the settings window with Open, puts the page into a loaded state with LoadAs,
// drives it with Press, Choose, Focus or Notify, and reads the outcome from the controls in c, the
// two buttons, fields of the window and the statics of ModePage. The pointers in c belong to the
// window of the last Open, so they must not be kept across another one.
class ModeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new wxCustomFrame(nullptr, wxID_ANY, "Vistrel", wxPoint(0, 0), wxSize(1000, 900));
        m_frame->Show();
    }
    void TearDown() override
    {
        // The settings window goes before the frame that is its parent. It is null when a test has
        // opened nothing.
        if (m_window)
            m_window->Destroy();
        m_frame->Destroy();
        // Destroy on a top-level window only schedules the deletion. Running the pending events
        // here finishes it while m_sdk, whose address the window was given, still exists.
        TestSupport::ProcessPendingEvents();
    }
    FormSetting* Open(const Instrument& in)
    {
        // The flags come before the constructor because a freshly built page must already reflect
        // them; the first test checks the integration radios straight after Open. It also means
        // that a flag a test changes by hand has to be set after Open, or it is overwritten here.
        SettingsFlags::Set(in);
        if (m_window)
            m_window->Destroy();
        // The one body offered has ID 0x11, the same as m_deviceId, and no probe: the second list
        // is empty and m_probeNo is -1.
        m_window = new FormSetting(&m_sdk, m_frame, {Body(0x11, "10000001")}, {}, m_deviceId, m_probeNo, m_probeSerial,
                                   Chroma::SettingsMode_Settings);
        m_window->Show();
        // Fetched again for each window, since the controls of the previous one are going away.
        c = m_window->GetModePage().GetModeControls();
        return m_window;
    }
    // The sync mode, averaging and circuit as a load leaves them: radio and
    // field set, the loaded code kept, Apply off.
    void LoadAs(wxCustomRadioButton* sync, int code, const wxString& fieldText = wxString())
    {
        // The value alone would leave the dependent controls as they were. Notify then runs the
        // page's sync handler, so averaging, integration, scan and the two fields follow the new
        // mode.
        sync->SetValue(true);
        Notify(sync);
        // Just the field of the chosen mode is written, and the default empty text clears it. For
        // the other modes fieldText is ignored.
        if (sync == c.intSync)
            c.syncInt->SetValue(fieldText);
        if (sync == c.manual)
            c.syncMan->SetValue(fieldText);
        // The code that later sync changes are compared with. The tests pass 0 with ntsc, 1 with
        // pal, 2 with ext, 4 with intSync and 5 with manual; a code that does not match the radio
        // would make the loaded mode count as a change.
        m_window->loadedSyncMode = code;
        c.aveFast->SetValue(true);
        c.circuitAdc->SetValue(true);
        m_window->flickerCircuitChosen = true;
        m_window->GetModePage().EnableFOS(true);
        m_window->GetModePage().UpdateShutterDisplay();
        // Last on purpose: the notification and the field text above can switch Apply on, and the
        // tests need it off to see what their own step does.
        Apply()->SetEnabled(false);
    }
    wxCustom2Button* Apply() { return m_window->GetApplyButton(); }
    wxCustom2Button* Ok() { return m_window->GetOkButton(); }

    const TestSupport::EnglishCatalog m_english;
    TestSupport::ScopedFakeWindowOrdering m_ordering;
    SettingsFlags m_flags;
    RemoteSdk m_sdk;
    wxCustomFrame* m_frame = nullptr;
    FormSetting* m_window = nullptr;
    ModePage::ModeControls c{};
    long long m_deviceId = 0x11;
    int m_probeNo = -1;
    wxString m_probeSerial;
};

TEST_F(ModeTest, ThePagePerInstrument)
{
    for (const Instrument& in : {kMx7, kMx9a, kMx9aOld, kBox}) {
        SCOPED_TRACE(in.what);
        Open(in);
        EXPECT_FALSE(c.extVoltage->IsShown()) << "shown by the load only";
        EXPECT_EQ(c.integrationFull->IsEnabled(), in.integration);
        EXPECT_EQ(c.integrationHalf->IsEnabled(), in.integration);
        EXPECT_TRUE(c.integrationFull->GetValue()) << "FULL selected from the start";
        EXPECT_EQ(White(c.autoChLabel), in.multiChannel);
        EXPECT_FALSE(c.scan->IsEnabled()) << "nothing selects INT yet";

        if (in.boxWithoutProbe) {
            // What the load leaves on such a body: the sync group off.
            for (wxCustomRadioButton* radio : {c.ntsc, c.pal, c.univ, c.intSync, c.ext, c.manual})
                radio->Enable(false);
            c.memChannel->Enable(false);
        }
        // INT is chosen because the scan button depends on it; with another mode the check on the
        // scan below would tell nothing about the instrument.
        LoadAs(c.intSync, 4, "59.94");
        // Everything is switched off and on again, so the checks below see what enabling restores.
        // It must bring back what the instrument offers and no more: on kBox the sync group, the
        // memory channel and the circuit radios stay off.
        m_window->ButtonStatus(false, 0);
        m_window->ButtonStatus(true, 0);

        EXPECT_EQ(c.scan->IsEnabled(), in.scan && !in.boxWithoutProbe);
        // The shutter radios follow the model, not the firmware, so the older MX-9A has them as
        // well. The panel around them is shown for each of the four, with the radios disabled
        // where they do not apply.
        EXPECT_EQ(c.shutterOpen->IsEnabled(), in.mx9a);
        EXPECT_EQ(c.shutterClose->IsEnabled(), in.mx9a);
        EXPECT_TRUE(c.shutterPanel->IsShown());
        EXPECT_EQ(c.circuitAdc->IsEnabled(), !in.boxWithoutProbe);
        EXPECT_EQ(c.circuitAfe->IsEnabled(), !in.boxWithoutProbe);
        EXPECT_EQ(c.intSync->IsEnabled(), !in.boxWithoutProbe) << "enabling leaves a box-type body's sync off";
        EXPECT_EQ(c.memChannel->IsEnabled(), !in.boxWithoutProbe);
        EXPECT_EQ(c.integrationFull->IsEnabled(), in.integration);
        for (wxCustomRadioButton* radio : {c.aveAuto, c.aveFast, c.aveSlow, c.aveLtdAuto})
            EXPECT_TRUE(radio->IsEnabled());
    }
}

TEST_F(ModeTest, OnlyTheSelectedCircuitOnABoxTypeBodyWithAProbe)
{
    Open(kMx7);
    // Set after Open, which has just written it as off for kMx7. LoadAs then chooses the ADC
    // circuit and runs EnableFOS, after which the circuit that is not chosen has to be disabled.
    Settings::IsBoxTypeDeviceConnected = true;
    LoadAs(c.ntsc, 0);
    EXPECT_TRUE(c.circuitAdc->IsEnabled());
    EXPECT_FALSE(c.circuitAfe->IsEnabled());
}

TEST_F(ModeTest, SyncFieldsWhenTheyAreLeft)
{
    struct Case {
        const char* what;
        // True takes the MANUAL field and its static, false the INT field and its static.
        bool period;
        double start;  // the static when the page is built
        wxString typed;
        double stored;
        wxString shown;
        bool applyAfter;
        // SetValue of a long text afterwards shows the field's limit.
        wxString cutTo;
    };
    // Text that is no number stores -1 and stays as typed. In the 1234567 row the last digit is
    // lost: the field ends up with 123456.00, which fills its 9 characters, and the stored value
    // is 123456 as well. In the two rows with a cutTo text the limit equals the length of the text
    // shown: 123456.00 has 9 characters, 12345.0 has 7.
    const std::vector<Case> cases = {
        {"an empty frequency", false, 59.94, "", -1.0, "", true, ""},
        {"not a number", false, 59.94, ".", -1.0, ".", true, ""},
        {"1234567 in a field of 9", false, 1234.5, "1234567", 123456.0, "123456.00", true, "123456789"},
        {"12345 in the period field", true, 16.7, "12345", 12345.0, "12345.0", true, "1234567"},
        {"a frequency left unchanged", false, 59.94, "59.94", 59.94, "59.94", false, ""},
        {"a period left unchanged", true, 16.7, "16.7", 16.7, "16.7", false, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        (k.period ? ModePage::_curSyncModeMan : ModePage::_curSyncModeInt) = k.start;
        // The static is set before this call because the field takes its first text from it.
        Open(kMx9a);
        wxCustomTextCtrl* field = k.period ? c.syncMan : c.syncInt;
        // The field's own text is written back, so the loaded state and the remembered value
        // agree; the two rows left unchanged need that to keep Apply off.
        LoadAs(k.period ? c.manual : c.intSync, k.period ? 5 : 4, field->GetValue());
        ASSERT_FALSE(Apply()->IsEnabled());
        Focus(field, true);
        // ChangeValue sends no text event, unlike SetValue. Whatever happens to the static, the
        // text and Apply is therefore the work of the focus loss on the next line.
        field->GetTextCtrl()->ChangeValue(k.typed);
        Focus(field, false);
        const double stored = k.period ? ModePage::_curSyncModeMan : ModePage::_curSyncModeInt;
        EXPECT_NEAR(stored, k.stored, 1e-9);
        EXPECT_EQ(field->GetValue(), k.shown);
        EXPECT_EQ(Apply()->IsEnabled(), k.applyAfter);
        if (!k.cutTo.empty()) {
            field->SetValue("123456789012");
            EXPECT_EQ(field->GetValue(), k.cutTo);
        }
    }
}

TEST_F(ModeTest, TheFieldsStartFromTheRememberedValues)
{
    struct Case {
        double frequency, period;
        wxString frequencyText, periodText;
        // What is left of twelve digits written into the frequency field. The limit depends on the
        // starting value: 9 characters for 1234.5, but 6 for 999.99, whose own text is 6 long.
        wxString frequencyCut;
    };
    for (const Case& k :
         {Case{1234.5, 4.0, "1234.50", "4.0", "123456789"}, Case{999.99, -1.0, "999.99", "", "123456"}}) {
        SCOPED_TRACE(k.frequencyText.ToStdString());
        // Both statics are written before Open, since the page reads them while it is built.
        ModePage::_curSyncModeInt = k.frequency;
        ModePage::_curSyncModeMan = k.period;
        Open(kMx7);
        EXPECT_EQ(c.syncInt->GetValue(), k.frequencyText);
        EXPECT_EQ(c.syncMan->GetValue(), k.periodText) << "-1 starts empty";
        // Both fields hold their text from the start but can't be edited until their mode is
        // chosen.
        EXPECT_FALSE(c.syncInt->IsEnabled());
        // Emptied without an event, so that what SetValue leaves below shows the field's limit and
        // nothing of the old text.
        c.syncInt->GetTextCtrl()->ChangeValue(wxString());
        c.syncInt->SetValue("123456789012");
        EXPECT_EQ(c.syncInt->GetValue(), k.frequencyCut);
    }
}

TEST_F(ModeTest, TheFirstTextChangeAfterTheWindowIsBuiltEnablesNothing)
{
    Open(kMx7);
    // Switched off first, so that an enabled Apply later on can come from nothing but the writes
    // to the fields.
    Apply()->SetEnabled(false);
    EXPECT_FALSE(m_window->GetModePage().IsSyncTextArmed());
    c.syncInt->SetValue("59.94");  // the load's write
    // The first text event just arms the flag; from the second one on a change enables Apply. A
    // new window starts unarmed, so the armed state has to be counted per window, not per test.
    EXPECT_TRUE(m_window->GetModePage().IsSyncTextArmed());
    EXPECT_FALSE(Apply()->IsEnabled());
    c.syncMan->SetValue("16.7");  // the two fields share the flag
    EXPECT_TRUE(Apply()->IsEnabled());

    Apply()->SetEnabled(false);
    // While settings are being applied, a text change must not touch the button. It is noted in
    // applyWasEnabled instead, so the wish to enable Apply is not lost; the field is cleared first
    // to make that visible.
    m_window->SetSettingsApplying(true);
    m_window->applyWasEnabled = false;
    c.syncInt->SetValue("60.00");
    EXPECT_FALSE(Apply()->IsEnabled()) << "an apply rewrites the fields";
    EXPECT_TRUE(m_window->applyWasEnabled);
    m_window->SetSettingsApplying(false);
}

TEST_F(ModeTest, MinusKeysTypedIntoTheNumberFieldsInsertNothing)
{
    Open(kMx9a);
    LoadAs(c.intSync, 4, "");
    // The simulated keys go to whatever window has the keyboard focus, so the window must be on
    // the screen and in front before a key is sent.
    ASSERT_TRUE(TestSupport::WaitUntil([this] { return m_window->IsShownOnScreen(); }, "the window on the screen"));
    m_window->Raise();
    wxUIActionSimulator keys;
    struct Case {
        const char* what;
        wxCustomTextCtrl* field;
        // The frequency field was emptied by LoadAs and reads 7. The averaging field starts with
        // 1, and with the cursor at its end it reads 17. A minus that got through would show as -7
        // or 1-7.
        wxString marked;  // the text once the marker digit arrived
    };
    for (const Case& k : {Case{"frequency", c.syncInt, "7"}, Case{"averaging times", c.aveTimes, "17"}}) {
        SCOPED_TRACE(k.what);
        wxTextCtrl* text = k.field->GetTextCtrl();
        // Real focus is needed here, and it arrives later than the call returns, hence the wait.
        text->SetFocus();
        ASSERT_TRUE(TestSupport::WaitUntil([text] { return text->HasFocus(); }, "the field's focus"));
        text->SetInsertionPointEnd();
        keys.Char('-');
        keys.Char(WXK_NUMPAD_SUBTRACT);
        keys.Char(WXK_SUBTRACT);
        // Keys arrive with a delay, and a key that inserts nothing leaves nothing to wait for. The
        // digit is sent last, so once it is in the text the three minus keys before it have been
        // handled.
        keys.Char('7');
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return text->GetValue() == k.marked; },
                                           "the field reads " + k.marked.ToStdString()));
    }
}

TEST_F(ModeTest, SyncRadioRules)
{
    Open(kMx9a);
    LoadAs(c.pal, 1);
    // Choosing the loaded mode again is no change, because its code equals loadedSyncMode, which
    // LoadAs set to 1.
    Notify(c.pal);
    EXPECT_FALSE(Apply()->IsEnabled()) << "PAL as loaded";
    Press(c.ntsc);
    EXPECT_TRUE(Apply()->IsEnabled());

    struct Step {
        wxCustomRadioButton* radio;
        const char* what;
        // The expected state after the press: the averaging radios, the integration radios, the
        // INT field, the MANUAL field, the scan button, the external voltage choice and Apply.
        bool averaging, integration, intField, manField, scan, voltage, apply;
    };
    // The rows run on one window, each from the state the row before left, so their order is part
    // of the test. MANUAL switches averaging off and the row after it must bring it back; UNIV
    // takes away the integration time and keeps averaging. PAL stands last because it is the
    // loaded mode, and returning to it must not enable Apply.
    const std::vector<Step> steps = {
        {c.univ, "UNIV", true, false, false, false, false, false, true},
        {c.manual, "MANUAL", false, false, false, true, false, false, true},
        {c.intSync, "INT", true, true, true, false, true, false, true},
        {c.ext, "EXT", true, true, false, false, false, true, true},
        {c.manual, "MANUAL again", false, false, false, true, false, false, true},
        {c.pal, "PAL as loaded", true, true, false, false, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        // Off before each press, so the apply column speaks of this press alone.
        Apply()->SetEnabled(false);
        Press(s.radio);
        ASSERT_TRUE(s.radio->GetValue());
        EXPECT_EQ(c.aveSlow->IsEnabled(), s.averaging);
        EXPECT_EQ(c.aveAuto->IsEnabled(), s.averaging);
        EXPECT_EQ(c.integrationHalf->IsEnabled(), s.integration);
        EXPECT_EQ(c.syncInt->IsEnabled(), s.intField);
        EXPECT_EQ(White(c.syncIntUnit), s.intField);
        EXPECT_EQ(c.syncMan->IsEnabled(), s.manField);
        EXPECT_EQ(White(c.syncManUnit), s.manField);
        EXPECT_EQ(c.scan->IsEnabled(), s.scan);
        EXPECT_EQ(c.extVoltage->IsEnabled(), s.voltage);
        EXPECT_EQ(Apply()->IsEnabled(), s.apply);
    }

    // While OK or Apply applies, a change is remembered for afterwards.
    Apply()->SetEnabled(false);
    m_window->applyWasEnabled = false;
    // From here on the press on INT must leave the button alone and set applyWasEnabled, the same
    // rule the text fields follow.
    m_window->SetSettingsApplying(true);
    Press(c.intSync);
    EXPECT_FALSE(Apply()->IsEnabled());
    EXPECT_TRUE(m_window->applyWasEnabled);
    m_window->SetSettingsApplying(false);
}

TEST_F(ModeTest, IntWithoutTheScanAndTheVoltageWithoutItsSupport)
{
    Open(kMx7);
    LoadAs(c.pal, 1);
    Press(c.intSync);
    EXPECT_TRUE(c.syncInt->IsEnabled());
    EXPECT_TRUE(c.scan->IsEnabled());
    Open(kMx9aOld);
    // The instrument supports the voltage, so the flag is taken away by hand after Open. EXT must
    // then leave the voltage choice disabled.
    Settings::IsEXTVoltageSupported = false;
    LoadAs(c.pal, 1);
    Press(c.intSync);
    EXPECT_FALSE(c.scan->IsEnabled()) << "no scan on this firmware";
    Press(c.ext);
    EXPECT_FALSE(c.extVoltage->IsEnabled());
}

TEST_F(ModeTest, ChangesThatCompareWithTheLoadedState)
{
    Open(kMx9a);
    // The lists are empty without a load, so the test fills them and sets the loaded values to
    // compare with: colour 0, voltage 0 and the box not ticked.
    c.refColor->Append(std::vector<wxString>{"Red", "Green", "Blue", "White"});
    c.refColor->SetSelection(0);
    m_window->GetModePage().loadedRefColorSelection = 0;
    m_window->GetModePage().loadedInterpolate = false;
    ModePage::_curEXTVoltSelected = 0;
    LoadAs(c.ext, 2);
    c.extVoltage->SetSelection(0);

    Choose(c.refColor, 0);
    EXPECT_FALSE(Apply()->IsEnabled()) << "the loaded colour";
    Choose(c.refColor, 3);
    EXPECT_TRUE(Apply()->IsEnabled());

    Apply()->SetEnabled(false);
    Choose(c.extVoltage, 0);
    EXPECT_FALSE(Apply()->IsEnabled()) << "the voltage read";
    Choose(c.extVoltage, 1);
    EXPECT_TRUE(Apply()->IsEnabled());
    // The chosen index is also kept in the static, not just shown in the control.
    EXPECT_EQ(ModePage::_curEXTVoltSelected, 1);

    Apply()->SetEnabled(false);
    // Enabled by hand so that the press is taken; ticking it then differs from loadedInterpolate,
    // which is false.
    c.interpolate->Enable(true);
    Press(c.interpolate);
    EXPECT_TRUE(Apply()->IsEnabled()) << "the box differs from the load";

    // Simple handlers only note a change.
    for (wxCustomRadioButton* radio : {c.aveSlow, c.shutterClose, c.integrationHalf, c.circuitAfe}) {
        Apply()->SetEnabled(false);
        Press(radio);
        EXPECT_TRUE(Apply()->IsEnabled()) << radio->GetLabel();
    }
    Apply()->SetEnabled(false);
    Choose(c.flickerStd, 1);
    EXPECT_TRUE(Apply()->IsEnabled());
    // The flicker standard reaches over to the weighting page and renames a radio there: entry 1
    // gives the VESA text, entry 0 puts the other one back.
    EXPECT_EQ(m_window->GetWeightingPage().GetWfRadio(false)->GetLabel(),
              wxGetTranslation("SETTINGS_JEITA_ORIGINAL_RADIO_VESA"));
    Choose(c.flickerStd, 0);
    EXPECT_EQ(m_window->GetWeightingPage().GetWfRadio(false)->GetLabel(),
              wxGetTranslation("SETTINGS_JEITA_ORIGINAL_RADIO"));
}

TEST_F(ModeTest, TheMemoryChannelNeedsTheInstrumentConnected)
{
    Open(kMx7);
    c.memChannel->Append(std::vector<wxString>{"CH00 <CH00>", "CH01 <CH01>", "CH02 <CH02>"});
    m_window->GetModePage().loadedMemoryChannel = 0;
    LoadAs(c.ntsc, 0);
    // Another channel than the loaded one is chosen, which would count as a change; it is the
    // missing connection that keeps Apply off.
    Choose(c.memChannel, 2);
    EXPECT_FALSE(Apply()->IsEnabled()) << "nothing connected";
    m_sdk.setDeviceConnected(true);
    Choose(c.memChannel, 1);
    EXPECT_TRUE(Apply()->IsEnabled()) << "without automatic channels any channel enables OK and Apply";

    // With automatic channels on a real ID, only another channel counts.
    c.chId->Append("CH07 <CH07>");
    c.chId->SetSelection(0);
    c.autoCh->SetValue(true);
    Apply()->SetEnabled(false);
    Choose(c.memChannel, 0);
    EXPECT_FALSE(Apply()->IsEnabled()) << "the loaded channel";
    Choose(c.memChannel, 2);
    EXPECT_TRUE(Apply()->IsEnabled());
}

TEST_F(ModeTest, ABlankChannelIdKeepsOkAndApplyOff)
{
    Open(kMx9a);
    m_sdk.setDeviceConnected(true);
    c.chId->Append(std::vector<wxString>{"CH07 <CH07>", wxString()});
    // The page finds the blank entry by this index, not by its text, so it must point at the empty
    // item appended above, item 1.
    m_window->GetModePage().chIdBlankIndex = 1;
    c.chId->SetSelection(1);
    c.memChannel->Append(std::vector<wxString>{"CH00 <CH00>", "CH01 <CH01>"});
    LoadAs(c.ntsc, 0);
    // Both buttons start enabled, so the checks below show that ticking the box takes them away.
    Apply()->SetEnabled(true);
    ASSERT_TRUE(Ok()->IsEnabled());

    // Ticking the box while the blank entry is selected makes the state invalid. The ID and colour
    // lists become usable, so that the user can choose a real entry, but OK and Apply go off.
    Press(c.autoCh);
    ASSERT_TRUE(c.autoCh->GetValue());
    EXPECT_TRUE(c.chId->IsEnabled());
    EXPECT_TRUE(c.refColor->IsEnabled());
    EXPECT_FALSE(Ok()->IsEnabled());
    EXPECT_FALSE(Apply()->IsEnabled());

    // Every handler that notes a change keeps them off.
    Press(c.aveSlow);
    Press(c.pal);
    Choose(c.memChannel, 1);
    // With a real ID the same presses enable Apply; here the blank one outweighs them.
    EXPECT_FALSE(Ok()->IsEnabled());
    EXPECT_FALSE(Apply()->IsEnabled());

    // Leaving the page is refused with the message.
    TestSupport::AnsweredBoxes boxes({4});
    // The answer to the message is set up before this press, because the refusal shows a box that
    // would otherwise wait for a user.
    Press(m_window->GetTabButton(FormSetting::kInfoTabId));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_ERR_BLANK_COMMENT_STRING"));
    EXPECT_EQ(m_window->GetShownPage(), FormSetting::PageSetting);
    EXPECT_FALSE(Ok()->IsEnabled());

    // Without automatic channels the blank ID no longer matters, so both buttons come back at
    // once, Apply included.
    Press(c.autoCh);
    EXPECT_FALSE(c.chId->IsEnabled());
    EXPECT_TRUE(Ok()->IsEnabled());
    EXPECT_TRUE(Apply()->IsEnabled());

    // A real entry with the box on.
    c.chId->SetSelection(0);
    Press(c.autoCh);
    EXPECT_TRUE(Ok()->IsEnabled());
    EXPECT_TRUE(Apply()->IsEnabled());
}

TEST_F(ModeTest, TheReferenceColourIsCountedFromTheEndOfTheTdrReply)
{
    Open(kMx7);
    struct Case {
        const char* what;
        int model;
        wxString reply;
        int code;
        int result;
        double x, y, lv;  // 0.5 where nothing is written
    };
    // 34 fields are enough for model 1 and 37 for model 2; one fewer gives -1 and leaves the
    // outputs alone. An escaped comma does not split its field. A bare one does, so 33 numbered
    // fields with "a,b" as the eighth make 34 and are accepted. The refused case returns the
    // wrapper's own code, 10, instead of -1.
    const std::vector<Case> cases = {
        {"34 fields, MX-7 form", 1, NumberedFields(34), 0, 0, 2, 3, 4},
        {"33 fields", 1, NumberedFields(33), 0, -1, 0.5, 0.5, 0.5},
        {"an escaped comma in the comment", 1, NumberedFields(34, "a\\,b"), 0, 0, 2, 3, 4},
        {"a comma in the comment", 1, NumberedFields(33, "a,b"), 0, 0, 2, 3, 4},
        {"37 fields, MX-9 form", 2, NumberedFields(37), 0, 0, 2, 3, 4},
        {"36 fields, MX-9 form", 2, NumberedFields(36), 0, -1, 0.5, 0.5, 0.5},
        {"refused", 1, "", 10, 10, 0.5, 0.5, 0.5},
        {"unknown model", 3, NumberedFields(34), 0, -1, 0.5, 0.5, 0.5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        m_sdk.reply = k.reply;
        m_sdk.code = k.code;
        m_sdk.commands.clear();
        // No numbered field reads 0.5, so an output that still holds it was not written.
        double x = 0.5, y = 0.5, lv = 0.5;
        EXPECT_EQ(m_window->GetModePage().TargetDataRequest(5, k.model, 0, &x, &y, &lv), k.result);
        EXPECT_NEAR(x, k.x, 1e-12);
        EXPECT_NEAR(y, k.y, 1e-12);
        EXPECT_NEAR(lv, k.lv, 1e-12);
        // A known model sends exactly one command made of the first argument, the model and the
        // third argument, such as "TDR, 5,1,0".
        if (k.model != 3)
            EXPECT_EQ(m_sdk.commands, std::vector<wxString>{wxString::Format("TDR, 5,%d,0", k.model)});
    }
    // The reply left by the last case has 34 fields and code 0, which model 1 accepts above. The
    // -1 must therefore come from the third argument or the null outputs, not from the reply.
    EXPECT_EQ(m_window->GetModePage().TargetDataRequest(5, 1, 2, nullptr, nullptr, nullptr), -1);

    // The channel's read goes into the three fields, 0 after a short reply.
    m_sdk.code = 0;
    // One field too few for the request to succeed, so the page has to show zeros and not keep
    // what its fields held before.
    m_sdk.reply = NumberedFields(33);
    m_window->GetModePage().GetMemInfoSettingData(5);
    EXPECT_EQ(c.refX->GetValue(), Chroma::Formatter::FormatByMaxNum(0.0, 6));
}

TEST_F(ModeTest, TheValidationRefusesValuesOutsideTheirRangeWithTheBounds)
{
    struct Case {
        const char* what;
        bool manual;
        wxString syncText;
        wxString timesText;
        bool boxWithoutProbe;
        wxString message;  // empty: accepted
        double value;
    };
    // The expected texts are built from the catalogue with the bounds filled in, so a wrong bound
    // in the message fails as well as a wrong message. Both ends of the two sync ranges belong to
    // them: 0.5 and 240 pass, 0.49 and 240.01 do not.
    const wxString intRange = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, 240);
    const wxString manRange = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_MAN_INVALID_RANGE", 4, 4000);
    const wxString aveRange = Chroma::CatalogFormat::FormatTwoInts("MSG_ERR_SETTINGS_AVE_TIME_INVALID_RANGE", 1, 20);
    const std::vector<Case> cases = {
        {"INT 0.5", false, "0.5", "1", false, "", 0.5},
        {"INT 240", false, "240", "1", false, "", 240},
        {"INT 0.49", false, "0.49", "1", false, intRange, 0},
        {"INT 240.01", false, "240.01", "1", false, intRange, 0},
        {"INT empty", false, "", "1", false, wxGetTranslation("MSG_ERR_SETTINGS_INT_INVALID_NUMBER"), 0},
        {"MANUAL 4", true, "4", "1", false, "", 4},
        {"MANUAL 4000", true, "4000", "1", false, "", 4000},
        {"MANUAL 3.9", true, "3.9", "1", false, manRange, 0},
        {"MANUAL 4000.1", true, "4000.1", "1", false, manRange, 0},
        {"MANUAL .", true, ".", "1", false, wxGetTranslation("MSG_ERR_SETTINGS_MAN_INVALID_NUMBER"), 0},
        {"averaging 0", false, "60", "0", false, aveRange, 0},
        {"averaging 21", false, "60", "21", false, aveRange, 0},
        {"averaging abc", false, "60", "abc", false, wxGetTranslation("MSG_ERR_SETTINGS_AVE_TIME_INVALID_NUMBER"), 0},
        {"averaging 21 on a box-type body without probe", false, "60", "21", true, "", 60},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A new window for each case, so no text or mode of the one before is carried over.
        Open(kMx7);
        LoadAs(k.manual ? c.manual : c.intSync, k.manual ? 5 : 4);
        // Set after Open, which would reset it. With the flag on, the averaging count is not
        // checked, so 21 passes although the range ends at 20.
        Settings::IsBoxTypeDeviceWithoutProbeConnected = k.boxWithoutProbe;
        wxCustomTextCtrl* field = k.manual ? c.syncMan : c.syncInt;
        // Written without an event and without leaving the field, so nothing has stored the value
        // yet. ValidateSettings must read the texts itself.
        field->GetTextCtrl()->ChangeValue(k.syncText);
        c.aveTimes->GetTextCtrl()->ChangeValue(k.timesText);
        TestSupport::AnsweredBoxes boxes({4});
        Chroma::ProbeSetting setting;
        const bool accepted = m_window->ValidateSettings(setting);
        EXPECT_EQ(accepted, k.message.empty());
        if (k.message.empty()) {
            EXPECT_TRUE(boxes.shown.empty());
            EXPECT_EQ(setting.syncMode, k.manual ? 5 : 4);
            EXPECT_NEAR(setting.syncValue, k.value, 1e-9);
            // An accepted value is also remembered in the static of its mode, not just put into
            // the record.
            EXPECT_NEAR(k.manual ? ModePage::_curSyncModeMan : ModePage::_curSyncModeInt, k.value, 1e-9);
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, k.message);
            EXPECT_EQ(field->GetValue(), k.syncText) << "the text stays as typed";
            EXPECT_EQ(c.aveTimes->GetValue(), k.timesText);
        }
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
    }
}

TEST_F(ModeTest, TheValidatedRecord)
{
    Open(kMx9a);
    c.memChannel->Append(std::vector<wxString>{"CH00 <CH00>", "CH01 <CH01>", "CH02 <CH02>"});
    c.memChannel->SetSelection(2);
    c.chId->Append(std::vector<wxString>{"shared", "<CH10>-<CH19>"});
    c.chId->SetSelection(1);
    // These three describe the range entry and have to fit the list above: item 1 is
    // "<CH10>-<CH19>", so the bounds are 10 and 19. With that item selected the record carries the
    // text and both bounds.
    m_window->GetModePage().chRangeItemIndex = 1;
    m_window->GetModePage().chRangeFirst = 10;
    m_window->GetModePage().chRangeLast = 19;
    c.refColor->Append(std::vector<wxString>{"White", "Red", "Green", "Blue"});
    struct Colour {
        int index, code, paired;
    };
    // The code is not the list index: White, the first entry, is 3, and Red, Green and Blue are 0,
    // 1 and 2, one less than their index. The paired channel equals the code for those three,
    // while White shares 1 with Green.
    for (const Colour& colour : {Colour{0, 3, 1}, Colour{1, 0, 0}, Colour{2, 1, 1}, Colour{3, 2, 2}}) {
        SCOPED_TRACE(colour.index);
        LoadAs(c.ext, 2);
        c.extVoltage->SetSelection(1);
        // Chosen after LoadAs, which sets averaging to FAST on each round.
        c.aveLtdAuto->SetValue(true);
        c.integrationHalf->SetValue(true);
        c.autoCh->SetValue(true);
        c.refColor->SetSelection(colour.index);
        Chroma::ProbeSetting setting;
        ASSERT_TRUE(m_window->ValidateSettings(setting));
        EXPECT_EQ(setting.syncMode, 2);
        EXPECT_EQ(setting.extVoltage, 1);
        EXPECT_EQ(setting.averagingMode, 2);
        EXPECT_EQ(setting.integrationMode, 1);
        EXPECT_EQ(setting.memoryChannelNo, 2);
        EXPECT_STREQ(setting.multiChannelList, "<CH10>-<CH19>");
        EXPECT_TRUE(setting.useMultiChannelRange);
        EXPECT_EQ(setting.multiChannelRangeFrom, 10);
        EXPECT_EQ(setting.multiChannelRangeTo, 19);
        EXPECT_EQ(setting.calibColor, colour.code);
        EXPECT_EQ(setting.calibColorChannel, colour.paired);
        EXPECT_EQ(setting.settingsTabId, FormSetting::kSettingTabId);
    }
}

TEST_F(ModeTest, Screenshots)
{
    struct Case {
        const char* name;
        Instrument in;
    };
    for (const Case& k : {Case{"settings_mode_mx7", kMx7}, Case{"settings_mode_mx9a", kMx9a}}) {
        SCOPED_TRACE(k.name);
        // Set before Open, so the MANUAL field shows 16.7 in the picture even though LoadAs writes
        // the INT field alone.
        ModePage::_curSyncModeInt = 59.94;
        ModePage::_curSyncModeMan = 16.7;
        Open(k.in);
        // A full list of a hundred channels, CH00 to CH99, with one named entry that is then
        // selected, so the picture shows a name instead of the numbered default.
        for (int ch = 0; ch < 100; ++ch)
            c.memChannel->Append(ch == 5 ? wxString("CH05 PANEL-A") : wxString::Format("CH%.2d <CH%.2d>", ch, ch));
        c.memChannel->SetSelection(5);
        c.refX->ChangeValue("0.3127");
        c.refY->ChangeValue("0.3290");
        c.refLv->ChangeValue("160.00");
        if (k.in.multiChannel) {
            c.chId->Append("<CH10>-<CH19>");
            c.chId->SetSelection(0);
            c.refColor->Append(std::vector<wxString>{"White", "Red", "Green", "Blue"});
            c.refColor->SetSelection(0);
            c.autoCh->SetValue(true);
            m_window->GetModePage().EnableMultiChannelLabel(true);
        } else {
            m_window->GetModePage().EnableMultiChannelLabel(false);
        }
        c.chId->Enable(k.in.multiChannel);
        c.refColor->Enable(k.in.multiChannel);
        c.autoCh->Enable(k.in.multiChannel);
        // The voltage choice is hidden on a new page, so it is shown by hand where the instrument
        // has it. This comes before Layout, which then makes room for it.
        if (k.in.extVoltage) {
            c.extVoltage->Show();
            c.extVoltage->SetSelection(0);
        }
        LoadAs(c.intSync, 4, "59.94");
        m_window->GetModePage().GetPanel()->Layout();
        ASSERT_TRUE(TestSupport::WaitUntil([this] { return m_window->IsShownOnScreen(); }, "the window on the screen"));
        // Repaints at once what is still waiting to be drawn; the capture takes the pixels as they
        // are.
        m_window->Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), k.name));
    }
}

}  // namespace
