// The reconnection of the main window: simulated instruments pulled out and
// plugged in again on emulated USB while the window runs, the window
// reopening what was chosen through the real SDK.
#include <algorithm>
#include <ostream>

#include "../../widgets/runner/MainLoopKit.h"
#include "ReconnectBench.h"
#include "core/AppConfig.h"
#include "core/MXSDK.h"
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "graphs/FormChangeScale.h"
#include "mainwindow/FormMain.h"
#include "support/EnglishCatalog.h"
#include "support/ModalScript.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxStatusPanel.h"

#include <wx/choice.h>
#include <wx/stattext.h>

namespace {

using Chroma::FormMain;
using HotPlugBench::Body;
using ReconnectBench::BodyWithProbes;
using ReconnectBench::Boxes;
using ReconnectBench::ContainsInOrder;
using ReconnectBench::ReconnectTest;
using RunnerKit::RunInMainLoop;
using SelectionBench::Text;

// Three records of the connection have to agree: the status text, the process-wide UI flag and the
// window's own removed flag. Checking one alone would let a half-finished reconnection pass as
// ready.
bool Ready(FormMain* window)
{
    return window->statusPanel->GetState().status == Text("STATUS_LABEL_READY") && Settings::IsUIStatusConnected &&
           !window->isDeviceRemoved;
}

// ---- What the window tells after the reopen -----------------------------------

struct OutcomeCase {
    // Becomes the suffix of the test's name, so gtest needs it unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    mxsim::Instrument start;
    // What is plugged in after the start instrument is pulled out. Its serial is the one the
    // window must show at the end, even when the body is the same.
    mxsim::Instrument back;
    // The message after the reopen; null: none.
    const char* told;
};

// gtest finds this overload through the argument's namespace and prints the case's name on a
// failure, not the raw bytes of the struct.
void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class Outcome : public ReconnectTest, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    std::vector<mxsim::Instrument> Present() override { return {GetParam().start}; }
};

// Returned by value, so a test can alter its own copy, as the gamma test does with the zero
// calibration setting, without changing what other cases plug in.
mxsim::Instrument Start() { return BodyWithProbes("10000001", {{1, "11111111"}}); }

// Runs one unplug and replug per case and compares both what the window keeps afterwards and which
// messages it showed on the way.
TEST_P(Outcome, TheWindowIsReadyAndTellsWhatChanged)
{
    const OutcomeCase& c = GetParam();
    StartUp();
    // Made after the start-up, so only messages shown during the reconnection count below.
    Boxes boxes(m_window);
    // The call returns when the body has ended and the loop has stopped. That makes capturing
    // locals by reference valid and lets the checks below run on a settled window.
    RunInMainLoop([&] { Replug(c.back); });
    EXPECT_TRUE(Ready(m_window)) << m_window->statusPanel->GetState().status;
    EXPECT_EQ(m_window->lastConnectedSerial, wxString(c.back.serial));
    EXPECT_EQ(m_window->currentSerial, wxString(c.back.serial));
    EXPECT_FALSE(m_window->reconnectInfoWindow != nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    // Each of the three messages is compared with the expected one, so the wrong message fails as
    // well as an absent one. For AnotherBody only MSG_APP_NEW_DEVICE may appear; with told null
    // none may.
    for (const char* key : {"MSG_APP_NEW_PROBE", "MSG_APP_NEW_DEVICE", "MSG_APP_NEW_DEVICE_9_FUNC_DISABLED"})
        EXPECT_EQ(boxes.Shows(key), c.told != nullptr && std::string(c.told) == key) << key;
    // Follows the body and not the probe: the two cases that expect MSG_APP_NEW_PROBE leave it
    // false, the two with another body set it.
    EXPECT_EQ(m_window->isNewDeviceNotified, c.told != nullptr && std::string(c.told) != "MSG_APP_NEW_PROBE");
}

// A probe counts as new when either part of its identity differs: {2, 22222222} changes number and
// serial, {1, 33333333} only the serial. AnotherBody keeps probe 11111111, so there the body's
// serial alone decides the message. The last case changes the series too and expects its own
// message in place of the general one.
INSTANTIATE_TEST_SUITE_P(
    Instruments, Outcome,
    ::testing::Values(OutcomeCase{"SameBodyAndProbe", Start(), Start(), nullptr},
                      OutcomeCase{"SameBodyAnotherProbeNumber", Start(), BodyWithProbes("10000001", {{2, "22222222"}}),
                                  "MSG_APP_NEW_PROBE"},
                      OutcomeCase{"SameBodySameNumberAnotherSerial", Start(),
                                  BodyWithProbes("10000001", {{1, "33333333"}}), "MSG_APP_NEW_PROBE"},
                      OutcomeCase{"AnotherBody", Start(), BodyWithProbes("20000002", {{1, "11111111"}}),
                                  "MSG_APP_NEW_DEVICE"},
                      OutcomeCase{"AnMX9ReplacedByAnMX7", mxsim::Instrument::Mx9A("90000009"), Start(),
                                  "MSG_APP_NEW_DEVICE_9_FUNC_DISABLED"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The box after the unplug ------------------------------------------------------

class UnplugBox : public ReconnectTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::vector<mxsim::Instrument> Present() override { return {Start()}; }
};

TEST_P(UnplugBox, SaysThatPluggingInAgainReconnectsAndThenItDoes)
{
    // Comes before the first lookup, so the expected texts and the window's boxes use the same
    // language, and it stays installed until the test ends.
    const TestSupport::ProgramCatalog catalog(GetParam());
    const wxString told = wxGetTranslation("MSG_ERR_APP_DEVICE_UNPLUGGED");
    // A lookup without a translation returns the key itself, so a text equal to its key means the
    // catalog has no entry.
    ASSERT_NE(told, "MSG_ERR_APP_DEVICE_UNPLUGGED") << "no catalog text";
    // The start-up box's text asks for a restart, which this loss never needs.
    ASSERT_NE(told, wxGetTranslation("MSG_ERR_APP_NO_DEVICE"));
    StartUp();
    Boxes boxes(m_window);
    RunInMainLoop([&] { Replug(Start()); });
    const std::vector<wxString> messages = boxes.Messages();
    // An exact count, because one unplug that reaches the window by two ways must still give a
    // single box.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), told), 1) << "one loss box, with the unplug's text";
    EXPECT_EQ(std::count(messages.begin(), messages.end(), wxGetTranslation("MSG_ERR_APP_NO_DEVICE")), 0);
    EXPECT_TRUE(Ready(m_window)) << "reconnected as the box says: " << m_window->statusPanel->GetState().status;
    EXPECT_EQ(m_window->currentSerial, wxString(Start().serial));
}

INSTANTIATE_TEST_SUITE_P(Languages, UnplugBox, ::testing::Values("en", "ja"),
                         [](const auto& info) { return std::string(info.param); });

// ---- The previous settings ------------------------------------------------------

class PreviousSettings : public ReconnectTest {
protected:
    std::vector<mxsim::Instrument> Present() override { return {BodyWithProbes("10000001", {{1, "11111111"}})}; }
};

// Puts known values into the window's copy of the probe settings, replugs, answers the question
// with yes and looks for those values in the commands the returned instrument received.
TEST_F(PreviousSettings, YesSendsThePreviousProbeSettingsAgain)
{
    StartUp();
    // What the window read back from the probe before it went.
    m_window->probeSetting.syncMode = 4;
    // Goes out with two decimals: mode 4 and value 60.0 are expected together as SCS,0,4,60.00.
    m_window->probeSetting.syncValue = 60.0;
    m_window->probeSetting.averagingMode = 2;
    m_window->probeSetting.averagingTimes = 5;
    m_window->probeSetting.memoryChannelNo = 3;
    m_window->probeSetting.brightnessUnit = 0;
    Boxes boxes(m_window);
    // 4 is the answer yes; the tests that decline use 16.
    boxes.previousSettingsAnswer = 4;
    size_t questions = 0;
    std::vector<std::string> sent;
    // Counts the questions separately, since Shows only tells whether a message appeared and not
    // how often.
    boxes.onShow = [&](const Chroma::Seams::ShownBox& box) {
        if (ReconnectBench::IsPreviousSettingsQuestion(box.message))
            ++questions;
    };
    RunInMainLoop([&] { Replug(BodyWithProbes("10000001", {{1, "11111111"}})); });
    ASSERT_EQ(questions, 1u);
    EXPECT_TRUE(boxes.Shows("MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING_SAME_DEVICE"));
    // Plugging in appends a new simulator and the old one keeps index 0. Index 1 is therefore the
    // returned instrument, and commands sent before the unplug are not in its list.
    sent = Plugged(1).Commands();
    // Sync, averaging mode and times, memory channel, then the unit.
    EXPECT_TRUE(ContainsInOrder(sent, {"SCS,0,4,60.00", "FSC,2", "MTS,5,5", "MCH, 3", "LUS,0"}));
    EXPECT_TRUE(Ready(m_window));
}

TEST_F(PreviousSettings, NoSelectsTheBuiltInWeightingAndRecordsDefault)
{
    StartUp();
    // Differs from the built-in value, so the 0 expected after the reconnection must have been set
    // by the refusal and cannot be left over from here.
    m_window->probeSetting.weightingFactor.flag = 1;
    m_window->probeSetting.weightingFactor.filePath = "/tmp/none.csv";
    m_window->probeSetting.syncMode = 4;
    m_window->probeSetting.syncValue = 60.0;
    Boxes boxes(m_window);
    boxes.previousSettingsAnswer = 16;
    RunInMainLoop([&] { Replug(BodyWithProbes("10000001", {{1, "11111111"}})); });
    EXPECT_TRUE(boxes.Shows("MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING_SAME_DEVICE"));
    EXPECT_EQ(m_window->probeSetting.weightingFactor.flag, 0);
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorSetting(), "DEFAULT");
    EXPECT_TRUE(Settings::IsWeightingFactorStartupDone);
    EXPECT_FALSE(m_window->isPreviousProbeSettingApplied);
    // Same mode and value as in the test above, where this exact command has to be sent; here
    // finding it would mean the refusal was ignored.
    for (const std::string& c : Plugged(1).Commands())
        EXPECT_NE(c, "SCS,0,4,60.00") << "the previous sync is not sent";
    EXPECT_TRUE(Ready(m_window));
}

// ---- A body without probes -------------------------------------------------------

TEST_F(PreviousSettings, ABodyWithoutProbesGetsDefaultAndNoQuestion)
{
    StartUp();
    Boxes boxes(m_window);
    // The user chooses the body alone, as the device-selection window lets.
    m_window->Bind(wxEVT_THREAD, [](wxThreadEvent& e) {
        // Other messages travel as the same event type, so the id is checked first. In a
        // reconnection request the int carries the probe number, and -1 asks for the body alone.
        if (e.GetId() == FormMain::ID_MSG_RECONNECT)
            e.SetInt(-1);
        // Handlers bound last run first, so this one changes the event and then passes the same
        // object on to the window's own handler. Without Skip the reconnection would not start.
        e.Skip();
    });
    RunInMainLoop([&] { Replug(BodyWithProbes("10000001", {{1, "11111111"}})); });
    // Calling back() on an empty list is undefined, so the test stops here if nothing was opened.
    ASSERT_FALSE(m_rec->Opens().empty());
    EXPECT_EQ(m_rec->Opens().back().probeNo, -1);
    EXPECT_EQ(m_rec->Opens().back().result, 0);
    EXPECT_TRUE(Settings::IsBoxTypeDeviceWithoutProbeConnected);
    for (const wxString& m : boxes.Messages())
        EXPECT_FALSE(ReconnectBench::IsPreviousSettingsQuestion(m)) << m;
    EXPECT_EQ(AppConfig::GetSettingsWindowConfig().GetWeightingFactorSetting(), "DEFAULT");
    EXPECT_TRUE(Settings::IsWeightingFactorStartupDone);
    // rfind from position 0 matches only at the start of the command, so a command with ZRC
    // further inside does not count.
    for (const std::string& c : Plugged(1).Commands())
        EXPECT_NE(c.rfind("ZRC", 0), 0u) << "no zero calibration: " << c;
}

// ---- Refused opens -----------------------------------------------------------------

class Refusal : public PreviousSettings {};

// Refuses only the first open of the reconnection and expects a forced close followed by one more
// open that succeeds.
TEST_F(Refusal, A403ClosesTheOldConnectionInTheBackgroundAndOpensAgain)
{
    StartUp();
    Boxes boxes(m_window);
    // The start-up has opened the instrument already, so the checks work with counts relative to
    // this point.
    const size_t opensBefore = m_rec->Opens().size();
    const size_t closesBefore = m_rec->Closes().size();
    // Open calls are numbered from 1. If the start-up made one, call 2 gets 403 without reaching
    // the SDK, while call 3 gets 0, which means not refused, and goes through.
    m_rec->refuseOpen = [opensBefore](size_t n) { return n == opensBefore + 1 ? 403 : 0; };
    RunInMainLoop([&] { Replug(Start()); });
    const auto opens = m_rec->Opens();
    ASSERT_EQ(opens.size(), opensBefore + 2);
    EXPECT_EQ(opens[opensBefore].result, 403);
    EXPECT_EQ(opens[opensBefore + 1].result, 0);
    const auto closes = m_rec->Closes();
    ASSERT_GT(closes.size(), closesBefore);
    // The list holds the force argument of each close, so true here means that the latest close
    // was a forced one.
    EXPECT_TRUE(closes.back()) << "forced";
    EXPECT_FALSE(boxes.Shows("MSG_FAILED_TO_RECONNECT"));
    EXPECT_TRUE(Ready(m_window));
}

// Refuses both opens of the reconnection. The failure must be told once, with the window already
// disconnected when the box appears and still disconnected after it.
TEST_F(Refusal, A403TwiceIsAFailedReconnectionAndTheWindowStaysDisconnected)
{
    StartUp();
    Boxes boxes(m_window);
    const size_t opensBefore = m_rec->Opens().size();
    m_rec->refuseOpen = [opensBefore](size_t n) { return n > opensBefore ? 403 : 0; };
    // Starts with the value that would fail, so the check passes only if the callback really ran
    // and saw the flag cleared.
    bool uiConnectedAtBox = true;
    wxString statusAtBox;
    // Samples the state at the moment the box is shown. The checks after the loop could not tell
    // whether the window was set to disconnected before the message or only after it.
    boxes.onShow = [&](const Chroma::Seams::ShownBox& box) {
        if (box.message == Text("MSG_FAILED_TO_RECONNECT")) {
            uiConnectedAtBox = Settings::IsUIStatusConnected;
            statusAtBox = m_window->statusPanel->GetState().status;
        }
    };
    RunInMainLoop([&] { Replug(Start()); });
    // Two opens exactly: the second refusal ends the attempt, and no third open follows.
    EXPECT_EQ(m_rec->Opens().size(), opensBefore + 2);
    ASSERT_TRUE(boxes.Shows("MSG_FAILED_TO_RECONNECT"));
    size_t failures = 0;
    for (const wxString& m : boxes.Messages())
        failures += m == Text("MSG_FAILED_TO_RECONNECT") ? 1 : 0;
    EXPECT_EQ(failures, 1u);
    EXPECT_FALSE(uiConnectedAtBox);
    EXPECT_EQ(statusAtBox, Text("STATUS_LABEL_DISCONNECTED"));
    EXPECT_TRUE(m_window->isDeviceRemoved);
    EXPECT_FALSE(Settings::IsUIStatusConnected);
    EXPECT_EQ(m_window->statusPanel->GetState().status, Text("STATUS_LABEL_DISCONNECTED"));
    EXPECT_EQ(m_window->reconnectInfoWindow, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    for (const wxString& m : boxes.Messages())
        EXPECT_FALSE(ReconnectBench::IsPreviousSettingsQuestion(m)) << "nothing else runs";
}

// ---- Sub-windows open during the reconnection ------------------------------------

TEST_F(PreviousSettings, TheGammaWindowIsDisabledMeanwhileAndTakesTheZeroCalibration)
{
    StartUp();
    Boxes boxes(m_window);
    mxsim::Instrument back = Start();
    // With this value the reopen is expected to lead to a zero calibration, which the count of ZRC
    // commands below relies on.
    back.probes[0].settings["zeroCal"] = "0";
    Chroma::FormGamma* gamma = nullptr;
    bool disabledDuringReopen = false;
    std::vector<bool> enabledCalls;
    bool closeButton = true;
    int stateAfter = 0;
    // Does the steps of the replug by hand, because the modal gamma window blocks the body and
    // each step has to run from inside its loop.
    RunInMainLoop([&] {
        // Sets up what the main window knows about an open gamma window: the pointer to it, its
        // place as top modal window and the child-window flag. The reconnection finds the window
        // through these.
        gamma = m_window->gammaWindow =
            new Chroma::FormGamma(m_window, "gamma", m_rec.get(), m_window->session().gammaLists);
        m_window->topModalWindow = gamma;
        m_window->SetChildWindowOpen(true);
        // Must exist before the unplug, otherwise the loss event that the script waits for would
        // go by uncounted.
        m_events = std::make_unique<HotPlugBench::EventRecord>(m_window);
        m_rec->afterOpen = [&](size_t) {
            // On the opening thread: the GUI thread waits in the runner.
            disabledDuringReopen = !gamma->btnStartGamma->IsEnabled();
        };
        TestSupport::ModalScript script(std::chrono::seconds(60));
        // Waits for both the disconnected state and the loss event before plugging in again, so
        // that the reconnection does not overlap with the handling of the loss.
        script.Then([&] { Plugged(0).usb->Unplug(); })
            .WaitFor([&] { return IsDisconnected() && m_events->Count(FormMain::ID_MSG_SDK_ERROR) > 0; },
                     "the disconnected state")
            .Then([&] {
                // The baseline is taken before the plug, so the request which the plug causes
                // counts as a new one.
                m_reconnectsBefore = m_events->Count(FormMain::ID_MSG_RECONNECT);
                Plug(back);
            })
            .WaitFor([&] { return ReconnectionDone(); }, "the reconnection")
            .Then([&] {
                // Read while the gamma window is still open, because ending it would change the
                // close button and the status again.
                enabledCalls = {gamma->btnStartGamma->IsEnabled()};
                closeButton = m_window->IsCloseButtonEnabled();
                stateAfter = m_window->statusPanel->GetState().status == Text("STATUS_LABEL_GAMMA") ? 1 : 0;
                gamma->EndModal(4);
            });
        // Started before ShowModal, which returns only when the last step ends the window.
        script.Start();
        gamma->ShowModal();
        // Tells the script's own ending apart from a window that closed before the steps were
        // through.
        EXPECT_TRUE(script.Finished());
        // The hook uses the gamma window, so it is removed before that window is destroyed.
        m_rec->afterOpen = nullptr;
        gamma->Destroy();
        // Destroy does not clear the main window's pointers, so they are reset here before
        // anything can follow them.
        m_window->gammaWindow = nullptr;
        m_window->topModalWindow = nullptr;
    });
    EXPECT_TRUE(disabledDuringReopen);
    ASSERT_FALSE(enabledCalls.empty());
    EXPECT_TRUE(enabledCalls.back()) << "enabled again";
    int zeroCals = 0;
    for (const std::string& c : Plugged(1).Commands())
        zeroCals += c.rfind("ZRC", 0) == 0 ? 1 : 0;
    // Counted on the returned instrument: two would mean that the main window and the gamma window
    // had both calibrated.
    EXPECT_EQ(zeroCals, 1) << "one zero calibration, through the gamma window";
    EXPECT_EQ(m_window->zeroCalInfo, nullptr) << "the main window showed no calibration box of its own";
    // Stays disabled, unlike in the other tests, because the gamma window still counted as an open
    // child when this was read.
    EXPECT_FALSE(closeButton);
    EXPECT_EQ(stateAfter, 1);
}

TEST_F(PreviousSettings, AnAxisScaleDialogOpenedWhileDisconnectedIsClosed)
{
    StartUp();
    Boxes boxes(m_window);
    int code = 0;
    bool forgotten = false;
    RunInMainLoop([&] {
        m_events = std::make_unique<HotPlugBench::EventRecord>(m_window);
        Plugged(0).usb->Unplug();
        // A failing ASSERT leaves only this lambda. The loop still ends, and the checks after it
        // run with the starting values, code 0 and forgotten false.
        ASSERT_TRUE(WaitForDisconnected());
        // The loss has to be handled completely before the dialog opens; then it is the
        // reconnection that closes the dialog and not a late loss event.
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_events->Count(FormMain::ID_MSG_SDK_ERROR) > 0; },
                                           "the loss's message"));
        TestSupport::ProcessPendingEvents();
        // A graph's axis dialog, opened as its opener does.
        auto* scale = new FormChangeScale(m_window, nullptr, Chroma::WaveformGraphType{}, tagMeasurementCircuit{});
        // The main window reaches the dialog through this pointer, so without it the reconnection
        // would have nothing to close.
        m_window->topModalWindow = scale;
        m_reconnectsBefore = m_events->Count(FormMain::ID_MSG_RECONNECT);
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script.Then([&] { Plug(Start()); });
        script.Start();
        // No step of the script ends the dialog. ShowModal can return only because the
        // reconnection closed it, and 16 is the code expected from that.
        code = scale->ShowModal();
        // Read before the fallback below clears the pointer, so the check sees what the window
        // itself did.
        forgotten = m_window->topModalWindow == nullptr;
        if (!forgotten)
            m_window->topModalWindow = nullptr;
        scale->Destroy();
        // The dialog closes while the reconnection is still going on, so the body keeps the loop
        // running until that has finished.
        EXPECT_TRUE(
            TestSupport::WaitUntil([&] { return ReconnectionDone(); }, "the reconnection", std::chrono::seconds(30)));
    });
    EXPECT_EQ(code, 16);
    EXPECT_TRUE(forgotten);
    EXPECT_TRUE(Ready(m_window));
}

// ---- Failures and events during the reopen -----------------------------------------

TEST_F(Refusal, AnEmptySerialAfterTheOpenIsAFailedReconnection)
{
    StartUp();
    Boxes boxes(m_window);
    const size_t closesBefore = m_rec->Closes().size();
    // The open itself succeeds and only the serial read after it comes back empty. The read still
    // returns the SDK's own code, so the window has to notice the empty text.
    m_rec->afterOpen = [&](size_t) { m_rec->blankSerial = true; };
    RunInMainLoop([&] { Replug(Start()); });
    // The hook goes first, since another open would turn the blank serial on again.
    m_rec->afterOpen = nullptr;
    m_rec->blankSerial = false;
    EXPECT_TRUE(boxes.Shows("MSG_FAILED_TO_RECONNECT"));
    ASSERT_GT(m_rec->Closes().size(), closesBefore);
    EXPECT_TRUE(m_rec->Closes().back()) << "closed at once, forced";
    EXPECT_FALSE(m_rec->getIsOpen());
    EXPECT_TRUE(m_window->isDeviceRemoved);
    EXPECT_EQ(m_window->statusPanel->GetState().status, Text("STATUS_LABEL_DISCONNECTED"));
    EXPECT_EQ(m_window->reconnectInfoWindow, nullptr) << "the box does not stay";
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    EXPECT_FALSE(m_window->isReconnecting);
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
}

TEST_F(Refusal, AnUnplugDuringTheReopenLeavesTheWindowDisconnected)
{
    StartUp();
    Boxes boxes(m_window);
    // Pulled out while the open runs: the SDK finds nothing to open.
    m_rec->refuseOpen = [&](size_t) {
        // The hook runs just before the real open. Returning 0 lets the call go on to the SDK, so
        // what fails is a genuine open of an instrument that has gone.
        Plugged(1).usb->Unplug();
        return 0;
    };
    RunInMainLoop([&] {
        Replug(Start());
        TestSupport::ProcessPendingEvents();
    });
    // Left in place, the hook would unplug the same instrument again at the next open.
    m_rec->refuseOpen = nullptr;
    EXPECT_TRUE(WaitForDisconnected());
    EXPECT_FALSE(Settings::IsUIStatusConnected);
    EXPECT_FALSE(m_window->isReconnecting);
    EXPECT_EQ(m_window->reconnectInfoWindow, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
}

TEST_F(PreviousSettings, ASecondReconnectionInsideTheFirstEndsBothCleanly)
{
    StartUp();
    Boxes boxes(m_window);
    bool queued = false;
    // The second request comes while the first asks about the settings.
    boxes.onShow = [&](const Chroma::Seams::ShownBox& box) {
        // The second reconnection may ask the same question. Without the flag every question would
        // queue another request and the test would not end.
        if (queued || !ReconnectBench::IsPreviousSettingsQuestion(box.message))
            return;
        queued = true;
        // The newest open is the one the first reconnection has just made, so the second request
        // names the same device and probe.
        const auto opens = m_rec->Opens();
        m_window->QueueEvent(FormMain::ID_MSG_RECONNECT, wxString(), static_cast<long>(opens.back().deviceId),
                             opens.back().probeNo);
    };
    RunInMainLoop([&] {
        Replug(Start());
        // Two requests are expected, one from the plug and one queued above. The flag is checked
        // as well, because a counted request may still be in progress.
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] { return m_events->Count(FormMain::ID_MSG_RECONNECT) == 2 && !m_window->isReconnecting; },
            "the second reconnection", std::chrono::seconds(30)));
        TestSupport::ProcessPendingEvents();
    });
    // Without a question no second request was made, and the checks below would prove nothing
    // about nesting.
    ASSERT_TRUE(queued);
    EXPECT_TRUE(Ready(m_window)) << m_window->statusPanel->GetState().status;
    EXPECT_EQ(m_window->reconnectInfoWindow, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    EXPECT_TRUE(m_rec->getIsOpen());
}

// ---- Declining on the MX-9 series ------------------------------------------------------

class DeclineOnMx9 : public ReconnectTest {
protected:
    std::vector<mxsim::Instrument> Present() override { return {mxsim::Instrument::Mx9A("90000009")}; }
};

// The MX-9A's probe measures through the flicker circuit.
TEST_F(DeclineOnMx9, AFlickerProbeGetsTheFlickerSamplingFields)
{
    StartUp();
    ASSERT_TRUE(Settings::IsMX9ADevice);
    // The fields as an XYZ-only probe left them.
    m_window->conditions()._circuit = 0;
    // Neither field may keep 3000.0: the checks expect 20000.0 here and 4000.0 in the VRR field,
    // so both have to be rewritten by the reconnection.
    m_window->waveformTab().waveformSamplingFreqText->SetValue("3000.0");
    m_window->vrrTab().vrrSamplingFreqText->SetValue("3000.0");
    Boxes boxes(m_window);
    boxes.previousSettingsAnswer = 16;
    RunInMainLoop([&] { Replug(mxsim::Instrument::Mx9A("90000009")); });
    EXPECT_TRUE(boxes.Shows("MSG_CONF_APPLY_PREVIOUS_PROBE_SETTING_SAME_DEVICE"));
    EXPECT_FALSE(m_window->colorOnlyProbe);
    EXPECT_EQ(m_window->conditions()._circuit, 1);
    EXPECT_FALSE(m_window->_circuitChanged);
    EXPECT_EQ(m_window->waveformTab().waveformSamplingFreqText->GetValue(), "20000.0");
    EXPECT_EQ(m_window->vrrTab().vrrSamplingFreqText->GetValue(), "4000.0");
    // The number used for measuring must agree with the text in the field, so both are checked.
    EXPECT_EQ(m_window->conditions().VRRSamplingFrequency, 4000.0);
    EXPECT_EQ(m_window->vrrTab().vrrSamplingFreqRangeLabel->GetLabel(), "(2747.6 ~ 200000.0)");
    EXPECT_EQ(m_window->vrrTab().vrrMeasureTimeRangeLabel->GetLabel(), "(0.100 ~ 75.000)");
}

// The CIE 249:2022 weighting's asterisk follows the user-Tm mode the
// instrument reports after a reconnection; another weighting leaves it.
TEST_F(DeclineOnMx9, TheCie249AsteriskFollowsTheUserTmModeAfterAReconnection)
{
    StartUp();
    ASSERT_TRUE(Settings::IsMX9ADevice);
    // Both cases start with the asterisk shown. Filter 7 must lose it once the user-Tm mode reads
    // as off; filter 6 must keep it, which shows that the reconnection touches it only for the one
    // weighting.
    const struct {
        int filter;
        bool shownAfter;
    } cases[] = {{7, false}, {6, true}};
    wxWindow* asterisk = m_window->waveformTab().waveformWeightingAsteriskNewProbe;
    for (const auto& c : cases) {
        SCOPED_TRACE("filter " + std::to_string(c.filter));
        // As the weighting choice leaves it.
        m_window->waveformTab().waveformWeightingFactorCmb->SetSelection(c.filter);
        // Setting a selection from code sends no event, so the condition that a user's choice
        // would update is set by hand.
        m_window->conditions().WaveformFilterSelected = c.filter;
        asterisk->Show();
        // Set to true so that the false expected afterwards must come from what the reconnection
        // read.
        Settings::IsSVMUserTmModeEnabled = true;
        Boxes boxes(m_window);
        boxes.previousSettingsAnswer = 16;
        RunInMainLoop([&] { Replug(mxsim::Instrument::Mx9A("90000009")); });
        // The asterisk check means something only if the mode really went off, so the test stops
        // here otherwise.
        ASSERT_FALSE(Settings::IsSVMUserTmModeEnabled) << "no user Tm beside the SDK";
        EXPECT_EQ(asterisk->IsShown(), c.shownAfter);
    }
    m_window->waveformTab().waveformWeightingFactorCmb->SetSelection(0);
    m_window->conditions().WaveformFilterSelected = 0;
}

}  // namespace
