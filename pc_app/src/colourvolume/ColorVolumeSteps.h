// The stepping of a colour-volume run, free of windows: each pattern colour
// waited for until the GUI thread has shown it, measured, appended and
// announced through hooks, so that the same code drives the window's
// measuring thread and runs without a display.
//
// Runs on the run's thread. It shares with the GUI thread only what the
// state names: the points (a list that locks itself), maxLv, measIndex,
// colorReady and failure (atomic). The pattern and the delay are the run's
// own copy, so a change of the window's settings cannot reach a run.
#pragma once

#include <atomic>
#include <functional>

#include "colourvolume/ColorPatternData.h"
#include "core/MeasureData.h"
#include "measurement/ResultList.h"

namespace Chroma {

// The kinds of a run's thread events (the event's id); there is no kind 2.
enum ColorVolumeRunKind : int {
    ID_MSG_COLORVOLUME_NEW_DATA = 0,
    ID_MSG_COLORVOLUME_FINISHED = 1,
    ID_MSG_COLORVOLUME_STOPPED = 3,
};

// What a run takes from the window's settings at its start.
struct ColorVolumeRunParameters {
    ColorVolume::ColorPatternData colorPattern = ColorVolume::ColorPatternData(ColorVolume::PATTERN_8, 0, 255);
    // Waited before each colour, in 10 ms.
    int delay = 1;
};

// What a run's thread shares with the GUI thread.
struct ColorVolumeRunState {
    ResultList<MX_SDK::ColorVolumeMeasureData>& points;
    // The largest Y measured in the run.
    std::atomic<double>& maxLv;
    std::atomic<int>& measIndex;
    std::atomic<bool>& colorReady;
    // The SDK result of the measurement that ended the run, 0 when none;
    // set before the run's last event is posted.
    std::atomic<int>& failure;
};

struct ColorVolumeStepHooks {
    // The run has been asked to stop.
    std::function<bool()> stopRequested;
    std::function<void(int ms)> sleep;
    // 0 on success; the record gets the measured values.
    std::function<int(MX_SDK::ColorVolumeMeasureData&)> measure;
    // Queues a thread event of that kind; never waits for the GUI thread.
    std::function<void(int kind)> post;
};

class ColorVolumeSteps {
public:
    // Measures every pattern colour from the record that carries the run's
    // conditions. A stop ends the wait for the next colour without a
    // measurement; a measurement under way runs to its end and is
    // delivered. Ends with kind 1 once every colour is measured, else
    // kind 3; returns that kind.
    static int Run(const ColorVolumeStepHooks& hooks, ColorVolumeRunState& state,
                   const ColorVolumeRunParameters& params, MX_SDK::ColorVolumeMeasureData record);
};

}  // namespace Chroma
