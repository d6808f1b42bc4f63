// Ctrl+M typed into the colour grid as a person types it (XTest, the focus
// in the grid), in each measurement mode, with each answer of the mode's
// box: one key press is one press of the measure button, whatever the box
// is answered, and a run it starts keeps running.
#include <string>

#include <wx/app.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "../../mainwindow/hotplug/HotPlugBench.h"
#include "../../widgets/runner/MainLoopKit.h"
#include "ContinuousKit.h"
#include "IntervalKit.h"
#include "mainwindow/FormMain.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBoxBase.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxModalWindow.h"

namespace {

using Chroma::FormMain;
using HotPlugBench::HotPlugTest;

constexpr int kYes = 4;
constexpr int kNo = 16;  // No, Cancel and Escape alike
constexpr int kClosed = wxModalWindow::kHiddenCode;

struct KeyCase {
    const char* name;
    int mode;  // 0 single, 1 continuous, 2 interval, 3 package
    int answer;
    int boxes;    // asked of the person
    bool starts;  // a run starts
    bool goesOn;  // and is still running after the key press was handled
};

// A person at the boxes: each real box shown is answered from a timer
// inside its own modal loop, as a click on its button ends it.
class BoxPerson : public wxEvtHandler {
public:
    explicit BoxPerson(int answer) : m_answer(answer), m_timer(this)
    {
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Answer(); });
        m_timer.Start(50);
    }
    int boxes = 0;

private:
    void Answer()
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* box = dynamic_cast<wxCustomMessageBoxBase*>(window);
            if (box != nullptr && box->IsShown() && box->IsModal()) {
                ++boxes;
                box->CustomClose(m_answer);
                return;
            }
        }
    }

    int m_answer;
    wxTimer m_timer;
};

bool InGrid(wxWindow* window, wxWindow* grid)
{
    for (; window != nullptr; window = window->GetParent())
        if (window == grid)
            return true;
    return false;
}

class Shortcut : public HotPlugTest {
protected:
    // Ctrl+M through the X server into the grid, which has the focus; true
    // once the key press has been handled (a box asked or a run started).
    ::testing::AssertionResult TypeCtrlM(const int& boxes, long serials)
    {
        wxUIActionSimulator input;
        input.Char('m', wxMOD_CONTROL);
        return MeasurementTest::RunLoopUntil(
            [&] { return boxes > 0 || m_window->session().RunSerialCount() != serials; }, "the key press handled");
    }

    ::testing::AssertionResult WaitForTheEnd()
    {
        ::testing::AssertionResult ended = TestSupport::WaitUntil(
            [&] { return !m_window->session().IsMeasuring() && m_window->session()._runningThreadCount == 0; },
            "the run's end");
        TestSupport::ProcessPendingEvents();
        return ended;
    }

    void TypeIntoTheGrid();

    void SelectMode(int mode)
    {
        m_window->measModeChoice->SetSelection(mode);
        m_window->MeasModeSelected(mode);
    }
};

TEST_F(Shortcut, OneKeyPressIsOnePressOfTheMeasureButtonWhateverTheBoxIsAnswered)
{
    StartUp();
    ASSERT_TRUE(ShowOnScreen());
    // In the main loop, whose timers the runs' display refresh needs.
    RunnerKit::RunInMainLoop([&] { TypeIntoTheGrid(); });
}

void Shortcut::TypeIntoTheGrid()
{
    wxCustomGrid* grid = m_window->colourTab().colorDataGrid;
    // A click into the grid, where the pointer then rests (the focus
    // follows it on a server without a window manager).
    wxWindow* cells = grid->GetGridWindow();
    wxUIActionSimulator pointer;
    pointer.MouseMove(cells->ClientToScreen(wxPoint(40, 40)));
    pointer.MouseClick();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return InGrid(wxWindow::FindFocus(), grid); }, "the grid's focus"));
    m_window->measParamText1->ChangeValue("3");
    m_window->measParamText2->ChangeValue("0");

    const KeyCase cases[] = {
        {"single", 0, kYes, 0, true, false},
        {"continuous, No", 1, kNo, 1, false, false},
        {"continuous, box closed", 1, kClosed, 1, false, false},
        {"continuous, Yes", 1, kYes, 1, true, true},
        {"interval, Cancel", 2, kNo, 1, false, false},
        {"interval, OK", 2, kYes, 1, true, true},
        {"package, Cancel", 3, kNo, 1, false, false},
        {"package, OK", 3, kYes, 1, true, false},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.mode != 0 && grid->GetNumberRows() == 0) {
            // Rows in the list, so that the continuous start asks first.
            SelectMode(0);
            BoxPerson nobody(kNo);
            ASSERT_TRUE(TypeCtrlM(nobody.boxes, m_window->session().RunSerialCount()));
            ASSERT_TRUE(WaitForTheEnd());
        }
        SelectMode(c.mode);
        if (c.mode == 2)
            m_window->measParamText2->ChangeValue("1");  // a run that lasts
        BoxPerson person(c.answer);
        const long serials = m_window->session().RunSerialCount();
        ASSERT_TRUE(TypeCtrlM(person.boxes, serials));
        // Every box the key press brings has come and gone.
        ASSERT_TRUE(
            MeasurementTest::RunLoopUntil([&] { return !m_window->isMeasureClickProcessing; }, "the press handled"));
        const bool running = m_window->session().IsMeasuring();
        EXPECT_EQ(person.boxes, c.boxes);
        EXPECT_EQ(m_window->session().RunSerialCount() - serials, c.starts ? 1 : 0);
        if (c.goesOn)
            EXPECT_TRUE(running) << "the run stopped at once";
        // Whatever runs ends as the button ends it, or by itself.
        if (m_window->session().ContinueFlg)
            MeasurementTest::ToggleContinuous(m_window);
        if (m_window->session().IntervalFlg)
            MeasurementTest::StopInterval(m_window);
        ASSERT_TRUE(WaitForTheEnd());
    }
}

}  // namespace
