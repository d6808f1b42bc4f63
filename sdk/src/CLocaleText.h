// Number texts of the instrument protocol: commands and replies always
// write a '.' decimal mark, whatever locale the application has set, so
// formatting and parsing here run in the "C" locale (per thread, without
// touching the process locale). Internal to libMXSDK2.
#ifndef MXSDK2_CLOCALETEXT_H
#define MXSDK2_CLOCALETEXT_H

#include <cstdarg>
#include <cstddef>
#include <string>

// vsnprintf in the "C" locale. The output is NUL-terminated within size
// (size > 0). Returns the length the full text has, as snprintf does, or -1.
int FormatCText(char* buffer, std::size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));

int VFormatCText(char* buffer, std::size_t size, const char* format, va_list args)
    __attribute__((format(printf, 3, 0)));

// The same into a string.
std::string FormatCString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The leading decimal number of a reply field (leading blanks and a sign
// allowed), read as strtod / strtol do in the "C" locale; 0 when the text
// starts with no number, and for a null text. An integer beyond the int
// range is clamped to it.
double CTextToDouble(const char* text);
int CTextToInt(const char* text);
long CTextToLong(const char* text);

#endif
