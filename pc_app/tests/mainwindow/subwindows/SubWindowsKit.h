// The main window's settings button, sub-window buttons and closing on a
// simulated instrument: presses as the mouse makes them, the modal windows
// they open found and ended from inside their loops, and the window's end
// observed through a weak reference.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/weakref.h>

#include "SingleKit.h"
#include "ZeroCalKit.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/ModalScript.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomGrid.h"

namespace SubWindowsKit {

using ZeroCalKit::RunInMainLoop;

// A press and release of a control-panel button, or of another drawn
// button that acts on the release.
template <class Button>
inline void Release(Button* button)
{
    button->SetPressed(true);
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetEventObject(button);
    up.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(up);
}

// A press of an icon button of the tab bar (they act on the press).
inline void Press(wxWindow* button)
{
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(button);
    down.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(down);
}

inline void SetRows(wxCustomGrid* grid, int rows)
{
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    if (rows > 0)
        grid->AppendRows(rows);
}

// The messages of the boxes shown, in order.
inline std::vector<wxString> Messages(const TestSupport::AnsweredBoxes& boxes)
{
    std::vector<wxString> texts;
    for (const Chroma::Seams::ShownBox& box : boxes.shown)
        texts.push_back(box.message);
    return texts;
}

inline wxString Tr(const char* key) { return wxGetTranslation(key); }

// A body with two probes, so that the settings dialog can switch between
// them.
inline mxsim::Instrument TwoProbeBody()
{
    return mxsim::Instrument::Body("10000001",
                                   {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(2, 810, "22222222")});
}

class SubWindowTest : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        SimWindowTest::SetUp();
    }
    void TearDown() override
    {
        SimWindowTest::TearDown();
        Settings::IsUIStatusConnected = false;
        wxTranslations::Set(nullptr);
    }

    // Opens the instrument as the start-up leaves it: the device list of a
    // search, the body and probe 1 selected, its serial the last connected.
    void OpenAsAtStartUp(const mxsim::Instrument& instrument, bool mx9)
    {
        Open(instrument, mx9);
        ASSERT_FALSE(m_window->DeviceDataList.empty());
        m_window->selectedDeviceId = static_cast<int>(m_window->DeviceDataList.front().deviceID);
        m_window->lastConnectedSerial = wxString::FromUTF8(instrument.serial);
        m_window->currentSerial = m_window->lastConnectedSerial;
        m_watch = m_window;
        ClearLog();
    }

    // Runs the toolkit's deletions; true when the window is gone (the
    // fixture then has nothing left to destroy).
    bool WindowGone()
    {
        TestSupport::ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        if (m_watch)
            return false;
        m_window = nullptr;
        return true;
    }

    // Null once the window opened last is deleted.
    wxWeakRef<Chroma::FormMain> m_watch;
};

}  // namespace SubWindowsKit
