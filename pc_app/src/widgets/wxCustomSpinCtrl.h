// The program's integer field with up and down arrows: a borderless text
// control inside a black inner panel with a one-pixel grey frame (blue
// while focused), and a wxSpinButton to its right. The field always ends
// in a valid value: typed text is read back, clamped into the range and
// shown with the format on Enter, Tab, focus loss and before every step; a
// paste inserts the valid value the clipboard text stands for; the arrow
// keys step like the arrows. Nothing is ever reported.
//
// Owners read GetValue(), set SetValue() and bind their own handlers on
// GetSpinButton() and GetTextCtrl() (the text control carries the id).
#pragma once

#include <wx/clipbrd.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "widgets/SpinFieldParts.h"

class wxCustomSpinCtrl : public wxPanel {
public:
    // An initial value outside min..max is replaced by min. An empty
    // format shows the value with "%d".
    wxCustomSpinCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int min, int max, int initial,
                     const wxFont& font, const wxString& format = wxString());
    ~wxCustomSpinCtrl() override;

    // The valid value of the current text; the spin button is moved to it,
    // the text and the stored value stay as they are.
    int GetValue();
    // Ignored outside min..max; otherwise stored, shown and given to the
    // spin button.
    void SetValue(int value);
    void SetFormattedText(int value);
    // The text read as a number and clamped into the range; the stored
    // value when the text is no number.
    int GetValidValue(const wxString& text) const;
    // ASCII digits, a "-" only in the first place; the empty text passes.
    static bool IsValidText(const wxString& text);
    void HandleSpinUpEvent();
    void HandleSpinDnEvent();
    // Decimal digits of the absolute value (1 for 0).
    static int GetIntegerDigits(int value);

    wxSpinButton* GetSpinButton() const { return m_spinButton; }
    wxTextCtrl* GetTextCtrl() const { return m_textCtrl; }

    // Centres the control in its parent, then fits the parent to the
    // control's own sizer.
    void Fit() override;

private:
    template <class Field>
    friend void SpinFieldParts::BindHandlers(Field* field);

    void OnSpin_Up(wxSpinEvent& event);
    void OnSpin_Dn(wxSpinEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKey_Press(wxKeyEvent& event);
    void OnLostFocus(wxFocusEvent& event);
    void OnEnteredText(wxCommandEvent& event);
    void OnPaste(wxClipboardTextEvent& event);

    int m_minimum;
    int m_maximum;
    int m_value;
    wxString m_format;
    wxPanel* m_innerPanel = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    wxTextCtrl* m_textCtrl = nullptr;
    wxSpinButton* m_spinButton = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
};
