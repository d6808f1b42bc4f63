// Text rules of the cells of the program's CSV files, shared by the
// Formatter's quoted texts and every export writer.
//
// Spreadsheet programs split a bare cell at the separator, a quote or a line
// break, evaluate a cell that begins with "=", "+", "-" or "@" as a formula
// (quoted or not), and break a tab-separated clipboard row at a control
// character. Their first-use import takes ",", ";" and the tab all for
// separators, so a file's cell that holds any of them is quoted too, a
// number with a decimal comma included. Texts that hold none of these come
// out unchanged.
#pragma once

#include <wx/string.h>

namespace Chroma {

class CsvText {
public:
    CsvText() = delete;

    // The text begins with "=", "+", "-" or "@".
    static bool StartsFormula(const wxString& text);

    // An outside text (comment, file name) in its quoted file form: every
    // double quote doubled, an apostrophe in front of a formula start, the
    // whole enclosed in double quotes. An empty text gives "\"\"".
    static wxString Quoted(const wxString& text);

    // A bare text cell (title, catalog text, date): quoted in the manner of
    // RFC 4180 only when it holds the separator, a double quote, CR or LF,
    // and in a file (any separator but the clipboard's tab) also when it
    // holds ",", ";" or a tab.
    static wxString Cell(const wxString& text, const wxString& separator);

    // A number text of the C locale as a file's cell: the decimal mark in
    // place of ".", quoted as Cell when the mark needs it.
    static wxString NumberCell(const wxString& number, const wxString& separator);

    // A title with the decimal mark in its numbers only: a "." between two
    // digits takes the mark, any other stays ("No." stays "No.").
    static wxString WithMarkInNumbers(const wxString& title);

    // Every control character (codes 0 to 31 and 127) turned into a space:
    // outside texts written where no quotes protect them.
    static wxString WithoutControlChars(const wxString& text);

    // A number "%.15g" in the C locale, or "----" when it is not finite.
    static wxString FiniteRaw(double v);
};

}  // namespace Chroma
