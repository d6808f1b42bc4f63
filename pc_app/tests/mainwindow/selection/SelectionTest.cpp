// The start-up device selection against simulated instruments on emulated
// USB: a table of start-ups (no instrument, bodies with no, one or three
// probes, two instruments, cancels, a failed open), the probe check of a
// multi-probe body (another probe list once, the chosen probe gone, a
// re-search that finds nothing) and the device search's lists and pid file.
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "SelectionBench.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/StartupSearch.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"

namespace {

using namespace SelectionBench;
using Chroma::FormMain;

size_t Count(const std::vector<std::string>& commands, const std::string& command)
{
    return static_cast<size_t>(std::count(commands.begin(), commands.end(), command));
}

// The commands an instrument received from the given one on.
std::vector<std::string> From(const std::vector<std::string>& commands, size_t first)
{
    return std::vector<std::string>(commands.begin() + std::min(first, commands.size()), commands.end());
}

struct StartupCase {
    const char* name;
    std::vector<mxsim::Instrument> instruments;
    // Set up before the selection (faults, hooks).
    std::function<void(std::vector<std::unique_ptr<Instrument>>&, RecordingSdk&)> prepare;
    std::vector<Answer> answers;
    bool result;
    std::vector<const char*> boxes;  // message keys, in order
    std::vector<std::vector<std::string>> probeWindows;
    size_t deviceWindows;
    // (probe number, result) of each open; -2 as result: any failure.
    std::vector<std::pair<int, int>> opens;
    const char* pidAfter;
    bool cancelled;
    int selectedProbe;         // when result
    const char* openedSerial;  // when result: the instrument in use
};

void PrintTo(const StartupCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kThreeProbes = {"11111111", "33333333", "55555555"};

// The "STR,10" of the probe check (the first after the first open) is
// answered with these bytes.
std::function<void(std::vector<std::unique_ptr<Instrument>>&, RecordingSdk&)> CheckReply(std::string bytes)
{
    return [bytes](std::vector<std::unique_ptr<Instrument>>& instruments, RecordingSdk& rec) {
        mxsim::Simulator* sim = instruments.front()->sim.get();
        rec.afterOpen = [sim, bytes](size_t number) {
            if (number != 1)
                return;
            mxsim::Fault reply;
            reply.replace = true;
            reply.replacement = bytes;
            sim->InjectFor("STR,10", reply, 1);
        };
    };
}

const StartupCase kCases[] = {
    {"NoInstrument", {}, nullptr, {}, false, {"MSG_ERR_APP_NO_DEVICE"}, {}, 0, {}, "", false, 0, ""},
    {"BodyWithoutProbePorts",
     {mxsim::Instrument::ProbeType(810, "20000002")},
     nullptr,
     {},
     true,
     {},
     {},
     0,
     {{-1, 0}},
     "REMOTE_MODE_ON",
     false,
     -1,
     "20000002"},
    {"BodyWithOneProbe",
     {BodyWith("10000001", {3})},
     nullptr,
     {},
     true,
     {},
     {},
     0,
     {{3, 0}},
     "REMOTE_MODE_ON",
     false,
     3,
     "10000001"},
    // The probe check opens the instrument; the start-up's own open then
    // finds it open (403), which counts as success.
    {"BodyWithThreeProbes",
     {BodyWith("10000001", {1, 3, 5})},
     nullptr,
     {{Answer::Probe, 1, nullptr}},
     true,
     {},
     {kThreeProbes},
     0,
     {{3, 0}, {3, 403}},
     "REMOTE_MODE_ON",
     false,
     3,
     "10000001"},
    {"ProbeListWithBlanks",
     {BodyWith("10000001", {1, 3, 5})},
     CheckReply("OK00, 1 3  5 \r"),
     {{Answer::Probe, 2, nullptr}},
     true,
     {},
     {kThreeProbes},
     0,
     {{5, 0}, {5, 403}},
     "REMOTE_MODE_ON",
     false,
     5,
     "10000001"},
    // Line breaks and blanks between the probe numbers.
    {"ProbeListWithLineBreaks",
     {BodyWith("10000001", {1, 3, 5})},
     [](std::vector<std::unique_ptr<Instrument>>&, RecordingSdk& rec) {
         rec.probeListReply = [](const wxString& reply) {
             EXPECT_EQ(reply, "OK00,135\r");
             return wxString("OK00,1\r3 \r 5\r");
         };
     },
     {{Answer::Probe, 0, nullptr}},
     true,
     {},
     {kThreeProbes},
     0,
     {{1, 0}, {1, 403}},
     "REMOTE_MODE_ON",
     false,
     1,
     "10000001"},
    {"ProbeWindowCancelled",
     {BodyWith("10000001", {1, 3, 5})},
     nullptr,
     {{Answer::Probe, -1, nullptr}},
     false,
     {},
     {kThreeProbes},
     0,
     {},
     "",
     true,
     0,
     ""},
    {"TwoInstrumentsCancelled",
     {BodyWith("10000001", {1, 2}), mxsim::Instrument::ProbeType(810, "20000002")},
     nullptr,
     {{Answer::Device, -1, nullptr}},
     false,
     {},
     {},
     1,
     {},
     "",
     true,
     0,
     ""},
    // No probe check for a choice among several instruments.
    {"TwoInstrumentsTheSecondChosen",
     {BodyWith("10000001", {1, 2}), mxsim::Instrument::ProbeType(810, "20000002")},
     nullptr,
     {{Answer::Device, 0, nullptr, "20000002"}},
     true,
     {},
     {},
     1,
     // The window connects the chosen one; the main window's own open
     // then finds it open.
     {{-1, 0}, {-1, -2}},
     "REMOTE_MODE_ON",
     false,
     -1,
     "20000002"},
    {"TwoInstrumentsAProbeChosen",
     {BodyWith("10000001", {1, 2}), mxsim::Instrument::ProbeType(810, "20000002")},
     nullptr,
     {{Answer::Device, 0, nullptr, "22222222"}},
     true,
     {},
     {},
     1,
     {{2, 0}, {2, -2}},
     "REMOTE_MODE_ON",
     false,
     2,
     "10000001"},
    // The instrument refuses the lock of the connection's start.
    {"OpenFails",
     {BodyWith("10000001", {1})},
     [](std::vector<std::unique_ptr<Instrument>>& instruments, RecordingSdk&) {
         instruments.front()->sim->InjectFor("COM,2", mxsim::Fault::Er(10), -1);
     },
     {},
     false,
     {"MSG_FAILED_TO_CONNECT"},
     {},
     0,
     {{1, -2}},
     "REMOTE_MODE_ON",
     false,
     0,
     ""},
};

class StartupSelection : public SelectionFixture, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupSelection, ChoosesOpensAndReports)
{
    const StartupCase& c = GetParam();
    for (const mxsim::Instrument& model : c.instruments)
        Plug(model);
    if (c.prepare)
        c.prepare(m_instruments, *m_rec);
    TestSupport::AnsweredBoxes boxes(std::vector<int>(c.boxes.size(), 4));
    Person person(m_window, c.answers);

    const bool result = m_window->SelectDeviceOnStartup();

    EXPECT_EQ(result, c.result);
    EXPECT_TRUE(person.AllAnswered());
    EXPECT_FALSE(m_window->isSelectingDeviceOnStartup);
    EXPECT_EQ(m_window->WasStartupChoiceCancelled(), c.cancelled);
    ASSERT_EQ(boxes.shown.size(), c.boxes.size());
    for (size_t i = 0; i < c.boxes.size(); ++i) {
        EXPECT_EQ(boxes.shown[i].message, Text(c.boxes[i]));
        EXPECT_EQ(boxes.shown[i].title, Text("MSG_TITLE_APP"));
        EXPECT_EQ(boxes.shown[i].icon, static_cast<int>(Chroma::IconType::Caution));
        EXPECT_EQ(boxes.shown[i].buttons, std::vector<wxString>{Text("MSG_CONF_OK")});
    }
    EXPECT_EQ(person.probeWindows, c.probeWindows);
    EXPECT_EQ(person.deviceWindows.size(), c.deviceWindows);
    if (c.deviceWindows > 0) {
        std::vector<std::string> rows = person.deviceWindows.front();
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, (std::vector<std::string>{"10000001", "11111111", "20000002", "22222222"}));
    }

    const std::vector<RecordingSdk::OpenCall> opens = m_rec->Opens();
    ASSERT_EQ(opens.size(), c.opens.size());
    for (size_t i = 0; i < opens.size(); ++i) {
        EXPECT_EQ(opens[i].probeNo, c.opens[i].first) << "open " << i;
        if (c.opens[i].second == -2)
            EXPECT_NE(opens[i].result, 0) << "open " << i;
        else
            EXPECT_EQ(opens[i].result, c.opens[i].second) << "open " << i;
    }
    EXPECT_EQ(PidText(), c.pidAfter);
    // Every search of the selection keeps the instruments in remote mode;
    // an abandoned selection's last search lets them go.
    // A device window closed without OK lets them go with a search of its
    // own before that.
    const std::vector<RecordingSdk::Search> searches = m_rec->Searches();
    ASSERT_FALSE(searches.empty());
    const bool abandoned = std::string(c.pidAfter).empty();
    const size_t windowCloses = abandoned && c.deviceWindows > 0 ? 1 : 0;
    for (size_t i = 0; i + 1 + windowCloses < searches.size(); ++i)
        EXPECT_EQ(searches[i].pidText, "REMOTE_MODE_ON") << "search " << i;
    for (size_t i = searches.size() - 1 - windowCloses; i < searches.size(); ++i)
        EXPECT_EQ(searches[i].pidText, abandoned ? "" : "REMOTE_MODE_ON") << "search " << i;
    EXPECT_EQ(searches.size(), (abandoned ? 2u : 1u) + windowCloses);

    EXPECT_EQ(m_rec->getIsOpen(), c.result);
    if (c.result) {
        EXPECT_EQ(m_window->selectedBodyProbeNo, c.selectedProbe);
        EXPECT_EQ(m_window->currentSerial, c.openedSerial);
        EXPECT_EQ(m_window->lastConnectedSerial, c.openedSerial);
        EXPECT_EQ(m_window->selectedDeviceId, DeviceIdOf(c.openedSerial));
        EXPECT_NE(m_window->selectedDeviceId, -1);
        // Only the device window's connect closes, before its open;
        // nothing closes what was opened.
        EXPECT_EQ(m_rec->Closes().size(), static_cast<size_t>(c.deviceWindows));
    }
    if (!c.result && !c.opens.empty()) {
        // A failed open leaves nothing open: the instrument opens afresh
        // (not 403, open already).
        EXPECT_EQ(m_rec->Closes(), std::vector<bool>{true});
        m_instruments.front()->sim->ClearFaults();
        EXPECT_EQ(m_rec->Open(opens.front().deviceId, opens.front().probeNo), 0);
    }
    // With several probes the check asked the instrument for its probe list
    // after the check's open.
    if (!c.probeWindows.empty() && c.result) {
        const std::vector<std::string> commands = m_instruments.front()->Commands();
        EXPECT_GE(Count(commands, "STR,10"), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupSelection, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StartupCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- the probe check ----

class ProbeCheck : public SelectionFixture {};

TEST_F(ProbeCheck, AnotherProbeListOnceClosesSearchesAgainAndReopensByTheProbesSerial)
{
    Instrument& body = Plug(BodyWith("10000001", {1, 3, 5}));
    CheckReply("OK00,13\r")(m_instruments, *m_rec);
    TestSupport::AnsweredBoxes boxes;
    Person person(m_window, {{Answer::Probe, 1, nullptr}});

    ASSERT_TRUE(m_window->SelectDeviceOnStartup());

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(person.probeWindows.size(), 1u);
    const std::vector<RecordingSdk::OpenCall> opens = m_rec->Opens();
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[0].probeNo, 3);
    EXPECT_EQ(opens[0].result, 0);
    // Reopened by the probe's serial number, then found open by the
    // start-up.
    EXPECT_EQ(opens[1].probeNo, 3);
    EXPECT_EQ(opens[1].result, 0);
    EXPECT_EQ(opens[2].result, 403);
    EXPECT_EQ(opens[0].deviceId, opens[1].deviceId);
    EXPECT_EQ(m_rec->Closes(), std::vector<bool>{true});
    // The first search, the re-search and one search that found it again.
    EXPECT_EQ(m_rec->Searches().size(), 3u);
    EXPECT_EQ(m_window->currentProbeNo, 3);
    EXPECT_EQ(m_window->selectedBodyProbeNo, 3);
    EXPECT_EQ(m_window->currentSerial, "10000001");
    // The probe in use is the chosen one, on the wire too.
    EXPECT_GE(Count(body.Commands(), "DPR,3"), 2u);
    wxString serial;
    ASSERT_EQ(m_rec->getProbeSerialNo(serial), 0);
    EXPECT_EQ(serial, "33333333");
}

TEST_F(ProbeCheck, AChosenProbeGoneIsReportedAndTheUserChoosesAgain)
{
    Instrument& body = Plug(BodyWith("10000001", {1, 3, 5}));
    mxsim::Simulator* sim = body.sim.get();
    // The instrument reports the list without probe 3, and probe 3 is gone
    // from then on.
    m_rec->afterOpen = [sim](size_t number) {
        if (number == 1)
            sim->Update([](mxsim::Instrument& in) {
                in.probes.erase(std::remove_if(in.probes.begin(), in.probes.end(),
                                               [](const mxsim::Probe& p) { return p.number == 3; }),
                                in.probes.end());
                in.outputProbes = {1};
                in.displayProbe = 1;
            });
    };
    TestSupport::AnsweredBoxes boxes({4});
    Person person(m_window, {{Answer::Probe, 1, nullptr}, {Answer::Probe, 1, nullptr}});

    ASSERT_TRUE(m_window->SelectDeviceOnStartup());

    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, Text("MSG_FAILED_TO_RECONNECT_PROBE_MISSING"));
    EXPECT_EQ(boxes.shown[0].title, Text("MSG_TITLE_APP"));
    EXPECT_EQ(person.probeWindows, (std::vector<std::vector<std::string>>{kThreeProbes, {"11111111", "55555555"}}));
    const std::vector<RecordingSdk::OpenCall> opens = m_rec->Opens();
    ASSERT_EQ(opens.size(), 3u);
    EXPECT_EQ(opens[0].probeNo, 3);
    EXPECT_EQ(opens[1].probeNo, 5);
    EXPECT_EQ(opens[1].result, 0);
    EXPECT_EQ(opens[2].result, 403);
    EXPECT_EQ(m_window->selectedBodyProbeNo, 5);
    EXPECT_EQ(m_rec->Closes(), std::vector<bool>{true});
    // The first search, the re-search, one that found the instrument again
    // and the one before the user chose again.
    EXPECT_EQ(m_rec->Searches().size(), 4u);
}

// A re-search of the check that finds no instrument ends the selection.
TEST_F(ProbeCheck, AReSearchThatFindsNothingEndsTheSelection)
{
    Instrument& body = Plug(BodyWith("10000001", {1, 3, 5}));
    mxsim::Simulator* sim = body.sim.get();
    m_rec->afterOpen = [sim](size_t number) {
        if (number != 1)
            return;
        mxsim::Fault gone;
        gone.replace = true;
        gone.replacement = "OK00,13\r";
        gone.unplug = true;
        sim->InjectFor("STR,10", gone, 1);
    };
    TestSupport::AnsweredBoxes boxes;
    Person person(m_window, {{Answer::Probe, 1, nullptr}});

    EXPECT_FALSE(m_window->SelectDeviceOnStartup());

    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(m_window->WasStartupChoiceCancelled());
    EXPECT_EQ(m_rec->Opens().size(), 1u);
    EXPECT_EQ(m_rec->Closes(), std::vector<bool>{true});
    EXPECT_FALSE(m_rec->getIsOpen());
    EXPECT_TRUE(m_window->DeviceDataList.empty());
    EXPECT_EQ(PidText(), "");
}

// ---- the device search ----

class DeviceSearch : public SelectionFixture {};

std::vector<std::string> Serials(const std::vector<Record>& list)
{
    std::vector<std::string> serials;
    for (const Record& r : list)
        serials.push_back(Chroma::Formatter::getProbeSerialNumber(r).ToStdString());
    return serials;
}

TEST_F(DeviceSearch, ChangedOnlyWhenTheCountsOfBodiesOrProbesDiffer)
{
    Plug(BodyWith("10000001", {1, 2}));
    struct Step {
        const char* what;
        std::function<void()> change;
        bool changed;
        unsigned long count;
        std::vector<std::string> bodies;
        std::vector<std::string> probes;
    };
    const std::vector<Step> steps = {
        {"first search", [] {}, true, 1, {"10000001"}, {"11111111", "22222222"}},
        {"the same again", [] {}, false, 1, {"10000001"}, {"11111111", "22222222"}},
        {"another body with as many probes",
         [this] {
             m_instruments.front()->usb->Unplug();
             Plug(BodyWith("30000003", {4, 5}));
         },
         false,
         1,
         {"30000003"},
         {"44444444", "55555555"}},
        {"one probe more",
         [this] {
             m_instruments.back()->sim->Update(
                 [](mxsim::Instrument& in) { in.probes.push_back(mxsim::Probe::Make(6, 810, "66666666")); });
         },
         true,
         1,
         {"30000003"},
         {"44444444", "55555555", "66666666"}},
        {"a search that fails keeps the lists",
         [this] { m_rec->failSearch = 401; },
         false,
         0,
         {"30000003"},
         {"44444444", "55555555", "66666666"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        unsigned long count = 99;
        EXPECT_EQ(m_window->UpdateDeviceList(count, false, false, true, true, nullptr), step.changed);
        EXPECT_EQ(count, step.count);
        EXPECT_EQ(Serials(m_window->DeviceDataList), step.bodies);
        EXPECT_EQ(Serials(m_window->ProbeDataList), step.probes);
    }
}

TEST_F(DeviceSearch, ThePidFileTextAndTheInformationWindowAsAsked)
{
    Plug(BodyWith("10000001", {1}));
    unsigned long count = 0;
    m_window->UpdateDeviceList(count, false, false, false, false, nullptr);
    m_window->UpdateDeviceList(count, true, false, true, false, nullptr);
    m_window->UpdateDeviceList(count, false, true, false, true, nullptr);
    const std::vector<RecordingSdk::Search> searches = m_rec->Searches();
    ASSERT_EQ(searches.size(), 3u);
    EXPECT_EQ(searches[0].pidText, "REMOTE_MODE_OFF");
    EXPECT_EQ(searches[1].pidText, "REMOTE_MODE_ON");
    EXPECT_EQ(searches[2].pidText, "REMOTE_MODE_OFF");
    EXPECT_FALSE(searches[0].infoShown);
    EXPECT_FALSE(searches[0].childWindowOpen);
    EXPECT_TRUE(searches[2].infoShown);
    EXPECT_TRUE(searches[2].childWindowOpen);
    EXPECT_EQ(searches[2].infoMessage, Text("MSG_SETTINGS_UPDATING_DEVICE_LIST").utf8_string());
    EXPECT_EQ(searches[2].infoSecondLine, Text("MSG_SETTINGS_UPDATING_DEVICE_LIST_2ND_LABEL").utf8_string());
    // Taken down afterwards.
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    for (wxWindow* top : wxTopLevelWindows)
        if (dynamic_cast<FormInfo*>(top) != nullptr)
            EXPECT_TRUE(wxPendingDelete.Member(top));
}

TEST_F(DeviceSearch, ACancelledDeviceWindowGivesMinusOneForBoth)
{
    Plug(BodyWith("10000001", {1, 2}));
    Plug(mxsim::Instrument::ProbeType(810, "20000002"));
    unsigned long count = 0;
    m_window->UpdateDeviceList(count, false, false, true, true, nullptr);
    ASSERT_EQ(count, 2u);
    long long deviceId = DeviceIdOf("10000001");
    int probeNo = 2;
    Person person(m_window, {{Answer::Device, -1, nullptr}});
    EXPECT_FALSE(m_window->ShowSelectDeviceWindow(deviceId, probeNo));
    EXPECT_EQ(deviceId, -1);
    EXPECT_EQ(probeNo, -1);
    EXPECT_EQ(m_window->settingsWindow, nullptr);
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
}

// ---- the start-up search begun before the window was built ----

class EarlySearch : public SelectionFixture {
protected:
    // Begins the search as the application does, then selects.
    bool SelectAfterAnEarlySearch()
    {
        m_begun = std::chrono::steady_clock::now();
        m_window->AdoptStartupSearch(Chroma::StartupSearch::Begin(*m_rec));
        return m_window->SelectDeviceOnStartup();
    }
    std::chrono::steady_clock::time_point m_begun;
};

TEST_F(EarlySearch, TheSelectionTakesItsResultAfterTheWaitAndDoesNotSearchAgain)
{
    Plug(BodyWith("10000001", {3}));
    TestSupport::AnsweredBoxes boxes;
    EXPECT_TRUE(SelectAfterAnEarlySearch());
    EXPECT_TRUE(boxes.shown.empty());
    const std::vector<RecordingSdk::Search> searches = m_rec->Searches();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].pidText, "REMOTE_MODE_ON");
    EXPECT_GE(searches[0].at - m_begun, std::chrono::milliseconds(500));
    EXPECT_EQ(Serials(m_window->DeviceDataList), std::vector<std::string>{"10000001"});
    ASSERT_EQ(m_rec->Opens().size(), 1u);
    EXPECT_EQ(m_rec->Opens()[0].probeNo, 3);
    EXPECT_EQ(m_window->currentSerial, "10000001");
    EXPECT_EQ(PidText(), "REMOTE_MODE_ON");
}

TEST_F(EarlySearch, NothingFoundOrAFailedSearchIsTheNoDeviceBoxAsWithoutIt)
{
    for (const int failure : {0, 401}) {
        SCOPED_TRACE(failure);
        m_rec->failSearch = failure;
        TestSupport::AnsweredBoxes boxes(std::vector<int>{4});
        EXPECT_FALSE(SelectAfterAnEarlySearch());
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Text("MSG_ERR_APP_NO_DEVICE"));
        EXPECT_TRUE(m_rec->Opens().empty());
        EXPECT_FALSE(m_window->WasStartupChoiceCancelled());
        // The abandoned selection lets the instruments go.
        EXPECT_EQ(PidText(), "");
    }
    // The early search and the abandoned selection's, twice.
    EXPECT_EQ(m_rec->Searches().size(), 4u);
}

}  // namespace
