// The cells that the rows of one list file build alike, as UTF-8: the
// number cells in the file's decimal mark, bare text cells, the date and
// time cells and the quoted comment, each followed by the file's separator
// (the comment by nothing). The separator, the mark and the date format are
// read once, when the object is made, and hold for the whole file.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "CsvOutput.h"
#include "core/MeasureData.h"

namespace Chroma {

class CsvRowCells {
public:
    // Rows are gathered into blocks of about this size before each write.
    static constexpr size_t kBlockBytes = 64 * 1024;

    CsvRowCells();

    const wxString& Separator() const { return m_wxSep; }

    // The row number.
    void Int(std::string& out, int v) const;
    // "%.15g" of v, or "----" when `invalid`.
    void Number(std::string& out, bool invalid, double v) const;
    // Number's cell written at `to`, where NumberRoom() bytes may be written
    // over; returns its end. A row of many numbers is written in place.
    char* NumberAt(char* to, bool invalid, double v) const;
    size_t NumberRoom() const { return m_numberRoom; }
    // "%.15g" of v, or "----" when it is not finite.
    void Finite(std::string& out, double v) const;
    // "----".
    void Invalid(std::string& out) const;
    // A cell already in its file form (a number text takes the mark).
    bool Text(std::string& out, const wxString& cell) const;
    void Bytes(std::string& out, const std::string& cell) const;
    // A number text already in the file's decimal mark, quoted when the
    // mark needs it.
    void NumberBytes(std::string& out, const std::string& number) const;

    // The record's date (Settings::DateFormat) and time ("%H:%M:%S"), local
    // time, as ExportCells::Date and ExportCells::Time give them.
    bool DateAndTime(std::string& out, const MX_SDK::MeasureData& record);

    // The comment in its quoted form and "\n".
    static bool CommentAndLineEnd(std::string& out, const wxString& comment);

    // A file's number text with the mark in place of ".".
    const std::string& Point() const { return m_point; }

private:
    const wxString m_wxSep;
    const std::string m_sep, m_point, m_invalid;
    // The mark is "," (or another character a spreadsheet splits at): a
    // number that holds it is quoted.
    const bool m_quotedPoint;
    const bool m_dayDateFormat;
    const size_t m_numberRoom;
    bool m_haveDay = false;
    long m_day = 0;
    std::string m_dateCell;
};

// Appends what build appends; false, and out as it was, when build fails:
// a row goes into the file whole or not at all.
template <class Build>
bool AppendWhole(std::string& out, Build build)
{
    const size_t start = out.size();
    if (build())
        return true;
    out.resize(start);
    return false;
}

// Writes a row for each record of the list, numbered from 1, in blocks of
// about CsvRowCells::kBlockBytes; Rows builds them (bool Append(std::string&,
// int number, const Record&), false for a row that UTF-8 cannot carry, which
// is left out as a whole). beforeRow(record, block) may put lines ahead of
// a row. Stops at the first failed write.
template <class Rows, class Record, class BeforeRow>
void WriteListRows(CsvOutput& out, const std::vector<Record>& list, BeforeRow beforeRow)
{
    Rows rows;
    std::string block;
    block.reserve(CsvRowCells::kBlockBytes + 4096);
    int number = 1;
    for (const Record& record : list) {
        beforeRow(record, block);
        rows.Append(block, number++, record);
        if (block.size() >= CsvRowCells::kBlockBytes) {
            if (!out.Write(block.data(), block.size()))
                return;
            block.clear();
        }
    }
    out.Write(block.data(), block.size());
}

}  // namespace Chroma
