/*
 * Converts luminance samples in place between cd/m2 and fL, and sets the sampling interval or
 * frequency together with the circuit.
 */
#include "WaveformData.h"

#include "Formatter.h"

namespace MX_SDK {

void WaveformData::ConvertDataTo(int unit)
{
    if (unit == luminanceUnit || conversionFlag != 1)
        return;
    auto it = data.find(kLuminanceSeries);
    if (it != data.end()) {
        for (double& v : it->second) {
            if (unit == 1)
                Chroma::Formatter::convertLvFromFlToCdm2(v);
            else
                Chroma::Formatter::convertLvFromCdm2ToFl(v);
        }
    }
    // Recorded last, so a repeated call with the same unit returns early and the samples are not
    // scaled twice.
    luminanceUnit = unit;
}

void VRRData::Clear()
{
    trend.clear();
    time.clear();
    raw.data.clear();
    filtered.data.clear();
}

void WaveformParams::SetCircuit(int c)
{
    circuit = c;
    // Overwrites any interval given through SetSamplingInterval, so a custom interval has to be
    // set after the circuit.
    samplingInterval = c == 1 ? 1.0 / 30.0 : 1.0 / 3.0;
}

bool WaveformParams::isParamsNotZero() const
{
    return samplingInterval != 0 && samplingNumber != 0 && repetitionFactor != 0;
}

void VRRParams::SetCircuit(int c)
{
    circuit = c;
    samplingFrequency = c == 1 ? 4000.0 : 3000.0;
}

}  // namespace MX_SDK
