// Helpers shared by the instrument, probe and memory objects: reply status
// and tokenisers, text utilities, the instrument's fixed measurement rules
// (time-outs, flicker spectrum axes, display modes, firmware versions,
// luminance units) and the locale rules of the CSV writers. Internal to
// libMXSDK2.
#ifndef MXSDK2_OTHER_H
#define MXSDK2_OTHER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SMxStatus;

// ---------------------------------------------------------------------------
// Replies
//
// A reply line is "OK" or "ER", two digits, then comma-separated fields, and
// ends with CR. The tokenisers split a reply in place: separators are
// overwritten with NUL, tokens[] receives the offset of each token and
// lineStarts[] the index (into tokens[]) of the first non-empty token of each
// line. Both arrays need room for maxTokens entries. Only buffer[0, length)
// is read or written. Scanning stops after `lines` CRs (lines <= 0: no such
// stop) and at the first character of token number maxTokens, so the last
// token runs to the next NUL in the buffer. A length or maxTokens below 1
// gives 0 and leaves the buffer untouched. The result is the token count.
// ---------------------------------------------------------------------------

struct SCmndStatus {
    int32_t status;  // 0 when the line begins with "OK", else 1
    int32_t code;    // the number after the two status letters, 99 when none
};

// Reads the status at the start of a NUL-terminated line. A null line counts
// as an empty one (status 1, code 99).
void GetStatus(const char* line, SCmndStatus* status);

// Separators NUL, blank, comma, semicolon, '[', ']', '_'; runs of separators
// give no empty tokens.
int GetToken(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts);

// For replies whose first value holds two fields without a separator (the
// value after "OKnn," is split after its third character): unless offset 4
// or 8 holds a CR, the text from offset 8 on moves one place on (within
// length) and a comma goes to offset 8; then GetToken.
int GetTokenSpecial(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts);

// Only the bytes at offsets 4, 15, 26, ... separate (fields of 10-character
// channel IDs); the grid runs through the whole buffer.
int GetTokenChannelNames(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts);

// As GetToken for the first six separators of a line; the rest of the line
// is one token that keeps its separators.
int GetTokenForMSR(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts);

// Only offset 4 separates: the rest of each line is one token.
int GetTokenChannelCmt(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts);

// Only commas separate and empty fields count; the comma that follows the
// seventh token opens a 10-character field and the comma after the eighth a
// 50-character field, inside which commas are text.
int GetTokenBlanks(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts);

// Separators NUL, comma, semicolon, '[', ']', '_' (blank is text); empty
// fields count. A comma whose following token number is an ID position
// (position + running offset) opens a 10-character ID field that is taken
// as text; the running offset starts at `first` and grows by `step` after
// each ID field, by `stepAfterTen` after every tenth.
int GetTokenWithChId(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts, int first,
                     int step, int stepAfterTen, const std::vector<int>& idPositions);

// True when some position + offset equals tokenNumber.
bool isIgnoreIndex(int tokenNumber, int offset, const std::vector<int>& positions);

// Separators NUL, comma, semicolon, '[', ']', '_' (blank is text); a
// separator right after a NUL records an empty token at its offset.
int GetTokenCountEmpty(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts);

// As GetTokenCountEmpty over the GetToken separators less those in `kept`;
// NUL is text here.
int GetTokenUsingExcludedDelims(char* buffer, int length, int lines, int* tokens, int maxTokens, int* lineStarts,
                                const char* kept);

// Copy of text without the leading and trailing characters found in
// `characters`.
std::string trim(const std::string& text, const std::string& characters);

// Byte length of text in the multibyte form of the current C locale, up to
// the first character that cannot be converted.
int GetMbsLenFromWcs(const std::wstring& text);

// Converts text into buffer (no terminating NUL) and returns the bytes
// written; -1 with the whole buffer zeroed when a character cannot be
// converted or the output would not fit in size bytes.
int GetMbsFromWcs(const std::wstring& text, char* buffer, std::size_t size);

// ---------------------------------------------------------------------------
// Measurement rules of the instruments
// ---------------------------------------------------------------------------

// Display modes (0..15): 0 Lv,x,y; 1 Tcp,duv; 2-4 analog; 5 u',v'; 6 FMA (ADC);
// 7 X,Y,Z; 8 JEITA (ADC); 9 dominant wavelength; 10 waveform (ADC); 11 FMA
// (AFE); 12 JEITA (async AFE); 13 waveform (async AFE); 14 VRR (ADC); 15 VRR
// (AFE).
bool IsDisplayModeColorType(int mode);
bool IsDisplayModeAnalogType(int mode);
bool IsDisplayModeFlickerType(int mode);
bool IsDisplayModeADCMeasType(int mode);
bool IsDisplayModeAFEMeasType(int mode);
bool IsDisplayModeFMA(int mode);
bool IsDisplayModeJEITA(int mode);
bool IsDisplayModeVRR(int mode);
bool IsDisplayModeWVFM(int mode);
bool IsDisplayModeAsyncAFE(int mode);

// 1 fL = 3.426259099632 cd/m2.
double convertLvFromFlToCdm2(double lv);
double convertLvFromCdm2ToFl(double lv);
// Stores value in the output of its own unit and the converted value in the
// other; a null output is skipped.
void convertLvFromUnitAndStore(bool valueIsFL, double value, double* cdm2, double* fl);

// Reply time-outs in ms, never below 15000. circuit 1 is the flicker (ADC)
// circuit, 0 the XYZ (AFE) circuit; sync is the sync mode as a number, or the
// manual sync frequency.
int ComputeColorMeasTimeoutMs(int averagingMode, double sync, int averagingCount, int halve);
int ComputeFMAMeasTimeoutMs(int circuit, double sync, int averagingCount);
int ComputeJEITAMeasTimeoutMs(int circuit, double resolution);
int ComputeWaveformMeasTimeoutMs(int circuit, int sampleCount, int multiplier, bool samplingGiven, bool unitInterval);
int ComputeVRRMeasTimeoutMs(int circuit, int sampleCount, int multiplier, double interval, bool samplingGiven);

// Frequency axis of a flicker spectrum: point count, first and last
// frequency and step. 0, or 410 (null output), 402 (circuit or step out of
// range), 400 (sample exponent not allowed); nothing is written on failure.
int DeriveFlickerParams(int circuit, double step, int sampleExponent, int* count, double* first, double* last,
                        double* stepOut, int modeCode, bool sensor1, bool mx9a);
int DeriveJEITAFlickerParams(int circuit, double resolution, int sampleExponent, int* count, double* first,
                             double* last, double* stepOut, bool sensor1, bool mx9a);
int DeriveWaveformFlickerParams(int circuit, double step, int sampleExponent, int* count, double* first, double* last,
                                double* stepOut, bool mx9a);

// Firmware versions "Ver.a.bb.cccc". GetVersionComponents gives 0, or 1 when
// the text does not have that form (nothing written then). A comparison with
// a text that does not have the form is false.
int GetVersionComponents(const char* version, int* major, int* minorTens, int* minorUnits, int* build);
bool IsFWVersionGreaterOrEqualTo(const char* version, const char* reference);
bool IsFWVersionGreaterThan(const char* version, const char* reference);
bool IsFWVersionWithinMinAndMax(const char* version, const char* minimum, const char* maximum);

// Gives every field of the snapshot its "not read" value.
void InitMxStatus(SMxStatus& status);

// ---------------------------------------------------------------------------
// Locale rules of the CSV files that the SDK writes
// ---------------------------------------------------------------------------

// Where the user's locale writes decimal commas, numbers get the locale's
// separator and fields are separated by semicolons. The locale is asked once
// per process, at the first call of any of these functions.
class Formatter {
public:
    static constexpr char DOT = '.';
    static constexpr char COMMA = ',';
    static constexpr char SEMICOLON = ';';

    // True when the locale's decimal separator is exactly ",".
    static bool shouldUseDecimalComma();
    // ';' with decimal commas, else ','.
    static char getLocalizedCsvSeparator();
    // Every ',' becomes ';' with decimal commas.
    static std::string getLocalizedCsv(const std::string& text);
    static std::wstring getLocalizedCsv(const std::wstring& text);
    // Every '.' between two digits becomes the locale's decimal separator.
    static std::string getLocalizedString(const std::string& text);
    static std::wstring getLocalizedString(const std::wstring& text);
    // Replaces each occurrence of find that is neither at the first nor at the
    // last position and has a digit before it and after its first character.
    static void replaceDecimalSeparator(std::string& text, const std::string& find, const std::string& put);
    static void replaceDecimalSeparator(std::wstring& text, const std::wstring& find, const std::wstring& put);

private:
    // The locale's decimal separator in UTF-8, asked for once.
    static const std::string& decimalSeparator();
};

#endif
