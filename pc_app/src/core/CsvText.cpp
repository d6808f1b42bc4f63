#include "CsvText.h"

#include <cmath>

#include "CLocalePrintf.h"
#include "Formatter.h"

namespace Chroma {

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
    if (StartsFormula(text))
        escaped.Prepend("'");
    return "\"" + escaped + "\"";
}

wxString CsvText::Cell(const wxString& text, const wxString& separator)
{
    const bool needsQuotes = (!separator.empty() && text.find(separator) != wxString::npos) ||
                             text.find_first_of("\"\r\n") != wxString::npos;
    if (!needsQuotes)
        return text;
    wxString escaped(text);
    escaped.Replace("\"", "\"\"");
    return "\"" + escaped + "\"";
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
