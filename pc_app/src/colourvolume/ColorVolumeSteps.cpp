#include "colourvolume/ColorVolumeSteps.h"

#include <chrono>
#include <thread>

namespace Chroma {

int ColorVolumeSteps::Run(const ColorVolumeStepHooks& hooks, ColorVolumeRunState& state,
                          const ColorVolumeRunParameters& params, MX_SDK::ColorVolumeMeasureData record)
{
    state.failure = 0;
    state.measIndex = 0;
    state.maxLv = 0;
    const unsigned size = params.colorPattern.GetColorPatternSize();
    const auto stopped = [&] {
        hooks.post(ID_MSG_COLORVOLUME_STOPPED);
        return static_cast<int>(ID_MSG_COLORVOLUME_STOPPED);
    };
    for (;;) {
        const unsigned index = static_cast<unsigned>(state.measIndex.load());
        if (index >= size) {
            hooks.post(ID_MSG_COLORVOLUME_FINISHED);
            return ID_MSG_COLORVOLUME_FINISHED;
        }
        if (hooks.stopRequested())
            return stopped();
        for (int slice = 0; slice < params.delay; ++slice)
            hooks.sleep(10);
        const wxColour colour = params.colorPattern.GetColorOfIndex(index);
        record.red = colour.Red();
        record.green = colour.Green();
        record.blue = colour.Blue();
        while (!state.colorReady.load() && !hooks.stopRequested())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // A stop sets colorReady without showing the next colour: measuring
        // now would store the old colour under the new one's levels.
        if (hooks.stopRequested())
            return stopped();
        const int result = hooks.measure(record);
        if (result != 0) {
            state.failure = result;
            return stopped();
        }
        // Y, not Lv: the reference is scaled in cd/m2 whatever unit the
        // instrument shows.
        if (record.getY() > state.maxLv)
            state.maxLv = record.getY();
        state.points.Append(record);
        state.measIndex = static_cast<int>(index) + 1;
        state.colorReady = false;
        hooks.post(ID_MSG_COLORVOLUME_NEW_DATA);
    }
}

}  // namespace Chroma
