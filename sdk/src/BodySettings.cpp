/*
 * Turns each settings call into one instrument command and unpacks the reply's tokens into the
 * caller's integers or texts. Plain settings run through BodyGet and BodySet, which hold the
 * connection lock, test for a body, check the arguments and only then send; calls with rules of
 * their own repeat that order by hand. Some calls nest, as GetPowerSupplyStatus does through
 * GetBatteryStatus, so the lock is taken twice on one thread and has to be recursive. Range and
 * null tests come before the command, so a refused call leaves the instrument as it was.
 */
#include "BodySettings.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "FormattedCommand.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2ResultCodes.h"

namespace body_settings {

namespace {

using Lock = std::unique_lock<CConnectionMutex>;

// Without a lock in the links this gives a unique_lock that owns nothing, so callers need no
// second path. The result must be kept in a named local: a discarded one would release the mutex
// before the command is sent.
Lock Take(const SBodyLinks& l) { return l.lock != nullptr ? Lock(*l.lock) : Lock(); }

// Calling an empty std::function throws, so a missing predicate is tested first and counts as "not
// a body".
bool IsBody(const SBodyLinks& l) { return l.isBody && l.isBody(); }

// A setter: the command and the status of its reply.
template <class... Args>
int Set(const SBodyLinks& l, const char* format, Args... args)
{
    CommandReply<> reply;
    return SendFormatted(l.port, reply, 1, -1, format, args...);
}

// A getter of one to seven integers: tokens 1.. of the reply.
int GetInts(const SBodyLinks& l, const char* command, std::initializer_list<int*> outputs)
{
    CommandReply<> reply;
    // The mnemonic goes through "%s" so that it is never itself read as a format.
    const int rc = SendFormatted(l.port, reply, 1, -1, "%s", command);
    if (rc != kMxOk)
        return rc;
    // Token 1 goes to the first output, token 2 to the second, so the order in the caller's list
    // must be the order of the reply fields. The outputs are written only after a good status; a
    // failed command leaves them untouched.
    int i = 1;
    for (int* out : outputs)
        *out = CTextToInt(reply.Token(i++));
    return kMxOk;
}

// The body test comes before the null test, so an instrument that is no body answers
// kMxErrBodyOnly even for a null output. All outputs are checked before sending, so GetInts can
// write through them unchecked.
int BodyGet(const SBodyLinks& l, const char* command, std::initializer_list<int*> outputs)
{
    Lock hold = Take(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    for (int* out : outputs)
        if (out == nullptr)
            return kMxErrNullPointer;
    return GetInts(l, command, outputs);
}

// A body setter of one value 0..max.
int BodySet(const SBodyLinks& l, const char* mnemonic, int value, unsigned max)
{
    Lock hold = Take(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    // As unsigned, -1 becomes 4294967295 and fails the one comparison that also catches values
    // above max.
    if (static_cast<unsigned>(value) > max)
        return kMxErrInvalidArgument;
    return Set(l, "%s,%d", mnemonic, value);
}

// Sends one "DMT" command for a single probe, or for probe 0 of an instrument that is no body,
// where the 0 itself goes out. Probe 0 of a body is spread over the numbers that probeNumbers
// lists; an empty list sends nothing and succeeds.
int Shutter(const SBodyLinks& l, int probe, int open)
{
    Lock hold = Take(l);
    if (static_cast<unsigned>(probe) > 10u)
        return kMxErrInvalidArgument;
    if (probe != 0 || !IsBody(l))
        return Set(l, "DMT,%d,%d", probe, open);
    // Probe 0 of a body: every probe, one command each. Every probe gets its
    // command; the first refusal is reported after the walk.
    std::vector<int> numbers;
    if (!l.probeNumbers || l.probeNumbers(&numbers) != kMxOk)
        return kMxErrNoCode;
    int refused = kMxOk;
    for (int number : numbers) {
        const int rc = Set(l, "DMT,%d,%d", number, open);
        // A code in the hundred from kMxInstrumentErrorBase is the instrument's own refusal of
        // this probe, so the walk goes on with the next one and keeps the first such code. Other
        // failures end the walk at once, leaving the remaining probes without a command.
        if (rc >= kMxInstrumentErrorBase && rc < kMxInstrumentErrorBase + 100) {
            if (refused == kMxOk)
                refused = rc;
        } else if (rc != kMxOk) {
            return rc;
        }
    }
    return refused;
}

// One octet of the IPv4 rule: one to three digits, 0..255.
bool Octet(const char*& p, int* value)
{
    int digits = 0;
    int v = 0;
    // Reading stops after a fourth digit, which is enough to reject the octet below and keeps v at
    // 9999 or less, so a long run of digits cannot overflow it.
    while (*p >= '0' && *p <= '9' && digits < 4) {
        v = v * 10 + (*p - '0');
        ++p;
        ++digits;
    }
    if (digits < 1 || digits > 3 || v > 255)
        return false;
    *value = v;
    return true;
}

}  // namespace

void tokenizeIpAddr(char* text)
{
    if (text == nullptr)
        return;
    // Works from a copy, as the longer dotted text is written back over the same buffer.
    const std::string digits(text);
    std::string dotted;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // The dots go in before indexes 3, 6 and 9 of twelve digits, giving 15 characters and the
        // NUL. A shorter text is grouped from the left: "1921680" becomes "192.168.0".
        if (i != 0 && i % 3 == 0)
            dotted += '.';
        dotted += digits[i];
    }
    std::memcpy(text, dotted.c_str(), dotted.size() + 1);
}

bool IpAddrToInstrumentForm(const char* dotted, char out[13])
{
    if (dotted == nullptr)
        return false;
    const char* p = dotted;
    int octets[4];
    for (int i = 0; i < 4; ++i) {
        if (!Octet(p, &octets[i]))
            return false;
        // The separator is required after the first three octets only. A text that ends early
        // fails here on its NUL, before Octet could read past it.
        if (i < 3 && *p++ != '.')
            return false;
    }
    // Anything after the fourth octet, even a blank or another dot, refuses the text.
    if (*p != '\0')
        return false;
    FormatCText(out, 13, "%03d%03d%03d%03d", octets[0], octets[1], octets[2], octets[3]);
    return true;
}

int GetAutoZeroCal(const SBodyLinks& l, int* on) { return BodyGet(l, "AZR", {on}); }
int SetAutoZeroCal(const SBodyLinks& l, int on) { return BodySet(l, "AZS", on, 1); }

int GetBodyDate(const SBodyLinks& l, int* year, int* month, int* day, int* hour, int* minute, int* second, int* format)
{
    return BodyGet(l, "BDR", {year, month, day, hour, minute, second, format});
}

int SetBodyDate(const SBodyLinks& l, int format)
{
    Lock hold = Take(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (static_cast<unsigned>(format) > 2u)
        return kMxErrInvalidArgument;
    // The time is read after the lock is held, so a wait for another command does not make the
    // clock setting late.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Set(l, "BDS,%04d,%02d,%02d,%02d,%02d,%02d,%d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
               local.tm_hour, local.tm_min, local.tm_sec, format);
}

int GetLCDBrightness(const SBodyLinks& l, int* mode, int* level) { return BodyGet(l, "BLR", {mode, level}); }

int SetLCDBrightness(const SBodyLinks& l, int mode, int level)
{
    Lock hold = Take(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (static_cast<unsigned>(mode) > 1u || level < 1 || level > 5)
        return kMxErrInvalidArgument;
    return Set(l, "BLS,%d,%d", mode, level);
}

int GetLanguage(const SBodyLinks& l, int* language) { return BodyGet(l, "LGR", {language}); }
int SetLanguage(const SBodyLinks& l, int language) { return BodySet(l, "LGS", language, 4); }
int GetBuzzerMode(const SBodyLinks& l, int* mode) { return BodyGet(l, "BZR", {mode}); }
int SetBuzzerMode(const SBodyLinks& l, int mode) { return BodySet(l, "BZS", mode, 1); }

// Has no body test, so it calls GetInts directly instead of BodyGet and checks the pointer itself.
int GetBaudRate(const SBodyLinks& l, int* rate)
{
    Lock hold = Take(l);
    if (rate == nullptr)
        return kMxErrNullPointer;
    return GetInts(l, "BPR", {rate});
}

int SetBaudRate(const SBodyLinks& l, int rate)
{
    Lock hold = Take(l);
    bool accepted = false;
    // Which rates pass depends on the instrument: 600 and 1200 are refused for the mx9 family,
    // 460800 and 921600 for a body, and the rates between are taken by both.
    switch (rate) {
        case 600:
        case 1200:
            accepted = !l.mx9;
            break;
        case 2400:
        case 4800:
        case 9600:
        case 19200:
        case 38400:
        case 57600:
        case 115200:
        case 230400:
            accepted = true;
            break;
        case 460800:
        case 921600:
            accepted = !IsBody(l);
            break;
        default:
            break;
    }
    if (!accepted)
        return kMxErrBaudRate;
    // The command has to go out at the old rate; the port changes over only once the instrument
    // has accepted it.
    int rc = Set(l, "BPS,%d", rate);
    if (rc != kMxOk)
        return rc;
    // A connection that is not serial fails the cast and keeps its port open as it is. For a
    // serial one the order is fixed: pending reads are stopped, then the port is closed, because
    // Open refuses a port that is not closed.
    if (auto* serial = dynamic_cast<SCommPortSpec*>(l.spec)) {
        serial->baudRate = rate;
        rc = static_cast<int>(l.port->StopRead());
        if (rc == kMxOk)
            rc = static_cast<int>(l.port->Close());
        if (rc == kMxOk)
            rc = static_cast<int>(l.port->Open(serial));
        if (rc != kMxOk)
            return rc;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(IsBody(l) ? 100 : 50));
    if (l.mx9) {
        CommandReply<> reply;
        // The result of this command is ignored, so a failure here does not turn the accepted rate
        // change into an error.
        SendFormatted(l.port, reply, 1, -1, "STR,1");
    }
    return kMxOk;
}

int GetAutoPowerSavingMode(const SBodyLinks& l, int* on, int* time) { return BodyGet(l, "APR", {on, time}); }

int SetAutoPowerSavingMode(const SBodyLinks& l, int on, int time)
{
    Lock hold = Take(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (static_cast<unsigned>(on) > 1u || (on == 1 && static_cast<unsigned>(time) > 2u))
        return kMxErrInvalidArgument;
    // Switching off sends no time, which is why the range test looks at time only when on is 1.
    return on == 0 ? Set(l, "APS,0") : Set(l, "APS,1,%d", time);
}

int GetAutoStoreMeasData(const SBodyLinks& l, int* on) { return BodyGet(l, "SMR", {on}); }
int SetAutoStoreMeasData(const SBodyLinks& l, int on) { return BodySet(l, "SMS", on, 1); }
int GetBatteryStatus(const SBodyLinks& l, int* status) { return BodyGet(l, "BSR", {status}); }

int GetPowerSupplyStatus(const SBodyLinks& l, int* external)
{
    Lock hold = Take(l);
    if (external == nullptr)
        return kMxErrNullPointer;
    int status = -1;
    const int rc = GetBatteryStatus(l, &status);
    *external = status == 4 ? 1 : 0;
    return rc;
}

int OpenShutterForProbes(const SBodyLinks& l, int probe) { return Shutter(l, probe, 1); }
int CloseShutterForProbes(const SBodyLinks& l, int probe) { return Shutter(l, probe, 0); }

int GetConnectionAddress(const SBodyLinks& l, char* text, unsigned long* size)
{
    if (text == nullptr || size == nullptr)
        return kMxErrNullPointer;
    // No command is sent here; the lock covers the reading of the port's id.
    Lock hold = Take(l);
    std::string id;
    if (l.port == nullptr || l.port->GetPortID(&id) != 0)
        return kMxErrNoSuchObject;
    return CopyTextResult(id, text, size);
}

int GetEthConnParams(const SBodyLinks& l, int* mode, char* address, char* mask, char* gateway)
{
    Lock hold = Take(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (mode == nullptr || address == nullptr || mask == nullptr || gateway == nullptr)
        return kMxErrNullPointer;
    CommandReply<> reply;
    const int rc = SendFormatted(l.port, reply, 1, -1, "ENR");
    if (rc != kMxOk)
        return rc;
    *mode = CTextToInt(reply.Token(1));
    char* outputs[3] = {address, mask, gateway};
    for (int i = 0; i < 3; ++i) {
        // Twelve digits at most, so that the dotted form fits 16 characters.
        const char* token = reply.Token(2 + i);
        // The token is cut by length, so the copy needs its own terminator before tokenizeIpAddr
        // can treat it as a text.
        const std::size_t n = strnlen(token, 12);
        std::memcpy(outputs[i], token, n);
        outputs[i][n] = '\0';
        tokenizeIpAddr(outputs[i]);
    }
    return kMxOk;
}

int SetEthConnParams(const SBodyLinks& l, int mode, const char* address, const char* mask, const char* gateway)
{
    Lock hold = Take(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (static_cast<unsigned>(mode) > 1u)
        return kMxErrInvalidArgument;
    // Null texts are refused in mode 1 too, although that mode sends none of them.
    if (address == nullptr || mask == nullptr || gateway == nullptr)
        return kMxErrNullPointer;
    if (mode == 1)
        return Set(l, "ENS,1");
    // Every octet goes out with three digits, the form "ENR" reads back.
    char a[13];
    char m[13];
    char g[13];
    // All three texts are converted before anything is sent, so a bad gateway cannot leave a new
    // address half applied.
    if (!IpAddrToInstrumentForm(address, a) || !IpAddrToInstrumentForm(mask, m) || !IpAddrToInstrumentForm(gateway, g))
        return kMxErrInvalidArgument;
    return Set(l, "ENS,0,%s,%s,%s", a, m, g);
}

int GetBluetoothConnMode(const SBodyLinks& l, int* mode) { return BodyGet(l, "BTR", {mode}); }
int SetBluetoothConnMode(const SBodyLinks& l, int mode) { return BodySet(l, "BTS", mode, 1); }

}  // namespace body_settings
