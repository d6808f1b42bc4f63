// Time labels of a waveform's samples: the texts of the waveform graph's
// time axis and of the time column of its CSV and clipboard copies.
#include "graphs/TrendGraph.h"

#include "core/Formatter.h"

namespace Chroma {

// Sample i of count lies at i / (count x frequencyResolution) seconds,
// computed in single precision as the graph places its samples, so that a
// file's time column reads as the graph's axis does. "%f" prints the time
// unchanged; "%.3f" first adds 10^-5 so that a half rounds up.
void TrendGraph::GetWaveformXLabels(int count, float frequencyResolution, std::vector<wxString>& labels,
                                    bool threeDecimals)
{
    labels.clear();
    if (count <= 0)
        return;
    labels.reserve(static_cast<size_t>(count));
    const wxString format = threeDecimals ? "%.3f" : "%f";
    const float step = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * step / frequencyResolution;
        labels.push_back(Formatter::RoundedDoubleFormat(format, static_cast<double>(t)));
    }
}

}  // namespace Chroma
