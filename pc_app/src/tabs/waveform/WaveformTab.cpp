#include "tabs/waveform/WaveformTab.h"

namespace Chroma {

WaveformTab::WaveformTab(FormMain& form) : m_form(form) {}

}  // namespace Chroma
