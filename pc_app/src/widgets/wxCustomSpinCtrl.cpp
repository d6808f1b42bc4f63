#include "widgets/wxCustomSpinCtrl.h"

#include <algorithm>
#include <cstdlib>

#include "core/CLocalePrintf.h"
#include "core/ConstData.h"
#include "widgets/SpinFieldParts.h"
#include "widgets/wxCustomControlUtils.h"
#include "widgets/wxCustomIntegerValidator.h"

using Chroma::_CustomColor;
using Chroma::_CustomTextCtrlColor;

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

    m_spinButton = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxSize(20, size.GetHeight()),
                                    wxSP_VERTICAL | wxSP_ARROW_KEYS, "wxSpinButton");
    m_spinButton->SetRange(min, max);
    m_spinButton->SetBackgroundColour(_CustomColor::CustomGray2);
    SpinFieldParts::FitArrows(m_spinButton, size.GetHeight());
    m_spinButton->Bind(wxEVT_SPIN_UP, &wxCustomSpinCtrl::OnSpin_Up, this);
    m_spinButton->Bind(wxEVT_SPIN_DOWN, &wxCustomSpinCtrl::OnSpin_Dn, this);
    m_spinButton->Bind(wxEVT_SET_FOCUS, &wxCustomSpinCtrl::OnSetFocus, this);

    m_innerPanel =
        new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxTAB_TRAVERSAL, wxPanelNameStr);
    m_innerPanel->SetBackgroundColour(_CustomColor::Black);

    const int textHeight =
        wxCustomControlUtils::GetTextDisplayHeight(m_innerPanel, Chroma::CLocalePrintf("%d", max), font);

    m_textCtrl = new wxTextCtrl(m_innerPanel, id, wxString(), wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE | wxTE_PROCESS_ENTER | wxTE_RIGHT, validator, "wxSpinCtrlTextCtrl");
    m_textCtrl->EnableVisibleFocus(false);
    m_textCtrl->SetBackgroundColour(_CustomColor::Black);
    m_textCtrl->SetForegroundColour(_CustomColor::White);
    m_textCtrl->SetFont(font);
    m_textCtrl->Bind(wxEVT_KEY_DOWN, &wxCustomSpinCtrl::OnKey_Press, this);
    m_textCtrl->Bind(wxEVT_KILL_FOCUS, &wxCustomSpinCtrl::OnLostFocus, this);
    m_textCtrl->Bind(wxEVT_SET_FOCUS, &wxCustomSpinCtrl::OnSetFocus, this);
    m_textCtrl->Bind(wxEVT_TEXT_ENTER, &wxCustomSpinCtrl::OnEnteredText, this);
    m_textCtrl->Bind(wxEVT_TEXT_PASTE, &wxCustomSpinCtrl::OnPaste, this);

    m_innerSizer = new wxBoxSizer(wxHORIZONTAL);
    m_innerSizer->Add(2, textHeight);
    // (A right alignment would be ignored here: the text fills the width
    // and shows its value right-aligned.)
    m_innerSizer->Add(m_textCtrl, 1, wxALIGN_CENTER_VERTICAL, 0);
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
    long value = m_value;
    if (!text.ToCLong(&value, 10))
        value = m_value;
    return static_cast<int>(std::clamp<long>(value, m_minimum, m_maximum));
}

void wxCustomSpinCtrl::HandleSpinUpEvent()
{
    const int value = GetValidValue(m_textCtrl->GetValue());
    SetValue(value < m_maximum ? value + 1 : m_maximum);
}

void wxCustomSpinCtrl::HandleSpinDnEvent()
{
    const int value = GetValidValue(m_textCtrl->GetValue());
    SetValue(value > m_minimum ? value - 1 : m_minimum);
}

int wxCustomSpinCtrl::GetIntegerDigits(int value)
{
    long long magnitude = std::llabs(static_cast<long long>(value));
    int digits = 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++digits;
    }
    return digits;
}

void wxCustomSpinCtrl::Fit()
{
    Centre(wxBOTH);
    m_outerSizer->Fit(GetParent());
}

void wxCustomSpinCtrl::OnSpin_Up(wxSpinEvent&) { HandleSpinUpEvent(); }

void wxCustomSpinCtrl::OnSpin_Dn(wxSpinEvent&) { HandleSpinDnEvent(); }

void wxCustomSpinCtrl::OnSetFocus(wxFocusEvent& event)
{
    if (!m_textCtrl->HasFocus())
        m_textCtrl->SetFocus();
    SetBackgroundColour(_CustomTextCtrlColor::text_border_OnMousePressed);
    Refresh();
    Update();
    event.Skip();
}

void wxCustomSpinCtrl::OnLostFocus(wxFocusEvent& event)
{
    SetValue(GetValidValue(m_textCtrl->GetValue()));
    SetBackgroundColour(_CustomColor::CustomGray2);
    Refresh();
    Update();
    event.Skip();
}

void wxCustomSpinCtrl::OnKey_Press(wxKeyEvent& event)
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

void wxCustomSpinCtrl::OnEnteredText(wxCommandEvent& event)
{
    // Plain digits only, as many as the maximum can have (at least the
    // three of the 0-255 fields); anything else stays as typed.
    const wxString text = m_textCtrl->GetValue();
    const size_t widest = static_cast<size_t>(std::max(3, GetIntegerDigits(m_maximum)));
    bool digits = !text.empty() && text.length() <= widest;
    for (const wxUniChar ch : text)
        digits = digits && ch >= '0' && ch <= '9';
    if (digits)
        SetValue(GetValidValue(text));
    event.Skip();
}

void wxCustomSpinCtrl::OnPaste(wxClipboardTextEvent& event)
{
    wxString text;
    if (!SpinFieldParts::ReadClipboardText(&text)) {
        event.Skip();
        return;
    }
    // The valid value the text stands for goes in at the caret; the
    // clipboard keeps what the user copied.
    m_textCtrl->WriteText(Chroma::CLocalePrintf("%d", GetValidValue(text)));
}
