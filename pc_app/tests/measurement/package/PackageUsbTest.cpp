// Package runs through the measure button on a simulated MX-7 body: the
// package's results reach the grid, the chart and the current data at once
// with the package's duration; a failed package and a package without new
// results leave the lists as they were; an end event of an ended run is
// ignored. (The MX-9 series has no box-type body, so no package mode.)
#include <gtest/gtest.h>
#include <wx/image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "IntervalKit.h"
#include "StartKit.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxStatusPanel.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_package_usb_test");

using Chroma::FormMain;
using Chroma::MainTab;

class PackageUsb : public StartKit::StartTest {
protected:
    void OpenPackage(MainTab tab, int count)
    {
        OpenOn(MeasurementTest::Mx7Body(), false, tab, 3);
        ASSERT_EQ(m_window->measMode, 3);
        m_window->measParamText1->SetValue(std::to_string(count));
    }
    // A press in package mode, its confirmation answered with OK, awaited
    // until the run has ended.
    ::testing::AssertionResult Press(std::vector<int> answers = {4})
    {
        TestSupport::AnsweredBoxes boxes(std::move(answers));
        StartKit::Click(m_window);
        const ::testing::AssertionResult ended = TestSupport::WaitUntil(
            [&] { return !m_window->session().PackageFlg && m_window->session()._runningThreadCount == 0; },
            "the end of the package", std::chrono::seconds(30));
        TestSupport::ProcessPendingEvents();
        m_shown = boxes.shown;
        return ended;
    }
    // Thread events of the package's end that reached the window.
    int PackageEnds() const
    {
        int n = 0;
        for (int id : m_threadEvents)
            n += id == FormMain::ID_MSG_PACKAGE_STOP ? 1 : 0;
        return n;
    }
    void ExpectControlsBack()
    {
        EXPECT_FALSE(m_window->session().PackageFlg);
        EXPECT_TRUE(m_window->session()._isMeasureThreadFinished);
        EXPECT_EQ(m_window->session().ActiveRunSerial(), 0);
        EXPECT_EQ(m_window->infoWindow, nullptr);
        EXPECT_TRUE(m_window->measureButton->IsEnabled());
        EXPECT_TRUE(m_window->settingsButton->IsEnabled());
    }
    void ExpectFailedPackageChangesNothing(MainTab tab, const char* failing);
    std::vector<Chroma::Seams::ShownBox> m_shown;
};

TEST_F(PackageUsb, TwentyColourMeasurementsArriveAtOnce)
{
    OpenPackage(Chroma::MainTabColor, 20);
    // A row from before stays the first.
    MX_SDK::ColorMeasureData earlier;
    earlier.setY(1.0);
    m_window->session().MeasList.Append(earlier);
    m_window->colourTab().Add_DataGrid_Color(earlier, true);
    m_window->colourTab().chromaPlottedPoints.clear();
    int rowsWhenEventCame = -1;
    m_window->Bind(wxEVT_THREAD, [&](wxThreadEvent& event) {
        if (event.GetId() == FormMain::ID_MSG_PACKAGE_STOP)
            rowsWhenEventCame = m_window->colourTab().colorDataGrid->GetNumberRows();
        event.Skip();
    });
    ASSERT_TRUE(Press());
    ExpectControlsBack();
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].message, "Measure a package of 20 measurements?");
    // One package command, then the stored records read back.
    const std::vector<std::string> dtm = CommandsStarting("DTM");
    ASSERT_EQ(dtm, std::vector<std::string>{"DTM,20"}) << m_sim->Log().Dump();
    EXPECT_FALSE(CommandsStarting("DTR").empty()) << m_sim->Log().Dump();
    EXPECT_EQ(Measured(), 0);
    EXPECT_EQ(PackageEnds(), 1);
    // Nothing was shown before the package's end; then all twenty at once.
    EXPECT_EQ(rowsWhenEventCame, 1);
    ASSERT_EQ(m_window->session().MeasList.Size(), 21u);
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 21);
    ASSERT_EQ(m_window->colourTab().chromaPlottedPoints.size(), 20u);
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(0, 1), Chroma::Formatter::getY(earlier));
    for (size_t i = 1; i < 21; ++i) {
        SCOPED_TRACE(i);
        const MX_SDK::ColorMeasureData r = m_window->session().MeasList.Copy()[i];
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(static_cast<int>(i), 1),
                  Chroma::Formatter::getY(r));
        EXPECT_DOUBLE_EQ(m_window->colourTab().chromaPlottedPoints[i - 1].x, r.getsX());
        EXPECT_DOUBLE_EQ(m_window->colourTab().chromaPlottedPoints[i - 1].y, r.getsY());
    }
    // Drawn on the chart too: the newest point's white circle.
    const MX_SDK::ColorMeasureData newest = m_window->session().MeasList.Copy().back();
    const wxPoint at = m_window->colourTab().chromaticity.RealToPixel(newest.getsX(), newest.getsY());
    const wxImage chart = m_window->colourTab().chromaBitmap.ConvertToImage();
    ASSERT_TRUE(chart.IsOk() && at.x >= 0 && at.y >= 0 && at.x < chart.GetWidth() && at.y < chart.GetHeight());
    EXPECT_GE(std::min({chart.GetRed(at.x, at.y), chart.GetGreen(at.x, at.y), chart.GetBlue(at.x, at.y)}), 225);
    // The simulated package scales its light by 0.1 % per measurement.
    EXPECT_NEAR(m_window->session().MeasList.Copy()[20].getY() / m_window->session().MeasList.Copy()[1].getY(), 1.019,
                1e-6);
    EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(),
              Chroma::Formatter::getLv(m_window->session().MeasList.Copy().back()));
    // The duration of the whole package, once.
    EXPECT_GT(m_window->session()._pkgLatestMeasDuration, 0);
    EXPECT_DOUBLE_EQ(m_window->statusPanel->GetState().first, m_window->session()._pkgLatestMeasDuration / 1000.0);
}

TEST_F(PackageUsb, AnFMAPackageArrivesAtOnce)
{
    OpenPackage(Chroma::MainTabFMA, 7);
    ASSERT_TRUE(Press());
    ExpectControlsBack();
    EXPECT_EQ(CommandsStarting("DTM"), std::vector<std::string>{"DTM,7"}) << m_sim->Log().Dump();
    EXPECT_EQ(PackageEnds(), 1);
    ASSERT_EQ(m_window->session().FMAList.Size(), 7u);
    ASSERT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetCellValue(i, 0),
                  Chroma::Formatter::getFMA(m_window->session().FMAList.Copy()[static_cast<size_t>(i)]));
    EXPECT_EQ(m_window->fmaTab().fmaValueLabel->GetLabel(),
              Chroma::Formatter::getFMA(m_window->session().FMAList.Copy().back()));
    EXPECT_DOUBLE_EQ(m_window->statusPanel->GetState().first, m_window->session()._pkgLatestMeasDuration / 1000.0);
    EXPECT_TRUE(m_window->session().MeasList.Empty());
}

// A package whose command or read-out fails: the error box, no rows, and
// the next package works again.
void PackageUsb::ExpectFailedPackageChangesNothing(MainTab tab, const char* failing)
{
    OpenPackage(tab, 5);
    m_sim->InjectFor(failing, mxsim::Fault::Er(10), 1);
    // The confirmation, then the error box.
    ASSERT_TRUE(Press({4, 4}));
    ExpectControlsBack();
    ASSERT_EQ(m_shown.size(), 2u);
    EXPECT_EQ(PackageEnds(), 0);
    EXPECT_TRUE(m_window->session().MeasList.Empty());
    EXPECT_TRUE(m_window->session().FMAList.Empty());
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 0);
    EXPECT_EQ(m_window->fmaTab().fmaDataGrid->GetNumberRows(), 0);
    EXPECT_TRUE(m_window->colourTab().chromaPlottedPoints.empty());
    ASSERT_TRUE(Press());
    EXPECT_EQ(PackageEnds(), 1);
    EXPECT_EQ(MeasurementTest::GridRows(m_window), 5);
}

TEST_F(PackageUsb, AFailedColourPackageCommandLeavesTheListsUnchanged)
{
    ExpectFailedPackageChangesNothing(Chroma::MainTabColor, "DTM,5");
}

TEST_F(PackageUsb, AFailedFMAReadOutLeavesTheListsUnchanged)
{
    ExpectFailedPackageChangesNothing(Chroma::MainTabFMA, "DTR,1");
}

TEST_F(PackageUsb, AFinishWithoutNewResultsOnlyGivesTheControlsBackAndShowsTheRememberedCode)
{
    OpenPackage(Chroma::MainTabColor, 3);
    ASSERT_TRUE(Press());
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 3);
    // A single measurement with a per-measurement code: its row, and the
    // code shown and remembered by the wrapper.
    m_sim->Update([](mxsim::Instrument& in) { in.FindProbe(1)->settings["measure.error"] = "20"; });
    std::vector<Chroma::Seams::ShownBox> singleBoxes;
    {
        TestSupport::AnsweredBoxes boxes({4});
        m_window->measMode = 0;
        ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window));
        TestSupport::ProcessPendingEvents();
        singleBoxes = boxes.shown;
    }
    ASSERT_EQ(singleBoxes.size(), 1u);
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 4);
    ASSERT_NE(m_wrapper->GetLastMeasureErrorCode(), 0);
    const double shownTime = m_window->statusPanel->GetState().first;
    m_window->measMode = 3;
    // A finishing call that finds every result shown.
    m_window->session().PackageFlg = true;
    m_window->BtnStatus(false, 2, false);
    TestSupport::AnsweredBoxes boxes({4});
    ClearLog();
    m_window->colourTab().Meas_Color_Package_Finish();
    ExpectControlsBack();
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 4);
    // The failed single measurement has no chromaticity, so no point.
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetCellValue(3, 3), "----");
    EXPECT_EQ(m_window->colourTab().chromaPlottedPoints.size(), 3u);
    EXPECT_DOUBLE_EQ(m_window->statusPanel->GetState().first, shownTime);
    EXPECT_TRUE(CommandsStarting("DTM").empty());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, singleBoxes[0].message);
}

TEST_F(PackageUsb, AStaleEndEventAndAStartOnAnotherTabStartNothing)
{
    OpenPackage(Chroma::MainTabColor, 2);
    ASSERT_TRUE(Press());
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 2);
    const long ended = m_window->session().RunSerialCount();
    // The end of the ended run, handled again: nothing finishes or starts.
    ClearLog();
    for (long serial : {ended, 0L}) {
        auto* stale = new wxThreadEvent(wxEVT_THREAD, FormMain::ID_MSG_PACKAGE_STOP);
        stale->SetExtraLong(serial);
        wxQueueEvent(m_window, stale);
    }
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(Commands().empty()) << m_sim->Log().Dump();
    EXPECT_FALSE(m_window->session().PackageFlg);
    EXPECT_EQ(m_window->session().RunSerialCount(), ended);
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 2);
    // A stale end while a new package runs does not finish that one early.
    {
        TestSupport::AnsweredBoxes boxes({4});
        m_sim->InjectFor("DTM,2", mxsim::Fault::Delay(800), 1);
        StartKit::Click(m_window);
        ASSERT_TRUE(m_window->session().PackageFlg);
        auto* stale = new wxThreadEvent(wxEVT_THREAD, FormMain::ID_MSG_PACKAGE_STOP);
        stale->SetExtraLong(ended);
        wxQueueEvent(m_window, stale);
        TestSupport::ProcessPendingEvents();
        EXPECT_TRUE(m_window->session().PackageFlg);
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] { return !m_window->session().PackageFlg && m_window->session()._runningThreadCount == 0; },
            "the end of the package", std::chrono::seconds(30)));
        TestSupport::ProcessPendingEvents();
    }
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 4);
    // On a tab without package runs the start clears its flag again.
    MeasurementTest::SelectTab(m_window, Chroma::MainTabJEITA);
    const long serials = m_window->session().RunSerialCount();
    ClearLog();
    m_window->StartDetachedPackageMeasureThread();
    EXPECT_FALSE(m_window->session().PackageFlg);
    EXPECT_EQ(m_window->session()._runningThreadCount, 0);
    EXPECT_EQ(m_window->session().RunSerialCount(), serials);
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(Commands().empty()) << m_sim->Log().Dump();
}

}  // namespace
