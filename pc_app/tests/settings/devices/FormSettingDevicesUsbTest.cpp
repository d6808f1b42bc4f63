// The settings window's instruments and probes through the real SDK and
// simulated instruments on emulated USB: "STR,10" on the wire and the
// probe change it reveals, the check sequence when the body comes back and
// when its chosen probe does not, the reopen of the previous instrument
// after a failed connection and the notice when that fails too, and the
// screenshots of the Info tab and of the
// device-selection window.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/timer.h>

#include "../../widgets/runner/MainLoopKit.h"
#include "DevicesKit.h"
#include "core/Settings.h"
#include "settings/FormSelectProbe.h"
#include "settings/InfoPage.h"
#include "support/ChoiceFit.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/SettingsInfoPage.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

using Chroma::FormSetting;
using Chroma::InfoPage;
using DevicesKit::Record;
using DevicesKit::SettingsDevices;
using SelectionBench::BodyWith;
using SelectionBench::Text;

size_t CountOf(const std::vector<std::string>& commands, const std::string& command)
{
    return static_cast<size_t>(std::count(commands.begin(), commands.end(), command));
}

// Instrument version and serial, probe number, model, version and serial.
std::vector<std::string> Fields(FormSetting* w)
{
    std::vector<std::string> texts;
    for (int id : {InfoPage::kInstrumentVersionId, InfoPage::kInstrumentSerialId, InfoPage::kProbeNumberId,
                   InfoPage::kProbeTypeId, InfoPage::kProbeVersionId, InfoPage::kProbeSerialId})
        texts.push_back(w->GetInfoPage().GetInfoText(id).ToStdString());
    return texts;
}

// Runs action on a timer inside the check's pauses once the wrapper has
// searched `after` more times than when it was armed.
class AfterSearches : public wxTimer {
public:
    AfterSearches(SelectionBench::RecordingSdk& rec, size_t after, std::function<void()> action)
        : m_rec(rec), m_at(rec.Searches().size() + after), m_action(std::move(action))
    {
        Start(20);
    }
    void Notify() override
    {
        if (m_done || m_rec.Searches().size() < m_at)
            return;
        m_done = true;
        Stop();
        m_action();
    }
    bool Done() const { return m_done; }

private:
    SelectionBench::RecordingSdk& m_rec;
    size_t m_at;
    std::function<void()> m_action;
    bool m_done = false;
};

TEST_F(SettingsDevices, ProbeListOnTheWireAndTheChangesItReveals)
{
    SelectionBench::Instrument& body = Plug(BodyWith("10000001", {1, 2, 3}));
    FormSetting* w = OpenOn("10000001", 1);
    ASSERT_EQ(m_probes.size(), 3u);
    const size_t before = CountOf(body.Commands(), "STR,10");
    EXPECT_FALSE(w->GetInfoPage().UserPerformedIllegalProbeChange(false, true, "10000001", "11111111"));
    EXPECT_EQ(CountOf(body.Commands(), "STR,10"), before + 1);
    // The list as found, but another probe is current.
    EXPECT_TRUE(w->GetInfoPage().UserPerformedIllegalProbeChange(false, true, "10000001", "22222222"));
    EXPECT_FALSE(w->GetInfoPage().UserPerformedIllegalProbeChange(true, true, "10000001", "22222222"));
    // The body lost probe 3 behind the window's back.
    RemoveProbe(body, 3);
    EXPECT_TRUE(w->GetInfoPage().UserPerformedIllegalProbeChange(true, true, "10000001", "11111111"));
    // A standalone instrument never counts, whatever it answers.
    EXPECT_FALSE(w->GetInfoPage().UserPerformedIllegalProbeChange(true, false, "10000001", "11111111"));

    // Replies in other forms than the expected "OK00,123".
    struct Case {
        const char* reply;
        bool illegal;
    };
    const std::vector<Case> cases = {
        {"OK00,123", false}, {"OK00,1 2 3\r", false}, {"OK00,12", true},    {"OK00,1234", true}, {"ER10", true},
        {"", true},          {"ok00,123", true},      {"OK00,123\n", true},
    };
    for (const Case& c : cases) {
        m_rec->probeListReply = [&c](const wxString&) { return wxString(c.reply); };
        EXPECT_EQ(w->GetInfoPage().UserPerformedIllegalProbeChange(true, true, "10000001", "11111111"), c.illegal)
            << "\"" << c.reply << "\"";
    }
    m_rec->probeListReply = nullptr;
}

TEST_F(SettingsDevices, TheCheckFindsTheBodyAndItsProbeAgainAfterARePlug)
{
    SelectionBench::Instrument& body = Plug(BodyWith("10000001", {1, 2}));
    FormSetting* w = OpenOn("10000001", 2);
    EXPECT_EQ(w->GetInfoPage().GetChosenProbeSerial(), "22222222");
    RunnerKit::RunInMainLoop([&] {
        TestSupport::ChooseDevice(w, 0);
        ASSERT_EQ(w->GetInfoPage().GetChosenDeviceSerial(), "10000001");
        m_rec->Close(false, false, true);
        body.usb->Unplug();
        const size_t searchesBefore = m_rec->Searches().size();
        // Back during the pause after the second rescan.
        AfterSearches back(*m_rec, 2, [&] { body.usb->Plug(); });
        Record record = m_devices.front();
        EXPECT_TRUE(w->GetInfoPage().UnexpectedDeviceChangeCheckSequence(record));
        EXPECT_TRUE(back.Done());
        const std::vector<SelectionBench::RecordingSdk::Search> searches = m_rec->Searches();
        EXPECT_GE(searches.size() - searchesBefore, 3u);
        EXPECT_LE(searches.size() - searchesBefore, 5u);
        // Every rescan found an empty pid file: the window's own port too.
        for (size_t i = searchesBefore; i < searches.size(); ++i)
            EXPECT_EQ(searches[i].pidText, "") << "rescan " << i - searchesBefore;
    });
    EXPECT_EQ(m_probeNo, 2);
    EXPECT_EQ(w->GetInfoPage().GetConnectedProbeNo(), 2);
    EXPECT_EQ(w->GetInfoPage().GetChosenProbeSerial(), "22222222");
    EXPECT_EQ(Fields(w)[5], "22222222");
    EXPECT_TRUE(w->GetInfoPage().IsDeviceChangeCheckActive());
    EXPECT_EQ(TestSupport::ListedSerials(w), (std::vector<std::string>{"10000001", "11111111", "22222222"}));
}

TEST_F(SettingsDevices, AFailedConnectionReopensThePreviousInstrumentElseTellsTheMainWindow)
{
    Plug(BodyWith("10000001", {1}));
    Plug(mxsim::Instrument::Mx9A("20000002"));
    FormSetting* w = OpenOn("10000001", 1);
    const long long first = m_deviceId;
    const long long second = DeviceIdIn("20000002");
    int disconnected = 0;
    m_window->Bind(
        wxEVT_THREAD, [&](wxThreadEvent&) { ++disconnected; }, MX_SDK::ID_MSG_DEVICE_DISCONNECTED);

    struct Case {
        const char* what;
        std::vector<int> refused;  // 1-based numbers of the window's opens that fail
        bool noFallback;
        long long deviceAfter;
        int notices;
    };
    const std::vector<Case> cases = {
        {"no fallback: stays closed", {1}, true, second, 0},
        {"the previous instrument back", {1}, false, first, 0},
        {"the previous one fails too: the choice stays", {1, 2}, false, second, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        disconnected = 0;
        const size_t opensBefore = m_rec->Opens().size();
        m_rec->refuseOpen = [&](size_t number) {
            const size_t mine = number - opensBefore;
            return std::find(c.refused.begin(), c.refused.end(), mine) != c.refused.end() ? 102 : 0;
        };
        m_deviceId = second;
        m_probeNo = -1;
        Record record = m_devices[static_cast<size_t>(TestSupport::DeviceItemOf(w, "20000002"))];
        EXPECT_FALSE(w->GetInfoPage().ConnectToSelectedDevice(record, c.noFallback));
        TestSupport::ProcessPendingEvents();
        const std::vector<SelectionBench::RecordingSdk::OpenCall> opens = m_rec->Opens();
        ASSERT_EQ(opens.size() - opensBefore, c.noFallback ? 1u : 2u);
        EXPECT_EQ(opens[opensBefore].deviceId, second);
        if (!c.noFallback) {
            EXPECT_EQ(opens[opensBefore + 1].deviceId, first);
            EXPECT_EQ(opens[opensBefore + 1].probeNo, 1);
        }
        EXPECT_EQ(m_deviceId, c.deviceAfter);
        EXPECT_EQ(w->GetInfoPage().GetConnectedDeviceId(), first);
        EXPECT_EQ(disconnected, c.notices);
        m_rec->refuseOpen = nullptr;
        // Back on the first instrument for the next case.
        if (!m_rec->getIsOpen())
            ASSERT_EQ(m_rec->Open(first, 1), 0);
    }
    // Success: the window follows the new instrument.
    m_deviceId = second;
    m_probeNo = -1;
    Record record = m_devices[static_cast<size_t>(TestSupport::DeviceItemOf(w, "20000002"))];
    EXPECT_TRUE(w->GetInfoPage().ConnectToSelectedDevice(record, true));
    EXPECT_EQ(w->GetInfoPage().GetConnectedDeviceId(), second);
    // A record that stands for no instrument connects nothing.
    Record none = MX_SDK::DeviceData::GetDefaultDeviceData();
    none.deviceID = -1;
    const size_t opens = m_rec->Opens().size();
    EXPECT_FALSE(w->GetInfoPage().ConnectToSelectedDevice(none, false));
    EXPECT_EQ(m_rec->Opens().size(), opens);
}

TEST_F(SettingsDevices, ScreenshotsOfTheDeviceSelectionAndTheInfoTab)
{
    Plug(BodyWith("10000001", {1, 2, 3}));
    Plug(mxsim::Instrument::Mx9A("20000002"));
    const bool brightness = Settings::BrightnessUnitEnabled;
    Settings::BrightnessUnitEnabled = true;
    struct Case {
        Chroma::SettingsMode mode;
        const char* name;
    };
    for (const Case& c : {Case{Chroma::SettingsMode_DeviceSelection, "settings_device_selection"},
                          Case{Chroma::SettingsMode_Settings, "settings_info_tab"}}) {
        SCOPED_TRACE(c.name);
        FormSetting* w = OpenOn("10000001", 1, c.mode);
        w->Move(wxPoint(400, 60));
        RunnerKit::RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(30));
            script.WaitFor([&] { return w->IsModal() && w->IsShownOnScreen(); }, "the window on the screen").Then([&] {
                if (c.mode == Chroma::SettingsMode_Settings) {
                    // As a load leaves them.
                    w->GetInfoPage().GetDateFormatRadio(InfoPage::kDateFormat1Id)->SetValue(true);
                    w->GetInfoPage().GetBrightnessRadio(true)->SetValue(true);
                    WindowKit::Send(w->GetTabButton(FormSetting::kInfoTabId), wxEVT_LEFT_DOWN);
                }
                EXPECT_EQ(w->GetShownPage(), FormSetting::PageInfo);
                EXPECT_EQ(TestSupport::ListedSerials(w),
                          (std::vector<std::string>{"10000001", "11111111", "22222222", "33333333", "20000002"}));
                EXPECT_EQ(w->GetInfoPage().GetDeviceChoice()->GetSelection(), 0);
                EXPECT_EQ(Fields(w)[5], "11111111");
                // The longest entry reads whole, clear of the arrow.
                EXPECT_TRUE(TestSupport::ChoicesShowWholeTexts(w));
                w->Update();
                EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(w), c.name));
                w->EndModal(16);
            });
            script.Start();
            w->ShowModal();
            EXPECT_TRUE(script.Finished());
        });
        m_settings->Destroy();
        m_settings = nullptr;
        m_rec->Close(false, true, false);
    }
    Settings::BrightnessUnitEnabled = brightness;
}

}  // namespace
