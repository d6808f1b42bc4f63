// The main window's thread-event dispatch and the single runs it finishes,
// against the fake wrapper (the orders the simulated instrument cannot
// give): each routed id reaches its routine, unknown ids tell the user,
// events of ended runs neither end nor start a run, and the VRR and JEITA
// rules of the workers. (6093 during a gamma run is a test of the gamma
// run's own, against the simulated instrument.)
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "MainWindowKit.h"
#include "SingleKit.h"
#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxModalWindowManager.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Events are queued into a real main window, and the tests wait for the state they lead to instead
// of calling handlers. The fixture supplies a connected window on the colour tab. Some tests
// fabricate a run by raising a session flag and taking a serial, so they decide which run an event
// claims to belong to; others start a measurement and steer it through result codes set on m_sdk
// beforehand. Message boxes are answered from a script that also records them, so a test has to
// queue its answers before it posts the event that opens a box.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_dispatch_test");

using Chroma::FormMain;
using MeasurementTest::MeasureOnce;
using MeasurementTest::SelectTab;

// The run's serial travels in the extra long, the code in the int and the text in the string.
// Nothing is handled before this returns, so callers wait for an effect or process pending events.
// The default serial 0 equals what ActiveRunSerial gives after a run has ended, so it names no
// run.
void Post(FormMain* window, int id, long serial = 0, int code = 0, const wxString& text = wxString())
{
    auto* event = new wxThreadEvent(wxEVT_THREAD, id);
    event->SetExtraLong(serial);
    event->SetInt(code);
    event->SetString(text);
    // wxQueueEvent takes ownership of the heap event, so it must be neither deleted nor touched
    // after this line.
    wxQueueEvent(window, event);
}

// The texts of a window's static texts, line breaks of the wrapping
// removed.
std::vector<wxString> Texts(wxWindow* window)
{
    std::vector<wxString> texts;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            wxString label = text->GetLabel();
            // Wrapping breaks a label where a blank stood, so putting the blank back lets a label
            // be compared with its unwrapped catalogue text.
            label.Replace("\n", " ");
            texts.push_back(label);
        }
        // The recursion reaches texts nested in panels; a child's own label comes before those of
        // its descendants.
        for (const wxString& t : Texts(child))
            texts.push_back(t);
    }
    return texts;
}

// Compares whole labels, not parts of them. An expected text that may hold line breaks must have
// them replaced by blanks first, because Texts has already done so to the labels.
bool Shows(wxWindow* window, const wxString& text)
{
    for (const wxString& t : Texts(window))
        if (t == text)
            return true;
    return false;
}

// The connection flags in Settings are static and outlive a window, so SetUp sets them for each
// test and TearDown puts them back to false.
class Dispatch : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        Build();
        m_sdk->setDeviceConnected(true);
        Settings::IsUIStatusConnected = true;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        SelectTab(m_window, Chroma::MainTabColor);
        // Handles what building the window and selecting the tab have queued, so that those events
        // do not mix with the ones a test posts.
        TestSupport::ProcessPendingEvents();
    }
    void TearDown() override
    {
        // A measurement thread must be finished before its window is torn down. The null check is
        // needed because a test may have closed the window itself and cleared m_window.
        if (m_window != nullptr)
            m_window->WaitForRunningThreads();
        Settings::IsUIStatusConnected = false;
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
        if (m_window != nullptr)
            m_window->gammaWindow = nullptr;
        WindowFixture::TearDown();
    }

    // A run in progress whose worker has not posted yet (serial returned).
    long FakeRunning(std::atomic<bool>& flag)
    {
        // The flag passed in decides the kind of run: single, continuous, interval or package. The
        // serial returned becomes the active one. No worker stands behind it, so the test must end
        // the run, either with an event that carries this serial or by clearing the flag and
        // calling EndRunSerial.
        flag = true;
        return m_window->session().BeginRunSerial();
    }
};

// The blocks share one window, so each has to leave it idle for the next. The block that closes
// the window must stay last, since nothing can be posted to it afterwards.
TEST_F(Dispatch, EachRoutedIdReachesItsRoutine)
{
    // 6093: the posted text in a box, the controls greyed with code 14.
    {
        // The list holds one answer, for the one box expected here; each box shown is recorded in
        // boxes.shown.
        TestSupport::AnsweredBoxes boxes({4});
        Post(m_window, FormMain::ID_MSG_SDK_ERROR, -2, 0, "posted text");
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the 6093 box"));
        EXPECT_EQ(boxes.shown[0].message, "posted text");
    }
    // 6097 of the run in progress: the finishing call.
    {
        const long serial = FakeRunning(m_window->session().SingleFlg);
        Post(m_window, FormMain::ID_MSG_SINGLE_STOP, serial);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_window->session().SingleFlg; }, "the finish"));
        EXPECT_TRUE(m_window->measureButton->IsEnabled());
        EXPECT_EQ(m_window->session().ActiveRunSerial(), 0);
    }
    // 6100 of the run in progress: the text, then the run ends.
    {
        TestSupport::AnsweredBoxes boxes({4});
        const long serial = FakeRunning(m_window->session().SingleFlg);
        Post(m_window, FormMain::ID_MSG_MEASURE_ERROR, serial, 410);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !m_window->session().SingleFlg; }, "the end after the error"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        wxString text;
        // The expected text comes from the same lookup by code, so the check does not depend on
        // the wording or the language.
        MX_SDK::MXSDK::GetSDKErrorMsg(410, text);
        EXPECT_EQ(boxes.shown[0].message, text);
    }
    // 6101 and 6102 of a continuous run: its box and the code in it.
    {
        const long serial = FakeRunning(m_window->session().ContinueFlg);
        Post(m_window, FormMain::ID_MSG_MEASURE_INFO, serial);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->infoWindow != nullptr; }, "the run's box"));
        EXPECT_TRUE(Shows(m_window->infoWindow, wxGetTranslation("MSG_CONTINUOUS_IN_PROGRESS")));
        Post(m_window, FormMain::ID_MSG_MEASURE_ERROR_CODE, serial, 15);
        wxString code;
        m_window->GetMeasurementErrorMessage(15, code, true);
        // Shows compares with labels whose breaks have become blanks, so a text of several lines
        // could not match without the same replacement here.
        code.Replace("\n", " ");
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return Shows(m_window->infoWindow, code); }, "the code's text"));
        // No worker ends this run, so flag, serial and box are cleared by hand. A box left open
        // would satisfy the next block's wait for infoWindow at once, before the interval event
        // had been handled.
        m_window->session().ContinueFlg = false;
        m_window->session().EndRunSerial();
        m_window->ShowContinuousInfoMessage(false);
    }
    // 6102 of an interval run: the interval box.
    {
        const long serial = FakeRunning(m_window->session().IntervalFlg);
        Post(m_window, FormMain::ID_MSG_MEASURE_INFO, serial);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->infoWindow != nullptr; }, "the interval box"));
        EXPECT_TRUE(Shows(m_window->infoWindow, wxGetTranslation("MSG_INTERVAL_IN_PROGRESS")));
        m_window->session().IntervalFlg = false;
        m_window->session().EndRunSerial();
        m_window->ShowIntervalInfoMessage(false);
    }
    // 6105: the fake cannot read the zero-calibration status, which counts
    // as not calibrated: the zero calibration runs (and fails in its box).
    {
        TestSupport::AnsweredBoxes boxes({4});
        Post(m_window, FormMain::ID_MSG_ZERO_CAL_CHECK);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the zero calibration's box"));
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_ZEROCAL"));
        // Without a probe on a box-type body the check does nothing.
        Settings::IsBoxTypeDeviceWithoutProbeConnected = true;
        Post(m_window, FormMain::ID_MSG_ZERO_CAL_CHECK);
        // That nothing happens cannot be waited for, so the queue is processed instead. The second
        // pass catches events that handlers queued during the first; after both, the box count
        // must still be 1.
        TestSupport::ProcessPendingEvents();
        TestSupport::ProcessPendingEvents();
        EXPECT_EQ(boxes.shown.size(), 1u);
        Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
    }
    // 6114: the large-value display goes.
    {
        auto* display = new Chroma::FormLargeDisplay(m_window, "Lv", wxPoint(2000, 100), wxSize(300, 200));
        // Pointer and flag are set together, as for a display the window opened itself; the checks
        // below expect the close to reset both.
        m_window->largeDisplay = display;
        m_window->isLargeDisplayShown = true;
        display->Show();
        // Even with a child window open: this close cannot be refused.
        m_window->SetChildWindowOpen(true);
        Post(m_window, FormMain::ID_MSG_DISMISS_LARGE_DATA_DISPLAY);
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return m_window->largeDisplay == nullptr; }, "the display's close"));
        EXPECT_FALSE(m_window->isLargeDisplayShown);
        m_window->SetChildWindowOpen(false);
    }
    // 6116: the window closes without a question.
    {
        // No answer is queued, because no box is expected; the empty record is checked after the
        // close.
        TestSupport::AnsweredBoxes boxes;
        // The weak reference turns null once the window is deleted, so the wait can look at it
        // safely in both states: already gone, or marked for deletion and still in memory.
        wxWeakRef<wxWindow> window(m_window);
        Post(m_window, FormMain::ID_MSG_CLOSE_MAIN_WINDOW);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !window || window->IsBeingDeleted(); }, "the close"));
        // TearDown skips its window steps on null; with the old pointer it would use a window that
        // is being deleted.
        m_window = nullptr;
        // The fake wrapper was never opened: there is nothing to disconnect.
        const std::vector<std::string> calls = m_sdk->Calls();
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "Close"), calls.end());
        EXPECT_TRUE(boxes.shown.empty());
        // Top-level windows are deleted in idle time, so one idle round here completes the pending
        // deletion before the fixture is torn down.
        wxTheApp->ProcessIdle();
    }
}

TEST_F(Dispatch, UnknownIdsTellTheUserAfterTheDialogsAreClosed)
{
    struct Case {
        int id;
        wxString text;
        wxString message;
    };
    // An event without text gets the fixed unknown-error message, one with text gets the exception
    // message with that text inserted. The text "%s%n" shows that what was posted is inserted as
    // plain data: if it were used as a format itself, the message would not come out unchanged.
    const Case cases[] = {
        {6095, wxString(), wxGetTranslation("MSG_ERR_APP_UNKNOWN")},
        {6103, wxString(), wxGetTranslation("MSG_ERR_APP_UNKNOWN")},
        {6112, "bad_alloc", Chroma::CatalogFormat::FormatText("MSG_ERR_EXCEPTION_MEASURE", "bad_alloc")},
        {6092, "%s%n", Chroma::CatalogFormat::FormatText("MSG_ERR_EXCEPTION_MEASURE", "%s%n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // An open dialog of the manager.
        bool closed = false;
        auto* dialog = new FormInfo(m_window, "open", wxSTAY_ON_TOP, wxSize(350, 75), false);
        // The dialog reports its closing through this pointer, so the flag must live as long as
        // the dialog may still close.
        dialog->SetClosedPtr(&closed);
        wxModalWindowManager::Add(dialog);
        dialog->Show();
        bool closedBeforeBox = false;
        std::vector<Chroma::Seams::ShownBox> shown;
        // The order can be seen only at the moment the box appears, so the hook copies the
        // dialog's state right then. Reading it after the wait would not tell whether the dialog
        // closed before or after the box.
        Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
            closedBeforeBox = closed;
            shown.push_back(box);
            return 4;
        });
        Post(m_window, c.id, 0, 0, c.text);
        // A non-fatal check on purpose of order: a fatal one would leave the test here, with the
        // hook still installed and pointing at locals that no longer exist. The fatal size check
        // follows once the previous hook is back.
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return shown.size() == 1; }, "the box"));
        Chroma::Seams::SetBoxAnswer(previous);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].message, c.message);
        EXPECT_EQ(shown[0].title, wxGetTranslation("OVERALL_TITLE"));
        EXPECT_EQ(shown[0].icon, 2);
        EXPECT_EQ(shown[0].buttons, (std::vector<wxString>{wxGetTranslation("MSG_CONF_OK")}));
        EXPECT_TRUE(closedBeforeBox) << "the open dialog stayed";
        if (!closed) {
            // If the dialog stayed open, it is taken out of the manager before it is destroyed, so
            // that the manager keeps no pointer to it and the next case starts without it.
            wxModalWindowManager::Remove(dialog);
            dialog->Destroy();
        }
    }
}

TEST_F(Dispatch, EventsOfEndedRunsNeitherEndNorStartARun)
{
    // A finished run's serial, then a run in progress.
    ASSERT_TRUE(MeasureOnce(m_window));
    // The count equals the serial of the run begun last, here the one that has just finished.
    const long ended = m_window->session().RunSerialCount();
    ASSERT_EQ(m_window->session().MeasList.Size(), 1u);
    // The same number as ended, kept under its own name as the baseline: a run started by a late
    // event would raise the count above it.
    const long counter = m_window->session().RunSerialCount();

    // Idle: late events start nothing; a late 6100 only shows its text.
    TestSupport::AnsweredBoxes boxes({4});
    // Six events, three ids with two serials each. Serial 0 is included because it equals the
    // active serial of an idle window, so a bare comparison of the two would take such an event
    // for one of the current run.
    for (int id : {FormMain::ID_MSG_SINGLE_STOP, FormMain::ID_MSG_MEASURE_INFO, FormMain::ID_MSG_MEASURE_ERROR_CODE})
        for (long serial : {ended, 0L})
            Post(m_window, id, serial, 15);
    // Posted last, since events are handled in the order they were queued: once its box is seen,
    // the six before it have been handled too.
    Post(m_window, FormMain::ID_MSG_MEASURE_ERROR, ended, 410);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 1; }, "the late error's text"));
    TestSupport::ProcessPendingEvents();
    EXPECT_FALSE(m_window->session().SingleFlg);
    EXPECT_EQ(m_window->session().RunSerialCount(), counter) << "a late event started a run";
    EXPECT_EQ(m_window->infoWindow, nullptr);
    EXPECT_EQ(m_window->session().MeasList.Size(), 1u);

    // During a run: the late events leave it running.
    boxes.Queue(4);
    const long serial = FakeRunning(m_window->session().SingleFlg);
    // The error again comes second, so its box shows that the late stop event has already been
    // handled.
    for (int id : {FormMain::ID_MSG_SINGLE_STOP, FormMain::ID_MSG_MEASURE_ERROR})
        Post(m_window, id, ended, 410);
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return boxes.shown.size() == 2; }, "the second late text"));
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(m_window->session().SingleFlg);
    EXPECT_EQ(m_window->session().ActiveRunSerial(), serial);
    // The same id with the active serial does end the run, which shows that the serial made the
    // difference above, and leaves the window idle for TearDown.
    Post(m_window, FormMain::ID_MSG_SINGLE_STOP, serial);
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return !m_window->session().SingleFlg; }, "the run's own finish"));
}

TEST_F(Dispatch, AFailedColourMeasurementShowsItsTextAddsNoRowAndGivesTheWindowBack)
{
    struct Case {
        int code;
        wxString text;
    };
    wxString timeout;
    MX_SDK::MXSDK::GetSDKErrorMsg(215, timeout);
    // Code 553 has a message in the application's catalogue, while 215 is shown with the text the
    // SDK lookup gives, so both sources of error texts are covered.
    const Case cases[] = {{553, wxGetTranslation("MSG_ERR_MEASURE_INVALID_PROBE_TYPE")}, {215, timeout}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        m_sdk->measureResult = c.code;
        TestSupport::AnsweredBoxes boxes({4});
        // True here means that the run came to its end, not that it measured something: the result
        // code set above makes the measurement fail.
        ASSERT_TRUE(MeasureOnce(m_window));
        EXPECT_TRUE(TestSupport::WaitUntil([&] { return !boxes.shown.empty(); }, "the error box"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, c.text);
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_APP"));
        EXPECT_TRUE(m_window->session().MeasList.Empty());
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 0);
        MeasurementTest::ExpectIdle(m_window);
    }
}

TEST_F(Dispatch, AnErrorEndsTheRunOfTheRunsTabWhicheverTabButtonIsSelected)
{
    // The tab buttons are greyed during a run; the selection is changed
    // here as the window's state could have it when the error arrives.
    struct Case {
        Chroma::MainTab runTab;
        int mode;      // 0 single, 3 package
        int selected;  // the selected tab button, -1 none
    };
    // In the second case, for example, a package run belongs to the FMA tab while the VRR button
    // is selected: the FMA grid must end with 1 row and the colour grid with 0. The cases with -1
    // cover a window in which no button is selected.
    const Case cases[] = {
        {Chroma::MainTabColor, 3, Chroma::MainTabJEITA},
        {Chroma::MainTabFMA, 3, Chroma::MainTabVRR},
        {Chroma::MainTabColor, 0, -1},
        {Chroma::MainTabFMA, 0, Chroma::MainTabColor},
        {Chroma::MainTabFMA, 3, -1},
    };
    wxString text;
    MX_SDK::MXSDK::GetSDKErrorMsg(410, text);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "run tab " << c.runTab << ", mode " << c.mode << ", selected "
                                        << c.selected);
        // Results and rows left by the previous case would be counted again, and the checks below
        // expect exactly 1 or 0 rows, so session and both grids are emptied first.
        MeasurementTest::ResetMeasurementSession(m_window->session());
        m_window->colourTab().colorDataGrid->ClearGrid();
        if (m_window->colourTab().colorDataGrid->GetNumberRows() > 0)
            m_window->colourTab().colorDataGrid->DeleteRows(0, m_window->colourTab().colorDataGrid->GetNumberRows());
        if (m_window->fmaTab().fmaDataGrid->GetNumberRows() > 0)
            m_window->fmaTab().fmaDataGrid->DeleteRows(0, m_window->fmaTab().fmaDataGrid->GetNumberRows());
        SelectTab(m_window, c.runTab);
        m_window->measMode = c.mode;
        // Mode 3 runs under the package flag, mode 0 under the single flag. The reference lets the
        // wait below watch the flag this case raised.
        std::atomic<bool>& flag = c.mode == 3 ? m_window->session().PackageFlg : m_window->session().SingleFlg;
        Chroma::MeasurementRun run;
        run.tab = c.runTab;
        run.serial = FakeRunning(flag);
        // The run can be stored only after FakeRunning has given its serial. Its tab is what ties
        // the run to a grid, independent of the selected button.
        m_window->session().SetRun(run);
        // One result the run measured before it failed.
        if (c.runTab == Chroma::MainTabColor)
            m_window->session().MeasList.Append(MX_SDK::ColorMeasureData());
        else
            m_window->session().FMAList.Append(MX_SDK::FMA_MeasureData());
        // The index in this array is compared with c.selected, so the order must follow the values
        // of MainTab. With -1 no index matches and all five buttons are deselected.
        wxTopTabButton* buttons[] = {m_window->colorTabButton, m_window->jeitaTabButton, m_window->fmaTabButton,
                                     m_window->waveformTabButton, m_window->vrrTabButton};
        for (int i = 0; i < 5; ++i)
            buttons[i]->selected(i == c.selected);

        TestSupport::AnsweredBoxes boxes({4});
        Post(m_window, FormMain::ID_MSG_MEASURE_ERROR, run.serial, 410);
        ASSERT_TRUE(TestSupport::WaitUntil([&] { return !flag; }, "the end of the failed run"));
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, text);
        EXPECT_EQ(m_window->session().ActiveRunSerial(), 0);
        // The run's own tab took what the run measured.
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), c.runTab == Chroma::MainTabColor ? 1 : 0);
        EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), c.runTab == Chroma::MainTabFMA ? 1 : 0);
        EXPECT_TRUE(m_window->measureButton->IsEnabled());
    }
    m_window->measMode = 0;
    SelectTab(m_window, Chroma::MainTabColor);
}

TEST_F(Dispatch, TheFmaWorkerSetsItsFinishedFlagOnEveryWayOut)
{
    SelectTab(m_window, Chroma::MainTabFMA);
    // One successful and one failed measurement, for the worker's two ways out.
    for (int result : {0, 410}) {
        SCOPED_TRACE(result);
        m_sdk->measureResult = result;
        TestSupport::AnsweredBoxes boxes({4});
        m_window->session()._isMeasureThreadFinished = true;
        MeasurementTest::StartSingle(m_window);
        // Cleared by the starter, before the worker's first line.
        ASSERT_TRUE(m_window->session().SingleFlg);
        // Both conditions are needed: the run's flag may fall while the thread is still on its way
        // out, and the finished flag is to be read after the thread has ended.
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] { return !m_window->session().SingleFlg && m_window->session()._runningThreadCount == 0; },
            "the FMA run's end"));
        EXPECT_TRUE(m_window->session()._isMeasureThreadFinished);
    }
    // Two runs leave one record and one row, because the failed one stores nothing.
    EXPECT_EQ(m_window->session().FMAList.Size(), 1u);
    EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), 1);
}

TEST_F(Dispatch, TheHundredAndFirstVrrResultDropsTheOldestOfAllThreeStores)
{
    SelectTab(m_window, Chroma::MainTabVRR);
    // One measurement more than the stores hold. The sizes are compared after each one, so a store
    // that falls out of step is reported at the measurement where it happens, not only at the end.
    for (int i = 1; i <= 101; ++i) {
        ASSERT_TRUE(MeasureOnce(m_window)) << "measurement " << i;
        ASSERT_EQ(m_window->session().VRRList.Size(), m_window->session().VRRList.CopyCompanion().trends.size());
        ASSERT_EQ(m_window->vrrTab().VRRGraphHistory.size(), m_window->session().VRRList.CopyCompanion().trends.size())
            << "measurement " << i;
    }
    EXPECT_EQ(m_window->session().VRRList.Size(), 100u);
    EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.size(), 100u);
    EXPECT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 100u);
    // The oldest is the 2nd measurement's, the newest the 101st's: the
    // trend entry and the record of one index belong to one measurement.
    EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.front().trend, std::vector<double>{2.0});
    EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.back().trend, std::vector<double>{101.0});
    EXPECT_DOUBLE_EQ(m_window->session().VRRList.Copy().front().vrrAve, 2.0);
    EXPECT_DOUBLE_EQ(m_window->session().VRRList.Copy().back().vrrAve, 101.0);
    // The newest result stays selected. With 100 kept, its index is 99, although 101 were
    // measured.
    EXPECT_EQ(m_window->session()._latestVRRSelection, 99);
    EXPECT_EQ(m_window->session()._currentVRRSelection, 99);
    EXPECT_EQ(m_window->vrrTab().vrrDataGrid->GetNumberRows(), 100);
}

TEST_F(Dispatch, AFailedVrrReadOutStillStoresTheRecordInStep)
{
    SelectTab(m_window, Chroma::MainTabVRR);
    ASSERT_TRUE(MeasureOnce(m_window));
    // Only the second measurement has a failing read-out; the code stays set on the fake until it
    // is put back to 0.
    m_sdk->vrrReadResult = 599;
    ASSERT_TRUE(MeasureOnce(m_window));
    m_sdk->vrrReadResult = 0;
    ASSERT_TRUE(MeasureOnce(m_window));
    EXPECT_EQ(m_window->session().VRRList.Size(), 3u);
    // Had the second measurement stored no trend entry, there would be 2 entries beside 3 records,
    // and the third measurement's trend would stand at the index of the second record.
    EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.size(), 3u);
    EXPECT_EQ(m_window->session().VRRList.CopyCompanion().trends.back().trend, std::vector<double>{3.0});
    EXPECT_DOUBLE_EQ(m_window->session().VRRList.Copy().back().vrrAve, 3.0);
}

TEST_F(Dispatch, TheJeitaSampleCountFollowsTheParameterCode)
{
    struct Case {
        int code;
        int samples;
    };
    // Inside 6..15 the count is 2 to the power of the code: 6 gives 64, 10 gives 1024 and 15 gives
    // 32768. The neighbours 5 and 16 show that both limits are sharp: they give 64, not 32 or
    // 65536.
    const Case table[] = {{6, 64}, {7, 128}, {10, 1024}, {15, 32768}, {5, 64}, {16, 64}, {0, 64}, {-3, 64}};
    for (const Case& c : table)
        EXPECT_EQ(Chroma::ConstData::JeitaSampleCount(c.code), c.samples) << c.code;

    // A JEITA run with a code outside 6..15 reads 64 samples.
    SelectTab(m_window, Chroma::MainTabJEITA);
    m_window->jeitaSamplingCode = 17;
    ASSERT_TRUE(MeasureOnce(m_window));
    const std::vector<std::string> calls = m_sdk->Calls();
    // The fake logs each call as its name and argument in one string, so this match checks the
    // sample count requested from the wrapper, not just that a read took place.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "getWaveformData 64"), calls.end());
    EXPECT_EQ(m_window->session().JEITAList.Size(), 1u);
    EXPECT_EQ(m_window->jeitaTab().jeitaDataGrid->GetNumberRows(), 1);
}

}  // namespace
