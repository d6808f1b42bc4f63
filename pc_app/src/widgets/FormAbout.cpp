/*
 * Builds the About box from nested panels and fixed positions, then corrects the places for the
 * real text widths. The grey outer panel shows as a one-pixel line round the black middle one,
 * whose sizer gives the inner panel all the height the close panel leaves. Picture and texts sit
 * on the inner panel without a sizer, so each text has to be sized or wrapped by the code here.
 */
#include "widgets/FormAbout.h"

#include <algorithm>

#include <wx/generic/statbmpg.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxGridPanel.h"

namespace Chroma {

namespace {

// A text made before its font was set keeps the size of the first font:
// it is sized again for the text in its own font.
void FitToText(wxStaticText* text)
{
    // Two pixels of slack in the width: a text measured at 118 gets 120.
    const wxSize extent = text->GetTextExtent(text->GetLabel());
    text->SetSize(wxSize(extent.GetWidth() + 2, extent.GetHeight()));
}

}  // namespace

FormAbout::FormAbout(wxWindow* parent, wxString version)
    : wxModalWindow(parent, wxID_ANY, wxGetTranslation("ABOUT_TITLE"), wxDefaultPosition, wxSize(572, 456),
                    wxCAPTION | wxCLOSE_BOX | wxSTAY_ON_TOP, "modalwindow")
{
    m_outerPanel = new wxPanel(this, wxID_ANY);
    m_outerPanel->SetBackgroundColour(wxColour(50, 50, 50));
    m_middlePanel = new wxPanel(m_outerPanel, wxID_ANY);
    m_middlePanel->SetBackgroundColour(CustomColor::Black);
    m_innerPanel = new wxPanel(m_middlePanel, wxID_ANY);
    m_innerPanel->SetBackgroundColour(CustomColor::Black);
    m_innerPanel->SetForegroundColour(CustomColor::White);
    m_closeButtonPanel = new wxGridPanel(m_middlePanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    InitializeClosePanel(m_closeButtonPanel, false);

    m_pictureImage = PictureStore::Load("license_co");
    m_picture =
        new wxGenericStaticBitmap(m_innerPanel, wxID_ANY, m_pictureImage, wxPoint(20, 20), m_pictureImage.GetSize());
    m_picture->SetScaleMode(wxStaticBitmapBase::Scale_Fill);

    m_versionText = new wxStaticText(m_innerPanel, kVersionId, wxGetTranslation("ABOUT_VERSION") + version,
                                     wxPoint(400, 179), wxDefaultSize, wxALIGN_RIGHT);
    m_versionText->SetFont(Fonts::font_text);
    m_versionText->SetForegroundColour(CustomColor::DeepSkyBlue_2);
    FitToText(m_versionText);

    m_rightsText = new wxStaticText(m_innerPanel, kRightsId, wxGetTranslation("ABOUT_COPYRIGHT"), wxPoint(180, 240));
    m_rightsText->SetFont(Fonts::font_about_text1);
    m_rightsText->SetForegroundColour(CustomColor::White);
    FitToText(m_rightsText);

    m_warningText = new wxStaticText(m_innerPanel, kWarningId,
                                     wxGetTranslation("ABOUT_WARNING1") + " " + wxGetTranslation("ABOUT_WARNING2"),
                                     wxPoint(180, 260), wxSize(350, 100), wxST_NO_AUTORESIZE);
    m_warningText->SetFont(Fonts::font_about_text2);
    m_warningText->SetForegroundColour(CustomColor::White);
    // Wrap measures with the current font, so it has to follow SetFont; it puts line breaks into
    // the label, while wxST_NO_AUTORESIZE keeps the control at 350 x 100.
    m_warningText->Wrap(kWarningWrapWidth);

    auto* middleSizer = new wxBoxSizer(wxVERTICAL);
    middleSizer->Add(m_innerPanel, 1, wxEXPAND);
    middleSizer->Add(m_closeButtonPanel, 0, wxEXPAND);
    m_middlePanel->SetSizer(middleSizer);

    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    outerSizer->Add(m_middlePanel, 1, wxEXPAND | wxALL, 1);
    m_outerPanel->SetSizer(outerSizer);

    // The sizers must have run before the inner panel's client width is read below.
    Layout();
    // A longer translation moves left to end a few pixels before the
    // window's edge.
    const int end = m_innerPanel->GetClientSize().GetWidth() - kVersionMargin;
    const wxRect placed = m_versionText->GetRect();
    // With a client width of 570 the limit is 566: a text at 400 that is 180 wide would end at
    // 580, so it moves to 386. One too wide even for that starts at the margin of 4.
    if (placed.x + placed.width > end)
        m_versionText->Move(std::max(kVersionMargin, end - placed.width), placed.y);

    // The char hook sees the key before the focused child does, so Escape works wherever the focus
    // is.
    Bind(wxEVT_CHAR_HOOK, &FormAbout::OnKey, this);
    CentreOnParent(wxBOTH);
}

void FormAbout::OnKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        // As the close button.
        Close(false);
        return;
    }
    event.Skip();
}

FormAbout::~FormAbout() = default;

}  // namespace Chroma
