// A click on an empty area of a list/trend panel takes the keyboard focus
// from a text entry of the window. The X server's focus follows the pointer
// (no window manager), so the pointer rests on the window meanwhile.
#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include "MainWindowKit.h"
#include "support/WaitUntil.h"

namespace {

using namespace MainWindowTest;

class PanelClick : public WindowFixture {};

TEST_F(PanelClick, TakesTheFocusFromATextEntry)
{
    Chroma::FormMain* w = Build();
    w->SetSize(wxRect(0, 0, 1280, 730));
    w->Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w->IsShownOnScreen(); }, "the window on the screen"));
    wxUIActionSimulator input;
    // An empty spot of the list/trend panel, below its grid.
    wxWindow* panel = w->colorListTrendPanel;
    const wxPoint spot = panel->ClientToScreen(wxPoint(panel->GetClientSize().x - 10, panel->GetClientSize().y - 10));
    input.MouseMove(spot);
    wxTextCtrl* field = w->measParamText1->GetTextCtrl();
    field->SetFocus();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return wxWindow::FindFocus() == field; }, "the field's focus"));

    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(panel);
    press.SetId(panel->GetId());
    press.SetPosition(panel->ScreenToClient(spot));
    panel->GetEventHandler()->ProcessEvent(press);
    EXPECT_TRUE(press.GetSkipped()) << "passed on";
    EXPECT_TRUE(TestSupport::WaitUntil([&] { return wxWindow::FindFocus() != field; }, "the focus off the field"));
}

}  // namespace
