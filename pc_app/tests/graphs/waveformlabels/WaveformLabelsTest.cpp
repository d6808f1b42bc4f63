// The texts of the sample times of a waveform: times computed in single
// precision as the graph places its samples, "%f" unchanged, "%.3f" with a
// half rounded up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphs/TrendGraph.h"

namespace {

std::vector<std::string> Labels(int count, float frequencyResolution, bool threeDecimals)
{
    std::vector<wxString> labels = {"left over"};
    Chroma::TrendGraph::GetWaveformXLabels(count, frequencyResolution, labels, threeDecimals);
    std::vector<std::string> texts;
    for (const wxString& label : labels)
        texts.push_back(label.ToStdString());
    return texts;
}

using Texts = std::vector<std::string>;

TEST(WaveformXLabels, SampleTimesSpanTheReciprocalOfTheResolution)
{
    EXPECT_EQ(Labels(4, 2.0f, false), (Texts{"0.000000", "0.125000", "0.250000", "0.375000"}));
    EXPECT_EQ(Labels(4, 10.0f, false), (Texts{"0.000000", "0.025000", "0.050000", "0.075000"}));
    EXPECT_EQ(Labels(1, 0.5f, false), (Texts{"0.000000"}));
}

// 8/9 s at 0.1 Hz: 8.888889 in double precision, 8.888888 in single.
TEST(WaveformXLabels, TimesAreComputedInSinglePrecision)
{
    const Texts labels = Labels(9, 0.1f, false);
    ASSERT_EQ(labels.size(), 9u);
    EXPECT_EQ(labels[8], "8.888888");
}

// 1/16 s is 0.0625 exactly: "%.3f" alone gives 0.062, the label 0.063.
TEST(WaveformXLabels, ThreeDecimalsRoundAHalfUp)
{
    EXPECT_EQ(Labels(2, 8.0f, true), (Texts{"0.000", "0.063"}));
    EXPECT_EQ(Labels(2, 8.0f, false), (Texts{"0.000000", "0.062500"}));
}

TEST(WaveformXLabels, NoSamplesGiveNoLabels)
{
    EXPECT_TRUE(Labels(0, 10.0f, false).empty());
    EXPECT_TRUE(Labels(-3, 10.0f, true).empty());
}

}  // namespace
