/*
 * Formats and parses numbers with a '.' decimal mark whatever locale the application uses.
 * Formatting switches the calling thread to a shared "C" locale through CLocaleScope and back
 * again, while parsing hands that locale to the strto*_l functions and switches nothing. If the
 * locale cannot be created, both fall back to the locale in force.
 */
#include "CLocaleText.h"

#include <locale.h>
#include <climits>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace {

// Made once; never freed, as it may be in use on any thread until exit.
locale_t CLocale()
{
    // Initialisation of a function's static is thread-safe, so simultaneous first calls still
    // create one locale.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

// Switches the calling thread to the "C" locale for its lifetime.
class CLocaleScope {
public:
    // A null previous_ means that no switch took place, and the destructor then restores nothing.
    // The scope must end on the thread that began it, as uselocale acts on the calling thread.
    CLocaleScope()
        : previous_(CLocale() != static_cast<locale_t>(nullptr) ? uselocale(CLocale()) : static_cast<locale_t>(nullptr))
    {
    }
    ~CLocaleScope()
    {
        if (previous_ != static_cast<locale_t>(nullptr))
            uselocale(previous_);
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    locale_t previous_;
};

}  // namespace

int VFormatCText(char* buffer, std::size_t size, const char* format, va_list args)
{
    if (buffer == nullptr || size == 0 || format == nullptr)
        return -1;
    CLocaleScope scope;
    const int n = std::vsnprintf(buffer, size, format, args);
    // After a failed format the buffer content is not dependable, so it is made an empty text.
    if (n < 0)
        buffer[0] = '\0';
    return n;
}

int FormatCText(char* buffer, std::size_t size, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = VFormatCText(buffer, size, format, args);
    va_end(args);
    return n;
}

std::string FormatCString(const char* format, ...)
{
    if (format == nullptr)
        return std::string();
    CLocaleScope scope;
    va_list args;
    va_start(args, format);
    va_list again;
    // The measuring pass uses up args, so the writing pass needs its own copy.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (n > 0) {
        // One extra character makes room for the NUL that vsnprintf writes; the second resize
        // drops it again.
        out.resize(static_cast<std::size_t>(n) + 1);
        std::vsnprintf(&out[0], out.size(), format, again);
        out.resize(static_cast<std::size_t>(n));
    }
    va_end(again);
    return out;
}

double CTextToDouble(const char* text)
{
    if (text == nullptr)
        return 0.0;
    const locale_t c = CLocale();
    if (c == static_cast<locale_t>(nullptr))
        return std::strtod(text, nullptr);
    return strtod_l(text, nullptr, c);
}

long CTextToLong(const char* text)
{
    if (text == nullptr)
        return 0;
    const locale_t c = CLocale();
    if (c == static_cast<locale_t>(nullptr))
        return std::strtol(text, nullptr, 10);
    return strtol_l(text, nullptr, 10, c);
}

int CTextToInt(const char* text)
{
    const long v = CTextToLong(text);
    // Where long is wider than int, a plain cast would wrap: 5000000000 gives 2147483647 here
    // instead.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}
