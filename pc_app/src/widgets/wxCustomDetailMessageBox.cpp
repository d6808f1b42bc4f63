/*
 * Stacks a detail text under the message and keeps both wrapped to the box's width. The
 * constructor hands the labels to the base's Init once the detail is stored; CreateTextColumn
 * supplies the column of texts, and WrapMessage breaks them again from the stored strings.
 */
#include "widgets/wxCustomDetailMessageBox.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

bool wxCustomDetailMessageBox::s_shown = false;

wxCustomDetailMessageBox::wxCustomDetailMessageBox(wxWindow* parent, wxString message, wxString detail, wxString title,
                                                   Chroma::IconType icon, wxString button1Label, wxString button2Label,
                                                   wxSize size, int style)
    : wxCustomMessageBoxBase(parent, message, title, icon, size, style), m_detail(detail)
{
    // Called here and not from the base's constructor, where a virtual call would not reach this
    // class's overrides and m_detail would not be set yet.
    Init(button1Label, button2Label);
}

wxCustomDetailMessageBox::~wxCustomDetailMessageBox() = default;

wxSizer* wxCustomDetailMessageBox::CreateTextColumn()
{
    m_detailText = new wxStaticText(m_innerPanel, wxID_ANY, wxString());
    m_detailText->SetFont(Chroma::Fonts::font_default);
    m_detailText->SetForegroundColour(CustomColor::White);
    m_textColumn = new wxBoxSizer(wxVERTICAL);
    m_textColumn->Add(m_messageText, 0, 0);
    m_textColumn->Add(0, 20);
    m_textColumn->Add(m_detailText, 0, 0);
    return m_textColumn;
}

int wxCustomDetailMessageBox::ShowModal()
{
    s_shown = true;
    return ShowAnswerableModal("wxCustomDetailMessageBox", m_detail);
}

void wxCustomDetailMessageBox::WrapMessage()
{
    if (m_messageText == nullptr)
        return;
    // Wrapping inserts line breaks, so each wrap starts from the texts as
    // given.
    const int width = GetClientSize().GetWidth() - 119;
    // A client width of 400 leaves 281 pixels for each text.
    WrapText(m_messageText, m_message, width);
    if (m_detailText != nullptr)
        WrapText(m_detailText, m_detail, width);
}
