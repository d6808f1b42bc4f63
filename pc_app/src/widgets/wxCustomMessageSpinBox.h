// The message box with a tone field (0 to 255) tied to a colour patch
// window: every change of the field re-tones the patch at once in the base
// colour's channel, so the user sees the tone on the display under test
// while choosing it. It looks and ends like the plain message box: 4 (first
// button, Return or keypad Enter on a valid tone), 16 (second button,
// Escape, wxModalWindowManager::CloseAll) or 5101 (hidden otherwise, such
// as by a close request). It closes once.
//
// The patch window is not owned and may be closed while the box runs (its
// own close button stays usable); from then on nothing is toned and the box
// answers as before.
//
// Shown through wxCustomFrame::ShowMessage; its owner destroys it. GUI
// thread only.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/weakref.h>

#include "widgets/FormColorWnd.h"
#include "widgets/IconType.h"
#include "widgets/wxModalWindow.h"

class wxBoxSizer;
class wxCustom2Button;
class wxCustomSpinCtrl;
class wxGenericStaticBitmap;
class wxPanel;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

class wxCustomMessageSpinBox : public wxModalWindow {
public:
    static constexpr int kButton1Id = 19001;
    static constexpr int kButton2Id = 19002;
    static constexpr int kMessageId = 19003;
    static constexpr int kIconId = 19004;
    static constexpr int kSpinId = 11030;

    // An empty second label gives a box with one centred button. The field
    // starts at 255.
    wxCustomMessageSpinBox(wxWindow* parent, Chroma::FormColorWnd* patchWindow, wxColour baseColour, wxString message,
                           wxString title, Chroma::IconType icon, wxString button1Label, wxString button2Label,
                           wxSize size, int style);
    ~wxCustomMessageSpinBox() override;

    int ShowModal();
    void CustomClose(int code) override;

    // The field's value: its text read and clamped to 0..255.
    int GetSpinValue();
    // A value outside 0..255 is ignored.
    void SetSpinValue(int value);
    // The field's text control, which the caller gives the focus.
    wxTextCtrl* GetTextCtrl() const;
    wxCustomSpinCtrl* GetSpinCtrl() const { return m_spin; }

    // Replaces the message and wraps it again.
    void SetLabel(const wxString& message) override;
    void SetDialogTitle(wxString title);
    void SetButton1Label(wxString label);
    // Only for a box built with a second button.
    void SetButton2Label(wxString label);
    // Hides or shows item 2 of the button row: the second button (in a
    // one-button box the trailing spacer).
    void HideCancelButton(bool hide);
    // While set, a close request that can be vetoed is vetoed; the buttons
    // and keys still close the box.
    void SetCloseProtection(bool protect) { m_closeProtection = protect; }
    bool IsDisconnect() override { return m_disconnect; }
    void SetIsDisconnect(bool disconnect) { m_disconnect = disconnect; }
    void AddDialogStyle(int style);
    // Kept for callers; the box never writes through the pointer.
    void SetClosedPtr(bool* closed) { m_closed = closed; }
    static void SetShown(bool shown) { s_shown = shown; }
    static bool GetShown() { return s_shown; }

    // The patch window while it exists, else null.
    Chroma::FormColorWnd* GetPatchWindow() const { return m_patchWindow.get(); }

    void OnClick_Button1(wxMouseEvent& event);
    void OnClick_Button1Down(wxMouseEvent& event);
    void OnClick_Button1Leave(wxMouseEvent& event);
    void OnClick_Button2(wxMouseEvent& event);
    void OnClick_Button2Down(wxMouseEvent& event);
    void OnClick_Button2Leave(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnKeyEvent(wxKeyEvent& event);

private:
    // 1 to 3 characters, all decimal digits.
    static bool IsToneText(const wxString& text);
    void WrapMessage();
    void AdjustSize();
    void Tone(int tone);
    void OnSpin(wxSpinEvent& event);
    void OnText(wxCommandEvent& event);

    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
    wxBoxSizer* m_messageRow = nullptr;
    wxBoxSizer* m_buttonRow = nullptr;
    wxBoxSizer* m_spinRow = nullptr;
    wxBoxSizer* m_spinCaptionSizer = nullptr;
    wxBoxSizer* m_spinFieldSizer = nullptr;
    wxBitmap m_iconImage;
    wxGenericStaticBitmap* m_iconControl = nullptr;
    wxPanel* m_outerPanel = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxStaticText* m_messageText = nullptr;
    wxStaticText* m_spinCaption = nullptr;
    wxCustomSpinCtrl* m_spin = nullptr;
    wxCustom2Button* m_button1 = nullptr;
    wxCustom2Button* m_button2 = nullptr;
    wxWeakRef<Chroma::FormColorWnd> m_patchWindow;
    wxColour m_baseColour;
    wxString m_message;
    bool m_button1Down = false;
    bool m_button2Down = false;
    bool m_closeProtection = false;
    bool m_closing = false;
    bool m_disconnect = false;
    bool* m_closed = nullptr;

    static bool s_shown;
};
