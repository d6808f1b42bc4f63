// The arithmetic of the gamma graph apart from any drawing context: the two
// plot rectangles, the label font size, the normalising of a channel, its
// tone levels and the degree-4 fits drawn over the measured points.
#pragma once

#include <vector>

#include "graphs/Rect.h"

namespace Chroma {

namespace GammaGeometry {

// Plot of the gamma graph: 10 % in from the sides, 15 % from the top, 8 %
// from the bottom.
Rect GammaRect(int width, int height);
// Plot of the difference graph: mapped 10 pixels lower than the rectangle
// it is built as, and clamped within edges widened by 10 pixels.
Rect DiffRect(int width, int height);
// 3 % of the width at scalePercent, at most 15; below 8 it is 7.
int FontSize(int width, int scalePercent);

// Each value as a fraction of the span of the values (invalid ones count as
// 0); all 0 when the values are all equal.
std::vector<double> Normalised(const std::vector<double>& values);
// Tone levels of n measured tones: none for fewer than two.
std::vector<int> ToneSteps(int measurements);

// A fitted curve: points at their own tones, x as a fraction of 0..255.
struct Fit {
    std::vector<double> xs;
    std::vector<double> ys;
};
// The degree-4 least-squares fit of the values at the tone steps, over the
// common length of both. False (and an empty fit) below two steps or when
// the fit fails.
bool FitCurve(const std::vector<int>& steps, const std::vector<double>& values, Fit& fit);

// A difference as a fraction of -range ... +range (0 at -range, 0.5 at 0).
double DifferencePoint(double difference, double range);

}  // namespace GammaGeometry

}  // namespace Chroma
