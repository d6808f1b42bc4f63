// printf that always formats in the C locale, whatever LC_NUMERIC the process
// runs under: every number text of the program uses "." as decimal point.
#pragma once

#include <cstdarg>
#include <string>

#include <wx/string.h>

namespace Chroma {

// The formatted text; an empty text when the format is rejected by the C
// library. The format and every %s argument are UTF-8.
std::string CLocaleVFormat(const char* format, va_list args);
std::string CLocaleFormatStd(const char* format, ...) __attribute__((format(printf, 1, 2)));
wxString CLocalePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace Chroma
