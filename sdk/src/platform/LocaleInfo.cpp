/*
 * Asks a private locale object, built from the environment, for its radix character, and recodes
 * that to UTF-8 only when it is not ASCII and the locale uses another codeset.
 */
#include "LocaleInfo.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <cstring>

namespace {

bool IsAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c >= 0x80)
            return false;
    return true;
}

bool IsUtf8Name(const char* codeset)
{
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
}

// Converts text from codeset to UTF-8; empty when it cannot be converted.
std::string ToUtf8(const std::string& text, const char* codeset)
{
    iconv_t cd = iconv_open("UTF-8", codeset);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::string();
    std::string in = text;
    char out[64];
    char* inPtr = in.data();
    std::size_t inLeft = in.size();
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    // E.g. a result longer than the 64-byte buffer makes iconv report an error, and the text
    // counts as not convertible.
    if (rc == static_cast<std::size_t>(-1) || inLeft != 0)
        return std::string();
    return std::string(out, sizeof out - outLeft);
}

}  // namespace

std::string QueryUserDecimalSeparator()
{
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (numeric == static_cast<locale_t>(nullptr))
        return ".";
    std::string separator = nl_langinfo_l(RADIXCHAR, numeric);
    const char* codeset = nl_langinfo_l(_NL_NUMERIC_CODESET, numeric);
    if (!IsAscii(separator) && !IsUtf8Name(codeset))
        separator = ToUtf8(separator, codeset);
    // nl_langinfo_l's texts belong to the locale object: separator is already a copy, and codeset
    // must not be used after this.
    freelocale(numeric);
    // Empty covers a locale without a radix character and a failed conversion.
    return separator.empty() ? std::string(".") : separator;
}
