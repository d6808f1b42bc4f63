// USB hot-plug and the loss of the instrument in use, with simulated
// instruments plugged in and pulled out on emulated USB ports while the main
// window runs.
#include <functional>
#include <memory>
#include <ostream>

#include "../../gamma/run/GammaStart.h"
#include "../../widgets/runner/MainLoopKit.h"
#include "HotPlugBench.h"
#include "calibration/FormCalib.h"
#include "colourvolume/FormColorVolume.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "mainwindow/FormMain.h"
#include "memory/FormReadData.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "support/ModalScript.h"
#include "support/SettingsInfoPage.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxMeasureButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

using Chroma::FormMain;
using HotPlugBench::Body;
using HotPlugBench::BoxRecord;
using HotPlugBench::EventRecord;
using HotPlugBench::HotPlugTest;
using RunnerKit::RunInMainLoop;
using SelectionBench::Answer;
using SelectionBench::Text;

// ---- The instrument in use pulled out while idle ---------------------------

enum class Over { Nothing, Calibration, Settings, ReadData, Gamma, ColorVolume };

// One sub-window lying over the main window when the instrument goes. With staysOpen set, the loss
// must leave it open with its start control disabled; otherwise the loss itself must end it.
struct SubWindowCase {
    Over over;
    const char* name;
    bool staysOpen;
};

// GoogleTest finds this by its name and prints the case's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const SubWindowCase& c, std::ostream* out) { *out << c.name; }

// Opens each sub-window directly instead of through the main window's own opener, so OpenSubWindow
// has to set the same pointers and flags that the loss handling looks at.
class UnplugInUse : public HotPlugTest, public ::testing::WithParamInterface<SubWindowCase> {
protected:
    // The sub-window as its opener shows it over the main window.
    wxModalWindow* OpenSubWindow(Over over)
    {
        wxModalWindow* w = nullptr;
        switch (over) {
            case Over::Nothing:
                return nullptr;
            case Over::Calibration:
                // Each window is stored twice: in the main window's member for its kind, and below
                // in topModalWindow. The checks after the loss read topModalWindow to tell a kept
                // window from a closed one.
                w = m_window->calibWindow = new Chroma::FormCalib(m_rec.get(), m_window);
                break;
            case Over::Settings:
                w = m_window->settingDialog =
                    new Chroma::FormSetting(m_rec.get(), m_window, m_window->DeviceDataList, m_window->ProbeDataList,
                                            m_deviceId, m_probeNo, m_text, Chroma::SettingsMode_Settings);
                break;
            case Over::ReadData:
                w = m_window->readDataWindow = new Chroma::FormReadData(m_rec.get(), m_window);
                break;
            case Over::Gamma:
                w = m_window->gammaWindow =
                    new Chroma::FormGamma(m_window, "gamma", m_rec.get(), m_window->session().gammaLists);
                break;
            case Over::ColorVolume:
                w = m_window->colorVolumeWindow =
                    new Chroma::FormColorVolume(m_window, m_rec.get(), m_window->session().colourVolumePoints);
                break;
        }
        m_window->topModalWindow = w;
        m_window->SetChildWindowOpen(true);
        return w;
    }
    long long m_deviceId = -1;
    int m_probeNo = -1;
    wxString m_text;
};

// Gives the enabled state of the start or measure control for the two windows that stay open, and
// an empty list for the others. Callers must test for empty before they take the first element.
std::vector<bool> EnabledCalls(wxModalWindow* w)
{
    if (auto* g = dynamic_cast<Chroma::FormGamma*>(w))
        return {g->btnStartGamma->IsEnabled()};  // no start without an instrument
    if (auto* v = dynamic_cast<Chroma::FormColorVolume*>(w))
        return {v->measureButton->IsEnabled()};  // no run without an instrument
    return {};
}

// Pulls the instrument out under each sub-window and gathers what happens while the loop runs. The
// expectations come after the loop, when the sub-window is already destroyed, so its state is
// copied into locals first.
TEST_P(UnplugInUse, OneNoDeviceBoxTheDisconnectedStateAndANewSearch)
{
    const SubWindowCase c = GetParam();
    StartUp();
    EventRecord events(m_window);
    BoxRecord boxes(m_window);
    // Counted after start-up, whose own searches would otherwise satisfy the later check that the
    // loss started a new one.
    const size_t searchesBefore = SearchCount();
    int modalResult = 0;
    bool keptOpenAndDisabled = false;
    // Stays -1 unless the memory readout window was looked at; then it is 1 if its thread was
    // cancelled and no child window is open, else 0.
    int childWindowsClosed = -1;
    bool readButtonsDisabled = false;
    bool forcedClose = false;
    // A static flag that outlives a single case. It is cleared here so that a true value
    // afterwards can only come from this loss.
    Chroma::FormReadData::sIsThreadCancelled = false;
    bool calibrationApplyEnabled = true;
    bool calibrationMeasureEnabled = true;
    // The controls as the loss left them, before its box greys them.
    bool tabsEnabled = false;
    bool closeEnabled = false;
    // The recorder runs before the window's handler, so the tab and close button are read when the
    // error event arrives and before the box it leads to changes them.
    events.onArrival = [&](const EventRecord::Entry& e) {
        if (e.id != FormMain::ID_MSG_SDK_ERROR)
            return;
        tabsEnabled = m_window->colorTabButton->IsEnabled();
        closeEnabled = m_window->IsCloseButtonEnabled();
    };

    RunInMainLoop([&] {
        wxModalWindow* sub = OpenSubWindow(c.over);
        // The script is started before ShowModal because that call does not return until the
        // sub-window ends. Its steps, the unplugging included, run within the modal loop.
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script.Then([&] { Plugged(0).usb->Unplug(); })
            .WaitFor([&] { return boxes.shown.size() == 1; }, "the loss box")
            .Then([&] {
                if (sub == nullptr || !c.staysOpen)
                    return;
                // A kept window must still be shown, modal and on top, with its start control
                // disabled. Nothing else would end it, so the script does, with 4, a result that
                // differs from the 16 expected of a window closed by the loss.
                keptOpenAndDisabled = sub->IsShown() && sub->IsModal() && m_window->topModalWindow == sub &&
                                      !EnabledCalls(sub).empty() && !EnabledCalls(sub).front();
                sub->EndModal(4);
            });
        script.Start();
        if (sub != nullptr) {
            modalResult = sub->ShowModal();
            if (auto* settings = dynamic_cast<Chroma::FormSetting*>(sub))
                forcedClose = settings->IsForceClosed();
            if (auto* read = dynamic_cast<Chroma::FormReadData*>(sub)) {
                // Read after ShowModal has returned but before Destroy, while the window object is
                // still valid. The same holds for the calibration and settings checks around it.
                childWindowsClosed = Chroma::FormReadData::sIsThreadCancelled && !read->IsChildWindowOpen() ? 1 : 0;
                readButtonsDisabled = !read->btnFileSave->IsEnabled() && !read->btnDelete->IsEnabled() &&
                                      !read->btnDeleteAll->IsEnabled();
            }
            if (auto* calib = dynamic_cast<Chroma::FormCalib*>(sub)) {
                calibrationApplyEnabled = calib->applyButton->IsEnabled();
                calibrationMeasureEnabled = calib->measureButtons[0]->IsEnabled();
            }
            // The main window's references are cleared along with the window, and pending events
            // are then processed, so that the deferred deletion and late messages are dealt with
            // before the checks go on.
            sub->Destroy();
            m_window->topModalWindow = nullptr;
            m_window->SetChildWindowOpen(false);
            TestSupport::ProcessPendingEvents();
            // No trigger reply can aim at the destroyed window.
            EXPECT_EQ(Chroma::FormSetting::CBFormSettingPtr, nullptr);
        } else {
            // Without a sub-window nothing blocks here, so the test has to wait for the script
            // itself; otherwise the lambda would go on before the unplugging had been done.
            ASSERT_TRUE(
                TestSupport::WaitUntil([&] { return script.Finished(); }, "the script", std::chrono::seconds(30)));
        }
        EXPECT_TRUE(WaitForDisconnected());
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the script"));
        // Handles what is still queued, so that a second box or a second disconnection event would
        // be counted by the checks below.
        TestSupport::ProcessPendingEvents();
    });

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].box.message, Text("MSG_ERR_APP_DEVICE_UNPLUGGED"));
    EXPECT_EQ(boxes.shown[0].status, Text("STATUS_LABEL_DISCONNECTED")) << "the box follows the disconnection";
    EXPECT_FALSE(boxes.shown[0].uiConnected);
    EXPECT_EQ(events.Count(FormMain::ID_MSG_DEVICE_DISCONNECTED), 1);
    EXPECT_TRUE(m_window->currentSerial.empty());
    EXPECT_FALSE(Settings::IsUIStatusConnected);
    // A new search found nothing.
    EXPECT_GT(SearchCount(), searchesBefore);
    // The only instrument is gone, so an empty list shows that the new search replaced the list
    // from start-up.
    EXPECT_TRUE(m_window->DeviceDataList.empty());
    EXPECT_FALSE(m_window->isMeasurementInterrupted) << "no run was going on";

    // Button state 10 leaves the tabs and the close button; 7 and 8 (a
    // kept window) grey both.
    EXPECT_EQ(tabsEnabled, !c.staysOpen) << c.name;
    EXPECT_EQ(closeEnabled, !c.staysOpen) << c.name;
    if (c.staysOpen) {
        EXPECT_TRUE(keptOpenAndDisabled) << c.name;
        EXPECT_EQ(modalResult, 4) << "the window ended only when the test ended it";
    } else if (c.over != Over::Nothing) {
        // The script returns early for these windows and never ends them, so the result 16 has to
        // come from the handling of the loss.
        EXPECT_EQ(modalResult, 16) << c.name << " closed by the loss";
        EXPECT_EQ(m_window->topModalWindow, nullptr);
    }
    if (c.over == Over::Settings)
        EXPECT_TRUE(forcedClose) << "closed from outside, not cancelled";
    if (c.over == Over::ReadData) {
        EXPECT_EQ(childWindowsClosed, 1) << "its log save ends first";
        EXPECT_TRUE(readButtonsDisabled) << "save and delete greyed";
    }
    if (c.over == Over::Calibration) {
        EXPECT_FALSE(calibrationApplyEnabled) << "disabled by the loss";
        EXPECT_FALSE(calibrationMeasureEnabled);
    }
}

INSTANTIATE_TEST_SUITE_P(SubWindows, UnplugInUse,
                         ::testing::Values(SubWindowCase{Over::Nothing, "none", false},
                                           SubWindowCase{Over::Calibration, "calibration", false},
                                           SubWindowCase{Over::Settings, "settings", false},
                                           SubWindowCase{Over::ReadData, "memory readout", false},
                                           SubWindowCase{Over::Gamma, "gamma", true},
                                           SubWindowCase{Over::ColorVolume, "colour volume", true}),
                         [](const ::testing::TestParamInfo<SubWindowCase>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names. The case's own name cannot serve, since "memory readout"
                             // holds a space.
                             switch (info.param.over) {
                                 case Over::Nothing:
                                     return std::string("Idle");
                                 case Over::Calibration:
                                     return std::string("Calibration");
                                 case Over::Settings:
                                     return std::string("Settings");
                                 case Over::ReadData:
                                     return std::string("ReadData");
                                 case Over::Gamma:
                                     return std::string("Gamma");
                                 case Over::ColorVolume:
                                     return std::string("ColorVolume");
                             }
                             // Not reached for the six listed values; it gives the lambda a result
                             // on every path.
                             return std::string();
                         });

// ---- Serial matching ---------------------------------------------------------

TEST_F(HotPlugTest, AUsbSerialThatContainsTheSerialInUseIsTheInstrumentInUse)
{
    // Calls the removal hook directly with made-up serials, so the instrument stays plugged in and
    // only the matching of the text decides. With 10000001 in use, the first call passes 20000001,
    // which does not contain it, and the second AB10000001-01, which does.
    StartUp();
    BoxRecord boxes(m_window);
    EventRecord events(m_window);
    const wxString inUse = m_window->currentSerial;
    bool another = true;
    bool inUseRemoved = false;
    RunInMainLoop([&] {
        // Another serial: the lists only.
        another = m_window->OnDeviceRemoved("2" + inUse.Mid(1));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return events.Count(FormMain::ID_MSG_UPDATE_DEVICE_LIST) == 1; },
                                           "the list refresh"));
        // The refresh has been handled by now, so the flag is still clear because the serial did
        // not match, not because the event was yet to come.
        EXPECT_FALSE(m_window->isDeviceRemoved);
        inUseRemoved = m_window->OnDeviceRemoved("AB" + inUse + "-01");
        EXPECT_TRUE(m_window->isDeviceRemoved) << "set by the hook itself";
        EXPECT_TRUE(WaitForDisconnected());
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the loss box"));
    });
    EXPECT_FALSE(another);
    EXPECT_TRUE(inUseRemoved);
    // Two hook calls but one disconnection event: the call with the other serial queued only the
    // list refresh.
    EXPECT_EQ(events.Count(FormMain::ID_MSG_DEVICE_DISCONNECTED), 1);
    EXPECT_EQ(boxes.shown.at(0).box.message, Text("MSG_ERR_APP_DEVICE_UNPLUGGED"));
}

// ---- Loss reports --------------------------------------------------------------

TEST_F(HotPlugTest, ARemoteModeLossWhileDisconnectedOnlyEmptiesTheSerial)
{
    // A real loss first brings the window into the disconnected state; then a second report is
    // queued by hand. It must cause no search and no further box.
    StartUp();
    BoxRecord boxes(m_window);
    RunInMainLoop([&] {
        Plugged(0).usb->Unplug();
        ASSERT_TRUE(WaitForDisconnected());
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the loss box"));
        // Taken after the first loss was shown, so that a search started by the second report
        // would make the counts differ.
        const size_t searches = SearchCount();
        // The first loss emptied the serial. It is filled again so that its emptying shows the
        // second report was handled, which gives the test something to wait for.
        m_window->currentSerial = "10000001";
        m_window->QueueEvent(FormMain::ID_MSG_DEVICE_DISCONNECTED, wxString(), 437, -1);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_window->currentSerial.empty(); }, "the emptied serial"));
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(SearchCount(), searches) << "nothing searched";
        EXPECT_FALSE(m_window->isRemoteModeLost);
    });
    EXPECT_EQ(boxes.shown.size(), 1u);
}

// Which of the two loss reports is queued first. The order matters because the first one decides
// the text of the single box.
struct ReportOrder {
    bool hookFirst;
    const char* name;
};

void PrintTo(const ReportOrder& o, std::ostream* out) { *out << o.name; }

class BothReport : public HotPlugTest, public ::testing::WithParamInterface<ReportOrder> {};

// Both ways of noticing a loss report the same instrument. Two disconnection events must be
// handled, yet only one box may follow, with the message of the report that came first.
TEST_P(BothReport, TheHookAndTheRemoteModeCheckGiveOneMessage)
{
    StartUp();
    BoxRecord boxes(m_window);
    EventRecord events(m_window);
    // Copied before the loss, since handling it empties currentSerial and the text is needed as
    // the removed serial.
    const wxString inUse = m_window->currentSerial;
    // The simulated instrument leaves remote mode while still plugged in, so CheckRemoteMode
    // returns 0 and makes its own loss report.
    Plugged(0).sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
    RunInMainLoop([&] {
        // Both reports are queued before either is handled.
        if (GetParam().hookFirst) {
            m_window->OnDeviceRemoved(inUse);
            EXPECT_EQ(m_rec->CheckRemoteMode(), 0);
        } else {
            EXPECT_EQ(m_rec->CheckRemoteMode(), 0);
            m_window->OnDeviceRemoved(inUse);
        }
        // Waits until the second report has arrived too. Counting boxes after the first alone
        // would not show that the second stays silent.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return events.Count(FormMain::ID_MSG_DEVICE_DISCONNECTED) == 2; },
                                           "both reports handled", std::chrono::seconds(20)));
        EXPECT_TRUE(WaitForDisconnected());
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the loss box"));
        TestSupport::ProcessPendingEvents();
    });
    ASSERT_EQ(boxes.shown.size(), 1u);
    wxString lostRemote;
    MX_SDK::MXSDK::GetSDKErrorMsg(437, lostRemote);
    // 437 is the code whose SDK text stands for the lost remote mode. It is expected when the
    // check came first, the unplugged message when the hook did.
    EXPECT_EQ(boxes.shown[0].box.message, GetParam().hookFirst ? Text("MSG_ERR_APP_DEVICE_UNPLUGGED") : lostRemote);
    EXPECT_FALSE(m_window->isRemoteModeLost);
}

INSTANTIATE_TEST_SUITE_P(Orders, BothReport,
                         ::testing::Values(ReportOrder{true, "HookFirst"}, ReportOrder{false, "RemoteCheckFirst"}),
                         [](const ::testing::TestParamInfo<ReportOrder>& info) { return info.param.name; });

// A loss during a gamma run must be told once the run's thread has stopped, not while it measures.
// The box record notes gammaThreadRunning when the box shows, which proves the order even if the
// script looks later.
TEST_F(HotPlugTest, ALossDuringAGammaRunIsToldOnceAfterTheRun)
{
    StartUp();
    BoxRecord boxes(m_window);
    // Boxes shown before the unplugging are not the loss's own. The count is taken just before it,
    // so the loss box is found at this index and the total must grow by exactly one.
    size_t before = 0;
    RunInMainLoop([&] {
        auto* gamma = new Chroma::FormGamma(m_window, "gamma", m_rec.get(), m_window->session().gammaLists);
        m_window->gammaWindow = gamma;
        m_window->topModalWindow = gamma;
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script
            .Then([&] {
                // White, settled 9.99 s a level: the loss comes while the
                // first level settles.
                GammaStart::Select(*gamma, {false, false, false, true}, 0, "999");
                GammaStart::PressStart(*gamma);
            })
            .WaitFor([&] { return gamma->IsRunning() && m_window->session().gammaThreadRunning; }, "the run under way")
            .Then([&] {
                before = boxes.shown.size();
                Plugged(0).usb->Unplug();
            })
            // The run may end on the loss before the script looks again, so
            // what held during the run is read from the box's own record.
            .WaitFor([&] { return GammaStart::RunOver(*gamma) && !m_window->session().gammaThreadRunning; },
                     "the run's end on the loss")
            .WaitFor([&] { return boxes.shown.size() > before; }, "the loss box after the run")
            .Then([&] { TestSupport::ProcessPendingEvents(); })
            .Then([&] { gamma->EndModal(4); });
        // Started before ShowModal, which blocks until the script's last step ends the window. All
        // waits for the run and the box therefore happen inside the window's modal loop.
        script.Start();
        gamma->ShowModal();
        gamma->Destroy();
        m_window->gammaWindow = nullptr;
        m_window->topModalWindow = nullptr;
        EXPECT_TRUE(script.Finished());
        TestSupport::ProcessPendingEvents();
    });
    EXPECT_TRUE(IsDisconnected());
    ASSERT_EQ(boxes.shown.size(), before + 1);
    EXPECT_FALSE(boxes.shown[before].gammaRunning) << "the loss was told while the run still measured";
    EXPECT_EQ(boxes.shown[before].box.message, Text("MSG_ERR_APP_DEVICE_UNPLUGGED"));
    // The loss came while the first level settled: the run measured nothing.
    EXPECT_TRUE(m_window->IsGammaListEmpty());
    // No error may be left over for later once the box has told it, or the same loss could be
    // shown again.
    EXPECT_FALSE(m_window->hasKeptSdkError);
}

// ---- The settings window's two calls -------------------------------------------

TEST_F(HotPlugTest, AForcedDisconnectRunsAsAnUnplugWithOneMessage)
{
    // Drops the connection from the program's side while the instrument stays on its port. It
    // follows the same path as an unplugging, with one event and one box, but the search that
    // follows finds the body again.
    StartUp();
    BoxRecord boxes(m_window);
    EventRecord events(m_window);
    RunInMainLoop([&] {
        m_window->ForceDisconnectDevice();
        // Read straight after the call, before the main loop has run, so the flag cannot come from
        // the queued event's handler.
        EXPECT_TRUE(m_window->isDeviceRemoved) << "set at once";
        EXPECT_TRUE(WaitForDisconnected());
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the loss box"));
        TestSupport::ProcessPendingEvents();
    });
    // Asserted before the loop below, which would check nothing if no such event had been
    // recorded.
    ASSERT_EQ(events.Count(FormMain::ID_MSG_DEVICE_DISCONNECTED), 1);
    for (const auto& e : events.entries)
        if (e.id == FormMain::ID_MSG_DEVICE_DISCONNECTED)
            EXPECT_EQ(e.value, -1);
    EXPECT_EQ(boxes.shown.size(), 1u);
    // Still plugged in: the search lists it again.
    EXPECT_EQ(m_window->DeviceDataList.size(), 1u);
}

// After a forced disconnection the instrument is still listed and can be chosen again. Choosing it
// must queue one reconnection event that carries the device id and the probe number.
TEST_F(HotPlugTest, TheSelectionInTheDisconnectedStateAsksForTheReconnectionOfTheChoice)
{
    StartUp();
    BoxRecord boxes(m_window);
    EventRecord events(m_window);
    // Saved while connected, because the reconnection event is compared with it after the loss has
    // changed the window's state.
    const long long inUse = m_window->selectedDeviceId;
    // Declared outside the loop's lambda so that the answers given can still be checked after it
    // ends, and created only once the loss box is over.
    std::unique_ptr<SelectionBench::Person> person;
    RunInMainLoop([&] {
        m_window->ForceDisconnectDevice();
        ASSERT_TRUE(WaitForDisconnected());
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the loss box"));
        person = std::make_unique<SelectionBench::Person>(
            m_window, std::vector<Answer>{Answer{Answer::Device, -1, nullptr, "10000001"}});
        m_window->SelectDeviceOnDisconnectState();
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return events.Count(FormMain::ID_MSG_RECONNECT) == 1; },
                                           "the reconnection event"));
    });
    ASSERT_TRUE(person->AllAnswered());
    for (const auto& e : events.entries) {
        if (e.id != FormMain::ID_MSG_RECONNECT)
            continue;
        // The event's long value is the device id and its int value the probe number, here probe 1
        // of the only body.
        EXPECT_EQ(e.value, inUse);
        EXPECT_EQ(e.intValue, 1);
    }
}

// ---- Another instrument --------------------------------------------------------

class TwoInstruments : public HotPlugTest {
protected:
    std::vector<mxsim::Instrument> Present() override
    {
        // Index 0 is the instrument that start-up opens and index 1 the other one, with two
        // probes. The tests below unplug index 1 and expect the open connection to stay untouched.
        return {Body("10000001"), SelectionBench::BodyWith("20000002", {1, 2})};
    }
    void SetUp() override
    {
        HotPlugTest::SetUp();
        // With two bodies present start-up asks for a choice, so the answer names the first by its
        // serial.
        StartUp({Answer{Answer::Device, -1, nullptr, "10000001"}});
    }
};

// Removing an instrument that is not in use must close a probe window showing its probes, but
// leave the connection, the flags and the user undisturbed: no box appears.
TEST_F(TwoInstruments, PullingOutTheOtherClosesAProbeWindowOfThatBody)
{
    BoxRecord boxes(m_window);
    int result = 0;
    RunInMainLoop([&] {
        MX_SDK::tagMXSDK2DeviceDataExpanded other{};
        // Picked by serial, not by position, since the order of the search result is not something
        // the test relies on.
        for (const auto& body : m_window->DeviceDataList)
            if (std::string(body.serialNo) == "20000002")
                other = body;
        ASSERT_EQ(FormSelectProbe::UpdateSelectProbeDataList(other, m_window->ProbeDataList), 2);
        auto* probes = new FormSelectProbe(m_window, other);
        m_window->selectProbeWindow = probes;
        TestSupport::ModalScript script(std::chrono::seconds(30));
        // The script only unplugs and never ends the window. ShowModal can therefore return 16
        // only because the main window closed it.
        script.Then([&] { Plugged(1).usb->Unplug(); });
        script.Start();
        result = probes->ShowModal();
        probes->Destroy();
        EXPECT_TRUE(script.Finished());
        TestSupport::ProcessPendingEvents();
    });
    EXPECT_EQ(result, 16);
    EXPECT_EQ(m_window->selectProbeWindow, nullptr);
    EXPECT_EQ(m_window->DeviceDataList.size(), 1u) << "the lists refreshed";
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(m_rec->getIsOpen());
    EXPECT_FALSE(m_window->isDeviceRemoved);
    EXPECT_TRUE(Settings::IsUIStatusConnected);
}

// The selection window stays open while the other body goes. Its list starts with 2 bodies and 3
// probes, 5 rows; without the second body and its 2 probes, 2 rows remain.
TEST_F(TwoInstruments, PullingOutTheOtherRefreshesAnOpenSelectionList)
{
    BoxRecord boxes(m_window);
    long long id = -1;
    int probe = -1;
    wxString text;
    RunInMainLoop([&] {
        auto* selection =
            new Chroma::FormSetting(m_rec.get(), m_window, m_window->DeviceDataList, m_window->ProbeDataList, id, probe,
                                    text, Chroma::SettingsMode_DeviceSelection);
        // The main window reaches the open selection through this pointer, so it has to be set
        // before the removal and cleared again after the window is destroyed.
        m_window->settingsWindow = selection;
        // Two bodies with their three probes.
        EXPECT_EQ(static_cast<int>(TestSupport::ListedSerials(selection).size()), 5);
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script.Then([&] { Plugged(1).usb->Unplug(); })
            .WaitFor([&] { return static_cast<int>(TestSupport::ListedSerials(selection).size()) == 2; },
                     "the other body gone from the list")
            .Then([&] { selection->EndModal(16); });
        script.Start();
        // Blocks until the script has seen the shorter list and ended the window, so a list that
        // is not refreshed shows up as a script that does not finish.
        selection->ShowModal();
        selection->Destroy();
        m_window->settingsWindow = nullptr;
        EXPECT_TRUE(script.Finished());
    });
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(m_rec->getIsOpen());
    EXPECT_TRUE(Settings::IsUIStatusConnected);
}

// ---- Arrivals ----------------------------------------------------------------

TEST_F(HotPlugTest, ArrivalsWithNoInstrumentOpenSelectThenAskForTheReconnection)
{
    // With nothing open, an arrival leads on to the selection and then to the reconnection. Two
    // bodies are plugged in together to show that their two arrival events share one selection
    // window and give one reconnection.
    StartUp();
    BoxRecord boxes(m_window);
    EventRecord events(m_window);
    long long chosen = -1;
    std::unique_ptr<SelectionBench::Person> person;
    RunInMainLoop([&] {
        Plugged(0).usb->Unplug();
        ASSERT_TRUE(WaitForDisconnected());
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the loss box"));
        // The new body's id is known only once the search has listed it, so the callback looks it
        // up while the selection window is being answered.
        person = std::make_unique<SelectionBench::Person>(
            m_window, std::vector<Answer>{
                          Answer{Answer::Device, -1, [&](wxWindow*) { chosen = DeviceIdOf("30000003"); }, "30000003"}});
        // Both arrive before the window hears of either: one search finds
        // both, and the user chooses in the window.
        Plug(Body("20000002"));
        // The main loop does not run between the two calls, which is what leaves both arrivals
        // waiting for the same search.
        Plug(Body("30000003"));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return events.Count(FormMain::ID_MSG_RECONNECT) == 1; },
                                           "the reconnection event", std::chrono::seconds(20)));
        TestSupport::ProcessPendingEvents();
    });
    ASSERT_TRUE(person->AllAnswered());
    ASSERT_EQ(person->deviceWindows.size(), 1u) << "one window for the two";
    EXPECT_EQ(person->deviceWindows[0].size(), 4u) << "both bodies with their probes";
    // Each body reports its own arrival; the single selection window and single reconnection come
    // from handling them together.
    EXPECT_EQ(events.Count(FormMain::ID_MSG_DEVICE_CONNECTED), 2);
    ASSERT_EQ(events.Count(FormMain::ID_MSG_RECONNECT), 1);
    for (const auto& e : events.entries) {
        if (e.id != FormMain::ID_MSG_RECONNECT)
            continue;
        // Guards the comparison below: if the callback had not run, or had found no id, -1 on both
        // sides would otherwise pass.
        EXPECT_NE(chosen, -1);
        EXPECT_EQ(e.value, chosen);
        EXPECT_EQ(e.intValue, 1) << "its probe";
    }
    // The arrival's search leaves the instruments in remote mode.
    EXPECT_EQ(m_rec->Searches().back().pidText, "REMOTE_MODE_ON");
    // The reconnection opened the choice.
    EXPECT_TRUE(m_rec->getIsOpen());
    EXPECT_EQ(m_window->currentSerial, "30000003");
}

TEST_F(HotPlugTest, AnArrivalWithOneOpenOnlyRefreshesTheLists)
{
    // While an instrument is open, a new one only adds to the lists. The open selection grows from
    // 2 rows to 4, a body and its probe more, and neither a new selection nor a reconnection is
    // asked for.
    StartUp();
    BoxRecord boxes(m_window);
    EventRecord events(m_window);
    long long id = -1;
    int probe = -1;
    wxString text;
    RunInMainLoop([&] {
        auto* selection =
            new Chroma::FormSetting(m_rec.get(), m_window, m_window->DeviceDataList, m_window->ProbeDataList, id, probe,
                                    text, Chroma::SettingsMode_DeviceSelection);
        m_window->settingsWindow = selection;
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script.Then([&] { Plug(Body("20000002")); })
            .WaitFor([&] { return static_cast<int>(TestSupport::ListedSerials(selection).size()) == 4; },
                     "the new body in the list")
            .Then([&] { selection->EndModal(16); });
        script.Start();
        selection->ShowModal();
        selection->Destroy();
        m_window->settingsWindow = nullptr;
        EXPECT_TRUE(script.Finished());
        TestSupport::ProcessPendingEvents();
    });
    EXPECT_EQ(events.Count(FormMain::ID_MSG_SELECT_DEVICE_ON_ARRIVAL), 0);
    EXPECT_EQ(events.Count(FormMain::ID_MSG_RECONNECT), 0);
    // An arrival still marked as pending could be acted on later, so refreshing the lists must
    // leave nothing waiting.
    EXPECT_FALSE(m_rec->m_bArrivalPending);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_TRUE(m_rec->getIsOpen());
    // The search made with an instrument open asks for remote mode off, unlike the one made with
    // none open, which the test before expects to ask for it on.
    EXPECT_EQ(m_rec->Searches().back().pidText, "REMOTE_MODE_OFF");
}

// Does not call StartUp: the instruments are present but none is opened, so the test can work
// inside the selection window that start-up itself shows.
class StartupSelection : public HotPlugTest {
protected:
    std::vector<mxsim::Instrument> Present() override { return {Body("10000001"), Body("20000002")}; }
};

// Everything happens while SelectDeviceOnStartup blocks in its selection window. The script plugs
// and unplugs bodies, each taking 2 rows, so the list goes 4, 6, 4 and then 0, and the window must
// stay open even when empty.
TEST_F(StartupSelection, TheSelectionListFollowsArrivalsAndRemovalsAndStaysOpenEmpty)
{
    std::vector<int> rows;
    bool openWhenEmpty = false;
    std::string pidAfterArrival;
    TestSupport::ModalScript script(std::chrono::seconds(40));
    // Looks the window up at each call, because it does not exist when the lambda is made. It uses
    // the pointer unchecked, so the waits call shown() first.
    auto list = [&] { return static_cast<int>(TestSupport::ListedSerials(m_window->settingsWindow).size()); };
    auto shown = [&] { return m_window->settingsWindow != nullptr && m_window->settingsWindow->IsShown(); };
    script.WaitFor(shown, "the selection window")
        .Then([&] {
            rows.push_back(list());
            Plug(Body("30000003"));
        })
        .WaitFor([&] { return shown() && list() == 6; }, "the arrival in the list")
        .Then([&] {
            rows.push_back(list());
            // Kept now, since the removals that follow may search again and the last entry would
            // no longer be the arrival's.
            pidAfterArrival = m_rec->Searches().back().pidText;
            Plugged(0).usb->Unplug();
        })
        .WaitFor([&] { return shown() && list() == 4; }, "the first removal in the list")
        .Then([&] {
            rows.push_back(list());
            // Both remaining bodies are unplugged in one step, so the list is next awaited at 0.
            // Index 2 is the body that arrived during the test.
            Plugged(1).usb->Unplug();
            Plugged(2).usb->Unplug();
        })
        .WaitFor([&] { return shown() && list() == 0; }, "the empty list")
        .Then([&] {
            // Checked before the script ends the window itself, which shows that the empty list
            // did not close it.
            openWhenEmpty = m_window->settingsWindow->IsShown() && m_window->settingsWindow->IsModal();
            m_window->settingsWindow->EndModal(16);
        });
    script.Start();
    // Returns false because the script ended the window with 16 and no instrument was chosen; the
    // last check expects this to be noted as a cancelled choice.
    EXPECT_FALSE(m_window->SelectDeviceOnStartup());
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(rows, (std::vector<int>{4, 6, 4}));
    EXPECT_TRUE(openWhenEmpty);
    EXPECT_EQ(pidAfterArrival, "REMOTE_MODE_ON");
    EXPECT_TRUE(m_window->WasStartupChoiceCancelled());
}

}  // namespace
