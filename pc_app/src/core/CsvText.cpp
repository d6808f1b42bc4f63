/*
 * Builds CSV cells from texts and numbers. Quoted always encloses its text and disarms a formula
 * start, while Cell encloses only when a character demands it and adds no apostrophe, so a
 * negative number stays a number. NumberCell puts the decimal mark in first, because a comma mark
 * can itself make the quotes necessary.
 */
#include "CsvText.h"

#include <cmath>

#include "CLocalePrintf.h"
#include "Formatter.h"

namespace Chroma {

namespace {
bool IsDigit(wxUniChar c) { return c >= '0' && c <= '9'; }
}  // namespace

bool CsvText::StartsFormula(const wxString& text)
{
    if (text.empty())
        return false;
    const wxUniChar c = text[0];
    return c == '=' || c == '+' || c == '-' || c == '@';
}

wxString CsvText::Quoted(const wxString& text)
{
    wxString escaped(text);
    escaped.Replace("\"", "\"\"");
    // For example =A1"x comes out as "'=A1""x", the apostrophe inside the enclosing quotes.
    if (StartsFormula(text))
        escaped.Prepend("'");
    return "\"" + escaped + "\"";
}

wxString CsvText::Cell(const wxString& text, const wxString& separator)
{
    // Only the clipboard's rows are split at a tab and nothing else.
    const bool inFile = separator != "\t";
    // With ";" as separator the cell 1,5 is quoted; with a tab it stays bare. An empty separator
    // skips the first search, since an empty text would be found everywhere.
    const bool needsQuotes = (!separator.empty() && text.find(separator) != wxString::npos) ||
                             text.find_first_of(inFile ? ",;\t\"\r\n" : "\"\r\n") != wxString::npos;
    if (!needsQuotes)
        return text;
    wxString escaped(text);
    escaped.Replace("\"", "\"\"");
    return "\"" + escaped + "\"";
}

wxString CsvText::NumberCell(const wxString& number, const wxString& separator)
{
    return Cell(Formatter::getLocalizedString(number), separator);
}

wxString CsvText::WithMarkInNumbers(const wxString& title)
{
    // Localising a lone "." yields the decimal mark itself.
    const wxString mark = Formatter::getLocalizedString(".");
    if (mark == ".")
        return title;
    wxString text;
    const size_t n = title.length();
    for (size_t i = 0; i < n; ++i) {
        const wxUniChar c = title[i];
        // With a comma as mark, "No. 0.07" becomes "No. 0,07"; a "." at either end of the title
        // has no two neighbours and stays.
        if (c == '.' && i > 0 && i + 1 < n && IsDigit(title[i - 1]) && IsDigit(title[i + 1]))
            text << mark;
        else
            text << c;
    }
    return text;
}

wxString CsvText::WithoutControlChars(const wxString& text)
{
    wxString clean(text);
    for (wxString::iterator it = clean.begin(); it != clean.end(); ++it) {
        const wxUniChar c = *it;
        if (c < 32 || c == 127)
            *it = ' ';
    }
    return clean;
}

wxString CsvText::FiniteRaw(double v)
{
    if (!std::isfinite(v))
        return Formatter::InvalidText;
    return CLocalePrintf("%.15g", v);
}

}  // namespace Chroma
