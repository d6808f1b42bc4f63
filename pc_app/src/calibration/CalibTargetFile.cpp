/*
 * Turns a small tab-separated text into a 4 by 3 table of doubles, with +infinity standing for a
 * value not given. Read takes the lines it needs one at a time, cuts each into three fields and
 * passes every field to ParseField, which also serves callers directly. The table is built in a
 * local copy and handed over only at the end, so a failed read leaves the caller's targets as they
 * were.
 */
#include "calibration/CalibTargetFile.h"

#include <charconv>
#include <cstdio>
#include <limits>
#include <memory>

namespace Chroma {
namespace CalibTargetFile {

namespace {

constexpr double kNoValue = std::numeric_limits<double>::infinity();

bool IsCBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// One line without its line feed; false at the end of the file. A line
// longer than the limit sets tooLong.
bool ReadLine(std::FILE* file, std::string& line, bool& tooLong)
{
    line.clear();
    int c = 0;
    bool any = false;
    while ((c = std::fgetc(file)) != EOF) {
        any = true;
        if (c == '\n')
            return true;
        // A line of exactly 4096 bytes still passes; only one more byte before the line feed sets
        // tooLong.
        if (line.size() == kMaxLineBytes) {
            tooLong = true;
            return true;
        }
        line.push_back(static_cast<char>(c));
    }
    return any;
}

}  // namespace

bool ParseField(const std::string& field, double& value)
{
    // Only a truly empty field means no value; one holding just blanks fails below.
    if (field.empty()) {
        value = kNoValue;
        return true;
    }
    size_t i = 0;
    while (i < field.size() && IsCBlank(field[i]))
        ++i;
    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    // Digits or a point must follow: no "inf", "nan" or hexadecimal forms.
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.'))
        return false;
    double parsed = 0;
    const std::from_chars_result r = std::from_chars(first, last, parsed, std::chars_format::general);
    // The number must use up the whole field: "0.31 " and "0x1A" stop early, and "1e400" is out of
    // range.
    if (r.ec != std::errc() || r.ptr != last)
        return false;
    value = negative ? -parsed : parsed;
    return true;
}

Result Read(const std::string& path, bool singlePoint, Targets& targets)
{
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return Result::Unreadable;
    Targets read;
    for (auto& row : read)
        row.fill(kNoValue);
    const size_t lines = singlePoint ? 1 : 4;
    std::string line;
    for (size_t n = 0; n < lines; ++n) {
        bool tooLong = false;
        if (!ReadLine(file.get(), line, tooLong))
            break;
        if (tooLong)
            return Result::Invalid;
        if (line.find('\r') != std::string::npos)
            line.pop_back();
        // x TAB y TAB Lv; after a third TAB nothing counts.
        std::string fields[3];
        size_t start = 0;
        for (size_t f = 0; f < 3; ++f) {
            const size_t tab = line.find('\t', start);
            fields[f] = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        for (size_t f = 0; f < 3; ++f)
            if (!ParseField(fields[f], read[n][f]))
                return Result::Invalid;
    }
    // fgetc returns EOF for a read error too, so without this check a broken read would pass as
    // missing lines.
    if (std::ferror(file.get()))
        return Result::Unreadable;
    targets = read;
    return Result::Read;
}

}  // namespace CalibTargetFile
}  // namespace Chroma
