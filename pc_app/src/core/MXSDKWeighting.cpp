// The wrapper's flicker conditions: JEITA, waveform and VRR parameters, the
// digital weighting filter and the flicker weighting (sensitivity factor)
// profile with the file it came from.
#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include <wx/filename.h>

#include "MXSDK.h"
#include "MXSDK2Mx.h"

namespace MX_SDK {

namespace {

// Profile numbers of the SDK's weighting profiles.
constexpr int kStandardProfile = 0;
// The profile that custom curves are written to. Filling it and making it the current one are
// separate SDK calls.
constexpr int kUserProfile = 1;
// The SDK's data format of gain and phase pairs, and of complex pairs.
constexpr int kGainPhaseFormat = 1;
// Met on reading only: GetFSFCustomData turns such pairs into gain and phase, while SetCustomFSF
// sends gain and phase.
constexpr int kComplexFormat = 2;
// 180 divided by pi; atan2 answers in radians and the phase lists are in degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;

// The number of halvings that bring n down to 1 (integer division).
int SamplingExponent(int n)
{
    // Rounds down for numbers that are no power of two: 1024 gives 10, 1000 gives 9. For 1, zero
    // and negative numbers the loop does not run and the result is 0.
    int exponent = 0;
    while (n > 1) {
        n /= 2;
        ++exponent;
    }
    return exponent;
}

// 2^exponent; false for an exponent no int can carry.
bool PowerOfTwo(int exponent, int& value)
{
    // Shifting by 31 would overflow a 32-bit int, so 30 (1073741824) is the largest exponent
    // taken. On refusal value is left as it was.
    if (exponent < 0 || exponent > 30)
        return false;
    value = 1 << exponent;
    return true;
}

// The last path component with its extension: "/data/curve.csv" gives "curve.csv".
wxString NamePart(const wxString& path) { return wxFileName(path).GetFullName(); }

}  // namespace

// ---- JEITA parameters -----------------------------------------------------------

int MXSDK::SetJEITAFlickerParam(double resolution)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetJEITAFlickerParams(resolution); });
}

int MXSDK::SetJEITAFlickerParam(double resolution, int code)
{
    // The argument types pick the SDK overload: double then int here, int then double in
    // SetJEITAFlickerParamMX9A. Changing a parameter's type in either function can send the values
    // to the other overload.
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetJEITAFlickerParams(resolution, code); });
}

// The resolution is corrected whatever the return code: zero or a negative number, read or left
// over from the caller, becomes 1. So 1 on success need not be the instrument's own value.
int MXSDK::GetJEITAFlickerParam(double& resolution, int& code)
{
    const int rc = WithInstrument([&](MXSDK2Mx& mx) { return mx.GetJEITAFlickerParams(&resolution, &code); });
    // The windows divide by the resolution.
    if (resolution <= 0)
        resolution = 1;
    return rc;
}

int MXSDK::SetJEITAFlickerParamMX9A(int method, double value)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetJEITAFlickerParams(method, value); });
}

int MXSDK::GetJEITAFlickerParamMX9A(int& method, double& value)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetJEITAFlickerParams(&method, &value); });
}

int MXSDK::GetJEITAFrequency(double& /*frequency*/) { return 599; }
int MXSDK::SetFMAFlickerParams(int /*value*/) { return 599; }
int MXSDK::GetFMAFlickerParams(int& /*value*/) { return 599; }
int MXSDK::SetJEITANumOfCulls(int /*count*/) { return 599; }
int MXSDK::GetJEITANumOfCulls(int& /*count*/) { return 599; }

// ---- Waveform parameters ----------------------------------------------------------

int MXSDK::GetWaveformParams(int& samplingNumber, int& interval, int& option)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        int exponent = 0;
        const int rc = mx.GetWaveformParams(&exponent, &interval, &option);
        // The instrument holds the number of samples as a power of two: exponent 10 is handed out
        // as 1024. An exponent outside 0 to 30 leaves the caller's number unchanged while the
        // return code is still 0, so the caller should initialise it.
        if (rc == 0)
            PowerOfTwo(exponent, samplingNumber);
        return rc;
    });
}

int MXSDK::SetWaveformParams(int samplingNumber, int interval, int option)
{
    // Just the exponent is sent, so a number between two powers is rounded down: 1000 goes out as
    // 9, which GetWaveformParams turns into 512.
    const int exponent = SamplingExponent(samplingNumber);
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetWaveformParams(exponent, interval, option); });
}

int MXSDK::GetWaveformParams(int& samplingNumber, double& frequency, int& option, int& conditionSwitch)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        int mode = 0;
        int number = 0;
        const int rc = mx.GetWaveformParams(&mode, &number, &frequency, &option, &conditionSwitch);
        if (rc == 0) {
            // The mode tells what the number means: with mode 0 it is an exponent, so 12 gives
            // 4096; with any other mode it is the sample count itself, so 5000 stays 5000. The
            // mode is not passed on to the caller.
            if (mode != 0)
                samplingNumber = number;
            else
                PowerOfTwo(number, samplingNumber);
        }
        return rc;
    });
}

int MXSDK::SetWaveformParams(int mode, int samplingNumber, double frequency, int option, int conditionSwitch)
{
    // Mirrors the reading side: mode 0 sends the exponent, so 5000 becomes 12 and thus 4096
    // samples, while any other mode sends 5000 as it is. Both sides must keep the same rule, or a
    // number would be read back wrongly.
    const int number = mode != 0 ? samplingNumber : SamplingExponent(samplingNumber);
    return WithInstrument(
        [&](MXSDK2Mx& mx) { return mx.SetWaveformParams(mode, number, frequency, option, conditionSwitch); });
}

int MXSDK::SetWaveformConditionSwitch(int conditionSwitch)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetWaveformConditionSwitch(conditionSwitch); });
}

int MXSDK::GetWaveformConditionSwitch(int& conditionSwitch)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetWaveformConditionSwitch(&conditionSwitch); });
}

int MXSDK::SetCutoffFrequencyMode(int on, int frequency)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetCutoffFrequencyMode(on, frequency); });
}

// ---- Weighting filter ---------------------------------------------------------------

int MXSDK::ConvertPCAppWFFilterToSDKWFFilter(int filter)
{
    // Indexed by the program's filter number, with the SDK's type as the entry; kToProgram goes
    // the other way. The two have to be changed together: filter 1 goes out as 4, and 4 comes back
    // as WaveformFilter_IEC.
    static const int kToSdk[] = {0, 4, 1, 5, 2, 3, 6, 7};
    // An unknown filter goes out as 3, the type that the reverse table reads as
    // WaveformFilter_User.
    if (filter < 0 || filter > 7)
        return 3;
    return kToSdk[filter];
}

int MXSDK::ConvertSDKWFFilterToPCAppWFFilter(int type)
{
    static const int kToProgram[] = {WaveformFilter_None,      WaveformFilter_Standard, WaveformFilter_LowPass,
                                     WaveformFilter_User,      WaveformFilter_IEC,      WaveformFilter_ICDM,
                                     WaveformFilter_CIE_TN006, WaveformFilter_CIE249};
    // An unknown type is also taken as the user filter, in line with the fallback of the other
    // direction, and the table is not read outside its eight entries.
    if (type < 0 || type > 7)
        return WaveformFilter_User;
    return kToProgram[type];
}

// The type is set first and the cutoff only after that was accepted, and for the low-pass filter
// alone; for other filters cutoff is ignored. If the cutoff is refused, its code is returned but
// the new type stays set.
int MXSDK::SetWaveformFilter(int filter, int cutoff)
{
    const int type = ConvertPCAppWFFilterToSDKWFFilter(filter);
    return WithInstrument([&](MXSDK2Mx& mx) {
        const int rc = mx.SetWaveformFilterType(type);
        if (rc == 0 && filter == WaveformFilter_LowPass)
            return mx.SetLPFCutoffFrequency(cutoff);
        return rc;
    });
}

int MXSDK::GetWaveformFilter(int& filter, int& cutoff)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        int type = 0;
        const int rc = mx.GetWaveformFilterType(&type);
        if (rc != 0)
            return rc;
        filter = ConvertSDKWFFilterToPCAppWFFilter(type);
        // The cutoff is read for every filter type, not just low-pass. If this second call fails,
        // filter already holds the new value, so on an error neither output should be used.
        return mx.GetLPFCutoffFrequency(&cutoff);
    });
}

// ---- VRR parameters -------------------------------------------------------------------

int MXSDK::GetVRRFlickerParams(int sensor, double* frequency, int* count)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetVRRFlickerParams(sensor, frequency, count); });
}

int MXSDK::SetVRRFlickerParams(int sensor, double frequency, int count)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetVRRFlickerParams(sensor, frequency, count); });
}

int MXSDK::SetVRRFlickerTrendInterval(double seconds)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.SetVRRFlickerTrendInterval(seconds); });
}

int MXSDK::GetVRRFlickerTrendInterval(double* seconds)
{
    return WithInstrument([&](MXSDK2Mx& mx) { return mx.GetVRRFlickerTrendInterval(seconds); });
}

// ---- Weighting profiles ----------------------------------------------------------------

int MXSDK::IsFSFCustom(bool* custom)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        int profile = kStandardProfile;
        const int rc = mx.GetCurrentFlickerSensitivityFactorProfile(&profile);
        if (rc == 0 && custom != nullptr)
            *custom = profile == kUserProfile;
        return rc;
    });
}

// Folds failure into false, so "not custom" and "could not be asked" look alike; callers that must
// tell them apart use IsFSFCustom.
bool MXSDK::IsWeightingFactorCustom()
{
    bool custom = false;
    return IsFSFCustom(&custom) == 0 && custom;
}

// Asks about the user profile whether or not it is the current one, so an answer does not mean
// that the custom curve is in use.
int MXSDK::GetFSFCustomAttribs(double* start, double* end, double* step, unsigned* count)
{
    return WithInstrument(
        [&](MXSDK2Mx& mx) { return mx.GetFlickerSensitivityFactorAttribs(kUserProfile, start, end, step, count); });
}

void MXSDK::GetGainPhaseFromComplex(double re, double im, double* gain, double* phase)
{
    // Nothing is written unless both targets exist. For re 3 and im 4 the gain is 5 and the phase
    // about 53.13 degrees; phases lie between -180 and 180.
    if (gain == nullptr || phase == nullptr)
        return;
    *gain = std::sqrt(re * re + im * im);
    *phase = std::atan2(im, re) * kDegreesPerRadian;
}

int MXSDK::GetFSFCustomData(unsigned count, std::vector<double>& gain, std::vector<double>& phase)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        // Never empty: the SDK answers a count it refuses only for arrays
        // that exist.
        std::vector<double> first(std::max(count, 1u)), second(std::max(count, 1u));
        // Written by the SDK along with the data and tells how to read the pairs; any value other
        // than the complex one is taken as gain and phase.
        int format = 0;
        const int rc = mx.GetFlickerSensitivityFactorData(kUserProfile, count, &format, first.data(), second.data());
        if (rc != 0)
            return rc;
        // The caller's lists are replaced only once the SDK has delivered, so a failed read leaves
        // the former curve whole.
        gain.clear();
        phase.clear();
        gain.reserve(count);
        phase.reserve(count);
        for (unsigned i = 0; i < count; ++i) {
            double g = first[i];
            double p = second[i];
            if (format == kComplexFormat)
                GetGainPhaseFromComplex(first[i], second[i], &g, &p);
            gain.push_back(g);
            phase.push_back(p);
        }
        return 0;
    });
}

// Works in three steps: which profile is current, then the attributes, then the curve. The
// attributes must come first because their point count sizes the read of the curve. With the
// standard profile only the flag is set, and the other fields keep whatever they held.
int MXSDK::GetWeightingFactorData(WeightingFactorData& data)
{
    bool custom = false;
    int rc = IsFSFCustom(&custom);
    if (rc != 0)
        return rc;
    if (!custom) {
        data.flag = 0;
        return 0;
    }
    // Set before the curve is read, so after an error the flag may say 1 while the lists are still
    // the old ones.
    data.flag = 1;
    rc = GetFSFCustomAttribs(&data.startFrequency, &data.endFrequency, &data.step, &data.pointCount);
    if (rc != 0)
        return rc;
    return GetFSFCustomData(data.pointCount, data.gain, data.phase);
}

// With flag 1 the curve is loaded from the file named in the record; the gain and phase lists in
// it are not used. Flags other than 0 and 1 are answered with 599.
int MXSDK::SetWeightingFactorData(WeightingFactorData data)
{
    if (data.flag == 1)
        return SetCustomFSF(data.filePath);
    if (data.flag == 0)
        return SetOriginalFSF();
    return 599;
}

int MXSDK::SetOriginalFSF()
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        const int rc = mx.SetCurrentFlickerSensitivityFactorProfile(kStandardProfile);
        if (rc != 0)
            return rc;
        // Recorded only after the SDK has switched, so the code follows the instrument. The stored
        // file name stays, but GetLoadedWFFilename does not give it out under this code.
        m_nWeightingProfileCode = WaveformFilter_Standard;
        return 0;
    });
}

int MXSDK::SetCustomFSF(const wxString& path)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        const wxScopedCharBuffer file = path.utf8_str();
        int rc = mx.LoadFlickerSensitivityFactorFromFile(kUserProfile, file.data());
        if (rc != 0)
            return rc;
        // Loading fills the user profile without selecting it. If selecting fails, the profile
        // already holds the new curve, while file name and code still describe the earlier state.
        rc = mx.SetCurrentFlickerSensitivityFactorProfile(kUserProfile);
        if (rc != 0)
            return rc;
        {
            // Name and path change under one lock so that they belong to the same file. They are
            // stored before the code because GetLoadedWFFilename tests the code first and then
            // reads the path.
            std::lock_guard<std::mutex> hold(m_weightingMutex);
            m_sWeightingFileName = NamePart(path);
            m_sWeightingFilePath = path;
        }
        m_nWeightingProfileCode = WaveformFilter_User;
        return 0;
    });
}

// Sends a curve from memory instead of a file. No file name is stored here: a caller that knows
// the source has to give it through SetCustomFSFFilenames, or GetLoadedWFFilename returns the
// earlier path.
int MXSDK::SetCustomFSF(double start, double end, double step, unsigned count, const std::vector<double>& gain,
                        const std::vector<double>& phase)
{
    return WithInstrument([&](MXSDK2Mx& mx) {
        if (gain.empty())
            return 599;
        // The SDK reads count values from each list.
        if (gain.size() < count || phase.size() < count)
            return 402;
        // Values beyond count are cut off, so 120 gains with a count of 100 send the first 100.
        // The copies also keep the caller's const lists out of the SDK call.
        std::vector<double> gains(gain.begin(), gain.begin() + count);
        std::vector<double> phases(phase.begin(), phase.begin() + count);
        int rc = mx.SetFlickerSensitivityFactorAttribs(kUserProfile, start, end, step, count);
        if (rc != 0)
            return rc;
        rc = mx.SetFlickerSensitivityFactorData(kUserProfile, count, kGainPhaseFormat, gains.data(), phases.data());
        if (rc != 0)
            return rc;
        // Selected last, so an error in the attributes or the data does not switch the instrument
        // to a half-written profile. The steps already done are not taken back.
        rc = mx.SetCurrentFlickerSensitivityFactorProfile(kUserProfile);
        if (rc != 0)
            return rc;
        m_nWeightingProfileCode = WaveformFilter_User;
        return 0;
    });
}

// Changes the remembered name and path only; nothing goes to the instrument and the profile code
// stays as it is.
void MXSDK::SetCustomFSFFilenames(const std::wstring& path)
{
    const wxString full(path);
    std::lock_guard<std::mutex> hold(m_weightingMutex);
    m_sWeightingFileName = NamePart(full);
    m_sWeightingFilePath = full;
}

// Returns the full path, not the bare file name, and an empty text unless the recorded profile is
// the user one.
wxString MXSDK::GetLoadedWFFilename()
{
    if (m_nWeightingProfileCode != WaveformFilter_User)
        return wxString();
    std::lock_guard<std::mutex> hold(m_weightingMutex);
    return m_sWeightingFilePath;
}

}  // namespace MX_SDK
