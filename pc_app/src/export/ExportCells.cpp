#include "ExportCells.h"

#include <cmath>

#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/Formatter.h"

namespace Chroma {

namespace {
// Orders above this frequency are not reported by the fixed-frequency
// method.
constexpr double kHighestOrderFrequency = 200.0;
}  // namespace

wxString ExportCells::Title(const wxString& key, const wxString& separator)
{
    return CsvText::Cell(CatalogFormat::Translate(key), separator);
}

wxString ExportCells::Titles(std::initializer_list<const char*> keys, const wxString& separator)
{
    wxString line;
    for (const char* key : keys)
        line << Title(key, separator) << separator;
    return line;
}

wxString ExportCells::Text(const wxString& text, const wxString& separator) { return CsvText::Cell(text, separator); }

wxString ExportCells::Date(const MX_SDK::MeasureData& record, const wxString& separator)
{
    return CsvText::Cell(Formatter::FormatDate(record.getDate()), separator);
}

wxString ExportCells::Time(const MX_SDK::MeasureData& record, const wxString& separator)
{
    return CsvText::Cell(Formatter::FormatTime(record.getDate()), separator);
}

wxString ExportCells::DeltaT(const MX_SDK::ColorMeasureData& record)
{
    if (!std::isfinite(record.getdT()))
        return Formatter::InvalidText;
    return Formatter::getdT_raw(record);
}

wxString ExportCells::JeitaSpectrum(const MX_SDK::JEITA_MeasureData& record, unsigned i)
{
    return HasJeitaSpectrum(record, i) ? Formatter::getJEITASpectrum_raw(record, i) : Formatter::InvalidText;
}

bool ExportCells::HasJeitaSpectrum(const MX_SDK::JEITA_MeasureData& record, unsigned i)
{
    if (record.getListMode() == 1) {
        const std::vector<double>& orders = record.getFixedSpectrumFreq();
        if (i < orders.size() && orders[i] > kHighestOrderFrequency)
            return false;
    }
    const std::vector<double>& spectrum = record.getSpectrum();
    return i < spectrum.size() && !Formatter::isInvalid_JEITASpectrum(spectrum[i]);
}

wxString ExportCells::Weighting(const MX_SDK::Waveform_MeasureData& record, bool csv, const wxString& separator)
{
    const wxString name = Formatter::getWeightingFactor(record, csv);
    if (record.weightingFilter != 5)
        return CsvText::Cell(name, separator);
    // A user's file name: quoted in the file form, bare on the clipboard.
    return csv ? name : CsvText::WithoutControlChars(name);
}

wxString ExportCells::JeitaSyncFrequency(const MX_SDK::JEITA_MeasureData& record)
{
    return CsvText::FiniteRaw(record.getFreqFromSync());
}

wxString ExportCells::ColourTitles(const char* firstKey, bool withComment, const wxString& separator)
{
    wxString line = Title(firstKey, separator) + separator;
    line << ExportCells::Titles(
        {"COLOR_MEASUREMENT_TABLE_X_COL", "COLOR_MEASUREMENT_TABLE_Y_COL", "COLOR_MEASUREMENT_TABLE_Z_COL",
         "COLOR_MEASUREMENT_TABLE_LVX_COL", "COLOR_MEASUREMENT_TABLE_LVY_COL"},
        separator);
    // The luminance title names the unit in use when the file is written.
    const char* unit = MX_SDK::ColorMeasureData::mBrightnessUnit == 1 ? "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_CD"
                                                                      : "COLOR_MEASUREMENT_TABLE_LV_COL_LABEL_FL";
    line << CsvText::Cell(
                CatalogFormat::Translate("COLOR_MEASUREMENT_TABLE_LV_COL") + " " + CatalogFormat::Translate(unit),
                separator)
         << separator;
    line << ExportCells::Titles(
        {"COLOR_MEASUREMENT_TABLE_U_COL", "COLOR_MEASUREMENT_TABLE_V_COL", "COLOR_MEASUREMENT_TABLE_TCP_COL",
         "COLOR_MEASUREMENT_TABLE_DUV_COL", "COLOR_MEASUREMENT_TABLE_D_COL", "COLOR_MEASUREMENT_TABLE_PE_COL",
         "COLOR_MEASUREMENT_TABLE_T_COL", "COLOR_MEASUREMENT_TABLE_ERR_COL", "COLOR_MEASUREMENT_TABLE_SYNC_MODE_COL",
         "COLOR_MEASUREMENT_TABLE_MEAS_SPEED_COL", "COLOR_MEASUREMENT_TABLE_AVE_TIMES_COL",
         "COLOR_MEASUREMENT_TABLE_INTEGRATION_TIME_COL", "COLOR_MEASUREMENT_TABLE_DATE_COL",
         "COLOR_MEASUREMENT_TABLE_TIME_COL"},
        separator);
    if (withComment)
        line << ExportCells::Title("COLOR_MEASUREMENT_TABLE_COMMENT_COL", separator);
    else
        line.RemoveLast(separator.length());
    line << "\n";
    return line;
}

}  // namespace Chroma
