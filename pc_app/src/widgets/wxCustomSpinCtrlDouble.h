// The program's real-number field with up and down arrows, built like
// wxCustomSpinCtrl; its arrows step by the increment and can be kept to a
// sub-range of the limits (SetSpinButtonRange). A step that lands within
// 10^-9 of the increment of an end of that range sets the end itself, so
// that ends not exact in binary (9.99) can be reached. The decimal point is
// always ".".
#pragma once

#include <wx/clipbrd.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "widgets/SpinFieldParts.h"

class wxCustomSpinCtrlDouble : public wxPanel {
public:
    // An initial value outside min..max is replaced by min. An empty
    // format shows the value with "%.2f".
    wxCustomSpinCtrlDouble(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, double min, double max,
                           double initial, double increment, const wxFont& font, const wxString& format = wxString());
    ~wxCustomSpinCtrlDouble() override;

    // The valid value of the current text; nothing else changes.
    double GetValue() const;
    // Ignored outside min..max; otherwise shown and stored, and inside the
    // spin range also kept as the spin value and given to the spin button.
    void SetValue(double value);
    void SetFormattedText(double value);
    double GetValidValue(const wxString& text) const;
    // ASCII digits, a "-" only in the first place, at most one "."; the
    // empty text passes.
    static bool IsValidText(const wxString& text);
    void HandleSpinUpEvent();
    void HandleSpinDnEvent();
    // Taken only when min <= low < high <= max; the spin button's own range
    // stays.
    void SetSpinButtonRange(double low, double high);
    // The spin button position of the value: its number of increments
    // (10^-9 of binary error allowed, so 9.99 / 0.01 gives 999).
    int GetSpinValue(double value) const;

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

    void Step(double direction);

    double m_minimum;
    double m_maximum;
    double m_spinLow;
    double m_spinHigh;
    double m_increment;
    double m_value;
    double m_spinValue;
    wxString m_format;
    wxPanel* m_innerPanel = nullptr;
    wxBoxSizer* m_innerSizer = nullptr;
    wxTextCtrl* m_textCtrl = nullptr;
    wxSpinButton* m_spinButton = nullptr;
    wxBoxSizer* m_outerSizer = nullptr;
};
