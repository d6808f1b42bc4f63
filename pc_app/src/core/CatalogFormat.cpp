/*
 * Looks up a message in the translation catalog and fills in its arguments, but only when the
 * translated text asks for exactly the kinds of argument the caller passes. The conversions are
 * read out of the text, compared in number and order with the expected list, and only then does
 * the text go to CLocalePrintf as a format. On a mismatch the caller gets the translated text back
 * unformatted, so a faulty translation shows raw conversions instead of reading wrong variadic
 * arguments. No state is kept between calls.
 */
#include "CatalogFormat.h"

#include <cctype>
#include <string>

#include <wx/intl.h>
#include <wx/translation.h>

#include "CLocalePrintf.h"

namespace Chroma {

// Walks the text byte by byte and appends one kind per conversion that takes an argument. On
// false, `kinds` may hold the conversions found before the rejected one, so it counts only after
// true.
bool CatalogFormat::Conversions(const wxString& format, std::vector<Arg>& kinds)
{
    kinds.clear();
    // Bytes of a multi-byte UTF-8 character are all above 0x7F, so none can be mistaken for '%' or
    // a conversion letter.
    const std::string text(format.utf8_str());
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        if (text[i] != '%')
            continue;
        ++i;
        // "%%" prints a percent sign and takes no argument; the loop's own increment steps over
        // the second one.
        if (i < n && text[i] == '%')
            continue;
        // The parts are skipped in printf order: flags, width, precision, length. "%-08.3f" passes
        // '-' and '0', then 8, then .3, and ends at 'f' as one Double.
        while (i < n && (text[i] == '-' || text[i] == '+' || text[i] == ' ' || text[i] == '#' || text[i] == '0'))
            ++i;
        // The cast is needed because isdigit is undefined for negative values, which bytes above
        // 0x7F are where char is signed.
        while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        if (i < n && text[i] == '.') {
            ++i;
            while (i < n && std::isdigit(static_cast<unsigned char>(text[i])))
                ++i;
        }
        bool longModifier = false;
        // Takes a single 'l'; in "%lld" the second one reaches the switch and is rejected.
        if (i < n && text[i] == 'l') {
            longModifier = true;
            ++i;
        }
        if (i >= n)
            return false;  // "%" at the end, "*", "$" and the like fall through below
        switch (text[i]) {
            case 'd':
            case 'i':
            case 'u':
            case 'o':
            case 'x':
            case 'X':
            case 'c':
                // Long stands for "%ld" and "%li" only, so "%lu" or "%lx" makes the whole text
                // unusable.
                if (longModifier && text[i] != 'd' && text[i] != 'i')
                    return false;
                kinds.push_back(longModifier ? Arg::Long : Arg::Int);
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                kinds.push_back(Arg::Double);  // "l" has no effect on these
                break;
            case 's':
                // "%ls" would expect a wide string, while the text arguments here are passed as
                // UTF-8 bytes.
                if (longModifier)
                    return false;
                kinds.push_back(Arg::Text);
                break;
            default:
                // "%*d" would take an extra argument and "%1$s" would reorder them, which a plain
                // list of kinds cannot express. "%n", which writes through a pointer, ends here
                // too.
                return false;
        }
    }
    return true;
}

// Order matters as well as number: a translation that turns "%s: %f" into "%f: %s" does not match
// {Text, Double}.
bool CatalogFormat::Matches(const wxString& format, std::initializer_list<Arg> expected)
{
    std::vector<Arg> kinds;
    return Conversions(format, kinds) && kinds == std::vector<Arg>(expected);
}

// wxGetTranslation gives back the key itself when no translation is found, so the keys must be
// valid formats too.
wxString CatalogFormat::Translate(const wxString& key) { return wxGetTranslation(key); }

wxString CatalogFormat::FormatNone(const wxString& key)
{
    const wxString text = Translate(key);
    // A text that contains a conversion is returned as it stands, with any "%%" still doubled.
    if (!Matches(text, {}))
        return text;
    // With no conversion left, formatting only turns "%%" into "%".
    wxString result = text;
    result.Replace("%%", "%");
    return result;
}

namespace {
// `kind` must describe T, as the compiler cannot check the pair: Double with double, Int with int,
// Text with a const char* to UTF-8.
template <typename T>
wxString FormatOne(const wxString& key, CatalogFormat::Arg kind, T value)
{
    const wxString text = CatalogFormat::Translate(key);
    if (!CatalogFormat::Matches(text, {kind}))
        return text;
    // The named buffer keeps the format bytes alive until the call below has returned.
    const wxScopedCharBuffer format = text.utf8_str();
    return CLocalePrintf(format.data(), value);
}
}  // namespace

wxString CatalogFormat::FormatDouble(const wxString& key, double value) { return FormatOne(key, Arg::Double, value); }

wxString CatalogFormat::FormatInt(const wxString& key, int value) { return FormatOne(key, Arg::Int, value); }

wxString CatalogFormat::FormatText(const wxString& key, const wxString& value)
{
    // Held in a local because FormatOne receives only the bare pointer, which must stay valid
    // until it returns.
    const wxScopedCharBuffer arg = value.utf8_str();
    return FormatOne(key, Arg::Text, arg.data());
}

wxString CatalogFormat::FormatTwoTexts(const wxString& key, const wxString& first, const wxString& second)
{
    const wxString text = Translate(key);
    // Both conversions must be present: a translation that drops one "%s" is shown unformatted.
    if (!Matches(text, {Arg::Text, Arg::Text}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    const wxScopedCharBuffer a = first.utf8_str();
    const wxScopedCharBuffer b = second.utf8_str();
    return CLocalePrintf(format.data(), a.data(), b.data());
}

wxString CatalogFormat::FormatThreeTexts(const wxString& key, const wxString& first, const wxString& second,
                                         const wxString& third)
{
    const wxString text = Translate(key);
    if (!Matches(text, {Arg::Text, Arg::Text, Arg::Text}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    const wxScopedCharBuffer a = first.utf8_str();
    const wxScopedCharBuffer b = second.utf8_str();
    const wxScopedCharBuffer c = third.utf8_str();
    return CLocalePrintf(format.data(), a.data(), b.data(), c.data());
}

wxString CatalogFormat::FormatFourTexts(const wxString& key, const wxString& first, const wxString& second,
                                        const wxString& third, const wxString& fourth)
{
    // The texts fill the conversions strictly from left to right, so a translation cannot change
    // their order.
    const wxString text = Translate(key);
    if (!Matches(text, {Arg::Text, Arg::Text, Arg::Text, Arg::Text}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    const wxScopedCharBuffer a = first.utf8_str();
    const wxScopedCharBuffer b = second.utf8_str();
    const wxScopedCharBuffer c = third.utf8_str();
    const wxScopedCharBuffer d = fourth.utf8_str();
    return CLocalePrintf(format.data(), a.data(), b.data(), c.data(), d.data());
}

wxString CatalogFormat::FormatThreeDoubles(const wxString& key, double first, double second, double third)
{
    const wxString text = Translate(key);
    // Only the kinds are compared, so a translation may choose its own width, precision or
    // notation, such as "%.2f" for "%g".
    if (!Matches(text, {Arg::Double, Arg::Double, Arg::Double}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    return CLocalePrintf(format.data(), first, second, third);
}

wxString CatalogFormat::FormatTwoDoubles(const wxString& key, double first, double second)
{
    const wxString text = Translate(key);
    if (!Matches(text, {Arg::Double, Arg::Double}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    return CLocalePrintf(format.data(), first, second);
}

wxString CatalogFormat::FormatTwoInts(const wxString& key, int first, int second)
{
    const wxString text = Translate(key);
    // Int also covers 'u', 'o', 'x', 'X' and 'c', so "%d" and "%x" both match here.
    if (!Matches(text, {Arg::Int, Arg::Int}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    return CLocalePrintf(format.data(), first, second);
}

wxString CatalogFormat::FormatTwoLongs(const wxString& key, long first, long second)
{
    const wxString text = Translate(key);
    // Needs "%ld" or "%li" twice. A plain "%d" is refused, because int and long differ in size on
    // some platforms.
    if (!Matches(text, {Arg::Long, Arg::Long}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    return CLocalePrintf(format.data(), first, second);
}

wxString CatalogFormat::FormatIntLong(const wxString& key, int first, long second)
{
    const wxString text = Translate(key);
    // The mixed order is fixed: "%d of %ld" matches, "%ld of %d" does not.
    if (!Matches(text, {Arg::Int, Arg::Long}))
        return text;
    const wxScopedCharBuffer format = text.utf8_str();
    return CLocalePrintf(format.data(), first, second);
}

// Here `text` is the argument to insert and `format` the translated message, unlike in the
// functions above.
wxString CatalogFormat::FormatTextDouble(const wxString& key, const wxString& text, double value)
{
    const wxString format = Translate(key);
    if (!Matches(format, {Arg::Text, Arg::Double}))
        return format;
    const wxScopedCharBuffer formatText = format.utf8_str();
    const wxScopedCharBuffer arg = text.utf8_str();
    return CLocalePrintf(formatText.data(), arg.data(), value);
}

wxString CatalogFormat::FormatTextTwoDoubles(const wxString& key, const wxString& text, double first, double second)
{
    const wxString format = Translate(key);
    // The text must come before both numbers, as in "%s: %.1f / %.1f".
    if (!Matches(format, {Arg::Text, Arg::Double, Arg::Double}))
        return format;
    const wxScopedCharBuffer formatText = format.utf8_str();
    const wxScopedCharBuffer arg = text.utf8_str();
    return CLocalePrintf(formatText.data(), arg.data(), first, second);
}

}  // namespace Chroma
