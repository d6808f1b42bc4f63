// Numbers on the instrument's wire always have a '.' decimal mark, whatever
// locale the program that hosts the simulator has set: formatting and
// parsing run in the "C" locale, for the calling thread only.
#pragma once

#include <string>

namespace mxsim {
namespace detail {

// snprintf's text in the "C" locale.
std::string FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// strtod in the "C" locale.
double ParseC(const char* text, char** end);

}  // namespace detail
}  // namespace mxsim
