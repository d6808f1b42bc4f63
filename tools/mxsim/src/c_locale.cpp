/*
 * Formats and parses numbers with a decimal point whatever locale the program runs in, so 1.5
 * never becomes "1,5". FormatC switches only the calling thread's locale, through InCLocale, while
 * ParseC passes the locale directly.
 */
#include "c_locale.h"

#include <locale.h>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace mxsim {
namespace detail {

namespace {

locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

// The calling thread in the "C" locale while it lives.
class InCLocale {
public:
    // previous_ is 0 only when nothing was switched, and the destructor then restores nothing.
    InCLocale() : previous_(CLocale() != static_cast<locale_t>(0) ? uselocale(CLocale()) : static_cast<locale_t>(0)) {}
    ~InCLocale()
    {
        if (previous_ != static_cast<locale_t>(0))
            uselocale(previous_);
    }
    InCLocale(const InCLocale&) = delete;
    InCLocale& operator=(const InCLocale&) = delete;

private:
    locale_t previous_;
};

}  // namespace

std::string FormatC(const char* format, ...)
{
    char text[128];
    va_list args;
    va_start(args, format);
    int n;
    {
        InCLocale c;
        n = std::vsnprintf(text, sizeof text, format, args);
    }
    va_end(args);
    if (n < 0)
        return std::string();
    // n excludes the terminator: 127 characters fit, 128 need the second pass.
    if (static_cast<std::size_t>(n) < sizeof text)
        return std::string(text, static_cast<std::size_t>(n));
    std::string out(static_cast<std::size_t>(n) + 1, '\0');
    // The first pass used up args, so they are started afresh.
    va_start(args, format);
    {
        InCLocale c;
        std::vsnprintf(&out[0], out.size(), format, args);
    }
    va_end(args);
    out.resize(static_cast<std::size_t>(n));
    return out;
}

double ParseC(const char* text, char** end)
{
    if (CLocale() == static_cast<locale_t>(0))
        return std::strtod(text, end);
    return strtod_l(text, end, CLocale());
}

}  // namespace detail
}  // namespace mxsim
