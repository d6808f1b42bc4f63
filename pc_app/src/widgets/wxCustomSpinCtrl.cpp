/*
 * Keeps an integer in three places, the text, m_value and the spin button, and brings them
 * together in SetValue. What the user typed counts first: each step and GetValue read the text
 * through GetValidValue, which falls back to m_value when the text is no number. SpinFieldParts
 * builds the child controls, which must exist before the first SetValue.
 */
#include "widgets/wxCustomSpinCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "core/CLocalePrintf.h"
#include "widgets/SpinFieldParts.h"
#include "widgets/wxCustomIntegerValidator.h"

wxCustomSpinCtrl::wxCustomSpinCtrl(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, int min, int max,
                                   int initial, const wxFont& font, const wxString& format)
    : wxPanel(parent, wxID_ANY, pos, size, wxBORDER_NONE, "wxSpinCtrl"),
      m_minimum(min),
      m_maximum(max),
      m_value(min <= initial && initial <= max ? initial : min),
      m_format(format)
{
    wxCustomIntegerValidator<int> validator(nullptr, wxNUM_VAL_DEFAULT);
    validator.SetRange(min, max);
    std::tie(m_spinButton, m_innerPanel, m_innerSizer, m_textCtrl, m_outerSizer) = SpinFieldParts::Make(
        this, id, size.GetHeight(), min, max, validator, font, Chroma::CLocalePrintf("%d", max), 0);
    SpinFieldParts::BindHandlers(this);
    SetValue(m_value);
    Layout();
}

wxCustomSpinCtrl::~wxCustomSpinCtrl() = default;

int wxCustomSpinCtrl::GetValue()
{
    const int value = GetValidValue(m_textCtrl->GetValue());
    if (m_spinButton->GetValue() != value)
        m_spinButton->SetValue(value);
    return value;
}

void wxCustomSpinCtrl::SetValue(int value)
{
    // Rejected, not clamped: callers that want clamping pass the value through GetValidValue
    // first.
    if (value < m_minimum || value > m_maximum)
        return;
    m_value = value;
    m_spinButton->SetValue(value);
    SetFormattedText(value);
}

void wxCustomSpinCtrl::SetFormattedText(int value)
{
    const wxString format = m_format.empty() ? wxString("%d") : m_format;
    m_textCtrl->Clear();
    m_textCtrl->SetValue(Chroma::CLocalePrintf(format.utf8_str(), value));
}

bool wxCustomSpinCtrl::IsValidText(const wxString& text)
{
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar ch = text[i];
        if (ch >= '0' && ch <= '9')
            continue;
        if (ch == '-' && i == 0)
            continue;
        return false;
    }
    return true;
}

int wxCustomSpinCtrl::GetValidValue(const wxString& text) const
{
    if (!IsValidText(text))
        return m_value;
    // A lone "-" or an empty text passes IsValidText but does not convert, and m_value is used.
    // The clamp works on the long, before the cast, so a number too large for an int cannot wrap:
    // in 0 to 255, "300" gives 255.
    long value = m_value;
    if (!text.ToCLong(&value, 10))
        value = m_value;
    return static_cast<int>(std::clamp<long>(value, m_minimum, m_maximum));
}

void wxCustomSpinCtrl::HandleSpinUpEvent()
{
    const int value = GetValidValue(m_textCtrl->GetValue());
    // Compared before adding, so a maximum of INT_MAX cannot overflow. With 10 stored and 20
    // typed, the step gives 21.
    SetValue(value < m_maximum ? value + 1 : m_maximum);
}

void wxCustomSpinCtrl::HandleSpinDnEvent()
{
    const int value = GetValidValue(m_textCtrl->GetValue());
    SetValue(value > m_minimum ? value - 1 : m_minimum);
}

int wxCustomSpinCtrl::GetIntegerDigits(int value)
{
    // Widened first, because the absolute value of the smallest int does not fit an int.
    long long magnitude = std::llabs(static_cast<long long>(value));
    int digits = 1;
    // 255 goes to 25 and then 2, which makes 3 digits.
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

void wxCustomSpinCtrl::Fit() { SpinFieldParts::CentreAndFitParent(this, m_outerSizer); }

void wxCustomSpinCtrl::OnSpin_Up(wxSpinEvent&) { HandleSpinUpEvent(); }

void wxCustomSpinCtrl::OnSpin_Dn(wxSpinEvent&) { HandleSpinDnEvent(); }

void wxCustomSpinCtrl::OnSetFocus(wxFocusEvent& event) { SpinFieldParts::ShowFocus(this, m_textCtrl, event); }

void wxCustomSpinCtrl::OnLostFocus(wxFocusEvent& event) { SpinFieldParts::LoseFocus(this, event); }

void wxCustomSpinCtrl::OnKey_Press(wxKeyEvent& event) { SpinFieldParts::HandleKey(this, event); }

void wxCustomSpinCtrl::OnEnteredText(wxCommandEvent& event)
{
    // Plain digits only, as many as the maximum can have (at least the
    // three of the 0-255 fields); anything else stays as typed.
    const wxString text = m_textCtrl->GetValue();
    // A maximum of 99 still allows 3 characters, a maximum of 1000 allows 4; a "-" fails the digit
    // test below.
    const size_t widest = static_cast<size_t>(std::max(3, GetIntegerDigits(m_maximum)));
    bool digits = !text.empty() && text.length() <= widest;
    for (const wxUniChar ch : text)
        digits = digits && ch >= '0' && ch <= '9';
    if (digits)
        SetValue(GetValidValue(text));
    // Passed on, so that other handlers of the text control can still see it.
    event.Skip();
}

void wxCustomSpinCtrl::OnPaste(wxClipboardTextEvent& event) { SpinFieldParts::Paste(this, event, "%d"); }
