// Cells of the list files built straight into UTF-8 bytes: the texts that
// the C-locale printf gives ("%.15g", "%.2f", "%d"), made without switching
// the thread's locale and without wide-character conversions, so that a list
// of tens of thousands of rows is written in one pass over a byte buffer.
#pragma once

#include <string>

#include <wx/string.h>

namespace Chroma {
namespace CsvBytes {

// "%.15g" of v in the C locale, `point` in the place of ".".
void AppendShortest15(std::string& out, double v, const std::string& point);
// The same written at `to`, for a point of at most kShortest15PointBytes:
// kShortest15Room bytes there may be written over (more than the text
// takes). Returns the end of the text.
constexpr size_t kShortest15PointBytes = 8;
constexpr size_t kShortest15Room = 48;
char* WriteShortest15(char* to, double v, const std::string& point);
// "%.*f" of v with `decimals` decimals (0 to 32) in the C locale, `point` in the
// place of ".".
void AppendFixed(std::string& out, double v, int decimals, const std::string& point);
// "%d" of v.
void AppendInt(std::string& out, int v);

// A file's cell holds ",", ";", a tab, a double quote, CR or LF, which a
// spreadsheet's first-use import would split at or read as a quote.
bool NeedsQuotes(const char* begin, const char* end);
// Encloses the number text that out holds from `start` on (a number holds
// no quote) in double quotes when it needs them (NeedsQuotes).
void QuoteNumberSince(std::string& out, size_t start);

// The text as UTF-8. False, and nothing appended, when the text holds a
// character that UTF-8 cannot carry.
bool AppendUtf8(std::string& out, const wxString& text);
// The UTF-8 of an outside text in its quoted file form (CsvText::Quoted);
// false as AppendUtf8.
bool AppendQuoted(std::string& out, const wxString& text);

}  // namespace CsvBytes
}  // namespace Chroma
