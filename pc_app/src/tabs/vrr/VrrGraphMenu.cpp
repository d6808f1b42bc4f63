// The VRR graph's menu, built once by the load and handled by the main
// window's graph menus.
#include "measurement/TabHost.h"
#include "tabs/GraphMenus.h"
#include "tabs/vrr/VrrTab.h"

namespace Chroma {

void VrrTab::MakeContextMenuVRRGraph()
{
    GraphMenus& menus = m_host.graphMenus();
    menus.MakeWaveformStyleMenu(menus.vrrGraphMenus, 6067, 6063, 6037, 6046);
}

}  // namespace Chroma
