// The measure button of the main window on a simulated instrument: presses
// as a person makes them (a press and release of the button, or Ctrl+M
// through the main panel's key hook), the boxes answered through the seam,
// and what reached the instrument.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include "SingleKit.h"
#include "ZeroCalKit.h"
#include "mainwindow/FormMain.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxMainMeasureButton.h"

namespace StartKit {

// The button pressed and released, as the mouse does it.
inline void Click(Chroma::FormMain* window)
{
    wxMainMeasureButton* button = window->measureButton;
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(button);
    down.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(down);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(button);
    up.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(up);
}

// Ctrl+M from the count field, up through the main panel's key hook.
inline void CtrlM(Chroma::FormMain* window)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'M';
    key.m_controlDown = true;
    key.m_rawFlags = 0;
    key.SetEventObject(window->measParamText1->GetTextCtrl());
    window->mainPanel->GetEventHandler()->ProcessEvent(key);
}

// The measurement commands of the colour, FMA and JEITA tabs.
inline bool IsMeasureCommand(const std::string& c)
{
    return c == "XYZ,1" || c == "MES,1" || c == "MES,2" || c == "MSD,1";
}

class StartTest : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        // English texts: the boxes' numbers are read from them.
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        SimWindowTest::SetUp();
    }
    void TearDown() override
    {
        SimWindowTest::TearDown();
        wxTranslations::Set(nullptr);
    }

    void OpenOn(const mxsim::Instrument& instrument, bool mx9, Chroma::MainTab tab, int mode)
    {
        Open(instrument, mx9);
        MeasurementTest::SelectTab(m_window, tab);
        // The choice shows the mode, as when the user picked it.
        if (mode < static_cast<int>(m_window->measModeChoice->GetCount()))
            m_window->measModeChoice->SetSelection(mode);
        m_window->MeasModeSelected(mode);
        // The thread events that reach the window, handled or not.
        m_window->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
            m_threadEvents.push_back(event.GetId());
            event.Skip();
        });
        ClearLog();
    }

    // The measurement commands the instrument received since ClearLog.
    int Measured() const
    {
        int n = 0;
        for (const std::string& c : Commands())
            n += IsMeasureCommand(c) ? 1 : 0;
        return n;
    }

    // Waits until no run is going and no worker is left.
    ::testing::AssertionResult WaitIdle()
    {
        return TestSupport::WaitUntil(
            [&] { return !m_window->session().SingleFlg && m_window->session()._runningThreadCount == 0; },
            "the end of the run", std::chrono::seconds(20));
    }

    // Sets a grid's row count.
    static void SetRows(wxCustomGrid* grid, int rows)
    {
        if (grid->GetNumberRows() > 0)
            grid->DeleteRows(0, grid->GetNumberRows());
        if (rows > 0)
            grid->AppendRows(rows);
    }

    std::vector<int> m_threadEvents;
};

}  // namespace StartKit
