#include "widgets/wxCustomMessageSpinBox.h"

#include <wx/generic/statbmpg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/ConstData.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomSpinCtrl.h"

using Chroma::_CustomColor;

bool wxCustomMessageSpinBox::s_shown = false;

namespace {

template <class Window>
void DestroyChild(Window*& child)
{
    if (child == nullptr)
        return;
    child->Destroy();
    child = nullptr;
}

}  // namespace

wxCustomMessageSpinBox::wxCustomMessageSpinBox(wxWindow* parent, Chroma::FormColorWnd* patchWindow, wxColour baseColour,
                                               wxString message, wxString title, Chroma::IconType icon,
                                               wxString button1Label, wxString button2Label, wxSize size, int style)
    : wxModalWindow(parent, wxID_ANY, title, wxDefaultPosition, size, style, "modalwindow"),
      m_patchWindow(patchWindow),
      m_baseColour(baseColour),
      m_message(message)
{
    m_outerPanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_outerPanel->SetBackgroundColour(_CustomColor::CustomGray);
    m_innerPanel = new wxPanel(m_outerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER);
    m_innerPanel->SetBackgroundColour(_CustomColor::Black);
    m_innerPanel->SetForegroundColour(_CustomColor::White);

    m_mainSizer = new wxBoxSizer(wxVERTICAL);
    m_outerSizer = new wxBoxSizer(wxVERTICAL);
    m_messageRow = new wxBoxSizer(wxHORIZONTAL);
    m_buttonRow = new wxBoxSizer(wxHORIZONTAL);
    m_spinRow = new wxBoxSizer(wxVERTICAL);
    m_spinFieldSizer = new wxBoxSizer(wxHORIZONTAL);
    m_spinCaptionSizer = new wxBoxSizer(wxVERTICAL);

    m_iconImage = Chroma::PictureStore::Load(Chroma::IconPictureName(icon));
    m_iconControl = new wxGenericStaticBitmap(m_innerPanel, kIconId, m_iconImage, wxDefaultPosition, wxSize(64, 64));

    m_messageText = new wxStaticText(m_innerPanel, kMessageId, wxString());
    m_messageText->SetFont(Chroma::_Fonts::font_default);
    m_messageText->SetForegroundColour(_CustomColor::White);
    WrapMessage();

    m_spinCaption = new wxStaticText(m_innerPanel, wxID_ANY, wxGetTranslation("MSG_SPIN_TITLE_APP"));
    m_spinCaption->SetFont(Chroma::_Fonts::font_default);
    m_spinCaption->SetForegroundColour(_CustomColor::White);
    m_spin = new wxCustomSpinCtrl(m_innerPanel, kSpinId, wxDefaultPosition, wxSize(75, 40), 0, 255, 255,
                                  Chroma::_Fonts::font_large_spinctrl);
    // GTK's arrows are wider than the 75 pixels leave room for: the field
    // grows as far as three digits need, its height stays.
    {
        wxTextCtrl* text = m_spin->GetTextCtrl();
        const int digits = text->GetTextExtent("888").GetWidth() + 12;
        const int others = m_spin->GetSpinButton()->GetBestSize().GetWidth() + 2 + 4;
        if (digits + others > 75)
            m_spin->SetMinSize(wxSize(digits + others, 40));
    }

    m_button1 = new wxCustom2Button(m_innerPanel, kButton1Id, button1Label, _CustomColor::Black, wxSize(112, 42));
    m_button1->Bind(wxEVT_LEFT_UP, &wxCustomMessageSpinBox::OnClick_Button1, this);
    m_button1->Bind(wxEVT_LEFT_DOWN, &wxCustomMessageSpinBox::OnClick_Button1Down, this);
    m_button1->Bind(wxEVT_LEAVE_WINDOW, &wxCustomMessageSpinBox::OnClick_Button1Leave, this);
    if (!button2Label.empty()) {
        m_button2 = new wxCustom2Button(m_innerPanel, kButton2Id, button2Label, _CustomColor::Black, wxSize(112, 42));
        m_button2->Bind(wxEVT_LEFT_UP, &wxCustomMessageSpinBox::OnClick_Button2, this);
        m_button2->Bind(wxEVT_LEFT_DOWN, &wxCustomMessageSpinBox::OnClick_Button2Down, this);
        m_button2->Bind(wxEVT_LEAVE_WINDOW, &wxCustomMessageSpinBox::OnClick_Button2Leave, this);
    }

    m_messageRow->Add(10, 0);
    m_messageRow->Add(m_iconControl, 0, wxALL, 10);
    m_messageRow->Add(5, 0);
    m_messageRow->Add(m_messageText, 1, wxEXPAND | wxTOP, 10);
    m_messageRow->Add(10, 0);

    m_spinCaptionSizer->Add(m_spinCaption, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    m_spinFieldSizer->Add(m_spinCaptionSizer, 0, wxALIGN_CENTER_VERTICAL);
    m_spinFieldSizer->Add(m_spin, 0, wxALIGN_CENTER_VERTICAL);
    m_spinFieldSizer->Add(25, 0);
    // The row stands at the right of the face.
    m_spinRow->Add(m_spinFieldSizer, 0, wxALIGN_RIGHT);
    m_spinRow->Add(0, 20);

    m_buttonRow->Add(10, 1, 1, wxEXPAND);
    m_buttonRow->Add(m_button1, 0, wxTOP | wxBOTTOM, 10);
    if (m_button2 != nullptr)
        m_buttonRow->Add(m_button2, 0, wxLEFT | wxTOP | wxBOTTOM, 10);
    m_buttonRow->Add(10, 1, 1, wxEXPAND);

    m_mainSizer->Add(m_messageRow, 1, wxEXPAND, 0);
    m_mainSizer->Add(m_spinRow, 0, wxALIGN_RIGHT | wxALL, 5);
    m_mainSizer->Add(m_buttonRow, 0, wxEXPAND, 0);
    m_innerPanel->SetSizer(m_mainSizer);

    // One grey pixel frames the black face.
    m_outerSizer->Add(m_innerPanel, 1, wxEXPAND | wxALL, 1);
    m_outerPanel->SetSizer(m_outerSizer);

    AdjustSize();

    m_spin->GetSpinButton()->Bind(wxEVT_SPIN, &wxCustomMessageSpinBox::OnSpin, this);
    m_spin->GetTextCtrl()->Bind(wxEVT_TEXT, &wxCustomMessageSpinBox::OnText, this);
    m_spin->GetTextCtrl()->Bind(wxEVT_TEXT_ENTER, &wxCustomMessageSpinBox::OnText, this);
    Bind(wxEVT_CLOSE_WINDOW, &wxCustomMessageSpinBox::OnClose, this);
    m_innerPanel->Bind(wxEVT_CHAR_HOOK, &wxCustomMessageSpinBox::OnKeyEvent, this);
    Bind(wxEVT_CHAR_HOOK, &wxCustomMessageSpinBox::OnKeyEvent, this);

    CentreOnParent(wxBOTH);
}

wxCustomMessageSpinBox::~wxCustomMessageSpinBox()
{
    DestroyChild(m_iconControl);
    DestroyChild(m_messageText);
    DestroyChild(m_button1);
    DestroyChild(m_button2);
    // The caption and the field go with the inner panel.
    DestroyChild(m_innerPanel);
}

int wxCustomMessageSpinBox::ShowModal() { return wxModalWindow::ShowModal(); }

void wxCustomMessageSpinBox::CustomClose(int code)
{
    if (m_closing)
        return;
    m_closing = true;
    if (IsModal()) {
        EndModal(code);
        return;
    }
    SetReturnCode(code);
    Show(false);
}

int wxCustomMessageSpinBox::GetSpinValue() { return m_spin->GetValue(); }

void wxCustomMessageSpinBox::SetSpinValue(int value) { m_spin->SetValue(value); }

wxTextCtrl* wxCustomMessageSpinBox::GetTextCtrl() const { return m_spin->GetTextCtrl(); }

bool wxCustomMessageSpinBox::IsToneText(const wxString& text)
{
    if (text.empty() || text.length() > 3)
        return false;
    for (const wxUniChar ch : text)
        if (ch < '0' || ch > '9')
            return false;
    return true;
}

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
    if (IsToneText(m_spin->GetTextCtrl()->GetValue())) {
        m_button1->SetEnabled(true);
        Tone(GetSpinValue());
    } else {
        m_button1->SetEnabled(false);
    }
    event.Skip();
}

void wxCustomMessageSpinBox::OnKeyEvent(wxKeyEvent& event)
{
    switch (event.GetKeyCode()) {
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER: {
            const wxString text = m_spin->GetTextCtrl()->GetValue();
            if (IsToneText(text)) {
                m_closeProtection = false;
                long value = 0;
                if (text.ToLong(&value) && value <= 255)
                    CustomClose(4);
            }
            break;
        }
        case WXK_ESCAPE:
            m_closeProtection = false;
            CustomClose(16);
            break;
        default:
            break;
    }
    // The key goes on to the focused control; where both the panel and the
    // box see it, the second call finds the box closing already.
    event.Skip();
}

void wxCustomMessageSpinBox::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto() && m_closeProtection) {
        event.Veto();
        return;
    }
    Show(false);
}

void wxCustomMessageSpinBox::OnClick_Button1Down(wxMouseEvent& event)
{
    m_button1Down = true;
    event.Skip();
}

void wxCustomMessageSpinBox::OnClick_Button1Leave(wxMouseEvent& event)
{
    m_button1Down = false;
    event.Skip();
}

void wxCustomMessageSpinBox::OnClick_Button1(wxMouseEvent& event)
{
    if (!m_button1Down) {
        event.Skip();
        return;
    }
    m_button1Down = false;
    m_closeProtection = false;
    CustomClose(4);
}

void wxCustomMessageSpinBox::OnClick_Button2Down(wxMouseEvent& event)
{
    m_button2Down = true;
    event.Skip();
}

void wxCustomMessageSpinBox::OnClick_Button2Leave(wxMouseEvent& event)
{
    m_button2Down = false;
    event.Skip();
}

void wxCustomMessageSpinBox::OnClick_Button2(wxMouseEvent& event)
{
    if (!m_button2Down) {
        event.Skip();
        return;
    }
    m_button2Down = false;
    m_closeProtection = false;
    CustomClose(16);
}

void wxCustomMessageSpinBox::SetLabel(const wxString& message)
{
    m_message = message;
    WrapMessage();
}

void wxCustomMessageSpinBox::SetDialogTitle(wxString title) { SetTitle(title); }

void wxCustomMessageSpinBox::SetButton1Label(wxString label) { m_button1->SetLabel(label); }

void wxCustomMessageSpinBox::SetButton2Label(wxString label)
{
    if (m_button2 != nullptr)
        m_button2->SetLabel(label);
}

void wxCustomMessageSpinBox::HideCancelButton(bool hide)
{
    m_buttonRow->Show(static_cast<size_t>(2), !hide);
    m_buttonRow->Layout();
}

void wxCustomMessageSpinBox::AddDialogStyle(int style) { SetWindowStyleFlag(GetWindowStyleFlag() | style); }

void wxCustomMessageSpinBox::WrapMessage()
{
    // Wrapping inserts line breaks, so each wrap starts from the message as
    // given.
    m_messageText->SetLabel(m_message);
    m_messageText->Wrap(GetClientSize().GetWidth() - 119);
}

void wxCustomMessageSpinBox::AdjustSize()
{
    m_messageText->Update();
    const wxSize size = GetSize();
    const int clientHeight = GetClientSize().GetHeight();
    const int textHeight = m_messageText->GetSize().GetHeight();
    if (textHeight + 92 > clientHeight)
        SetSize(size.GetWidth(), size.GetHeight() + textHeight + 92 - clientHeight);
}
