/*
 * Formats, parses and filters the text of a number field without using the locale. ToString writes
 * a value with the set precision, FromString reads it back after dropping the commas, and IsCharOk
 * tests a typed digit by parsing the text as it would then stand.
 */
#include "widgets/wxCustomFloatingPointValidatorBase.h"

#include "core/CLocalePrintf.h"

wxCustomFloatingPointValidatorBase::wxCustomFloatingPointValidatorBase(int style)
    : wxNumValidatorBase(style), m_precision(0), m_lowest(0.0), m_highest(0.0)
{
}

wxString wxCustomFloatingPointValidatorBase::ToString(double value) const
{
    wxString text = Chroma::CLocalePrintf("%.*f", static_cast<int>(m_precision), value);
    const int point = text.Find('.');
    if (HasFlag(wxNUM_VAL_NO_TRAILING_ZEROES) && point != wxNOT_FOUND) {
        // The loop stops at the point at the latest, so 100.00 gives 100 and not 1.
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith("."))
            text.RemoveLast();
    }
    if (HasFlag(wxNUM_VAL_THOUSANDS_SEPARATOR)) {
        const size_t digitsStart = text.StartsWith("-") ? 1 : 0;
        const int end = text.Find('.');
        size_t pos = end == wxNOT_FOUND ? text.length() : static_cast<size_t>(end);
        // Works leftwards from the point in steps of three: -1234567.5 gets commas at 5 and then 2
        // and becomes -1,234,567.5. Starting after the sign keeps -123 from becoming -,123.
        while (pos > digitsStart + 3) {
            pos -= 3;
            text.insert(pos, ",");
        }
    }
    return text;
}

bool wxCustomFloatingPointValidatorBase::FromString(const wxString& text, double* value)
{
    wxString plain(text);
    plain.Replace(",", "");
    return plain.ToCDouble(value);
}

bool wxCustomFloatingPointValidatorBase::IsCharOk(const wxString& text, int pos, wxChar ch) const
{
    if (ch == '.') {
        if (text.Contains("."))
            return false;
        return pos > 0 || !text.StartsWith("-");
    }
    if (ch == '-')
        return pos == 0 && m_lowest < 0 && !text.StartsWith("-");
    if (ch < '0' || ch > '9')
        return false;

    // A field whose lowest value lies between 0 and 1 must be able to start
    // with the zeros that every such value begins with.
    if (m_lowest > 0 && m_lowest < 1) {
        const wxString appended = text + ch;
        if (appended == "0" || appended == "0.0")
            return true;
    }

    const wxString candidate = GetValueAfterInsertingChar(text, pos, ch);
    double value = 0;
    if (!FromString(candidate, &value))
        return false;
    // With precision 2, a 4 typed after 1.23 makes three decimals and is refused.
    const int point = candidate.Find('.');
    if (point != wxNOT_FOUND && candidate.length() - static_cast<size_t>(point) - 1 > m_precision)
        return false;
    return m_lowest <= value && value <= m_highest;
}
