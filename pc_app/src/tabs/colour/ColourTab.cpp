#include "tabs/colour/ColourTab.h"

#include "mainwindow/FormMain.h"

namespace Chroma {

ColourTab::ColourTab(FormMain& form) : m_form(form)
{
    // The chart's colour-space choice reports to the frame.
    m_form.Bind(wxEVT_COMBOBOX, &ColourTab::OnSelectRGB, this, FormMain::ID_CHROMA_COMBO);
}

}  // namespace Chroma
