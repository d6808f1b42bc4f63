// The flicker list files: FMA, and JEITA/VESA in its two layouts (fixed
// frequency: one cell per order; frequency resolution: one cell per
// spectrum frequency).
#include "DataManager.h"

#include <cstring>
#include <initializer_list>
#include <string>

#include "CsvBytes.h"
#include "CsvOutput.h"
#include "CsvRowCells.h"
#include "ExportCells.h"
#include "FmaColumns.h"
#include "JeitaColumns.h"
#include "core/CatalogFormat.h"
#include "core/CsvText.h"
#include "core/Formatter.h"

namespace Chroma {

namespace {

// ---- FMA ----

wxString FmaHeader(const wxString& separator)
{
    wxString line = ExportCells::Title("TABLE_NUM_COL", separator) + separator;
    for (const auto& column : FmaColumns::All())
        line << CsvText::Cell(TitleWithUnit(column), separator) << separator;
    line.RemoveLast(separator.length());
    return line << "\n";
}

// ---- JEITA/VESA ----

// The column layouts of the JEITA/VESA list.
enum class JeitaLayout {
    FixedFlickerCircuit,  // fixed frequency on the flicker circuit: y only
    FixedXyzCircuit,      // fixed frequency on the XYZ circuit: x, y, Lv
    Resolution,           // frequency resolution: JEITA value and spectrum
};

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

// A title of the JEITA/VESA header whose numbers take the decimal mark.
wxString MarkedTitle(const wxString& text, const wxString& separator)
{
    return CsvText::Cell(CsvText::WithMarkInNumbers(text), separator);
}

// The titles, each followed by the separator.
wxString MarkedTitles(std::initializer_list<const char*> keys, const wxString& separator)
{
    wxString line;
    for (const char* key : keys)
        line << MarkedTitle(CatalogFormat::Translate(key), separator) << separator;
    return line;
}

wxString JeitaTail(const wxString& separator)
{
    wxString line;
    for (const auto& column : JeitaColumns::Tail())
        line << MarkedTitle(TitleWithUnit(column), separator) << separator;
    line.RemoveLast(separator.length());
    return line + "\n";
}

wxString JeitaHeader(JeitaLayout layout, const std::vector<double>& freqs, const wxString& separator)
{
    if (layout == JeitaLayout::Resolution) {
        // The number and JEITA titles stay as translated; the numbers of
        // the frequencies and of the tail take the decimal mark.
        wxString line = ExportCells::Titles({"TABLE_NUM_COL", JeitaColumns::kValueKey}, separator);
        for (double f : freqs)
            line << MarkedTitle(JeitaColumns::FrequencyTitle(f), separator) << separator;
        return line << JeitaTail(separator);
    }
    wxString line = MarkedTitles({"TABLE_NUM_COL"}, separator);
    if (layout == JeitaLayout::FixedFlickerCircuit)
        line << MarkedTitles({"COLOR_MEASUREMENT_TABLE_Y_COL"}, separator);
    else
        line << MarkedTitles(
            {"COLOR_MEASUREMENT_TABLE_LVX_COL", "COLOR_MEASUREMENT_TABLE_LVY_COL", "COLOR_MEASUREMENT_TABLE_LV_COL"},
            separator);
    line << MarkedTitles({"JEITA_MEASUREMENT_TABLE_MEAS_FREQ_COL"}, separator);
    for (int order = 0; order < JeitaColumns::kOrderColumns; ++order)
        line << MarkedTitle(CatalogFormat::Translate(JeitaColumns::OrderKey(order)), separator) << separator;
    return line << JeitaTail(separator);
}

}  // namespace

namespace {

// Builds FMA rows; the error, sync and averaging cells are made once per
// change of the conditions.
class FmaRows {
public:
    // Appends the row with its "\n"; false, and nothing appended, when a
    // text of the row cannot be written as UTF-8.
    bool Append(std::string& out, int number, const MX_SDK::FMA_MeasureData& r)
    {
        return AppendWhole(out, [&] {
            m_cells.Int(out, number);
            m_cells.Number(out, Formatter::isInvalid_FMA(r.getFMA()), r.getFMA());
            return AppendConditions(out, r) && m_cells.DateAndTime(out, r) &&
                   CsvRowCells::CommentAndLineEnd(out, r.getComment());
        });
    }

private:
    bool AppendConditions(std::string& out, const MX_SDK::FMA_MeasureData& r)
    {
        const double value = r.getSyncModeVal();
        const bool same = m_have && r.getErrCode() == m_errCode && r.getSyncMode() == m_syncMode &&
                          std::memcmp(&value, &m_syncValue, sizeof value) == 0 &&
                          r.getAveragingTimes() == m_averagingTimes;
        if (!same) {
            const wxString& sep = m_cells.Separator();
            wxString cells;
            cells << ExportCells::Text(Formatter::getErrCode(r), sep) << sep
                  << ExportCells::Text(Formatter::getLocalizedString(Formatter::getSyncMode(r)), sep) << sep
                  << ExportCells::Text(Formatter::getAveragingTimes(r), sep) << sep;
            m_text.clear();
            m_have = CsvBytes::AppendUtf8(m_text, cells);
            m_errCode = r.getErrCode();
            m_syncMode = r.getSyncMode();
            m_syncValue = value;
            m_averagingTimes = r.getAveragingTimes();
            if (!m_have)
                return false;
        }
        out += m_text;
        return true;
    }

    CsvRowCells m_cells;
    bool m_have = false;
    int m_errCode = 0, m_syncMode = 0, m_averagingTimes = 0;
    double m_syncValue = 0;
    std::string m_text;
};

// Builds JEITA/VESA rows in the layout of each record; the error cell is
// made once per change of the code, the flicker standard's cell once.
class JeitaRows {
public:
    bool Append(std::string& out, int number, const MX_SDK::JEITA_MeasureData& r)
    {
        return AppendWhole(out, [&] { return AppendRow(out, number, r); });
    }

private:
    bool AppendRow(std::string& out, int number, const MX_SDK::JEITA_MeasureData& r)
    {
        m_cells.Int(out, number);
        const JeitaLayout layout = LayoutOf(r);
        const std::vector<double>& spectrum = r.getSpectrum();
        if (layout == JeitaLayout::Resolution) {
            m_cells.Number(out, Formatter::isInvalid_JEITA(r.getJEITA()), r.getJEITA());
            // The spectrum cells written in place into room made once per
            // file, then added at once: a list holds tens of thousands of
            // rows of a hundred of them. (The orders' limit of
            // ExportCells::HasJeitaSpectrum is the other method's.)
            const size_t room = spectrum.size() * m_cells.NumberRoom();
            if (m_spectrumCells.size() < room)
                m_spectrumCells.resize(room);
            char* const first = &m_spectrumCells[0];
            char* cell = first;
            for (const double value : spectrum)
                cell = m_cells.NumberAt(cell, Formatter::isInvalid_JEITASpectrum(value), value);
            out.append(first, cell);
        } else {
            if (layout == JeitaLayout::FixedXyzCircuit)
                m_cells.Finite(out, r.getX());
            m_cells.Finite(out, r.getY());
            if (layout == JeitaLayout::FixedXyzCircuit)
                m_cells.Number(out, Formatter::isInvalid_Lv(r.getLv()), r.getLv());
            m_cells.Finite(out, r.getFreqFromSync());
            for (unsigned i = 0; i < JeitaColumns::kOrderColumns; ++i) {
                const bool shown = ExportCells::HasJeitaSpectrum(r, i);
                m_cells.Number(out, !shown, shown ? spectrum[i] : 0.0);
            }
        }
        if (!m_haveError || r.getErrCode() != m_errCode) {
            m_errorCell.clear();
            m_haveError =
                CsvBytes::AppendUtf8(m_errorCell, ExportCells::Text(Formatter::getErrCode(r), m_cells.Separator()));
            m_errCode = r.getErrCode();
            if (!m_haveError)
                return false;
        }
        m_cells.Bytes(out, m_errorCell);
        // A user weighting file's name comes quoted; the flicker standard bare.
        if (r.getWeightingProfileCode() == 5) {
            if (!m_cells.Text(out, Formatter::getWeightingFactor(r, true)))
                return false;
        } else {
            if (!m_haveStandard) {
                m_standardCell.clear();
                m_haveStandard = CsvBytes::AppendUtf8(
                    m_standardCell, ExportCells::Text(Formatter::getWeightingFactor(r, true), m_cells.Separator()));
                if (!m_haveStandard)
                    return false;
            }
            m_cells.Bytes(out, m_standardCell);
        }
        return m_cells.DateAndTime(out, r) && CsvRowCells::CommentAndLineEnd(out, r.getComment());
    }

    CsvRowCells m_cells;
    std::string m_spectrumCells;
    bool m_haveError = false, m_haveStandard = false;
    int m_errCode = 0;
    std::string m_errorCell, m_standardCell;
};

}  // namespace

bool DataManager::CsvSave(const std::vector<MX_SDK::FMA_MeasureData>& list, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    // With the mark, spreadsheet programs read the catalog's texts as UTF-8.
    out.Write(BOM, sizeof BOM);
    out.Write(FmaHeader(Formatter::getLocalizedCsvSeparator()));
    WriteListRows<FmaRows>(out, list, [](const MX_SDK::FMA_MeasureData&, std::string&) {});
    return out.IsOk();
}

wxString DataManager::MakeDataString(int number, const MX_SDK::FMA_MeasureData& record)
{
    std::string row;
    FmaRows().Append(row, number, record);
    return wxString::FromUTF8(row.data(), row.size());
}

bool DataManager::CsvSave(const std::vector<MX_SDK::JEITA_MeasureData>& list, const std::vector<double>& freqs,
                          int mode, int circuit, wxFile* file)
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
    WriteListRows<JeitaRows>(out, list, [&](const MX_SDK::JEITA_MeasureData& record, std::string& block) {
        if (LayoutOf(record) != layout) {
            layout = LayoutOf(record);
            CsvBytes::AppendUtf8(block, JeitaHeader(layout, freqs, sep));
        }
    });
    return out.IsOk();
}

wxString DataManager::MakeDataString(int number, const MX_SDK::JEITA_MeasureData& record)
{
    std::string row;
    JeitaRows().Append(row, number, record);
    return wxString::FromUTF8(row.data(), row.size());
}

}  // namespace Chroma
