// The VRR tab on the screen in the program's English texts: the tab of an
// MX-9A on the flicker circuit before any measurement
// (build/screens/vrr_panels_mx9a.png), the older series' fixed frequency
// (build/screens/vrr_panels_mx7.png), and the box of a refused sampling
// frequency (build/screens/vrr_frequency_refused.png), and the question of
// the list's clear button over the list (build/screens/vrr_clear_confirm.png).
#include <functional>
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
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"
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
    // Runs what, which shows a box modally; the shot of the window with the
    // box over it is written, and the box is ended with answer. The texts
    // the box showed, run together.
    wxString ShootBox(const std::string& name, int answer, const std::function<void()>& what)
    {
        wxCustomMessageBox* box = nullptr;
        wxString texts;
        TestSupport::ModalScript script;
        script
            .WaitFor(
                [&] {
                    box = ZeroCalKit::ModalBox();
                    return box != nullptr && box->IsShownOnScreen();
                },
                "the box")
            .Then([] { TestSupport::ProcessPendingEvents(); })
            .Then([&] {
                for (const wxString& text : TestSupport::ShownStaticTexts(box))
                    texts += text;
                EXPECT_TRUE(TestSupport::WriteScreenshot(
                    TestSupport::CaptureScreenArea(this->m_window->GetScreenRect()), name));
                box->EndModal(answer);
            });
        script.Start();
        what();
        EXPECT_TRUE(script.Finished());
        return texts;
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
    const wxString message = ShootBox("vrr_frequency_refused", 4, [&] {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, tab.vrrSamplingFreqText->GetTextCtrl()->GetId());
        lost.SetEventObject(tab.vrrSamplingFreqText->GetTextCtrl());
        tab.vrrSamplingFreqText->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
    });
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

TEST_F(Mx9Screen, TheClearQuestionOverTheList)
{
    Chroma::VrrTab& tab = m_window->vrrTab();
    Chroma::MeasurementSession& session = m_window->session();
    for (int n = 0; n < 3; ++n) {
        MX_SDK::VRR_MeasureData record;
        record.samplingFreq = 4000.0;
        record.measureTime = 1.0;
        record.trendInterval = 0.15;
        record.text = "light " + std::to_string(n + 1);
        {
            wxMutexLocker lock(session._mutexVRRList);
            session.VRRList.push_back(record);
            session.VRRCount.emplace_back();
            session._currentVRRSelection = n;
        }
        tab.RedrawVRRGraphs(true, false);
        tab.Update_DataGrid_VRR();
    }
    ASSERT_EQ(tab.vrrDataGrid->GetNumberRows(), 3);
    // The second button keeps the list.
    ShootBox("vrr_clear_confirm", 16, [&] {
        tab.vrrListClearButton->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(tab.vrrListClearButton);
        tab.vrrListClearButton->GetEventHandler()->ProcessEvent(up);
    });
    EXPECT_EQ(tab.vrrDataGrid->GetNumberRows(), 3);
    EXPECT_EQ(session.VRRList.size(), 3u);
    FormMain::VRRGraphHistory.clear();
}

}  // namespace
