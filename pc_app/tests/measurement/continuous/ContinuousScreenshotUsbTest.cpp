// A continuous colour run on the screen: the measure button labelled as the
// hold button, the continuous information box over the window.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include "ContinuousKit.h"
#include "SingleKit.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/wxMainMeasureButton.h"

namespace {

// Starts a colour run against the simulated instrument, checks what the user sees while it goes
// on, and saves a picture of that screen area. The fixture installs the English catalog around
// each test, so labels can be compared with plain English words. The order matters: the label, box
// and picture are taken between the two toggles, because the hold label and the box belong to a
// run in progress.
auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_continuous_screenshot_usb_test");

using Chroma::FormMain;

// The program's English texts from the build tree's catalog.
class ContinuousScreenshotUsb : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        SimWindowTest::SetUp();
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(MEASUREMENT_LOCALE_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        ASSERT_TRUE(translations->AddCatalog("Vistrel"));
        // Set takes ownership of the object, so nothing here deletes it.
        wxTranslations::Set(translations);
    }
    void TearDown() override
    {
        // The base tears down first, while the catalog is still installed; Set(nullptr) then
        // deletes it.
        SimWindowTest::TearDown();
        wxTranslations::Set(nullptr);
    }
};

TEST_F(ContinuousScreenshotUsb, AContinuousColourRunWithTheHoldButtonAndItsBox)
{
    ZeroCalKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        m_window->Layout();
        MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
        MeasurementTest::ToggleContinuous(m_window);
        ASSERT_TRUE(MeasurementTest::WaitForResults(m_window, 20));
        EXPECT_EQ(m_window->measureButton->GetLabel(), "Hold");
        ASSERT_NE(m_window->infoWindow, nullptr);
        ASSERT_TRUE(m_window->infoWindow->IsShown());
        // The run's own box, in English, and no box of another measurement.
        const std::vector<wxString> texts = TestSupport::ShownStaticTexts(m_window->infoWindow);
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Continuous measurement in progress..."), texts.end());
        for (wxWindow* shown : TestSupport::ShownTopLevelWindows()) {
            // Collected only for the failure message, to identify an unexpected window by its
            // texts.
            wxString texts;
            for (const wxString& text : TestSupport::ShownStaticTexts(shown))
                texts += " \"" + text + "\"";
            EXPECT_TRUE(shown == m_window || shown == m_window->infoWindow) << "also shown:" << texts.utf8_string();
        }
        m_window->Raise();
        // Raised after the main window, which would otherwise cover the box in the picture.
        m_window->infoWindow->Raise();
        TestSupport::ProcessPendingEvents();
        const wxImage shot = TestSupport::CaptureScreenArea(wxRect(m_window->GetScreenPosition(), m_window->GetSize()));
        // The run is stopped before the picture is checked, so a failed capture does not leave it
        // going.
        MeasurementTest::ToggleContinuous(m_window);
        MeasurementTest::ExpectContinuousIdle(m_window);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "measurement_continuous_colour"));
    });
}

}  // namespace
