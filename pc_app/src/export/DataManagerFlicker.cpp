// The flicker list files: FMA, and JEITA/VESA in its two layouts (fixed
// frequency: one cell per order; frequency resolution: one cell per
// spectrum frequency).
#include "DataManager.h"

#include <cmath>

#include "CsvOutput.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/Formatter.h"

namespace Chroma {

namespace {

// ---- FMA ----

wxString FmaHeader(const wxString& separator)
{
    return ExportCells::Titles({"TABLE_NUM_COL", "FMA_MEASUREMENT_TABLE_FMA_COL", "FMA_MEASUREMENT_TABLE_ERR_COL",
                                "FMA_MEASUREMENT_TABLE_SYNC_MODE_COL", "FMA_MEASUREMENT_TABLE_AVE_TIMES_COL",
                                "FMA_MEASUREMENT_TABLE_DATE_COL", "FMA_MEASUREMENT_TABLE_TIME_COL"},
                               separator) +
           ExportCells::Title("FMA_MEASUREMENT_TABLE_COMMENT_COL", separator) + "\n";
}

// ---- JEITA/VESA ----

// The column layouts of the JEITA/VESA list.
enum class JeitaLayout {
    FixedFlickerCircuit,  // fixed frequency on the flicker circuit: y only
    FixedXyzCircuit,      // fixed frequency on the XYZ circuit: x, y, Lv
    Resolution,           // frequency resolution: JEITA value and spectrum
};

constexpr int kOrderColumns = 13;

// The layout that a record's row takes.
JeitaLayout LayoutOf(const MX_SDK::JEITA_MeasureData& record)
{
    if (record.getListMode() != 1)
        return JeitaLayout::Resolution;
    return record.getCircuit() == 1 ? JeitaLayout::FixedFlickerCircuit : JeitaLayout::FixedXyzCircuit;
}

// The layout of the method and circuit in force.
JeitaLayout LayoutOf(int mode, int circuit)
{
    if (mode == 0)
        return JeitaLayout::Resolution;
    return circuit != 0 ? JeitaLayout::FixedFlickerCircuit : JeitaLayout::FixedXyzCircuit;
}

wxString JeitaTail(const wxString& separator)
{
    return ExportCells::Titles({"JEITA_MEASUREMENT_TABLE_ERR_COL", "JEITA_MEASUREMENT_TABLE_WF_COL",
                                "JEITA_MEASUREMENT_TABLE_DATE_COL", "JEITA_MEASUREMENT_TABLE_TIME_COL"},
                               separator) +
           ExportCells::Title("JEITA_MEASUREMENT_TABLE_COMMENT_COL", separator) + "\n";
}

// A spectrum column title: the frequency in the JEITA frequency format, then
// the catalog's text as it stands (never used as a format).
wxString FrequencyTitle(double frequency, const wxString& separator)
{
    wxString number = Formatter::InvalidText;
    if (std::isfinite(frequency)) {
        const wxString format = Formatter::GetJEITASpeedPrecision();
        number = CatalogFormat::Matches(format, {CatalogFormat::Arg::Double})
                     ? CLocalePrintf(format.utf8_str().data(), frequency)
                     : CLocalePrintf("%.0F", frequency);
    }
    return CsvText::Cell(number + CatalogFormat::Translate("JEITA_MEASUREMENT_TABLE_SAMPLE_COL"), separator);
}

wxString JeitaHeader(JeitaLayout layout, const std::vector<double>& freqs, const wxString& separator)
{
    if (layout == JeitaLayout::Resolution) {
        // The number and JEITA titles keep their points; the frequencies
        // and the tail take the decimal mark.
        wxString rest;
        for (double f : freqs)
            rest << FrequencyTitle(f, separator) << separator;
        rest << JeitaTail(separator);
        return ExportCells::Titles({"TABLE_NUM_COL", "JEITA_MEASUREMENT_TABLE_JEITA_COL"}, separator) +
               Formatter::getLocalizedString(rest);
    }
    wxString line = ExportCells::Title("TABLE_NUM_COL", separator) + separator;
    if (layout == JeitaLayout::FixedFlickerCircuit)
        line << ExportCells::Titles({"COLOR_MEASUREMENT_TABLE_Y_COL"}, separator);
    else
        line << ExportCells::Titles(
            {"COLOR_MEASUREMENT_TABLE_LVX_COL", "COLOR_MEASUREMENT_TABLE_LVY_COL", "COLOR_MEASUREMENT_TABLE_LV_COL"},
            separator);
    line << ExportCells::Titles(
        {"JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL", "JEITA_MEASUREMENT_TABLE_MEAS_ORDER_HALF_COL"}, separator);
    for (int order = 1; order < kOrderColumns; ++order)
        line << ExportCells::Title(CLocalePrintf("JEITA_MEASUREMENT_TABLE_MEAS_ORDER_%d_COL", order), separator)
             << separator;
    line << JeitaTail(separator);
    return Formatter::getLocalizedString(line);
}

}  // namespace

bool DataManager::CsvSave(std::vector<MX_SDK::FMA_MeasureData>& list, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    // With the mark, spreadsheet programs read the catalog's texts as UTF-8.
    out.Write(BOM, sizeof BOM);
    out.Write(FmaHeader(Formatter::getLocalizedCsvSeparator()));
    int number = 1;
    for (MX_SDK::FMA_MeasureData& record : list) {
        if (!out.Write(MakeDataString(number++, record)))
            break;
    }
    return out.IsOk();
}

wxString DataManager::MakeDataString(int number, MX_SDK::FMA_MeasureData& record)
{
    const wxString sep = Formatter::getLocalizedCsvSeparator();
    wxString numbers;
    numbers << CLocalePrintf("%d", number) << sep << Formatter::getFMA_raw(record) << sep;
    wxString row = Formatter::getLocalizedString(numbers);
    row << ExportCells::Text(Formatter::getErrCode(record), sep) << sep
        << ExportCells::Text(Formatter::getLocalizedString(Formatter::getSyncMode(record)), sep) << sep
        << ExportCells::Text(Formatter::getAveragingTimes(record), sep) << sep << ExportCells::Date(record, sep) << sep
        << ExportCells::Time(record, sep) << sep << FormatCommentCSV(record.getComment()) << "\n";
    return row;
}

bool DataManager::CsvSave(std::vector<MX_SDK::JEITA_MeasureData>& list, std::vector<double>& freqs, int mode,
                          int circuit, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    const wxString sep = Formatter::getLocalizedCsvSeparator();
    out.Write(BOM, sizeof BOM);
    // Rows of a former method or circuit can stay in the list when the user
    // keeps them: every block of rows comes under the titles of its layout.
    JeitaLayout layout = list.empty() ? LayoutOf(mode, circuit) : LayoutOf(list.front());
    out.Write(JeitaHeader(layout, freqs, sep));
    int number = 1;
    for (MX_SDK::JEITA_MeasureData& record : list) {
        if (LayoutOf(record) != layout) {
            layout = LayoutOf(record);
            out.Write(JeitaHeader(layout, freqs, sep));
        }
        if (!out.Write(MakeDataString(number++, record)))
            break;
    }
    return out.IsOk();
}

wxString DataManager::MakeDataString(int number, MX_SDK::JEITA_MeasureData& record)
{
    const wxString sep = Formatter::getLocalizedCsvSeparator();
    wxString numbers;
    numbers << CLocalePrintf("%d", number) << sep;
    const JeitaLayout layout = LayoutOf(record);
    if (layout == JeitaLayout::Resolution) {
        numbers << Formatter::getJEITA_raw(record) << sep;
        const size_t n = record.getSpectrum().size();
        for (size_t i = 0; i < n; ++i)
            numbers << ExportCells::JeitaSpectrum(record, static_cast<unsigned>(i)) << sep;
    } else {
        if (layout == JeitaLayout::FixedFlickerCircuit)
            numbers << Formatter::getY_raw(record) << sep;
        else
            numbers << Formatter::getX_raw(record) << sep << Formatter::getY_raw(record) << sep
                    << Formatter::getLv_raw(record) << sep;
        numbers << ExportCells::JeitaSyncFrequency(record) << sep;
        for (unsigned i = 0; i < kOrderColumns; ++i)
            numbers << ExportCells::JeitaSpectrum(record, i) << sep;
    }
    // A user weighting file's name comes quoted; the flicker standard bare.
    const wxString weighting = Formatter::getWeightingFactor(record, true);
    wxString row = Formatter::getLocalizedString(numbers);
    row << ExportCells::Text(Formatter::getErrCode(record), sep) << sep
        << (record.getWeightingProfileCode() == 5 ? weighting : ExportCells::Text(weighting, sep)) << sep
        << ExportCells::Date(record, sep) << sep << ExportCells::Time(record, sep) << sep
        << FormatCommentCSV(record.getComment()) << "\n";
    return row;
}

}  // namespace Chroma
