// The VRR tab on the screen in the program's English texts: the tab of an
// MX-9A on the flicker circuit before any measurement
// (build/screens/vrr_panels_mx9a.png), the older series' fixed frequency
// (build/screens/vrr_panels_mx7.png), and the box of a refused sampling
// frequency (build/screens/vrr_frequency_refused.png), and the question of
// the list's clear button over the list (build/screens/vrr_clear_confirm.png),
// three measurements with the second one shown and two ranges marked
// (build/screens/vrr_results_ranges.png), and the same record after a Y2
// zoom (build/screens/vrr_zoom_y2.png).
#include <chrono>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/translation.h>

#include "../../mainwindow/tabs/TabsKit.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomMouseEvent.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Drives the VRR tab of a real main window by sending events straight to its controls, checks what
// they show and writes screenshots. OnScreen wraps either kit's window, puts it on the screen in
// English and opens the tab before a test body runs. Shot captures the window itself, while
// ShootBox captures a modal box from a script that runs while the box blocks the caller.
// DragOnGraph and Release stand in for the mouse where ranges and zooms are made. The tests that
// add records clear VRRGraphHistory before they end.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_vrr_screens_test");

using Chroma::FormMain;

template <class Base>
class OnScreen : public Base {
protected:
    void SetUp() override
    {
        // The English catalogue is set before the base fixture's set-up, so that texts looked up
        // there are already English. TearDown takes it away in the reverse order.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
        // A failed ASSERT inside Base::SetUp returns from that function only. Without this check
        // the lines below would go on to use m_window after a failed set-up.
        if (this->HasFatalFailure())
            return;
        ASSERT_TRUE(ZeroCalKit::ShowOnScreen(this->m_window));
        this->ClickTab(this->m_window->vrrTabButton);
        ASSERT_EQ(this->m_window->GetSelectedTab(), Chroma::MainTabVRR);
    }
    void TearDown() override
    {
        Base::TearDown();
        // Dropped after the base's teardown, so that no later fixture inherits the English texts.
        wxTranslations::Set(nullptr);
    }
    ::testing::AssertionResult Shot(const std::string& name)
    {
        // Refresh only marks the window for painting, Update paints it at once, and the pending
        // events are then run so that the capture shows the settled state.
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
        // Both locals are shared by reference with the script's steps, which run while what()
        // below is still on the stack.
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
                // Read while the box is still open, because ending it below lets what() return and
                // the box may go with it.
                for (const wxString& text : TestSupport::ShownStaticTexts(box))
                    texts += text;
                // The box is a top-level window of its own, so the screen area under the main
                // window is captured instead of the window. This is an EXPECT on purpose: an
                // ASSERT would leave the step before EndModal, and the box would stay open with
                // what() blocked.
                EXPECT_TRUE(TestSupport::WriteScreenshot(
                    TestSupport::CaptureScreenArea(this->m_window->GetScreenRect()), name));
                box->EndModal(answer);
            });
        // The script has to be started before what(), which does not return until a step of the
        // script has ended the box.
        script.Start();
        what();
        // Fails when the box never came up, in which case what() returned without having been
        // answered by the script.
        EXPECT_TRUE(script.Finished());
        return texts;
    }
};

using Mx9Screen = OnScreen<TabsKit::Mx9Window>;
using Mx7Screen = OnScreen<TabsKit::Mx7Window>;

TEST_F(Mx9Screen, ThePanelsBeforeAnyMeasurement)
{
    // Circuit 1 is the flicker circuit, and the range expected below is checked for that circuit.
    ASSERT_EQ(m_window->conditions()._circuit, 1);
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
    // The accepted value that the refusal has to leave alone; the last check of the test reads it
    // back.
    m_window->conditions().VRRSamplingFrequency = 4000.0;
    // 1000 lies below 2747.6, the lower limit that the range label shows on this circuit.
    tab.vrrSamplingFreqText->ChangeValue("1000");
    const wxString message = ShootBox("vrr_frequency_refused", 4, [&] {
        // The event goes to the inner text control, not to the wrapper around it. ProcessEvent
        // handles it at once and returns only after the box has been ended.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, tab.vrrSamplingFreqText->GetTextCtrl()->GetId());
        lost.SetEventObject(tab.vrrSamplingFreqText->GetTextCtrl());
        tab.vrrSamplingFreqText->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
    });
    // The box wraps the message into lines of its own.
    auto words = [](wxString text) {
        // Both line breaks and spaces go, as a wrap can turn a space into a break: "a b" and
        // "a\nb" both become "ab" and compare equal.
        text.Replace("\n", "");
        text.Replace(" ", "");
        return text;
    };
    EXPECT_NE(words(message).Find(words(wxGetTranslation("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"))), wxNOT_FOUND)
        << message;
    // The refused number stays in the field, rewritten with one decimal, while the stored
    // condition keeps 4000. The field and the condition therefore differ after a refusal.
    EXPECT_EQ(tab.vrrSamplingFreqText->GetValue(), "1000.0");
    EXPECT_EQ(tab.vrrMeasureTimeRangeLabel->GetLabel(), "");
    EXPECT_DOUBLE_EQ(m_window->conditions().VRRSamplingFrequency, 4000.0);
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
        session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
            vrrs.push_back(record);
            // Each record needs an entry at the same index in trends, even an empty one, so that
            // both lists stay the same length.
            vrrStores.trends.emplace_back();
            session._currentVRRSelection = n;
        });
        tab.RedrawVRRGraphs(true, false);
        tab.Update_DataGrid_VRR();
    }
    ASSERT_EQ(tab.vrrDataGrid->GetNumberRows(), 3);
    // The second button keeps the list.
    ShootBox("vrr_clear_confirm", 16, [&] {
        // Only the release is sent as an event, so the pressed state that a real click would have
        // set first is set by hand.
        tab.vrrListClearButton->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(tab.vrrListClearButton);
        tab.vrrListClearButton->GetEventHandler()->ProcessEvent(up);
    });
    // Grid and session list are checked separately, since the grid is a copy that could still show
    // rows after the list had been emptied.
    EXPECT_EQ(tab.vrrDataGrid->GetNumberRows(), 3);
    EXPECT_EQ(session.VRRList.Size(), 3u);
    m_window->vrrTab().VRRGraphHistory.clear();
}

// A drag on the VRR graph's overlay from (x0, y0) to (x1, y1).
void DragOnGraph(Chroma::VrrTab& tab, int x0, int y0, int x1, int y1)
{
    // A drag is two events with the same corners: first one with the button still down, then one
    // with it up. The overlay is named as the sender, but the graph's handler receives them.
    for (bool up : {false, true}) {
        wxCustomMouseEvent event(EVT_CUSTOM_MOUSE, 0);
        event.setStartPoint(wxPoint(x0, y0));
        event.setCurrentPoint(wxPoint(x1, y1));
        event.setMouseUp(up);
        event.SetEventObject(tab.vrrGraphOverlay);
        tab.vrrGraph->GetEventHandler()->ProcessEvent(event);
    }
}

void Release(wxWindow* button)
{
    // Sends the release alone and does not touch the pressed state; a caller that needs the button
    // pressed sets that first.
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(up);
}

TEST_F(Mx9Screen, ThreeMeasurementsWithRangesAndAY2Zoom)
{
    Chroma::VrrTab& tab = m_window->vrrTab();
    Chroma::MeasurementSession& session = m_window->session();
    tab.vrrSamplingFreqText->ChangeValue("4000.0");
    tab.vrrMeasureTimeText->ChangeValue("0.500");
    tab.vrrTrendWindowText->ChangeValue("0.150");
    for (int n = 1; n <= 3; ++n) {
        m_window->BtnStatus(false, 2, false);
        m_window->vrrTab().Meas_VRR_Single();
        // The measurement runs in the background. The list size is part of the condition, so a run
        // that stops without adding its record ends in a timeout after 20 seconds and does not
        // pass as finished.
        ASSERT_TRUE(TestSupport::WaitUntil(
            [&] {
                return !session.SingleFlg && session._runningThreadCount == 0 && session.VRRList.Size() == size_t(n);
            },
            "VRR measurement " + std::to_string(n), std::chrono::seconds(20)));
        TestSupport::ProcessPendingEvents();
    }
    ASSERT_EQ(m_window->vrrTab().VRRGraphHistory.size(), 3u);

    // The second record, as a choice of its row shows it.
    session._currentVRRSelection = 1;
    tab.UpdateVRRRangeButton();
    tab.RedrawVRRGraphs(false, false);
    tab.DataDisplay_VRR(1);
    tab.Update_DataGrid_VRR();

    Release(tab.vrrRangeTabButton);
    const Chroma::Rect& plot = tab.vrrRenderer.PixelRect;
    const int w = plot.getRight() - plot.getLeft();
    const int top = plot.getTop() + 10, bottom = plot.getBottom() - 10;
    // The ranges are fractions of the plot's width, so they follow the window's size. With a width
    // of 500 pixels the first covers 50 to 150 from the left edge and the second 250 to 350,
    // leaving a gap between them.
    DragOnGraph(tab, plot.getLeft() + w / 10, top, plot.getLeft() + w * 3 / 10, bottom);
    // The next drag fills the range whose button is pressed, so the second button comes before the
    // second drag.
    tab.vrrRangeButtons[1]->SetPressed(true);
    Release(tab.vrrRangeButtons[1]);
    DragOnGraph(tab, plot.getLeft() + w / 2, top, plot.getLeft() + w * 7 / 10, bottom);
    // History index 1 belongs to the second record, the one selected above.
    ASSERT_TRUE(m_window->vrrTab().VRRGraphHistory[1].ranges[0].IsSet());
    ASSERT_TRUE(m_window->vrrTab().VRRGraphHistory[1].ranges[1].IsSet());
    for (int row : {1, 2})
        EXPECT_NE(tab.vrrRangeTableGrid->GetCellValue(row, 0), "----") << row;
    EXPECT_NE(tab.vrrRangeTableGrid->GetCellValue(0, 2), "----");
    EXPECT_TRUE(tab.vrrGraph->IsShownOnScreen());
    EXPECT_TRUE(Shot("vrr_results_ranges"));

    Release(tab.vrrZoomTabButton);
    tab.vrrZoomChoice->SetSelection(3);
    // SetSelection changes the choice without sending an event, so the one a user's choice would
    // cause is sent by hand.
    wxCommandEvent chosen(wxEVT_CHOICE, tab.vrrZoomChoice->GetId());
    chosen.SetEventObject(tab.vrrZoomChoice);
    tab.vrrZoomChoice->GetEventHandler()->ProcessEvent(chosen);
    const int h = plot.getBottom() - plot.getTop();
    // The drag also covers a quarter of the width, yet X must stay automatic: with this choice
    // only the Y2 scale follows the rectangle.
    DragOnGraph(tab, plot.getLeft() + w / 4, plot.getTop() + h / 3, plot.getLeft() + w / 2, plot.getTop() + h * 2 / 3);
    EXPECT_FALSE(m_window->vrrTab().VRRGraphHistory[1].scale.isAutoY2);
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory[1].scale.isAutoX);
    // The scale is kept per history entry, so zooming the second record leaves the first one
    // automatic.
    EXPECT_TRUE(m_window->vrrTab().VRRGraphHistory[0].scale.isAutoY2);
    EXPECT_TRUE(Shot("vrr_zoom_y2"));
    m_window->vrrTab().VRRGraphHistory.clear();
}

}  // namespace
