// The program's top-level frame; every window derives from it, the dialogs
// and message boxes through wxModalWindow.
//
// It adds a close panel with the program's own close button, diversion of
// clicks on empty panel areas to a chosen focus panel, a record of the three
// title-bar buttons (saved, cleared and restored around modal windows), the
// message functions, and QueueEvent for worker threads. Only a frame that
// asks for it (the main window) gets the program's menu bar.
//
// wxGTK cannot disable the minimise and maximise buttons of the window
// manager's title bar: their state is recorded, and a maximise is refused
// while its flag is off. The close button of the close panel is disabled
// for real.
//
// GUI thread only, except QueueEvent.
#pragma once

#include <wx/frame.h>

#include "widgets/IconType.h"

class wxBoxSizer;
class wxCustom2Button;
class wxCustomDetailMessageBox;
class wxCustomMessageBox;
class wxCustomMessageSpinBox;
class wxMenu;
class wxPanel;

class wxCustomFrame : public wxFrame {
public:
    static constexpr int kNewWindowMenuId = 6117;
    static constexpr int kCloseButtonId = 10017;

    // Builds nothing; the program uses the other constructor.
    wxCustomFrame();
    wxCustomFrame(wxWindow* parent, int id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                  const wxString& name = wxASCII_STR(wxFrameNameStr));

    // Puts the close button (112 x 42, right-aligned) on panel, which the
    // derived window has made (60 pixels high in this program). With
    // ownHandlers the caller binds the button's mouse events itself.
    void InitializeClosePanel(wxWindow* panel, bool ownHandlers);

    // A left click on the empty area of panel moves the keyboard focus to
    // the focus panel (the last one given here that was not null), else to
    // the close panel. Clicks on the panel's controls are not affected.
    void DivertLeftClick(wxPanel* panel);
    void DivertLeftClick(wxPanel* panel, wxPanel* focusPanel);

    // Record the flag and pass it to the title bar; the close button of the
    // close panel follows its flag.
    bool EnableCloseButton(bool enable = true) override;
    bool EnableMinimizeButton(bool enable = true) override;
    bool EnableMaximizeButton(bool enable = true) override;
    bool IsCloseButtonEnabled() const { return m_closeButtonEnabled; }
    bool IsMinimizeButtonEnabled() const { return m_minimizeButtonEnabled; }
    bool IsMaximizeButtonEnabled() const { return m_maximizeButtonEnabled; }
    // Applies the three recorded flags again (after an activation).
    void EnableTitleBarButtons();
    void SaveWindowBtnState();
    // Applies the saved flags (all on when nothing was saved).
    void RestoreWindowBtnState();

    // True while a message box of this frame, or a child window that the
    // derived window announces, is open.
    void SetChildWindowOpen(bool open) { m_childWindowOpen = open; }
    bool IsChildWindowOpen() const { return m_childWindowOpen; }
    // Boxes shown through ShowMessage whose loops have not yet returned to
    // their callers (nested ones counted each).
    int MessageBoxesRunning() const { return m_messageBoxesRunning; }

    // Shows the box modally over this frame, listed with the dialog manager
    // and with the child-window flag set meanwhile; returns its code (4
    // first button, 16 second, 5101 hidden otherwise). The caller owns the
    // box.
    int ShowMessage(wxCustomMessageBox& box);
    int ShowMessage(wxCustomDetailMessageBox& box);
    int ShowMessage(wxCustomMessageSpinBox& box);
    // A caution box with one "MSG_CONF_OK" button, 400 x 190.
    int DisplayErrorMessage(wxString message, wxString title);
    // A warning box with OK and Cancel (okCancel not 0) or Yes and No: 4 for
    // the first, 16 for the second.
    int DisplayConfMessage(wxString message, wxString title, int okCancel);

    // Boxes open where the last one was left (the first one centred on the
    // frame); storage mirrors that position (a window class that is opened
    // again keeps it there) and is not owned.
    void SetMessageBoxLastPositionStorage(wxPoint& storage);
    wxPoint GetMessageBoxLastPosition() const { return m_lastMessageBoxPosition; }

    using wxEvtHandler::QueueEvent;
    // Posts a thread event (wxEVT_THREAD) with the window id id, the text,
    // the long and the int to this frame; callable from any thread. The
    // event carries its own copy of the text. By convention -1 means
    // nothing for the long and the int.
    void QueueEvent(int id, wxString text, long extraLong, int intValue);

    // The USB hot-plug watch reports an instrument by its serial number on
    // the GUI thread; nothing here, the main window overrides them.
    virtual bool OnDeviceRemoved(wxString serial);
    virtual bool OnDeviceArrived(wxString serial);

    // Removes the close panel, then destroys the frame as the toolkit does.
    bool Destroy() override;

    void OnMaximizeWindow(wxMaximizeEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnMenuSelect(wxCommandEvent& event);
    void OnCloseButton(wxMouseEvent& event);
    void OnCloseButtonDown(wxMouseEvent& event);
    void OnCloseButtonLeave(wxMouseEvent& event);
    void OnLeftClickIgnore(wxMouseEvent& event);

    // The program's menu bar with its first menu "Vistrel": About
    // (wxID_ABOUT), the new-window item and Quit (wxID_EXIT). The frame that
    // calls it handles About and Quit; the new-window item starts another
    // copy of the program from this process's executable, without
    // arguments.
    void CreateApplicationMenu();

    // Every "VisTrel" in text becomes "Vistrel".
    static wxString CorrectProgramName(wxString text);

protected:
    int DisplayBox(const wxString& message, const wxString& title, Chroma::IconType icon, const wxString& button1,
                   const wxString& button2);

    wxBoxSizer* m_closePanelSizer = nullptr;
    wxCustom2Button* m_closeButton = nullptr;
    wxWindow* m_closePanel = nullptr;
    wxPanel* m_focusPanel = nullptr;
    bool m_childWindowOpen = false;
    int m_messageBoxesRunning = 0;
    bool m_minimizeButtonEnabled = true;
    bool m_maximizeButtonEnabled = true;
    wxPoint m_lastMessageBoxPosition = wxDefaultPosition;
    wxPoint* m_positionStorage = nullptr;
    bool m_closeButtonEnabled = true;
    bool m_savedCloseButtonEnabled = true;
    bool m_savedMinimizeButtonEnabled = true;
    bool m_savedMaximizeButtonEnabled = true;
    bool m_closeButtonDown = false;
    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_applicationMenu = nullptr;
};
