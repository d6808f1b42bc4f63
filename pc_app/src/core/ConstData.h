// Shared constants of the program: sampling lists, weighting names, error
// values, colour matrices, isotemperature tables and the range texts. All
// are built before the program starts and read-only; the GUI's colours,
// brushes and fonts are in widgets/GuiStyle.h.
#pragma once

#include <array>
#include <limits>
#include <vector>

#include <wx/string.h>

namespace MXSDK2ErrorValues {
constexpr double Lv_LvfL = std::numeric_limits<double>::infinity();
constexpr double FlickerJEITA_spectrum = std::numeric_limits<double>::infinity();
}  // namespace MXSDK2ErrorValues

namespace Chroma {

namespace ConstData {

extern const std::vector<int> WAVEFORM_SAMPLING_NUMBER_ADC_1;
extern const std::vector<int> WAVEFORM_SAMPLING_NUMBER_ADC_2;
extern const std::vector<int> WAVEFORM_SAMPLING_NUMBER_AFE_1;
extern const std::vector<int> WAVEFORM_SAMPLING_NUMBER_AFE_2;
extern const std::vector<int> WAVEFORM_SAMPLING_NUMBER_9A;
extern const std::vector<int> JEITA_NUM;
// The JEITA sample count of a sampling code (6 gives the first); an unknown
// code gives the first count.
int JeitaSampleCount(int code);
extern const std::vector<double> JEITA_SPEED;
extern const std::vector<wxString> VRR_WEIGHTING_FACTOR;

// The invalid value of each of the 13 colour values of a colour record.
constexpr std::array<double, 13> ErrorValues_Color = {
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity()};

// Rows 1..3: a 3 x 3 matrix; row 4: x, y, z of the D65 white point.
extern const double ITU_D65[4][3];
// Rows 1..3: XYZ to linear RGB of the ITU-R BT.709 primaries, D65 white.
extern const double CCIR709[4][3];

// Isotemperature tables, 65 rows; row i at 10 x i mired. U, V: CIE 1960 UCS
// of the Planckian radiator; C: the negative locus slope dv/du.
extern const std::vector<double> TC2_U, TC2_V, TC2_C;     // CIE 1931 2-degree
extern const std::vector<double> TC10_U, TC10_V, TC10_C;  // CIE 1964 10-degree

}  // namespace ConstData

class RangeInString {
public:
    static const wxString range_max_interval_sec, range_max_meas_data, range_max_wait_gamma, range_man_max_val;
};

}  // namespace Chroma
