// The waveform tab's four graph menus: the trend and spectrum graphs of each
// layout, built once by the load and handled by the main window's graph
// menus.
#include "mainwindow/FormMain.h"
#include "tabs/GraphMenus.h"
#include "tabs/waveform/WaveformTab.h"

namespace Chroma {

void WaveformTab::MakeContextMenuWaveformGraph()
{
    GraphMenus& menus = m_form.graphMenus();
    menus.MakeWaveformStyleMenu(menus.waveformGraphMenus, 6065, 6063, 6037, 6045);
}

void WaveformTab::MakeContextMenuWaveformGraphNewProbe()
{
    GraphMenus& menus = m_form.graphMenus();
    menus.MakeWaveformStyleMenu(menus.waveformGraphNewProbeMenus, 6065, 6063, 6037, 6045);
}

void WaveformTab::MakeContextMenuSpectrumGraph()
{
    GraphMenus& menus = m_form.graphMenus();
    menus.MakeWaveformStyleMenu(menus.spectrumGraphMenus, 6066, 6064, 6038, 6047);
}

void WaveformTab::MakeContextMenuSpectrumGraphNewProbe()
{
    GraphMenus& menus = m_form.graphMenus();
    menus.MakeWaveformStyleMenu(menus.spectrumGraphNewProbeMenus, 6066, 6064, 6038, 6047);
}

}  // namespace Chroma
