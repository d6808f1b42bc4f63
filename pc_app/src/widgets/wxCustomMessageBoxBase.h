// What the program's message boxes share: a modal window with a dark grey
// frame around a black face holding an icon, the wrapped text in white and
// one or two drawn buttons. It ends with 4 (first button, Return, keypad
// Enter), 16 (second button, Escape, wxModalWindowManager::CloseAll) or 5101
// (hidden otherwise, such as by a close request). It closes once: from the
// first CustomClose on it no longer reacts to its buttons and keys.
//
// A box builds itself with Init from its own constructor's body, so that
// CreateTextColumn, CreateRowBelowMessage, WrapMessage and OnAcceptKey reach
// the box's own versions. GUI thread only.
#pragma once

#include <wx/bitmap.h>

#include "widgets/IconType.h"
#include "widgets/wxModalWindow.h"

class wxBoxSizer;
class wxCustom2Button;
class wxGenericStaticBitmap;
class wxPanel;
class wxSizer;
class wxStaticText;

class wxCustomMessageBoxBase : public wxModalWindow {
public:
    static constexpr int kButton1Id = 19001;
    static constexpr int kButton2Id = 19002;
    static constexpr int kMessageId = 19003;
    static constexpr int kIconId = 19004;

    ~wxCustomMessageBoxBase() override;

    void CustomClose(int code) override;

    // A disconnect notice stays open through wxModalWindowManager::CloseAll(false).
    bool IsDisconnect() override { return m_disconnect; }
    void SetIsDisconnect(bool disconnect) { m_disconnect = disconnect; }
    // While set, a close request that can be vetoed is vetoed; the buttons
    // and keys still close the box.
    void SetCloseProtection(bool protect) { m_closeProtection = protect; }
    // *closed becomes true once, when the box closes or is destroyed.
    void SetClosedPtr(bool* closed) { m_closed = closed; }

    // Replaces the message and wraps it again; the size stays.
    void SetLabel(const wxString& message) override;
    void SetButton1Label(wxString label);
    // Hides or shows item 2 of the button row: the second button (in a
    // one-button box the trailing spacer).
    void HideCancelButton(bool hide);

    virtual void WrapMessage();
    // Grows the box for the message alone.
    void AdjustMessageBoxSize();

    void OnClick_Button1(wxMouseEvent& event);
    void OnClick_Button1Down(wxMouseEvent& event);
    void OnClick_Button1Leave(wxMouseEvent& event);
    void OnClick_Button2(wxMouseEvent& event);
    void OnClick_Button2Down(wxMouseEvent& event);
    void OnClick_Button2Leave(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnKeyEvent(wxKeyEvent& event);

protected:
    // Sets the text and wraps it to the width: at blanks, and between two
    // characters where a line has no blank to break at.
    static void WrapText(wxStaticText* text, const wxString& message, int width);

    // Where the buttons stand in their row.
    enum class ButtonPlacement { Right, Centred };

    wxCustomMessageBoxBase(wxWindow* parent, wxString message, wxString title, Chroma::IconType icon, wxSize size,
                           int style);

    // An empty second label gives a box with one button. The box is centred
    // on its parent.
    void Init(const wxString& button1Label, const wxString& button2Label,
              ButtonPlacement placement = ButtonPlacement::Right);
    // Called by Init once the message text exists: what goes beside the icon
    // in place of the message text alone, or null for the message text.
    virtual wxSizer* CreateTextColumn() { return nullptr; }
    // Called by Init after the message text and before the buttons, so that
    // its controls come between them in the tab order: a row between the
    // message and the buttons, right-aligned with 5 pixels around it, or
    // null for none.
    virtual wxSizer* CreateRowBelowMessage() { return nullptr; }
    // Return or keypad Enter: by default as the first button.
    virtual void OnAcceptKey();
    wxCustom2Button* GetButton1() const { return m_button1; }
    // Lets a test answer the box as the given kind, else runs the modal loop.
    int ShowAnswerableModal(const wxString& kind, const wxString& detail);
    // True, with the code, when a test answered the box as the given kind;
    // value (may be null) is the box's value, which the answer may change.
    bool AnswerThroughSeam(const wxString& kind, const wxString& detail, int* value, int& code);

    wxPanel* m_innerPanel = nullptr;
    wxStaticText* m_messageText = nullptr;
    // What the box shows, for wrapping again and for the seams.
    wxString m_message;

private:
    void MarkClosed();

    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
    wxBoxSizer* m_messageRow = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    wxCustom2Button* m_button1 = nullptr;
    wxCustom2Button* m_button2 = nullptr;
    wxBitmap m_iconImage;
    wxGenericStaticBitmap* m_iconControl = nullptr;
    wxPanel* m_outerPanel = nullptr;
    bool m_button1Down = false;
    bool m_button2Down = false;
    bool* m_closed = nullptr;
    bool m_closeProtection = false;
    bool m_closing = false;
    bool m_disconnect = false;
    Chroma::IconType m_icon;
    wxString m_button1Label;
    wxString m_button2Label;
    bool m_button2Hidden = false;
};
