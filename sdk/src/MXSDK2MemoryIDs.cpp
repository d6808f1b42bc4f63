// Memory channels: channel IDs and comments.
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

// Loads channel IDs from the instrument into cached records, answers ID queries from them, and
// writes IDs and comments back. GetMemoryChIDNames fills the IDs; the ID getters and both
// put_ChannelID overloads then look only at the cache, so it has to be loaded first. Comments are
// fetched one by one when first asked for. The setters check their input, send the command, and
// change the cache only once the instrument has accepted it. The getters and setters hold the
// connection lock while they use the cache; the loader and RestoreProbeChannel take no lock
// themselves.
constexpr int kIdLoadTimeoutMs = 30000;
// Both the longest ID a caller may set and the width to which the per-channel load pads each ID.
constexpr std::size_t kIdLength = 10;
// Cached comments are padded with blanks to this length and then terminated, so szComment needs at
// least 51 characters. The "%.50s" in SetChannelCmt repeats the number and must change with it.
constexpr std::size_t kCommentLength = 50;
// The fixed-position split of an ID line gives one field per channel and
// the status.
constexpr int kMaxIdFields = 300;

// Separates codes 500 to 599 from other failures: the per-channel load takes them as "no ID in
// this channel" and goes on, while any other error stops it.
bool IsErReply(int rc) { return rc >= 500 && rc < 600; }

// The ID that "STR,p,4" reports: the text from the first value to the end
// of the last, every separator inside it a blank.
std::string IdFromStatusReply(char* reply)
{
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    const int length = static_cast<int>(strnlen(reply, kReplySize));
    // The first token is the status, so the ID starts at tokens[1]; with fewer than two tokens
    // there is no ID.
    const int count = GetToken(reply, length, 1, tokens, kMaxTokens, lineStarts);
    if (count < 2)
        return std::string();
    const int begin = tokens[1];
    const int end = tokens[count - 1] + static_cast<int>(std::strlen(reply + tokens[count - 1]));
    std::string id(reply + begin, reply + end);
    // The split leaves a NUL where a separator stood. An ID sent as "A,B" is thus "A", NUL, "B"
    // here and becomes "A B"; left alone, the NUL would end the text early for C string functions.
    for (char& c : id)
        if (c == '\0')
            c = ' ';
    return id;
}

}  // namespace

// Puts a probe back on its channel after the per-channel load has stepped through them all. The
// display probe returns to restoreChannel; another probe returns to its own recorded channel, or
// to restoreChannel if that is out of range. With no valid channel nothing is sent and the result
// is 0.
int MXSDK2MemoryImpl::RestoreProbeChannel(int probe, int restoreChannel)
{
    char reply[kReplySize];
    if (probe == m_nDisplayProbeNo) {
        if (!InRange(restoreChannel, 0, kChannels - 1))
            return 0;
        const int rc = Exchange(FormatCString("MCH,%2d\r", restoreChannel), reply, sizeof reply);
        if (rc != 0)
            return rc;
        // Recorded only after the instrument has accepted the change, in both the memory object
        // and the probe's status, so that the two agree.
        m_nChannelNO = restoreChannel;
        if (MXSDK2ProbeImpl* object = Probe(probe))
            object->m_sMxStatus.memoryChannel = restoreChannel;
        return 0;
    }
    int own = CurrentChannelOf(probe);
    if (!InRange(own, 0, kChannels - 1))
        own = restoreChannel;
    if (!InRange(own, 0, kChannels - 1))
        return 0;
    return Exchange(FormatCString("MCH,%d,%2d\r", probe, own), reply, sizeof reply);
}

// Loads the IDs of every connected probe, either with one AID command per probe or by selecting
// each channel and asking for its status. The second way builds a line in the layout of an AID
// reply, so both share the split below. The first failure ends the load; probes already done keep
// their new IDs.
int MXSDK2MemoryImpl::GetMemoryChIDNames(int restoreChannel, bool perChannel)
{
    for (const auto& entry : m_mapCProbe) {
        const int probe = entry.first;
        if (entry.second == nullptr)
            continue;
        char reply[kReplySize];
        if (!perChannel) {
            const int rc = Exchange(FormatCString("AID,%d\r", probe), reply, sizeof reply, kIdLoadTimeoutMs);
            if (rc != 0)
                return rc;
        } else {
            std::string line = "OK00";
            for (int ch = 0; ch < kChannels; ++ch) {
                int rc = Exchange(FormatCString("MCH,%d,%d\r", probe, ch), reply, sizeof reply);
                if (rc != 0) {
                    // The result of the restore is dropped on purpose of order: the caller gets
                    // the error that stopped the load.
                    RestoreProbeChannel(probe, restoreChannel);
                    return rc;
                }
                rc = Exchange(FormatCString("STR,%d,4\r", probe), reply, sizeof reply);
                if (rc != 0 && !IsErReply(rc)) {
                    RestoreProbeChannel(probe, restoreChannel);
                    return rc;
                }
                std::string id = rc == 0 ? IdFromStatusReply(reply) : std::string();
                // The split works by position, so each field needs the same width: "AB" gets eight
                // blanks, and a missing ID becomes ten.
                id.resize(kIdLength, ' ');
                line += "," + id;
            }
            // The probe goes back to its channel before its IDs count as loaded.
            const int restored = RestoreProbeChannel(probe, restoreChannel);
            if (restored != 0)
                return restored;
            // Leaves room for the terminating NUL, so the copy of size() + 1 bytes cannot overrun
            // reply.
            line.resize(std::min(line.size(), kReplySize - 1));
            std::memcpy(reply, line.c_str(), line.size() + 1);
        }
        int tokens[kMaxIdFields];
        int lineStarts[kMaxIdFields];
        // Field 0 is the status, hence channel ch is in field ch + 1: channel 0 in tokens[1],
        // channel 5 in tokens[6].
        const int count = GetTokenChannelNames(reply, static_cast<int>(strnlen(reply, kReplySize)), 1, tokens,
                                               kMaxIdFields, lineStarts);
        for (int ch = 0; ch < kChannels; ++ch) {
            tagMXSDK2MemoryStatus* record = Cached(probe, ch);
            if (record == nullptr)
                continue;
            // A channel without a field in a short reply has no ID.
            const std::string id = ch + 1 < count ? trim(reply + tokens[ch + 1], " ") : std::string();
            memory_text::CopyCut(record->szID, sizeof record->szID, id.c_str());
        }
    }
    return 0;
}

int MXSDK2MemoryImpl::get_ChannelID(char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    const tagMXSDK2MemoryStatus* current = Current(m_nDisplayProbeNo);
    if (current == nullptr)
        return kMxErrProbeNotConnected;
    // The length is bounded by the field, so an szID filled to its last character is not read
    // beyond its end.
    return CopyTextResult(std::string(current->szID, strnlen(current->szID, sizeof current->szID)), buffer, size);
}

int MXSDK2MemoryImpl::get_ChannelID(int probe, char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    const tagMXSDK2MemoryStatus* current = Current(probe);
    if (Probe(probe) == nullptr || current == nullptr)
        return kMxErrProbeNotConnected;
    return CopyTextResult(std::string(current->szID, strnlen(current->szID, sizeof current->szID)), buffer, size);
}

// Reads any channel's cached ID without selecting the channel. The channel is checked before the
// probe, so if both are wrong the channel's code is returned.
int MXSDK2MemoryImpl::GetChannelID(int probe, int channel, char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    const tagMXSDK2MemoryStatus* cached = Cached(probe, channel);
    if (Probe(probe) == nullptr || cached == nullptr)
        return kMxErrProbeNotConnected;
    return CopyTextResult(std::string(cached->szID, strnlen(cached->szID, sizeof cached->szID)), buffer, size);
}

// Selects the display probe's channel that has this ID. The search runs upwards from channel 0,
// the first match wins, and the result is that of put_ChannelNO.
int MXSDK2MemoryImpl::put_ChannelID(const char* id)
{
    ScopedConnectionLock lock(m_pMutex);
    if (id == nullptr || id[0] == '\0')
        return kMxErrMemoryChannelId;
    const std::string wanted = trim(id, " ");
    for (int ch = 0; ch < kChannels; ++ch) {
        const tagMXSDK2MemoryStatus* cached = Cached(m_nDisplayProbeNo, ch);
        if (cached != nullptr && wanted == std::string(cached->szID, strnlen(cached->szID, sizeof cached->szID)))
            return put_ChannelNO(ch);
    }
    return kMxErrMemoryChannelId;
}

int MXSDK2MemoryImpl::put_ChannelID(int probe, const char* id)
{
    ScopedConnectionLock lock(m_pMutex);
    if (id == nullptr || id[0] == '\0')
        return kMxErrMemoryChannelId;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    if (Probe(probe) == nullptr)
        return kMxErrProbeNotConnected;
    // Trimmed like the cached IDs, since the comparison is exact.
    const std::string wanted = trim(id, " ");
    for (int ch = 0; ch < kChannels; ++ch) {
        const tagMXSDK2MemoryStatus* cached = Cached(probe, ch);
        if (cached != nullptr && wanted == std::string(cached->szID, strnlen(cached->szID, sizeof cached->szID)))
            return put_ChannelNO(probe, ch);
    }
    return kMxErrMemoryChannelId;
}

namespace {

// True when another channel of the probe than `channel` has the ID.
bool IsDuplicateId(const std::vector<tagMXSDK2MemoryStatus>* records, int channel, const std::string& id)
{
    if (records == nullptr)
        return false;
    for (std::size_t ch = 0; ch < records->size(); ++ch) {
        // The channel's own ID does not count, so writing the same ID to it again is accepted.
        if (static_cast<int>(ch) == channel)
            continue;
        const char* other = (*records)[ch].szID;
        if (id == std::string(other, strnlen(other, sizeof(*records)[ch].szID)))
            return true;
    }
    return false;
}

}  // namespace

int MXSDK2MemoryImpl::SetChannelID(const char* id)
{
    ScopedConnectionLock lock(m_pMutex);
    if (id == nullptr)
        return kMxErrMemoryChannelId;
    const std::string given(id);
    // Measured before trimming: eight letters and three blanks make 11 characters and are refused.
    if (given.size() > kIdLength)
        return kMxErrIdTooLong;
    if (!IsPrintable(given))
        return kMxErrMemoryChannelId;
    MXSDK2ProbeImpl* display = Probe(m_nDisplayProbeNo);
    if (display == nullptr)
        return kMxErrProbeNotConnected;
    const int channel = m_nChannelNO;
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    const std::string trimmed = trim(given, " ");
    const auto records = m_mapMemoryStatus.find(m_nDisplayProbeNo);
    // An empty ID skips the duplicate test, so several channels can be without one.
    if (!trimmed.empty() && records != m_mapMemoryStatus.end() && IsDuplicateId(&records->second, channel, trimmed))
        return kMxErrDuplicateId;
    char reply[kReplySize];
    const int rc = Exchange(FormatCString("IDS,%02d,%s\r", channel, trimmed.c_str()), reply, sizeof reply);
    if (rc != 0)
        return rc;
    if (tagMXSDK2MemoryStatus* cached = Cached(m_nDisplayProbeNo, channel))
        memory_text::CopyCut(cached->szID, sizeof cached->szID, trimmed.c_str());
    display->m_sMxStatus.channelIdText = trimmed;
    // The status is read again after the write. Its result is returned, so an error here can
    // follow an ID that the instrument has already accepted.
    return GetMemoryStatus(true, m_nDisplayProbeNo, -1);
}

int MXSDK2MemoryImpl::SetChannelID(int probe, int channel, const char* id)
{
    ScopedConnectionLock lock(m_pMutex);
    if (id == nullptr)
        return kMxErrMemoryChannelId;
    const std::string given(id);
    if (given.size() > kIdLength)
        return kMxErrIdTooLong;
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    MXSDK2ProbeImpl* object = Probe(probe);
    if (object == nullptr)
        return kMxErrProbeNotConnected;
    if (!IsPrintable(given))
        return kMxErrMemoryChannelId;
    const std::string trimmed = trim(given, " ");
    const auto records = m_mapMemoryStatus.find(probe);
    if (!trimmed.empty() && records != m_mapMemoryStatus.end() && IsDuplicateId(&records->second, channel, trimmed))
        return kMxErrDuplicateId;
    char reply[kReplySize];
    const int rc = Exchange(FormatCString("IDS,%02d,%02d,%s\r", probe, channel, trimmed.c_str()), reply, sizeof reply);
    if (rc != 0)
        return rc;
    if (tagMXSDK2MemoryStatus* cached = Cached(probe, channel))
        memory_text::CopyCut(cached->szID, sizeof cached->szID, trimmed.c_str());
    // The probe's status holds the ID of its selected channel only; writing to another channel
    // must leave it alone.
    if (channel == object->m_sMxStatus.memoryChannel)
        object->m_sMxStatus.channelIdText = trimmed;
    return GetMemoryStatus(true, 0, -1);
}

int MXSDK2MemoryImpl::GetChannelCmt(int probe, int channel, char* buffer, unsigned long* size)
{
    if (buffer == nullptr || size == nullptr)
        return kMxErrNullPointer;
    ScopedConnectionLock lock(m_pMutex);
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    tagMXSDK2MemoryStatus* cached = Cached(probe, channel);
    if (Probe(probe) == nullptr || cached == nullptr)
        return kMxErrProbeNotConnected;
    // An empty cached comment means "not fetched yet"; otherwise the instrument is not asked.
    if (cached->szComment[0] == '\0') {
        char reply[kReplySize];
        const int rc = Exchange(FormatCString("MCR,%d,%d\r", probe, channel), reply, sizeof reply);
        if (rc != 0)
            return rc;
        if (std::strcmp(reply, "OK00,\r") != 0) {
            int tokens[kMaxTokens];
            int lineStarts[kMaxTokens];
            const int count = GetTokenChannelCmt(reply, static_cast<int>(strnlen(reply, sizeof reply)), 1, tokens,
                                                 kMaxTokens, lineStarts);
            // Filling with blanks first marks the comment as fetched, even if the reply has no
            // text field. "abc" is kept as three letters and 47 blanks.
            std::memset(cached->szComment, ' ', kCommentLength);
            cached->szComment[kCommentLength] = '\0';
            if (count >= 2) {
                const char* text = reply + tokens[1];
                std::memcpy(cached->szComment, text, strnlen(text, kCommentLength));
            }
        }
    }
    return CopyTextResult(std::string(cached->szComment, strnlen(cached->szComment, sizeof cached->szComment)), buffer,
                          size);
}

int MXSDK2MemoryImpl::SetChannelCmt(int probe, int channel, const char* comment)
{
    ScopedConnectionLock lock(m_pMutex);
    if (comment == nullptr)
        return kMxErrNullPointer;
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    tagMXSDK2MemoryStatus* cached = Cached(probe, channel);
    if (Probe(probe) == nullptr || cached == nullptr)
        return kMxErrProbeNotConnected;
    const std::string text(comment);
    // Exactly 50 characters still pass, and blanks count because the comment is not trimmed.
    if (text.size() > kCommentLength || !IsPrintable(text))
        return kMxErrMemoryComment;
    char reply[kReplySize];
    const int rc = Exchange(FormatCString("MCS,%02d,%02d,%.50s\r", probe, channel, comment), reply, sizeof reply);
    if (rc != 0)
        return rc;
    // An empty comment is cached as 50 blanks, so GetChannelCmt then answers without an exchange.
    std::memset(cached->szComment, ' ', kCommentLength);
    std::memcpy(cached->szComment, text.data(), text.size());
    cached->szComment[kCommentLength] = '\0';
    return GetMemoryStatus(true, 0, -1);
}
