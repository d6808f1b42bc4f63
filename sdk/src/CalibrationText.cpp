/*
 * Builds the calibration command lines, each closed by a CR, and judges the numbers that come
 * back. TargetCommand joins three TargetField texts, adding channel and date for white only.
 * Formatting goes through the "C" locale, since a decimal comma would read as a field separator.
 */
#include "CalibrationText.h"

#include <cmath>
#include <cstring>

#include "CLocaleText.h"

namespace calibration {

namespace {

std::string Date(const std::tm& t)
{
    return FormatCString("%04d,%02d,%02d,%02d,%02d,%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                         t.tm_min, t.tm_sec);
}

}  // namespace

int DisplayModeCode(int displayMode)
{
    switch (displayMode) {
        case 0:
        case 1:
        case 5:
        case 7:
            return displayMode;
        case 9:
            return 8;
        default:
            return 0;
    }
}

bool IsTargetInRange(double value) { return value >= -99999999.0 && value <= 999999999.0; }

// The cut drops decimals rather than rounding: 12.5 prints as "12.5000000" and becomes
// "12.500000". Within IsTargetInRange the whole part has at most nine characters, sign included,
// so no integer digit is lost.
std::string TargetField(double value) { return FormatCString("%9.7f", value).substr(0, 9); }

std::string TargetCommand(int colour, int code, int channel, double x, double y, double lv, const std::tm& when)
{
    const std::string values = TargetField(x) + "," + TargetField(y) + "," + TargetField(lv);
    if (colour == kWhite)
        return FormatCString("UWT,%d,%d,", channel, code) + values + "," + Date(when) + "\r";
    static const char* const kMnemonics[] = {"URD", "UGR", "UBL"};
    // White has returned above, so this guards the index into the three mnemonics.
    if (colour < kRed || colour > kBlue)
        return std::string();
    return FormatCString("%s,%d,", kMnemonics[colour], code) + values + "\r";
}

std::string EnterCommand(int channel, const std::tm& when)
{
    return FormatCString("ETR,%d,", channel) + Date(when) + "\r";
}

std::tm FallbackDate()
{
    std::tm t{};
    t.tm_year = 2023 - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    return t;
}

const char* MeasureMnemonic(int colour)
{
    static const char* const kMnemonics[] = {"MRD", "MGR", "MBL", "MWT"};
    return colour >= kRed && colour <= kWhite ? kMnemonics[colour] : "";
}

double NDPercentage(const char* token)
{
    if (token == nullptr)
        return 0.0;
    std::string text(token);
    // "1234567" is read as 1234, while a token of three characters or fewer is parsed whole.
    if (text.size() >= 4)
        text.resize(text.size() - 3);
    return CTextToDouble(text.c_str());
}

int NDJudgment(int colour, double X, double Y, double Z, double percentage)
{
    // Tested first, because values this low would also count as too dark below. Darkness in turn
    // outranks the ratio: green with Y 41.9 and 120 % gives 1, not 2.
    if (X < 0.1 && Y < 0.1 && Z < 0.1)
        return 3;
    if ((colour == kRed && X < 23.0) || (colour == kGreen && Y < 42.0) || (colour == kBlue && Z < 43.0) ||
        (colour == kWhite && Y < 80.0))
        return 1;
    if (percentage > 100.0)
        return 2;
    return 0;
}

void NDCalibStatus(long number, int* red, int* green, int* blue, int* white)
{
    // For 2103 white (2) and blue (3) give 1, red (1) and green (0) give 0. Null outputs are
    // skipped.
    const auto digit = [number](long unit) { return (number / unit) % 10 >= 2 ? 1 : 0; };
    if (red != nullptr)
        *red = digit(100);
    if (green != nullptr)
        *green = digit(10);
    if (blue != nullptr)
        *blue = digit(1);
    if (white != nullptr)
        *white = digit(1000);
}

}  // namespace calibration
