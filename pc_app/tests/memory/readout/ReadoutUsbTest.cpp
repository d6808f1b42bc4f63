// The memory readout window as the main window opens it: what a load of the
// simulated instrument's stored data shows, the log warning, the progress
// window, the load's failures, and the saves over each kind of target.
#include <string>
#include <vector>

#include "SubWindowsKit.h"
#include "core/CatalogFormat.h"
#include "memory/FormReadData.h"
#include "mxsim/instrument_data.h"
#include "mxtest/SaveTargets.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "widgets/FormProgress.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrl.h"
#include "widgets/wxTopTabButton.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/textfile.h>

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("memory_readout_usb_test");

using Chroma::FormReadData;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// Builds one stored measurement in which line index p - 1 belongs to probe p. The probes must be
// given in rising order from 1: {1, 3} gives probe 1, an empty line for probe 2, then probe 3.
mxsim::StoredMeasurement Stored(const std::vector<int>& probes)
{
    mxsim::StoredMeasurement m;
    for (int p : probes) {
        mxsim::StoredProbe line;
        line.probe = p;
        // X and the serial differ from probe to probe, so a test can tell whose line a row shows:
        // probe 3 has X 93 and serial "00000003".
        line.X = 90.0 + p;
        line.serial = "0000000" + std::to_string(p);
        while (static_cast<int>(m.lines.size()) < p - 1)
            m.lines.push_back(mxsim::StoredProbe::EmptyLine(static_cast<int>(m.lines.size()) + 1));
        m.lines.push_back(line.Line());
    }
    return m;
}

std::vector<wxString> Labels(wxCustomGrid* grid)
{
    std::vector<wxString> labels;
    for (int r = 0; r < grid->GetNumberRows(); ++r)
        labels.push_back(grid->GetRowLabelValue(r));
    return labels;
}

// The expected row labels 1 to count, padded with zeros to the given width.
std::vector<wxString> Numbered(int count, int width)
{
    std::vector<wxString> labels;
    // The inner Format builds the outer one's format string: width 2 turns "%%0%dd" into "%02d",
    // which then makes "01" of 1.
    for (int i = 1; i <= count; ++i)
        labels.push_back(wxString::Format(wxString::Format("%%0%dd", width), i));
    return labels;
}

// True when every cell of the row holds the "----" placeholder; one cell with other text is enough
// for false.
bool RowBlank(wxCustomGrid* grid, int row)
{
    for (int c = 0; c < grid->GetNumberCols(); ++c)
        if (grid->GetCellValue(row, c) != "----")
            return false;
    return true;
}

class Readout : public SubWindowsKit::SubWindowTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    }
    // The answers go first because tests install lambdas that refer to their own local variables,
    // and those no longer exist once the test body has returned.
    void TearDown() override
    {
        Chroma::Seams::SetBoxAnswer(nullptr);
        Chroma::Seams::SetFileAnswer(nullptr);
        SubWindowTest::TearDown();
    }

    // Opens the window from the main window's button; inspect runs once it
    // is shown modally, then it is closed. True when it came up.
    // duringLoad adds the steps that run while the load runs.
    bool OpenAndInspect(const std::function<void(FormReadData&)>& inspect,
                        const std::function<void(TestSupport::ModalScript&)>& duringLoad = nullptr)
    {
        // Stays false when the load fails and the window never becomes modal, which is what the
        // failure test expects.
        bool opened = false;
        RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(120));
            // Added ahead of the wait for the window, as the script works through its steps in
            // order and the load is over by the time the window is modal.
            if (duringLoad)
                duringLoad(script);
            script
                .WaitFor([&] { return m_window->readDataWindow != nullptr && m_window->readDataWindow->IsModal(); },
                         "the readout window")
                .Then([&] {
                    // Set before inspect runs, so the return value says that the window came up
                    // and nothing about the checks made inside it.
                    opened = true;
                    inspect(*m_window->readDataWindow);
                    m_window->readDataWindow->EndModal(16);
                });
            // Started before the button is released: the release leads into a modal window, and
            // code after it has to wait until that window is closed.
            script.Start();
            Release(m_window->readDataButton);
        });
        return opened;
    }

    // Sends the press straight to the tab's handler. ProcessEvent returns after the handler has
    // run, so the new tab can be checked at once.
    void SwitchTab(FormReadData& w, wxTopTabButton* tab)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(tab);
        down.SetId(tab->GetId());
        tab->GetEventHandler()->ProcessEvent(down);
        (void)w;
    }
};

TEST_F(Readout, NothingStoredGivesBlankRowsWithTheirNumbers)
{
    // Set near the end of the lambda, to show that the second half of the inspection was reached.
    bool probeView = false;
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        EXPECT_TRUE(w.measDataList.empty());
        // The two lists treat missing data differently: measurements that are not stored have no
        // entry, while the logs keep a hundred entries, blank or not.
        EXPECT_EQ(w.logDataList.size(), 100u);
        EXPECT_EQ(Labels(w.gridMeasData), Numbered(10, 2)) << "the data-No. view";
        for (int r = 0; r < w.gridMeasData->GetNumberRows(); ++r)
            EXPECT_TRUE(RowBlank(w.gridMeasData, r)) << r;
        EXPECT_EQ(Labels(w.gridLogData), Numbered(100, 3));
        for (int r = 0; r < w.gridLogData->GetNumberRows(); ++r)
            EXPECT_TRUE(RowBlank(w.gridLogData, r)) << r;
        EXPECT_EQ(w.measGridRowTexts.size(), 10u);
        EXPECT_TRUE(w.memErrorLogList.empty());

        // The filter and the number are plain fields and change nothing on screen by themselves.
        // Reset then lays out the rows for the new view and Populate fills them, so the two calls
        // go in this order.
        w.measDataFilter = FormReadData::ID_RB_PROBE_NO;
        w.selProbeNo = 1;
        w.ResetMeasDataGrid();
        w.PopulateMeasDataGrid();
        probeView = true;
        EXPECT_EQ(Labels(w.gridMeasData), Numbered(100, 3)) << "the probe-No. view";
        EXPECT_EQ(w.gridMeasData->GetCornerLabel(), Tr("READDATA_GRID_DATA_NO_COL"));
    }));
    EXPECT_TRUE(probeView);
    // Every data number asked once, in order, then every log (with no logs
    // stored the SDK asks only their number, "LIR,0", each time).
    std::vector<std::string> reads;
    int logReads = 0;
    for (const std::string& c : Commands()) {
        // rfind with position 0 looks at the start of the string only, so this is a test for the
        // prefix.
        if (c.rfind("SDR,", 0) == 0)
            reads.push_back(c);
        else if (c.rfind("LIR,", 0) == 0)
            ++logReads;
    }
    ASSERT_EQ(reads.size(), 100u);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(reads[static_cast<size_t>(n - 1)], "SDR," + std::to_string(n));
    // A lower bound, because one log step may send more than one LIR command.
    EXPECT_GE(logReads, 100);
    EXPECT_EQ(m_window->readDataWindow, nullptr) << "destroyed after its run";
}

TEST_F(Readout, StoredRecordsInBothViews)
{
    // Stored before the window is opened, since the window takes its data from the load that runs
    // as it opens.
    m_sim->Update([](mxsim::Instrument& in) {
        mxsim::SetStoredMeasurement(in, 4, Stored({1, 3}));
        mxsim::SetStoredMeasurement(in, 6, Stored({3}));
    });
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        // A stored number fills a slot for each of the ten probes, also for those without data:
        // two numbers give 20 entries although only three probe lines hold values.
        EXPECT_EQ(w.measDataList.size(), 20u) << "ten slots of each stored number";
        // Data number 4 is not shown first: data number 1 is.
        w.selDataNo = 4;
        w.ResetMeasDataGrid();
        w.PopulateMeasDataGrid();
        ASSERT_EQ(w.gridMeasData->GetNumberRows(), 10);
        EXPECT_EQ(Labels(w.gridMeasData), Numbered(10, 2));
        EXPECT_FALSE(RowBlank(w.gridMeasData, 0)) << "probe 1";
        EXPECT_TRUE(RowBlank(w.gridMeasData, 1));
        EXPECT_FALSE(RowBlank(w.gridMeasData, 2)) << "probe 3";
        // Column 25 is the last of the 26 and shows the serial that Stored() made from the probe
        // number.
        EXPECT_EQ(w.gridMeasData->GetCellValue(0, 25), "00000001");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 25), "00000003");
        // Stored() sets just the probe, X and the serial, so this text and those in the checks
        // below come from the simulator's own defaults for a line.
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 21), "05");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 22), "PANEL A");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 24), "MX-P73");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 23), Tr("USERCAL_TABLE_CALMODE_RGBW_MATRIX"));
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 0), "2023/04/05");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 1), "10:20:30");
        EXPECT_EQ(w.measGridRowTexts.size(), 10u);
        EXPECT_EQ(w.measGridRowTexts[2].size(), 26u);
        // Paints what is pending, so that the screenshot shows the rows just filled in.
        w.Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "readout_measurements"));

        w.measDataFilter = FormReadData::ID_RB_PROBE_NO;
        w.selProbeNo = 3;
        w.ResetMeasDataGrid();
        w.PopulateMeasDataGrid();
        const std::vector<wxString> labels = Labels(w.gridMeasData);
        EXPECT_EQ(labels, Numbered(100, 3));
        // In the probe view row r stands for data number r + 1, so the stored numbers 4 and 6 are
        // rows 3 and 5.
        for (int r = 0; r < 100; ++r)
            EXPECT_EQ(RowBlank(w.gridMeasData, r), r != 3 && r != 5) << "row " << labels[r];
        // Counts the rows with a record behind them, whereas measGridRowTexts below has a text for
        // each of the hundred rows.
        EXPECT_EQ(w.measDataRows.size(), 2u);
        EXPECT_EQ(w.measGridRowTexts.size(), 100u);
    }));
}

TEST_F(Readout, AMemoryErrorLogIsYellowAndTheLogTabWarnsEachTime)
{
    m_sim->Update([](mxsim::Instrument& in) {
        std::vector<mxsim::IntervalLog> logs(3);
        for (mxsim::IntervalLog& log : logs)
            log.measurements.resize(4);
        mxsim::SetIntervalLogs(in, logs);
    });
    // The second log's read answers with error 31. That one log becomes the memory error, with
    // number 2 counted from one and grid row 1 counted from zero.
    m_sim->InjectFor("LIR,2", mxsim::Fault::Er(31));
    // One answer for each of the two switches to the log tab below.
    TestSupport::AnsweredBoxes boxes({4, 4});
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ASSERT_EQ(w.memErrorLogList.size(), 1u);
        EXPECT_EQ(w.memErrorLogList[0].logNo, 2);
        EXPECT_EQ(w.gridLogData->GetCellValue(0, 2), "4");
        EXPECT_EQ(w.gridLogData->GetCellValue(0, 0), "2023/04/05 10:00:00");
        EXPECT_EQ(w.gridLogData->GetCellTextColour(1, 0), wxColour(255, 255, 0));
        EXPECT_EQ(w.gridLogData->GetCellValue(1, 0), "----");
        // The cells show "----" as in an empty row, so the colour and this flag are what tell a
        // damaged log from one that was not stored, such as index 3.
        EXPECT_FALSE(w.logDataList[1].isBlank) << "the memory-error row is kept";
        EXPECT_TRUE(w.logDataList[3].isBlank);
        SwitchTab(w, w.tabLogData);
        EXPECT_EQ(w.curTab, FormReadData::ID_TAB_LOG_DATA);
        EXPECT_FALSE(w.btnDelete->IsShown());
        w.Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "readout_logs"));
        // Leaving the log tab and coming back must bring the warning a second time.
        SwitchTab(w, w.tabMeasData);
        SwitchTab(w, w.tabLogData);
    }));
    EXPECT_EQ(SubWindowsKit::Messages(boxes),
              (std::vector<wxString>{Tr("MSG_READDATA_INVALID_LOG_DATA"), Tr("MSG_READDATA_INVALID_LOG_DATA")}));
    // front() on an empty list is undefined, and the check above does not end the test when it
    // fails.
    if (!boxes.shown.empty())
        EXPECT_EQ(boxes.shown.front().title, Tr("READDATA_TITLE"));
}

TEST_F(Readout, TheProgressWindowCountsDownOnceItHasTenSteps)
{
    // Slower replies keep the load running long enough for the script to see the progress window
    // and its changing text.
    m_sim->InjectFor("SDR", mxsim::Fault::Delay(40), 100);
    std::vector<wxString> counters;
    bool shot = false;
    const wxString estimating = Tr("MSG_READDATA_READING_REMAINING_TIME_ESTIMATING");
    // Looks the window up anew at each call, because it comes and goes with the load and a kept
    // pointer could outlive it.
    const auto progressWindow = []() -> FormProgress* {
        for (wxWindow* top : TestSupport::ShownTopLevelWindows())
            if (auto* p = dynamic_cast<FormProgress*>(top))
                return p;
        return nullptr;
    };
    ASSERT_TRUE(OpenAndInspect([&](FormReadData&) {},
                               [&](TestSupport::ModalScript& script) {
                                   script
                                       .WaitFor(
                                           [&] {
                                               FormProgress* p = progressWindow();
                                               if (p == nullptr)
                                                   return false;
                                               const wxString text = p->GetCounterText()->GetLabel();
                                               // Keeps a text only when it differs from the last
                                               // one, so counters is the sequence of texts shown
                                               // and not one entry per poll.
                                               if (counters.empty() || counters.back() != text)
                                                   counters.push_back(text);
                                               // At 20 per cent of the 200 steps 40 are done, well
                                               // past the ten that an estimate needs.
                                               return FormReadData::loadProgress_Pctg >= 20 && text != estimating;
                                           },
                                           "a remaining time")
                                       .Then([&] {
                                           // The load goes on between the wait and this step, so
                                           // the window may be gone by now; shot then stays false
                                           // and fails the test.
                                           if (FormProgress* p = progressWindow())
                                               shot = TestSupport::WriteScreenshot(TestSupport::CaptureWindow(p),
                                                                                   "readout_loading");
                                       });
                               }));
    // At least the estimating text and one remaining time.
    ASSERT_GE(counters.size(), 2u);
    EXPECT_EQ(counters.front(), estimating);
    EXPECT_NE(counters.back(), estimating);
    int seconds = -1;
    // sscanf returns the number of values it converted, so 1 means that a number followed "About
    // ". The literal is English and ties this check to the English texts.
    EXPECT_EQ(std::sscanf(counters.back().utf8_str().data(), "About %d s remaining", &seconds), 1) << counters.back();
    EXPECT_GE(seconds, 0);
    EXPECT_TRUE(shot);
}

TEST_F(Readout, ALoadThatFailsShowsItsTextAndNoWindow)
{
    struct Case {
        const char* name;
        // Passed on as duringLoad, so it adds its steps ahead of the wait for the readout window.
        std::function<void(TestSupport::ModalScript&)> fault;
    };
    const Case cases[] = {
        {"remote mode lost during the load",
         [&](TestSupport::ModalScript& script) {
             // Waits until the load is under way, so that remote mode is lost between two steps
             // and not before the first. 5 per cent is step 10 of 200.
             script.WaitFor([] { return FormReadData::loadProgress_Pctg >= 5; }, "five per cent").Then([&] {
                 m_sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
             });
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::AnsweredBoxes boxes({4, 4, 4});
        EXPECT_FALSE(OpenAndInspect([](FormReadData&) {}, c.fault));
        ASSERT_FALSE(boxes.shown.empty());
        EXPECT_EQ(boxes.shown.front().message, Tr("MSG_READDATA_READING_FAILED"));
        EXPECT_EQ(m_window->readDataWindow, nullptr);
        // A failed load must also leave the main window free to open another child window.
        EXPECT_FALSE(m_window->IsChildWindowOpen());
    }
}

// ---- Selection, copying and deleting ------------------------------------------------

wxString ClipboardText()
{
    wxString text;
    // The text stays empty when the clipboard cannot be opened or holds no text. Close() belongs
    // to a successful Open(), hence its place inside the block.
    if (wxTheClipboard->Open()) {
        wxTextDataObject data;
        if (wxTheClipboard->GetData(data))
            text = data.GetText();
        wxTheClipboard->Close();
    }
    return text;
}

// Puts a tab between the texts but none in front of the first: "a", "b", "c" joined from index 1
// give "b", a tab, "c".
wxString Joined(const std::vector<wxString>& texts, size_t from = 0)
{
    wxString line;
    for (size_t i = from; i < texts.size(); ++i)
        line << (i > from ? "\t" : "") << texts[i];
    return line;
}

// A button's press and release as the mouse makes them.
void Click(wxCustom2Button* button)
{
    // The pressed state is set directly and only the release goes through the handler. The event
    // is handled before Click returns, including any question the button asks, so callers can
    // check the outcome on the next line.
    button->SetPressed(true);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(button);
    up.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(up);
}

// Shows the measurements by probe or by data number. The conditional expression below picks the
// field that receives number, so the other view keeps its own selection.
void ShowView(FormReadData& w, int filter, int number)
{
    w.measDataFilter = filter;
    (filter == FormReadData::ID_RB_PROBE_NO ? w.selProbeNo : w.selDataNo) = number;
    w.ResetMeasDataGrid();
    w.PopulateMeasDataGrid();
}

// Adds stored data for four numbers: 4 and 5 hold probes 1 and 3, 7 holds probe 2, and 10 holds
// probe 1. The row and delete checks of the tests below rest on this layout.
class ReadoutStored : public Readout {
protected:
    void SetUp() override
    {
        Readout::SetUp();
        m_sim->Update([](mxsim::Instrument& in) {
            mxsim::SetStoredMeasurement(in, 4, Stored({1, 3}));
            mxsim::SetStoredMeasurement(in, 5, Stored({1, 3}));
            mxsim::SetStoredMeasurement(in, 7, Stored({2}));
            mxsim::SetStoredMeasurement(in, 10, Stored({1}));
        });
    }
    // The delete commands sent since the log was last cleared, in the order they went out. Tests
    // with several steps call ClearLog() between them to keep the steps apart.
    std::vector<std::string> Deletes() const
    {
        std::vector<std::string> sent;
        for (const std::string& c : Commands())
            if (c.rfind("SDD,", 0) == 0)
                sent.push_back(c);
        return sent;
    }
};

TEST_F(ReadoutStored, TheCopyTextsOfTheSelection)
{
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ShowView(w, FormReadData::ID_RB_DATA_NO, 4);
        wxCustomGrid* g = w.gridMeasData;
        // A reference to the window's own row texts. The expected strings are built from it, so
        // this test checks which cells are copied and how they are separated, not what they
        // contain.
        const auto& t = w.measGridRowTexts;
        ASSERT_EQ(t.size(), 10u);
        const auto copy = [&] {
            w.DoCopyToClipboard(false);
            return ClipboardText();
        };

        // The traces in this lambda add up, so a failure lists the earlier steps as well as the
        // current one.
        SCOPED_TRACE("rows 2 and 3 fully selected");
        g->ClearSelection();
        g->SelectRow(1);
        // The second argument adds to the selection; without it row 1 would be dropped again.
        g->SelectRow(2, true);
        // A fully selected row starts with its number, counted from one and without padding: grid
        // row 1 gives "2", although its label is "02".
        EXPECT_EQ(copy(), "2\t" + Joined(t[1]) + "\n3\t" + Joined(t[2]));

        SCOPED_TRACE("two cells of one row");
        g->ClearSelection();
        g->SelectBlock(0, 2, 0, 2);
        g->SelectBlock(0, 5, 0, 5, true);
        // Single cells come without a row number, and the columns between them leave no gap:
        // columns 2 and 5 are one tab apart.
        EXPECT_EQ(copy(), t[0][2] + "\t" + t[0][5]);

        SCOPED_TRACE("cells in two rows");
        g->ClearSelection();
        g->SelectBlock(0, 2, 2, 3);
        EXPECT_EQ(copy(), t[0][2] + "\t" + t[0][3] + "\n" + t[1][2] + "\t" + t[1][3] + "\n" + t[2][2] + "\t" + t[2][3]);

        SCOPED_TRACE("the corner");
        g->ClearSelection();
        // The corner's pressed state is set by hand next to SelectAll(), and it is cleared after
        // the copy so that the later steps start without it.
        g->setCornerUpperLeftPressed(true);
        g->SelectAll();
        wxString all;
        for (size_t r = 0; r < t.size(); ++r)
            all << (r ? "\n" : "") << wxString::Format("%i", static_cast<int>(r) + 1) << "\t" << Joined(t[r]);
        EXPECT_EQ(copy(), all);
        g->setCornerUpperLeftPressed(false);

        SCOPED_TRACE("a partly selected row without column 0, after a row-label click");
        g->ClearSelection();
        g->SelectBlock(2, 2, 2, 3);
        w.isRowLabelSelection = true;
        // After a row-label click the full row layout is kept with empty fields. The three tabs
        // stand behind an empty number and the unselected columns 0 and 1; columns 2 and 3 follow.
        wxString line = "\t\t\t" + t[2][2] + "\t" + t[2][3];
        // One more tab for each column after 3, so the line has as many fields as a complete row.
        for (int c = 4; c < FormReadData::kMeasColumns; ++c)
            line << "\t";
        EXPECT_EQ(copy(), line);
        EXPECT_FALSE(w.isRowLabelSelection) << "a copy ends the row-label selection";

        SCOPED_TRACE("nothing selected leaves the clipboard as it was");
        g->ClearSelection();
        EXPECT_EQ(copy(), line);
    }));
}

TEST_F(ReadoutStored, TheContextMenuCopiesAndAClickInsideKeepsTheSelection)
{
    // One answer for each of the two right clicks below.
    TestSupport::AnsweredMenus menus({1, 1});
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ShowView(w, FormReadData::ID_RB_DATA_NO, 4);
        wxCustomGrid* g = w.gridMeasData;
        g->ClearSelection();
        g->SelectBlock(0, 0, 2, 4);
        // Row 1, column 2 lies within the selected block, which spans rows 0 to 2 and columns 0 to
        // 4.
        wxGridEvent inside(g->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, g, 1, 2);
        g->GetEventHandler()->ProcessEvent(inside);
        EXPECT_TRUE(g->IsInSelection(0, 0) && g->IsInSelection(2, 4)) << "a click inside keeps the selection";
        // Three lines have two line breaks between them and none at the end.
        EXPECT_EQ(ClipboardText().Freq('\n'), 2) << "three rows copied";
        ASSERT_EQ(menus.shown.size(), 1u);
        EXPECT_EQ(menus.shown[0], std::vector<wxString>{Tr("READDATA_CONTEXT_CLIPBOARD")});
        w.Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "readout_context_menu_copy"));

        wxGridEvent outside(g->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, g, 5, 7);
        g->GetEventHandler()->ProcessEvent(outside);
        EXPECT_FALSE(g->IsInSelection(0, 0)) << "a click outside replaces it";
        EXPECT_TRUE(g->IsInSelection(5, 7));
        EXPECT_EQ(ClipboardText(), w.measGridRowTexts[5][7]);

        EXPECT_EQ(w.Alert(static_cast<FormReadData::ALERT_TYPE>(3), "t", "m"), 16);
    }));
}

TEST_F(ReadoutStored, TheFilterRadiosAndSpins)
{
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        // The button's value is set and its event sent separately, which together stand for a
        // click by the user.
        w.rbProbeNo->SetValue(true);
        wxCommandEvent probe(wxEVT_RADIOBUTTON, FormReadData::ID_RB_PROBE_NO);
        probe.SetEventObject(w.rbProbeNo);
        w.rbProbeNo->GetEventHandler()->ProcessEvent(probe);
        EXPECT_EQ(w.measDataFilter, FormReadData::ID_RB_PROBE_NO);
        EXPECT_FALSE(w.rbDataNo->GetValue());
        EXPECT_FALSE(w.spinDataNo->IsEnabled());
        EXPECT_EQ(w.gridMeasData->GetNumberRows(), 100);
        // A stored number has a slot for all ten probes, so number 7 counts here although it holds
        // data for probe 2 only.
        EXPECT_EQ(w.measDataRows.size(), 4u) << "probe 1's slot under numbers 4, 5, 7 and 10";

        w.rbDataNo->SetValue(true);
        wxCommandEvent data(wxEVT_RADIOBUTTON, FormReadData::ID_RB_DATA_NO);
        data.SetEventObject(w.rbDataNo);
        w.rbDataNo->GetEventHandler()->ProcessEvent(data);
        w.spinDataNo->SetValue(100);
        wxCommandEvent text(wxEVT_TEXT, FormReadData::ID_SPIN_DATA_NO);
        // The event carries no text of its own, so the handler has to take the number from the
        // spin control. That is why the same event object can be sent again after the value is
        // changed.
        w.spinDataNo->GetTextCtrl()->GetEventHandler()->ProcessEvent(text);
        EXPECT_EQ(w.selDataNo, 100);
        // Nothing is stored under number 100, yet the view keeps its ten rows.
        EXPECT_EQ(w.gridMeasData->GetNumberRows(), 10);
        w.spinDataNo->SetValue(10);
        w.spinDataNo->GetTextCtrl()->GetEventHandler()->ProcessEvent(text);
        EXPECT_EQ(w.gridMeasData->GetCellValue(0, 25), "00000001") << "data number 10, probe 1";
    }));
}

TEST_F(ReadoutStored, DeletingByDataNumberAndByRows)
{
    // Five answers for the five boxes listed at the end: three questions and two messages.
    TestSupport::AnsweredBoxes boxes({4, 4, 4, 4, 4});
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        SCOPED_TRACE("the data-number view on number 5");
        ShowView(w, FormReadData::ID_RB_DATA_NO, 5);
        Click(w.btnDelete);
        // The last field is the data number. The whole number goes in one command, whatever probes
        // it holds.
        EXPECT_EQ(Deletes(), std::vector<std::string>{"SDD,0,5"});
        for (int r = 0; r < 10; ++r)
            EXPECT_TRUE(RowBlank(w.gridMeasData, r)) << r;
        // The deletion selects rows, marks the window busy and shows an information window on its
        // way; these three checks see that nothing of it remains.
        EXPECT_FALSE(w.gridMeasData->IsSelection());
        EXPECT_FALSE(w.isBusy);
        EXPECT_EQ(w.infoWindow, nullptr);

        SCOPED_TRACE("the probe view, rows 4 and 10");
        // Without this, the SDD command of the step before would turn up in the next Deletes().
        ClearLog();
        ShowView(w, FormReadData::ID_RB_PROBE_NO, 1);
        w.gridMeasData->SelectRow(3);
        w.gridMeasData->SelectRow(9, true);
        Click(w.btnDelete);
        // One command per selected row, in rising order: rows 3 and 9 are data numbers 4 and 10.
        EXPECT_EQ(Deletes(), (std::vector<std::string>{"SDD,0,4", "SDD,0,10"}));
        EXPECT_TRUE(RowBlank(w.gridMeasData, 3));
        EXPECT_TRUE(RowBlank(w.gridMeasData, 9));
        // Rows were selected in the view of probe 1, but the instrument deletes by data number, so
        // the other probes of that number must be gone as well.
        ShowView(w, FormReadData::ID_RB_PROBE_NO, 3);
        EXPECT_TRUE(RowBlank(w.gridMeasData, 3)) << "probe 3 of number 4 went with it";

        SCOPED_TRACE("only blank rows selected");
        ClearLog();
        ShowView(w, FormReadData::ID_RB_PROBE_NO, 2);  // number 7 holds probe 2
        // Row 20 is data number 21, which holds nothing. The result is a message and no command at
        // all.
        w.gridMeasData->SelectRow(20);
        Click(w.btnDelete);
        EXPECT_TRUE(Deletes().empty());

        SCOPED_TRACE("a refused delete-all keeps the data");
        m_sim->InjectFor("SDD", mxsim::Fault::Er(10));
        Click(w.btnDeleteAll);
        // Number 0 stands for all data in this command. The blank-row step sent nothing, so this
        // is the single entry since the log was cleared.
        EXPECT_EQ(Deletes(), std::vector<std::string>{"SDD,0,0"});
        EXPECT_FALSE(w.measDataList.empty()) << "nothing the instrument kept leaves the window";
        // Number 7 is the one left by now, as 4, 5 and 10 were deleted above.
        ShowView(w, FormReadData::ID_RB_DATA_NO, 7);
        EXPECT_FALSE(RowBlank(w.gridMeasData, 1)) << "number 7, probe 2";
    }));
    EXPECT_EQ(SubWindowsKit::Messages(boxes),
              (std::vector<wxString>{Tr("MSG_READDATA_CONF_DELETE_DATA"), Tr("MSG_READDATA_CONF_DELETE_DATA"),
                                     Tr("MSG_READDATA_NO_SELECTED_DATA"), Tr("MSG_READDATA_CONF_DELETE_ALL"),
                                     Tr("MSG_READDATA_MEAS_DATA_ALL_DELETE_FAILED")}));
}

TEST_F(ReadoutStored, ARefusedDeleteStaysShownAndACancelLeavesNoSelection)
{
    m_sim->InjectFor("SDD", mxsim::Fault::Er(10));
    // The first two answers accept the question and close the failure message; 16 cancels the
    // second question.
    TestSupport::AnsweredBoxes boxes({4, 4, 16});
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ShowView(w, FormReadData::ID_RB_DATA_NO, 4);
        Click(w.btnDelete);
        EXPECT_FALSE(RowBlank(w.gridMeasData, 0)) << "the instrument kept number 4";
        Click(w.btnDelete);
        // In the data-number view the button selects the rows itself before it asks, so a cancel
        // has to take that selection back.
        EXPECT_FALSE(w.gridMeasData->IsSelection()) << "the select-all went with the cancel";
        EXPECT_FALSE(RowBlank(w.gridMeasData, 0));
    }));
    EXPECT_EQ(SubWindowsKit::Messages(boxes),
              (std::vector<wxString>{Tr("MSG_READDATA_CONF_DELETE_DATA"), Tr("MSG_READDATA_DELETE_FAILED"),
                                     Tr("MSG_READDATA_CONF_DELETE_DATA")}));
}

TEST_F(Readout, DeletingAllLogsWhenOnlyMemoryErrorLogsRemain)
{
    m_sim->Update([](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, std::vector<mxsim::IntervalLog>(2)); });
    m_sim->InjectFor("LIR,1", mxsim::Fault::Er(31));
    // Three answers for two expected boxes: a warning at the second switch would use the third and
    // show up in the list compared below.
    TestSupport::AnsweredBoxes boxes({4, 4, 4});
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        SwitchTab(w, w.tabLogData);
        Click(w.btnDeleteAll);
        EXPECT_TRUE(w.memErrorLogList.empty());
        EXPECT_EQ(w.gridLogData->GetNumberRows(), 100);
        // The row of the damaged log is blank again too, although a memory error had kept it
        // before.
        EXPECT_TRUE(RowBlank(w.gridLogData, 0));
        SwitchTab(w, w.tabMeasData);
        SwitchTab(w, w.tabLogData);
    }));
    EXPECT_EQ(SubWindowsKit::Messages(boxes),
              (std::vector<wxString>{Tr("MSG_READDATA_INVALID_LOG_DATA"), Tr("MSG_READDATA_CONF_DELETE_ALL")}))
        << "asked once, no warning afterwards";
}

TEST_F(ReadoutStored, TheDeleteQuestionOverTheProbeView)
{
    bool written = false;
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ShowView(w, FormReadData::ID_RB_PROBE_NO, 1);
        w.gridMeasData->SelectRow(3);
        w.gridMeasData->SelectRow(4, true);
        // No prepared box answers here: the real message box opens, and this script finds it,
        // takes the picture and closes it.
        TestSupport::ModalScript script(std::chrono::seconds(30));
        // Filled by the wait below and used in the step after it, which runs only once a modal box
        // was found.
        wxCustomMessageBox* box = nullptr;
        script
            .WaitFor(
                [&] {
                    for (wxWindow* top : TestSupport::ShownTopLevelWindows())
                        if ((box = dynamic_cast<wxCustomMessageBox*>(top)) != nullptr && box->IsModal())
                            return true;
                    return false;
                },
                "the question")
            .Then([&] {
                // Captures the screen over the window's area and not the window alone, so that the
                // box lying on top of it is in the picture.
                written = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(w.GetScreenRect()),
                                                       "readout_delete_question");
                // The rows must still be selected while the question is open, so that the user
                // sees what it is about.
                EXPECT_TRUE(w.gridMeasData->IsInSelection(3, 0) && w.gridMeasData->IsInSelection(4, 0));
                box->EndModal(16);
            });
        // Has to run before the click, which does not return until the question is closed.
        script.Start();
        Click(w.btnDelete);
        EXPECT_TRUE(script.Finished());
    }));
    EXPECT_TRUE(written);
    EXPECT_TRUE(Deletes().empty()) << "cancelled";
}

// ---- Saving to files -----------------------------------------------------------------

wxString TempFolder()
{
    // The call also creates the file, so that has to be removed before a folder can take its name.
    wxString folder = wxFileName::CreateTempFileName("vistrel-readout");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

// The whole file as UTF-8 text, or an empty string when it cannot be opened. Binary mode leaves
// the line ends as they are on disk.
wxString FileText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

std::vector<wxString> FilesIn(const wxString& folder)
{
    std::vector<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    // A directory listing comes in no fixed order; sorting lets a test compare the names with a
    // list.
    std::sort(names.begin(), names.end());
    return names;
}

// One log per entry of counts, with that many measurements. Log k runs from 10:k to 11:k on the
// same day, so the file names made from the times differ: k = 2 starts at 10:02 and gives
// 20230405-100200.
std::vector<mxsim::IntervalLog> Logs(const std::vector<int>& counts)
{
    std::vector<mxsim::IntervalLog> logs;
    for (size_t k = 0; k < counts.size(); ++k) {
        mxsim::IntervalLog log;
        log.start = {2023, 4, 5, 10, static_cast<int>(k), 0};
        log.end = {2023, 4, 5, 11, static_cast<int>(k), 0};
        log.measurements.resize(static_cast<size_t>(counts[k]));
        logs.push_back(log);
    }
    return logs;
}

FormProgress* ShownProgressWindow()
{
    for (wxWindow* top : TestSupport::ShownTopLevelWindows())
        if (auto* p = dynamic_cast<FormProgress*>(top))
            return p;
    return nullptr;
}

TEST_F(ReadoutStored, AMeasurementSaveAndAFailedReadThatKeepsTheOldFile)
{
    const wxString folder = TempFolder();
    std::vector<Chroma::Seams::FileRequest> asked;
    Chroma::Seams::SetFileAnswer([&](const Chroma::Seams::FileRequest& r) -> std::optional<wxString> {
        asked.push_back(r);
        return folder + "/stored";
    });
    // One answer, for the failed save; the two saves that work show no box.
    TestSupport::AnsweredBoxes boxes({4});
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ShowView(w, FormReadData::ID_RB_DATA_NO, 4);
        Click(w.btnFileSave);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked[0].save);
        EXPECT_EQ(asked[0].file, wxString::Format(Tr("SAVE_READDATA_FILENAME_MEASUREMENT"), "DATA4"));
        wxTextFile saved(folder + "/stored.csv");
        ASSERT_TRUE(saved.Open()) << "the csv extension added";
        ASSERT_GE(saved.GetLineCount(), 3u) << "a header and a row per stored record";
        const wxString text = FileText(folder + "/stored.csv");
        EXPECT_LT(text.Find("00000001"), text.Find("00000003")) << "in the instrument's order";

        // A read that fails part-way leaves the file as it was.
        ASSERT_TRUE(wxFFile(folder + "/stored.csv", "wb").Write("old contents"));
        // A reply that starts with error 31 and goes on with ten probe lines, each a "P" with its
        // number and 21 commas, so without a single value.
        std::string reply = "ER31\r";
        for (int probe = 1; probe <= 10; ++probe)
            reply += "P" + std::to_string(probe) + std::string(21, ',') + "\r";
        // With -1 the fault stays until ClearFaults(), so asking again does not help. The next
        // save is for probe 3, which number 4 holds too, and needs it gone.
        m_sim->InjectFor("SDR,4", mxsim::Fault::Garbage(reply), -1);
        Click(w.btnFileSave);
        EXPECT_EQ(FileText(folder + "/stored.csv"), "old contents");
        m_sim->ClearFaults();

        ShowView(w, FormReadData::ID_RB_PROBE_NO, 3);
        Click(w.btnFileSave);
        // The failed save counts as well: the file name is asked for before the data is read.
        ASSERT_EQ(asked.size(), 3u);
        EXPECT_EQ(asked[2].file, wxString::Format(Tr("SAVE_READDATA_FILENAME_MEASUREMENT"), "P3"));
    }));
    // The file named, then the SDK's reason for the failed read.
    const std::vector<wxString> shown = SubWindowsKit::Messages(boxes);
    ASSERT_EQ(shown.size(), 1u);
    // "\x01" takes the place of the second text, the reason. Cutting the message at this mark
    // leaves the part that names the file, which can be compared whatever reason follows.
    const wxString named =
        Chroma::CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", folder + "/stored.csv", "\x01");
    EXPECT_TRUE(shown[0].StartsWith(named.BeforeFirst('\x01'))) << shown[0];
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

// The stored measurements over each kind of target: a file, a link or a
// hard link is replaced, not written through; anything else leaves what is
// there byte for byte and the message names the file.
TEST_F(ReadoutStored, AMeasurementSaveOverEachKindOfTarget)
{
    const wxString folder = TempFolder();
    wxString answer;
    // answer is captured by reference, so assigning to it before a click decides where that click
    // saves.
    Chroma::Seams::SetFileAnswer([&](const Chroma::Seams::FileRequest&) -> std::optional<wxString> { return answer; });
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ShowView(w, FormReadData::ID_RB_DATA_NO, 4);
        // The first save goes to a plain new file. Its bytes are what every later save that works
        // has to produce.
        answer = folder + "/reference.csv";
        Click(w.btnFileSave);
        const std::string bytes = mxtest::ReadBytes(answer.utf8_string());
        // The data has to be longer than this limit, or a write stopped by it could still take
        // everything.
        ASSERT_GT(bytes.size(), mxtest::kWriteLimit);
        for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
            SCOPED_TRACE(c.what);
            // A folder for each kind, so that what one case leaves behind cannot affect the next.
            const wxString below = folder + "/" + std::to_string(static_cast<int>(c.kind));
            ASSERT_TRUE(wxFileName::Mkdir(below));
            mxtest::SaveTarget target(below.utf8_string(), c.kind);
            ASSERT_TRUE(target.IsOk());
            answer = wxString::FromUTF8(target.Path());
            // Made anew in each turn, so that the messages checked below belong to this case
            // alone.
            TestSupport::AnsweredBoxes boxes({4});
            // Brackets the click alone: whatever the target sets up for the save is over before
            // the checks read the files.
            ASSERT_TRUE(target.BeginSave());
            Click(w.btnFileSave);
            target.EndSave();
            if (c.saves) {
                EXPECT_TRUE(boxes.shown.empty());
                target.ExpectSaved(bytes);
                continue;
            }
            target.ExpectUntouched();
            const std::vector<wxString> shown = SubWindowsKit::Messages(boxes);
            ASSERT_EQ(shown.size(), 1u);
            EXPECT_NE(shown[0].Find(answer), wxNOT_FOUND) << shown[0];
        }
    }));
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(Readout, SeveralLogsSaveIntoTheirFilesAndAnUnwritableOneIsReported)
{
    std::vector<mxsim::IntervalLog> logs = Logs({6, 6, 6, 6});
    // The file name is made from the two times, so equal times give equal names, and the second
    // file has to be told apart by "_002".
    logs[1].start = logs[0].start;  // the same times as the first
    logs[1].end = logs[0].end;
    m_sim->Update([&](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, logs); });
    m_sim->InjectFor("LDG", mxsim::Fault::Delay(60), -1);
    const wxString folder = TempFolder();
    Chroma::Seams::SetFileAnswer([&](const Chroma::Seams::FileRequest& r) -> std::optional<wxString> {
        // Several selected logs ask once for a folder and not for a file each.
        EXPECT_TRUE(r.chooseFolder);
        return folder;
    });
    // The third log's name is taken by a folder: it cannot be written.
    const wxString third = wxString::Format(Tr("SAVE_READDATA_FILENAME_LOG"), "20230405-100200", "20230405-110200");
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/" + third));
    TestSupport::AnsweredBoxes boxes({4});
    bool shot = false;
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        SwitchTab(w, w.tabLogData);
        w.gridLogData->SelectRow(0);
        w.gridLogData->SelectRow(1, true);
        w.gridLogData->SelectRow(2, true);
        w.gridLogData->SelectRow(3, true);
        // Row 50 would be log 51, and just four are stored.
        w.gridLogData->SelectRow(50, true);  // blank: dropped
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script
            .WaitFor(
                [&] {
                    FormProgress* p = ShownProgressWindow();
                    // Log 1 has six records, so nine done means three of the six records of log 2.
                    return p != nullptr && FormReadData::logSaveProgress.Snapshot().done >= 9 &&
                           p->GetCounterText()->GetLabel() != Tr("MSG_READDATA_READING_LOG_REMAINING_ESTIMATING");
                },
                "the second log half saved")
            .Then([&] {
                FormProgress* p = ShownProgressWindow();
                EXPECT_TRUE(p->GetMessageText()->GetLabel().StartsWith("Log 2")) << p->GetMessageText()->GetLabel();
                shot = TestSupport::WriteScreenshot(TestSupport::CaptureWindow(p), "readout_log_save_progress");
            });
        // Goes before the click because the click lasts until the saving is over.
        script.Start();
        Click(w.btnFileSave);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(FormReadData::_formProgress, nullptr) << "closed after the last log";
        EXPECT_EQ(FormReadData::_tmLogSaveTimer, nullptr);
    }));
    EXPECT_TRUE(shot);
    // One message for the log that could not be written; the fourth log is still saved after it.
    EXPECT_EQ(SubWindowsKit::Messages(boxes), std::vector<wxString>{Tr("MSG_READDATA_READING_LOG_SAVE_ERROR")});
    const wxString first = wxString::Format(Tr("SAVE_READDATA_FILENAME_LOG"), "20230405-100000", "20230405-110000");
    const wxString fourth = wxString::Format(Tr("SAVE_READDATA_FILENAME_LOG"), "20230405-100300", "20230405-110300");
    // The third name is the folder made above, still there and not replaced.
    EXPECT_EQ(FilesIn(folder), (std::vector<wxString>{first, first + "_002", third, fourth}));
    for (const wxString& name : {first, first + "_002", fourth}) {
        wxTextFile saved(folder + "/" + name);
        ASSERT_TRUE(saved.Open()) << name;
        EXPECT_GE(saved.GetLineCount(), 7u) << name << ": a header and six records";
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

TEST_F(Readout, ACancelledLogSaveWaitsForTheInstrumentAndSavesNoMore)
{
    // Forty records in the first log leave plenty of time to cancel after five; the second log
    // shows whether the saving goes on.
    m_sim->Update([&](mxsim::Instrument& in) { mxsim::SetIntervalLogs(in, Logs({40, 5})); });
    m_sim->InjectFor("LDG", mxsim::Fault::Delay(50), -1);
    const wxString folder = TempFolder();
    Chroma::Seams::SetFileAnswer([&](const Chroma::Seams::FileRequest&) -> std::optional<wxString> { return folder; });
    // No answers are prepared, as a cancelled save is expected to show no box.
    TestSupport::AnsweredBoxes boxes;
    bool shot = false;
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        SwitchTab(w, w.tabLogData);
        w.gridLogData->SelectRow(0);
        w.gridLogData->SelectRow(1, true);
        TestSupport::ModalScript script(std::chrono::seconds(60));
        script.WaitFor([&] { return FormReadData::logSaveProgress.Snapshot().done >= 5; }, "five records")
            .Then([&] {
                wxMouseEvent press(wxEVT_LEFT_DOWN);
                // Called directly, without an event going through the progress window; the
                // function is static and needs no window object.
                FormReadData::OnCancelSaveClick(press);
            })
            .WaitFor(
                [&] {
                    FormProgress* p = ShownProgressWindow();
                    // The window stays open after the cancel and shows the waiting text until the
                    // instrument has finished its current reply.
                    return p != nullptr && p->GetCounterText()->GetLabel() == Tr("MSG_READDATA_READING_WAIT_CANCEL");
                },
                "the cancel wait")
            .Then([&] {
                shot = TestSupport::WriteScreenshot(TestSupport::CaptureWindow(ShownProgressWindow()),
                                                    "readout_log_save_cancel");
            });
        script.Start();
        Click(w.btnFileSave);
        // By the time the click returns the progress window is closed and the save button can be
        // used again.
        EXPECT_EQ(FormReadData::_formProgress, nullptr);
        EXPECT_TRUE(w.btnFileSave->IsEnabled());
    }));
    EXPECT_TRUE(shot);
    EXPECT_TRUE(boxes.shown.empty()) << "a cancel is no error";
    // An upper bound: whether or not a file of the cancelled first log remains, there must be none
    // for the second.
    EXPECT_LE(FilesIn(folder).size(), 1u) << "the second log is not saved";
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
