// The luminance-unit rules of the main window without windows: which unit
// the window uses, and the conversion of the results it already holds.
// Values are converted in the records themselves, never through the texts
// shown (a text carries only its display digits and may use a decimal
// comma); a cell then shows the converted record's text. An invalid value
// (+infinity, or any value that is not finite) stays as it is.
//
// How Chroma::FormMain uses them:
// - GetLuminanceUnit returns luminanceUnit (1 cd/m2, 0 fL), which
//   UpdateForLuminanceUnit sets from LuminanceUnitAfterQuery.
// - UpdateForLuminanceUnit, after the colour list and the three waveform
//   sample containers: WaveformRecordForUnit for the waveform tab's display;
//   ConvertJEITARecords with the JEITA sample container's unit from before
//   it took luminanceUnit, writing the texts into column JEITALuminanceColumn
//   of each row; ConvertVRRAcquisition for each stored VRR result, writing
//   VRRColumnTexts into columns 6, 7 and 8 of its row.
#pragma once

#include <array>
#include <vector>

#include <wx/string.h>

#include "core/FlickerMeasureData.h"
#include "core/WaveformData.h"

namespace Chroma {

class LuminanceUnitConversion {
public:
    LuminanceUnitConversion() = delete;

    // 1 cd/m2, 0 fL (tagLuminanceUnit).
    static constexpr int kUnitCdm2 = 1;
    static constexpr int kUnitFootLambert = 0;

    // The unit after the instrument was asked: the reported unit while the
    // unit can be chosen (its result code is not looked at: the wrapper
    // hands back its preset then), else the current one.
    static int LuminanceUnitAfterQuery(bool brightnessUnitEnabled, int current, int reported);

    // value from fromUnit into toUnit (1 cd/m2, any other fL); the same
    // value when the units agree or the value is not finite.
    static double ConvertLuminance(double value, int fromUnit, int toUnit);

    // The JEITA list's luminance column: 0 (Y) when the JEITA samples were
    // measured with the flicker circuit, else 2 (Lv).
    static int JEITALuminanceColumn(bool flickerCircuit);
    // Converts that value (Y or Lv) of every record from fromUnit into
    // toUnit and returns, per record, the text its cell is to show.
    static std::vector<wxString> ConvertJEITARecords(std::vector<MX_SDK::JEITA_MeasureData>& records, int fromUnit,
                                                     int toUnit, bool flickerCircuit);

    // Converts both sample sets of one VRR acquisition to unit and puts the
    // minimum, maximum and mean of the weighted luminance series into the
    // result's luminance entry (left as they are when that series is
    // empty). True when the unit of the acquisition differed.
    static bool ConvertVRRAcquisition(MX_SDK::VRRData& data, MX_SDK::VRR_MeasureData& result, int unit);
    // The texts of columns 6, 7 and 8 (maximum, minimum, mean).
    static std::array<wxString, 3> VRRColumnTexts(const MX_SDK::VRR_MeasureData& result);

    // The waveform record shown after a unit change: a copy of the newest
    // result, or without one an empty record (every result value invalid)
    // with the selected weighting filter; the minimum, maximum and mean of
    // each series 0 to 4 recomputed from the weighted series when a filter
    // is selected (not 0), else from the raw series, where that series holds
    // samples. The containers are expected in the new unit already.
    static MX_SDK::Waveform_MeasureData WaveformRecordForUnit(const MX_SDK::Waveform_MeasureData* newest,
                                                              int filterSelected, const MX_SDK::WaveformData& raw,
                                                              const MX_SDK::WaveformData& filtered);
};

}  // namespace Chroma
