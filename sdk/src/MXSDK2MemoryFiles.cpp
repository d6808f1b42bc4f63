// Memory channels: the calibration data of a channel copied to and from a
// file. The file holds the data block exactly as the instrument sends it,
// without header or line end of its own.
#include <cstring>
#include "MXSDK2ResultCodes.h"

#include "CLocaleText.h"
#include "MXSDK2Exchange.h"
#include "MXSDK2MemoryImpl.h"
#include "MXSDK2MemoryText.h"
#include "MXSDK2Other.h"
#include "MXSDK2ProbeImpl.h"
#include "WholeFile.h"

using memory_text::InRange;
using memory_text::kMaxTokens;
using memory_text::kReplySize;

namespace {

// "CDR" replies and "CDW" commands of either series fit in this.
constexpr std::size_t kBlockBufferSize = 2000;
// No channel-data file is anywhere near this long; a longer one is not
// read whole.
constexpr std::size_t kMaxFileSize = 64 * 1024;

// Kind of the data from the fourth-last and third-last characters.
int KindOf(char c4, char c3)
{
    if (c4 == '0') {
        switch (c3) {
            case '0':
                return 0;
            case '1':
                return 1;
            case '2':
                return 2;
            case 'A':
                return 10;
            case 'B':
                return 11;
            default:
                return -1;
        }
    }
    if (c4 == '6' && (c3 == '0' || c3 == '1'))
        return -2;
    if (c4 == '5' && c3 >= 'A' && c3 <= 'F')
        return -2;
    return -1;
}

bool IsBlockCharacter(char c)
{
    const unsigned char u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && std::strchr(",;[]_", c) == nullptr;
}

// 0, 406 when the file cannot be opened or read, 402 when it is longer
// than kMaxFileSize.
int ReadChannelFile(const char* path, std::string* text)
{
    switch (ReadWholeFile(path, kMaxFileSize, text)) {
        case WholeFileResult::kOk:
            return 0;
        case WholeFileResult::kTooLong:
            return kMxErrInvalidArgument;
        default:
            return kMxErrFileOpen;
    }
}

}  // namespace

bool MXSDK2MemoryImpl::IsSendableBlock(const std::string& data) const
{
    std::size_t length = data.size();
    // A block saved from the MX-9 series ends with the reply's CR; the CR is
    // not sent.
    if (m_bMX9) {
        if (length == 0 || data[length - 1] != '\r')
            return false;
        --length;
    }
    if (length != (m_bMX9 ? kBlockLengthMX9 : kBlockLength))
        return false;
    for (std::size_t i = 0; i < length; ++i)
        if (!IsBlockCharacter(data[i]))
            return false;
    return true;
}

int MXSDK2MemoryImpl::CopyFromMemoryToBuffer(int probe, std::string* data)
{
    const int channel = CurrentChannelOf(probe);
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    char reply[kBlockBufferSize];
    const int rc = Exchange(FormatCString("CDR,%d,%d,%d\r", channel, probe, m_bMX9 ? 2 : 1), reply, sizeof reply);
    if (rc != 0)
        return rc;
    int tokens[kMaxTokens];
    int lineStarts[kMaxTokens];
    // Only the first part of the reply is split: the block holds no
    // separators, and on the MX-9 series it runs on to the reply's end, CR
    // included.
    const int count = GetToken(reply, static_cast<int>(kReplySize), 1, tokens, kMaxTokens, lineStarts);
    if (count < 2)
        return kMxErrInternal;
    *data = std::string(reply + tokens[1], strnlen(reply + tokens[1], sizeof reply - tokens[1]));
    return 0;
}

int MXSDK2MemoryImpl::CopyFromBufferToFile(int, const std::string& data, const char* path)
{
    if (path == nullptr)
        return kMxErrInvalidArgument;
    return WriteWholeFile(path, data) == WholeFileResult::kOk ? kMxOk : kMxErrFileOpen;
}

int MXSDK2MemoryImpl::CopyFromFileToBuffer(int, const char* path, std::string* data)
{
    if (path == nullptr)
        return kMxErrInvalidArgument;
    const int rc = ReadChannelFile(path, data);
    if (rc == kMxErrFileOpen)
        return rc;
    if (rc != 0 || data->size() < 4) {
        m_nFileDataKind = -1;
        return kMxErrInvalidArgument;
    }
    m_nFileDataKind = KindOf((*data)[data->size() - 4], (*data)[data->size() - 3]);
    return 0;
}

int MXSDK2MemoryImpl::CopyFromBufferToMemory(int probe, const std::string& data)
{
    if (!IsSendableBlock(data))
        return kMxErrInvalidArgument;
    const int channel = CurrentChannelOf(probe);
    if (!InRange(channel, 0, kChannels - 1))
        return kMxErrMemoryChannel;
    const std::string block = m_bMX9 ? data.substr(0, data.size() - 1) : data;
    const std::string command = m_bMX9 ? FormatCString("CDW,%d,2,%s\r", channel, block.c_str())
                                       : FormatCString("CDW,%d,%d,1,%s\r", channel, probe, block.c_str());
    char reply[kReplySize];
    return Exchange(command, reply, sizeof reply);
}

int MXSDK2MemoryImpl::CopyToFile(int probe, const char* path)
{
    ScopedConnectionLock lock(m_pMutex);
    if (path == nullptr)
        return kMxErrInvalidArgument;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    if (Probe(probe) == nullptr)
        return kMxErrProbeNotConnected;
    std::string data;
    const int rc = CopyFromMemoryToBuffer(probe, &data);
    if (rc != 0)
        return rc;
    return CopyFromBufferToFile(0, data, path);
}

int MXSDK2MemoryImpl::CopyFromFile(int probe, const char* path)
{
    ScopedConnectionLock lock(m_pMutex);
    if (path == nullptr)
        return kMxErrInvalidArgument;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    if (Probe(probe) == nullptr)
        return kMxErrProbeNotConnected;
    std::string data;
    int rc = CopyFromFileToBuffer(0, path, &data);
    if (rc != 0)
        return rc;
    // Channel 0 takes only the maker's kinds; kind -2 only an MX-5.
    if (CurrentChannelOf(probe) == 0 && !InRange(m_nFileDataKind, 0, 2))
        return kMxErrNotNow;
    if (!m_bMX5 && m_nFileDataKind == -2)
        return kMxErrNotNow;
    rc = CopyFromBufferToMemory(probe, data);
    if (rc != 0)
        return rc;
    return GetMemoryStatus(true, 0, -1);
}

int MXSDK2MemoryImpl::CheckCalData(int probe, const char* path, int* result)
{
    ScopedConnectionLock lock(m_pMutex);
    if (path == nullptr)
        return kMxErrInvalidArgument;
    if (!InRange(probe, 1, 10))
        return kMxErrProbeNumber;
    if (result == nullptr)
        return kMxErrInvalidArgument;
    if (Probe(probe) == nullptr)
        return kMxErrProbeNotConnected;
    std::string fromFile;
    int rc = CopyFromFileToBuffer(0, path, &fromFile);
    if (rc != 0)
        return rc;
    std::string fromInstrument;
    rc = CopyFromMemoryToBuffer(probe, &fromInstrument);
    if (rc != 0)
        return rc;
    if (fromFile == fromInstrument) {
        *result = 0;
        return 0;
    }
    // The last two characters may differ between two saves of the same data.
    const auto masked = [](std::string text) {
        for (std::size_t i = text.size() >= 2 ? text.size() - 2 : 0; i < text.size(); ++i)
            text[i] = 'A';
        return text;
    };
    *result = masked(fromFile) == masked(fromInstrument) ? -2 : -1;
    return 0;
}
