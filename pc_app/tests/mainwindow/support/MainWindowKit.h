// A main window built for a test: with the fake wrapper (or a wrapper the
// test gives), hidden, away from the screen unless the test places it, and
// destroyed with the test. A toolkit assertion fails the running test.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <wx/debug.h>

#include <wx/stattext.h>
#include "FakeMXSDK.h"
#include "mainwindow/FormMain.h"

#include "widgets/ColorWindowControlPanel.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace MainWindowTest {

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window at the program's size 1280 x 730 (the frame then
    // sizes itself to its display) and moves it off the screen.
    Chroma::FormMain* Build(MX_SDK::MXSDK* sdk = nullptr);
    // Destroys the window now and runs the toolkit's pending deletions.
    void DestroyWindow();
    // Shows the window at that size, off the screen, and lays it out.
    void ShowAt(const wxSize& size);

    std::unique_ptr<FakeMXSDK> m_sdk;
    Chroma::FormMain* m_window = nullptr;
    wxAssertHandler_t m_previousAssertHandler = nullptr;
};

// The window's position of a child in the coordinates of the main panel.
wxPoint PositionInMainPanel(Chroma::FormMain* window, wxWindow* child);

}  // namespace MainWindowTest
