// Memory channels: multi-channel calibration and the ND-filter data of a
// channel. One command each; nothing is cached.
#include <cstring>
#include "MXSDK2ResultCodes.h"

#include "CLocaleText.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MemoryText.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"

using memory_text::InRange;
using memory_text::IsPrintable;
using memory_text::kMaxTokens;
using memory_text::kReplySize;

namespace {

constexpr std::size_t kMaxListLength = 50;
// Reply fields of "MSR".
constexpr int kMsrCalibMode = 2;
constexpr int kMsrChannels = 3;
constexpr int kMsrColour = 4;
constexpr int kMsrSelector = 5;
// Field 0 is the result code, so data starts at 1. The list is the one optional field here:
// GetMultiStatus accepts a reply that ends with the selector.
constexpr int kMsrList = 6;

}  // namespace

int MXSDK2MemoryImpl::ConvertColorIndexIntoSDK(int index)
{
    // Indexed by the instrument's number, and the exact inverse of the table in
    // ConvertColorIndexIntoFirmware: white is 0 on the instrument and 3 in the SDK, and converting
    // 3 back gives 0.
    static const int kToSDK[4] = {3, 0, 1, 2};
    return InRange(index, 0, 3) ? kToSDK[index] : -1;
}

int MXSDK2MemoryImpl::ConvertColorIndexIntoFirmware(int index)
{
    static const int kToFirmware[4] = {1, 2, 3, 0};
    return InRange(index, 0, 3) ? kToFirmware[index] : -1;
}

// The display probe alone decides for the whole instrument. With no display probe registered the
// answer is false, and the multi-channel calls return kMxErrNotNow before sending anything.
bool MXSDK2MemoryImpl::IsMultiCHAvailable()
{
    MXSDK2ProbeImpl* display = Probe(m_nDisplayProbeNo);
    return display != nullptr && display->IsMultiCHSupported();
}

// Sends one command and converts one reply field to an integer. Fields count from 0, with the
// result code first, so the first data value is field 1. The output is written only on success,
// and the caller must hold the lock.
int MXSDK2MemoryImpl::ReadIntField(const std::string& command, int field, int* value)
{
    char reply[kReplySize];
    const int rc = Exchange(command, reply, sizeof reply);
    if (rc != 0)
        return rc;
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    const int count =
        GetToken(reply, static_cast<int>(strnlen(reply, sizeof reply)), 1, tokens, kMaxTokens, lineStarts);
    // Field 2 needs at least three tokens; without this test an unset offset would be used.
    if (count <= field)
        return kMxErrInternal;
    *value = CTextToInt(reply + tokens[field]);
    return 0;
}

int MXSDK2MemoryImpl::SetMultiChannel(const char* list)
{
    ScopedConnectionLock lock(m_pMutex);
    if (list == nullptr)
        return kMxErrNullPointer;
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    const std::string text(list);
    if (text.size() > kMaxListLength || !IsPrintable(text))
        return kMxErrMemoryComment;
    // The instrument answers with a number in field 1, and 0 there means that the list was refused
    // even though the exchange itself succeeded.
    int accepted = 0;
    const int rc = ReadIntField("MCM,0," + text + "\r", 1, &accepted);
    // A reply without the count confirms nothing.
    if (rc == kMxErrInternal)
        return kMxErrMultiChannelRefused;
    if (rc != 0)
        return rc;
    return accepted == 0 ? kMxErrMultiChannelRefused : kMxOk;
}

int MXSDK2MemoryImpl::SetMultiChannel(int first, int last)
{
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    // Equal ends are allowed and select a single channel. Channels 3 to 12 are sent as "MCM,1,
    // 3,12", with a blank before the single digit.
    if (!(0 <= first && first <= last && last <= kChannels - 1))
        return kMxErrMemoryChannel;
    char reply[kReplySize];
    return Exchange(FormatCString("MCM,1,%2d,%2d\r", first, last), reply, sizeof reply);
}

int MXSDK2MemoryImpl::GetCalibMode(int* mode)
{
    if (mode == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    return ReadIntField("MSR\r", kMsrCalibMode, mode);
}

int MXSDK2MemoryImpl::GetMultiStatus(int* channels, int* colour, int* selector, char* list, unsigned long* size)
{
    if (!channels || !colour || !selector || !list || !size)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    char reply[kReplySize];
    const int rc = Exchange("MSR\r", reply, sizeof reply);
    if (rc != 0)
        return rc;
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    const int count =
        GetTokenForMSR(reply, static_cast<int>(strnlen(reply, sizeof reply)), 1, tokens, kMaxTokens, lineStarts);
    // Six tokens are required, result code to selector, so the three fields read below without a
    // further test are present.
    if (count <= kMsrSelector)
        return kMxErrInternal;
    // One character per channel, each "0" or "1"; anything else is a
    // malformed reply and nothing is handed out.
    const char* flags = reply + tokens[kMsrChannels];
    if (std::strlen(flags) != static_cast<std::size_t>(kChannels))
        return kMxErrInternal;
    for (int ch = 0; ch < kChannels; ++ch)
        if (flags[ch] != '0' && flags[ch] != '1')
            return kMxErrInternal;
    // The caller's array is filled only after all 100 flags have been checked. Flags starting
    // "0110" set channels 1 and 2 and clear 0 and 3.
    for (int ch = 0; ch < kChannels; ++ch)
        channels[ch] = flags[ch] == '1' ? 1 : 0;
    *colour = ConvertColorIndexIntoSDK(CTextToInt(reply + tokens[kMsrColour]));
    *selector = CTextToInt(reply + tokens[kMsrSelector]);
    // A missing list becomes empty text. The other outputs are already written at this point, so
    // they are valid even if copying the text returns an error.
    const std::string text = count > kMsrList ? std::string(reply + tokens[kMsrList]) : std::string();
    return CopyTextResult(text, list, size);
}

int MXSDK2MemoryImpl::GetChannelTone(int channel, int colour, int* tone)
{
    if (tone == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    // This check must come before the conversion. An invalid colour converts to -1, and adding 1
    // would select field 0, the result code. Valid colours give fields 1 to 4: white (3) reads
    // field 1 and red (0) reads field 2.
    if (!InRange(colour, 0, 3))
        return kMxErrAnalyzerColor;
    // The reply holds the tones in the instrument's order, white first.
    return ReadIntField(FormatCString("MTR,%2d\r", channel), ConvertColorIndexIntoFirmware(colour) + 1, tone);
}

int MXSDK2MemoryImpl::GetLastChannel(int* channel)
{
    if (channel == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    int mode = -1;
    // GetCalibMode takes the connection lock again, which works because that lock is recursive. If
    // it fails, its own error code is dropped and the caller gets kMxErrNotNow, the same as for a
    // mode other than 1.
    if (GetCalibMode(&mode) != 0)
        mode = -1;
    if (mode != 1)
        return kMxErrNotNow;
    return ReadIntField("STR,3\r", 1, channel);
}

int MXSDK2MemoryImpl::SetMultiCalibColor(int colour, int selector)
{
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    // Once the colour is within 0..3 the conversion cannot give -1, so no negative number reaches
    // the command. White (3) with selector 1 is sent as "MCC,0,1".
    if (!InRange(colour, 0, 3))
        return kMxErrAnalyzerColor;
    if (!InRange(selector, 0, 2))
        return kMxErrInvalidArgument;
    char reply[kReplySize];
    return Exchange(FormatCString("MCC,%1d,%1d\r", ConvertColorIndexIntoFirmware(colour), selector), reply,
                    sizeof reply);
}

int MXSDK2MemoryImpl::SetChannelInterpolation(int on)
{
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    // Exactly 0 or 1 is accepted; other non-zero values are refused instead of being read as on,
    // because the number goes into the command as it is.
    if (on != 0 && on != 1)
        return kMxErrInvalidArgument;
    char reply[kReplySize];
    return Exchange(FormatCString("MCA,%1d\r", on), reply, sizeof reply);
}

int MXSDK2MemoryImpl::GetChannelInterpolation(int* on)
{
    if (on == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!IsMultiCHAvailable())
        return kMxErrNotNow;
    return ReadIntField("STR,40\r", 1, on);
}

int MXSDK2MemoryImpl::InitMemChannelDataND(int channel)
{
    ScopedConnectionLock lock(m_pMutex);
    // The series is checked before the channel, so other instruments get kMxErrMx9Only whatever
    // the arguments are. The command names no probe, and the cached status records are not
    // changed.
    if (!m_bMX9)
        return kMxErrMx9Only;
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    char reply[kReplySize];
    return Exchange(FormatCString("NDD,%d\r", channel), reply, sizeof reply);
}

int MXSDK2MemoryImpl::CopyMemChannelDataND(int from, int to)
{
    ScopedConnectionLock lock(m_pMutex);
    if (!m_bMX9)
        return kMxErrMx9Only;
    // Channel 0 holds the maker's data and is never a target.
    if (!InRange(from, 0, kChannels - 1) || !InRange(to, 1, kChannels - 1))
        return kMxErrMemoryChannel;
    // Channel 0 is a valid source: copying 0 to 5 sends "NCP,0,5". Equal source and target are not
    // filtered out here.
    char reply[kReplySize];
    return Exchange(FormatCString("NCP,%d,%d\r", from, to), reply, sizeof reply);
}
