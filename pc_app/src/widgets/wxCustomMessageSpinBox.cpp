/*
 * Adds a number field from 0 to 255 to the shared box and shows its value as a tone in a patch
 * window while the box is open. Init calls back CreateRowBelowMessage, which creates the field,
 * and the constructor then binds the field's events. Arrow clicks and valid typed text lead to
 * Tone; other text disables the first button. The caller reads the chosen tone with GetSpinValue
 * after ShowModal.
 */
#include "widgets/wxCustomMessageSpinBox.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/ChildWindow.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomSpinCtrl.h"

using Chroma::CustomColor;

bool wxCustomMessageSpinBox::s_shown = false;

wxCustomMessageSpinBox::wxCustomMessageSpinBox(wxWindow* parent, Chroma::FormColorWnd* patchWindow, wxColour baseColour,
                                               wxString message, wxString title, Chroma::IconType icon,
                                               wxString button1Label, wxString button2Label, wxSize size, int style)
    : wxCustomMessageBoxBase(parent, message, title, icon, size, style),
      m_patchWindow(patchWindow),
      m_baseColour(baseColour)
{
    Init(button1Label, button2Label, ButtonPlacement::Centred);

    // Must follow Init, which creates m_spin through CreateRowBelowMessage.
    m_spin->GetSpinButton()->Bind(wxEVT_SPIN, &wxCustomMessageSpinBox::OnSpin, this);
    m_spin->GetTextCtrl()->Bind(wxEVT_TEXT, &wxCustomMessageSpinBox::OnText, this);
    m_spin->GetTextCtrl()->Bind(wxEVT_TEXT_ENTER, &wxCustomMessageSpinBox::OnText, this);
}

wxCustomMessageSpinBox::~wxCustomMessageSpinBox()
{
    // The field goes while the box its handlers belong to is whole; the
    // rest goes with the base.
    Chroma::DestroyChild(m_spin);
}

wxSizer* wxCustomMessageSpinBox::CreateRowBelowMessage()
{
    m_spinRow = new wxBoxSizer(wxVERTICAL);
    m_spinFieldSizer = new wxBoxSizer(wxHORIZONTAL);
    m_spinCaptionSizer = new wxBoxSizer(wxVERTICAL);

    m_spinCaption = new wxStaticText(m_innerPanel, wxID_ANY, wxGetTranslation("MSG_SPIN_TITLE_APP"));
    m_spinCaption->SetFont(Chroma::Fonts::font_default);
    m_spinCaption->SetForegroundColour(CustomColor::White);
    m_spin = new wxCustomSpinCtrl(m_innerPanel, kSpinId, wxDefaultPosition, wxSize(75, 40), 0, 255, 255,
                                  Chroma::Fonts::font_large_spinctrl);
    // GTK's arrows are wider than the 75 pixels leave room for: the field
    // grows as far as three digits need, its height stays.
    {
        wxTextCtrl* text = m_spin->GetTextCtrl();
        const int digits = text->GetTextExtent("888").GetWidth() + 12;
        // If three digits need 52 pixels with their margin and the arrows 34 + 6, the sum of 92
        // exceeds 75 and becomes the minimum width.
        const int others = m_spin->GetSpinButton()->GetBestSize().GetWidth() + 2 + 4;
        if (digits + others > 75)
            m_spin->SetMinSize(wxSize(digits + others, 40));
    }

    m_spinCaptionSizer->Add(m_spinCaption, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    m_spinFieldSizer->Add(m_spinCaptionSizer, 0, wxALIGN_CENTER_VERTICAL);
    m_spinFieldSizer->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
    m_spinFieldSizer->Add(25, 0);
    // The row stands at the right of the face.
    m_spinRow->Add(m_spinFieldSizer, 0, wxALIGN_RIGHT);
    m_spinRow->Add(0, 20);
    return m_spinRow;
}

int wxCustomMessageSpinBox::ShowModal()
{
    // The seam may change this copy through the pointer; it is written back to the field so that
    // GetSpinValue gives the answered tone.
    int tone = GetSpinValue();
    int code = 0;
    if (AnswerThroughSeam("wxCustomMessageSpinBox", wxString(), &tone, code)) {
        SetSpinValue(tone);
        return code;
    }
    return wxModalWindow::ShowModal();
}

int wxCustomMessageSpinBox::GetSpinValue() { return m_spin->GetValue(); }

void wxCustomMessageSpinBox::SetSpinValue(int value) { m_spin->SetValue(value); }

wxTextCtrl* wxCustomMessageSpinBox::GetTextCtrl() const { return m_spin->GetTextCtrl(); }

// Tests the form only, one to three digits: "007" and "300" pass, while an empty text, "-1" and
// "1000" fail. The upper limit is checked in OnAcceptKey.
bool wxCustomMessageSpinBox::IsToneText(const wxString& text)
{
    if (text.empty() || text.length() > 3)
        return false;
    for (const wxUniChar ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

// Without a patch window nothing is recoloured, and the box works on.
void wxCustomMessageSpinBox::Tone(int tone)
{
    // The patch window's own close button works while the box runs.
    if (Chroma::FormColorWnd* patch = m_patchWindow.get())
        patch->SetColorWindowTone(m_baseColour, tone);
}

void wxCustomMessageSpinBox::OnSpin(wxSpinEvent& event)
{
    Tone(GetSpinValue());
    event.Skip();
}

void wxCustomMessageSpinBox::OnText(wxCommandEvent& event)
{
    // Checked at each change, so an emptied field disables the first button until digits return.
    if (IsToneText(m_spin->GetTextCtrl()->GetValue())) {
        GetButton1()->SetEnabled(true);
        Tone(GetSpinValue());
    } else {
        GetButton1()->SetEnabled(false);
    }
    event.Skip();
}

// Stricter than the base: "300" has the right form but exceeds 255, so the key leaves the box
// open, while "007" is read as 7 and closes it with 4.
void wxCustomMessageSpinBox::OnAcceptKey()
{
    const wxString text = m_spin->GetTextCtrl()->GetValue();
    if (!IsToneText(text))
        return;
    SetCloseProtection(false);
    long value = 0;
    if (text.ToLong(&value) && value <= 255)
        CustomClose(4);
}
