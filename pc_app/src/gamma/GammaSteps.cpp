/*
 * Takes the selected colours in turn through show, settle, measure and store, with windows, timing
 * and instrument reached through the caller's hooks. MeasureColours wraps the deliver hook and
 * calls StepColour once per colour, so each result is in the shared list before the caller hears
 * of it. A false from any step travels straight up and ends the run.
 */
#include "gamma/GammaSteps.h"

#include <algorithm>

#include "core/Calculation.h"

namespace Chroma {

GammaRgb GammaSteps::LevelColour(MX_SDK::ICIr colour, int level)
{
    const auto l = static_cast<unsigned char>(std::clamp(level, 0, 255));
    switch (colour) {
        case MX_SDK::ICIr_Red:
            return {l, 0, 0};
        case MX_SDK::ICIr_Green:
            return {0, l, 0};
        case MX_SDK::ICIr_Blue:
            return {0, 0, l};
        default:
            return {l, l, l};
    }
}

void GammaSteps::CalibrationPair(MX_SDK::ICIr colour, int& first, int& second)
{
    // Indexed by the colour's enumerator, so the row order must follow it; the clamp keeps an
    // unexpected value inside the table.
    static const int pairs[4][2] = {{0, 0}, {1, 0}, {2, 2}, {3, 1}};
    const int i = std::clamp(static_cast<int>(colour), 0, 3);
    first = pairs[i][0];
    second = pairs[i][1];
}

bool GammaSteps::StepColour(const GammaStepHooks& hooks, MX_SDK::ICIr colour, int toneCount, long waitTime,
                            MX_SDK::ColorMeasureData record, std::vector<MX_SDK::ColorMeasureData>& list)
{
    const std::vector<int> levels = Calculation::ResulStep(toneCount);
    list.clear();
    if (levels.empty())
        return false;
    // The loop includes last, so a long enough level table yields toneCount + 1 measurements; a
    // shorter one ends the loop at its own last entry.
    const int last = std::min(toneCount, static_cast<int>(levels.size()) - 1);
    const auto windowGone = [&] { return !hooks.colourWindowShown(); };
    for (int index = 0; index <= last; ++index) {
        const int level = levels[index];
        if (windowGone())
            return false;
        if (!hooks.showColour(LevelColour(colour, level)))
            return false;
        if (hooks.interrupted())
            return false;
        // Waiting in 100 ms slices lets a closed window or a stop end the wait early. A waitTime
        // of 25 gives two slices and a rest of 50 ms, 250 ms in total.
        for (long slice = 0; slice < waitTime / 10; ++slice) {
            hooks.sleep(100);
            if (windowGone() || hooks.interrupted())
                return false;
        }
        const int rest = static_cast<int>(waitTime % 10) * 10 + (index == 0 && waitTime == 0 ? 100 : 0);
        if (rest > 0)
            hooks.sleep(rest);
        if (hooks.interrupted())
            return false;
        if (hooks.measure(record) != 0)
            return false;
        record.mTone = level;
        list.push_back(record);
        hooks.deliver(record);
    }
    return !windowGone();
}

bool GammaSteps::MeasureColours(const GammaStepHooks& hooks, const GammaRunParameters& params,
                                const ColourStart& startColour,
                                std::array<ResultList<MX_SDK::ColorMeasureData>, 4>& lists)
{
    constexpr MX_SDK::ICIr order[] = {MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue, MX_SDK::ICIr_White};
    for (MX_SDK::ICIr colour : order) {
        if (!params.colours[colour])
            continue;
        ResultList<MX_SDK::ColorMeasureData>& list = lists[colour];
        MX_SDK::ColorMeasureData record;
        if (!startColour(colour, record)) {
            list.Clear();
            return false;
        }
        GammaStepHooks stepHooks = hooks;
        // The lambda calls the caller's hooks, not the copy it is stored in, so it does not call
        // itself.
        stepHooks.deliver = [&hooks, &list](const MX_SDK::ColorMeasureData& data) {
            list.Append(data);
            hooks.deliver(data);
        };
        std::vector<MX_SDK::ColorMeasureData> measured;
        list.Clear();
        if (!StepColour(stepHooks, colour, params.toneCount, params.waitTime, record, measured)) {
            // Colours finished earlier in the run keep their lists; the partial one is emptied.
            list.Clear();
            return false;
        }
    }
    return true;
}

}  // namespace Chroma
