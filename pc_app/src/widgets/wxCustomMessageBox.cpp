/*
 * Puts the two-label form on the shared box: the constructor has Init build the controls, and
 * ShowModal raises the class-wide flag before a seam or the modal loop answers.
 */
#include "widgets/wxCustomMessageBox.h"

bool wxCustomMessageBox::s_shown = false;

wxCustomMessageBox::wxCustomMessageBox(wxWindow* parent, wxString message, wxString title, Chroma::IconType icon,
                                       wxString button1Label, wxString button2Label, wxSize size, int style)
    : wxCustomMessageBoxBase(parent, message, title, icon, size, style)
{
    Init(button1Label, button2Label);
}

wxCustomMessageBox::~wxCustomMessageBox() = default;

int wxCustomMessageBox::ShowModal()
{
    s_shown = true;
    return ShowAnswerableModal("wxCustomMessageBox", wxString());
}
