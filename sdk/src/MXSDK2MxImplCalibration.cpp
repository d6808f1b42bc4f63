// Calibration: the analyzer calibration of the analog display modes, the
// user (Lv-xy) calibration of a memory channel with its measurements, the
// store command and the read-outs of the calibration kinds and ND states.
// The instrument's start-up leaves both calibration modes.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>

#include "CLocaleText.h"
#include "CalibrationText.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2MxImplInternal.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ResultCodes.h"

// Runs calibrations by sending short text commands and keeping flags of how far each one has come.
// A command method usually takes the connection lock, checks the display mode and those flags,
// talks to the instrument, and changes the flags only after the instrument accepts. The measuring
// overloads differ in checks and command text, then share CalibMeasureReply, which stores the
// readings in the display probe. Enter reads the collected flags to decide whether storing is
// allowed and clears them afterwards. The mode flags are mirrored in the display probe when there
// is one, so both copies must change together.
MXSDK2ProbeImpl* MXSDK2MxImpl::DisplayProbe()
{
    if (m_pMemory == nullptr)
        return nullptr;
    auto it = m_mapProbe.find(m_pMemory->GetDisplayProbeNo());
    return it == m_mapProbe.end() ? nullptr : it->second;
}

// There is no check of the display mode or of a running calibration, so the command may be sent
// when the mode is already off.
int MXSDK2MxImpl::ResetAnalyzerCalMode()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "CAL,0");
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.analyzerCalMode = 0;
    for (int& done : m_sPrptyMxStatus.analyzerCalColorDone)
        done = 0;
    // Without a display probe there is no second copy to clear, and the reset still succeeds.
    if (MXSDK2ProbeImpl* probe = DisplayProbe())
        probe->m_nAnalyzerCalMode = 0;
    return kMxOk;
}

// Abandons a user calibration. Both sets of colour flags have to go along with the mode, because
// Enter compares them with it.
int MXSDK2MxImpl::ResetLvxyCalMode()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "UCS,0");
    if (rc != kMxOk)
        return rc;
    m_nLvxyCalMode = 0;
    for (int& done : m_aLvxyCalDone)
        done = 0;
    // A leftover white flag would block a later Enter: with the mode at 0 and slot 0 at 1, the two
    // no longer agree and Enter returns kMxErrNotNow.
    for (int& done : m_aNDMeasured)
        done = 0;
    if (MXSDK2ProbeImpl* probe = DisplayProbe())
        probe->m_nLvxyCalMode = 0;
    return kMxOk;
}

// ---------------------------------------------------------------- analyzer and user calibration
//
// The calibration window runs a user calibration of a memory channel as
// SetLvxyCalMode - CalibMeasure (optional) - SetLvxyCalData for red, green,
// blue, then white - Enter (or ResetLvxyCalMode to abandon it); an analyzer
// calibration as SetAnalyzerCalMode - SetAnalyzerCalData for each colour -
// Enter. A failed command leaves every flag as it was.

namespace {

constexpr int kZeroCalDue = 0x02;  // OK code bit: zero calibration is due
constexpr int kWarning = 0x04;     // OK code bit of the averaged measurement
// The wait is multiplied by the number of measurements: 10 give 1200000 ms, or 20 minutes, and the
// limit of 25 gives 50 minutes.
constexpr int kPerMeasurementMs = 120000;

// localtime_r writes into the local structure instead of the shared buffer that localtime uses, so
// other threads cannot overwrite the result.
std::tm LocalNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

// Maps a colour to its place in the flag arrays. White takes slot 0, and red 0, green 1 and blue 2
// move up to slots 1, 2 and 3. Flags must be set and read through this mapping, not with the
// colour number itself.
int MXSDK2MxImpl::CalFlag(int colour) { return colour == calibration::kWhite ? 0 : colour + 1; }

int MXSDK2MxImpl::CurrentChannel(int* channel)
{
    if (m_pMemory == nullptr)
        return kMxErrInternal;
    return m_pMemory->get_ChannelNO(channel);
}

// Takes the longest of 15000 ms, the instrument's time and the display probe's time. With 10000
// for the instrument and 20000 for the probe the result is 20000; without a probe it would be
// 15000.
int MXSDK2MxImpl::ColourMeasTimeoutMs()
{
    int timeoutMs = std::max(15000, m_sPrptyMxStatus.colorMeasTimeoutMs);
    if (MXSDK2ProbeImpl* probe = DisplayProbe())
        timeoutMs = std::max(timeoutMs, probe->m_sMxStatus.colorMeasTimeoutMs);
    return timeoutMs;
}

int MXSDK2MxImpl::SetAnalyzerCalMode()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsDisplayModeAnalogType(m_sPrptyMxStatus.displayMode))
        return kMxErrNotNow;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "CAL,1");
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.analyzerCalMode = 1;
    if (MXSDK2ProbeImpl* probe = DisplayProbe())
        probe->m_nAnalyzerCalMode = 1;
    return kMxOk;
}

int MXSDK2MxImpl::SetAnalyzerCalData(int colour)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_sPrptyMxStatus.analyzerCalMode != 1)
        return kMxErrNotNow;
    // The cast turns a negative number into a very large one, so this one comparison refuses both
    // -1 and 4 before the value is used as an index.
    if (static_cast<unsigned>(colour) > 3u)
        return kMxErrAnalyzerColor;
    static const char* const kCommands[] = {"RED", "GRN", "BLU", "WHT"};
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "%s", kCommands[colour]);
    if (rc != kMxOk)
        return rc;
    m_sPrptyMxStatus.analyzerCalColorDone[CalFlag(colour)] = 1;
    return kMxOk;
}

// Stores the calibration. The display mode decides which flags must be complete; after the
// instrument accepts, the memory object is updated and the calibration state is cleared.
int MXSDK2MxImpl::Enter()
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const int mode = m_sPrptyMxStatus.displayMode;
    const int white = CalFlag(calibration::kWhite);
    if (IsDisplayModeFlickerType(mode))
        return kMxErrNotNow;
    if (IsDisplayModeColorType(mode)) {
        // A white target and a finished ND measurement of white count alike; the other three
        // colours are not tested here.
        const bool target = m_aLvxyCalDone[white] != 0 || m_aNDMeasured[white] != 0;
        // The mode and the white flag must agree. Mode 1 with white done passes, and so does mode
        // 0 with no white, but mode 1 without white is refused.
        if ((m_nLvxyCalMode != 0) != target)
            return kMxErrNotNow;
    }
    if (IsDisplayModeAnalogType(mode)) {
        if (m_sPrptyMxStatus.analyzerCalMode != 1)
            return kMxErrNotNow;
        // An analyzer calibration needs all its colours, so a single flag that is not 1 stops the
        // command before anything is sent.
        for (int done : m_sPrptyMxStatus.analyzerCalColorDone)
            if (done != 1)
                return kMxErrNotNow;
    }
    const std::tm now = LocalNow();
    int channel = 0;
    int rc = CurrentChannel(&channel);
    if (rc != kMxOk)
        return rc;
    // Wrapped up so that the same channel can be sent a second time with another date.
    const auto send = [&](const std::tm& when) {
        const std::string command = calibration::EnterCommand(channel, when);
        Reply reply;
        // The last character of the built command is dropped before Exchange gets it. The text
        // goes in through "%s", so a percent sign in it would not be taken as a format.
        return Exchange(reply, 1, -1, "%s", command.substr(0, command.size() - 1).c_str());
    };
    rc = send(now);
    // An instrument that refuses the date of today gets a fixed one.
    if (rc == kMxInstrumentErrorBase + 10)
        rc = send(calibration::FallbackDate());
    if (rc != kMxOk)
        return rc;
    // The flags are cleared only after this succeeds; a failure returns with the calibration still
    // marked as running.
    rc = m_pMemory != nullptr ? m_pMemory->UpdateCalData(false, true) : kMxErrInternal;
    if (rc != kMxOk)
        return rc;
    m_nLvxyCalMode = 0;
    m_sPrptyMxStatus.analyzerCalMode = 0;
    for (int& done : m_aLvxyCalDone)
        done = 0;
    for (int& done : m_aNDMeasured)
        done = 0;
    for (int& done : m_sPrptyMxStatus.analyzerCalColorDone)
        done = 0;
    if (MXSDK2ProbeImpl* probe = DisplayProbe()) {
        probe->m_nLvxyCalMode = 0;
        probe->m_nAnalyzerCalMode = 0;
    }
    // GetNDCalibKind calls TakeLock again inside this method's own lock scope. By now the
    // instrument has accepted the calibration and the flags are cleared, so kMxErrCalibrationType
    // reports differing kinds but undoes nothing.
    if (m_bMX9Series) {
        int kind = 0;
        int ndKind = 0;
        GetNDCalibKind(channel, &kind, &ndKind);
        if (kind != ndKind)
            return kMxErrCalibrationType;
    }
    return kMxOk;
}

// Needs two exchanges, CMR for the calibration kind and TDR for the ND kind. The first output is
// written before the second exchange, so after an error calibrationKind may be new while ndKind is
// unchanged.
int MXSDK2MxImpl::GetNDCalibKind(int channel, int* calibrationKind, int* ndKind)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (static_cast<unsigned>(channel) > 99u)
        return kMxErrMemoryChannel;
    if (calibrationKind == nullptr || ndKind == nullptr)
        return kMxErrNullPointer;
    Reply reply;
    int rc = Exchange(reply, 1, -1, "CMR,%d", channel);
    if (rc != kMxOk)
        return rc;
    *calibrationKind = CTextToInt(reply.Token(1));
    // The channel's record holds an ID and a comment with commas of their own.
    char command[kCommandBufferSize];
    if (!FormatCommand(command, sizeof command, "TDR,%d,2,%d", channel,
                       calibration::DisplayModeCode(m_sPrptyMxStatus.displayMode)))
        return kMxErrInvalidArgument;
    // The buffer still holds the CMR answer and is emptied before it is used again.
    std::memset(reply.text, 0, sizeof reply.text);
    rc = ExchangeCommand(*m_pConnectionHandle, command, reply.text, reply.capacity, 1, -1);
    if (rc != kMxOk)
        return rc;
    // The tokens must be rebuilt from the new text before Token(39) is read, since they were last
    // cut from the CMR reply.
    reply.count = GetTokenBlanks(reply.text, static_cast<int>(reply.capacity), 1, reply.tokens, reply.tokenLimit,
                                 reply.lineStarts);
    // ExchangeCommand's result and the status in the reply are judged separately here, as this
    // path does not go through Exchange.
    rc = ReplyResult(reply.text, &reply.status);
    if (rc != kMxOk)
        return rc;
    *ndKind = CTextToInt(reply.Token(39));
    return kMxOk;
}

int MXSDK2MxImpl::SetLvxyCalMode() { return SetLvxyCalMode(false, m_bMX9Series); }

// Choosing whether ND is disabled is for the MX9 series alone; the overload without arguments
// works on the others too and treats them as not capable of ND.
int MXSDK2MxImpl::SetLvxyCalMode(bool disableND)
{
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    return SetLvxyCalMode(disableND, true);
}

int MXSDK2MxImpl::SetLvxyCalMode(bool disableND, bool ndCapable)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    const bool ndEnabled = !disableND && ndCapable;
    if (!IsDisplayModeColorType(m_sPrptyMxStatus.displayMode))
        return kMxErrNotNow;
    int channel = 0;
    int rc = CurrentChannel(&channel);
    if (rc != kMxOk)
        return rc;
    // Channel 0 is refused before any command is sent, so user calibration mode is entered only
    // with another channel selected.
    if (channel == 0)
        return kMxErrChannelZero;
    int mode = 1;
    Reply reply;
    // Disabling ND needs UCS,2, and UCS,1 has to come first if the mode is still off. Starting
    // from 0 the instrument gets UCS,1 then UCS,2; with the mode already on it gets UCS,2 alone.
    // In the other cases a single UCS,1 is sent.
    if (ndCapable && disableND) {
        mode = 2;
        if (m_nLvxyCalMode == 0) {
            rc = Exchange(reply, 1, -1, "UCS,1");
            if (rc != kMxOk)
                return rc;
        }
    }
    rc = Exchange(reply, 1, -1, "UCS,%d", mode);
    if (rc != kMxOk)
        return rc;
    m_bNDEnabled = ndEnabled;
    m_nLvxyCalMode = 1;
    if (MXSDK2ProbeImpl* probe = DisplayProbe())
        probe->m_nLvxyCalMode = 1;
    return kMxOk;
}

// Sends the target values of one colour. Within the user mode they are only marked as done and
// wait for Enter; outside it, white takes effect on its own.
int MXSDK2MxImpl::SetLvxyCalData(int colour, double x, double y, double lv)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsDisplayModeColorType(m_sPrptyMxStatus.displayMode))
        return kMxErrNotNow;
    if (static_cast<unsigned>(colour) > 3u)
        return kMxErrInvalidArgument;
    // White alone may be set without the user mode: a single-point
    // calibration of the channel at once.
    if (colour != calibration::kWhite && m_nLvxyCalMode == 0)
        return kMxErrNotNow;
    if (!calibration::IsTargetInRange(x) || !calibration::IsTargetInRange(y))
        return kMxErrTargetChromaticity;
    if (!calibration::IsTargetInRange(lv))
        return kMxErrTargetLuminance;
    int channel = 0;
    // The channel is looked up for white alone; for the other colours TargetCommand is given 0.
    if (colour == calibration::kWhite) {
        const int rc = CurrentChannel(&channel);
        if (rc != kMxOk)
            return rc;
    }
    // The handle is dereferenced below, so a missing connection has to be caught here.
    if (!m_pConnectionHandle)
        return kMxErrNotNow;
    const std::string command = calibration::TargetCommand(
        colour, calibration::DisplayModeCode(m_sPrptyMxStatus.displayMode), channel, x, y, lv, LocalNow());
    Reply reply;
    std::memset(reply.text, 0, sizeof reply.text);
    int rc = ExchangeCommand(*m_pConnectionHandle, command.c_str(), reply.text, reply.capacity, 1, -1);
    if (rc != kMxOk)
        return rc;
    reply.Cut(1);
    rc = ReplyResult(reply.text, &reply.status);
    // The instrument's error 3 gets the same code as the local luminance check, so callers handle
    // one error for both.
    if (rc == kMxInstrumentErrorBase + 3)
        return kMxErrTargetLuminance;
    if (rc != kMxOk)
        return rc;
    if (m_nLvxyCalMode != 0) {
        m_aLvxyCalDone[CalFlag(colour)] = 1;
        return kMxOk;
    }
    // No Enter follows a white set outside the user mode, so the memory object is updated at once.
    return m_pMemory != nullptr ? m_pMemory->UpdateCalData(false, true) : kMxErrInternal;
}

// Sends a measuring command and spreads its reply over the probe and the outputs. The form selects
// the token layout and the error handling: 4 is the ND reply, and 3 is the averaged measurement.
// The callers already hold the lock and have checked the arguments.
int MXSDK2MxImpl::CalibMeasureReply(const std::string& command, int form, int timeoutMs, int* warning, double* xyz,
                                    double* percentage)
{
    MXSDK2ProbeImpl* probe = DisplayProbe();
    // Checked before sending, so no measurement is started without a probe to receive its
    // readings.
    if (probe == nullptr)
        return kMxErrInternal;
    Reply reply;
    const int rc = Exchange(reply, 1, timeoutMs, "%s", command.c_str());
    // Failures that are not error replies of the instrument return unchanged and leave the probe's
    // earlier data in place.
    if (rc != kMxOk && !IsEr(rc))
        return rc;
    const int code = reply.status.code;
    if (rc != kMxOk) {
        // An error reply wipes the old readings, so they cannot be mistaken for the result of this
        // measurement. Code 25 is passed on for the averaged form only; otherwise the caller gets
        // the general measurement error.
        probe->ResetData();
        probe->SetStatus(code);
        return form == 3 && code == 25 ? kMxInstrumentErrorBase + 25 : kMxErrMeasurementFailed;
    }
    // The event fires before the new readings are stored, and while the caller's lock scope is
    // still open.
    if ((code & kZeroCalDue) != 0) {
        probe->m_nZeroCalStatus = 1;
        FireZeroCal();
    }
    if (warning != nullptr)
        *warning = (code & kZeroCalDue) == 0 && (code & kWarning) != 0 ? 1 : 0;
    probe->SetStatus(code);
    // ND replies: dT, X, Y, Z, ratio from token 2; the others dT at 6 and
    // X, Y, Z from 8.
    const int first = form == 4 ? 3 : 8;
    for (int i = 0; i < 3; ++i)
        xyz[i] = CTextToDouble(reply.Token(first + i));
    probe->SetData(xyz[0], xyz[1], xyz[2]);
    probe->m_dLastMeasDeltaTemp = CTextToDouble(reply.Token(form == 4 ? 2 : 6));
    // Token 6 is the ratio only in an ND reply; in the other forms it is dT, so their callers pass
    // null here.
    if (percentage != nullptr)
        *percentage = calibration::NDPercentage(reply.Token(6));
    return kMxOk;
}

int MXSDK2MxImpl::CalibMeasure(int colour)
{
    // Tested ahead of the lock, so the refusal does not wait for another exchange to finish.
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsDisplayModeColorType(m_sPrptyMxStatus.displayMode) || m_nLvxyCalMode == 0)
        return kMxErrNotNow;
    if (static_cast<unsigned>(colour) > 3u)
        return kMxErrInvalidArgument;
    // The local values are dropped on return; the caller finds the readings in the display probe.
    double xyz[3];
    return CalibMeasureReply(FormatCString("%s,2", calibration::MeasureMnemonic(colour)), 1, ColourMeasTimeoutMs(),
                             nullptr, xyz, nullptr);
}

int MXSDK2MxImpl::CalibMeasure(int colour, int level)
{
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsMultiCHSupported() || !IsDisplayModeColorType(m_sPrptyMxStatus.displayMode) || m_nLvxyCalMode == 0)
        return kMxErrNotNow;
    if (static_cast<unsigned>(colour) > 3u || static_cast<unsigned>(level) > 255u)
        return kMxErrInvalidArgument;
    double xyz[3];
    return CalibMeasureReply(FormatCString("%s,2,0,%d", calibration::MeasureMnemonic(colour), level), 2,
                             ColourMeasTimeoutMs(), nullptr, xyz, nullptr);
}

int MXSDK2MxImpl::CalibMeasure(int mode, int colour, int level, int count, int* warning)
{
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!IsMultiCHSupported() || !IsDisplayModeColorType(m_sPrptyMxStatus.displayMode) || m_nLvxyCalMode == 0)
        return kMxErrNotNow;
    // Although mode is a parameter, 3 is the one value accepted. Count may run from 1 to 25 and
    // level from 0 to 255.
    if (mode != 3 || static_cast<unsigned>(colour) > 3u || static_cast<unsigned>(level) > 255u || count < 1 ||
        count > 25)
        return kMxErrInvalidArgument;
    if (warning == nullptr)
        return kMxErrNullPointer;
    double xyz[3];
    return CalibMeasureReply(FormatCString("%s,6,%d,%d", calibration::MeasureMnemonic(colour), count, level), 3,
                             count * kPerMeasurementMs, warning, xyz, nullptr);
}

// Measures for an ND calibration and returns the luminance, a ratio and a judgment. The three
// outputs are left untouched on error.
int MXSDK2MxImpl::CalibMeasure(int ndMode, int colour, int count, int* judgment, double* lv, double* ratio)
{
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (m_bExtTrgrMeasMode)
        return kMxErrMeasurementInProgress;
    if (!IsDisplayModeColorType(m_sPrptyMxStatus.displayMode) || m_nLvxyCalMode == 0)
        return kMxErrNotNow;
    if (static_cast<unsigned>(ndMode) > 1u || static_cast<unsigned>(colour) > 3u || count < 1 || count > 25)
        return kMxErrInvalidArgument;
    if (judgment == nullptr || lv == nullptr || ratio == nullptr)
        return kMxErrNullPointer;
    const char* mnemonic = calibration::MeasureMnemonic(colour);
    // Mode 0 sends no count, but count must still be from 1 to 25 and still lengthens the wait.
    const std::string command =
        ndMode == 0 ? FormatCString("%s,3", mnemonic) : FormatCString("%s,4,%d", mnemonic, count);
    double xyz[3];
    // The percentage scales the measured Y into the ratio output: a Y of 50 at 25 percent gives 50
    // / 0.25 = 200.
    double percentage = 0.0;
    const int rc = CalibMeasureReply(command, 4, count * ColourMeasTimeoutMs(), nullptr, xyz, &percentage);
    if (rc != kMxOk)
        return rc;
    *lv = xyz[1];
    *ratio = xyz[1] / (percentage / 100.0);
    *judgment = calibration::NDJudgment(colour, xyz[0], xyz[1], xyz[2], percentage);
    // Only mode 1 marks the colour as measured. For white, this mark lets Enter go ahead without a
    // target from SetLvxyCalData.
    if (ndMode == 1)
        m_aNDMeasured[CalFlag(colour)] = 1;
    return kMxOk;
}

int MXSDK2MxImpl::GetNDCalibStatus(int* red, int* green, int* blue, int* white)
{
    bool locked = false;
    Lock hold = TakeLock(&locked);
    if (!m_bMX9Series)
        return kMxErrMx9Only;
    if (red == nullptr || green == nullptr || blue == nullptr || white == nullptr)
        return kMxErrNullPointer;
    Reply reply;
    const int rc = Exchange(reply, 1, -1, "STR,14");
    if (rc != kMxOk)
        return rc;
    // One number in the reply carries the state of all four colours and is split into the outputs.
    calibration::NDCalibStatus(CTextToLong(reply.Token(1)), red, green, blue, white);
    return kMxOk;
}

// Fills a std::tm from calendar values. It counts years from 1900 and months from 0, so March 2024
// becomes 124 and 2. Nothing is range-checked or normalised, and the weekday and day of the year
// stay 0.
void MXSDK2MxImpl::TmBuild(std::tm* when, int year, int month, int day, int hour, int minute, int second, int dst)
{
    if (when == nullptr)
        return;
    *when = std::tm{};
    when->tm_year = year - 1900;
    when->tm_mon = month - 1;
    when->tm_mday = day;
    when->tm_hour = hour;
    when->tm_min = minute;
    when->tm_sec = second;
    when->tm_isdst = dst;
}

void MXSDK2MxImpl::FireExeCalZeroEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, void* user)
{
    if (fn == nullptr)
        return;
    // The callback receives the address of this local pointer, which is valid only during the
    // call; a handler that needs the instrument later must copy the pointer itself.
    MXSDK2Mx* record = instrument;
    fn(&record, user);
}
