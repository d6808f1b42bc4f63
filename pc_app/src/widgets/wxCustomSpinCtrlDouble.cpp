/*
 * Turns the field's text into a number within the limits and steps it by the increment. Two values
 * are remembered: m_value is the last one accepted anywhere in min..max, m_spinValue the last one
 * inside the arrows' own range, to which a step can return. SetValue keeps both up to date, along
 * with the text and the spin button; GetValue reads the text and changes nothing.
 */
#include "widgets/wxCustomSpinCtrlDouble.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "core/CLocalePrintf.h"
#include "widgets/SpinFieldParts.h"
#include "widgets/wxCustomFloatingPointValidator.h"

namespace {

// Binary error allowed, as a share of the increment, where a value meets
// an end of the spin range or a whole number of increments.
constexpr double kTolerance = 1e-9;

}  // namespace

// m_spinValue is initialised from m_value, so m_value must stay declared before it. The increment
// must not be 0, as GetSpinValue divides by it.
wxCustomSpinCtrlDouble::wxCustomSpinCtrlDouble(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                                               double min, double max, double initial, double increment,
                                               const wxFont& font, const wxString& format)
    : wxPanel(parent, wxID_ANY, pos, size, wxBORDER_NONE, "wxSpinCtrl"),
      m_minimum(min),
      m_maximum(max),
      m_spinLow(min),
      m_spinHigh(max),
      m_increment(increment),
      m_value(min <= initial && initial <= max ? initial : min),
      m_spinValue(m_value),
      m_format(format)
{
    wxCustomFloatingPointValidator<float> validator(2, nullptr, wxNUM_VAL_NO_TRAILING_ZEROES);
    validator.SetAllLimits(min, max);
    // The text with a 5-pixel top border.
    std::tie(m_spinButton, m_innerPanel, m_innerSizer, m_textCtrl, m_outerSizer) =
        SpinFieldParts::Make(this, id, size.GetHeight(), GetSpinValue(min), GetSpinValue(max), validator, font,
                             Chroma::CLocalePrintf("%.2f", max), 5);
    SpinFieldParts::BindHandlers(this);
    SetValue(m_value);
    Layout();
}

wxCustomSpinCtrlDouble::~wxCustomSpinCtrlDouble() = default;

double wxCustomSpinCtrlDouble::GetValue() const { return GetValidValue(m_textCtrl->GetValue()); }

void wxCustomSpinCtrlDouble::SetValue(double value)
{
    // Written as a negated test so that NaN, which fails both comparisons, is turned away too.
    if (!(m_minimum <= value && value <= m_maximum))
        return;
    SetFormattedText(value);
    m_value = value;
    // A value within the limits but outside the arrows' range is shown and stored, while the spin
    // button keeps its old position.
    if (m_spinLow <= value && value <= m_spinHigh) {
        m_spinValue = value;
        m_spinButton->SetValue(GetSpinValue(value));
    }
}

void wxCustomSpinCtrlDouble::SetFormattedText(double value)
{
    const wxString format = m_format.empty() ? wxString("%.2f") : m_format;
    m_textCtrl->Clear();
    m_textCtrl->SetValue(Chroma::CLocalePrintf(format.utf8_str(), value));
}

bool wxCustomSpinCtrlDouble::IsValidText(const wxString& text)
{
    bool point = false;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar ch = text[i];
        if (ch >= '0' && ch <= '9')
            continue;
        if (ch == '-' && i == 0)
            continue;
        if (ch == '.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

double wxCustomSpinCtrlDouble::GetValidValue(const wxString& text) const
{
    if (!IsValidText(text))
        return m_value;
    // A valid text reads whole or not at all ("", "-", ".", "-."): then the
    // stored value stays.
    double value = m_value;
    if (!text.ToCDouble(&value))
        value = m_value;
    return std::clamp(value, m_minimum, m_maximum);
}

void wxCustomSpinCtrlDouble::Step(double direction)
{
    const double value = GetValue();
    double next = value + direction * m_increment;
    // Relative to the increment: steps of 0.01 allow an error of 10^-11.
    const double tolerance = kTolerance * std::fabs(m_increment);
    if (std::fabs(next - m_spinHigh) <= tolerance)
        next = m_spinHigh;
    else if (std::fabs(next - m_spinLow) <= tolerance)
        next = m_spinLow;

    // With limits 0 to 10, arrows kept to 1 to 5 and an increment of 1: up from 5 would give 6, so
    // 5 stays; up from a typed 8 finds both 9 and 8 outside and goes back to m_spinValue; down
    // from 6 lands on 5 and is taken.
    if (m_spinLow <= next && next <= m_spinHigh)
        SetValue(next);
    else if (m_spinLow <= value && value <= m_spinHigh)
        SetValue(value);
    else
        SetValue(m_spinValue);
}

void wxCustomSpinCtrlDouble::HandleSpinUpEvent() { Step(1); }

void wxCustomSpinCtrlDouble::HandleSpinDnEvent() { Step(-1); }

void wxCustomSpinCtrlDouble::SetSpinButtonRange(double low, double high)
{
    // A refused pair leaves the old range in force, with no sign to the caller.
    if (m_minimum <= low && low < high && high <= m_maximum) {
        m_spinLow = low;
        m_spinHigh = high;
    }
}

int wxCustomSpinCtrlDouble::GetSpinValue(double value) const
{
    const double steps = value / m_increment;
    // The cast cuts towards zero, so the nudge goes away from zero: 998.9999999999 would otherwise
    // become 998, and -998.9999999999 become -998.
    return static_cast<int>(steps + (steps < 0 ? -kTolerance : kTolerance));
}

void wxCustomSpinCtrlDouble::Fit() { SpinFieldParts::CentreAndFitParent(this, m_outerSizer); }

void wxCustomSpinCtrlDouble::OnSpin_Up(wxSpinEvent&) { HandleSpinUpEvent(); }

void wxCustomSpinCtrlDouble::OnSpin_Dn(wxSpinEvent&) { HandleSpinDnEvent(); }

void wxCustomSpinCtrlDouble::OnSetFocus(wxFocusEvent& event) { SpinFieldParts::ShowFocus(this, m_textCtrl, event); }

void wxCustomSpinCtrlDouble::OnLostFocus(wxFocusEvent& event) { SpinFieldParts::LoseFocus(this, event); }

void wxCustomSpinCtrlDouble::OnKey_Press(wxKeyEvent& event) { SpinFieldParts::HandleKey(this, event); }

void wxCustomSpinCtrlDouble::OnEnteredText(wxCommandEvent& event)
{
    SetValue(GetValidValue(m_textCtrl->GetValue()));
    // Setting the text moves the caret, so it is put back behind the last character.
    m_textCtrl->SetInsertionPointEnd();
    event.Skip();
}

void wxCustomSpinCtrlDouble::OnPaste(wxClipboardTextEvent& event) { SpinFieldParts::Paste(this, event, "%.2f"); }
