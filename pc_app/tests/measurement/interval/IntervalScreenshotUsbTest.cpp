// Interval runs on the screen: a colour run (the count in the status strip,
// the rows arriving and the interval information box) and a VRR run in
// progress on an MX-9.
#include <gtest/gtest.h>

#include <wx/translation.h>

#include "IntervalKit.h"
#include "MainLoopKit.h"
#include "SingleKit.h"
#include "core/CatalogFormat.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace {

// Starts a long interval run in a visible window, waits until three rows have arrived, checks the
// status strip's count and captures the frame together with the information box. The run is
// stopped only after the picture is written, so the picture shows it in progress. The fixture
// loads the English message catalog first, because the strip's text is looked up there, and
// removes it after the window tests' own clean-up.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_interval_screenshot_usb_test");

using Chroma::FormMain;

class IntervalScreenshotUsb : public MeasurementTest::SimWindowTest {
protected:
    // The catalog is loaded after the base's set-up and before a test opens its window, so the
    // window's texts are found when it is built.
    void SetUp() override
    {
        SimWindowTest::SetUp();
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MEASUREMENT_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        // Set() takes ownership of the object, so nothing here deletes it.
        wxTranslations::Set(translations);
    }
    // The base goes first, so that texts can still be looked up while it cleans up; Set(nullptr)
    // then deletes the translations.
    void TearDown() override
    {
        SimWindowTest::TearDown();
        wxTranslations::Set(nullptr);
    }
};

TEST_F(IntervalScreenshotUsb, AnIntervalColourRun)
{
    RunnerKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        // The light rises by 0.5 with each measurement, so the rows in the picture differ.
        m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "0.5"; });
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        m_window->Layout();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        // A hundred measurements at a period of 1 s last far longer than the wait for three rows,
        // so the run can't end before the picture is taken.
        MeasurementTest::StartInterval(m_window, 100, 1);
        ASSERT_TRUE(
            MeasurementTest::RunLoopUntil([&] { return m_window->colourTab().colorDataGrid->GetNumberRows() >= 3; },
                                          "three rows", std::chrono::seconds(30)));
        // Read from the window, not assumed to be 3: the wait ends at three rows or more.
        const long shown = m_window->shownCurrentCount;
        EXPECT_EQ(m_window->statusPanel->GetState().status,
                  Chroma::CatalogFormat::FormatTwoLongs("STATUS_LABEL_MEASURE_COUNT", shown, 100));
        ASSERT_NE(m_window->infoWindow, nullptr);
        m_window->Raise();
        // Without a window manager nothing keeps the box over its frame.
        m_window->infoWindow->Raise();
        // Lets the raised windows paint before the screen is captured.
        TestSupport::ProcessPendingEvents();
        // The frame with the information box over it.
        const wxRect area = m_window->GetScreenRect().Union(m_window->infoWindow->GetScreenRect());
        const wxImage shot = TestSupport::CaptureScreenArea(area);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "measurement_interval_colour"));
        MeasurementTest::StopInterval(m_window);
        EXPECT_FALSE(m_window->session().IntervalFlg);
    });
}

// As the colour run, but on an MX-9 and without a pause between measurements.
TEST_F(IntervalScreenshotUsb, AVRRRunInProgress)
{
    RunnerKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx9(), true);
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        m_window->Layout();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabVRR);
        // No box is expected: one that shows fails the test.
        TestSupport::AnsweredBoxes none;
        MeasurementTest::StartInterval(m_window, 100, 0, true);
        // The wait keeps the event loop turning, which the rows need in order to reach the grid.
        ASSERT_TRUE(MeasurementTest::RunLoopUntil([&] { return m_window->vrrTab().vrrDataGrid->GetNumberRows() >= 3; },
                                                  "three VRR rows", std::chrono::seconds(60)));
        EXPECT_TRUE(m_window->session().IntervalFlg);
        EXPECT_EQ(
            m_window->statusPanel->GetState().status,
            Chroma::CatalogFormat::FormatTwoLongs("STATUS_LABEL_MEASURE_COUNT", m_window->shownCurrentCount, 100));
        ASSERT_NE(m_window->infoWindow, nullptr);
        m_window->Raise();
        m_window->infoWindow->Raise();
        TestSupport::ProcessPendingEvents();
        // The union of both rectangles keeps the box in the picture even where it reaches beyond
        // the frame.
        const wxRect area = m_window->GetScreenRect().Union(m_window->infoWindow->GetScreenRect());
        const wxImage shot = TestSupport::CaptureScreenArea(area);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "measurement_vrr_interval"));
        MeasurementTest::StopInterval(m_window);
        EXPECT_FALSE(m_window->session().IntervalFlg);
        // At least three, since the worker may have stored more while the picture was taken.
        EXPECT_GE(m_window->session().VRRList.Size(), 3u);
        // ADD_FAILURE doesn't end the test, so each box that appeared is reported with its
        // message.
        for (const Chroma::Seams::ShownBox& box : none.shown)
            ADD_FAILURE() << "box shown: " << box.message;
    });
}

}  // namespace
