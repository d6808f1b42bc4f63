// The flicker weighting-factor profiles of an instrument object: the two
// profiles (0 the standard curve, 1 the user curve), which of them the probes
// use, the user curve's attributes and data, and the weighting-factor file,
// a tab-separated text file that holds a user curve.
//
// Nothing here talks to the instrument; the instrument object holds its
// connection lock around every call. A failed call changes nothing: not the
// profiles, the selection, the probes, the remembered file text nor the
// calculation object's curve. Results are the command layer's codes (0
// success; 404 when memory for a curve cannot be had). Internal to
// libMXSDK2.
#ifndef MXSDK2_FLICKERFACTORPROFILE_H
#define MXSDK2_FLICKERFACTORPROFILE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MXSDK2FlickerSensitivityFactor.h"

class CalcFunctions;

namespace flicker_profile {

// What the profile operations work on: fields of the instrument object.
struct SProfiles {
    int& current;                                       // 0 default, 1 user
    const tagMXSDK2FlickerSensitivityFactor& standard;  // profile 0
    tagMXSDK2FlickerSensitivityFactor& user;            // profile 1
    // The complete text of the weighting-factor file last read, as its only
    // element; empty when the user profile did not come from a file or has
    // changed since.
    std::vector<std::string>& fileText;
    CalcFunctions* calc;                        // gets the user curve (may be null)
    std::function<void(int)> setProbesProfile;  // weighting type of every probe (may be empty)
};

// 0, 410 (null), 402 (profile not 0 or 1), 443 (profile 1 while the user
// profile has no points).
int GetCurrentProfile(const SProfiles& p, int* profile);
int SetCurrentProfile(SProfiles& p, int profile);

// Start, end and pitch in Hz and the point count of profile 0 or 1.
int GetAttribs(const SProfiles& p, int profile, double* start, double* end, double* step, unsigned* count);
// Replaces the user profile by a flat curve (gains 1, phases 0) over the new
// range; 402 for a range, pitch or count that does not fit.
int SetAttribs(SProfiles& p, int profile, double start, double end, double step, unsigned count);

// The user profile's data; `count` must be its point count (430 otherwise,
// nothing stored). Formats 0 and 1 give gains and phases, format 2 real and
// imaginary parts.
int GetGains(const SProfiles& p, int profile, unsigned count, double* gain);
int GetData(const SProfiles& p, int profile, unsigned count, int* format, double* a, double* b);
// Sets the user profile's data (the attributes first: `count` must be its
// point count, 402 otherwise). Gains of formats 0 and 1 lie within 0..10 and
// are kept to four decimals.
int SetGains(SProfiles& p, int profile, unsigned count, const double* gain);
int SetData(SProfiles& p, int profile, unsigned count, int format, const double* a, const double* b);

// Writes the user profile (or, right after a file was read, that file's text
// unchanged) to `path`. 410 null path; 402 profile not 1, the file cannot be
// written, or a short write or failed close.
int SaveToFile(const SProfiles& p, int profile, const char* path);
// Reads a weighting-factor file into the user profile and selects it. 410
// null path; 402 profile not 1, a file that cannot be read, or any format
// error (the previous profile stays in force).
int LoadFromFile(SProfiles& p, int profile, const char* path);

// ---- Pieces of the file reader (exposed for tests) -----------------------

// A decimal text in units of 1/scale with at most `decimals` decimals (more
// are cut off, not rounded); ',' counts as '.', a leading '-' makes it
// negative, a leading '+' is refused. Once a '.' has been seen, the text
// ends before the digit that exceeds maxDigits digits in all. False for a
// text that is refused.
bool GetIntDecimalFromString(const std::string& text, int decimals, int maxDigits, std::int64_t scale,
                             std::int64_t* value);
// The longest leading decimal floating-point number of `text` (optional
// sign, digits, optional fraction and exponent); false when it starts with
// none.
bool ParseDecimalNumber(const std::string& text, double* value);
// Splits a complex number whose 'i' or 'j' has been removed into its real
// and imaginary texts; false when there is no split point (2.5 alone).
bool SplitComplex(const std::string& text, std::string* real, std::string* imaginary);

// The weighting-factor file text of a profile as the writer makes it.
std::string FormatFile(const tagMXSDK2FlickerSensitivityFactor& profile);
// Parses the text of a weighting-factor file into `out` (its vectors
// reserved to the point count). False for any format error.
bool ParseFile(const std::string& text, tagMXSDK2FlickerSensitivityFactor* out);

// Longest line (its end excluded) and size of a file that the reader takes.
constexpr std::size_t kMaxLineLength = 1024;
constexpr std::size_t kMaxFileSize = 64u * 1024u * 1024u;

}  // namespace flicker_profile

#endif
