// The chromaticity chart's options of the colour tab: a plain value whose
// fields its users read and write directly.
//
// Chroma::FormMain keeps one as chromaChartSetup and hands it (or a copy with
// another background or size) to the chart renderer
// (Chroma::Chromaticity::CIE1931xyChart); the colour tab's copy and export
// commands build their own. Construct it only once the toolkit runs: it
// holds a wxColour.
#pragma once

#include <wx/colour.h>

#include "graphs/ColorSystem.h"

namespace Chroma {

class SetupCromaChart {
public:
    // sRGB D65 (of a fresh x, y diagram), draw mode off, grid and
    // wavelength labels on, gamma 1.0, 330 pixels, black background.
    SetupCromaChart();

    ColorSystem m_colorSystem;
    bool m_drawMode = false;
    bool m_gridLine = true;
    bool m_wavelengthValue = true;
    double m_gamma = 1.0;
    int m_size = 330;
    wxColour m_backgroundColour;
};

}  // namespace Chroma
