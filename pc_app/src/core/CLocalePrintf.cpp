/*
 * Formats printf-style text with the calling thread switched to the C locale for the duration of
 * one call. Both variadic functions hand their arguments to CLocaleVFormat, which tries a stack
 * buffer first and formats again on the heap when the text is longer.
 */
#include "CLocalePrintf.h"

#include <locale.h>
#include <clocale>
#include <cstdio>
#include <vector>

namespace Chroma {

namespace {

// Created once; uselocale() switches only the calling thread, so export
// tasks and the GUI thread can format at the same time.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

class ScopedCLocale {
public:
    // A null handle must not reach uselocale(), which would only query the locale. m_old then
    // stays null and the destructor restores nothing.
    ScopedCLocale() : m_old(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(nullptr)) {}
    ~ScopedCLocale()
    {
        if (m_old)
            uselocale(m_old);
    }
    ScopedCLocale(const ScopedCLocale&) = delete;
    ScopedCLocale& operator=(const ScopedCLocale&) = delete;

private:
    locale_t m_old;
};

}  // namespace

std::string CLocaleVFormat(const char* format, va_list args)
{
    if (!format)
        return std::string();
    ScopedCLocale scope;
    char small[256];
    va_list copy;
    // vsnprintf uses up the list it is given, so each pass needs its own copy of `args`.
    va_copy(copy, args);
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (n < 0)
        return std::string();
    // n excludes the terminating null: 255 characters fit, 256 need the heap buffer.
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::vector<char> big(static_cast<size_t>(n) + 1);
    va_copy(copy, args);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    return std::string(big.data(), static_cast<size_t>(n));
}

std::string CLocaleFormatStd(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = CLocaleVFormat(format, args);
    va_end(args);
    return text;
}

wxString CLocalePrintf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = CLocaleVFormat(format, args);
    va_end(args);
    return wxString::FromUTF8(text.data(), text.size());
}

}  // namespace Chroma
