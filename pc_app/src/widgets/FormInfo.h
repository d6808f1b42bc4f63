// The small information window that reports work in progress: a message, a
// second line below it (right-aligned, first "MSG_LOADING") and, when asked
// for, a line for a measurement error between them. It is shown without a
// modal loop; its owner closes it with CustomClose or Destroy, and the
// window can be dragged by any of its texts.
//
// A close request never closes it: it is vetoed under close protection and
// otherwise changes nothing. GUI thread only.
#pragma once

#include "widgets/wxModalWindow.h"

class wxBoxSizer;
class wxPanel;
class wxStaticText;

class FormInfo : public wxModalWindow {
public:
    static constexpr int kInnerPanelId = 22001;
    static constexpr int kMessageId = 22002;
    static constexpr int kSecondLineId = 22003;
    static constexpr int kErrorLineId = 22004;
    static constexpr int kErrorWrapWidth = 340;

    // Owners pass 350 x 75 and stay-on-top or float-on-parent.
    FormInfo(wxWindow* parent, wxString message, long style, wxSize size, bool withErrorLine);
    ~FormInfo() override;

    void SetLabel(const wxString& message) override;
    // Repainted at once.
    void SetLabel2(wxString text);
    // Wrapped at 340 pixels and repainted at once; nothing on a window
    // built without the error line.
    void SetMeasureErrorLabel(wxString text);

    void SetCloseProtection(bool protect) { m_closeProtection = protect; }
    void SetMoveable(bool movable) { m_movable = movable; }
    // *closed becomes true once, when the window is destroyed.
    void SetClosedPtr(bool* closed) { m_closed = closed; }

    // Destroys the window unless close protection is on; the code is not
    // used.
    void CustomClose(int code) override;
    // Ends close protection, sets the closed flag and destroys the window.
    bool Destroy() override;
    bool IsDisconnect() override { return false; }

    wxPanel* GetInnerPanel() const { return m_innerPanel; }
    bool HasErrorLine() const { return m_errorLine != nullptr; }

private:
    void OnClose(wxCloseEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxPanel* m_outerPanel = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    wxStaticText* m_message = nullptr;
    wxStaticText* m_secondLine = nullptr;
    wxStaticText* m_errorLine = nullptr;
    int m_errorWrapWidth = kErrorWrapWidth;
    bool* m_closed = nullptr;
    bool m_closeProtection = false;
    bool m_movable = true;
    int m_lastMouseX = -1;
    int m_lastMouseY = -1;
};
