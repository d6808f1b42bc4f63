// The waveform tab's graph menus in their least form: they do nothing.
#include "tabs/waveform/WaveformTab.h"

namespace Chroma {

void WaveformTab::MakeContextMenuWaveformGraph() {}
void WaveformTab::MakeContextMenuWaveformGraphNewProbe() {}
void WaveformTab::MakeContextMenuSpectrumGraph() {}
void WaveformTab::MakeContextMenuSpectrumGraphNewProbe() {}

}  // namespace Chroma
