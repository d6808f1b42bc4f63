// The main window on the screen in the program's English texts: the
// JEITA/VESA tab selected with its status-panel fields
// (build/screens/mainwindow_tab_jeita.png), and the VRR validation box over
// the window (build/screens/mainwindow_vrr_validation_box.png); the colour
// tab after the JEITA tab, with the colour-volume button beside the gamma
// button (build/screens/colourvolume_button.png).
#include <gtest/gtest.h>

#include <wx/toplevel.h>
#include <wx/translation.h>

#include "TabsKit.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Set up during static initialisation, before gtest runs a test, so the first fixture finds the
// GUI environment in place.
auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_tabs_screens_test");

using Chroma::FormMain;

// Fixture for tests that need real pixels: English texts first, then the MX-9 window, then that
// window shown. The texts come first so that labels looked up while the window is built already
// resolve to English.
class OnScreen : public TabsKit::Mx9Window {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Mx9Window::SetUp();
        // A fatal assertion in the base SetUp leaves only that function. Without this check the
        // code would go on to use a window that may not exist.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the window goes while its texts are still installed, then the
        // translations are dropped so they don't reach the next test.
        Mx9Window::TearDown();
        wxTranslations::Set(nullptr);
    }
};

TEST_F(OnScreen, ScreenshotOfTheJeitaTab)
{
    ClickTab(m_window->jeitaTabButton);
    ASSERT_EQ(m_window->GetSelectedTab(), Chroma::MainTabJEITA);
    EXPECT_EQ(m_window->statusPanel->GetState().mode, Chroma::MainTabJEITA);
    EXPECT_EQ(m_window->statusPanel->GetState().status, wxGetTranslation("STATUS_LABEL_JEITA"));
    // Refresh only marks the window for repainting and Update paints it at once; the queued events
    // are then handled so that the capture doesn't show a half-drawn tab.
    m_window->Refresh();
    m_window->Update();
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "mainwindow_tab_jeita"));
}

TEST_F(OnScreen, ScreenshotOfTheColourVolumeButtonBesideTheGammaButton)
{
    // The whole window, the control row included.
    m_window->SetSize(wxRect(wxPoint(0, 0), wxSize(1600, 1000)));
    m_window->Layout();
    // Going to JEITA and back hides the two buttons and shows them again, so the image shows them
    // after a return, not as first loaded.
    ClickTab(m_window->jeitaTabButton);
    ClickTab(m_window->colorTabButton);
    ASSERT_EQ(m_window->GetSelectedTab(), Chroma::MainTabColor);
    // A resize may take effect later than the call, so size and visibility are awaited before
    // anything is measured.
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return m_window->GetSize() == wxSize(1600, 1000) && m_window->colorVolumeButton->IsShownOnScreen(); },
        "the window at its size"));
    wxControlButton* gamma = m_window->gammaButton;
    wxControlButton* volume = m_window->colorVolumeButton;
    ASSERT_TRUE(gamma->IsShownOnScreen());
    ASSERT_TRUE(volume->IsShownOnScreen());
    EXPECT_EQ(volume->GetLabel(), wxGetTranslation("OVERALL_COLOR_VOLUME_BUTTON"));
    // GetRight is the last pixel inside the button, hence the + 1; the 3 is the gap. A gamma
    // button at left 100 and 80 wide has right edge 179, so the volume button must start at 183.
    EXPECT_EQ(volume->GetScreenRect().GetLeft(), gamma->GetScreenRect().GetRight() + 1 + 3);
    m_window->Refresh();
    m_window->Update();
    TestSupport::ProcessPendingEvents();
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(m_window), "colourvolume_button"));
}

TEST_F(OnScreen, ScreenshotOfTheVrrValidationBox)
{
    ClickTab(m_window->vrrTabButton);
    ASSERT_EQ(m_window->GetSelectedTab(), Chroma::MainTabVRR);
    // ChangeValue sets the text without sending a text event, so no change handler runs before the
    // validation.
    m_window->vrrTab().vrrSamplingFreqText->ChangeValue("20000.0");
    m_window->vrrTab().vrrMeasureTimeText->ChangeValue("20.000");
    wxCustomMessageBox* box = nullptr;
    TestSupport::ModalScript script;
    // The steps run while ValidateMeasParams is held in the box's modal loop, so the script is
    // started before that call. The first step fills in box, which the last one uses.
    script
        .WaitFor(
            [&] {
                box = ZeroCalKit::ModalBox();
                return box != nullptr && box->IsShownOnScreen();
            },
            "the VRR box")
        .Then([] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            // The box is a window of its own, so the screen area is captured instead of the main
            // window alone.
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                     "mainwindow_vrr_validation_box"));
            // Ends the modal loop; until then ValidateMeasParams can't return.
            box->EndModal(4);
        });
    script.Start();
    EXPECT_FALSE(m_window->ValidateMeasParams());
    // Shows that the box really came up and every step ran, which the false result alone would not
    // prove.
    EXPECT_TRUE(script.Finished());
}

}  // namespace
