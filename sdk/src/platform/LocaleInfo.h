// What the SDK asks of the user's locale.
#ifndef MXSDK2_PLATFORM_LOCALEINFO_H
#define MXSDK2_PLATFORM_LOCALEINFO_H

#include <string>

// The decimal separator of the user's locale (from the environment, as
// setlocale(LC_NUMERIC, "") would choose it) in UTF-8; "." when that locale
// is not available. Leaves the process's own locale alone.
std::string QueryUserDecimalSeparator();

#endif
