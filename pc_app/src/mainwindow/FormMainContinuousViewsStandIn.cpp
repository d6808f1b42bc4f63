// The tab views and graph images a continuous run reaches, in their least
// form: the view switches do nothing, the empty chromaticity chart forgets
// the plotted points, and each graph image is a bitmap of a fixed size that
// keeps what was drawn last. The colour/flicker and waveform tab issues
// replace them.
#include "mainwindow/FormMain.h"

namespace Chroma {

namespace {

const wxSize kGraphImageSize(600, 220);

}  // namespace

void FormMain::toSpectrumGraphView() {}

void FormMain::toJeitaNormalView() {}

void FormMain::toFMATrendGraphView() {}

wxSize FormMain::JeitaSpectrumImageSize() const { return kGraphImageSize; }

void FormMain::SetJeitaSpectrumImage(const wxBitmap& image) { jeitaSpectrumImage = image; }

wxSize FormMain::JeitaWaveformImageSize() const { return kGraphImageSize; }

void FormMain::SetJeitaWaveformImage(const wxBitmap& image) { jeitaWaveformImage = image; }

wxSize FormMain::WaveformSpectrumImageSize() const { return kGraphImageSize; }

void FormMain::SetWaveformSpectrumImage(const wxBitmap& image) { waveformSpectrumImage = image; }

wxSize FormMain::WaveformGraphImageSize() const { return kGraphImageSize; }

void FormMain::SetWaveformGraphImage(const wxBitmap& image) { waveformGraphImage = image; }

}  // namespace Chroma
