// Command texts and reply rules of the calibration commands: the targets of
// a user (Lv-xy) calibration, the store command and the ND-filter
// measurement's judgment. Internal to libMXSDK2.
#ifndef MXSDK2_CALIBRATIONTEXT_H
#define MXSDK2_CALIBRATIONTEXT_H

#include <ctime>
#include <string>

namespace calibration {

// Calibration colours, in the SDK's order.
enum Colour : int { kRed = 0, kGreen = 1, kBlue = 2, kWhite = 3 };

// The display-mode code sent with user-calibration commands: the colour
// modes 0, 1, 5 and 7 as they are, 9 as 8, every other mode 0.
int DisplayModeCode(int displayMode);

// A target value the instrument takes: -99999999.0 .. 999999999.0 (NaN and
// infinities refused).
bool IsTargetInRange(double value);

// A target value as its ten-character field: "%9.7f" cut to nine
// characters; the separator is not included.
std::string TargetField(double value);

// "URD,", "UGR,", "UBL," + code + x, y, Lv + CR for red, green and blue;
// "UWT," + channel + code + x, y, Lv + the local date and time + CR for
// white. The values must be in range.
std::string TargetCommand(int colour, int code, int channel, double x, double y, double lv, const std::tm& when);

// "ETR,<channel>,YYYY,MM,DD,hh,mm,ss" + CR.
std::string EnterCommand(int channel, const std::tm& when);

// The fixed date the store command carries when the instrument refuses the
// present one: 1 January 2023, 00:00:00.
std::tm FallbackDate();

// Mnemonic of the calibration measurement of a colour ("MRD", "MGR",
// "MBL", "MWT"); empty for another number.
const char* MeasureMnemonic(int colour);

// The percentage field of an ND measurement reply: its last three
// characters are not part of the number when it has four or more.
double NDPercentage(const char* token);

// Judgment of an ND measurement: 3 no light (X, Y and Z below 0.1), 1 too
// dark for the colour, 2 a ratio above 100 %, else 0.
int NDJudgment(int colour, double X, double Y, double Z, double percentage);

// The four ND calibration states of a "STR,14" number (digits per colour),
// in the SDK's colour order red, green, blue, white: 1 when the colour's
// digit is 2 or more.
void NDCalibStatus(long number, int* red, int* green, int* blue, int* white);

}  // namespace calibration

#endif
