// The program's one service turning numbers into the texts that windows,
// grids, graph labels, the clipboard and the CSV exports show.
//
// Every number text uses "." as decimal point whatever the process locale;
// the user's decimal separator is put in only by getLocalizedString and
// FormatStrict. A value that fails its validity test is never formatted:
// "----" stands in its place.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include <wx/datetime.h>
#include <wx/string.h>

namespace MX_SDK {
class MeasureData;
class ColorMeasureData;
class ColorVolumeMeasureData;
class JEITA_MeasureData;
class FMA_MeasureData;
struct Waveform_MeasureData;
struct VRR_MeasureData;
struct CalibData;
struct tagMXSDK2DeviceDataExpanded;
}  // namespace MX_SDK

namespace Chroma {

class Formatter {
public:
    Formatter() = delete;

    // The text of an invalid value.
    static const wxString InvalidText;  // "----"

    // ---- Number rules ----
    // v with at most n digits; an integer part of more than n digits is
    // printed whole, truncated, without a point.
    static wxString FormatByMaxNum(double v, int n);
    // As FormatByMaxNum, with "1.23E+6" / "1.23E-6" forms for very large and
    // very small values.
    static wxString FormatByMaxNumExponential(double v, int n);
    // Number of "0" directly after the point of v printed with 16 decimals.
    static int GetDecimalZeroDigits(double v);
    // Decimal digits of the integer part of |v| (1 below 10).
    static int GetIntegerDigits(double v);
    // v rounded half away from zero to n decimals; a zero result is +0.
    // Values too large to carry n decimals come back unchanged.
    static double RoundToNthDecPlace(double v, std::uint16_t n);

    static wxString Format(double v, int n);
    static wxString GetFormat(double v, int n);
    static int GetPrecision(double v, int n);
    static wxString Format(double v);
    static wxString GetFormat(double v);
    static int GetPrecision(double v);
    static void SetPrecision(int p);

    // Exactly n decimals with the user's decimal separator; empty for n < 0.
    static wxString FormatStrict(double v, int n);
    // v printed with a one-double printf format after a half-up nudge of
    // 10^-(p+2), p being the precision in the format. A format that does not
    // take exactly one double is returned unformatted.
    static wxString RoundedDoubleFormat(const wxString& format, double v);

    static wxString FormatJEITASamplingSpeed(double s);
    static void SetJEITASpeedPrecision(double step);
    static wxString GetJEITASpeedPrecision();

    // Local time; "----" for an invalid date.
    static wxString FormatDate(const wxDateTime& dt);
    static wxString FormatTime(const wxDateTime& dt);

    // ---- Validity tests (true = invalid) ----
    static bool isInvalid_X(double v);
    static bool isInvalid_Y(double v);
    static bool isInvalid_Z(double v);
    static bool isInvalid_Lv(double v);
    static bool isInvalid_sX(double v);
    static bool isInvalid_sY(double v);
    static bool isInvalid_ud(double v);
    static bool isInvalid_vd(double v);
    static bool isInvalid_T(double v);
    static bool isInvalid_duv(double v);
    static bool isInvalid_ld(double v);
    static bool isInvalid_Pe(double v);
    static bool isInvalid_AveragingTimes(int n);
    static bool isInvalid_JEITA(double v);
    static bool isInvalid_JEITASpectrum(double v);
    static bool isInvalid_FMA(double v);
    static bool isInvalid_SVMData(double v);
    static bool isInvalid_Frequency(double f, int circuit);
    static bool isInvalid_SamplingFreq(double f, int circuit);
    static bool isInvalidDouble(double v);

    // ---- Instrument codes ----
    static wxString GetErrCode(int code);
    static wxString GetSyncMode(int mode, double value, int errCode);
    static wxString GetAveragingMode(int mode, int syncMode);
    static wxString GetAveragingTimes(int n);

    static wxString GetDisplayDouble(double v);
    static wxString GetSyncAssistDisplayDouble(double v);

    // In place; the new value is also returned.
    static double convertLvFromFlToCdm2(double& v);
    static double convertLvFromCdm2ToFl(double& v);

    static wxString getLocalizedString(const wxString& text);
    static wxString getLocalizedCsvSeparator();
    static wxString getTabString();

    // ---- Record texts: colour record ----
    static wxString GetFormattedLv(double v);
    static wxString getX(const MX_SDK::ColorMeasureData& d);
    static wxString getY(const MX_SDK::ColorMeasureData& d);
    static wxString getZ(const MX_SDK::ColorMeasureData& d);
    static wxString getsX(const MX_SDK::ColorMeasureData& d);
    static wxString getsY(const MX_SDK::ColorMeasureData& d);
    static wxString getLv(const MX_SDK::ColorMeasureData& d);
    static wxString getLvfL(const MX_SDK::ColorMeasureData& d);
    static wxString getud(const MX_SDK::ColorMeasureData& d);
    static wxString getvd(const MX_SDK::ColorMeasureData& d);
    static wxString getT(const MX_SDK::ColorMeasureData& d);
    static wxString getduv(const MX_SDK::ColorMeasureData& d);
    static wxString getld(const MX_SDK::ColorMeasureData& d);
    static wxString getPe(const MX_SDK::ColorMeasureData& d);
    static wxString getdT(const MX_SDK::ColorMeasureData& d);
    static wxString getX_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getY_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getZ_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getLv_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getsX_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getsY_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getud_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getvd_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getT_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getduv_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getld_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getPe_raw(const MX_SDK::ColorMeasureData& d);
    static wxString getdT_raw(const MX_SDK::ColorMeasureData& d);

    // Shared by every record (the base fields).
    static wxString getErrCode(const MX_SDK::MeasureData& d);
    static wxString getSyncMode(const MX_SDK::MeasureData& d);
    static wxString getAveragingMode(const MX_SDK::MeasureData& d);
    static wxString getAveragingTimes(const MX_SDK::MeasureData& d);
    static wxString getIntegrationTime(const MX_SDK::MeasureData& d);

    // ---- JEITA record ----
    static wxString getJEITA(const MX_SDK::JEITA_MeasureData& d);
    static wxString getJEITADetectedFreq(const MX_SDK::JEITA_MeasureData& d);
    static wxString getX(const MX_SDK::JEITA_MeasureData& d);
    static wxString getY(const MX_SDK::JEITA_MeasureData& d);
    static wxString getLv(const MX_SDK::JEITA_MeasureData& d);
    // CSV fields (quoted) double any quote inside the file name and put an
    // apostrophe before one that starts a formula (CsvText::Quoted).
    static wxString getWeightingFactor(const MX_SDK::JEITA_MeasureData& d, bool quoted);
    static wxString getJEITA_raw(const MX_SDK::JEITA_MeasureData& d);
    static wxString getX_raw(const MX_SDK::JEITA_MeasureData& d);
    static wxString getY_raw(const MX_SDK::JEITA_MeasureData& d);
    static wxString getLv_raw(const MX_SDK::JEITA_MeasureData& d);
    static wxString getJEITASpectrum_raw(const MX_SDK::JEITA_MeasureData& d, unsigned i);

    // ---- FMA record ----
    static wxString getFMA(const MX_SDK::FMA_MeasureData& d);
    static wxString getFMA_raw(const MX_SDK::FMA_MeasureData& d);

    // ---- Waveform record ----
    static wxString getFlicker(const MX_SDK::Waveform_MeasureData& d);
    static wxString getDetectedFreq(const MX_SDK::Waveform_MeasureData& d);
    static wxString getMax(const MX_SDK::Waveform_MeasureData& d, int p);
    static wxString getMin(const MX_SDK::Waveform_MeasureData& d, int p);
    static wxString getAve(const MX_SDK::Waveform_MeasureData& d, int p);
    static wxString getMaxExponential(const MX_SDK::Waveform_MeasureData& d, int p);
    static wxString getMinExponential(const MX_SDK::Waveform_MeasureData& d, int p);
    static wxString getAveExponential(const MX_SDK::Waveform_MeasureData& d, int p);
    static wxString getSVMvalue(const MX_SDK::Waveform_MeasureData& d);
    static wxString getSVMvalue_raw(const MX_SDK::Waveform_MeasureData& d);
    static wxString getAmplitude(const MX_SDK::Waveform_MeasureData& d, int i);
    static wxString getAmplitudeFrequency(const MX_SDK::Waveform_MeasureData& d, int i);
    static wxString getWeightingFactor(const MX_SDK::Waveform_MeasureData& d, bool quoted);

    // ---- VRR record ----
    static wxString getVRRMax(const MX_SDK::VRR_MeasureData& d);
    static wxString getVRRMin(const MX_SDK::VRR_MeasureData& d);
    static wxString getVRRAve(const MX_SDK::VRR_MeasureData& d);
    static wxString getSamplingFreq(const MX_SDK::VRR_MeasureData& d);
    static wxString getMeasureTime(const MX_SDK::VRR_MeasureData& d);
    static wxString getVRRFWindow(const MX_SDK::VRR_MeasureData& d);

    // ---- Calibration result ----
    static wxString getsX(const MX_SDK::CalibData& d);
    static wxString getsY(const MX_SDK::CalibData& d);
    static wxString getLv(const MX_SDK::CalibData& d);

    // ---- Colour-volume record ----
    static wxString getRed(const MX_SDK::ColorVolumeMeasureData& d);
    static wxString getGreen(const MX_SDK::ColorVolumeMeasureData& d);
    static wxString getBlue(const MX_SDK::ColorVolumeMeasureData& d);
    static wxString getL_raw(const MX_SDK::ColorVolumeMeasureData& d);
    static wxString geta_raw(const MX_SDK::ColorVolumeMeasureData& d);
    static wxString getb_raw(const MX_SDK::ColorVolumeMeasureData& d);

    // ---- Device record ----
    static wxString getProbeTypeModelName(const MX_SDK::tagMXSDK2DeviceDataExpanded& d);
    static wxString getProbeTypeName(int code, bool secondSeries);
    static wxString getProbeSerialNumber(const MX_SDK::tagMXSDK2DeviceDataExpanded& d);
    static wxString getProbeNumber(const MX_SDK::tagMXSDK2DeviceDataExpanded& d);
    static wxString getProbeVersionNumber(const MX_SDK::tagMXSDK2DeviceDataExpanded& d);

private:
    // Export tasks read these beside the GUI thread: atomic / locked.
    static std::atomic<int> _precision;
    static std::mutex JEITAFreqPrecisionLock;
    static wxString JEITAFreqPrecision;
};

}  // namespace Chroma
