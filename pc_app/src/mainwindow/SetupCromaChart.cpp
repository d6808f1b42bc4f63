#include "mainwindow/SetupCromaChart.h"

#include "graphs/Chromaticity.h"

namespace Chroma {

SetupCromaChart::SetupCromaChart() : m_backgroundColour(0, 0, 0, 255)
{
    // The colour-system records are filled by Init; the copy must follow it.
    Chromaticity::Init(false);
    m_colorSystem = Chromaticity::sRGB_D65;
}

}  // namespace Chroma
