/*
 * Defines the shared lists, matrices and range texts, with one lookup from sampling code to sample
 * count. The vectors and wxString texts are built during dynamic initialisation, so static objects
 * of other source files must not read them in their constructors. The header has to come first:
 * its extern declarations give these const objects external linkage.
 */
#include "ConstData.h"

namespace Chroma {

namespace ConstData {

const std::vector<int> WAVEFORM_SAMPLING_NUMBER_ADC_1 = {64, 128, 256, 512, 1024, 2048, 4096, 8192};
const std::vector<int> WAVEFORM_SAMPLING_NUMBER_ADC_2 = {64, 128, 256, 512, 1024, 2048};
const std::vector<int> WAVEFORM_SAMPLING_NUMBER_AFE_1 = {64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768};
const std::vector<int> WAVEFORM_SAMPLING_NUMBER_AFE_2 = {64, 128, 256, 512, 1024, 2048, 4096, 8192};
const std::vector<int> WAVEFORM_SAMPLING_NUMBER_9A = {64,   128,   256,   512,   1024,   2048,  4096,
                                                      8192, 16384, 32768, 65536, 131072, 262144};
const std::vector<int> JEITA_NUM = {64, 128, 256, 512, 1024, 2048, 4096, 8192, 16384, 32768};

int JeitaSampleCount(int code)
{
    // The counts are 2^code: code 6 is index 0 and gives 64, code 15 is index 9 and gives 32768.
    // Code 16 falls back to 64, not to the largest count.
    const int index = code - 6;
    if (index >= 0 && index < static_cast<int>(JEITA_NUM.size()))
        return JEITA_NUM[static_cast<size_t>(index)];
    return JEITA_NUM.front();
}
const std::vector<double> JEITA_SPEED = {0.07, 0.08, 0.09, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8,
                                         0.9,  1,    2,    3,   4,   5,   6,   7,   8,   9,   10};
const std::vector<wxString> VRR_WEIGHTING_FACTOR = {"ICDM", "User"};

const double ITU_D65[4][3] = {
    {3.0527, -1.3928, 0.4759},
    {-0.9689, 1.8756, 0.0417},
    {0.0585, -0.2286, 1.069},
    {0.3127, 0.329, 0.3583},
};

// White X, Y, Z = 0.9505, 1, 1.0891 (x / y, 1, z / y of the last row) gives about 1 in each of the
// first three rows.
const double CCIR709[4][3] = {
    {3.240479, -1.53715, -0.498535},
    {-0.969256, 1.875991, 0.041556},
    {0.055648, -0.204043, 1.057311},
    {0.3127, 0.329, 0.3583},
};

#include "ConstDataIsotemperature.inc"

}  // namespace ConstData

const wxString RangeInString::range_max_interval_sec = "7259";
const wxString RangeInString::range_max_meas_data = "4,000";
const wxString RangeInString::range_max_wait_gamma = "36,000";
const wxString RangeInString::range_man_max_val = "4,000.0";

}  // namespace Chroma
