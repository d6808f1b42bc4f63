#include "tabs/colour/ColourTab.h"

#include "measurement/TabHost.h"

namespace Chroma {

ColourTab::ColourTab(TabHost& host) : m_host(host)
{
    // The chart's colour-space choice reports to the frame.
    m_host.HostWindow()->Bind(wxEVT_COMBOBOX, &ColourTab::OnSelectRGB, this, TabHost::ID_CHROMA_COMBO);
}

}  // namespace Chroma
