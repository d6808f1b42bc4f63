// The colour list file, the prepared-text file and the helpers that every
// list writer shares.
#include "DataManager.h"

#include <cmath>
#include <cstring>
#include <string>

#include "CsvBytes.h"
#include "CsvOutput.h"
#include "CsvRowCells.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/CsvText.h"
#include "core/Formatter.h"

namespace Chroma {

// Three bytes without a closing zero, so sizeof BOM is 3 at each out.Write(BOM, sizeof BOM). It
// has to stay an array: through a pointer, sizeof would give the pointer's size.
const char DataManager::BOM[3] = {'\xEF', '\xBB', '\xBF'};

namespace {

// Builds colour rows. Most rows repeat the measurement conditions of the
// row before, so their texts are made once per change.
class ColourRows {
public:
    // Appends the row with its "\n"; false, and nothing appended, when a
    // text of the row cannot be written as UTF-8.
    bool Append(std::string& out, int number, const MX_SDK::ColorMeasureData& r)
    {
        // AppendRow may fail at the comment, its last cell, when the other cells are already in
        // out; AppendWhole then cuts out back to its old length. WriteListRows counts on after
        // such a row: if record 2 fails, the file's numbers run 1, 3, 4.
        return AppendWhole(out, [&] { return AppendRow(out, number, r); });
    }

private:
    // The key of the cached condition texts. A condition cell that comes to depend on a further
    // field of the record needs that field here and in operator==, or a row would repeat the text
    // of the row before.
    struct Conditions {
        int errCode, syncMode;
        double syncValue;
        int averagingMode, averagingTimes, integrationTime;

        bool operator==(const Conditions& o) const
        {
            // The sync value bit for bit: a NaN repeats, -0 and 0 differ.
            return errCode == o.errCode && syncMode == o.syncMode &&
                   std::memcmp(&syncValue, &o.syncValue, sizeof syncValue) == 0 && averagingMode == o.averagingMode &&
                   averagingTimes == o.averagingTimes && integrationTime == o.integrationTime;
        }
    };

    // The cells follow the order of the 22 titles: the number, 13 values, 5 conditions, date, time
    // and comment. After false, out may hold part of a row, so the call goes through Append.
    bool AppendRow(std::string& out, int number, const MX_SDK::ColorMeasureData& r)
    {
        m_cells.Int(out, number);
        m_cells.Number(out, Formatter::isInvalid_X(r.getX()), r.getX());
        m_cells.Number(out, Formatter::isInvalid_Y(r.getY()), r.getY());
        m_cells.Number(out, Formatter::isInvalid_Z(r.getZ()), r.getZ());
        m_cells.Finite(out, r.getsX());
        m_cells.Finite(out, r.getsY());
        m_cells.Number(out, Formatter::isInvalid_Lv(r.getLv()), r.getLv());
        m_cells.Finite(out, r.getud());
        m_cells.Finite(out, r.getvd());
        m_cells.Number(out, Formatter::isInvalid_T(r.getT()), r.getT());
        m_cells.Number(out, Formatter::isInvalid_duv(r.getduv()), r.getduv());
        m_cells.Number(out, Formatter::isInvalid_ld(r.getld()), r.getld());
        m_cells.Number(out, Formatter::isInvalid_Pe(r.getPe()), r.getPe());
        // dT: the sign is written for every value that is not below zero.
        const double dT = r.getdT() + 0.0;  // never "+-0.00"
        // Tested before the sign is chosen: NaN < 0 is false, so a NaN would otherwise get a "+".
        if (!std::isfinite(dT)) {
            m_cells.Invalid(out);
        } else {
            // The sign is put in front before the number is appended and the cell is quoted as a
            // whole: with a decimal comma, 1.5 becomes +1,50 inside the quotes.
            std::string cell(dT < 0 ? "" : "+");
            CsvBytes::AppendFixed(cell, dT, 2, m_cells.Point());
            m_cells.NumberBytes(out, cell);
        }
        if (!AppendConditions(out, r) || !m_cells.DateAndTime(out, r))
            return false;
        return CsvRowCells::CommentAndLineEnd(out, r.getComment());
    }

    // The error, sync, speed, averaging and integration cells.
    bool AppendConditions(std::string& out, const MX_SDK::ColorMeasureData& r)
    {
        const Conditions now{r.getErrCode(),       r.getSyncMode(),       r.getSyncModeVal(),
                             r.getAveragingMode(), r.getAveragingTimes(), r.getIntegrationTime()};
        // Rebuilt for the first row, after a failed conversion and when a condition changes. Ten
        // rows under the same conditions format these five texts once.
        if (!m_haveConditions || !(now == m_conditions)) {
            const wxString& sep = m_cells.Separator();
            wxString cells;
            // Each text is made a cell by itself before its separator is added. The last separator
            // belongs to the block too, so the date cell can follow directly.
            cells << ExportCells::Text(Formatter::getErrCode(r), sep) << sep
                  << ExportCells::Text(Formatter::getLocalizedString(Formatter::getSyncMode(r)), sep) << sep
                  << ExportCells::Text(Formatter::getAveragingMode(r), sep) << sep
                  << ExportCells::Text(Formatter::getAveragingTimes(r), sep) << sep
                  << ExportCells::Text(Formatter::getIntegrationTime(r), sep) << sep;
            // AppendUtf8 adds to the string, so the old texts must go first.
            m_conditionCells.clear();
            // The flag takes the result of the conversion. After a failure the next row tries
            // again, even with equal conditions, and does not reuse an incomplete text.
            m_haveConditions = CsvBytes::AppendUtf8(m_conditionCells, cells);
            m_conditions = now;
            if (!m_haveConditions)
                return false;
        }
        out += m_conditionCells;
        return true;
    }

    CsvRowCells m_cells;
    bool m_haveConditions = false;
    Conditions m_conditions{};
    std::string m_conditionCells;
};

}  // namespace

bool DataManager::CsvSave(const std::vector<MX_SDK::ColorMeasureData>& list, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    out.Write(BOM, sizeof BOM);
    out.Write(ExportCells::ColourTitles("TABLE_NUM_COL", true, Formatter::getLocalizedCsvSeparator()));
    // The colour list has one layout, so nothing goes ahead of a row. An empty list still gives a
    // file with the BOM and the titles.
    WriteListRows<ColourRows>(out, list, [](const MX_SDK::ColorMeasureData&, std::string&) {});
    // The results of the single writes are not looked at above; this one check answers for all of
    // them.
    return out.IsOk();
}

wxString DataManager::MakeDataString(int number, const MX_SDK::ColorMeasureData& record)
{
    std::string row;
    // A new ColourRows reads the settings at each call. If the row cannot be written as UTF-8, row
    // stays empty and so does the returned text.
    ColourRows().Append(row, number, record);
    return wxString::FromUTF8(row.data(), row.size());
}

bool DataManager::CsvSave(wxString text, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    out.Write(BOM, sizeof BOM);
    out.Write(text);
    return out.IsOk();
}

wxString DataManager::FormatCommentCSV(const wxString& comment) { return CsvText::Quoted(comment); }

void DataManager::split_str(const wxString& text, char delimiter, std::vector<wxString>& pieces)
{
    // Pieces are added after those already in the vector. With ";" the text "a;;b" gives "a", ""
    // and "b", while "a;" gives only "a", because start then equals the length and the loop ends.
    size_t start = 0;
    while (start < text.length()) {
        const size_t end = text.find(delimiter, start);
        if (end == wxString::npos) {
            pieces.push_back(text.substr(start));
            return;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

wxString DataManager::GetDisplayString(int index, double value)
{
    const auto& errors = ConstData::ErrorValues_Color;
    // The range is checked before errors is indexed. The error value is found by exact comparison;
    // a NaN equals nothing, so it needs the isfinite test.
    if (index < 0 || static_cast<size_t>(index) >= errors.size() || value == errors[static_cast<size_t>(index)] ||
        !std::isfinite(value))
        return Formatter::InvalidText;
    if (index == 8)
        return CLocalePrintf("%0.0f", Formatter::RoundToNthDecPlace(value, 0));
    if (index == 10 || index == 11)
        return CLocalePrintf("%0.1f", Formatter::RoundToNthDecPlace(value, 1));
    // Indices other than 8, 10 and 11 come here: 0.31271 gives 0.3127. "F" differs from "f" only
    // for infinities and NaN, which have returned above.
    return CLocalePrintf("%0.4F", Formatter::RoundToNthDecPlace(value, 4));
}

}  // namespace Chroma
