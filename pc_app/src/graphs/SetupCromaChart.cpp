#include "graphs/SetupCromaChart.h"

#include "graphs/Chromaticity.h"

namespace Chroma {

SetupCromaChart::SetupCromaChart() : m_backgroundColour(0, 0, 0, 255)
{
    // The record of a fresh x, y diagram, whatever other diagrams hold.
    m_colorSystem = Chromaticity().sRGB_D65;
}

}  // namespace Chroma
