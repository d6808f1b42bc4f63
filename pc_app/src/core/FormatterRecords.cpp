// Record texts of Chroma::Formatter: one field of a measurement or device
// record as a grid cell, label, clipboard or CSV column shows it. Display
// texts follow the number rules; raw texts ("_raw") keep full precision with
// "%.15g". Both give "----" for an invalid value.
#include "Formatter.h"

#include <cmath>
#include <cstring>

#include "CLocalePrintf.h"
#include "CalibrationData.h"
#include "CatalogFormat.h"
#include "CsvText.h"
#include "DeviceDataExpanded.h"
#include "FlickerMeasureData.h"
#include "MeasureData.h"
#include "Settings.h"
#include "WaveformData.h"

namespace Chroma {

namespace {

// Display form with up to six digits, the digit limit shared by the tristimulus, chromaticity,
// luminance and statistic texts. It makes no validity test of its own, so callers pair it with
// Checked; changing the 6 here changes all those grid cells and labels at once, while the raw
// texts stay as they are.
wxString V6(double v) { return Formatter::FormatByMaxNum(v, 6); }

// Same six digits as V6, but with the exponent forms for extreme values; used by the exponential
// statistics and the SVM amplitudes.
wxString E6(double v) { return Formatter::FormatByMaxNumExponential(v, 6); }

// Rounded half away from zero first, so that printf never rounds a half.
wxString Rounded(double v, std::uint16_t decimals, const char* format)
{
    // Example: 2.25 is exact in binary, so printf alone may round the tie to even and give 2.2;
    // rounding first passes on 2.3. Negative values go the same way, -2.25 becoming -2.3. As the
    // rounding also turns a zero result into +0, a tiny negative value prints without a minus
    // sign.
    return CLocalePrintf(format, Formatter::RoundToNthDecPlace(v, decimals));
}

// Fifteen significant digits, trailing zeros dropped: 0.1 prints as 0.1, without binary noise at
// the end. %g changes to exponent form below 1e-4 and from 1e15 up, so 0.00001234 becomes
// 1.234e-05, and readers of the raw texts must accept that form.
wxString Raw(double v) { return CLocalePrintf("%.15g", v); }

// Both arguments are evaluated before the call, so the text is built even for an invalid value and
// then dropped. Formatting a NaN or an infinity this way is harmless, but an expression that must
// not run on an invalid value, such as an index or a cast to int, needs an early return instead,
// as in getT and getJEITASpectrum_raw.
wxString Checked(bool invalid, const wxString& text) { return invalid ? Formatter::InvalidText : text; }

// True for NaN and both infinities. It sets no range, so any finite value passes, negative ones
// included.
bool NotFinite(double v) { return !std::isfinite(v); }

// A CSV field of its own (the file form of a user's file name).
wxString Quoted(const wxString& text) { return CsvText::Quoted(text); }

// Entry p of a per-series vector; +inf (invalid) when there is none.
double SeriesEntry(const std::vector<double>& series, int p)
{
    // The sign is tested before the cast, because a negative p would turn into a huge unsigned
    // index. A short or empty vector thus gives the invalid value, which the callers' validity
    // tests turn into "----", and no getter has to check the size itself.
    return p >= 0 && static_cast<size_t>(p) < series.size() ? series[static_cast<size_t>(p)] : MX_SDK::kInvalidValue;
}

// Flicker value and frequency of a waveform record are shown together or
// not at all.
bool WaveformFlickerInvalid(const MX_SDK::Waveform_MeasureData& d)
{
    const double v = d.flickerValue;
    // isfinite is needed for NaN, which would pass both comparisons. The limits are uneven: -999.0
    // itself is invalid, 999.99 itself is valid. The frequency test also depends on the record's
    // circuit. Example: a flicker value of 1000 with a good frequency makes both getFlicker and
    // getDetectedFreq return "----".
    return !std::isfinite(v) || v <= -999.0 || v > 999.99 || Formatter::isInvalid_Frequency(d.detectedFreq, d.circuit);
}

// strnlen stops at the first NUL or at capacity, so a field filled to its last byte needs no
// terminator and the read never goes past it. capacity must therefore not exceed the size of the
// array passed in. The bytes are decoded with the C library's multibyte encoding.
wxString FixedText(const char* field, size_t capacity) { return wxString(field, wxConvLibc, strnlen(field, capacity)); }

}  // namespace

// ---- Colour record ----

wxString Formatter::GetFormattedLv(double v) { return Checked(isInvalid_Lv(v), V6(v)); }

wxString Formatter::getX(const MX_SDK::ColorMeasureData& d) { return Checked(isInvalid_X(d.getX()), V6(d.getX())); }
wxString Formatter::getY(const MX_SDK::ColorMeasureData& d) { return Checked(isInvalid_Y(d.getY()), V6(d.getY())); }
wxString Formatter::getZ(const MX_SDK::ColorMeasureData& d) { return Checked(isInvalid_Z(d.getZ()), V6(d.getZ())); }
// Chromaticity is tested for finiteness alone, here as in the raw text, the u'v' getters and the
// calibration result; a finite value is shown whatever its size.
wxString Formatter::getsX(const MX_SDK::ColorMeasureData& d) { return Checked(NotFinite(d.getsX()), V6(d.getsX())); }
wxString Formatter::getsY(const MX_SDK::ColorMeasureData& d) { return Checked(NotFinite(d.getsY()), V6(d.getsY())); }
// Luminance of the colour, JEITA and calibration records goes through GetFormattedLv, so a change
// of its test or digits reaches all three.
wxString Formatter::getLv(const MX_SDK::ColorMeasureData& d) { return GetFormattedLv(d.getLv()); }
// The record supplies the value already in fL; nothing is converted here, and the validity test is
// the one used for Lv.
wxString Formatter::getLvfL(const MX_SDK::ColorMeasureData& d) { return GetFormattedLv(d.getLvfL()); }
wxString Formatter::getud(const MX_SDK::ColorMeasureData& d) { return Checked(NotFinite(d.getud()), V6(d.getud())); }
wxString Formatter::getvd(const MX_SDK::ColorMeasureData& d) { return Checked(NotFinite(d.getvd()), V6(d.getvd())); }

wxString Formatter::getT(const MX_SDK::ColorMeasureData& d)
{
    // Returns before the cast below instead of using Checked, since converting NaN or a value
    // outside int's range to int is undefined behaviour.
    if (isInvalid_T(d.getT()))
        return InvalidText;
    // Rounds to a whole number, then pads to four digits: 6503.5 gives 6504, and a valid 950.4
    // would give 0950. Without the rounding the cast would cut 6503.5 down to 6503.
    return CLocalePrintf("%04d", static_cast<int>(RoundToNthDecPlace(d.getT(), 0)));
}

wxString Formatter::getduv(const MX_SDK::ColorMeasureData& d)
{
    // Tested apart from T, so either of the two can read "----" while the other shows a number.
    return Checked(isInvalid_duv(d.getduv()), V6(d.getduv()));
}

wxString Formatter::getld(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_ld(d.getld()), Rounded(d.getld(), 1, "%.1F"));
}

wxString Formatter::getPe(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_Pe(d.getPe()), Rounded(d.getPe(), 1, "%.1F"));
}

wxString Formatter::getdT(const MX_SDK::ColorMeasureData& d)
{
    // The sign is chosen before rounding: -0.04 shows as 0.0, 0 as +0.0.
    return Rounded(d.getdT(), 1, d.getdT() < 0 ? "%0.1F" : "+%0.1F");
}

wxString Formatter::getX_raw(const MX_SDK::ColorMeasureData& d)
{
    // In the colour record each raw text uses the same validity test as its display text, so a
    // value missing in the grid is missing in the export too. Keep the two in step when a test
    // changes.
    return Checked(isInvalid_X(d.getX()), Raw(d.getX()));
}
wxString Formatter::getY_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_Y(d.getY()), Raw(d.getY()));
}
wxString Formatter::getZ_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_Z(d.getZ()), Raw(d.getZ()));
}
wxString Formatter::getLv_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_Lv(d.getLv()), Raw(d.getLv()));
}
wxString Formatter::getsX_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(NotFinite(d.getsX()), Raw(d.getsX()));
}
wxString Formatter::getsY_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(NotFinite(d.getsY()), Raw(d.getsY()));
}
wxString Formatter::getud_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(NotFinite(d.getud()), Raw(d.getud()));
}
wxString Formatter::getvd_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(NotFinite(d.getvd()), Raw(d.getvd()));
}
wxString Formatter::getT_raw(const MX_SDK::ColorMeasureData& d)
{
    // Unlike getT this keeps the fraction, 6503.6 staying 6503.6 where the display shows 6504.
    // With no cast to int, Checked is enough here.
    return Checked(isInvalid_T(d.getT()), Raw(d.getT()));
}
wxString Formatter::getduv_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_duv(d.getduv()), Raw(d.getduv()));
}
wxString Formatter::getld_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_ld(d.getld()), Raw(d.getld()));
}
wxString Formatter::getPe_raw(const MX_SDK::ColorMeasureData& d)
{
    return Checked(isInvalid_Pe(d.getPe()), Raw(d.getPe()));
}

wxString Formatter::getdT_raw(const MX_SDK::ColorMeasureData& d)
{
    // + 0.0 makes a negative zero positive: "+-0.00" is no number.
    const double dT = d.getdT() + 0.0;
    // The one raw text that is not "%.15g": two decimals and an explicit sign, so 1.5 gives +1.50
    // and -1.5 gives -1.50. The plus is a literal in the format, which is why the branch must
    // exclude negative values.
    return CLocalePrintf(dT < 0 ? "%0.2f" : "+%0.2f", dT);
}

// ---- Base fields ----

wxString Formatter::getErrCode(const MX_SDK::MeasureData& d) { return GetErrCode(d.getErrCode()); }

wxString Formatter::getSyncMode(const MX_SDK::MeasureData& d)
{
    return GetSyncMode(d.getSyncMode(), d.getSyncModeVal(), d.getErrCode());
}

wxString Formatter::getAveragingMode(const MX_SDK::MeasureData& d)
{
    return GetAveragingMode(d.getAveragingMode(), d.getSyncMode());
}

wxString Formatter::getAveragingTimes(const MX_SDK::MeasureData& d)
{
    return Checked(isInvalid_AveragingTimes(d.getAveragingTimes()), GetAveragingTimes(d.getAveragingTimes()));
}

wxString Formatter::getIntegrationTime(const MX_SDK::MeasureData& d)
{
    // In these two sync modes the stored integration time is not looked at and "----" is shown.
    if (d.getSyncMode() == 3 || d.getSyncMode() == 5)
        return InvalidText;
    // Only code 1 selects the half text; every other code, unknown ones included, reads as full.
    return CatalogFormat::Translate(d.getIntegrationTime() == 1 ? "COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_HALF"
                                                                : "COLOR_MEASUREMENT_TABLE_TIME_INTEGRATION_FULL");
}

// ---- JEITA record ----

wxString Formatter::getJEITA(const MX_SDK::JEITA_MeasureData& d)
{
    // Ties move away from zero on the negative side as well: a valid -40.125 shows as -40.13.
    return Checked(isInvalid_JEITA(d.getJEITA()), Rounded(d.getJEITA(), 2, "%.2F"));
}

wxString Formatter::getJEITADetectedFreq(const MX_SDK::JEITA_MeasureData& d)
{
    const double f = d.getDetectedFreq();
    // Zero is invalid and 1500 itself still valid. The limit is fixed here, whereas the waveform
    // record's frequency is tested by circuit.
    return Checked(!std::isfinite(f) || f <= 0 || f > 1500.0, Rounded(f, 2, "%.2F"));
}

wxString Formatter::getX(const MX_SDK::JEITA_MeasureData& d) { return Checked(isInvalid_X(d.getX()), V6(d.getX())); }
wxString Formatter::getY(const MX_SDK::JEITA_MeasureData& d) { return Checked(isInvalid_X(d.getY()), V6(d.getY())); }
wxString Formatter::getLv(const MX_SDK::JEITA_MeasureData& d) { return GetFormattedLv(d.getLv()); }

wxString Formatter::getWeightingFactor(const MX_SDK::JEITA_MeasureData& d, bool quoted)
{
    // Code 5 stands for a user's weighting file, shown by name. quoted matters for this branch
    // alone, the name being the only text here that a user chooses freely; the other codes share
    // one program-wide text.
    if (d.getWeightingProfileCode() == 5)
        return quoted ? Quoted(d.getWeightingFileName()) : d.getWeightingFileName();
    return Settings::FlickerStandards;
}

wxString Formatter::getJEITA_raw(const MX_SDK::JEITA_MeasureData& d)
{
    return Checked(isInvalid_JEITA(d.getJEITA()), Raw(d.getJEITA()));
}

wxString Formatter::getX_raw(const MX_SDK::JEITA_MeasureData& d) { return Checked(NotFinite(d.getX()), Raw(d.getX())); }
wxString Formatter::getY_raw(const MX_SDK::JEITA_MeasureData& d) { return Checked(NotFinite(d.getY()), Raw(d.getY())); }
wxString Formatter::getLv_raw(const MX_SDK::JEITA_MeasureData& d)
{
    return Checked(isInvalid_Lv(d.getLv()), Raw(d.getLv()));
}

wxString Formatter::getJEITASpectrum_raw(const MX_SDK::JEITA_MeasureData& d, unsigned i)
{
    const std::vector<double>& spectrum = d.getSpectrum();
    // The bounds test must come first, as || then skips spectrum[i] for an index past the end.
    // Callers can ask for a fixed number of columns and get "----" for those a shorter spectrum
    // doesn't fill.
    if (i >= spectrum.size() || isInvalid_JEITASpectrum(spectrum[i]))
        return InvalidText;
    return Raw(spectrum[i]);
}

// ---- FMA record ----

wxString Formatter::getFMA(const MX_SDK::FMA_MeasureData& d)
{
    return Checked(isInvalid_FMA(d.getFMA()), Rounded(d.getFMA(), 2, "%.2F"));
}

wxString Formatter::getFMA_raw(const MX_SDK::FMA_MeasureData& d)
{
    return Checked(isInvalid_FMA(d.getFMA()), Raw(d.getFMA()));
}

// ---- Waveform record ----

wxString Formatter::getFlicker(const MX_SDK::Waveform_MeasureData& d)
{
    return Checked(WaveformFlickerInvalid(d), Rounded(d.flickerValue, 3, "%.3F"));
}

wxString Formatter::getDetectedFreq(const MX_SDK::Waveform_MeasureData& d)
{
    return Checked(WaveformFlickerInvalid(d), Rounded(d.detectedFreq, 3, "%.3F"));
}

namespace {
// Entry p of a statistic: V6, or E6 for the exponential forms.
wxString Statistic(const std::vector<double>& series, int p, bool exponential)
{
    const double v = SeriesEntry(series, p);
    // Only the chosen form is built, but it is built even for the invalid value that SeriesEntry
    // returns for a missing entry; Checked then replaces it.
    return Checked(Formatter::isInvalid_X(v), exponential ? E6(v) : V6(v));
}
}  // namespace

wxString Formatter::getMax(const MX_SDK::Waveform_MeasureData& d, int p) { return Statistic(d.maximum, p, false); }
wxString Formatter::getMin(const MX_SDK::Waveform_MeasureData& d, int p) { return Statistic(d.minimum, p, false); }
wxString Formatter::getAve(const MX_SDK::Waveform_MeasureData& d, int p) { return Statistic(d.average, p, false); }
wxString Formatter::getMaxExponential(const MX_SDK::Waveform_MeasureData& d, int p)
{
    return Statistic(d.maximum, p, true);
}
wxString Formatter::getMinExponential(const MX_SDK::Waveform_MeasureData& d, int p)
{
    return Statistic(d.minimum, p, true);
}
wxString Formatter::getAveExponential(const MX_SDK::Waveform_MeasureData& d, int p)
{
    return Statistic(d.average, p, true);
}

wxString Formatter::getSVMvalue(const MX_SDK::Waveform_MeasureData& d)
{
    // svmError overrides the number: a finite SVMvalue in a record with the error set is still
    // shown as "----".
    return Checked(d.svmError || NotFinite(d.svm.SVMvalue), V6(d.svm.SVMvalue));
}

wxString Formatter::getSVMvalue_raw(const MX_SDK::Waveform_MeasureData& d)
{
    return Checked(d.svmError || NotFinite(d.svm.SVMvalue), Raw(d.svm.SVMvalue));
}

wxString Formatter::getAmplitude(const MX_SDK::Waveform_MeasureData& d, int i)
{
    // i counts from zero: 0 picks the first maximum, 1 the second. Any other i also falls back to
    // the first, so 2 doesn't mean the second. getAmplitudeFrequency must choose in the same way,
    // or frequency and amplitude would come from different peaks.
    const double amplitude = i == 1 ? d.svmAmplitudeMax2 : d.svmAmplitudeMax1;
    return Checked(d.svmError || NotFinite(amplitude), E6(amplitude));
}

wxString Formatter::getAmplitudeFrequency(const MX_SDK::Waveform_MeasureData& d, int i)
{
    const double amplitude = i == 1 ? d.svmAmplitudeMax2 : d.svmAmplitudeMax1;
    const double frequency = i == 1 ? d.svmAmplitudeFreq2 : d.svmAmplitudeFreq1;
    // The test looks at the amplitude, so a frequency is hidden whenever the amplitude it belongs
    // to is.
    return Checked(d.svmError || NotFinite(amplitude), V6(frequency));
}

wxString Formatter::getWeightingFactor(const MX_SDK::Waveform_MeasureData& d, bool quoted)
{
    // Cases 2, 4 and 5 take their text or number from the record itself, so it keeps describing
    // the filter it was measured with; the rest are fixed catalog labels. quoted affects case 5
    // only.
    switch (d.weightingFilter) {
        case 1:
            return CatalogFormat::Translate("WAVEFORM_DATA_IEC_LABEL");
        case 2:
            return d.flickerStandard;
        case 3:
            return CatalogFormat::Translate("WAVEFORM_DATA_ICDM_LABEL");
        case 4:
            return CatalogFormat::FormatInt("WAVEFORM_DATA_LOWPASS_VALUE_LABEL", d.lowPassCutoff);
        case 5:
            return quoted ? Quoted(d.weightingFileName) : d.weightingFileName;
        case 6:
            return CatalogFormat::Translate("WAVEFORM_DATA_CIE_TN_006_2016_LABEL");
        case 7:
            return CatalogFormat::Translate("WAVEFORM_DATA_CIE_249_2022_LABEL");
        default:
            // Unknown codes end here too and read as no weighting.
            return CatalogFormat::Translate("WAVEFORM_DATA_NONE_LABEL");
    }
}

// ---- VRR record ----

namespace {
// Entry 1 (luminance) of a statistic of the embedded waveform record.
wxString VRRStatistic(const MX_SDK::VRR_MeasureData& d, const std::vector<double>& series)
{
    const double v = SeriesEntry(series, MX_SDK::kLuminanceSeries);
    // A record not marked valid hides its statistics even when the numbers are finite. A missing
    // luminance entry arrives as infinity and is caught by NotFinite.
    return Checked(!d.valid || NotFinite(v), V6(v));
}
}  // namespace

wxString Formatter::getVRRMax(const MX_SDK::VRR_MeasureData& d) { return VRRStatistic(d, d.waveform.maximum); }
wxString Formatter::getVRRMin(const MX_SDK::VRR_MeasureData& d) { return VRRStatistic(d, d.waveform.minimum); }
wxString Formatter::getVRRAve(const MX_SDK::VRR_MeasureData& d) { return VRRStatistic(d, d.waveform.average); }

wxString Formatter::getSamplingFreq(const MX_SDK::VRR_MeasureData& d)
{
    return Checked(isInvalid_SamplingFreq(d.samplingFreq, d.waveform.circuit), Rounded(d.samplingFreq, 2, "%.1F"));
}

wxString Formatter::getMeasureTime(const MX_SDK::VRR_MeasureData& d) { return Rounded(d.measureTime, 4, "%.3F"); }

wxString Formatter::getVRRFWindow(const MX_SDK::VRR_MeasureData& d) { return Rounded(d.trendInterval, 3, "%.3F"); }

// ---- Calibration result ----

wxString Formatter::getsX(const MX_SDK::CalibData& d) { return Checked(NotFinite(d.sx), V6(d.sx)); }
wxString Formatter::getsY(const MX_SDK::CalibData& d) { return Checked(NotFinite(d.sy), V6(d.sy)); }
wxString Formatter::getLv(const MX_SDK::CalibData& d) { return GetFormattedLv(d.Lv); }

// ---- Colour-volume record ----

wxString Formatter::getRed(const MX_SDK::ColorVolumeMeasureData& d) { return CLocalePrintf("%d", d.red); }
wxString Formatter::getGreen(const MX_SDK::ColorVolumeMeasureData& d) { return CLocalePrintf("%d", d.green); }
wxString Formatter::getBlue(const MX_SDK::ColorVolumeMeasureData& d) { return CLocalePrintf("%d", d.blue); }
wxString Formatter::getL_raw(const MX_SDK::ColorVolumeMeasureData& d) { return Checked(isInvalid_X(d.L), Raw(d.L)); }
wxString Formatter::geta_raw(const MX_SDK::ColorVolumeMeasureData& d) { return Checked(isInvalid_X(d.a), Raw(d.a)); }
wxString Formatter::getb_raw(const MX_SDK::ColorVolumeMeasureData& d) { return Checked(isInvalid_X(d.b), Raw(d.b)); }

// ---- Device record ----

namespace {

// Key suffix of a first-series type code 800..899, or null for the codes
// that take the code itself as suffix.
const char* ProbeKeySuffix(int code)
{
    // Several codes share one suffix, 810 and 812 both giving P73, so a name can't be turned back
    // into its code. Both name getters use this table: a new suffix needs a catalog key under each
    // of their prefixes.
    switch (code) {
        case 800:
            return "VP73A";
        case 801:
            return "VP70A";
        case 808:
            return "P61B";
        case 809:
            return "P62B";
        case 810:
        case 812:
            return "P73";
        case 811:
        case 813:
            return "P73H";
        case 814:
            return "P73C";
        case 820:
            return "VP70H";
        case 830:
        case 832:
            return "MP70";
        case 831:
        case 833:
            return "MP70H";
        case 840:
        case 842:
            return "VP73";
        case 841:
            return "VP60";
        case 850:
        case 852:
            return "VP70";
        case 851:
            return "VP70T";
        case 860:
            return "VP64";
        case 890:
        case 892:
            return "P70";
        case 891:
        case 893:
            return "P70H";
        case 894:
            return "P70C";
        default:
            return nullptr;
    }
}

wxString FirstSeriesName(const char* prefix, int code)
{
    // Example with the prefix SETTINGS_PROBE_TYPE_: 812 asks the catalog for
    // SETTINGS_PROBE_TYPE_P73, while 805, which has no suffix, asks for SETTINGS_PROBE_TYPE_805.
    const char* suffix = ProbeKeySuffix(code);
    if (suffix)
        return CatalogFormat::Translate(wxString(prefix) + suffix);
    return CatalogFormat::Translate(CLocalePrintf("%s%d", prefix, code));
}

}  // namespace

wxString Formatter::getProbeTypeModelName(const MX_SDK::tagMXSDK2DeviceDataExpanded& d)
{
    const int code = d.probeType;
    // The series flag is decided before the code ranges, and this branch always returns. A
    // second-series record with code 810 therefore shows the bare number 810 and not the
    // first-series name.
    if (d.secondSeries) {
        switch (code) {
            case 1830:
                return CatalogFormat::Translate("SETTINGS_PROBE_TYPE_MX9CS");
            case 1840:
                return CatalogFormat::Translate("SETTINGS_PROBE_TYPE_MX9C");
            case 1850:
                return CatalogFormat::Translate("SETTINGS_PROBE_TYPE_MX9A");
            default:
                return CLocalePrintf("%d", code);
        }
    }
    // Code 100 lies outside the 800 to 899 range and has a text only here; getProbeTypeName
    // returns the plain number 100 for it.
    if (code == 100)
        return CatalogFormat::Translate("SETTINGS_PROBE_TYPE_DP8");
    if (code >= 800 && code <= 899)
        return FirstSeriesName("SETTINGS_PROBE_TYPE_", code);
    // Codes outside the known ranges stay visible as numbers, so an unfamiliar probe can still be
    // told apart.
    return CLocalePrintf("%d", code);
}

wxString Formatter::getProbeTypeName(int code, bool secondSeries)
{
    // Same split as in getProbeTypeModelName, with keys for the NAME texts; a new second-series
    // code has to be added to both switches, or one of them shows a number.
    if (secondSeries) {
        switch (code) {
            case 1830:
                return CatalogFormat::Translate("SETTINGS_PROBE_TYPE_NAME_MX9_9CS");
            case 1840:
                return CatalogFormat::Translate("SETTINGS_PROBE_TYPE_NAME_MX9_9C");
            case 1850:
                return CatalogFormat::Translate("SETTINGS_PROBE_TYPE_NAME_MX9_9A");
            default:
                return CLocalePrintf("%d", code);
        }
    }
    if (code >= 800 && code <= 899)
        return FirstSeriesName("SETTINGS_PROBE_TYPE_NAME_", code);
    return CLocalePrintf("%d", code);
}

wxString Formatter::getProbeSerialNumber(const MX_SDK::tagMXSDK2DeviceDataExpanded& d)
{
    // At most 8 bytes are read, so a serial number that uses all eight is shown whole even without
    // a terminating NUL.
    return FixedText(d.serialNo, 8);
}

wxString Formatter::getProbeNumber(const MX_SDK::tagMXSDK2DeviceDataExpanded& d)
{
    // Padded to two digits, 5 giving 05; larger numbers are not cut, 100 staying 100.
    return CLocalePrintf("%02d", d.probeNo);
}

wxString Formatter::getProbeVersionNumber(const MX_SDK::tagMXSDK2DeviceDataExpanded& d)
{
    // Up to 9 bytes of the version field are put into a catalog pattern, so the wording around the
    // version follows the catalog.
    return CatalogFormat::FormatText("SETTINGS_DEVICE_VERSION_FORMAT", FixedText(d.version, 9));
}

}  // namespace Chroma
