/*
 * Builds the spectrum of invalid points, checks the external sync frequency and names the flicker
 * standard at construction.
 */
#include "FlickerMeasureData.h"

#include "ConstData.h"
#include "RunFlickerStandard.h"
#include "Settings.h"

namespace MX_SDK {

JEITA_MeasureData::JEITA_MeasureData(int n)
    : spectrum(n > 0 ? static_cast<size_t>(n) : 0u, MXSDK2ErrorValues::FlickerJEITA_spectrum)
{
}

std::pair<bool, double> FMA_MeasureData::isEXTSyncModeFreqValid() const
{
    if (syncMode != 2)
        return {true, 0.0};
    double high;
    if (FMAMode == 0)
        high = 400.0;
    else if (FMAMode == 1)
        high = 130.0;
    else
        return {true, 0.0};
    // Both limits count as valid: in FMA mode 1, 130 passes and 130.5 fails. NaN fails too.
    return {syncModeVal >= 0.5 && syncModeVal <= high, syncModeVal};
}

Waveform_MeasureData::Waveform_MeasureData() : flickerStandard(RunFlickerStandard::Name()) {}

}  // namespace MX_SDK
