// Rules of the instrument object's setting and raw-command families that
// need no instrument: how a raw command line is classified and how many
// reply lines it gets, the frequency and analog-range texts of the
// commands, the JEITA and waveform sampling rules, and the probe-list
// texts and line speeds that the start-up and the searches share. Internal
// to libMXSDK2.
#ifndef MXSDK2_MXIMPLRULES_H
#define MXSDK2_MXIMPLRULES_H

#include <string>
#include <vector>

namespace mxrules {

// ---- Raw commands ---------------------------------------------------------------

// The text starts with "MES,".
bool CommandHasMES(const char* text);
// The text is "TMS," followed only by digits, blanks, LF and CR whose digits
// add up to 0 or 1; `on` then tells which. A digit sum of 2 or more gives
// false with `on` false; any other text leaves `on` as it was.
bool CommandHasTMS(const char* text, bool& on);

// Bytes of the reply area of a raw command (the NUL included).
constexpr int kRawReplyBytes = 30000;
// Longest raw command text (without its CR) is one less than this.
constexpr int kRawCommandBytes = 3000;

// How the reply of a raw command line is read.
struct RawReadPlan {
    int lines = 1;  // -1: everything until the time-out
    int timeoutMs = 0;
    bool perProbe = false;  // one line per probe of the probe list
};
// By the first three characters of the line: "DTR" to the time-out, "SDR"
// 11 lines, "LDG" 11 per log entry (the number after the last ','), the
// measurement and data commands one line per probe, anything else one.
// No plan asks for more lines than the reply area can hold.
RawReadPlan PlanRawRead(const char* line);
// Probes in a probe list text ("1310" is three probes: 1, 3 and 10).
int ProbeListCount(const std::string& list);

// ---- Probe lists and line speeds ------------------------------------------------------

// The probe numbers of a connected-probe text, in its order: "1" followed
// by "0" is probe 10, "1".."9" are themselves, anything else is skipped.
std::vector<int> ProbeNumbersOfText(const std::string& text);
// The items of a probe list given by the caller: tokens separated by
// blanks, each the first time it appears.
std::vector<std::string> ProbeListItems(const std::string& list);
// One of the line speeds the instruments' serial ports take.
bool IsListedBaudRate(int rate);

// ---- Sync frequencies --------------------------------------------------------------

// The texts of "SCS": the frequency with one decimal more than is kept and
// the last character cut off (the MX-9 family keeps 6 decimals, the others
// 2 for the internal and 1 for the manual sync). False when the text does
// not carry the value (more decimals than the form keeps): nothing is sent.
bool InternalSyncText(bool mx9, double frequency, std::string* text);
bool ManualSyncText(bool mx9, double frequency, std::string* text);

// ---- Analog display ranges -----------------------------------------------------------

// The value has at most one decimal.
bool HasOneDecimal(double value);
// One value of "ARS,<plus>,<minus>": "%2d" from 10 up, else "%3.1f". False
// when the text does not carry the value (12.7 would go out as 12).
bool AnalogRangeText(double value, std::string* text);
// The range of "ARS,<range>" (FMA): "%2d" above 9.95, else "%3.1f"; false
// when the text does not carry the value (9.96 would go out as " 9").
bool FMAAnalogRangeText(double value, std::string* text);

// ---- JEITA flicker ------------------------------------------------------------------

// low <= x <= high, or x within the tolerance of either bound.
bool IsWithinRange(double x, double low, double high, double tolerance);
// One of the 22 frequency resolutions of the resolution mode (within 1e-10).
bool IsJEITAFrequency(double frequency);
// The sampling index for a resolution (0 when the table has none).
int JEITAIndexFor(bool adcCircuit, bool expanded, double frequency);
// The sampling interval 1000 / (frequency * 2^index) ms is not shorter
// than the circuit's shortest.
bool IsJEITAIntervalPossible(bool adcCircuit, bool expanded, double frequency, int index);
// False for the AFE pairs that expanded sampling numbers refuse.
bool IsValidFreqSampleCombinationAFE(bool expanded, double frequency, int index);

// ---- Waveform -----------------------------------------------------------------------

// n is a power of two; *exponent = floor(log2 n), -1 for n <= 0. False for
// a null exponent.
bool isPowerOf2(int n, int* exponent);
// SDK filter type -> the calculation object's filter type; 3 above 7.
int ConvertWFFilterTypeValue(int type);
// The sampling exponent of the synchronous waveform setting is allowed for
// the circuit (1 ADC, 0 AFE).
bool IsWaveformExponentAllowed(int circuit, int exponent, bool expanded);
// The exponent stored for a sampling number given directly: floor(log2 n)
// from 64 up, else 6.
int ExponentOfSampleCount(int count);

// ---- Frequencies written with one decimal ("VCS", asynchronous "WCS") ----------------

// The value plus 0.001 with one decimal, as those commands write it; false
// when the text does not carry the value.
bool OneDecimalFrequencyText(double frequency, std::string* text);

// ---- Reply forms --------------------------------------------------------------------

// The status field of a reply line: "OK" or "ER" and two decimal digits,
// nothing more.
bool IsReplyStatusField(const char* field);

// The forms of a measurement reply line, each with the number of fields it
// has (its status field included):
//   Colour        "OKnn,<label>,X,Y,Z,dT"                      6
//   Combined      "OKnn,<label>,a,b,c,d,dT,FMA,X,Y,Z"          11
//   Long          the same without the combined values         7 to 11
//   LongFma       as Long, the FMA value (field 7) read         8 to 11
//   RateAndCount  "OKnn,<sampling frequency>,<count>"           3 (MX-9 family)
//   Count         "OKnn,<count>"                                2 (MX-7 series)
enum class MeasureLineForm { Colour, Combined, Long, LongFma, RateAndCount, Count };
// A line of `fields` fields fits the form.
bool FitsMeasureLineForm(MeasureLineForm form, int fields);
// The form's field 1 is the probe label.
bool HasProbeLabel(MeasureLineForm form);
// The label "P<n>" names probe n: "P1" .. "P10", nothing before or after.
bool LabelNamesProbe(const char* label, int probe);

}  // namespace mxrules

#endif
