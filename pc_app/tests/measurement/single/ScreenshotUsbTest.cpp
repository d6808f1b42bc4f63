// The colour tab after a single measurement on the screen: one row, the
// current value and the measurement time in the status strip.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "SingleKit.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_screenshot_usb_test");

using Chroma::FormMain;

class ScreenshotUsb : public MeasurementTest::SimWindowTest {};

TEST_F(ScreenshotUsb, TheColourTabAfterASingleMeasurement)
{
    Open(MeasurementTest::Mx7Body(), false);
    m_window->SetSize(wxRect(0, 0, 1280, 730));
    m_window->Show();
    m_window->Layout();
    MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window));
    ASSERT_EQ(m_window->colorDataGrid->GetNumberRows(), 1);
    ASSERT_EQ(m_window->statusPanel->GetState().statusKind, 1);
    m_window->Raise();
    TestSupport::ProcessPendingEvents();
    const wxImage shot = TestSupport::CaptureWindow(m_window);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "measurement_single_colour"));
}

}  // namespace
