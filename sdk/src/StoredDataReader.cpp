// Interval measurement settings and the read-out of stored measurements and
// interval logs.
#include "StoredDataReader.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <thread>

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "Connection.h"
#include "FormattedCommand.h"
#include "MXSDK2Other.h"
#include "MXSDK2ResultCodes.h"

namespace {

// Marks a value that was not measured; the CSV export prints it as "----".
constexpr double kInf = std::numeric_limits<double>::infinity();

// "SDR": one header line and ten probe lines.
constexpr int kStoredLines = 11;
constexpr std::size_t kStoredReplySize = 3000;
constexpr int kStoredTokens = 300;
constexpr int kStoredTimeoutMs = 30000;
// Token 0 is the status, 1 to 6 the date and time, 7 to 12 the speed, sync and trigger settings.
// The first probe line therefore starts at token 13, and ten lines of 22 tokens end at token 232,
// inside the 300 offsets of kStoredTokens.
constexpr int kStoredHeaderTokens = 13;
// "LDG": the same for one measurement of a log, with a longer header.
constexpr std::size_t kLogReplySize = 30000;
constexpr int kLogTokens = 3000;
// One more than for "SDR": a token stands before the date, which moves every header field one
// place on.
constexpr int kLogHeaderTokens = 14;
// Every probe line: 22 fields, the 10-character channel ID at place 18
// (counted from 0; GetTokenWithChId counts token numbers from 1).
constexpr int kProbeLineTokens = 22;
constexpr int kIdPlace = 18;
constexpr int kIdTokenNumber = kIdPlace + 1;
constexpr int kProbes = 10;
constexpr int kDeleteIntervalTimeoutMs = 30000;

// A link without an isBody callback counts as no body, so the methods refuse it before they send
// anything.
bool IsBody(const SStoredDataLinks& l) { return l.isBody && l.isBody(); }

// The serial and the Ethernet connection report a time-out with different codes, and both must be
// known here for the "ER10" test in ReadIntervalMeasurement to work on either.
bool IsTimeout(int rc) { return rc == kMxSerialReadTimeout || rc == kMxEthReadTimeout; }

// Copies at most size - 1 bytes of text (up to its NUL) and zeroes the rest
// of the field, so that every text of a record ends inside its field.
void CopyField(char* field, std::size_t size, const char* text)
{
    std::memset(field, 0, size);
    std::size_t n = 0;
    while (n + 1 < size && text[n] != '\0') {
        field[n] = text[n];
        ++n;
    }
}

double Number(const char* text) { return CTextToDouble(text); }
int Integer(const char* text) { return CTextToInt(text); }

// A view of a tokenised reply that owns nothing, so the buffer and the offsets must outlive it. An
// index outside the reply gives an empty text, which lets the parsers use fixed places even when
// the reply is short.
struct Tokens {
    const char* buffer;
    const int* offsets;
    int count;
    const char* operator[](int i) const { return i >= 0 && i < count ? buffer + offsets[i] : ""; }
};

// The probe fields of one line that starts at token b.
void FillProbeFields(const Tokens& t, int b, tagMXSDK2MeasData* r)
{
    const char* label = t[b];
    // The number follows one leading letter, so "P3" gives 3. A missing line has an empty label
    // and gives probe number 0, which matches no requested probe.
    r->probeNo = label[0] != '\0' ? Integer(label + 1) : 0;
    r->x = Number(t[b + 1]);
    r->y = Number(t[b + 2]);
    r->T = Number(t[b + 4]);
    r->duv = Number(t[b + 5]);
    r->ud = Number(t[b + 6]);
    r->vd = Number(t[b + 7]);
    r->X = Number(t[b + 8]);
    r->Y = Number(t[b + 9]);
    r->Z = Number(t[b + 10]);
    // Luminance is taken from Y, in cd/m² as it stands and converted for foot-lamberts; the token
    // at b + 3 is not read. Both units are filled so that a caller can choose one without another
    // read.
    r->Lv = r->Y;
    r->LvfL = convertLvFromCdm2ToFl(r->Y);
    r->ld = Number(t[b + 11]);
    r->Pe = Number(t[b + 12]);
    r->dT = Number(t[b + 13]);
    r->FMA = Number(t[b + 14]);
    r->JEITA = Number(t[b + 15]);
    r->JEITAFreq = Number(t[b + 16]);
    CopyField(r->calibCh, sizeof r->calibCh, t[b + 17]);
    // The ID is a fixed ten-character field; its blanks are padding.
    const std::string id = trim(std::string(t[b + 18], strnlen(t[b + 18], 10)), " ");
    CopyField(r->calibChID, sizeof r->calibChID, id.c_str());
    r->calibType = Integer(t[b + 19]);
    CopyField(r->modelName, sizeof r->modelName, t[b + 20]);
    CopyField(r->serialNo, sizeof r->serialNo, t[b + 21]);
}

// A probe of a partly empty stored measurement that measured nothing.
void MarkUnmeasured(tagMXSDK2MeasData* r)
{
    // Without a serial number there is no probe at this place; its zeros stay, and users of the
    // record recognise it by the empty serial number.
    if (r->serialNo[0] == '\0')
        return;
    const double fields[] = {r->x, r->y, r->Lv, r->LvfL, r->T,  r->duv, r->ud, r->vd,
                             r->X, r->Y, r->Z,  r->ld,   r->Pe, r->dT,  r->FMA};
    // One non-zero value is enough to keep the whole record as measured, so a single 0 among real
    // values is never replaced.
    for (double v : fields)
        if (v != 0.0)
            return;
    // The serial number, model and calibration fields stay, so the CSV export still writes a row
    // for this probe, with dashes for these values and 0.00 for the time difference.
    r->x = r->y = r->Lv = r->LvfL = r->T = r->duv = r->ud = r->vd = kInf;
    r->X = r->Y = r->Z = r->ld = r->Pe = r->FMA = kInf;
    r->dT = 0.0;
}

}  // namespace

void FireLogSaveEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, int count, void* user)
{
    if (fn == nullptr)
        return;
    // The event lives on this stack frame and is gone when the callback returns; a callback that
    // needs the data later has to copy it.
    SMxLogSaveEvent event{instrument, count};
    fn(&event, user);
}

// ---- Interval measurement settings -------------------------------------------

namespace {

// A body's read-out of one integer: token 1 of the reply.
int ReadInteger(const SStoredDataLinks& l, const char* command, int* value)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (value == nullptr)
        return kMxErrNullPointer;
    // Token 0 of a reply is its status, so values start at token 1. The caller's variable is
    // written only after the exchange succeeded.
    CommandReply<> reply;
    const int rc = SendFormatted(l.port, reply, 1, -1, "%s", command);
    if (rc != kMxOk)
        return rc;
    *value = Integer(reply.Token(1));
    return kMxOk;
}

}  // namespace

// Log number 0 in "LIR" asks how many logs there are; with a number from 1 on, as in
// GetIntervalMetadata, the same command reads that log.
int CStoredDataReader::GetIntervalLogNum(const SStoredDataLinks& l, int* count)
{
    return ReadInteger(l, "LIR,0", count);
}

// Uses token 1 of the "IMR" reply; GetIntervalMeasParams sends the same command for the interval
// and the count in tokens 2 and 3.
int CStoredDataReader::GetIntervalMeasMode(const SStoredDataLinks& l, int* mode) { return ReadInteger(l, "IMR", mode); }

int CStoredDataReader::SetIntervalMeasMode(const SStoredDataLinks& l, int mode)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    // The cast turns negative numbers into large ones, so this one comparison leaves only 0 and 1.
    if (static_cast<unsigned>(mode) > 1u)
        return kMxErrInvalidArgument;
    CommandReply<> reply;
    int rc = kMxOk;
    if (mode == 1) {
        int interval = 0;
        int count = 0;
        int averaging = 0;
        double value = 0.0;
        // The command that switches the mode on also carries the interval and the count, so the
        // current ones are read first and sent back unchanged: 10 and 100 give "IMS,1,10,100". The
        // lock held since the top keeps other callers from changing them in between.
        rc = GetIntervalMeasParams(l, &interval, &count, &averaging, &value);
        if (rc != kMxOk)
            return rc;
        rc = SendFormatted(l.port, reply, 1, -1, "IMS,1,%d,%d", interval, count);
    } else {
        rc = SendFormatted(l.port, reply, 1, -1, "IMS,%d", 0);
    }
    if (rc != kMxOk)
        return rc;
    // The body leaves trigger mode when interval measurement changes.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // The mode has already changed at this point, so an error code from either trigger step does
    // not mean that the old mode is still set.
    if (l.triggerStatus) {
        rc = l.triggerStatus();
        if (rc != kMxOk)
            return rc;
    }
    return l.triggerOff ? l.triggerOff() : kMxOk;
}

int CStoredDataReader::GetIntervalMeasParams(const SStoredDataLinks& l, int* interval, int* count, int* averaging,
                                             double* value)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (interval == nullptr || count == nullptr || averaging == nullptr || value == nullptr)
        return kMxErrNullPointer;
    CommandReply<> reply;
    int rc = SendFormatted(l.port, reply, 1, -1, "IMR");
    if (rc != kMxOk)
        return rc;
    // The values are kept in locals until the second command has succeeded; if "IAR" fails, none
    // of the caller's four variables has been touched.
    const int readInterval = Integer(reply.Token(2));
    const int readCount = Integer(reply.Token(3));
    rc = SendFormatted(l.port, reply, 1, -1, "IAR");
    if (rc != kMxOk)
        return rc;
    *interval = readInterval;
    *count = readCount;
    *averaging = Integer(reply.Token(1));
    *value = Number(reply.Token(2));
    return kMxOk;
}

// All arguments are checked before the first command. The range test on the value is written in
// negated form so that NaN is refused as well. The settings then go out in two commands, so a
// failure after the first leaves the new interval and count in the body with the old averaging.
int CStoredDataReader::SetIntervalMeasParams(const SStoredDataLinks& l, int interval, int count, int averaging,
                                             double value)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    // The value has one decimal: value x 100 is rounded, not truncated, so that
    // a value such as 2.3 (229.99... in binary) is taken.
    if (interval < 10 || interval > 3600 || count < 1 || count > 9999 || static_cast<unsigned>(averaging) > 1u ||
        !(value >= 0.1 && value <= 100.0) || std::llround(value * 100.0) % 10 != 0)
        return kMxErrInvalidArgument;
    int mode = 0;
    int rc = GetIntervalMeasMode(l, &mode);
    if (rc != kMxOk)
        return rc;
    CommandReply<> reply;
    rc = SendFormatted(l.port, reply, 1, -1, "IMS,1,%d,%d", interval, count);
    if (rc != kMxOk)
        return rc;
    if (l.triggerStatus) {
        rc = l.triggerStatus();
        if (rc != kMxOk)
            return rc;
    }
    if (l.triggerOff) {
        rc = l.triggerOff();
        if (rc != kMxOk)
            return rc;
    }
    // With averaging off the value is not sent, although it had to pass the range check. With
    // averaging on, one decimal loses nothing: 2.3 becomes 230, which divides by 10, while 2.35
    // becomes 235 and was refused above.
    if (averaging == 0)
        return SendFormatted(l.port, reply, 1, -1, "IAS,0");
    return SendFormatted(l.port, reply, 1, -1, "IAS,1,%.1f", value);
}

// ---- Stored measurements -------------------------------------------------------

int CStoredDataReader::GetMeasurementData(const SStoredDataLinks& l, int number, tagMXSDK2MeasData* records,
                                          std::size_t* count)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (records == nullptr || count == nullptr)
        return kMxErrNullPointer;
    // The count comes in as the room in the array. One reply always fills ten records, so a
    // smaller array is refused before anything is sent, and the count is set to 10 to tell the
    // caller what is needed.
    if (*count < static_cast<std::size_t>(kProbes)) {
        *count = kProbes;
        return kMxErrBufferTooSmall;
    }
    if (number < 1 || number > 100)
        return kMxErrMemoryChannel;
    if (l.port == nullptr)
        return kMxErrNotNow;
    char command[kCommandBufferSize];
    if (!FormatCommand(command, sizeof command, "SDR,%d", number))
        return kMxErrInvalidArgument;
    char buffer[kStoredReplySize];
    int rc = ExchangeCommand(*l.port, command, buffer, sizeof buffer, kStoredLines, kStoredTimeoutMs);
    if (rc != kMxOk)
        return rc;
    // The status starts as a failure with a code that neither test below looks for, so only what
    // ReplyResult stores can select the no-data or the partly empty case.
    SCmndStatus status{1, 99};
    rc = ReplyResult(buffer, &status);
    if (status.status != 0 && status.code == 10)
        return kMxErrNoData;
    // Code 22 is an error by its status, but the probe lines are still parsed; it is therefore let
    // through here and remembered for MarkUnmeasured.
    const bool partlyEmpty = status.status != 0 && status.code == 22;
    if (rc != kMxOk && !partlyEmpty)
        return rc;

    int offsets[kStoredTokens];
    int lineStarts[kStoredTokens];
    const int n =
        GetTokenWithChId(buffer, static_cast<int>(sizeof buffer), kStoredLines, offsets, kStoredTokens, lineStarts,
                         kStoredHeaderTokens, kProbeLineTokens, kProbeLineTokens, {kIdTokenNumber});
    // The view points into the local buffer and offsets. Probe line k starts at token 13 + 22 * k,
    // so the third line (k = 2) starts at token 57.
    const Tokens t{buffer, offsets, n};
    for (int k = 0; k < kProbes; ++k) {
        tagMXSDK2MeasData r;
        // The reply has one header for all ten probes; its date and settings are copied into each
        // record so that each can be used on its own.
        r.date = {Integer(t[1]), Integer(t[2]), Integer(t[3]), Integer(t[4]), Integer(t[5]), Integer(t[6])};
        r.measSpeed = Integer(t[7]);
        r.syncMode = Integer(t[8]);
        r.intSyncFreq = Number(t[9]);
        r.extSyncFreq = Number(t[10]);
        r.manualSyncTime = Number(t[11]);
        r.trigger = Integer(t[12]);
        FillProbeFields(t, kStoredHeaderTokens + kProbeLineTokens * k, &r);
        // Only a partly empty reply is treated this way; in a complete one, zeros are kept as
        // received.
        if (partlyEmpty)
            MarkUnmeasured(&r);
        records[k] = r;
    }
    return kMxOk;
}

int CStoredDataReader::GetIntervalMetadata(const SStoredDataLinks& l, int log, tagMXSDK2IntervalMetadata* meta)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (log < 1 || log > 100)
        return kMxErrInvalidArgument;
    if (meta == nullptr)
        return kMxErrNullPointer;
    int logs = 0;
    // The number of logs is asked first, so that a log past the last one is reported as
    // kMxErrNoData without a request for it. Logs are counted from 1: with 4 logs, log 4 is read
    // and log 5 is not.
    int rc = GetIntervalLogNum(l, &logs);
    if (rc != kMxOk)
        return rc;
    meta->logNo = log;
    if (logs < log)
        return kMxErrNoData;
    CommandReply<kStoredReplySize, kStoredTokens> reply;
    rc = SendFormatted(l.port, reply, 1, -1, "LIR,%d", log);
    if (rc != kMxOk)
        return rc;
    // The table follows the order of the reply: tokens 1 to 6 go to the start time and 7 to 12 to
    // the end time, each from year to second. Token 13, read after the loop, is the number of
    // measurements.
    int* dates[12] = {&meta->start.year,   &meta->start.month,  &meta->start.day,  &meta->start.hour,
                      &meta->start.minute, &meta->start.second, &meta->end.year,   &meta->end.month,
                      &meta->end.day,      &meta->end.hour,     &meta->end.minute, &meta->end.second};
    for (int i = 0; i < 12; ++i)
        *dates[i] = Integer(reply.Token(i + 1));
    meta->dataCount = Integer(reply.Token(13));
    return kMxOk;
}

// ---- Interval logs ---------------------------------------------------------------

void CStoredDataReader::ClearCache()
{
    m_vecIntervalCache.clear();
    // Log number 0 marks the cache as empty; since real logs start at 1, no request can match it.
    m_nCacheLog = m_nCacheFirst = m_nCacheCount = 0;
}

// Each output is optional. After ClearCache, or before a block has been read completely, the
// values are 0.
void CStoredDataReader::CacheKey(int* log, int* first, int* count) const
{
    if (log != nullptr)
        *log = m_nCacheLog;
    if (first != nullptr)
        *first = m_nCacheFirst;
    if (count != nullptr)
        *count = m_nCacheCount;
}

// Reads measurement m for all ten probes, appends ten records to the cache and copies those of the
// wanted probe to the caller's array from *slot on. The buffers belong to the caller and are
// reused for each measurement. A failure can leave the cache with part of a block, so
// GetIntervalData clears it then.
int CStoredDataReader::ReadIntervalMeasurement(const SStoredDataLinks& l, int log, int m,
                                               const tagMXSDK2IntervalMetadata& meta, int probe, char* buffer,
                                               int* tokens, int* lineStarts, tagMXSDK2IntervalData* records,
                                               std::size_t* count, int k, std::size_t* slot)
{
    char command[kCommandBufferSize];
    if (!FormatCommand(command, sizeof command, "LDG,%d,%d,%d", log, m, 1))
        return kMxErrInvalidArgument;
    const auto exchange = [&] { return ExchangeCommand(*l.port, command, buffer, kLogReplySize, kStoredLines, -1); };
    // A body that has no such measurement answers one "ER10" line: the read
    // of eleven lines times out with just that line received.
    const auto onlyEr10 = [&](int rc) { return IsTimeout(rc) && std::strcmp(buffer, "ER10\r") == 0; };
    int rc = exchange();
    if (rc != kMxOk) {
        // The answer must be judged before the retry, which overwrites the buffer. Only two "ER10"
        // time-outs in a row count as a missing measurement; after any other first failure, the
        // second exchange alone decides.
        const bool er10 = onlyEr10(rc);
        rc = exchange();
        if (rc != kMxOk && er10 && onlyEr10(rc)) {
            for (int p = 1; p <= kProbes; ++p) {
                // Empty records stand in for the missing measurement, so the block still has ten
                // records for each measurement number and the later ones keep their places. Their
                // serial number is empty, which the CSV export shows as dashes.
                tagMXSDK2IntervalData empty{};
                empty.measNo = m;
                empty.meta = meta;
                empty.data.probeNo = p;
                m_vecIntervalCache.push_back(empty);
                if (p == probe && *slot < *count)
                    records[(*slot)++] = empty;
            }
            return kMxOk;
        }
        if (rc != kMxOk)
            return rc;
    }
    rc = ReplyResult(buffer, nullptr);
    if (rc != kMxOk)
        return rc;
    // The array must hold all k measurements of the block. If it does not, the needed number is
    // handed back through the count, and the caller's loop stops with this error.
    if (*count < static_cast<std::size_t>(k)) {
        *count = static_cast<std::size_t>(k);
        return kMxErrBufferTooSmall;
    }
    const int n = GetTokenWithChId(buffer, static_cast<int>(kLogReplySize), kStoredLines, tokens, kLogTokens,
                                   lineStarts, kLogHeaderTokens, kProbeLineTokens, 35, {kIdTokenNumber});
    const Tokens t{buffer, tokens, n};
    // The probe lines start at the first token that begins with "P"; the usual header length is
    // only the fallback. With "P1" at token 14, the third line starts at 14 + 2 * 22 = 58.
    int first = kLogHeaderTokens;
    for (int i = 1; i < n; ++i) {
        if (t[i][0] == 'P') {
            first = i;
            break;
        }
    }
    for (int line = 0; line < kProbes; ++line) {
        tagMXSDK2IntervalData r{};
        r.measNo = m;
        r.meta = meta;
        r.data.date = {Integer(t[2]), Integer(t[3]), Integer(t[4]), Integer(t[5]), Integer(t[6]), Integer(t[7])};
        r.data.measSpeed = Integer(t[8]);
        r.data.syncMode = Integer(t[9]);
        r.data.intSyncFreq = Number(t[10]);
        r.data.extSyncFreq = Number(t[11]);
        r.data.manualSyncTime = Number(t[12]);
        r.data.trigger = Integer(t[13]);
        FillProbeFields(t, first + kProbeLineTokens * line, &r.data);
        m_vecIntervalCache.push_back(r);
        // The probe is matched by the number in its label and not by the position of its line. The
        // second condition keeps the copy inside the caller's array.
        if (r.data.probeNo == probe && *slot < *count)
            records[(*slot)++] = r;
    }
    return kMxOk;
}

int CStoredDataReader::GetIntervalData(const SStoredDataLinks& l, int log, int probe, int first,
                                       tagMXSDK2IntervalData* records, std::size_t* count, bool progress)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    if (probe < 1 || probe > kProbes)
        return kMxErrProbeNumber;
    if (first < 1 || first > 9999)
        return kMxErrInvalidArgument;
    // Records are written on every path that reads: a null array is refused.
    if (count == nullptr || records == nullptr)
        return kMxErrNullPointer;
    // One call handles at most ten measurements, however large the array is. The number of records
    // filled is not handed back on success; the CSV export works it out from the log's data count.
    const int n = static_cast<int>(*count < 10 ? *count : 10);

    // The cache answers only if it covers the whole requested range. With measurements 21 to 23
    // cached, a request for three from 21 ends at 23 and is served; one for ten would end at 30
    // and reads from the body again. The probe plays no part, since a block is cached for all ten.
    if (m_nCacheLog == log && m_nCacheLog != 0 && m_nCacheFirst <= first &&
        first + n - 1 <= m_nCacheFirst + m_nCacheCount - 1) {
        int copied = 0;
        // The cache holds the measurements in rising order, so the copies come out in that order
        // too.
        for (const tagMXSDK2IntervalData& r : m_vecIntervalCache) {
            if (r.data.probeNo != probe || r.measNo < first || r.measNo > first + n - 1 || copied >= n)
                continue;
            records[copied++] = r;
            if (progress) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (l.logSave)
                    l.logSave(copied);
            }
        }
        return kMxOk;
    }

    // The cache is emptied before the first step that can fail, so an error on the way never
    // leaves the old key over new or partial records.
    ClearCache();
    tagMXSDK2IntervalMetadata meta{};
    int rc = GetIntervalMetadata(l, log, &meta);
    if (rc != kMxOk)
        return rc;
    if (meta.dataCount < first)
        return kMxErrValueTooHigh;
    if (l.port == nullptr)
        return kMxErrNotNow;
    // The block ends at the last measurement of the log: with 23 measurements, first = 21 gives 3
    // and first = 5 gives 10.
    const int k = meta.dataCount - first + 1 < 10 ? meta.dataCount - first + 1 : 10;

    // The reply buffer and the two token arrays are too large to put on the stack lightly, so they
    // are allocated once and used for the whole block. Failed allocations are turned into a result
    // code here instead of an exception.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kLogReplySize]);
    std::unique_ptr<int[]> tokens(new (std::nothrow) int[kLogTokens]);
    std::unique_ptr<int[]> lineStarts(new (std::nothrow) int[kLogTokens]);
    if (!buffer || !tokens || !lineStarts)
        return kMxErrBufferTooSmall;
    try {
        // Room for every record of the block, 100 at most, is taken now, so appending in
        // ReadIntervalMeasurement does not have to reallocate.
        m_vecIntervalCache.reserve(static_cast<std::size_t>(k) * kProbes);
    } catch (const std::bad_alloc&) {
        return kMxErrBufferTooSmall;
    }
    std::size_t slot = 0;
    for (int m = first; m < first + k; ++m) {
        // Reports the measurement just finished before the next one is read. For 21 to 23 the
        // callback gets 21 and 22 here, and 23 after the loop once the cache is complete.
        if (progress && m != first && l.logSave)
            l.logSave(m - 1);
        rc = ReadIntervalMeasurement(l, log, m, meta, probe, buffer.get(), tokens.get(), lineStarts.get(), records,
                                     count, k, &slot);
        if (rc != kMxOk) {
            ClearCache();
            return rc;
        }
    }
    // The key is set only when every measurement of the block has been read; until then the log
    // number stays 0 and the records cannot be served.
    m_nCacheLog = log;
    m_nCacheFirst = first;
    m_nCacheCount = k;
    if (progress && l.logSave)
        l.logSave(first + k - 1);
    return kMxOk;
}

int CStoredDataReader::DeleteMeasurementData(const SStoredDataLinks& l, int number)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    // Accepts 0 as well as the channels 1 to 100, unlike the read. The cast refuses negative
    // numbers with the same comparison.
    if (static_cast<unsigned>(number) > 100u)
        return kMxErrMemoryChannel;
    CommandReply<> reply;
    return SendFormatted(l.port, reply, 1, -1, "SDD,0,%d", number);
}

int CStoredDataReader::DeleteIntervalData(const SStoredDataLinks& l)
{
    auto hold = LockLinks(l);
    if (!IsBody(l))
        return kMxErrBodyOnly;
    CommandReply<> reply;
    const int rc = SendFormatted(l.port, reply, 1, kDeleteIntervalTimeoutMs, "SDD,1,0");
    // The cached records are of logs that are gone now.
    if (rc == kMxOk)
        ClearCache();
    // After a failed delete the cache is kept, and its records can still answer GetIntervalData.
    return rc;
}
