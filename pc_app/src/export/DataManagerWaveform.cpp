// The spectrum of a waveform measurement (flicker or SVM) as text for its
// file and the clipboard, and the JEITA tab's luminance waveform files.
#include "DataManager.h"

#include <cmath>

#include "CsvOutput.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "graphs/TrendGraph.h"

namespace Chroma {

namespace {

// The two weighting filters of the stroboscopic visibility measure.
constexpr int kSvmFilterTn006 = 6;
constexpr int kSvmFilterCie249 = 7;
// Error codes that come with the SVM warning.
constexpr int kFirstSvmWarningCode = 80, kLastSvmWarningCode = 87;

// A number of the file (`csv`: the decimal mark, quoted when the mark needs
// it) or of the clipboard (as printed).
wxString Number(const wxString& text, bool csv, const wxString& separator)
{
    return csv ? CsvText::NumberCell(text, separator) : text;
}

// A title of a spectrum table; in the file its numbers take the decimal mark.
wxString TableTitle(const wxString& text, bool csv, const wxString& separator)
{
    return CsvText::Cell(csv ? CsvText::WithMarkInNumbers(text) : text, separator);
}

// A flicker or spectrum value: "----" when invalid.
wxString SpectrumValue(double v)
{
    return Formatter::isInvalid_JEITASpectrum(v) ? Formatter::InvalidText : CLocalePrintf("%.15g", v);
}

// The label of a spectrum row: the frequency with three decimals, then the
// catalog's text as it stands (never used as a format).
wxString FrequencyLabel(double frequency, bool csv, const wxString& separator)
{
    const wxString number = std::isfinite(frequency) ? CLocalePrintf("%0.3F", frequency) : Formatter::InvalidText;
    return TableTitle(number + CatalogFormat::Translate("JEITA_MEASUREMENT_TABLE_SAMPLE_COL"), csv, separator);
}

// A title whose translated text is followed directly by `suffix`.
wxString TitleWith(const char* key, const wxString& suffix, const wxString& separator)
{
    return CsvText::Cell(CatalogFormat::Translate(key) + suffix, separator);
}

// The weighted-amplitude title: its two texts joined by "^".
wxString WeightedTitle(bool csv, const wxString& separator)
{
    return TableTitle(CatalogFormat::Translate("WAVEFORM_SVM_WEIGHTED_LABEL") + "^" +
                          CatalogFormat::Translate("WAVEFORM_SVM_WEIGHTED_LABEL_POW"),
                      csv, separator);
}

// The error, weighting, date and time lines after a spectrum table.
wxString ErrorLine(const MX_SDK::Waveform_MeasureData& record, const wxString& separator)
{
    return ExportCells::Title("JEITA_MEASUREMENT_TABLE_ERR_COL", separator) + separator +
           ExportCells::Text(Formatter::getErrCode(record), separator) + "\n";
}

wxString DateAndTimeLines(const MX_SDK::Waveform_MeasureData& record, const wxString& separator)
{
    return ExportCells::Title("JEITA_MEASUREMENT_TABLE_DATE_COL", separator) + separator +
           ExportCells::Date(record, separator) + "\n" +
           ExportCells::Title("JEITA_MEASUREMENT_TABLE_TIME_COL", separator) + separator +
           ExportCells::Time(record, separator) + "\n";
}

bool IsSvmFilter(int filter) { return filter == kSvmFilterTn006 || filter == kSvmFilterCie249; }

// The date and time lines of a JEITA waveform file: the moment of export.
wxString MomentLines(const wxString& separator)
{
    const wxDateTime now = wxDateTime::Now();
    return ExportCells::Title("JEITA_MEASUREMENT_TABLE_DATE_COL", separator) + separator +
           CsvText::Cell(Formatter::FormatDate(now), separator) + "\n" +
           ExportCells::Title("JEITA_MEASUREMENT_TABLE_TIME_COL", separator) + separator +
           CsvText::Cell(Formatter::FormatTime(now), separator) + "\n";
}

// The empty line and the column titles above a JEITA waveform's rows.
wxString WaveformColumnTitles(const wxString& separator)
{
    return "\n" + ExportCells::Title("GRAPH_SEC_AXIS_LABEL", separator) + separator +
           ExportCells::Title("TABLE_DATA_COL", separator) + "\n";
}

// A time label that "%f" printed from a value that is not finite.
bool IsNumberText(const wxString& text)
{
    return !text.empty() && text.find_first_not_of("0123456789.-") == wxString::npos;
}

}  // namespace

wxString DataManager::PrepareSpectrumData(const MX_SDK::Waveform_MeasureData& record, const std::vector<double>& freqs,
                                          bool csv, wxString separator)
{
    const wxString sep = csv ? Formatter::getLocalizedCsvSeparator() : separator;
    const std::vector<double>& spectrum = record.jeita.getSpectrum();
    wxString text;
    text << TableTitle(CatalogFormat::Translate("WAVEFORM_FLICKER_LABEL"), csv, sep) << sep
         << Number(SpectrumValue(record.flickerValue), csv, sep) << "\n";
    for (size_t i = 0; i < freqs.size(); ++i) {
        text << FrequencyLabel(freqs[i], csv, sep) << sep;
        if (i < spectrum.size())
            text << Number(SpectrumValue(spectrum[i]), csv, sep);
        text << "\n";
    }
    text << ErrorLine(record, sep);
    text << ExportCells::Title("JEITA_MEASUREMENT_TABLE_WF_COL", sep) << sep << ExportCells::Weighting(record, csv, sep)
         << "\n";
    text << DateAndTimeLines(record, sep);
    return text;
}

wxString DataManager::PrepareSVMSpectrumData(const MX_SDK::Waveform_MeasureData& record,
                                             const std::vector<double>& freqs, bool csv, wxString separator)
{
    const wxString sep = csv ? Formatter::getLocalizedCsvSeparator() : separator;
    const std::vector<double>& normalized = record.svm.spectrum1;
    const std::vector<double>& weighted = record.svm.spectrum2;
    const auto title = [&](const char* key) { return TableTitle(CatalogFormat::Translate(key), csv, sep); };
    const auto number = [&](double v) { return Number(CsvText::FiniteRaw(v), csv, sep); };
    wxString text;
    text << sep << title("WAVEFORM_SVM_NORMALIZED_FFT_LABEL") << sep << WeightedTitle(csv, sep) << "\n";
    text << title("WAVEFORM_SVM_AMPLITUDE_MAX_LABEL") << sep << number(record.svmAmplitudeMax1) << sep
         << number(record.svmAmplitudeMax2) << "\n";
    text << "\n";
    text << title("GRAPH_HERTZ_AXIS_LABEL") << sep << title("WAVEFORM_SVM_NORMALIZED_FFT_LABEL") << sep
         << WeightedTitle(csv, sep) << "\n";
    for (size_t i = 0; i < freqs.size(); ++i) {
        text << FrequencyLabel(freqs[i], csv, sep) << sep;
        if (i < normalized.size()) {
            text << number(normalized[i]) << sep;
            if (i < weighted.size())
                text << number(weighted[i]);
        }
        text << "\n";
    }
    text << ErrorLine(record, sep);
    // "*": the user plug-in's curve stands in for the CIE 249 curve.
    const bool userCurve = Settings::IsSVMUserTmModeEnabled && record.weightingFilter == kSvmFilterCie249;
    text << TitleWith("JEITA_MEASUREMENT_TABLE_WF_COL", userCurve ? "*" : "", sep) << sep
         << ExportCells::Weighting(record, csv, sep) << "\n";
    text << DateAndTimeLines(record, sep);
    // "*": the value was taken without the peak search.
    text << TitleWith("WAVEFORM_SVM_LABEL", Settings::IsSVMFindPeakModeEnabled ? "" : "*", sep) << sep
         << Number(Formatter::getSVMvalue_raw(record), csv, sep);
    const int code = record.getErrCode();
    if (code >= kFirstSvmWarningCode && code <= kLastSvmWarningCode) {
        wxString warning = CatalogFormat::Translate("WAVEFORM_SVM_WARNING");
        warning.Replace("\n", " ");
        text << sep << CsvText::Cell(warning, sep) << "\n";
    }
    return text;
}

bool DataManager::CsvSave(const MX_SDK::Waveform_MeasureData& record, const std::vector<double>& freqs, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    const wxString text = Settings::IsMX9ADevice && IsSvmFilter(record.weightingFilter)
                              ? PrepareSVMSpectrumData(record, freqs, true, "\t")
                              : PrepareSpectrumData(record, freqs, true, "\t");
    out.Write(BOM, sizeof BOM);
    out.Write(text);
    return out.IsOk();
}

bool DataManager::CsvSave(const std::vector<double>& samples, float frequencyResolution, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk() || samples.empty())
        return false;
    const wxString sep = Formatter::getLocalizedCsvSeparator();
    const wxString resolution = std::isfinite(frequencyResolution)
                                    ? Formatter::FormatJEITASamplingSpeed(frequencyResolution)
                                    : Formatter::InvalidText;
    wxString header = MomentLines(sep);
    header << ExportCells::Title("JEITA_DATA_FREQ_RESOLUTION", sep) << sep << CsvText::NumberCell(resolution, sep)
           << "\n"
           << WaveformColumnTitles(sep);
    out.Write(BOM, sizeof BOM);
    out.Write(header);

    // The times of the waveform graph's axis.
    std::vector<wxString> labels;
    TrendGraph::GetWaveformXLabels(static_cast<int>(samples.size()), frequencyResolution, labels, false);
    wxString rows;
    for (size_t i = 0; i < samples.size(); ++i) {
        const wxString& label = labels[i];
        rows << CsvText::NumberCell(IsNumberText(label) ? label : Formatter::InvalidText, sep) << sep
             << CsvText::NumberCell(CsvText::FiniteRaw(samples[i]), sep) << "\n";
    }
    out.Write(rows);
    return out.IsOk();
}

bool DataManager::CsvSave(const std::vector<double>& samples, double measureTime, wxString syncName, wxString syncValue,
                          wxString syncUnit, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk() || samples.empty())
        return false;
    const wxString sep = Formatter::getLocalizedCsvSeparator();
    wxString header = MomentLines(sep);
    header << ExportCells::Title("JEITA_DATA_FIXED_FREQ", sep) << sep << CsvText::Cell(syncName, sep) << sep
           << CsvText::Cell(Formatter::getLocalizedString(syncValue), sep) << sep << CsvText::Cell(syncUnit, sep)
           << "\n"
           << WaveformColumnTitles(sep);
    out.Write(BOM, sizeof BOM);
    out.Write(header);

    const double step = measureTime / static_cast<double>(samples.size());
    wxString rows;
    for (size_t i = 0; i < samples.size(); ++i)
        rows << CsvText::NumberCell(CsvText::FiniteRaw(static_cast<double>(i) * step), sep) << sep
             << CsvText::NumberCell(CsvText::FiniteRaw(samples[i]), sep) << "\n";
    out.Write(rows);
    return out.IsOk();
}

}  // namespace Chroma
