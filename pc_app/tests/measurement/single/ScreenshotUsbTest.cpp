// The colour tab after a single measurement on the screen: one row, the
// current value and the measurement time in the status strip.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include "SingleKit.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxStatusPanel.h"

namespace {

// Runs one simulated colour measurement in a visible window and writes a picture of it. SetUp
// installs the translations after the base set-up and before the test calls Open; TearDown removes
// them last. The assertions on the row and the status strip come before the capture, so a failed
// measurement leaves no misleading picture.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_screenshot_usb_test");

using Chroma::FormMain;

// The program's English texts from the build tree's catalog.
class ScreenshotUsb : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        SimWindowTest::SetUp();
        // The prefix has to be known before AddCatalog, which searches the registered directories
        // for the catalog file.
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MEASUREMENT_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        // wxTranslations::Set takes ownership of the object, so nothing here deletes it.
        wxTranslations::Set(translations);
    }
    void TearDown() override
    {
        SimWindowTest::TearDown();
        // Setting null deletes the object installed in SetUp.
        wxTranslations::Set(nullptr);
    }
};

TEST_F(ScreenshotUsb, TheColourTabAfterASingleMeasurement)
{
    Open(MeasurementTest::Mx7Body(), false);
    m_window->SetSize(wxRect(0, 0, 1280, 730));
    m_window->Show();
    m_window->Layout();
    MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
    ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window));
    ASSERT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 1);
    ASSERT_EQ(m_window->statusPanel->GetState().statusKind, 1);
    m_window->Raise();
    // Lets pending events run first, so that the capture does not precede them.
    TestSupport::ProcessPendingEvents();
    const wxImage shot = TestSupport::CaptureWindow(m_window);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "measurement_single_colour"));
}

}  // namespace
