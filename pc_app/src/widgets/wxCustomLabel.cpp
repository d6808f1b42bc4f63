/*
 * Builds a caption from a bar and a static text side by side, and later swaps the text without a
 * new layout.
 */
#include "widgets/wxCustomLabel.h"

#include <wx/sizer.h>

#include "widgets/GuiStyle.h"

using Chroma::CustomColor;

wxCustomLabel::wxCustomLabel(wxWindow* parent, int id, wxString text, wxFont font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER, "panel")
{
    SetBackgroundColour(CustomColor::Black);
    SetForegroundColour(CustomColor::White);
    m_text = new wxStaticText(this, id, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_text->SetFont(font);
    // The bar takes its height from the text, so the text must exist with its final font first.
    m_bar = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(2, m_text->GetSize().GetHeight()));
    m_bar->SetBackgroundColour(CustomColor::CustomGray);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(m_bar, 0, wxRIGHT, 5);
    sizer->Add(m_text, 0, 0, 0);
    SetSizer(sizer);
}

void wxCustomLabel::SetLabel(const wxString& text)
{
    m_text->SetLabel(text);
    Refresh();
    Update();
}
