// The calibration target file: plain text, one colour a line (white, then
// red, green, blue), each line x TAB y TAB Lv. Lines end at a line feed; a
// line holding a carriage return loses its last byte. A line without a TAB
// is all x; text after a third TAB is ignored. An empty field gives no
// value; any other field must be a whole decimal number in the C locale
// (leading blanks allowed) within the double range.
//
// Only the lines the load needs are read (one in single-point mode, else
// four), each of at most kMaxLineBytes bytes.
#pragma once

#include <array>
#include <string>

namespace Chroma {
namespace CalibTargetFile {

constexpr std::size_t kMaxLineBytes = 4096;

// Rows white, red, green, blue; columns x, y, Lv; +infinity for no value.
using Targets = std::array<std::array<double, 3>, 4>;

enum class Result {
    Read,        // every line read was valid; missing lines give no values
    Unreadable,  // the file cannot be opened or read
    Invalid,     // a field is no number, or a line is too long
};

// Reads the file (UTF-8 path); targets are filled only when the result is
// Read.
Result Read(const std::string& path, bool singlePoint, Targets& targets);

// One field: true with value (+infinity for an empty field) when valid.
bool ParseField(const std::string& field, double& value);

}  // namespace CalibTargetFile
}  // namespace Chroma
