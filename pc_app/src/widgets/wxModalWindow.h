// A frame with a modal loop of its own: every dialog and message box of the
// program. While it runs modally it disables the program's other frames
// (unless told not to); the dialog manager closes open ones through
// CustomClose.
//
// Hiding a modal window in any other way than EndModal ends its loop with
// 5101, the toolkit's cancel id. The owner destroys the window; a close
// request only hides it.
//
// GUI thread only.
#pragma once

#include "widgets/wxCustomFrame.h"

#include <wx/weakref.h>

class wxCustomWindowDisabler;
class wxEventLoop;

class wxModalWindow : public wxCustomFrame {
public:
    static constexpr int kHiddenCode = wxID_CANCEL;

    wxModalWindow();
    wxModalWindow(wxWindow* parent, int id, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE,
                  const wxString& name = "modalwindow");
    ~wxModalWindow() override;

    // Shows the window and runs its loop until EndModal; returns the return
    // code. While already modal it returns the current code at once.
    int ShowModal();
    // Ends a modal run with code; otherwise only stores the code.
    void EndModal(int code);

    bool Show(bool show = true) override;
    bool Destroy() override;

    // Whether this window announces a lost instrument (left open by
    // wxModalWindowManager::CloseAll(false)).
    virtual bool IsDisconnect();
    // Closes the window with a result code: here the code is stored and the
    // window hidden (so a modal run ends with 5101).
    virtual void CustomClose(int code);

    bool IsModal() const { return m_modal; }
    int GetReturnCode() const { return m_returnCode; }
    void SetReturnCode(int code) { m_returnCode = code; }
    void SetDisablesOtherWindows(bool disable) { m_disablesOtherWindows = disable; }
    // The next ShowModal lets pending events other than thread events be
    // handled once, right after the window is shown.
    void CallSafeYieldOnceOnShow() { m_safeYieldOnce = true; }

    // The window this one runs over: its parent, or for a window made
    // without one the application's top window when ShowModal began (held
    // weakly: null once that window is gone).
    wxWindow* GetModalParent() const;

    void OnClose(wxCloseEvent& event);

protected:
    void Init();

private:
    void ReleaseModalState();

    wxCustomWindowDisabler* m_windowDisabler = nullptr;
    wxEventLoop* m_eventLoop = nullptr;
    bool m_modal = false;
    int m_returnCode = 0;
    bool m_disablesOtherWindows = true;
    bool m_safeYieldOnce = false;
    wxWeakRef<wxWindow> m_orphanParent;
};
