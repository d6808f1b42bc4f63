// Catalog texts used as printf formats.
//
// A translation is used as a format only when its conversions take exactly
// the arguments the program passes (same kinds, same order, no %n, no "*",
// no positional arguments). A text that does not match is shown as it is,
// unformatted, so a faulty catalog entry can never read a wrong argument;
// a key missing from the catalog thus shows the key itself.
#pragma once

#include <initializer_list>
#include <vector>

#include <wx/string.h>

namespace Chroma {

class CatalogFormat {
public:
    enum class Arg { Int, Long, Double, Text };

    CatalogFormat() = delete;

    // The kinds of argument the conversions of `format` take, in order.
    // False when the format holds a conversion that cannot be passed safely.
    static bool Conversions(const wxString& format, std::vector<Arg>& kinds);
    static bool Matches(const wxString& format, std::initializer_list<Arg> expected);

    // The catalog text of a key, or the key itself when the catalog has none.
    static wxString Translate(const wxString& key);

    // tr(key) used as a format with no argument, one double, one int or
    // one text; numbers in the C locale.
    static wxString FormatNone(const wxString& key);
    static wxString FormatDouble(const wxString& key, double value);
    static wxString FormatInt(const wxString& key, int value);
    static wxString FormatText(const wxString& key, const wxString& value);
    // tr(key) used as a format with two texts, first then second.
    static wxString FormatTwoTexts(const wxString& key, const wxString& first, const wxString& second);
    // tr(key) used as a format with three texts, in order.
    static wxString FormatThreeTexts(const wxString& key, const wxString& first, const wxString& second,
                                     const wxString& third);
    // tr(key) used as a format with four texts, in order.
    static wxString FormatFourTexts(const wxString& key, const wxString& first, const wxString& second,
                                    const wxString& third, const wxString& fourth);
    // tr(key) used as a format with three doubles, in order; numbers in the
    // C locale.
    static wxString FormatThreeDoubles(const wxString& key, double first, double second, double third);
    // tr(key) used as a format with two doubles, first then second (a lower
    // and an upper bound); numbers in the C locale.
    static wxString FormatTwoDoubles(const wxString& key, double first, double second);
    // tr(key) used as a format with two ints, first then second.
    static wxString FormatTwoInts(const wxString& key, int first, int second);
    // tr(key) used as a format with two longs ("%ld"), first then second.
    static wxString FormatTwoLongs(const wxString& key, long first, long second);
    // tr(key) used as a format with an int, then a long.
    static wxString FormatIntLong(const wxString& key, int first, long second);
    // tr(key) used as a format with a text, then a double; the number in the
    // C locale.
    static wxString FormatTextDouble(const wxString& key, const wxString& text, double value);
    // tr(key) used as a format with a text, then two doubles (a lower and an
    // upper bound); the numbers in the C locale.
    static wxString FormatTextTwoDoubles(const wxString& key, const wxString& text, double first, double second);
};

}  // namespace Chroma
