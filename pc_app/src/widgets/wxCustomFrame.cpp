/*
 * Gives the program's windows their close button, message boxes, menu bar and cross-thread events.
 * A box passes from DisplayBox or the caller through ShowMessage to RunListed, which lists it and
 * runs its loop. The Enable functions record each title-bar flag before passing it on; activation
 * applies the record again, and the save and restore pair carries it across a period in which the
 * buttons are changed. Closing by the close panel takes a press and a release on the button and
 * ends in the ordinary close request.
 */
#include "widgets/wxCustomFrame.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stockitem.h>

#include "widgets/GuiStyle.h"
#include "widgets/ProgramLauncher.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomDetailMessageBox.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomMessageSpinBox.h"
#include "widgets/wxModalWindowManager.h"

namespace {

// A template, so ShowModal is called on the box's own type. The box is listed before its loop
// starts and taken off once it has returned, so it must outlive this call; running counts nested
// boxes, each adding one for the length of its loop.
template <class Box>
int RunListed(wxCustomFrame& frame, Box& box, int& running)
{
    wxModalWindowManager::Add(&box);
    frame.SetChildWindowOpen(true);
    ++running;
    const int code = box.ShowModal();
    --running;
    frame.SetChildWindowOpen(false);
    wxModalWindowManager::Remove(&box);
    return code;
}

}  // namespace

wxCustomFrame::wxCustomFrame() = default;

wxCustomFrame::wxCustomFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxFrame(parent, id, title, pos, size, style | wxWANTS_CHARS, name)
{
    Bind(wxEVT_MAXIMIZE, &wxCustomFrame::OnMaximizeWindow, this);
    Bind(wxEVT_ACTIVATE, &wxCustomFrame::OnActivate, this);
}

// Builds the menu bar once; a second call returns at the first test.
void wxCustomFrame::CreateApplicationMenu()
{
    if (m_menuBar != nullptr)
        return;
    // Without an application object the name falls back to a fixed one.
    const wxString programName = wxTheApp != nullptr ? wxTheApp->GetAppDisplayName() : wxString("Vistrel");
    m_menuBar = new wxMenuBar;
    m_applicationMenu = new wxMenu;
    m_applicationMenu->Append(wxID_ABOUT, wxGetStockLabel(wxID_ABOUT, wxSTOCK_NOFLAGS) + " " + programName);
    m_applicationMenu->Append(kNewWindowMenuId, wxGetTranslation("OVERALL_NEW_WINDOW_MENU_ITEM"), wxString());
    m_applicationMenu->Append(wxID_EXIT, wxGetStockLabel(wxID_EXIT, wxSTOCK_NOFLAGS) + " " + programName);
    m_applicationMenu->Bind(wxEVT_MENU, &wxCustomFrame::OnMenuSelect, this);
    for (wxMenuItem* item : m_applicationMenu->GetMenuItems())
        item->SetItemLabel(CorrectProgramName(item->GetItemLabel()));
    // From here the menu belongs to the menu bar, and the next call gives the bar to the frame, so
    // neither is deleted in this class.
    m_menuBar->Append(m_applicationMenu, "Vistrel");
    SetMenuBar(m_menuBar);
}

wxString wxCustomFrame::CorrectProgramName(wxString text)
{
    text.Replace("VisTrel", "Vistrel", true);
    return text;
}

void wxCustomFrame::OnMenuSelect(wxCommandEvent& event)
{
    if (event.GetId() == kNewWindowMenuId) {
        // Whether the other copy starts is not examined.
        Chroma::ProgramLauncher::Get().Start("/proc/self/exe", {});
    }
    // About and Quit belong to the frame's own handlers.
    event.Skip();
}

void wxCustomFrame::OnMaximizeWindow(wxMaximizeEvent& event)
{
    if (m_maximizeButtonEnabled)
        event.Skip();
}

// Runs on gaining and on losing activation alike, as the event's state is not looked at.
void wxCustomFrame::OnActivate(wxActivateEvent&) { EnableTitleBarButtons(); }

void wxCustomFrame::InitializeClosePanel(wxWindow* panel, bool ownHandlers)
{
    m_closePanel = panel;
    m_closePanelSizer = new wxBoxSizer(wxHORIZONTAL);
    m_closeButton = new wxCustom2Button(panel, kCloseButtonId, wxGetTranslation("OVERALL_CLOSE_BUTTON"),
                                        Chroma::CustomColor::CustomGray2, wxSize(112, 42));
    // Without own handlers the frame watches press, release and leaving, which together decide
    // whether a click counts.
    if (!ownHandlers) {
        m_closeButton->Bind(wxEVT_LEFT_UP, &wxCustomFrame::OnCloseButton, this);
        m_closeButton->Bind(wxEVT_LEFT_DOWN, &wxCustomFrame::OnCloseButtonDown, this);
        m_closeButton->Bind(wxEVT_LEAVE_WINDOW, &wxCustomFrame::OnCloseButtonLeave, this);
    }
    // The first spacer takes the spare width and pushes the button to the right; the last keeps 10
    // pixels free beside it.
    m_closePanelSizer->Add(10, 10, 1, wxEXPAND);
    m_closePanelSizer->Add(m_closeButton, 0, wxTOP, 8);
    m_closePanelSizer->Add(10, 10, 0, 0);
    panel->SetSizer(m_closePanelSizer, true);
}

void wxCustomFrame::OnCloseButtonDown(wxMouseEvent& event)
{
    m_closeButtonDown = true;
    event.Skip();
}

void wxCustomFrame::OnCloseButtonLeave(wxMouseEvent& event)
{
    // A press that leaves the button is forgotten, so letting go after coming back does not close
    // the window.
    m_closeButtonDown = false;
    event.Skip();
}

void wxCustomFrame::OnCloseButton(wxMouseEvent& event)
{
    if (m_closeButtonDown) {
        m_closeButtonDown = false;
        // The release is not skipped, so handlers after this one do not see it and the button is
        // set back to unpressed here.
        m_closeButton->SetPressed(false);
        // False lets a close handler veto the request.
        Close(false);
        return;
    }
    event.Skip();
}

void wxCustomFrame::DivertLeftClick(wxPanel* panel)
{
    if (panel != nullptr)
        panel->Bind(wxEVT_LEFT_DOWN, &wxCustomFrame::OnLeftClickIgnore, this);
}

void wxCustomFrame::DivertLeftClick(wxPanel* panel, wxPanel* focusPanel)
{
    if (focusPanel != nullptr)
        m_focusPanel = focusPanel;
    DivertLeftClick(panel);
}

void wxCustomFrame::OnLeftClickIgnore(wxMouseEvent&)
{
    // The click is consumed, so the control that had the focus gives it up.
    wxWindow* target = m_focusPanel != nullptr ? static_cast<wxWindow*>(m_focusPanel) : m_closePanel;
    if (target != nullptr)
        target->SetFocus();
}

bool wxCustomFrame::EnableCloseButton(bool enable)
{
    // The button is null before InitializeClosePanel and again after Destroy.
    if (m_closeButton != nullptr)
        m_closeButton->SetEnabled(enable);
    m_closeButtonEnabled = enable;
    return wxFrame::EnableCloseButton(enable);
}

bool wxCustomFrame::EnableMinimizeButton(bool enable)
{
    m_minimizeButtonEnabled = enable;
    return wxFrame::EnableMinimizeButton(enable);
}

bool wxCustomFrame::EnableMaximizeButton(bool enable)
{
    m_maximizeButtonEnabled = enable;
    return wxFrame::EnableMaximizeButton(enable);
}

void wxCustomFrame::EnableTitleBarButtons()
{
    if (!IsTopLevel())
        return;
    EnableCloseButton(m_closeButtonEnabled);
    EnableMinimizeButton(m_minimizeButtonEnabled);
    EnableMaximizeButton(m_maximizeButtonEnabled);
}

void wxCustomFrame::SaveWindowBtnState()
{
    // There is one saved set, so a second save before the restore replaces the first.
    m_savedCloseButtonEnabled = m_closeButtonEnabled;
    m_savedMinimizeButtonEnabled = m_minimizeButtonEnabled;
    m_savedMaximizeButtonEnabled = m_maximizeButtonEnabled;
}

void wxCustomFrame::RestoreWindowBtnState()
{
    EnableCloseButton(m_savedCloseButtonEnabled);
    EnableMaximizeButton(m_savedMaximizeButtonEnabled);
    EnableMinimizeButton(m_savedMinimizeButtonEnabled);
}

int wxCustomFrame::ShowMessage(wxCustomMessageBox& box) { return RunListed(*this, box, m_messageBoxesRunning); }

int wxCustomFrame::ShowMessage(wxCustomDetailMessageBox& box) { return RunListed(*this, box, m_messageBoxesRunning); }

int wxCustomFrame::ShowMessage(wxCustomMessageSpinBox& box) { return RunListed(*this, box, m_messageBoxesRunning); }

int wxCustomFrame::DisplayErrorMessage(wxString message, wxString title)
{
    return DisplayBox(message, title, Chroma::IconType::Caution, wxGetTranslation("MSG_CONF_OK"), wxString());
}

int wxCustomFrame::DisplayConfMessage(wxString message, wxString title, int okCancel)
{
    if (okCancel != 0)
        return DisplayBox(message, title, Chroma::IconType::Warning, wxGetTranslation("MSG_CONF_OK"),
                          wxGetTranslation("MSG_CONF_CANCEL"));
    return DisplayBox(message, title, Chroma::IconType::Warning, wxGetTranslation("MSG_CONF_YES"),
                      wxGetTranslation("MSG_CONF_NO"));
}

int wxCustomFrame::DisplayBox(const wxString& message, const wxString& title, Chroma::IconType icon,
                              const wxString& button1, const wxString& button2)
{
    // The box is centred on the frame; (-1, -1) leaves it there. It is
    // destroyed on leaving.
    wxCustomMessageBox box(this, message, title, icon, button1, button2, wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    box.Move(m_lastMessageBoxPosition.x, m_lastMessageBoxPosition.y);
    const int code = ShowMessage(box);
    // Read after the loop but while the box still exists, so the next box opens where the user
    // left this one.
    m_lastMessageBoxPosition = box.GetPosition();
    if (m_positionStorage != nullptr)
        *m_positionStorage = m_lastMessageBoxPosition;
    return code;
}

void wxCustomFrame::SetMessageBoxLastPositionStorage(wxPoint& storage)
{
    // The frame keeps the address, so storage has to stay alive for as long as the frame shows
    // boxes.
    m_positionStorage = &storage;
    m_lastMessageBoxPosition = storage;
}

void wxCustomFrame::QueueEvent(int id, wxString text, long extraLong, int intValue)
{
    wxThreadEvent event(wxEVT_THREAD, id);
    event.SetString(text);
    event.SetExtraLong(extraLong);
    event.SetInt(intValue);
    // The clone owns a copy of the text of its own, so the caller's text
    // may go at once; the queue is the toolkit's thread-safe one.
    wxEvtHandler::QueueEvent(event.Clone());
}

bool wxCustomFrame::OnDeviceRemoved(wxString) { return false; }

bool wxCustomFrame::OnDeviceArrived(wxString) { return false; }

bool wxCustomFrame::Destroy()
{
    // The panel deletes its sizer.
    m_closePanelSizer = nullptr;
    // The button goes before its parent panel, whose destruction would delete it and leave this
    // pointer dangling. The pointers are cleared because the frame itself may be deleted later,
    // and EnableCloseButton tests m_closeButton until then.
    if (m_closeButton != nullptr) {
        m_closeButton->Destroy();
        m_closeButton = nullptr;
    }
    if (m_closePanel != nullptr) {
        m_closePanel->Destroy();
        m_closePanel = nullptr;
    }
    return wxFrame::Destroy();
}
