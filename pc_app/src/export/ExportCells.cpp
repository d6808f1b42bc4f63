/*
 * Turns catalog keys and record values into single cells of delimited text. Titles, dates and
 * times are passed through CsvText with the caller's separator, so the caller must join them with
 * that same separator. The dT, spectrum and sync frequency texts take no separator and come back
 * as raw numbers or the invalid text, which leaves any decimal mark or quoting to the caller.
 */
#include "ExportCells.h"

#include <cmath>

#include "ColourColumns.h"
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
    // The check also bounds i, so the formatter is reached only for an index that the spectrum
    // holds.
    return HasJeitaSpectrum(record, i) ? Formatter::getJEITASpectrum_raw(record, i) : Formatter::InvalidText;
}

bool ExportCells::HasJeitaSpectrum(const MX_SDK::JEITA_MeasureData& record, unsigned i)
{
    // An order at exactly 200.0 is still reported, one at 200.5 is not. An index beyond the
    // frequency list passes here and is judged by the spectrum alone.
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
    for (const auto& column : ColourColumns::All()) {
        // The column's index is its distance from the start of the array, so the loop variable
        // must stay a reference; a copy would have an unrelated address.
        if (&column - ColourColumns::All().data() == ColourColumns::kCommentColumn && !withComment)
            continue;
        line << CsvText::Cell(TitleWithUnit(column), separator) << separator;
    }
    // Each title leaves a separator behind it. Cutting by the separator's length also suits one of
    // several characters, and works whether or not the comment title came last.
    line.RemoveLast(separator.length());
    line << "\n";
    return line;
}

}  // namespace Chroma
