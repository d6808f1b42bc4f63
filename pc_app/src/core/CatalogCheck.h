// The check that a message catalog's bytes (a GNU .mo file) are safe to
// hand to the toolkit's catalog loader, which trusts them. The file is read
// as that loader reads it: a catalog cut short or damaged would make it read
// outside the file, one without strings it reads would start the program
// showing the keys, and a Plural-Forms expression it parses could exhaust
// its recursive parser's stack or make its evaluation divide INT_MIN by -1.
#pragma once

#include <cstddef>
#include <string>

namespace Chroma {
namespace CatalogCheck {

// The largest catalog taken; the program's own are far smaller.
constexpr std::size_t kMaxCatalogBytes = 16 * 1024 * 1024;
// Bounds of the Plural-Forms expression: its length in bytes and how deep
// its conditionals, parentheses and chains of "||" or "&&" nest.
constexpr std::size_t kMaxPluralLength = 256;
constexpr int kMaxPluralDepth = 24;

// True when `bytes` is a catalog of at most kMaxCatalogBytes with either
// byte order's magic number and major revision 0 or 1; at least one entry;
// both string tables and the hash table lie inside the file; every string
// does, followed by its terminating NUL; the first entry is the header (the
// translation of the empty text); the header names the charset UTF-8 and
// every string is valid UTF-8, or it names none and every string is ASCII;
// at least one other entry has a text and a translation; and the header's
// Plural-Forms line, when it has one, is "nplurals=N; plural=EXPR;" as the
// loader parses it, within the bounds above.
bool IsUsable(const std::string& bytes);

// The same check of a Plural-Forms value alone ("nplurals=2; plural=n != 1;").
bool IsUsablePluralForms(const std::string& value);

}  // namespace CatalogCheck
}  // namespace Chroma
