// English texts of SDK result codes and of per-measurement codes.
#include <cwchar>
#include <string>
#include "MXSDK2ResultCodes.h"

#include "MXSDK2Global.h"

namespace {

// Plain pair of code and text. The texts are string literals or constant arrays that live as long
// as the library, so Find can hand out their pointers and nobody has to free them.
struct CodeText {
    int code;
    const wchar_t* text;
};

// Searched from the top and the first match wins, so a code entered twice would show its upper
// text only. The search doesn't rely on the ascending order. The texts of 200, 300, 400 and 500
// end with a line break and stand as headings. The one for 500 must stay, because ResultText looks
// it up without a null check and puts it before the codes that have no entry.
const CodeText kResultTexts[] = {
    {0, L"No Error"},
    {200, L"Communication Port Error\n"},
    {201, L"--Invalid timeout specified.\n--Check device."},
    {202, L"--USB port open error.\n--Check device."},
    {203, L"--USB FIFO send open error.\n--Check device."},
    {204, L"--USB FIFO receive open error.\n--Check device."},
    {205, L"--USB DMA send open error\n--Check device."},
    {206, L"--USB DMA receive open error.\n--Check device."},
    {207, L"--Serial open.\n--Check device."},
    {208, L"--Set status error.\n--Check device."},
    {209, L"--Get status error.\n--Check device."},
    {210, L"--Usb written.\n--Check device."},
    {211, L"--Serial written.\n--Check device."},
    {212, L"--Serial already closed.\n--Check device."},
    {213, L"--USB read error\n--Check device."},
    {214, L"--Serial read.\n--Check device."},
    {215, L"--Serial read timeout.\n--Check device."},
    {216, L"--Serial read cancelled.\n--Check device."},
    {299, L"--Hardware inconsistent with parameters.\n--Check context."},
    {300, L"Ethernet port error.\n"},
    {301, L"--Failed to connect via ethernet.\n--Check device."},
    {302, L"--Failed to disconnect via ethernet.\n--Check device."},
    {303, L"--Failed to set up ethernet port.\n--Check device."},
    {304, L"--Ethernet port already closed.\n--Check device."},
    {305, L"--Failed to send command.\n--Check device."},
    {306, L"--Failed to read response.\n--Check device."},
    {307, L"--Timeout error.\n--Check device."},
    {308, L"--Ethernet read cancelled.\n--Check device."},
    {400, L"SDK command error.\n"},
    {401, L"--Cannot execute now.\n--Check context."},
    {402, L"--Invalid argument.\n--Check value."},
    {403, L"--Duplication of name or ID, etc.\n--Check context."},
    {404, L"--SDK has problem.\n--Restart SDK."},
    {405, L"--API failure.\n--Restart Program."},
    {406, L"--Cannot open data_file.\n--Check file name."},
    {407, L"--Invalid MX number.\n--Check value."},
    {408, L"--Invalid RS/USB ID.\n--Check value."},
    {409, L"--Invalid baud rate.\n--Check value."},
    {410, L"--Null pointer.\n--Check program."},
    {411, L"--Probe1 should be connected.\n--Check argument."},
    {412, L"--Probe not connected.\n--Check program."},
    {413, L"--Invalid x/y.\n--Check value."},
    {414, L"--Invalid Lv.\n--Check value."},
    {415, L"--Invalid color setting.\n--Check setting."},
    {416, L"--Invalid index.\n--Check value."},
    {417, L"--Invalid MX ID.\n--Check ID."},
    {418, L"--Invalid memory channel number.\n--Check value."},
    {419, L"--Invalid memory channel ID.\n--Check value."},
    {420, L"--ID is too long (>10).\n--Check value."},
    {421, L"--Invalid probe number.\n--Check value."},
    {422, L"--Invalid Probe ID.\n--Check value."},
    {423, L"--Data value is too low.\n--Check value."},
    {424, L"--Data value is too high.\n--Check value."},
    {425, L"--Nonexistent object.\n--Check program."},
    {426, L"--Measurement fail.\n--Check probe/display setting."},
    {427, L"--Port already used.\n--Check PortID."},
    {428, L"--Cannot cal channel 0.\n--Check program."},
    {429, L"--No output probes have been specified.\n--Check program."},
    {430, L"--Insufficient buffer.\n--Check program."},
    {431, L"--Invalid memory channel comment.\n--Check value or length."},
    {432, L"--Invalid sampling frequency and count combination.\n--Check program."},
    {433, L"--Command valid for body type only.\n--Check device."},
    {434, L"--Invalid config type or config type combination.\n--Check value."},
    {435, L"--Saving was cancelled by user."},
    {436, L"--Measurement in progress.\n--Check probe."},
    {437, L"--Device not found.\n--Check device."},
    {438, L"--Data not found.\n--Check device."},
    {439, L"--This device cannot be connected.\n--Check device type."},
    {440, L"--Command valid for probe type only.\n--Check context."},
    {441, L"--The operation could not be completed due to incorrect hardware setup.\n--Check hardware setup."},
    {442, L"--Invalid argument for current Display Mode.\n--Check setting."},
    {443, L"--User data was not set.\n--Check program."},
    {444, L"--Incorrect device\n--Check device."},
    {445, L"--The frequency is out of range.\n--Consider the obtained frequency."},
    {446, L"--This function is only available for MX-9 devices."},
    {447, L"--Calibration type of the arbitrary Calibration and the ND filter are different."},
    {448, L"--Memory channel list refused.\n--Check value."},
    {500, L"MX command error.\n"},
    {503, L"--Unacceptable calibration data.\n--Check value."},
    {504, L"--Unacceptable analog range data.\n--Check value."},
    {505, L"--Shortage of input values.\n--Retry the setting."},
    {506, L"--RGB+W matrix calibration error.\n--Check calibration data."},
    {510, L"--Invalid command.\n--Check program."},
    {515, L"--Hold error\n--Reset hold_mode."},
    {516, L"--Invalid memory data.\n--Check data file."},
    {520, L"--No sync_signal.\n--Input an external synchronization signal."},
    {521, L"--0-cal error: Failed to shade.\n--Retry 0-cal."},
    {522, L"--Data value is too high.\n--Set a color within MX's measuring range."},
    {523, L"--Data value is too low.\n--Perform zero_calibration."},
    {524, L"--Failed to calculate color temp.\n--Retry the measurement."},
    {531, L"--Failed to write or read memory.\n--Reconnect the probe."},
    {532, L"--Failed to write or read memory\n--Reconnect the probe."},
    {550, L"--Flicker Value is out of range."},
    {551, L"--Sync Freq of FMA Flicker is invalid.\n--Check the setting."},
    {552, L"--Flicker Meas brightness is too low."},
    {553, L"--Flicker error.\n--Check probe type."},
    {599, L"--System error.\n--Restart application and device."},
};

// Phrases of the combined measurement codes.
const wchar_t kProbeDiffers[] =
    L"The probe for user calibration/target color setting is different from the probe for measurement.";
// Used in two places: for bit 2 in CombinedText and as the second half of code 9 in
// MeasurementText.
const wchar_t kTemperature[] = L"Ambient temperature changed by a certain value since zero calibration.";
// The phrase for bit 4. Code 22 has its own wording in the table below, so a change here doesn't
// reach it.
const wchar_t kOutOfRange[] = L"Outside measurement range.";
const wchar_t kLowBattery[] = L"Low Battery.";
const wchar_t kOutOfSvmSpec[] = L"Out of SVM Spec.";
// Belongs to code 8 alone and to code 9 together with the temperature phrase. It is no part of the
// bit scheme in CombinedText.
const wchar_t kNoPeriodicity[] =
    L"Periodicity of the vertical synchronization frequency or light emission frequency was not "
    L"detected in the detectable range.";

// Holds the measurement codes whose text isn't built from bits. Code 0 has to be listed: the
// ranges in MeasurementText start at 1, so without this entry a normal completion would be shown
// as the bare number 0.
const CodeText kMeasurementTexts[] = {
    {0, L"Normal completion."},
    {8, kNoPeriodicity},
    {10, L"Problem with MX device.\nPlease check configuration or device conditions."},
    {20, L"Invalid synchronization frequency or over the frequency detection range."},
    {22, L"Over measurement range."},
    {50, L"Measurement value is over 999.9% in flicker mode."},
    {51, L"Invalid synchronization frequency or synchronization mode."},
    {53, L"Flicker sensor is being selected using a VP Probe."},
};

// N is deduced from the array, so the tables can grow without a separate size to maintain. A null
// result means that the code has no entry, and the callers then go on to their fallback rules.
template <std::size_t N>
const wchar_t* Find(const CodeText (&table)[N], int code)
{
    for (const CodeText& entry : table)
        if (entry.code == code)
            return entry.text;
    return nullptr;
}

std::wstring Decimal(int code) { return std::to_wstring(code); }

std::wstring ResultText(int code)
{
    // The table goes first, so a code within 501 to 559 that has its own entry, such as 503, keeps
    // that text and doesn't get the general one below.
    if (const wchar_t* text = Find(kResultTexts, code))
        return text;
    // The instrument's own ERnn codes without a text of their own: the
    // instrument's error text with the code, so the user sees what failed.
    if (code >= 501 && code <= 559)
        return std::wstring(Find(kResultTexts, 500)) + L"--Error code " + Decimal(code) + L".";
    // Unknown codes, negative ones included, come out as their digits, so the caller gets a text
    // that isn't empty.
    return Decimal(code);
}

// Codes 0-7, 64-71 and 80-87: the bits 1, 2 and 4 add the probe, temperature
// and range phrases; the 64 and 80 blocks end with the battery and SVM ones.
std::wstring CombinedText(int code)
{
    std::wstring text;
    // Puts one blank between two phrases and none before the first, whichever bits are set.
    const auto add = [&text](const wchar_t* phrase) {
        if (!text.empty())
            text += L' ';
        text += phrase;
    };
    // The bits can be tested on the whole code, because 64 and 80 are multiples of 8 and leave the
    // low three bits alone. For example, 67 is 64 + 2 + 1 and gives the probe, temperature and
    // battery phrases in that order.
    if (code & 1)
        add(kProbeDiffers);
    if (code & 2)
        add(kTemperature);
    if (code & 4)
        add(kOutOfRange);
    // The higher block must be tested first, since codes from 80 up also satisfy the test for 64.
    // For example, 85 is 80 + 4 + 1 and gives the probe, range and SVM phrases, without the
    // battery one.
    if (code >= 80)
        add(kOutOfSvmSpec);
    else if (code >= 64)
        add(kLowBattery);
    return text;
}

std::wstring MeasurementText(int code)
{
    // Exact entries take precedence over the bit rules below.
    if (const wchar_t* text = Find(kMeasurementTexts, code))
        return text;
    // Just these three blocks follow the bit scheme. Codes between them, such as 72 to 79, must
    // stay out, because CombinedText would give them a battery text.
    if ((code >= 1 && code <= 7) || (code >= 64 && code <= 71) || (code >= 80 && code <= 87))
        return CombinedText(code);
    // Has to be handled by itself: read as bits, 9 would set bit 1 and name the probe, whereas its
    // text is that of code 8 followed by the temperature phrase.
    if (code == 9)
        return std::wstring(kNoPeriodicity) + L' ' + kTemperature;
    return Decimal(code);
}

// The length is counted in wide characters, not bytes, and includes the terminating null. It is
// the capacity on entry. If that is too small, it receives the size needed and the buffer is left
// untouched; on success it keeps the value the caller passed.
int CopyOut(const std::wstring& text, wchar_t* buffer, size_t* length)
{
    const size_t needed = text.size() + 1;
    // For example, "No Error" has 8 characters and needs 9. A capacity of 8 is refused and comes
    // back as 9, with which a second call succeeds.
    if (*length < needed) {
        *length = needed;
        return kMxErrBufferTooSmall;
    }
    // The count includes the terminator, which c_str() supplies, so the buffer ends up as a
    // complete string.
    wmemcpy(buffer, text.c_str(), needed);
    return 0;
}

}  // namespace

extern "C" {

// The language argument is ignored; the text is English whatever is passed. To ask for the size
// needed, pass a real buffer with a length of 0, because a null buffer is refused before any size
// is worked out.
MXSDK2_API int MXSDK2_GetLocalizedErrorMsgFromErrorCode(int /*language*/, int code, wchar_t* buffer, size_t* length)
{
    if (!buffer || !length)
        return kMxErrNullPointer;
    return CopyOut(ResultText(code), buffer, length);
}

// Measurement codes are numbered separately from result codes, so the two functions can't stand in
// for each other: 50 is a flicker text here but has no entry among the result texts. Buffer and
// length follow the same rules as above.
MXSDK2_API int MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode(int /*language*/, int code, wchar_t* buffer,
                                                                   size_t* length)
{
    if (!buffer || !length)
        return kMxErrNullPointer;
    return CopyOut(MeasurementText(code), buffer, length);
}

}  // extern "C"
