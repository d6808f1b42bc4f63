// The kind of graph whose time axis is drawn or whose scale is edited.
#pragma once

namespace Chroma {

enum WaveformGraphType {
    WaveformTrend = 0,         // waveform tab, instruments other than the MX-9A
    WaveformTrendXYZ = 1,      // MX-9A, XYZ circuit: two Y axes
    WaveformTrendFlicker = 2,  // MX-9A, flicker circuit
    VRRTrend = 3,
    WaveformSeries = 4,  // the single series of the JEITA tab
    FlickerSpectrum = 5,
    SVMSpectrum = 6,
    ColorTrendXYZ = 7,
    ColorTrendXyLv = 8,
    ColorTrendUv = 9,
    ColorTrendDuvT = 10,
    ColorTrendLdPe = 11,
};

}  // namespace Chroma
