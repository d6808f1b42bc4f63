// The VRR tab on the screen in the program's English texts: the tab of an
// MX-9A on the flicker circuit before any measurement
// (build/screens/vrr_panels_mx9a.png), the older series' fixed frequency
// (build/screens/vrr_panels_mx7.png), and the box of a refused sampling
// frequency (build/screens/vrr_frequency_refused.png).
#include <string>

#include <gtest/gtest.h>

#include <wx/translation.h>

#include "../../mainwindow/tabs/TabsKit.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_vrr_screens_test");

using Chroma::FormMain;

template <class Base>
class OnScreen : public Base {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(this->m_window));
        this->ClickTab(this->m_window->vrrTabButton);
        ASSERT_EQ(this->m_window->GetSelectedTab(), Chroma::MainTabVRR);
    }
    void TearDown() override
    {
        Base::TearDown();
        FormMain::_circuit = 1;
        wxTranslations::Set(nullptr);
    }
    ::testing::AssertionResult Shot(const std::string& name)
    {
        this->m_window->Refresh();
        this->m_window->Update();
        TestSupport::ProcessPendingEvents();
        return TestSupport::WriteScreenshot(TestSupport::CaptureWindow(this->m_window), name);
    }
};

using Mx9Screen = OnScreen<TabsKit::Mx9Window>;
using Mx7Screen = OnScreen<TabsKit::Mx7Window>;

TEST_F(Mx9Screen, ThePanelsBeforeAnyMeasurement)
{
    ASSERT_EQ(FormMain::_circuit, 1);
    Chroma::VrrTab& tab = m_window->vrrTab();
    EXPECT_TRUE(tab.vrrSamplingFreqText->IsShownOnScreen());
    EXPECT_FALSE(tab.vrrFixedFrequencyLabel->IsShown());
    EXPECT_EQ(tab.vrrSamplingFreqRangeLabel->GetLabel(), "(2747.6 ~ 200000.0)");
    EXPECT_TRUE(tab.vrrRangeTableGrid->IsShownOnScreen());
    EXPECT_TRUE(Shot("vrr_panels_mx9a"));
}

TEST_F(Mx7Screen, TheFixedFrequencyOfTheOlderSeries)
{
    Chroma::VrrTab& tab = m_window->vrrTab();
    EXPECT_TRUE(tab.vrrFixedFrequencyLabel->IsShownOnScreen());
    EXPECT_FALSE(tab.vrrSamplingFreqText->IsShown());
    EXPECT_TRUE(Shot("vrr_panels_mx7"));
}

TEST_F(Mx9Screen, TheBoxOfARefusedSamplingFrequency)
{
    Chroma::VrrTab& tab = m_window->vrrTab();
    FormMain::VRRSamplingFrequency = 4000.0;
    tab.vrrSamplingFreqText->ChangeValue("1000");
    wxCustomMessageBox* box = nullptr;
    wxString message;
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                box = ZeroCalKit::ModalBox();
                return box != nullptr && box->IsShownOnScreen();
            },
            "the frequency box")
        .Then([] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            for (const wxString& text : TestSupport::ShownStaticTexts(box))
                message += text;
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                     "vrr_frequency_refused"));
            box->EndModal(4);
        });
    script.Start();
    wxFocusEvent lost(wxEVT_KILL_FOCUS, tab.vrrSamplingFreqText->GetTextCtrl()->GetId());
    lost.SetEventObject(tab.vrrSamplingFreqText->GetTextCtrl());
    tab.vrrSamplingFreqText->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
    EXPECT_TRUE(script.Finished());
    // The box wraps the message into lines of its own.
    auto words = [](wxString text) {
        text.Replace("\n", "");
        text.Replace(" ", "");
        return text;
    };
    EXPECT_NE(words(message).Find(words(wxGetTranslation("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"))), wxNOT_FOUND)
        << message;
    EXPECT_EQ(tab.vrrSamplingFreqText->GetValue(), "1000.0");
    EXPECT_EQ(tab.vrrMeasureTimeRangeLabel->GetLabel(), "");
    EXPECT_DOUBLE_EQ(FormMain::VRRSamplingFrequency, 4000.0);
}

}  // namespace
