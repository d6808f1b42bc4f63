// The stepping of a gamma run, free of windows: the levels of each selected
// colour shown, settled, measured and handed on through hooks, so that the
// same code drives the real window and runs without a display.
//
// Runs on the run's worker thread; the hooks say how the colour reaches the
// screen, how a level is measured and where its result goes.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "core/CalibrationData.h"
#include "core/MeasureData.h"
#include "measurement/ResultList.h"

namespace Chroma {

struct GammaRgb {
    unsigned char r = 0, g = 0, b = 0;
    bool operator==(const GammaRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// What a run takes from the window's controls at its start.
struct GammaRunParameters {
    bool handOver = true;
    int toneCount = 16;
    long waitTime = 10;                                     // in 10 ms
    std::array<bool, 4> colours{{true, true, true, true}};  // red, green, blue, white
    // The instrument reports its integration time.
    bool integrationTimeSupported = false;
};

struct GammaStepHooks {
    // The colour patch window exists and is shown.
    std::function<bool()> colourWindowShown;
    // The instrument was lost, or the run must stop.
    std::function<bool()> interrupted;
    // Applies and paints the colour; returns once it is on the screen, false
    // when it cannot be.
    std::function<bool(GammaRgb)> showColour;
    std::function<void(int ms)> sleep;
    // 0 on success; the record gets the values.
    std::function<int(MX_SDK::ColorMeasureData&)> measure;
    // A result measured at its level, in order.
    std::function<void(const MX_SDK::ColorMeasureData&)> deliver;
};

class GammaSteps {
public:
    // The colour of a level: red (L,0,0), green (0,L,0), blue (0,0,L),
    // white (L,L,L).
    static GammaRgb LevelColour(MX_SDK::ICIr colour, int level);
    // The calibration colour pair a multi-channel instrument measures a
    // colour with.
    static void CalibrationPair(MX_SDK::ICIr colour, int& first, int& second);

    // One colour from the record that carries the run's conditions: every
    // level of ResulStep(toneCount) shown, settled waitTime x 10 ms (100 ms
    // more before the first level with no wait), measured and, with its
    // tone, stored in list and delivered. False when the colour window went,
    // the run was interrupted or a measurement failed; list then holds the
    // levels measured before.
    static bool StepColour(const GammaStepHooks& hooks, MX_SDK::ICIr colour, int toneCount, long waitTime,
                           MX_SDK::ColorMeasureData record, std::vector<MX_SDK::ColorMeasureData>& list);

    // Prepares a colour before its levels: fills the record with the run's
    // conditions; false ends the run there.
    using ColourStart = std::function<bool(MX_SDK::ICIr colour, MX_SDK::ColorMeasureData& record)>;
    // The run over the colours params selects, red to white: each stepped
    // by StepColour, every result appended to its colour's list as it is
    // measured, then delivered. A colour that does not end clears its list
    // and ends the run. True when every selected colour was measured.
    static bool MeasureColours(const GammaStepHooks& hooks, const GammaRunParameters& params,
                               const ColourStart& startColour,
                               std::array<ResultList<MX_SDK::ColorMeasureData>, 4>& lists);
};

}  // namespace Chroma
