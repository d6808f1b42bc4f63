#include "widgets/wxCustomSpinCtrlDouble.h"

#include <algorithm>
#include <cmath>

#include "core/CLocalePrintf.h"
#include "core/ConstData.h"
#include "widgets/SpinFieldParts.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomFloatingPointValidator.h"

using Chroma::_CustomColor;
using Chroma::_CustomTextCtrlColor;

namespace {

// Binary error allowed, as a share of the increment, where a value meets
// an end of the spin range or a whole number of increments.
constexpr double kTolerance = 1e-9;

}  // namespace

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

    m_spinButton = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxSize(20, size.GetHeight()),
                                    wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
    m_spinButton->SetRange(GetSpinValue(min), GetSpinValue(max));
    m_spinButton->SetValue(GetSpinValue(m_value));
    m_spinButton->SetBackgroundColour(_CustomColor::CustomGray2);
    SpinFieldParts::FitArrows(m_spinButton, size.GetHeight());
    m_spinButton->Bind(wxEVT_SPIN_UP, &wxCustomSpinCtrlDouble::OnSpin_Up, this);
    m_spinButton->Bind(wxEVT_SPIN_DOWN, &wxCustomSpinCtrlDouble::OnSpin_Dn, this);
    m_spinButton->Bind(wxEVT_SET_FOCUS, &wxCustomSpinCtrlDouble::OnSetFocus, this);

    m_innerPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, wxPanelNameStr);
    m_innerPanel->SetBackgroundColour(_CustomColor::Black);

    const int textHeight =
        wxCustomControlUtils::GetTextDisplayHeight(m_innerPanel, Chroma::CLocalePrintf("%.2f", max), font);

    m_textCtrl = new wxTextCtrl(m_innerPanel, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_RIGHT, validator, "wxSpinCtrlTextCtrl");
    m_textCtrl->EnableVisibleFocus(false);
    m_textCtrl->SetBackgroundColour(_CustomColor::Black);
    m_textCtrl->SetForegroundColour(_CustomColor::White);
    m_textCtrl->SetFont(font);
    m_textCtrl->Bind(wxEVT_KEY_DOWN, &wxCustomSpinCtrlDouble::OnKey_Press, this);
    m_textCtrl->Bind(wxEVT_KILL_FOCUS, &wxCustomSpinCtrlDouble::OnLostFocus, this);
    m_textCtrl->Bind(wxEVT_SET_FOCUS, &wxCustomSpinCtrlDouble::OnSetFocus, this);
    m_textCtrl->Bind(wxEVT_TEXT_ENTER, &wxCustomSpinCtrlDouble::OnEnteredText, this);
    m_textCtrl->Bind(wxEVT_TEXT_PASTE, &wxCustomSpinCtrlDouble::OnPaste, this);

    m_innerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_innerSizer->Add(2, textHeight);
    // (A right alignment would be ignored here: the text fills the width
    // and shows its value right-aligned.)
    m_innerSizer->Add(m_textCtrl, 1, wxALIGN_CENTER_VERTICAL | wxTOP, 5);
    m_innerSizer->Add(2, textHeight);
    m_innerPanel->SetSizer(m_innerSizer);

    m_outerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxALL, 1);
    m_outerSizer->Add(m_spinButton, 0, 0);
    SetBackgroundColour(_CustomColor::CustomGray2);
    SetSizer(m_outerSizer);
    SetValue(m_value);
    Layout();
}

wxCustomSpinCtrlDouble::~wxCustomSpinCtrlDouble() = default;

double wxCustomSpinCtrlDouble::GetValue() const { return GetValidValue(m_textCtrl->GetValue()); }

void wxCustomSpinCtrlDouble::SetValue(double value)
{
    if (!(m_minimum <= value && value <= m_maximum))
        return;
    SetFormattedText(value);
    m_value = value;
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
    const double tolerance = kTolerance * std::fabs(m_increment);
    if (std::fabs(next - m_spinHigh) <= tolerance)
        next = m_spinHigh;
    else if (std::fabs(next - m_spinLow) <= tolerance)
        next = m_spinLow;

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
    if (m_minimum <= low && low < high && high <= m_maximum) {
        m_spinLow = low;
        m_spinHigh = high;
    }
}

int wxCustomSpinCtrlDouble::GetSpinValue(double value) const
{
    const double steps = value / m_increment;
    return static_cast<int>(steps + (steps < 0 ? -kTolerance : kTolerance));
}

void wxCustomSpinCtrlDouble::Fit()
{
    Centre(wxBOTH);
    m_outerSizer->Fit(GetParent());
}

void wxCustomSpinCtrlDouble::OnSpin_Up(wxSpinEvent&) { HandleSpinUpEvent(); }

void wxCustomSpinCtrlDouble::OnSpin_Dn(wxSpinEvent&) { HandleSpinDnEvent(); }

void wxCustomSpinCtrlDouble::OnSetFocus(wxFocusEvent& event)
{
    if (!m_textCtrl->HasFocus())
        m_textCtrl->SetFocus();
    SetBackgroundColour(_CustomTextCtrlColor::text_border_OnMousePressed);
    Refresh();
    Update();
    event.Skip();
}

void wxCustomSpinCtrlDouble::OnLostFocus(wxFocusEvent& event)
{
    SetValue(GetValidValue(m_textCtrl->GetValue()));
    SetBackgroundColour(_CustomColor::CustomGray2);
    Refresh();
    Update();
    event.Skip();
}

void wxCustomSpinCtrlDouble::OnKey_Press(wxKeyEvent& event)
{
    if (SpinFieldParts::HasCommandModifier(event)) {
        event.Skip();
        return;
    }
    const int code = event.GetKeyCode();
    if (code == WXK_UP || code == WXK_NUMPAD_UP || code == WXK_DOWN || code == WXK_NUMPAD_DOWN) {
        if (code == WXK_UP || code == WXK_NUMPAD_UP)
            HandleSpinUpEvent();
        else
            HandleSpinDnEvent();
        m_textCtrl->SetFocus();
        m_textCtrl->SetInsertionPointEnd();
        return;
    }
    if (code == WXK_TAB)
        SetValue(GetValidValue(m_textCtrl->GetValue()));
    event.Skip();
}

void wxCustomSpinCtrlDouble::OnEnteredText(wxCommandEvent& event)
{
    SetValue(GetValidValue(m_textCtrl->GetValue()));
    m_textCtrl->SetInsertionPointEnd();
    event.Skip();
}

void wxCustomSpinCtrlDouble::OnPaste(wxClipboardTextEvent& event)
{
    wxString text;
    if (!SpinFieldParts::ReadClipboardText(&text)) {
        event.Skip();
        return;
    }
    // The valid value the text stands for goes in at the caret; the
    // clipboard keeps what the user copied.
    m_textCtrl->WriteText(Chroma::CLocalePrintf("%.2f", GetValidValue(text)));
}
