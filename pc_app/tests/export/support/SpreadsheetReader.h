// A reader of the tests' own that opens a file as a spreadsheet program's
// import with its first-use settings does: ",", ";" and the tab all end a
// cell, quotes are honoured. Written from how such an import behaves, not
// from the writers.
#pragma once

#include <string>
#include <vector>

namespace sheetreader {

using Row = std::vector<std::string>;
using Sheet = std::vector<Row>;

// The separators of the import's first-use settings.
const std::string kImportSeparators = ",;\t";

// Each character of `separators` ends a cell and "\n" ends a row. A cell
// that begins with a double quote runs to the next quote that is not
// doubled, separators and line breaks inside it included, "" standing for
// one quote; what follows the closing quote up to the cell's end is kept as
// it stands. A quote inside a bare cell is an ordinary character. A line
// end at the very end of the text adds no row.
inline Sheet Read(const std::string& text, const std::string& separators)
{
    Sheet sheet;
    Row row;
    std::string cell;
    bool cellStart = true;
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const char c = text[i];
        if (cellStart && c == '"') {
            for (++i; i < n; ++i) {
                if (text[i] != '"') {
                    cell += text[i];
                } else if (i + 1 < n && text[i + 1] == '"') {
                    cell += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            cellStart = false;
            continue;
        }
        cellStart = false;
        if (separators.find(c) != std::string::npos) {
            row.push_back(cell);
            cell.clear();
            cellStart = true;
        } else if (c == '\n') {
            row.push_back(cell);
            cell.clear();
            sheet.push_back(row);
            row.clear();
            cellStart = true;
        } else {
            cell += c;
        }
        ++i;
    }
    if (!cellStart || !cell.empty() || !row.empty()) {
        row.push_back(cell);
        sheet.push_back(row);
    }
    return sheet;
}

// The cells of a row that a spreadsheet shows: up to its last one that is
// not empty.
inline size_t Width(const Row& row)
{
    size_t width = row.size();
    while (width > 0 && row[width - 1].empty())
        --width;
    return width;
}

}  // namespace sheetreader
