// The program's message box: a modal window with a dark grey frame around a
// black face holding an icon, the wrapped message in white and one or two
// drawn buttons. It ends with 4 (first button, Return, keypad Enter), 16
// (second button, Escape, wxModalWindowManager::CloseAll) or 5101 (hidden
// otherwise, such as by a close request). It closes once: from the first
// CustomClose on it no longer reacts to its buttons and keys.
//
// Shown through wxCustomFrame::ShowMessage; its owner destroys it. A test
// can answer it through Chroma::Seams. GUI thread only.
#pragma once

#include <wx/bitmap.h>

#include "widgets/IconType.h"
#include "widgets/wxModalWindow.h"

class wxBoxSizer;
class wxCustom2Button;
class wxGenericStaticBitmap;
class wxPanel;
class wxStaticText;

class wxCustomMessageBox : public wxModalWindow {
public:
    static constexpr int kButton1Id = 19001;
    static constexpr int kButton2Id = 19002;
    static constexpr int kMessageId = 19003;
    static constexpr int kIconId = 19004;

    // An empty second label gives a box with one button. The box is centred
    // on its parent.
    wxCustomMessageBox(wxWindow* parent, wxString message, wxString title, Chroma::IconType icon, wxString button1Label,
                       wxString button2Label, wxSize size, int style);
    ~wxCustomMessageBox() override;

    // Marks the class's boxes as shown, then runs the modal loop.
    int ShowModal();
    void CustomClose(int code) override;

    // A disconnect notice stays open through wxModalWindowManager::CloseAll(false).
    bool IsDisconnect() override { return m_disconnect; }
    void SetIsDisconnect(bool disconnect) { m_disconnect = disconnect; }
    // While set, a close request that can be vetoed is vetoed; the buttons
    // and keys still close the box.
    void SetCloseProtection(bool protect) { m_closeProtection = protect; }
    // *closed becomes true once, when the box closes or is destroyed.
    void SetClosedPtr(bool* closed) { m_closed = closed; }
    // Whether a box of this class has been shown (class-wide).
    static void SetShown(bool shown) { s_shown = shown; }
    static bool GetShown() { return s_shown; }

    // Replaces the message and wraps it again; the size stays.
    void SetLabel(const wxString& message) override;
    void SetDialogTitle(wxString title);
    void SetButton1Label(wxString label);
    // Only for a box built with a second button.
    void SetButton2Label(wxString label);
    // Hides or shows item 2 of the button row: the second button (in a
    // one-button box the trailing spacer).
    void HideCancelButton(bool hide);
    void AddDialogStyle(int style);

    void WrapMessage();
    void AdjustMessageBoxSize();

    void OnClick_Button1(wxMouseEvent& event);
    void OnClick_Button1Down(wxMouseEvent& event);
    void OnClick_Button1Leave(wxMouseEvent& event);
    void OnClick_Button2(wxMouseEvent& event);
    void OnClick_Button2Down(wxMouseEvent& event);
    void OnClick_Button2Leave(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnKeyEvent(wxKeyEvent& event);

private:
    void Init(const wxString& button1Label, const wxString& button2Label);
    void MarkClosed();

    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
    wxBoxSizer* m_messageRow = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    wxCustom2Button* m_button1 = nullptr;
    wxCustom2Button* m_button2 = nullptr;
    wxBitmap m_iconImage;
    wxGenericStaticBitmap* m_iconControl = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxPanel* m_outerPanel = nullptr;
    wxStaticText* m_messageText = nullptr;
    bool m_button1Down = false;
    bool m_button2Down = false;
    bool* m_closed = nullptr;
    bool m_closeProtection = false;
    bool m_closing = false;
    bool m_disconnect = false;
    // What the box shows, for wrapping again and for the seams.
    wxString m_message;
    Chroma::IconType m_icon;
    wxString m_button1Label;
    wxString m_button2Label;
    bool m_button2Hidden = false;

    static bool s_shown;
};
