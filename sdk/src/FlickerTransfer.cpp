/*
 * Fetches one flicker measurement from an instrument connection, either as a binary stream or line
 * by line as text, and stores its samples in the caller's arrays. On the binary route a receive
 * loop reads chunks and feeds them to a parser, a state machine that keeps partial elements
 * between calls, so a chunk may end at any byte. A loop that ends well proves only that the stream
 * reached its end; the matching check function must then judge status, check values and counts.
 * The text route sends a header command, validates the announced sizes, and then asks for one
 * block after another.
 */
#include "FlickerTransfer.h"

#include "CLocaleText.h"
#include "CommandPattern.h"
#include "MXSDK2FlickerData.h"
#include "MXSDK2MxImplRules.h"
#include "MXSDK2Other.h"
#include "MXSDK2ResultCodes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>

namespace {

// Sentinel in the ADC sample words. One of them followed by another word announces a new header;
// two in a row end the samples and lead to the check value.
constexpr std::uint32_t kBlockSplit = 0x7FFFFFFFu;
// Its meaning depends on the parser's state: among the samples it ends them, and among the words
// after the status it ends the stream.
constexpr std::uint32_t kSwitchOrEnd = 0xFFFF0000u;
constexpr unsigned long kAdcStreamLimit = 6000200;  // bytes
constexpr int kAdcReadTimeoutMs = 15000;
// Holds the largest AFE request, 10000 doubles or 80000 bytes.
constexpr std::size_t kReadBuffer = 90120;  // bytes per stream read, at most
constexpr int kFirstBytesTimeoutMs = 15000;
constexpr int kNextBytesTimeoutMs = 1000;
constexpr int kDefaultTimeout = -1;  // the port specification's
// As a received AFE value, minus infinity opens the trailer and plus infinity must close it. The
// line transfers also fill unused spectrum entries with it.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kBlockSamples = 64;
constexpr int kMx9MaxSamples = 360000;
// 5625 blocks of 64 samples are exactly the 360000 of kMx9MaxSamples.
constexpr int kMaxBlocks = 5625;
// Fields of the transfer headers, the status field included:
// "OKnn,<x>,<blocks>,<resolution>,<exponent or count>,<dark>,<Lv>,<circuit>"
// and "OKnn,<x>,<blocks>,<resolution>,<exponent or count>".
constexpr int kAdcHeaderFields = 8;
constexpr int kAfeHeaderFields = 5;

// Assembles the word byte by byte, lowest first, so neither the host's byte order nor the
// pointer's alignment matters. The bytes 00 00 FF FF give 0xFFFF0000, the value of kSwitchOrEnd.
std::uint32_t LoadU32(const unsigned char* b)
{
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

// Starts with the last byte because the stream is little-endian; memcpy then reinterprets the bits
// without breaking the aliasing rules.
double LoadF64(const unsigned char* b)
{
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | b[i];
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

float LoadF32(const unsigned char* b)
{
    const std::uint32_t bits = LoadU32(b);
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A read that timed out after delivering some bytes counts as progress: the receive loops feed
// those bytes and ask again for the rest.
bool IsTimeoutWithData(unsigned int rc, int received) { return rc == kMxSerialReadTimeout && received > 0; }

// Floor of log2 n for n >= 1.
int Log2Floor(long n)
{
    // Counts the halvings until 1 is left: 360000 gives 18, since 2^18 is 262144. Values below 1
    // would give 0.
    int e = 0;
    while (n > 1) {
        n >>= 1;
        ++e;
    }
    return e;
}

// n & (n - 1) clears the lowest set bit, so only a power of two leaves 0: 64 & 63 is 0, but 96 &
// 95 is 64. The test for n > 0 keeps 0 out.
bool IsPowerOfTwo(long n) { return n > 0 && (n & (n - 1)) == 0; }

}  // namespace

bool getFullDataSize(unsigned long total, unsigned* position, char* buffer, double* value)
{
    if (position == nullptr || buffer == nullptr || value == nullptr)
        return false;
    // The first test must come first: with a position beyond the total, the unsigned subtraction
    // would wrap to a huge number and pass the second.
    if (*position > total || total - *position < 8)
        return false;
    *value = LoadF64(reinterpret_cast<const unsigned char*>(buffer) + *position);
    *position += 4;
    return true;
}

// ---------------------------------------------------------------- ADC stream

AdcStreamParser::AdcStreamParser(double* samples, std::size_t capacity)
    : m_out(samples), m_capacity(samples != nullptr ? capacity : 0)
{
}

// The header values and the check value are 8-byte doubles, everything else is 4 bytes wide. Feed
// must ask again for each element, because Element may change the state.
std::size_t AdcStreamParser::ElementSize() const
{
    switch (m_state) {
        case State::kHeader:
        case State::kCheck:
            return 8;
        default:
            return 4;
    }
}

// Consumes exactly one element of ElementSize() bytes and moves the state on. The path is header,
// data, check, one skipped word, status, further words, done; a block split leads from data back
// to a header.
void AdcStreamParser::Element(const unsigned char* bytes)
{
    switch (m_state) {
        case State::kHeader: {
            char copy[8];
            std::memcpy(copy, bytes, 8);
            unsigned position = 0;
            double v = 0.0;
            if (getFullDataSize(8, &position, copy, &v))
                m_header[m_headerIndex] = v;
            // The index returns to 0 so that the header after a block split fills the same four
            // places; the last header received is the one that stays.
            if (++m_headerIndex == 4) {
                m_headerIndex = 0;
                m_state = State::kData;
            }
            return;
        }
        case State::kData: {
            const std::uint32_t w = LoadU32(bytes);
            // The sentinels are compared before anything is stored, so neither value can ever
            // arrive as a sample.
            if (w == kSwitchOrEnd) {
                m_state = State::kCheck;
            } else if (w == kBlockSplit) {
                m_state = State::kMarker;
            } else {
                // Samples beyond the capacity are counted but not stored. The true count lets
                // CheckAdcStream refuse such a record, and a null sample array, with capacity 0,
                // still gets its samples counted.
                if (m_samples < m_capacity)
                    m_out[m_samples] = static_cast<double>(w);
                ++m_samples;
            }
            return;
        }
        case State::kMarker:
            if (LoadU32(bytes) == kBlockSplit) {
                m_state = State::kCheck;
            } else {
                // The word is the first half of the new header's dark offset.
                m_state = State::kHeader;
                m_headerIndex = 0;
                // A header element needs 8 bytes and only 4 were taken, so the word is put back as
                // pending and Feed completes it with the next 4 bytes.
                std::memcpy(m_pending, bytes, 4);
                m_pendingSize = 4;
            }
            return;
        case State::kCheck:
            m_check = LoadF64(bytes);
            m_state = State::kSkip;
            return;
        // This word is stepped over without being looked at.
        case State::kSkip:
            m_state = State::kStatus;
            return;
        case State::kStatus:
            m_status = LoadF32(bytes);
            // Tells a received status apart from the initial value; CheckAdcStream relies on it.
            m_statusSeen = true;
            m_state = State::kWords;
            return;
        case State::kWords:
            if (LoadU32(bytes) == kSwitchOrEnd)
                m_state = State::kDone;
            return;
        case State::kDone:
            return;
    }
}

// Accepts chunks of any length and ignores whatever follows the end of the stream. Whole elements
// are taken straight from the input; only one cut by a chunk border passes through m_pending.
void AdcStreamParser::Feed(const char* data, std::size_t size)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    while (size > 0 && m_state != State::kDone) {
        const std::size_t need = ElementSize();
        // m_pendingSize is below `need` here, so the subtraction cannot wrap. With 3 of 4 bytes
        // pending, one more is taken; after a block split, 4 of 8 are pending.
        if (m_pendingSize > 0 || size < need) {
            const std::size_t take = std::min(need - m_pendingSize, size);
            std::memcpy(m_pending + m_pendingSize, p, take);
            m_pendingSize += take;
            p += take;
            size -= take;
            if (m_pendingSize < need)
                return;
            // Element may write to m_pending itself, so it gets a copy, and the pending size is
            // cleared before the call. Clearing it afterwards would lose the 4 bytes put back at a
            // block split.
            unsigned char element[8];
            std::memcpy(element, m_pending, need);
            m_pendingSize = 0;
            Element(element);  // may leave 4 bytes pending again (block split)
            continue;
        }
        Element(p);
        p += need;
        size -= need;
    }
}

// Reads until the parser is done or the byte limit is reached. It passes on the port's code only
// when the size query fails; every other failure becomes kMxErrMeasurementFailed.
int ReceiveAdcStream(CConnectionHandle& port, AdcStreamParser& parser)
{
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kReadBuffer + 1]);
    if (!buffer)
        return kMxErrMeasurementFailed;
    unsigned long total = 0;
    while (!parser.Done() && total < kAdcStreamLimit) {
        unsigned long waiting = 0;
        // Asking for what is already waiting keeps a read from blocking until a full buffer has
        // come, which the end of a stream might never supply.
        const unsigned int sized = port.ReadSize(&waiting);
        if (sized != 0)
            return static_cast<int>(sized);
        // Nothing waiting: wait for the next byte, within the read's time-out.
        unsigned long want = std::max<unsigned long>(1, waiting);
        // The last bound keeps a request from carrying the total past kAdcStreamLimit.
        want = std::min<unsigned long>({want, kReadBuffer, kAdcStreamLimit - total});
        int received = 0;
        const unsigned int rc =
            port.ReadBytes(buffer.get(), kReadBuffer + 1, static_cast<int>(want), &received, kAdcReadTimeoutMs);
        if (rc != 0 && !IsTimeoutWithData(rc, received))
            return kMxErrMeasurementFailed;
        // A read that succeeds without a byte is a failure too, as the loop would otherwise make
        // no progress.
        if (received <= 0)
            return kMxErrMeasurementFailed;
        parser.Feed(buffer.get(), static_cast<std::size_t>(received));
        total += static_cast<unsigned long>(received);
    }
    // The loop also ends at the byte limit, and then the stream is incomplete.
    return parser.Done() ? 0 : kMxErrMeasurementFailed;
}

// To be called after ReceiveAdcStream returned 0. The order decides the result: status 1 gives 22
// even when the check value or the count is wrong as well.
int CheckAdcStream(const AdcStreamParser& parser, long count, std::size_t capacity)
{
    if (!parser.StatusSeen())
        return kMxErrMeasurementFailed;
    const float status = parser.Status();
    if (status == 1.0f)
        return 22;
    // A NaN status differs from both values and so fails here.
    if (status != -1.0f && status != 0.0f)
        return kMxErrMeasurementFailed;
    if (parser.Check() == 0.0)
        return kMxErrMeasurementFailed;
    // The count must match exactly, not just suffice. Testing count < 1 first keeps a negative
    // number from becoming a huge size_t in the casts.
    if (count < 1 || parser.SampleCount() != static_cast<std::size_t>(count) ||
        static_cast<std::size_t>(count) > capacity)
        return kMxErrMeasurementFailed;
    return 0;
}

// ---------------------------------------------------------------- AFE stream

AfeStreamParser::AfeStreamParser(AfeStreamForm form, const AfeStreamOutputs& outputs) : m_form(form), m_out(outputs) {}

// Value ends the stream after exactly this many doubles, so the size must agree with what the
// instrument sends or the terminator lands in the wrong place.
std::size_t AfeStreamParser::TrailerSize() const
{
    // Checks, dT, (dt), status, terminator.
    return static_cast<std::size_t>(Channels()) + (m_form == AfeStreamForm::kSingle ? 4 : 3);
}

std::size_t AfeStreamParser::LuminanceCount() const
{
    // Triples carry luminance as the second of their three values, hence channel 1; the other
    // forms count in channel 0.
    return m_form == AfeStreamForm::kTriples ? m_count[1] : m_count[0];
}

void AfeStreamParser::Restart()
{
    // The start sentinel counts as the first double, in step with `expected` in ReceiveAfeStream,
    // which includes it.
    m_sinceStart = 1;
    std::fill(std::begin(m_count), std::end(m_count), 0);
    m_rotation = 0;
    m_phase = Phase::kValues;
}

void AfeStreamParser::Store(int channel, double v)
{
    double* target = nullptr;
    switch (channel) {
        case 0:
            target = m_out.data;
            break;
        case 1:
            target = m_out.series1;
            break;
        case 2:
            target = m_out.series2;
            break;
        case 3:
            target = m_out.series3;
            break;
        case 4:
            target = m_out.series4;
            break;
    }
    if (channel < 0 || channel > 4)
        return;  // no such channel
    if (target != nullptr && m_count[channel] < m_out.capacity)
        target[m_count[channel]] = v;
    // Advances even when the value had no target or no room, so that CheckAfeStream compares what
    // arrived, not what was stored.
    ++m_count[channel];
}

void AfeStreamParser::Value(double v)
{
    // The trailer is handled before the sentinels are looked for, so a trailer value equal to one
    // of them neither restarts the record nor opens another trailer.
    if (m_phase == Phase::kTrailer) {
        m_trailer[m_trailerSize++] = v;
        if (m_trailerSize == TrailerSize())
            m_phase = Phase::kDone;
        return;
    }
    if (v == DBL_MAX) {  // start: what came before is dropped
        Restart();
        return;
    }
    // Until the start sentinel has come, everything is dropped, a minus infinity included.
    if (m_phase == Phase::kBeforeStart)
        return;
    ++m_sinceStart;
    if (v == -kInf) {
        m_phase = Phase::kTrailer;
        return;
    }
    switch (m_form) {
        case AfeStreamForm::kSingle:
            Store(0, v);
            return;
        case AfeStreamForm::kLuminance:
            // The count is kept in channel 0; the values go to series 1.
            if (m_out.series1 != nullptr && m_count[0] < m_out.capacity)
                m_out.series1[m_count[0]] = v;
            ++m_count[0];
            return;
        case AfeStreamForm::kTriples:
            m_triple[m_rotation] = v;
            Store(m_rotation, v);
            // The three values arrive interleaved. After the third, the first and second are
            // divided by the sum and go to channels 3 and 4: 20, 50 and 30 give 0.2 and 0.5. A
            // record that breaks off within a triple leaves these channels short, which
            // CheckAfeStream notices.
            if (++m_rotation == 3) {
                m_rotation = 0;
                const double sum = m_triple[0] + m_triple[1] + m_triple[2];
                Store(3, m_triple[0] / sum);
                Store(4, m_triple[1] / sum);
            }
            return;
    }
}

void AfeStreamParser::Feed(const char* data, std::size_t size)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
    while (size > 0 && m_phase != Phase::kDone) {
        // Works as in the ADC parser, but each element is 8 bytes, so a value never puts bytes
        // back.
        if (m_pendingSize > 0 || size < 8) {
            const std::size_t take = std::min<std::size_t>(8 - m_pendingSize, size);
            std::memcpy(m_pending + m_pendingSize, p, take);
            m_pendingSize += take;
            p += take;
            size -= take;
            if (m_pendingSize < 8)
                return;
            m_pendingSize = 0;
            Value(LoadF64(m_pending));
            continue;
        }
        Value(LoadF64(p));
        p += 8;
        size -= 8;
    }
}

namespace {

// Doubles to ask for in one read.
long RequestSize(const AfeStreamRequest& req, long chunk, long remaining)
{
    // Halves the chunk until it fits what is still expected, so that a read does not wait for
    // values that will not come. Without async the result is at least 250 or else 1: from 2500
    // with 1000 remaining it goes 1250, 625; with 100 remaining it reaches 312 and drops to 1.
    long r = chunk;
    // Async requests may stay small: a chunk of 6 is kept while at least 6 values remain and falls
    // to 1 after that.
    if (req.async) {
        while (r > remaining) {
            if (r < 500)
                return 1;
            r /= 2;
        }
        return std::max(1L, r);
    }
    while (r > remaining || r < 250) {
        if (r < 500)
            return 1;
        r /= 2;
    }
    return r;
}

}  // namespace

// Reads in three stages: single doubles until the first byte arrives, then chunks sized by
// RequestSize, then the trailer one value at a time. The parser, not the announced count, decides
// when the stream ends. Port codes are returned as they are.
int ReceiveAfeStream(CConnectionHandle& port, const AfeStreamRequest& req, AfeStreamParser& parser)
{
    const bool mx9 = req.form != AfeStreamForm::kSingle;
    const long channels = parser.Channels();
    // The 2 stands for the start sentinel and the minus infinity: 1000 samples on 3 channels make
    // 3002 doubles.
    const long expected = std::max(1L, req.count) * channels + 2;  // from the start sentinel on
    long chunk = mx9 ? 10000 : (req.async ? 6 : 2500);
    // Brings the chunk down to the sample count at most: 2500 with 1024 samples becomes 625. The
    // inner max makes a count of 0 or less act as 1.
    if (!req.async)
        while (chunk > std::max(1L, req.count) && chunk > 1)
            chunk /= 2;
    // Values past the announced ones are read (to leave a quiet line) but not
    // without end.
    const long bound = expected + 100000;

    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kReadBuffer + 1]);
    if (!buffer)
        return kMxErrMeasurementFailed;
    bool started = false;
    bool firstTrailerRead = true;
    while (!parser.Done()) {
        int received = 0;
        if (parser.InTrailer()) {
            // One value per read.
            const int need = static_cast<int>(8 - parser.PartialBytes());
            int timeout = started ? kNextBytesTimeoutMs : kFirstBytesTimeoutMs;
            // Without async the port's own time-out applies, except to the first trailer value of
            // the forms other than kSingle, which gets the short one because running out there may
            // have a meaning of its own.
            if (!req.async)
                timeout = mx9 && firstTrailerRead ? kNextBytesTimeoutMs : kDefaultTimeout;
            const unsigned int rc = port.ReadBytes(buffer.get(), kReadBuffer + 1, need, &received, timeout);
            if (rc != 0 && !IsTimeoutWithData(rc, received)) {
                // Silence right after the values ended, with no luminance received, is reported as
                // 22 instead of the port's code.
                if (!req.async && mx9 && firstTrailerRead && parser.LuminanceCount() == 0)
                    return 22;
                return static_cast<int>(rc);
            }
            // Cleared only when the value is complete: 3 bytes held and 2 received still belong to
            // the first one.
            if (parser.PartialBytes() + static_cast<std::size_t>(received) >= 8)
                firstTrailerRead = false;
            parser.Feed(buffer.get(), static_cast<std::size_t>(received));
            continue;
        }
        long r = 1;
        int timeout = kFirstBytesTimeoutMs;
        // Before the first byte, one double is requested with the long time-out, as the data may
        // take a while to begin.
        if (started) {
            const long since = static_cast<long>(parser.DoublesSinceStart());
            const long remaining = parser.Started() ? expected - since : expected;
            // Ends the reading when the minus infinity does not come within 100000 values past the
            // expected ones.
            if (since > bound)
                return kMxErrMeasurementFailed;
            r = RequestSize(req, chunk, std::max(1L, remaining));
            timeout = kNextBytesTimeoutMs;
        }
        // Bytes already held by the parser are deducted so the read ends on a double's border:
        // with 3 held, a request for one double asks for 5 bytes.
        const int bytes = static_cast<int>(r * 8 - static_cast<long>(parser.PartialBytes()));
        const unsigned int rc = port.ReadBytes(buffer.get(), kReadBuffer + 1, bytes, &received, timeout);
        if (rc != 0 && !IsTimeoutWithData(rc, received))
            return static_cast<int>(rc);
        if (received > 0)
            started = true;
        parser.Feed(buffer.get(), static_cast<std::size_t>(received));
    }
    return 0;
}

// To be called after ReceiveAfeStream returned 0. The cases that give 22 are partly tested before
// the terminator, so status 1 wins over a bad end of the stream.
int CheckAfeStream(const AfeStreamParser& parser, const AfeStreamRequest& req, std::size_t capacity)
{
    const bool mx9 = req.form != AfeStreamForm::kSingle;
    const double status = parser.Status();
    const std::size_t luminance = parser.LuminanceCount();
    if (status == 1.0)
        return 22;
    if (status == 0.0 && luminance == 0)
        return 22;
    if ((status != -1.0 && status != 0.0) || parser.Terminator() != kInf)
        return kMxErrMeasurementFailed;
    if (mx9 && luminance == 0)
        return 22;
    const std::size_t n = req.count > 0 ? static_cast<std::size_t>(req.count) : 0;
    if (n == 0 || n > capacity)
        return kMxErrMeasurementFailed;
    // For triples the two ratio lists must be as long as the three received ones.
    const int lists = req.form == AfeStreamForm::kTriples ? 5 : 1;
    for (int i = 0; i < lists; ++i)
        if (parser.Count(i) != n)
            return kMxErrMeasurementFailed;
    // The check values count only without async; one that is 0 refuses the record.
    if (!req.async)
        for (int c = 0; c < parser.Channels(); ++c)
            if (parser.CheckValue(c) == 0.0)
                return kMxErrMeasurementFailed;
    return 0;
}

// ---------------------------------------------------------------- line by line

namespace {

using LineReply = CommandReply<kReplyBufferSize, kReplyTokenLimit>;

// A negative b or c means that the format has no such argument, so negative numbers cannot be sent
// through them. A command that cannot be formatted is not sent.
int Ask(CConnectionHandle& port, LineReply& reply, const char* format, int a, int b = -1, int c = -1)
{
    char command[kCommandBufferSize];
    bool ok = false;
    if (c >= 0)
        ok = FormatCommand(command, sizeof command, format, a, b, c);
    else if (b >= 0)
        ok = FormatCommand(command, sizeof command, format, a, b);
    else
        ok = FormatCommand(command, sizeof command, format, a);
    if (!ok)
        return kMxErrInvalidArgument;
    return RunCommand(port, command, reply, 1, kDefaultTimeout);
}

// Ask, with the reply checked against its form: a status field and, for
// an OK line, `fields` fields. A line out of form is not this command's
// reply (or not all of it): 426, and the line is let settle before the next
// command.
int AskInForm(CConnectionHandle& port, LineReply& reply, int fields, const char* format, int a, int b = -1, int c = -1)
{
    const int rc = Ask(port, reply, format, a, b, c);
    if (rc != 0 && rc < kMxInstrumentErrorBase)
        return rc;  // a port code, or nothing was sent
    // The field count is tested only for an OK line; an instrument error needs no more than a
    // proper status field, and its code is passed on.
    if (!mxrules::IsReplyStatusField(reply.Token(0)) || (rc == 0 && reply.tokenCount != fields)) {
        port.MarkOutOfStep();
        return kMxErrMeasurementFailed;
    }
    return rc;
}

// Samples of block b (1-based) of a record of `count` samples.
long BlockSize(bool mx9, long count, long b)
{
    // Without mx9 blocks are full, since the count is a power of two from 64 up. With mx9 the last
    // one may be short: 100 samples make blocks of 64 and 36, and any further block has 0.
    if (!mx9)
        return kBlockSamples;
    return std::max(0L, std::min<long>(kBlockSamples, count - kBlockSamples * (b - 1)));
}

}  // namespace

// Sizes from the header are validated before the arrays are touched, but luminance and exponent
// may be set by then. If a later block fails, R stays partly filled, so its contents count only
// when the result is 0.
int TransferAdcLines(CConnectionHandle& port, const FlickerLineContext& ctx, tagMXSDK2ProbeADCFlickerData& R,
                     double* samplingFrequency)
{
    LineReply reply;
    int rc = AskInForm(port, reply, kAdcHeaderFields, "FDR,%d,0", ctx.probeNumber);
    if (rc != 0)
        return rc;
    const long blocks = CTextToLong(reply.Token(2));
    const double resolution = CTextToDouble(reply.Token(3));
    const long field = CTextToLong(reply.Token(4));
    const double dark = CTextToDouble(reply.Token(5));
    const double lv = CTextToDouble(reply.Token(6));
    const int circuit = CTextToInt(reply.Token(7));

    // The instrument's luminance is in the unit named by lvInFL. The other field gets the
    // converted value, or the same number when convert is off.
    if (ctx.lvInFL) {
        R.luminanceFL = lv;
        R.luminanceCd = ctx.convert ? convertLvFromFlToCdm2(lv) : lv;
    } else {
        R.luminanceCd = lv;
        R.luminanceFL = ctx.convert ? convertLvFromCdm2ToFl(lv) : lv;
    }

    long count = 0;
    if (ctx.mx9) {
        long n = field;
        // Here the field is an exponent, up to 18 for 262144 samples; the range test precedes the
        // shift, and -1 makes the next test refuse the header. In other display modes the field is
        // the count itself.
        if (IsDisplayModeJEITA(ctx.displayMode))
            n = field >= 0 && field <= 18 ? 1L << field : -1;
        if (n < 1 || n > kMx9MaxSamples)
            return 1;
        count = n;
        R.exponent = std::max(6, Log2Floor(n));
    } else {
        // Highest exponent: 11 normally, 12 when expanded, 13 when expanded with kind 2.
        const int top = 11 + (ctx.kind == 2 ? 2 : 1) * (ctx.expanded ? 1 : 0);
        if (field < 6 || field > top)
            return 1;
        count = 1L << field;
        R.exponent = static_cast<int>(field);
    }
    // For kind 2 the limits match the exponents: 32 blocks hold 2^11 samples and 128 hold 2^13.
    const long limit = !ctx.mx9 && ctx.kind == 2 ? (ctx.expanded ? 128 : 32) : kMaxBlocks;
    if (blocks < 1 || blocks > limit)
        return 1;
    // Every block must land inside the record.
    if (count > R.capacity || blocks * kBlockSamples > R.capacity)
        return 1;
    if (samplingFrequency)
        *samplingFrequency = count * resolution;

    double* fl = ctx.mx9 ? R.wave2FL : R.waveFL;
    double* cd = ctx.mx9 ? R.wave2Cd : R.waveCd;
    const int cleared = std::min(R.capacity, ctx.mx9 ? kMx9MaxSamples : kFlickerCapacityADC);
    std::fill(R.waveFL, R.waveFL + cleared, 0.0);
    std::fill(R.waveCd, R.waveCd + cleared, 0.0);
    std::fill(R.filteredFL, R.filteredFL + cleared, 0.0);
    std::fill(R.filteredCd, R.filteredCd + cleared, 0.0);
    std::fill(R.spectrum, R.spectrum + cleared, kInf);

    R.blockCount = static_cast<int>(blocks);
    R.resolution = resolution;
    R.darkOffset = dark;
    R.sampleCount = static_cast<int>(count);
    R.circuitCode = circuit;
    R.rawSum = 0;
    // Blocks are numbered from 1, because 0 in this place asks for the header.
    for (long b = 1; b <= blocks; ++b) {
        const long n = BlockSize(ctx.mx9, count, b);
        rc = AskInForm(port, reply, static_cast<int>(2 + n), "FDR,%d,%u", ctx.probeNumber, static_cast<int>(b));
        if (rc != 0)
            return rc;
        for (long j = 0; j < n; ++j) {
            const long raw = CTextToLong(reply.Token(static_cast<int>(2 + j)));
            // Raw counts are kept here for now; scaling needs the mean, which is known only after
            // the last block.
            fl[kBlockSamples * (b - 1) + j] = static_cast<double>(raw);
            R.rawSum += static_cast<std::uint64_t>(raw);
        }
    }

    const double mean = static_cast<double>(R.rawSum) / static_cast<double>(count);
    R.meanCount = mean;
    const double d = mean - dark;
    for (long i = 0; i < count; ++i) {
        const double v = fl[i] - dark;
        // Avoids dividing by 0 when the mean equals the dark offset. The factor is the machine
        // epsilon of a double, which leaves values close to 0 but keeps their shape.
        if (lv == 0.0 || d == 0.0) {
            fl[i] = cd[i] = v * 2.220446049250313e-16;
        } else {
            // Scales so that the mean, less the dark offset, corresponds to the reported
            // luminance. With dark 100, mean 300 and luminance 50, a raw 300 becomes 50 and a raw
            // 400 becomes 75.
            fl[i] = R.luminanceFL * v / d;
            cd[i] = v * R.luminanceCd / d;
        }
    }
    return 0;
}

// Unlike the ADC samples, these arrive as finished values, so no dark offset or mean is involved.
// The arrays are cleared before the first command, so even a refused header leaves no earlier
// curve in them.
int TransferAfeLines(CConnectionHandle& port, const FlickerLineContext& ctx, tagMXSDK2ProbeAFEFlickerData& R,
                     double* samplingFrequency)
{
    const int cleared = std::min(R.capacity, ctx.mx9 ? kMx9MaxSamples : kFlickerCapacityAFE);
    auto clear = [cleared](double* a) {
        if (a)
            std::fill(a, a + cleared, 0.0);
    };
    clear(R.waveFL);
    clear(R.waveCd);
    if (ctx.mx9)
        for (FlickerArraySet& s : R.series) {
            clear(s.waveFL);
            clear(s.waveCd);
        }
    if (R.spectrum)
        std::fill(R.spectrum, R.spectrum + std::min(R.capacity, 50000), kInf);

    LineReply reply;
    int rc = ctx.mx9 ? AskInForm(port, reply, kAfeHeaderFields, "WDR,%d", 0)
                     : AskInForm(port, reply, kAfeHeaderFields, "WDR,%d,0", ctx.probeNumber);
    if (rc != 0)
        return rc;
    const long blocks = CTextToLong(reply.Token(2));
    const double resolution = CTextToDouble(reply.Token(3));
    const long field = CTextToLong(reply.Token(4));

    long count = 0;
    int exponent = 0;
    if (!ctx.mx9) {
        const int top = 13 + 2 * (ctx.expanded ? 1 : 0);
        if (blocks < 1 || blocks > (ctx.expanded ? kMaxBlocks : 128))
            return 1;
        if (field < 6 || field > top)
            return 1;
        // The blocks must be a power of two and hold no more than the highest exponent allows: 13
        // - 6 = 7, so 128 blocks.
        if (!IsPowerOfTwo(blocks) || Log2Floor(blocks) > top - 6)
            return 1;
        count = 1L << field;
        exponent = static_cast<int>(field);
    } else if (IsDisplayModeJEITA(ctx.displayMode)) {
        if (blocks < 1 || blocks > kMaxBlocks || field < 6 || field > 18)
            return 1;
        // With kMaxBlocks tested above, 4096 is the largest number of blocks that passes.
        if (!IsPowerOfTwo(blocks) || Log2Floor(blocks) > 13)
            return 1;
        count = 1L << field;
        exponent = static_cast<int>(field);
    } else {
        if (blocks < 1 || blocks > kMaxBlocks || field < 1 || field > kMx9MaxSamples)
            return 1;
        count = field;
        exponent = std::max(6, Log2Floor(field));
    }
    // Both are tested, because the block count and the sample count come from separate header
    // fields and each one drives writes into the arrays.
    if (count > R.capacity || blocks * kBlockSamples > R.capacity)
        return 1;
    if (samplingFrequency)
        *samplingFrequency = count * resolution;
    R.blockCount = static_cast<int>(blocks);
    R.resolution = resolution;
    R.exponent = exponent;
    R.sampleCount = static_cast<int>(count);

    // With mx9, kind 4 has only series 1 and the other kinds have series 0 to 2; without mx9 the
    // loop runs once.
    const int first = ctx.mx9 ? (ctx.kind == 4 ? 1 : 0) : 0;
    const int last = ctx.mx9 ? (ctx.kind == 4 ? 1 : 2) : 0;
    for (int c = first; c <= last; ++c) {
        FlickerArraySet set = ctx.mx9 ? R.series[c] : FlickerArraySet{R.waveFL, R.waveCd, R.filteredFL, R.filteredCd};
        // Received numbers go into the array of the instrument's unit; the other array is derived
        // from it once the series is complete.
        double* unit = ctx.lvInFL ? set.waveFL : set.waveCd;
        double* other = ctx.lvInFL ? set.waveCd : set.waveFL;
        if (unit == nullptr || other == nullptr)
            return 1;
        for (long b = 1; b <= blocks; ++b) {
            const long n = BlockSize(ctx.mx9, count, b);
            const int fields = static_cast<int>(2 + n);
            rc = ctx.mx9 ? AskInForm(port, reply, fields, "WDR,%u,1,%d", static_cast<int>(b), c)
                         : AskInForm(port, reply, fields, "WDR,%d,%u", ctx.probeNumber, static_cast<int>(b));
            if (rc != 0)
                return rc;
            for (long j = 0; j < n; ++j)
                unit[kBlockSamples * (b - 1) + j] = CTextToDouble(reply.Token(static_cast<int>(2 + j)));
        }
        // Set only after all blocks of this series have arrived; a failure in a later series
        // leaves the earlier counts in place.
        if (ctx.mx9)
            R.seriesCount[c] = static_cast<int>(count);
        for (long i = 0; i < count; ++i)
            other[i] =
                !ctx.convert ? unit[i] : (ctx.lvInFL ? convertLvFromFlToCdm2(unit[i]) : convertLvFromCdm2ToFl(unit[i]));
    }
    return 0;
}
