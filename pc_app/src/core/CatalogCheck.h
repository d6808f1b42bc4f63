// The check that a message catalog's bytes (a GNU .mo file) are safe to
// hand to the toolkit's catalog loader, which trusts them: a catalog cut
// short or damaged would make it read outside the file, and a Plural-Forms
// expression nested deep enough would exhaust its recursive parser's stack.
#pragma once

#include <cstddef>
#include <string>

namespace Chroma {
namespace CatalogCheck {

// The largest catalog taken; the program's own are far smaller.
constexpr std::size_t kMaxCatalogBytes = 16 * 1024 * 1024;
// Bounds of the Plural-Forms expression: its length in bytes and how deep
// its operators and parentheses nest.
constexpr std::size_t kMaxPluralLength = 256;
constexpr int kMaxPluralDepth = 24;

// True when `bytes` is a catalog of at most kMaxCatalogBytes with either
// byte order's magic number and major revision 0 or 1; both string tables
// and the hash table lie inside the file; every string does, followed by its
// terminating NUL; and the header (the translation of the empty text), when
// it has a Plural-Forms line, gives "nplurals=N; plural=EXPR;" with an
// expression of gettext's C subset within the bounds above.
bool IsUsable(const std::string& bytes);

// The same check of a Plural-Forms value alone ("nplurals=2; plural=n != 1;").
bool IsUsablePluralForms(const std::string& value);

}  // namespace CatalogCheck
}  // namespace Chroma
