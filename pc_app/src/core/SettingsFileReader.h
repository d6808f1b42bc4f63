// The reader of the settings file's bytes: the toolkit's XML parser behind
// bounds of its own, and the sections that can still be had from a file that
// does not parse as a whole.
//
// The file is the program's own and small: a file above kMaxFileBytes is not
// read; elements nest at most kMaxDepth deep; a run of text between two tags
// holds at most kMaxTextBytes with at most kMaxTextBreaks line ends and
// references; a document type declaration (and with it any entity of its
// own) is refused.
#pragma once

#include <cstddef>
#include <string>

#include <wx/xml/xml.h>

namespace SettingsFileReader {

constexpr std::size_t kMaxFileBytes = 1024 * 1024;
constexpr int kMaxDepth = 16;
constexpr std::size_t kMaxTextBytes = 16 * 1024;
constexpr int kMaxTextBreaks = 64;

// Reads `bytes` into `doc`. True when the whole file is well-formed and
// within the bounds; `doc` then holds it as the parser gave it. Otherwise
// false, and `doc` holds a root `settings` with each section below the root
// that ends before the first fault and parses on its own, in file order;
// or no root when no root `settings` begins before the first fault.
bool Read(const std::string& bytes, wxXmlDocument& doc);

}  // namespace SettingsFileReader
