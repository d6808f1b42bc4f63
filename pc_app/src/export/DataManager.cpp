// The colour list file, the prepared-text file and the helpers that every
// list writer shares.
#include "DataManager.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "CsvBytes.h"
#include "CsvOutput.h"
#include "ExportCells.h"
#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConstData.h"
#include "core/CsvText.h"
#include "core/Formatter.h"
#include "core/Settings.h"

namespace Chroma {

const char DataManager::BOM[3] = {'\xEF', '\xBB', '\xBF'};

namespace {

// Rows are gathered into blocks of about this size before each write.
constexpr size_t kBlockBytes = 64 * 1024;

std::string Utf8(const wxString& text)
{
    std::string bytes;
    CsvBytes::AppendUtf8(bytes, text);
    return bytes;
}

// Builds colour rows as UTF-8. The separator, the decimal mark and the
// catalog stay the same through one file, and most rows repeat the
// measurement conditions of the row before, so their texts are made once
// per change rather than once per row.
class ColourRows {
public:
    ColourRows()
        : m_sep(Utf8(Formatter::getLocalizedCsvSeparator())),
          m_point(Utf8(Formatter::getLocalizedString("."))),
          m_invalid(Utf8(Formatter::InvalidText))
    {
    }

    // Appends the row with its "\n"; false, and nothing appended, when a
    // text of the row cannot be written as UTF-8.
    bool Append(std::string& out, int number, const MX_SDK::ColorMeasureData& r)
    {
        const size_t start = out.size();
        if (!AppendRow(out, number, r)) {
            out.resize(start);
            return false;
        }
        return true;
    }

private:
    struct Conditions {
        int errCode, syncMode;
        double syncValue;
        int averagingMode, averagingTimes, integrationTime;

        bool operator==(const Conditions& o) const
        {
            // The sync value bit for bit: a NaN repeats, -0 and 0 differ.
            return errCode == o.errCode && syncMode == o.syncMode &&
                   std::memcmp(&syncValue, &o.syncValue, sizeof syncValue) == 0 &&
                   averagingMode == o.averagingMode && averagingTimes == o.averagingTimes &&
                   integrationTime == o.integrationTime;
        }
    };

    void Number(std::string& out, bool invalid, double v)
    {
        if (invalid)
            out += m_invalid;
        else
            CsvBytes::AppendShortest15(out, v, m_point);
        out += m_sep;
    }

    bool AppendRow(std::string& out, int number, const MX_SDK::ColorMeasureData& r)
    {
        CsvBytes::AppendInt(out, number);
        out += m_sep;
        Number(out, Formatter::isInvalid_X(r.getX()), r.getX());
        Number(out, Formatter::isInvalid_Y(r.getY()), r.getY());
        Number(out, Formatter::isInvalid_Z(r.getZ()), r.getZ());
        Number(out, !std::isfinite(r.getsX()), r.getsX());
        Number(out, !std::isfinite(r.getsY()), r.getsY());
        Number(out, Formatter::isInvalid_Lv(r.getLv()), r.getLv());
        Number(out, !std::isfinite(r.getud()), r.getud());
        Number(out, !std::isfinite(r.getvd()), r.getvd());
        Number(out, Formatter::isInvalid_T(r.getT()), r.getT());
        Number(out, Formatter::isInvalid_duv(r.getduv()), r.getduv());
        Number(out, Formatter::isInvalid_ld(r.getld()), r.getld());
        Number(out, Formatter::isInvalid_Pe(r.getPe()), r.getPe());
        // dT: the sign is written for every value that is not below zero.
        const double dT = r.getdT();
        if (!std::isfinite(dT)) {
            out += m_invalid;
        } else {
            if (!(dT < 0))
                out += '+';
            CsvBytes::AppendFixed(out, dT, 2, m_point);
        }
        out += m_sep;
        if (!AppendConditions(out, r))
            return false;
        if (!AppendDateAndTime(out, r))
            return false;
        if (!CsvBytes::AppendQuoted(out, r.getComment()))
            return false;
        out += '\n';
        return true;
    }

    // The error, sync, speed, averaging and integration cells, each with
    // its separator.
    bool AppendConditions(std::string& out, const MX_SDK::ColorMeasureData& r)
    {
        const Conditions now{r.getErrCode(),       r.getSyncMode(),       r.getSyncModeVal(),
                             r.getAveragingMode(), r.getAveragingTimes(), r.getIntegrationTime()};
        if (!m_haveConditions || !(now == m_conditions)) {
            const wxString sep = wxString::FromUTF8(m_sep.data(), m_sep.size());
            wxString cells;
            cells << ExportCells::Text(Formatter::getErrCode(r), sep) << sep
                  << ExportCells::Text(Formatter::getLocalizedString(Formatter::getSyncMode(r)), sep) << sep
                  << ExportCells::Text(Formatter::getAveragingMode(r), sep) << sep
                  << ExportCells::Text(Formatter::getAveragingTimes(r), sep) << sep
                  << ExportCells::Text(Formatter::getIntegrationTime(r), sep) << sep;
            m_conditionCells.clear();
            m_haveConditions = CsvBytes::AppendUtf8(m_conditionCells, cells);
            m_conditions = now;
            if (!m_haveConditions)
                return false;
        }
        out += m_conditionCells;
        return true;
    }

    // The date and time cells, each with its separator. The toolkit formats
    // a date of 1970 or later from the C library's local time; the time
    // cell is made here from the same local time, and the date cell once a
    // day when the date format names nothing finer than the day.
    bool AppendDateAndTime(std::string& out, const MX_SDK::ColorMeasureData& r)
    {
        const wxDateTime date = r.getDate();
        std::tm local{};
        time_t ticks = static_cast<time_t>(-1);
        if (date.IsValid())
            ticks = date.GetTicks();
        if (!m_dayDateFormat || ticks < 0 || localtime_r(&ticks, &local) == nullptr || local.tm_hour < 0 ||
            local.tm_hour > 99 || local.tm_min < 0 || local.tm_min > 99 || local.tm_sec < 0 || local.tm_sec > 99) {
            const wxString sep = wxString::FromUTF8(m_sep.data(), m_sep.size());
            wxString cells;
            cells << ExportCells::Date(r, sep) << sep << ExportCells::Time(r, sep) << sep;
            return CsvBytes::AppendUtf8(out, cells);
        }
        const long day = (static_cast<long>(local.tm_year) * 12 + local.tm_mon) * 32 + local.tm_mday;
        if (!m_haveDay || day != m_day) {
            m_dateCell.clear();
            m_haveDay = CsvBytes::AppendUtf8(
                m_dateCell, ExportCells::Date(r, wxString::FromUTF8(m_sep.data(), m_sep.size())));
            m_day = day;
            if (!m_haveDay)
                return false;
        }
        out += m_dateCell;
        out += m_sep;
        const char time[8] = {TensDigit(local.tm_hour), OnesDigit(local.tm_hour), ':', TensDigit(local.tm_min),
                              OnesDigit(local.tm_min),  ':',                      TensDigit(local.tm_sec),
                              OnesDigit(local.tm_sec)};
        // "%H:%M:%S" holds no quote or line break; a separator ":" would
        // need the quotes of a bare cell.
        const std::string cell(time, sizeof time);
        if (cell.find(m_sep) != std::string::npos)
            out += '"' + cell + '"';
        else
            out += cell;
        out += m_sep;
        return true;
    }

    static char TensDigit(int v) { return static_cast<char>('0' + v / 10); }
    static char OnesDigit(int v) { return static_cast<char>('0' + v % 10); }

    // The date format names only the year, month and day.
    static bool NamesOnlyTheDay(const wxString& format)
    {
        for (size_t i = 0; i < format.length(); ++i) {
            if (format[i] != '%')
                continue;
            if (++i == format.length())
                return false;
            const wxUniChar c = format[i];
            if (c != 'Y' && c != 'y' && c != 'm' && c != 'd' && c != '%')
                return false;
        }
        return true;
    }

    const std::string m_sep, m_point, m_invalid;
    const bool m_dayDateFormat = NamesOnlyTheDay(Settings::DateFormat);
    bool m_haveDay = false;
    long m_day = 0;
    std::string m_dateCell;
    bool m_haveConditions = false;
    Conditions m_conditions{};
    std::string m_conditionCells;
};

}  // namespace

bool DataManager::CsvSave(std::vector<MX_SDK::ColorMeasureData>& list, wxFile* file)
{
    CsvOutput out(file);
    if (!out.IsOk())
        return false;
    out.Write(BOM, sizeof BOM);
    out.Write(ExportCells::ColourTitles("TABLE_NUM_COL", true, Formatter::getLocalizedCsvSeparator()));
    ColourRows rows;
    std::string block;
    block.reserve(kBlockBytes + 4096);
    int number = 1;
    for (const MX_SDK::ColorMeasureData& record : list) {
        // A row that UTF-8 cannot carry is left out, as a whole.
        rows.Append(block, number++, record);
        if (block.size() >= kBlockBytes) {
            if (!out.Write(block.data(), block.size()))
                return false;
            block.clear();
        }
    }
    out.Write(block.data(), block.size());
    return out.IsOk();
}

wxString DataManager::MakeDataString(int number, MX_SDK::ColorMeasureData& record)
{
    std::string row;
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
    if (index < 0 || static_cast<size_t>(index) >= errors.size() || value == errors[static_cast<size_t>(index)] ||
        !std::isfinite(value))
        return Formatter::InvalidText;
    if (index == 8)
        return CLocalePrintf("%0.0f", Formatter::RoundToNthDecPlace(value, 0));
    if (index == 10 || index == 11)
        return CLocalePrintf("%0.1f", Formatter::RoundToNthDecPlace(value, 1));
    return CLocalePrintf("%0.4F", Formatter::RoundToNthDecPlace(value, 4));
}

}  // namespace Chroma
