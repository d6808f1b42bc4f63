// The memory readout window as the main window opens it: what a load of the
// simulated instrument's stored data shows, the log warning, the progress
// window, and the load's failures.
#include <string>
#include <vector>

#include "SubWindowsKit.h"
#include "memory/FormReadData.h"
#include "mxsim/instrument_data.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "widgets/FormProgress.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxTopTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("memory_readout_usb_test");

using Chroma::FormReadData;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

mxsim::StoredMeasurement Stored(const std::vector<int>& probes)
{
    mxsim::StoredMeasurement m;
    for (int p : probes) {
        mxsim::StoredProbe line;
        line.probe = p;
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

std::vector<wxString> Numbered(int count, int width)
{
    std::vector<wxString> labels;
    for (int i = 1; i <= count; ++i)
        labels.push_back(wxString::Format(wxString::Format("%%0%dd", width), i));
    return labels;
}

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
    void TearDown() override
    {
        Chroma::Seams::SetBoxAnswer(nullptr);
        SubWindowTest::TearDown();
    }

    // Opens the window from the main window's button; inspect runs once it
    // is shown modally, then it is closed. True when it came up.
    // duringLoad adds the steps that run while the load runs.
    bool OpenAndInspect(const std::function<void(FormReadData&)>& inspect,
                        const std::function<void(TestSupport::ModalScript&)>& duringLoad = nullptr)
    {
        bool opened = false;
        RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(120));
            if (duringLoad)
                duringLoad(script);
            script
                .WaitFor([&] { return m_window->readDataWindow != nullptr && m_window->readDataWindow->IsModal(); },
                         "the readout window")
                .Then([&] {
                    opened = true;
                    inspect(*m_window->readDataWindow);
                    m_window->readDataWindow->EndModal(16);
                });
            script.Start();
            Release(m_window->readDataButton);
        });
        return opened;
    }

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
    bool probeView = false;
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        EXPECT_TRUE(w.measDataList.empty());
        EXPECT_EQ(w.logDataList.size(), 100u);
        EXPECT_EQ(Labels(w.gridMeasData), Numbered(10, 2)) << "the data-No. view";
        for (int r = 0; r < w.gridMeasData->GetNumberRows(); ++r)
            EXPECT_TRUE(RowBlank(w.gridMeasData, r)) << r;
        EXPECT_EQ(Labels(w.gridLogData), Numbered(100, 3));
        for (int r = 0; r < w.gridLogData->GetNumberRows(); ++r)
            EXPECT_TRUE(RowBlank(w.gridLogData, r)) << r;
        EXPECT_EQ(w.measGridRowTexts.size(), 10u);
        EXPECT_TRUE(w.memErrorLogList.empty());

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
        if (c.rfind("SDR,", 0) == 0)
            reads.push_back(c);
        else if (c.rfind("LIR,", 0) == 0)
            ++logReads;
    }
    ASSERT_EQ(reads.size(), 100u);
    for (int n = 1; n <= 100; ++n)
        EXPECT_EQ(reads[static_cast<size_t>(n - 1)], "SDR," + std::to_string(n));
    EXPECT_GE(logReads, 100);
    EXPECT_EQ(m_window->readDataWindow, nullptr) << "destroyed after its run";
}

TEST_F(Readout, StoredRecordsInBothViews)
{
    m_sim->Update([](mxsim::Instrument& in) {
        mxsim::SetStoredMeasurement(in, 4, Stored({1, 3}));
        mxsim::SetStoredMeasurement(in, 6, Stored({3}));
    });
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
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
        EXPECT_EQ(w.gridMeasData->GetCellValue(0, 25), "00000001");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 25), "00000003");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 21), "05");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 22), "PANEL A");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 24), "MX-P73");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 23), Tr("USERCAL_TABLE_CALMODE_RGBW_MATRIX"));
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 0), "2023/04/05");
        EXPECT_EQ(w.gridMeasData->GetCellValue(2, 1), "10:20:30");
        EXPECT_EQ(w.measGridRowTexts.size(), 10u);
        EXPECT_EQ(w.measGridRowTexts[2].size(), 26u);
        w.Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "readout_measurements"));

        w.measDataFilter = FormReadData::ID_RB_PROBE_NO;
        w.selProbeNo = 3;
        w.ResetMeasDataGrid();
        w.PopulateMeasDataGrid();
        const std::vector<wxString> labels = Labels(w.gridMeasData);
        EXPECT_EQ(labels, Numbered(100, 3));
        for (int r = 0; r < 100; ++r)
            EXPECT_EQ(RowBlank(w.gridMeasData, r), r != 3 && r != 5) << "row " << labels[r];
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
    m_sim->InjectFor("LIR,2", mxsim::Fault::Er(31));
    TestSupport::AnsweredBoxes boxes({4, 4});
    ASSERT_TRUE(OpenAndInspect([&](FormReadData& w) {
        ASSERT_EQ(w.memErrorLogList.size(), 1u);
        EXPECT_EQ(w.memErrorLogList[0].logNo, 2);
        EXPECT_EQ(w.gridLogData->GetCellValue(0, 2), "4");
        EXPECT_EQ(w.gridLogData->GetCellValue(0, 0), "2023/04/05 10:00:00");
        EXPECT_EQ(w.gridLogData->GetCellTextColour(1, 0), wxColour(255, 255, 0));
        EXPECT_EQ(w.gridLogData->GetCellValue(1, 0), "----");
        EXPECT_FALSE(w.logDataList[1].isBlank) << "the memory-error row is kept";
        EXPECT_TRUE(w.logDataList[3].isBlank);
        SwitchTab(w, w.tabLogData);
        EXPECT_EQ(w.curTab, FormReadData::ID_TAB_LOG_DATA);
        EXPECT_FALSE(w.btnDelete->IsShown());
        w.Update();
        EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "readout_logs"));
        SwitchTab(w, w.tabMeasData);
        SwitchTab(w, w.tabLogData);
    }));
    EXPECT_EQ(SubWindowsKit::Messages(boxes),
              (std::vector<wxString>{Tr("MSG_READDATA_INVALID_LOG_DATA"), Tr("MSG_READDATA_INVALID_LOG_DATA")}));
    if (!boxes.shown.empty())
        EXPECT_EQ(boxes.shown.front().title, Tr("READDATA_TITLE"));
}

TEST_F(Readout, TheProgressWindowCountsDownOnceItHasTenSteps)
{
    m_sim->InjectFor("SDR", mxsim::Fault::Delay(40), 100);
    std::vector<wxString> counters;
    bool shot = false;
    const wxString estimating = Tr("MSG_READDATA_READING_REMAINING_TIME_ESTIMATING");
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
                                               if (counters.empty() || counters.back() != text)
                                                   counters.push_back(text);
                                               return FormReadData::loadProgress_Pctg >= 20 && text != estimating;
                                           },
                                           "a remaining time")
                                       .Then([&] {
                                           if (FormProgress* p = progressWindow())
                                               shot = TestSupport::WriteScreenshot(TestSupport::CaptureWindow(p),
                                                                                   "readout_loading");
                                       });
                               }));
    ASSERT_GE(counters.size(), 2u);
    EXPECT_EQ(counters.front(), estimating);
    EXPECT_NE(counters.back(), estimating);
    int seconds = -1;
    EXPECT_EQ(std::sscanf(counters.back().utf8_str().data(), "About %d s remaining", &seconds), 1) << counters.back();
    EXPECT_GE(seconds, 0);
    EXPECT_TRUE(shot);
}

TEST_F(Readout, ALoadThatFailsShowsItsTextAndNoWindow)
{
    struct Case {
        const char* name;
        std::function<void(TestSupport::ModalScript&)> fault;
    };
    const Case cases[] = {
        {"remote mode lost during the load",
         [&](TestSupport::ModalScript& script) {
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
        EXPECT_FALSE(m_window->IsChildWindowOpen());
    }
}

}  // namespace
