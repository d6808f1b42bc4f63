// Times of a waveform's samples and their texts: the waveform graph's time
// axis and the time column of its CSV and clipboard copies.
#include <cmath>

#include "core/Formatter.h"
#include "graphs/TrendGraph.h"

namespace Chroma {

// Sample i of count lies at i / (count x frequencyResolution) seconds,
// computed in single precision as the graph places its samples, so that a
// file's time column reads as the graph's axis does.
void TrendGraph::GetWaveformTimeArray(int count, float frequencyResolution, std::vector<double>& times)
{
    if (count <= 0)
        return;
    times.reserve(times.size() + static_cast<size_t>(count));
    const float step = 1.0f / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) * step / frequencyResolution;
        times.push_back(static_cast<double>(t));
    }
}

// "%f" prints the value unchanged; "%.3f" first adds 10^-5 so that a half
// rounds up.
void TrendGraph::GetWaveformTimeLabels(int /*count*/, std::vector<double> values, std::vector<wxString>& labels,
                                       bool threeDecimals)
{
    labels.clear();
    labels.reserve(values.size());
    const wxString format = threeDecimals ? "%.3f" : "%f";
    for (double v : values)
        labels.push_back(Formatter::RoundedDoubleFormat(format, v));
}

void TrendGraph::GetWaveformXLabels(int count, float frequencyResolution, std::vector<wxString>& labels,
                                    bool threeDecimals)
{
    std::vector<double> times;
    GetWaveformTimeArray(count, frequencyResolution, times);
    GetWaveformTimeLabels(count, times, labels, threeDecimals);
}

bool TrendGraph::HasSameLabel(std::vector<wxString>& labels)
{
    if (labels.size() < 3)
        return false;
    for (size_t i = 1; i + 1 < labels.size(); ++i)
        if (labels[i] == labels[i - 1])
            return true;
    return false;
}

bool TrendGraph::IsEqual(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

}  // namespace Chroma
