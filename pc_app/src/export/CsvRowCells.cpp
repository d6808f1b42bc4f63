#include "CsvRowCells.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

#include "CsvBytes.h"
#include "ExportCells.h"
#include "core/Formatter.h"
#include "core/Settings.h"

namespace Chroma {

namespace {

std::string Utf8(const wxString& text)
{
    std::string bytes;
    CsvBytes::AppendUtf8(bytes, text);
    return bytes;
}

// The date format names only the year, month and day.
bool NamesOnlyTheDay(const wxString& format)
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

char Tens(int v) { return static_cast<char>('0' + v / 10); }
char Ones(int v) { return static_cast<char>('0' + v % 10); }

}  // namespace

CsvRowCells::CsvRowCells()
    : m_wxSep(Formatter::getLocalizedCsvSeparator()),
      m_sep(Utf8(m_wxSep)),
      m_point(Utf8(Formatter::getLocalizedString("."))),
      m_invalid(Utf8(Formatter::InvalidText)),
      m_quotedPoint(CsvBytes::NeedsQuotes(m_point.data(), m_point.data() + m_point.size())),
      m_dayDateFormat(NamesOnlyTheDay(Settings::DateFormat)),
      // The number's text, the point at most in place of its "." and in
      // the exponent form's longest, its quotes, then the separator.
      m_numberRoom(std::max(m_invalid.size(), CsvBytes::kShortest15Room + m_point.size() + 2) + m_sep.size())
{
}

void CsvRowCells::Int(std::string& out, int v) const
{
    CsvBytes::AppendInt(out, v);
    out += m_sep;
}

void CsvRowCells::Number(std::string& out, bool invalid, double v) const
{
    const size_t start = out.size();
    out.resize(start + m_numberRoom);
    out.resize(static_cast<size_t>(NumberAt(&out[start], invalid, v) - out.data()));
}

char* CsvRowCells::NumberAt(char* to, bool invalid, double v) const
{
    char* end = to;
    if (invalid) {
        std::memcpy(end, m_invalid.data(), m_invalid.size());
        end += m_invalid.size();
    } else {
        if (m_point.size() <= CsvBytes::kShortest15PointBytes) {
            end = CsvBytes::WriteShortest15(to, v, m_point);
        } else {
            std::string text;
            CsvBytes::AppendShortest15(text, v, m_point);
            std::memcpy(to, text.data(), text.size());
            end += text.size();
        }
        if (m_quotedPoint && CsvBytes::NeedsQuotes(to, end)) {
            std::memmove(to + 1, to, static_cast<size_t>(end - to));
            *to = '"';
            end[1] = '"';
            end += 2;
        }
    }
    // Mostly one byte: no call of a copy of any length.
    if (m_sep.size() == 1) {
        *end = m_sep[0];
        return end + 1;
    }
    std::memcpy(end, m_sep.data(), m_sep.size());
    return end + m_sep.size();
}

void CsvRowCells::Finite(std::string& out, double v) const { Number(out, !std::isfinite(v), v); }

void CsvRowCells::Invalid(std::string& out) const
{
    out += m_invalid;
    out += m_sep;
}

bool CsvRowCells::Text(std::string& out, const wxString& cell) const
{
    if (!CsvBytes::AppendUtf8(out, cell))
        return false;
    out += m_sep;
    return true;
}

void CsvRowCells::Bytes(std::string& out, const std::string& cell) const
{
    out += cell;
    out += m_sep;
}

void CsvRowCells::NumberBytes(std::string& out, const std::string& number) const
{
    const size_t start = out.size();
    out += number;
    if (m_quotedPoint)
        CsvBytes::QuoteNumberSince(out, start);
    out += m_sep;
}

bool CsvRowCells::DateAndTime(std::string& out, const MX_SDK::MeasureData& record)
{
    // The toolkit formats a moment of 1970 or later from the C library's
    // local time: the time cell is made here from the same local time, and
    // the date cell once a day when the format names nothing finer.
    const wxDateTime date = record.getDate();
    std::tm local{};
    const time_t ticks = date.IsValid() ? date.GetTicks() : static_cast<time_t>(-1);
    if (!m_dayDateFormat || ticks < 0 || localtime_r(&ticks, &local) == nullptr || local.tm_hour < 0 ||
        local.tm_hour > 99 || local.tm_min < 0 || local.tm_min > 99 || local.tm_sec < 0 || local.tm_sec > 99) {
        return Text(out, ExportCells::Date(record, m_wxSep)) && Text(out, ExportCells::Time(record, m_wxSep));
    }
    const long day = (static_cast<long>(local.tm_year) * 12 + local.tm_mon) * 32 + local.tm_mday;
    if (!m_haveDay || day != m_day) {
        m_dateCell.clear();
        m_haveDay = CsvBytes::AppendUtf8(m_dateCell, ExportCells::Date(record, m_wxSep));
        m_day = day;
        if (!m_haveDay)
            return false;
    }
    Bytes(out, m_dateCell);
    const char time[8] = {Tens(local.tm_hour), Ones(local.tm_hour), ':', Tens(local.tm_min), Ones(local.tm_min), ':',
                          Tens(local.tm_sec),  Ones(local.tm_sec)};
    // The time holds no quote or line break, only the quotes of a bare
    // cell if the separator were ":".
    const std::string cell(time, sizeof time);
    Bytes(out, cell.find(m_sep) != std::string::npos ? '"' + cell + '"' : cell);
    return true;
}

bool CsvRowCells::CommentAndLineEnd(std::string& out, const wxString& comment)
{
    if (!CsvBytes::AppendQuoted(out, comment))
        return false;
    out += '\n';
    return true;
}

}  // namespace Chroma
