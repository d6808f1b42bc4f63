// Applying the settings window's entries through the real SDK and simulated
// instruments on emulated USB: what Apply and OK send, the reload after an
// Apply, a write the instrument refuses, the entries refused before anything
// is sent, and the screenshot of a range message.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>

#include "../devices/DevicesKit.h"
#include "core/CatalogFormat.h"
#include "core/MainTab.h"
#include "core/Settings.h"
#include "measurement/MeasurementSession.h"
#include "settings/CommandPage.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SyncAssistPage.h"
#include "settings/WeightingPage.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/SettingsInfoPage.h"
#include "support/WaitUntil.h"
#include "support/WindowKit.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

using Chroma::CommandPage;
using Chroma::FormSetting;
using Chroma::InfoPage;
using Chroma::ModePage;
using Chroma::SyncAssistPage;
using SelectionBench::BodyWith;

// Compares whole commands, blanks included: "MCH, 5" is found only with the blank after the comma.
bool Has(const std::vector<std::string>& commands, const std::string& command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

bool HasPrefix(const std::vector<std::string>& commands, const std::string& prefix)
{
    // A command shorter than the prefix is compared as it is and does not match, so no length
    // check is needed.
    return std::any_of(commands.begin(), commands.end(),
                       [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
}

// The first place of the command, -1 when it was not sent.
std::ptrdiff_t Position(const std::vector<std::string>& commands, const std::string& command)
{
    const auto it = std::find(commands.begin(), commands.end(), command);
    return it == commands.end() ? -1 : it - commands.begin();
}

std::string Listed(const std::vector<std::string>& commands)
{
    std::string text;
    for (const std::string& c : commands)
        text += c + "\n";
    return text;
}

// Reads a number with a decimal point whatever the locale. Text that is no number gives -1.0,
// which no test here expects of a field, so an unreadable field fails its comparison.
double Number(const wxString& text)
{
    double value = -1.0;
    return text.ToCDouble(&value) ? value : -1.0;
}

// A change of circuit with a sync value in one apply on the FMA tab.
struct CircuitCase {
    const char* what;
    int from;  // circuit before: 1 flicker, 0 XYZ
    bool manual;
    const char* text;
    const char* mx7Sync;  // the sync command of each family; nullptr: refused
    const char* mx9Sync;  // before anything is sent
    // 0.0 in the refused cases, where it is not compared.
    double value;         // what the instrument then holds
};

// Plugs a simulated instrument, opens it through the recording SDK and loads the settings window
// on it. A test then acts inside RunModal, and During cuts out the commands that its action sent
// to m_body. LoadAtInt has to run before RunModal or any use of the controls in c, since it
// creates m_settings and fills c.
class SettingsApply : public DevicesKit::SettingsDevices {
protected:
    void TearDown() override
    {
        // These are static and outlive the fixture: without the reset, a test that applied another
        // date format or flicker standard would change the start of the next one.
        ModePage::_isCurEXTVoltSelInit = false;
        Settings::DateFormat = "%Y/%m/%d";
        Settings::FlickerStandards = "JEITA";
        SettingsDevices::TearDown();
    }
    // A body with probe 1 holding INT 59.94 Hz, opened and loaded as the
    // main window's settings command does: the window writes through the
    // main window's own references.
    FormSetting* LoadBodyAtInt(bool withMx9a = false, const std::vector<int>& probes = {1})
    {
        m_body = &Plug(BodyWith("10000001", probes));
        // Plugged before LoadAtInt runs its search, so that the second instrument can be found
        // along with the body.
        if (withMx9a)
            m_mx9a = &Plug(mxsim::Instrument::Mx9A("20000002"));
        return LoadAtInt("10000001", 1);
    }
    // The instrument with that serial, already plugged, opened on the probe
    // (-1: a probe-type instrument) at INT 59.94 Hz, and the window loaded.
    FormSetting* LoadAtInt(const std::string& serial, int probeNo)
    {
        // The search comes before the lists are handed to the main window and before the id is
        // looked up by serial.
        Search();
        m_window->DeviceDataList = m_devices;
        m_window->ProbeDataList = m_probes;
        const long long id = DeviceIdIn(serial);
        EXPECT_EQ(m_rec->Open(id, probeNo), 0);
        // Mode 4 is INT and the value is in Hz. The window loads it from the instrument, so a test
        // that changes nothing expects "SCS,0,4,59.94" to be sent back.
        EXPECT_EQ(m_rec->setSyncMode(4, 59.94), 0);
        Settings::IsUIStatusConnected = true;
        m_window->selectedBodyProbeNo = probeNo;
        m_window->UpdateDeviceState(false, true);
        m_window->dialogDeviceId = id;
        m_window->dialogProbeNo = probeNo;
        m_settings = new FormSetting(m_rec.get(), m_window, m_devices, m_probes, m_window->dialogDeviceId,
                                     m_window->dialogProbeNo, m_dialogText, Chroma::SettingsMode_Settings);
        bool loaded = false;
        RunnerKit::RunInMainLoop([&] { loaded = m_settings->OnLoadSetting(); });
        EXPECT_TRUE(loaded) << "the load";
        // Fetched anew for each window: the pointers in c belong to the window just loaded, and
        // tests that load one per case must not use those of the window before.
        c = m_settings->GetModePage().GetModeControls();
        return m_settings;
    }
    // Shows the window modal and runs the step inside its loop; returns its
    // end code, ending it with 0 when the step left it open. An apply yields
    // to timers, so one step does all: a second would run inside the first.
    int RunModal(const std::function<void()>& step)
    {
        // -1 stands for a modal loop that gave no end code; it differs from the 0 below and from
        // the 4 and 16 of OK and Cancel.
        int code = -1;
        RunnerKit::RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(60));
            script.WaitFor([this] { return m_settings->IsModal() && m_settings->IsShown(); }, "the settings window")
                .Then([this, step] {
                    step();
                    // The step may already have ended the window through OK, Cancel or the close
                    // box, and then its own code has to stand. So a 0 from RunModal shows that the
                    // step left the window open.
                    if (m_settings->IsModal())
                        m_settings->EndModal(0);
                });
            // ShowModal does not return until the window ends, so the script has to be started
            // before it.
            script.Start();
            code = m_settings->ShowModal();
            EXPECT_TRUE(script.Finished());
        });
        return code;
    }
    static void Press(wxCustom2Button* button)
    {
        // Plays a click without a real pointer: the button is marked as pressed and then gets the
        // release. ProcessEvent calls the handler directly, so an apply has run when Press
        // returns; During relies on that.
        button->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        up.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(up);
    }
    // The commands the instrument received while action ran.
    std::vector<std::string> During(const std::function<void()>& action)
    {
        // Commands() returns the whole history, so its length before the action marks where the
        // new commands begin.
        const size_t mark = m_body->Commands().size();
        action();
        const std::vector<std::string> all = m_body->Commands();
        // The min keeps the start inside the list if the history has become shorter than the mark;
        // the result is then empty.
        return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())),
                                        all.end());
    }
    void ChooseChannel(int channel)
    {
        c.memChannel->SetSelection(channel);
        // SetSelection on a wxChoice sends no event, so the one a user's choice would cause is
        // built here. Without it the window would not hear of the new channel.
        wxCommandEvent event(wxEVT_CHOICE, c.memChannel->GetId());
        event.SetEventObject(c.memChannel);
        event.SetInt(channel);
        c.memChannel->GetEventHandler()->ProcessEvent(event);
    }
    static void Pick(wxCustomRadioButton* radio)
    {
        radio->SetValue(true);
        // The event follows the new value, so a handler that reads the button already sees it
        // chosen.
        wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
        event.SetEventObject(radio);
        event.SetInt(1);
        radio->GetEventHandler()->ProcessEvent(event);
    }

    // Results on the main window's flicker and waveform tabs.
    void AddFlickerAndWaveformResults()
    {
        Chroma::MeasurementSession& session = m_window->session();
        session.JEITAList.Append(MX_SDK::JEITA_MeasureData());
        // Entry 1 is also the one that HasWaveformValues looks at; the two have to stay on the
        // same index.
        session.WAVEFORMList.Update([&](auto&, auto& wave) { wave.raw.data[1] = {1.5, 2.5}; });
    }
    bool HasWaveformValues()
    {
        return m_window->session().WAVEFORMList.Update(
            [](auto&, Chroma::WaveformSamples& wave) { return !wave.raw.data[1].empty(); });
    }
    static std::vector<wxString> Messages(const TestSupport::AnsweredBoxes& boxes)
    {
        std::vector<wxString> shown;
        // The messages stay in the order shown, so comparing the whole list checks their number
        // and order as well as their text.
        for (const auto& b : boxes.shown)
            shown.push_back(b.message);
        return shown;
    }

    // A probe setting of the simulated instrument's probe 1, as it holds it.
    std::string ProbeState(const char* key)
    {
        return m_body->sim->Update([key](mxsim::Instrument& in) {
            // The instrument has to have a probe 1, also when it was opened with probe number -1.
            // A key that the probe does not hold gives an empty string.
            const mxsim::Probe* p = in.FindProbe(1);
            const auto it = p->settings.find(key);
            return it == p->settings.end() ? std::string() : it->second;
        });
    }
    // The main window on the FMA tab with that circuit (1 flicker, 0 XYZ),
    // the instrument in its display mode and at INT 59.94 Hz, and the
    // window reloaded from it, as a fresh opening shows it.
    void StartOnFmaTab(FormSetting* w, int circuit)
    {
        // The tab and the circuit are set first, because the display mode that UpdateDisplayMode
        // sends depends on them; the reload comes last so that the window shows the result.
        m_window->selectedTab = Chroma::MainTabFMA;
        m_window->conditions()._circuit = circuit;
        ASSERT_TRUE(m_window->UpdateDisplayMode());
        // 59.94 Hz lies within the bounds of both circuits (up to 130 and up to 240 Hz), so this
        // write suits either display mode.
        ASSERT_EQ(m_rec->setSyncMode(4, 59.94), 0);
        ASSERT_TRUE(w->OnLoadSetting());
        ASSERT_EQ(c.circuitAdc->GetValue(), circuit == 1);
    }
    // The cases in turn: the circuit's sensor command reaches the instrument
    // before the sync write that its display mode bounds, and the reload
    // shows both.
    void RunCircuitCases(const std::vector<CircuitCase>& cases, bool mx9)
    {
        FormSetting* w = m_settings;
        // Indexed by the circuit number: 0 for XYZ, 1 for flicker.
        const char* sensorCommand[2] = {"FCS,0,0", "FCS,0,1"};
        const wxString intRange =
            Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, 130);
        // Both messages carry the flicker circuit's narrow bounds, since the refused cases of
        // kCircuitCases change from XYZ to flicker.
        const wxString manRange =
            Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_MAN_INVALID_RANGE", 7.7, 4000);
        EXPECT_EQ(RunModal([&] {
                      for (const CircuitCase& k : cases) {
                          SCOPED_TRACE(k.what);
                          StartOnFmaTab(w, k.from);
                          // A failed ASSERT in StartOnFmaTab leaves only that helper, so the step
                          // has to stop by itself here.
                          if (HasFatalFailure())
                              return;
                          // Each case changes to the other circuit: from 1 gives 0, from 0 gives
                          // 1.
                          const int to = 1 - k.from;
                          wxCustomRadioButton* target = to == 1 ? c.circuitAdc : c.circuitAfe;
                          ASSERT_TRUE(target->IsEnabled()) << "a circuit the user can choose";
                          Pick(target);
                          Pick(k.manual ? c.manual : c.intSync);
                          wxCustomTextCtrl* field = k.manual ? c.syncMan : c.syncInt;
                          // SetValue on the inner text control raises a text event as typing does,
                          // which is how the window learns of the change.
                          field->GetTextCtrl()->SetValue(k.text);
                          // Lives for one case only, so boxes.shown counts the boxes of this
                          // apply. The answer 4 is used up only when a range message comes.
                          TestSupport::AnsweredBoxes boxes({4});
                          const std::vector<std::string> sent = During([&] { Press(w->GetApplyButton()); });
                          const char* syncCommand = mx9 ? k.mx9Sync : k.mx7Sync;
                          if (syncCommand == nullptr) {
                              ASSERT_EQ(boxes.shown.size(), 1u);
                              EXPECT_EQ(boxes.shown[0].message, k.manual ? manRange : intRange);
                              // The circuit alone would be allowed, but a refused sync value holds
                              // back the whole apply: neither command goes out and the instrument
                              // keeps its old circuit.
                              EXPECT_FALSE(HasPrefix(sent, "SCS")) << Listed(sent);
                              EXPECT_FALSE(HasPrefix(sent, "FCS")) << Listed(sent);
                              EXPECT_EQ(ProbeState("fmaCircuit"), std::to_string(k.from)) << "the circuit as it was";
                              EXPECT_EQ(field->GetValue(), k.text) << "the text stays as typed";
                              continue;
                          }
                          EXPECT_TRUE(boxes.shown.empty());
                          const std::ptrdiff_t sensor = Position(sent, sensorCommand[to]);
                          const std::ptrdiff_t sync = Position(sent, syncCommand);
                          // Position gives -1 for a command that was not sent. Without these two
                          // asserts a missing sensor command would pass the order check below, as
                          // -1 is less than any place.
                          ASSERT_GE(sync, 0) << syncCommand << " not sent\n" << Listed(sent);
                          ASSERT_GE(sensor, 0) << sensorCommand[to] << " not sent\n" << Listed(sent);
                          EXPECT_LT(sensor, sync) << "the display mode before the sync value it bounds\n"
                                                  << Listed(sent);
                          // The instrument holds the choice, the reload shows it.
                          EXPECT_EQ(ProbeState("fmaCircuit"), std::to_string(to));
                          EXPECT_EQ(ProbeState("syncMode"), k.manual ? "5" : "4");
                          // The two modes are held under different keys: manualSync in ms for
                          // MANUAL, syncFreqText in Hz for INT.
                          EXPECT_NEAR(Number(ProbeState(k.manual ? "manualSync" : "syncFreqText")), k.value, 1e-9);
                          // The same value is checked in three places: in the instrument above, in
                          // what the window loaded, and in the text of the field.
                          EXPECT_EQ(w->loadedSyncMode, k.manual ? 5 : 4);
                          EXPECT_NEAR(w->loadedSyncValue, k.value, 1e-6);
                          EXPECT_NEAR(Number(field->GetValue()), k.value, 1e-6);
                          EXPECT_EQ(c.circuitAdc->GetValue(), to == 1);
                          EXPECT_EQ(m_window->conditions()._circuit, to);
                          EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
                      }
                  }),
                  0);
    }

    SelectionBench::Instrument* m_body = nullptr;
    // Set only by LoadBodyAtInt(true), otherwise null.
    SelectionBench::Instrument* m_mx9a = nullptr;
    wxString m_dialogText;
    // Zeroed until LoadAtInt fills it, so its pointers are null before a window is loaded.
    ModePage::ModeControls c{};
};

TEST_F(SettingsApply, ApplySendsTheChangesReloadsAndLeavesApplyDisabled)
{
    FormSetting* w = LoadBodyAtInt();
    std::vector<std::string> fromSetting, fromInfo;
    EXPECT_EQ(RunModal([&] {
                  // Two changes for one apply, the sync value and the memory channel; both
                  // commands are looked for in fromSetting.
                  c.syncInt->GetTextCtrl()->SetValue("60");
                  ChooseChannel(5);
                  EXPECT_TRUE(w->GetApplyButton()->IsEnabled()) << "a changed frequency";
                  fromSetting = During([&] { Press(w->GetApplyButton()); });
                  // The reload rewrote the Mode fields while applying: no
                  // change of the user's.
                  EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
                  EXPECT_NEAR(Number(c.syncInt->GetValue()), 60.0, 1e-9);
                  EXPECT_EQ(c.memChannel->GetSelection(), 5);
                  EXPECT_EQ(w->GetModePage().loadedMemoryChannel, 5);

                  // A channel chosen, but Apply pressed on the Info page.
                  ChooseChannel(7);
                  // The channel 7 is still pending on the Mode page when the page changes, and the
                  // next apply must leave it there.
                  WindowKit::Send(w->GetTabButton(FormSetting::kInfoTabId), wxEVT_LEFT_DOWN);
                  ASSERT_EQ(w->GetShownPage(), FormSetting::PageInfo);
                  // The second date format, which the end of the test expects as "%m/%d/%Y".
                  Pick(w->GetInfoPage().GetDateFormatRadio(InfoPage::kDateFormat1Id + 1));
                  EXPECT_TRUE(w->GetApplyButton()->IsEnabled()) << "a changed date format";
                  fromInfo = During([&] { Press(w->GetApplyButton()); });
                  EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
              }),
              0);
    EXPECT_TRUE(Has(fromSetting, "SCS,0,4,60.00")) << Listed(fromSetting);
    EXPECT_TRUE(Has(fromSetting, "MCH, 5")) << Listed(fromSetting);
    // Everything but the channel settings.
    EXPECT_TRUE(Has(fromInfo, "SCS,0,4,60.00")) << Listed(fromInfo);
    EXPECT_FALSE(Has(fromInfo, "MCH, 7")) << Listed(fromInfo);
    // Asks the instrument itself: it still holds channel 5 from the first apply, not the 7 chosen
    // afterwards.
    int channel = -1;
    EXPECT_EQ(m_rec->getMemoryChannelNo(channel), 0);
    EXPECT_EQ(channel, 5);
    EXPECT_EQ(Settings::DateFormat, "%m/%d/%Y");
}

TEST_F(SettingsApply, OkWithNothingChangedStillRunsTheFullApply)
{
    FormSetting* w = LoadBodyAtInt();
    std::vector<std::string> sent;
    EXPECT_EQ(RunModal([&] {
                  EXPECT_FALSE(w->GetApplyButton()->IsEnabled());
                  // OK ends the window by itself, so RunModal returns OK's own code 4 and not its
                  // fallback 0.
                  sent = During([&] { Press(w->GetOkButton()); });
              }),
              4);
    // Sync, averaging mode and times, brightness unit: the instrument's
    // own values back.
    EXPECT_TRUE(Has(sent, "SCS,0,4,59.94")) << Listed(sent);
    EXPECT_TRUE(HasPrefix(sent, "FSC,")) << Listed(sent);
    EXPECT_TRUE(HasPrefix(sent, "MTS,")) << Listed(sent);
    EXPECT_TRUE(HasPrefix(sent, "LUS,")) << Listed(sent);
}

TEST_F(SettingsApply, ARefusedSyncWriteShowsTheInstrumentsOwnValueAfterTheReload)
{
    FormSetting* w = LoadBodyAtInt();
    mxsim::Fault refused;
    refused.errorCode = 10;
    // Injected after the load, because the sync write in LoadAtInt would otherwise meet the fault
    // and the apply would not.
    m_body->sim->InjectFor("SCS", refused, 1);
    TestSupport::AnsweredBoxes boxes;
    std::vector<std::string> sent;
    EXPECT_EQ(RunModal([&] {
                  c.syncInt->GetTextCtrl()->SetValue("60");
                  sent = During([&] { Press(w->GetApplyButton()); });
              }),
              0);
    // The command did reach the instrument and was refused there, unlike a value out of range,
    // which is not sent at all.
    EXPECT_TRUE(Has(sent, "SCS,0,4,60.00")) << Listed(sent);
    EXPECT_TRUE(boxes.shown.empty()) << "a refused write is not examined";
    EXPECT_NEAR(Number(c.syncInt->GetValue()), 59.94, 1e-9) << "the reload shows what the instrument holds";
    EXPECT_EQ(w->loadedSyncMode, 4);
    EXPECT_NEAR(w->loadedSyncValue, 59.94, 1e-9);
}

TEST_F(SettingsApply, OnTheFmaTabWithTheFlickerCircuitTheSyncBoundsNarrowAndNothingRefusedIsSent)
{
    FormSetting* w = LoadBodyAtInt();
    m_window->selectedTab = Chroma::MainTabFMA;
    const wxString intRange = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, 130);
    const wxString manRange = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_MAN_INVALID_RANGE", 7.7, 4000);
    // The wide upper bound of 240 Hz holds for the XYZ circuit, so even there 240.01 is just too
    // much.
    const wxString intWide = Chroma::CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, 240);
    struct Case {
        const char* what;
        bool flicker;
        bool manual;
        const char* text;
        wxString message;  // empty: accepted and sent
        const char* command;
    };
    // The values lie on either side of the bounds: 130 passes and 130.5 does not, 7.7 passes and
    // 7.6 does not. The cases run in one open window, each from where the last one left it.
    const std::vector<Case> cases = {
        {"INT 130", true, false, "130", "", "SCS,0,4,130.00"},
        {"INT 130.5", true, false, "130.5", intRange, nullptr},
        {"INT 240.01 with the XYZ circuit", false, false, "240.01", intWide, nullptr},
        {"MANUAL 7.6", true, true, "7.6", manRange, nullptr},
        {"MANUAL 7.7", true, true, "7.7", "", "SCS,0,5,7.7"},
    };
    EXPECT_EQ(RunModal([&] {
                  for (const Case& k : cases) {
                      SCOPED_TRACE(k.what);
                      Pick(k.flicker ? c.circuitAdc : c.circuitAfe);
                      Pick(k.manual ? c.manual : c.intSync);
                      wxCustomTextCtrl* field = k.manual ? c.syncMan : c.syncInt;
                      field->GetTextCtrl()->SetValue(k.text);
                      TestSupport::AnsweredBoxes boxes({4});
                      const std::vector<std::string> sent = During([&] { Press(w->GetApplyButton()); });
                      // An empty message marks an accepted case; command is read only here, as it
                      // is null in the refused ones.
                      if (k.message.empty()) {
                          EXPECT_TRUE(boxes.shown.empty());
                          EXPECT_TRUE(Has(sent, k.command)) << Listed(sent);
                      } else {
                          ASSERT_EQ(boxes.shown.size(), 1u);
                          EXPECT_EQ(boxes.shown[0].message, k.message);
                          EXPECT_FALSE(HasPrefix(sent, "SCS")) << Listed(sent);
                          EXPECT_EQ(field->GetValue(), k.text) << "the text stays as typed";
                          // A refused entry must not close the window, so that the user can
                          // correct it.
                          EXPECT_TRUE(w->IsModal());
                      }
                  }
              }),
              0);
}

// The instrument bounds a sync value by its display mode (INT at most 130 Hz
// and MANUAL at least 7.7 ms in the FMA flicker mode): a circuit change and
// a value that only the new circuit allows go out in one apply, the circuit
// first.
const std::vector<CircuitCase> kCircuitCases = {
    {"flicker to XYZ, INT 200", 1, false, "200", "SCS,0,4,200.00", "SCS,4,200.000000", 200.0},
    {"XYZ to flicker, INT 100", 0, false, "100", "SCS,0,4,100.00", "SCS,4,100.000000", 100.0},
    {"XYZ to flicker, INT 200", 0, false, "200", nullptr, nullptr, 0.0},
    {"flicker to XYZ, MANUAL 5", 1, true, "5", "SCS,0,5,5.0", "SCS,5,5.000000", 5.0},
    {"XYZ to flicker, MANUAL 7.7", 0, true, "7.7", "SCS,0,5,7.7", "SCS,5,7.700000", 7.7},
    {"XYZ to flicker, MANUAL 5", 0, true, "5", nullptr, nullptr, 0.0},
};

TEST_F(SettingsApply, OnTheFmaTabTheCircuitReachesAnMx7BeforeTheSyncValueItBounds)
{
    // A probe-type instrument is opened with probe number -1, while ProbeState reads its settings
    // under probe 1.
    m_body = &Plug(mxsim::Instrument::ProbeType(810, "10000001"));
    LoadAtInt("10000001", -1);
    RunCircuitCases(kCircuitCases, false);
}

TEST_F(SettingsApply, OnTheFmaTabTheCircuitReachesAnMx9aBeforeTheSyncValueItBounds)
{
    // The true passed to RunCircuitCases picks the mx9Sync column: this family gets
    // "SCS,4,200.000000" where the other gets "SCS,0,4,200.00". The refusals are the same for
    // both.
    m_body = &Plug(mxsim::Instrument::Mx9A("10000001"));
    LoadAtInt("10000001", -1);
    RunCircuitCases(kCircuitCases, true);
}

// A body whose probes have no XYZ flicker circuit refuses that display
// mode: the window never offers it, before or after an apply.
TEST_F(SettingsApply, ABodyWithoutTheXyzCircuitNeverOffersIt)
{
    m_body = &Plug(BodyWith("10000001", {1}));
    FormSetting* w = LoadAtInt("10000001", 1);
    EXPECT_EQ(RunModal([&] {
                  StartOnFmaTab(w, 1);
                  EXPECT_FALSE(c.circuitAfe->IsEnabled());
                  EXPECT_TRUE(c.circuitAdc->IsEnabled());
                  c.syncInt->GetTextCtrl()->SetValue("100");
                  // The apply ends with a reload that sets up the circuit buttons again, so the
                  // check before it is repeated after it.
                  const std::vector<std::string> sent = During([&] { Press(w->GetApplyButton()); });
                  EXPECT_TRUE(Has(sent, "SCS,0,4,100.00")) << Listed(sent);
                  EXPECT_FALSE(c.circuitAfe->IsEnabled()) << "after the apply's reload";
                  EXPECT_TRUE(c.circuitAdc->GetValue());
              }),
              0);
}

// Cancel puts back the display mode and the colour/flicker selection the
// window was opened with: the FMA tab's instrument stays in flicker mode.
TEST_F(SettingsApply, CancelOnTheFmaTabLeavesTheInstrumentInItsFlickerMode)
{
    m_body = &Plug(mxsim::Instrument::ProbeType(810, "10000001"));
    FormSetting* w = LoadAtInt("10000001", -1);
    std::string displayBefore, selectionBefore;
    std::vector<std::string> sent;
    RunModal([&] {
        StartOnFmaTab(w, 1);
        if (HasFatalFailure())
            return;
        // Read after the FMA tab's mode is set and before Cancel, as this is the state that Cancel
        // must leave.
        displayBefore = ProbeState("display");
        selectionBefore = ProbeState("colorFlicker");
        sent = During([&] { Press(w->GetCancelButton()); });
    });
    ASSERT_FALSE(displayBefore.empty());
    // If the mode were already "0", a Cancel that switched to colour would pass unnoticed.
    ASSERT_NE(displayBefore, "0") << "the FMA tab's display mode is not the colour one";
    EXPECT_EQ(ProbeState("display"), displayBefore) << Listed(sent);
    EXPECT_EQ(ProbeState("colorFlicker"), selectionBefore) << Listed(sent);
}

TEST_F(SettingsApply, ScreenshotOfTheRangeMessageOverTheModeSubTab)
{
    FormSetting* w = LoadBodyAtInt();
    w->Move(wxPoint(300, 60));
    bool written = false;
    wxString shownText;
    EXPECT_EQ(RunModal([&] {
                  // The window can be modal before it is visible on the screen, and the picture
                  // needs it there.
                  ASSERT_TRUE(TestSupport::WaitUntil([w] { return w->IsShownOnScreen(); }, "the window on the screen"));
                  c.syncInt->GetTextCtrl()->SetValue("240.01");
                  TestSupport::ModalScript box(std::chrono::seconds(30));
                  // Gives the message box once it is both modal and on the screen, and null until
                  // then, so that the script goes on waiting.
                  auto shownBox = [] {
                      for (wxWindow* top : TestSupport::ShownTopLevelWindows())
                          if (auto* b = dynamic_cast<wxCustomMessageBox*>(top))
                              return b->IsModal() && b->IsShownOnScreen() ? b : nullptr;
                      // Typed, because the returns of a lambda without a declared return type must
                      // all have the same type.
                      return static_cast<wxCustomMessageBox*>(nullptr);
                  };
                  box.WaitFor([&] { return shownBox() != nullptr; }, "the range message on the screen").Then([&] {
                      wxCustomMessageBox* b = shownBox();
                      // Update repaints what is still pending at once, so the picture does not
                      // catch half-drawn windows.
                      b->Update();
                      w->Update();
                      for (const wxString& text : TestSupport::ShownStaticTexts(b))
                          shownText += text;
                      // Takes the screen area of the settings window, not the window's own
                      // drawing, so that the message lying over it is in the picture.
                      written = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(w->GetScreenRect()),
                                                             "settings_validation_message");
                      b->EndModal(4);
                  });
                  // Started before Press: the message is modal and holds Press up until the script
                  // ends the box.
                  box.Start();
                  Press(w->GetApplyButton());
                  EXPECT_TRUE(box.Finished());
              }),
              0);
    EXPECT_TRUE(written);
    // The bounds as the message prints them.
    EXPECT_TRUE(shownText.Contains("0.5")) << shownText;
    EXPECT_TRUE(shownText.Contains("240")) << shownText;
}

}  // namespace

namespace {

// A user profile of 200 points from 1 to 200 Hz, each gain the given
// fraction of a low-pass.
void InstallUserProfile(MX_SDK::MXSDK& sdk, double scale)
{
    std::vector<double> gain, phase;
    for (int f = 1; f <= 200; ++f) {
        // At 60 Hz the gain is half the scale; at 1 Hz it is scale / (1 + 1/3600), from which
        // ProfileOf works the scale out again.
        gain.push_back(scale / (1.0 + (f / 60.0) * (f / 60.0)));
        phase.push_back(-0.8 * f);
    }
    // Start, end, step and count, the same order in which ProfileOf reads them back; the count has
    // to match the 200 points of the loop.
    ASSERT_EQ(sdk.SetCustomFSF(1, 200, 1, 200, gain, phase), 0);
}

// The instrument's profile: "original", or the scale of its user profile's
// gains.
std::string ProfileOf(MX_SDK::MXSDK& sdk)
{
    bool custom = false;
    if (sdk.IsFSFCustom(&custom) != 0)
        return "unreadable";
    if (!custom)
        return "original";
    double start = 0, end = 0, step = 0;
    unsigned count = 0;
    std::vector<double> gain, phase;
    // The order of the conditions matters: the first call fills count, which the second needs, and
    // gain[0] below is read only when gain is not empty.
    if (sdk.GetFSFCustomAttribs(&start, &end, &step, &count) != 0 || sdk.GetFSFCustomData(count, gain, phase) != 0 ||
        gain.empty())
        return "unreadable";
    // The factor undoes the low-pass at 1 Hz, so the left side is the scale itself: 1.0 for the
    // profile at load, 0.5 for the window's own. 0.75 lies midway between them.
    return gain[0] * (1.0 + 1.0 / 3600.0) > 0.75 ? "as loaded" : "this window's";
}

TEST_F(SettingsApply, ClosingWithoutApplyingReconcilesTheWeightingFactor)
{
    FormSetting* w = LoadBodyAtInt();
    const wxString notLoaded = SelectionBench::Text("MSG_SETTINGS_JEITA_CONF_FILE_NOT_LOADED");
    const wxString revert = SelectionBench::Text("MSG_SETTINGS_JEITA_CONF_REVERT_SETTING");
    // At load the instrument holds its user profile ("as loaded") or the
    // original one; the window then loaded a file of its own ("this
    // window's"), and closes without applying.
    struct Case {
        const char* what;
        // The starting state: customAtLoad is what the instrument holds at load, userChosen the
        // radio button, attempted and succeeded whether a file was tried and whether it was
        // loaded, applied whether an apply has followed.
        bool customAtLoad, userChosen, attempted, succeeded, applied;
        std::vector<int> answers;
        // What ConfirmJEITASettings returns: true lets the window close, false keeps it open.
        bool result;
        std::vector<wxString> shown;
        const char* profileAfter;
    };
    // The pattern of the table: after an apply nothing is asked or put back. With the user profile
    // chosen and no file tried, the box only asks whether to close. A loaded file asks whether to
    // revert, and a yes restores the profile from the load. A failed load, or the original chosen,
    // restores it without asking.
    const std::vector<Case> cases = {
        {"user profile, nothing loaded, yes", true, true, false, false, false, {4}, true, {notLoaded}, "this window's"},
        {"user profile, nothing loaded, no",
         true,
         true,
         false,
         false,
         false,
         {16},
         false,
         {notLoaded},
         "this window's"},
        {"user profile, nothing loaded, applied", true, true, false, false, true, {}, true, {}, "this window's"},
        {"user profile, a file loaded, revert", true, true, true, true, false, {4}, true, {revert}, "as loaded"},
        {"user profile, a file loaded, stay", true, true, true, true, false, {16}, false, {revert}, "this window's"},
        {"user profile, a file loaded, applied", true, true, true, true, true, {}, true, {}, "this window's"},
        {"user profile, a failed load", true, true, true, false, false, {}, true, {}, "as loaded"},
        {"user profile, original chosen", true, false, false, false, false, {}, true, {}, "as loaded"},
        {"original, nothing loaded, yes", false, true, false, false, false, {4}, true, {notLoaded}, "this window's"},
        {"original, a file loaded, revert", false, true, true, true, false, {4}, true, {revert}, "original"},
        {"original, a file loaded, stay", false, true, true, true, false, {16}, false, {revert}, "this window's"},
        {"original, a failed load", false, true, true, false, false, {}, true, {}, "original"},
        {"original, applied", false, true, true, true, true, {}, true, {}, "this window's"},
        {"original chosen", false, false, false, false, false, {}, true, {}, "original"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Has to come before the load, in which the window notes the profile it may have to put
        // back.
        if (k.customAtLoad)
            InstallUserProfile(*m_rec, 1.0);
        else
            ASSERT_EQ(m_rec->SetOriginalFSF(), 0);
        RunnerKit::RunInMainLoop([&] { ASSERT_TRUE(w->OnLoadSetting()); });
        ASSERT_EQ(w->GetWeightingPage().wfCustomOnDevice, k.customAtLoad);
        // Stands for what this window did to the instrument after the load. The scale of 0.5 tells
        // it from the 1.0 at load, so ProfileOf shows whether anything was put back.
        InstallUserProfile(*m_rec, 0.5);
        // Another file than the one last applied.
        m_rec->SetCustomFSFFilenames(L"other.txt");
        // The page's state is set directly, without its file dialog. The radio button and
        // wfUserSelected have to agree.
        w->GetWeightingPage().GetWfRadio(k.userChosen)->SetValue(true);
        w->GetWeightingPage().wfUserSelected = k.userChosen;
        w->GetWeightingPage().GetWfPreviewPathText()->ChangeValue(k.userChosen ? "/tmp/other.txt" : "");
        w->GetWeightingPage().wfFileSelected = k.attempted;
        w->GetWeightingPage().wfFileLoaded = k.succeeded;
        w->GetWeightingPage().settingsApplied = k.applied;
        TestSupport::AnsweredBoxes boxes(k.answers);
        // Starts as the opposite of what is expected, so a call that did not run cannot pass.
        bool result = !k.result;
        RunnerKit::RunInMainLoop([&] { result = w->GetWeightingPage().ConfirmJEITASettings(); });
        EXPECT_EQ(result, k.result);
        EXPECT_EQ(Messages(boxes), k.shown);
        EXPECT_EQ(ProfileOf(*m_rec), k.profileAfter);
    }
}

TEST_F(SettingsApply, ARefusedRestoreOfTheWeightingFactorIsSaid)
{
    // The profile could not be read at load: nothing to put back, which the
    // instrument refuses.
    FormSetting* w = LoadBodyAtInt();
    // The load found the original profile, so no user profile was saved; the flag set next claims
    // that there was one.
    ASSERT_FALSE(w->GetWeightingPage().wfCustomOnDevice);
    w->GetWeightingPage().wfCustomOnDevice = true;
    // With the original chosen the restore runs without a question, so the one box expected below
    // is the error message.
    w->GetWeightingPage().GetWfRadio(false)->SetValue(true);
    w->GetWeightingPage().wfUserSelected = false;
    TestSupport::AnsweredBoxes boxes({4});
    bool result = false;
    RunnerKit::RunInMainLoop([&] { result = w->GetWeightingPage().ConfirmJEITASettings(); });
    EXPECT_TRUE(result) << "the window still closes";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, SelectionBench::Text("MSG_SETTINGS_JEITA_ERR_SDK_SET_FLICKER_DATA"));
}

TEST_F(SettingsApply, TheCloseBoxRunsCancelIsVetoedWhileBusyAndSwitchesTheTriggerOff)
{
    FormSetting* w = LoadBodyAtInt();
    std::vector<std::string> vetoed, closed;
    const int code = RunModal([&] {
        struct Busy {
            const char* what;
            // Raises the flag with true and clears it with false.
            std::function<void(bool)> set;
        };
        const std::vector<Busy> busy = {
            {"a sync-assist run", [](bool on) { SyncAssistPage::_syncAssistFlg = on; }},
            {"a command run", [](bool on) { CommandPage::_commandFlag = on; }},
            {"a child window", [w](bool on) { w->SetChildWindowOpen(on); }},
        };
        for (const Busy& b : busy) {
            SCOPED_TRACE(b.what);
            b.set(true);
            // Close(false) is a close that the window may veto, like a click on its close box.
            const std::vector<std::string> sent = During([&] { w->Close(false); });
            // Cleared before the next case, so that each state has to cause the veto alone; two of
            // the flags are also static and would outlast this window.
            b.set(false);
            EXPECT_TRUE(w->IsModal()) << "the close is vetoed";
            vetoed.insert(vetoed.end(), sent.begin(), sent.end());
        }
        // ChangeValue raises no text event, so the field changes without the window being told.
        // Cancel then meets a text that is no number.
        c.syncInt->GetTextCtrl()->ChangeValue("x");
        closed = During([&] { w->Close(false); });
    });
    // 16 is the end code of Cancel, so the close box took the same way out.
    EXPECT_EQ(code, 16);
    // Nothing of the closing may happen during a vetoed close; the command is expected only once,
    // in the close that goes through.
    EXPECT_FALSE(Has(vetoed, "TMS,0")) << Listed(vetoed);
    EXPECT_TRUE(Has(closed, "TMS,0")) << "the trigger was never on" << Listed(closed);
    EXPECT_DOUBLE_EQ(ModePage::_curSyncModeInt, -1.0) << "no number in the field";
}

}  // namespace

namespace {

TEST_F(SettingsApply, TheFlickerStandardQuestionComesOnlyWithFlickerResults)
{
    const wxString question = Chroma::CatalogFormat::FormatText("MSG_SETTINGS_FLICKER_STD_CONF_APPLY", "JEITA");
    struct Case {
        const char* what;
        bool results;
        std::vector<int> answers;
        std::vector<wxString> shown;
        const char* standardAfter;
        // Whether the settings went out at all, judged by the sync command.
        bool sent;
        bool resultsAfter;
    };
    // Applying another standard clears the flicker results; a no keeps them.
    const std::vector<Case> cases = {
        {"no flicker results", false, {}, {}, "VESA", true, false},
        {"results, yes", true, {4}, {question}, "VESA", true, false},
        {"results, no", true, {16}, {question}, "JEITA", false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FormSetting* w = LoadBodyAtInt();
        Settings::FlickerStandards = "JEITA";
        if (k.results)
            AddFlickerAndWaveformResults();
        TestSupport::AnsweredBoxes boxes(k.answers);
        std::vector<std::string> sent;
        RunModal([&] {
            // Entry 1 is VESA, while the setting starts as JEITA. The event is sent by hand
            // because SetSelection raises none.
            c.flickerStd->SetSelection(1);
            wxCommandEvent event(wxEVT_CHOICE, c.flickerStd->GetId());
            event.SetEventObject(c.flickerStd);
            c.flickerStd->GetEventHandler()->ProcessEvent(event);
            sent = During([&] { Press(w->GetApplyButton()); });
        });
        EXPECT_EQ(Messages(boxes), k.shown);
        EXPECT_EQ(Settings::FlickerStandards, k.standardAfter);
        // A no stops the whole apply and not only the change of standard: not even the sync value
        // is sent.
        EXPECT_EQ(HasPrefix(sent, "SCS"), k.sent) << Listed(sent);
        EXPECT_EQ(!m_window->IsFlickerTabEmpty(), k.resultsAfter);
        // Ends the case and starts a new one by hand, so that the next begins with fresh
        // instruments and a fresh window. The last SetUp is matched by the TearDown that gtest
        // calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsApply, AnotherFamilyAsksBeforeClearingAndANoToTheChangeStillConnects)
{
    const wxString jeita = SelectionBench::Text("MSG_CONF_JEITA_DEVICE_CHANGED_CLEAR");
    const wxString waveform = SelectionBench::Text("MSG_CONF_WAVEFORM_DEVICE_CHANGED_CLEAR");
    const wxString changed = SelectionBench::Text("MSG_SETTINGS_DEVICE_CHANGED");
    struct Case {
        const char* what;
        std::vector<int> answers;
        std::vector<wxString> shown;
        // What is left afterwards: the flicker results, the waveform results, and whether the
        // window is connected to the new instrument.
        bool flickerKept, waveformKept, connected;
    };
    // A no ends the questions, so each case shows as many boxes as it has answers. In the second
    // case the flicker results are already gone when the waveform question gets its no.
    const std::vector<Case> cases = {
        {"no to the flicker results", {16}, {jeita}, true, true, false},
        {"no to the waveform results", {4, 16}, {jeita, waveform}, false, true, false},
        {"both cleared, no to the settings", {4, 4, 16}, {jeita, waveform, changed}, false, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        FormSetting* w = LoadBodyAtInt(true);
        const long long body = DeviceIdIn("10000001");
        const long long mx9a = DeviceIdIn("20000002");
        AddFlickerAndWaveformResults();
        // Closed beforehand, so that the check for an open shutter after the connection means
        // something.
        Settings::IsShutterClose = true;
        // Taken after the load, whose own open must not be counted.
        const size_t opensBefore = m_rec->Opens().size();
        TestSupport::AnsweredBoxes boxes(k.answers);
        std::vector<std::string> toMx9a;
        // During follows m_body only, so the commands to the second instrument are cut out by hand
        // with the same kind of mark.
        const size_t mark = m_mx9a->Commands().size();
        RunModal([&] {
            WindowKit::Send(w->GetTabButton(FormSetting::kInfoTabId), wxEVT_LEFT_DOWN);
            TestSupport::ChooseDevice(w, TestSupport::DeviceItemOf(w, "20000002"));
            EXPECT_TRUE(w->GetApplyButton()->IsEnabled());
            Press(w->GetApplyButton());
        });
        const std::vector<std::string> all = m_mx9a->Commands();
        toMx9a.assign(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end());
        EXPECT_EQ(Messages(boxes), k.shown);
        EXPECT_EQ(!m_window->IsFlickerTabEmpty(), k.flickerKept);
        EXPECT_EQ(HasWaveformValues(), k.waveformKept);
        // Before the change a no leaves the window on the body it was opened with; the no to the
        // settings comes too late for that.
        EXPECT_EQ(w->GetInfoPage().GetConnectedDeviceId(), k.connected ? mx9a : body);
        EXPECT_EQ(m_rec->Opens().size() > opensBefore, k.connected) << "a no before the change connects nothing";
        if (k.connected) {
            // Only the program's settings and the open shutter: no probe
            // settings.
            EXPECT_FALSE(Settings::IsShutterClose);
            EXPECT_EQ(m_window->conditions()._circuit, 1);
            // The no to the last question holds back the sync value, although the connection
            // itself was made.
            EXPECT_FALSE(HasPrefix(toMx9a, "SCS")) << Listed(toMx9a);
            EXPECT_TRUE(Has(toMx9a, "DMT,1,1")) << Listed(toMx9a);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

TEST_F(SettingsApply, CancelReconnectsWhatAFailedApplyLeftAndStaysOpenWhenItCannot)
{
    const wxString connectFailed = SelectionBench::Text("MSG_ERR_SETTINGS_CONNECT_DEVICE_FAIL");
    struct Case {
        const char* what;
        bool reconnects;
    };
    for (const Case& k : {Case{"the instrument comes back", true}, Case{"it cannot be opened", false}}) {
        SCOPED_TRACE(k.what);
        FormSetting* w = LoadBodyAtInt(false, {1, 2});
        const long long body = DeviceIdIn("10000001");
        // Probe 2 chosen, but the body refuses to switch to it.
        mxsim::Fault refused;
        refused.errorCode = 10;
        // DPR is the command that switches the probe, so this fault makes the apply fail after the
        // choice of probe 2.
        m_body->sim->InjectFor("DPR", refused, 1);
        // More answers than the case that reconnects needs, because the other shows the connection
        // failure three times.
        TestSupport::AnsweredBoxes boxes({4, 4, 4, 4, 4, 4});
        bool openAfterCancel = true;
        bool failedAfterApply = false;
        size_t opensBeforeCancel = 0;
        const int code = RunModal([&] {
            WindowKit::Send(w->GetTabButton(FormSetting::kInfoTabId), wxEVT_LEFT_DOWN);
            EXPECT_TRUE(TestSupport::PickProbe(w, 2));
            Press(w->GetApplyButton());
            failedAfterApply = w->deviceChangeFailed;
            // Taken after the failed apply, so that only the opens tried by Cancel and the close
            // box count as new.
            opensBeforeCancel = m_rec->Opens().size();
            if (!k.reconnects)
                m_rec->refuseOpen = [](size_t) { return 102; };
            Press(w->GetCancelButton());
            // Has to be read here, inside the step: RunModal ends a window that is still open as
            // soon as the step is over.
            openAfterCancel = w->IsModal();
            if (!k.reconnects) {
                // The close box is refused the same way.
                w->Close(false);
                EXPECT_TRUE(w->IsModal());
                // Lets opens succeed again before the window is ended and the case is torn down.
                m_rec->refuseOpen = nullptr;
            }
        });
        EXPECT_TRUE(failedAfterApply);
        EXPECT_EQ(openAfterCancel, !k.reconnects);
        const std::vector<wxString> shown = Messages(boxes);
        const auto failures = std::count(shown.begin(), shown.end(), connectFailed);
        const std::vector<SelectionBench::RecordingSdk::OpenCall> opens = m_rec->Opens();
        ASSERT_GT(opens.size(), opensBeforeCancel) << "the cancel reopens";
        EXPECT_EQ(opens.back().deviceId, body);
        // The reopen goes back to probe 1 and not to the probe 2 chosen in the window.
        EXPECT_EQ(opens.back().probeNo, 1) << "the probe in use when the window opened";
        if (k.reconnects) {
            EXPECT_EQ(code, 16);
            EXPECT_EQ(failures, 1) << "the apply's only";
            EXPECT_TRUE(m_rec->getIsOpen());
            EXPECT_FALSE(w->deviceChangeFailed);
        } else {
            // 0 is RunModal's own code for a window that the step did not close.
            EXPECT_EQ(code, 0) << "the window stayed open";
            // Each refused way out says so again: one message from the apply, one from Cancel and
            // one from the close box.
            EXPECT_EQ(failures, 3) << "the apply's, the cancel's and the close box's";
            EXPECT_TRUE(w->deviceChangeFailed);
        }
        TearDown();
        SetUp();
    }
}

}  // namespace

namespace {

TEST_F(SettingsApply, ApplyOnTheSyncAssistPageOffersItsFrequencyFirst)
{
    FormSetting* w = LoadBodyAtInt();
    const wxString question = SelectionBench::Text("MSG_SETTINGS_SYNC_ASSIST_CONF_APPLY");
    struct Case {
        const char* what;
        std::vector<int> answers;  // at the apply, and when a declined one leaves the page
        double spin;
        // The same in both cases: the declined 62.5 is not taken over, and the apply sends back
        // the 61.50 that the first case left.
        const char* command;
    };
    // The second case starts where the first left the instrument.
    for (const Case& k :
         {Case{"taken over", {4}, 61.5, "SCS,0,4,61.50"}, Case{"declined", {16, 16}, 62.5, "SCS,0,4,61.50"}}) {
        SCOPED_TRACE(k.what);
        TestSupport::AnsweredBoxes boxes(k.answers);
        std::vector<std::string> sent;
        RunModal([&] {
            WindowKit::Send(w->GetSubTabButton(FormSetting::kSyncAssistSubTabId), wxEVT_LEFT_DOWN);
            ASSERT_EQ(w->GetShownSubPage(), FormSetting::SubPageSyncAssist);
            w->GetSyncAssistPage().GetSyncAssistFreqSpin()->SetValue(k.spin);
            // Apply stands for any other change here.
            w->GetApplyButton()->SetEnabled(true);
            sent = During([&] { Press(w->GetApplyButton()); });
            // Leaving the page after a declined offer asks once more, which is why the second case
            // has two answers.
            WindowKit::Send(w->GetSubTabButton(FormSetting::kModeSubTabId), wxEVT_LEFT_DOWN);
        });
        // Only the first box is compared, the one from the apply; the size is asserted so that
        // shown[0] exists.
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown[0].message, question);
        EXPECT_TRUE(Has(sent, k.command)) << Listed(sent);
    }
}

}  // namespace
