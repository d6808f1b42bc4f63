/*
 * Changes luminance values that are already stored from one unit to the other and derives cell
 * texts and statistics from the changed numbers. ConvertLuminance handles the single values of the
 * JEITA records, while VRR sample sets convert themselves through ConvertDataTo. Minimum, maximum
 * and mean are then recomputed from samples by Statistics instead of being converted. Nothing here
 * keeps state, so the caller must pass the right old unit and store the new one itself.
 */
#include "mainwindow/LuminanceUnitConversion.h"

#include <cmath>

#include "core/Formatter.h"
#include "core/MXSDK.h"

namespace Chroma {

namespace {

// Any code other than 1 counts as fL, so two different codes that are both not 1 are the same unit
// to ConvertLuminance.
bool IsCdm2(int unit) { return unit == LuminanceUnitConversion::kUnitCdm2; }

// Statistics of one series of a container into entry key of the lists.
void Statistics(const MX_SDK::WaveformData& data, int key, std::vector<double>& minimum, std::vector<double>& maximum,
                std::vector<double>& mean)
{
    // Looked up with find because the container is const and a series may be absent. A missing
    // key, or one past the end of any list, leaves all three entries untouched.
    const auto it = data.data.find(key);
    if (it == data.data.end() || static_cast<size_t>(key) >= minimum.size() ||
        static_cast<size_t>(key) >= maximum.size() || static_cast<size_t>(key) >= mean.size())
        return;
    MX_SDK::MXSDK::getWaveformMetadata(it->second, minimum[key], maximum[key], mean[key]);
}

}  // namespace

int LuminanceUnitConversion::LuminanceUnitAfterQuery(bool brightnessUnitEnabled, int current, int reported)
{
    return brightnessUnitEnabled ? reported : current;
}

double LuminanceUnitConversion::ConvertLuminance(double value, int fromUnit, int toUnit)
{
    // Non-finite values mark invalid results and must pass through unchanged, so this test comes
    // before the formatter's arithmetic.
    if (IsCdm2(fromUnit) == IsCdm2(toUnit) || !std::isfinite(value))
        return value;
    return IsCdm2(toUnit) ? Formatter::convertLvFromFlToCdm2(value) : Formatter::convertLvFromCdm2ToFl(value);
}

int LuminanceUnitConversion::JEITALuminanceColumn(bool flickerCircuit) { return flickerCircuit ? 0 : 2; }

std::vector<wxString> LuminanceUnitConversion::ConvertJEITARecords(std::vector<MX_SDK::JEITA_MeasureData>& records,
                                                                   int fromUnit, int toUnit, bool flickerCircuit)
{
    std::vector<wxString> texts;
    texts.reserve(records.size());
    // The records are changed in place, so a second call with the same fromUnit would convert them
    // twice.
    for (MX_SDK::JEITA_MeasureData& record : records) {
        if (flickerCircuit) {
            record.setY(ConvertLuminance(record.getY(), fromUnit, toUnit));
            texts.push_back(Formatter::getY(record));
        } else {
            record.setLv(ConvertLuminance(record.getLv(), fromUnit, toUnit));
            texts.push_back(Formatter::getLv(record));
        }
    }
    return texts;
}

bool LuminanceUnitConversion::ConvertVRRAcquisition(MX_SDK::VRRData& data, MX_SDK::VRR_MeasureData& result, int unit)
{
    // Read before the conversion, which works on the same object. Only the raw set's unit decides
    // the return value.
    const bool changed = data.raw.luminanceUnit != unit;
    data.raw.ConvertDataTo(unit);
    data.filtered.ConvertDataTo(unit);
    MX_SDK::Waveform_MeasureData& waveform = result.waveform;
    // Must follow the conversion of the filtered set, so that the statistics come out in the new
    // unit.
    Statistics(data.filtered, MX_SDK::kLuminanceSeries, waveform.minimum, waveform.maximum, waveform.average);
    return changed;
}

std::array<wxString, 3> LuminanceUnitConversion::VRRColumnTexts(const MX_SDK::VRR_MeasureData& result)
{
    // Column order is maximum, minimum, mean, unlike the minimum-first order of Statistics.
    return {Formatter::getVRRMax(result), Formatter::getVRRMin(result), Formatter::getVRRAve(result)};
}

MX_SDK::Waveform_MeasureData LuminanceUnitConversion::WaveformRecordForUnit(const MX_SDK::Waveform_MeasureData* newest,
                                                                            int filterSelected,
                                                                            const MX_SDK::WaveformData& raw,
                                                                            const MX_SDK::WaveformData& filtered)
{
    MX_SDK::Waveform_MeasureData record;
    if (newest != nullptr)
        record = *newest;
    else
        record.weightingFilter = filterSelected;
    // The selected filter picks the source, not the weightingFilter of the copied record, which
    // may differ.
    const MX_SDK::WaveformData& source = filterSelected != 0 ? filtered : raw;
    // A series that Statistics skips keeps the value copied from newest, or the new record's
    // initial value.
    for (int key = 0; key <= 4; ++key)
        Statistics(source, key, record.minimum, record.maximum, record.average);
    return record;
}

}  // namespace Chroma
