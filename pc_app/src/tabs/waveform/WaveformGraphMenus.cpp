// The waveform tab's four graph menus: the trend and spectrum graphs of each
// layout, built once by the load and handled by the main window's graph
// menus. Each builder also ties its menu to its graph: the overlay raises
// the right click, the graph under it the hover texts (its own size
// handler redraws the tab).
#include "measurement/TabHost.h"
#include "tabs/GraphMenus.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/wxCustomGenericStaticBitmap.h"

namespace Chroma {

namespace {

void AttachMenu(GraphMenus& menus, wxCustomGenericStaticBitmap* graph, wxCustomGenericStaticBitmap* overlay)
{
    if (graph == nullptr || overlay == nullptr)
        return;
    overlay->Bind(wxEVT_RIGHT_UP, &GraphMenus::OnGraphRightClick, &menus);
    graph->Bind(wxEVT_ENTER_WINDOW, &GraphMenus::OnGraphHover, &menus);
    graph->Bind(wxEVT_LEAVE_WINDOW, &GraphMenus::OnGraphLeave, &menus);
}

}  // namespace

void WaveformTab::MakeContextMenuWaveformGraph()
{
    GraphMenus& menus = m_host.graphMenus();
    menus.MakeWaveformStyleMenu(menus.waveformGraphMenus, 6065, 6063, 6037, 6045);
    AttachMenu(menus, waveformTrendGraphOldProbe, waveformTrendZoomOverlayOldProbe);
}

void WaveformTab::MakeContextMenuWaveformGraphNewProbe()
{
    GraphMenus& menus = m_host.graphMenus();
    menus.MakeWaveformStyleMenu(menus.waveformGraphNewProbeMenus, 6065, 6063, 6037, 6045);
    AttachMenu(menus, waveformTrendGraphNewProbe, waveformTrendZoomOverlayNewProbe);
}

void WaveformTab::MakeContextMenuSpectrumGraph()
{
    GraphMenus& menus = m_host.graphMenus();
    menus.MakeWaveformStyleMenu(menus.spectrumGraphMenus, 6066, 6064, 6038, 6047);
    AttachMenu(menus, waveformSpectrumGraphOldProbe, waveformSpectrumZoomOverlayOldProbe);
}

void WaveformTab::MakeContextMenuSpectrumGraphNewProbe()
{
    GraphMenus& menus = m_host.graphMenus();
    menus.MakeWaveformStyleMenu(menus.spectrumGraphNewProbeMenus, 6066, 6064, 6038, 6047);
    AttachMenu(menus, waveformSpectrumGraphNewProbe, waveformSpectrumZoomOverlayNewProbe);
}

}  // namespace Chroma
