// The binary stream parsers on bytes laid out by hand: fed whole or a few
// bytes at a time they must give the same values, the block split and the
// start sentinel must act as the stream layout says, and nothing is stored
// past the arrays.
#include "FlickerTransfer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

// Builds ADC and AFE streams byte by byte, runs them through the parsers and compares the stored
// values, counts and result codes with numbers worked out by hand. Small helpers turn numbers into
// bytes, others join these into headers, trailers or whole runs, and the result is fed in one
// piece or in many. The parser only stores and counts; a separate check then judges it against the
// announced count and the array capacity. Arrays in the overrun tests have one element more than
// the parser is told of, holding a negative guard value.
constexpr double kInf = std::numeric_limits<double>::infinity();

// The lowest byte goes first whatever the host's byte order, since the shifts work on the value
// and not on its memory: 10 gives the bytes 10, 0, 0, 0.
std::string U32(std::uint32_t v)
{
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
}

// The bit pattern is copied out with memcpy, so infinities and DBL_MAX reach the stream exactly.
std::string F64(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += static_cast<char>((bits >> (8 * i)) & 0xff);
    return s;
}

std::string F32(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return U32(bits);
}

std::string AdcHeader(double dark, double k1, double k2, double k3) { return F64(dark) + F64(k1) + F64(k2) + F64(k3); }

// The first 0xFFFF0000 ends the samples and the second ends the stream. The 7 before the closing
// word must be passed over: the double marker test has no such word there, so the parser cannot
// count on a fixed trailer length.
std::string AdcTrailer(double check, float status)
{
    return U32(0xFFFF0000u) + F64(check) + U32(0xDEADBEEF) + F32(status) + U32(7) + U32(0xFFFF0000u);
}

// Feeds the bytes in pieces of `step` bytes (0: at once).
template <class Parser>
void FeedInSteps(Parser& p, const std::string& bytes, std::size_t step)
{
    // A step of 0 would never advance the loop below, so it serves as the sign for a single call.
    if (step == 0) {
        p.Feed(bytes.data(), bytes.size());
        return;
    }
    for (std::size_t i = 0; i < bytes.size(); i += step)
        p.Feed(bytes.data() + i, std::min(step, bytes.size() - i));
}

TEST(FullDataSize, ReadsEightBytesAndMovesFourOnlyWhenAllAreThere)
{
    std::string b = "xx" + F64(12.5);
    unsigned pos = 2;
    double v = 0.0;
    EXPECT_TRUE(getFullDataSize(b.size(), &pos, &b[0], &v));
    EXPECT_EQ(v, 12.5);
    // Eight bytes were read but the position moves from 2 to 6 only; a caller that wants the value
    // behind this one has to add the other four itself.
    EXPECT_EQ(pos, 6u);
    // Seven bytes left from position 3: nothing read, nothing moved.
    pos = 3;
    // A value the stream does not hold, so a write on the failing path would show.
    v = -1.0;
    EXPECT_FALSE(getFullDataSize(b.size(), &pos, &b[0], &v));
    EXPECT_EQ(pos, 3u);
    EXPECT_EQ(v, -1.0);
    // Position 20 lies beyond the ten bytes. Unsigned 10 - 20 wraps to a huge number, so a
    // remaining length worked out that way would let the read through.
    pos = 20;
    EXPECT_FALSE(getFullDataSize(b.size(), &pos, &b[0], &v));
}

TEST(AdcParser, WholeOrByteByByteTheSame)
{
    // Samples 10, 20, 30; a block split after the second with a new header.
    const std::string stream = AdcHeader(2.0, 1.0, 1.0, 1.0) + U32(10) + U32(20) + U32(0x7FFFFFFF) +
                               AdcHeader(4.0, 2.0, 3.0, 0.5) + U32(30) + AdcTrailer(60.0, -1.0f);
    // The odd steps cut words and doubles across calls, so the parser has to keep an unfinished
    // piece until the next Feed.
    for (std::size_t step : {0u, 1u, 3u, 5u, 7u}) {
        SCOPED_TRACE(step);
        // The parser is told of three elements; the fourth is the guard.
        double s[4] = {0, 0, 0, -7};
        AdcStreamParser p(s, 3);
        FeedInSteps(p, stream, step);
        EXPECT_TRUE(p.Done());
        EXPECT_EQ(p.SampleCount(), 3u);
        EXPECT_EQ(s[0], 10.0);
        EXPECT_EQ(s[1], 20.0);
        EXPECT_EQ(s[2], 30.0);
        EXPECT_EQ(s[3], -7.0);
        // The last header holds.
        EXPECT_EQ(p.DarkOffset(), 4.0);
        // The first header would leave a factor of 1, so 3 shows that the second one replaced it.
        EXPECT_EQ(p.Factor(), 3.0);
        EXPECT_EQ(p.Check(), 60.0);
        EXPECT_EQ(p.Status(), -1.0f);
    }
}

TEST(AdcParser, DoubleMarkerSwitchesToTheTrailerAndSamplesPastTheArrayAreOnlyCounted)
{
    // The second 0x7FFFFFFF stands where a new header would begin after a block split, and there
    // it leads to the trailer instead.
    const std::string stream = AdcHeader(0, 1, 1, 1) + U32(1) + U32(2) + U32(3) + U32(0x7FFFFFFF) + U32(0x7FFFFFFF) +
                               F64(6.0) + U32(0) + F32(1.0f) + U32(0xFFFF0000u) + U32(99);
    double s[3] = {0, 0, -5};
    AdcStreamParser p(s, 2);
    p.Feed(stream.data(), stream.size());
    EXPECT_TRUE(p.Done());
    EXPECT_EQ(p.SampleCount(), 3u);
    EXPECT_EQ(s[1], 2.0);
    EXPECT_EQ(s[2], -5.0);  // untouched
    // Status 1 is judged before the sizes: three samples exceed the capacity of 2, yet the check
    // below gives 22 and not 426.
    EXPECT_EQ(p.Status(), 1.0f);
    // The stream ends at the end word: what follows is not read.
    EXPECT_EQ(CheckAdcStream(p, 3, 2), 22);
}

TEST(AdcParser, Checks)
{
    struct Case {
        float status;
        double check;
        long count;
        std::size_t capacity;
        int result;
    };
    // Each stream holds two samples, so a row fails through its own status, check value, count or
    // capacity. Status 0 and -1 pass, 1 gives 22 and 0.5 gives 426.
    const Case cases[] = {
        {0.0f, 3.0, 2, 8, 0},   {-1.0f, 3.0, 2, 8, 0},  {1.0f, 3.0, 2, 8, 22},  {0.5f, 3.0, 2, 8, 426},
        {0.0f, 0.0, 2, 8, 426}, {0.0f, 3.0, 3, 8, 426}, {0.0f, 3.0, 2, 1, 426}, {0.0f, 3.0, -1, 8, 426},
    };
    for (const Case& c : cases) {
        const std::string stream = AdcHeader(0, 1, 1, 1) + U32(1) + U32(2) + AdcTrailer(c.check, c.status);
        double s[8] = {};
        // The parser has room for eight in each row; the row's capacity goes to the check alone.
        AdcStreamParser p(s, 8);
        p.Feed(stream.data(), stream.size());
        EXPECT_EQ(CheckAdcStream(p, c.count, c.capacity), c.result) << c.status << " " << c.check << " " << c.count;
    }
    // No trailer at all.
    AdcStreamParser cut(nullptr, 0);
    // With a capacity of 0 the sample is counted but not stored, which is why the parser can be
    // given a null array.
    const std::string part = AdcHeader(0, 1, 1, 1) + U32(1);
    cut.Feed(part.data(), part.size());
    EXPECT_FALSE(cut.Done());
    EXPECT_EQ(CheckAdcStream(cut, 1, 8), 426);
}

// DBL_MAX starts the samples and -infinity ends them. Then come a check value for each of X, Y and
// Z, DeltaT, the status and the terminator. The values must be whole triples, as they are dealt
// out to the channels in turn.
std::string AfeTriples(const std::vector<double>& xyz, double status, double terminator = kInf)
{
    std::string s = F64(DBL_MAX);
    for (double v : xyz)
        s += F64(v);
    s += F64(-kInf) + F64(1.0) + F64(2.0) + F64(3.0) + F64(0.25) + F64(status) + F64(terminator);
    return s;
}

TEST(AfeParser, TriplesGiveChromaticityAndTheStartSentinelDropsWhatCameBefore)
{
    // A stale run (X, Y of one triple), then the real one: two triples.
    const std::string stream =
        F64(9.0) + F64(DBL_MAX) + F64(7.0) + F64(8.0) + AfeTriples({1.0, 2.0, 1.0, 3.0, 3.0, 4.0}, 0.0);
    // The 7 and 8 leave a triple half filled when the second sentinel arrives, so it must reset
    // the channel position as well as the counts; otherwise the 1.0 that follows would be taken as
    // a Z.
    for (std::size_t step : {0u, 1u, 5u, 8u, 13u}) {
        SCOPED_TRACE(step);
        double x[3] = {0, 0, -1}, y[3] = {0, 0, -1}, z[3] = {0, 0, -1}, cx[3] = {0, 0, -1}, cy[3] = {0, 0, -1};
        AfeStreamOutputs out{x, y, z, cx, cy, 2};
        AfeStreamParser p(AfeStreamForm::kTriples, out);
        FeedInSteps(p, stream, step);
        ASSERT_TRUE(p.Done());
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(p.Count(c), 2u) << c;
        EXPECT_EQ(x[0], 1.0);
        EXPECT_EQ(y[1], 3.0);
        EXPECT_EQ(z[1], 4.0);
        // Chromaticity is X and Y over the sum: 1 / (1 + 2 + 1) = 0.25 and 2 / 4 = 0.5; for the
        // second triple 3 / (3 + 3 + 4) = 0.3.
        EXPECT_DOUBLE_EQ(cx[0], 0.25);
        EXPECT_DOUBLE_EQ(cy[0], 0.5);
        EXPECT_DOUBLE_EQ(cx[1], 0.3);
        EXPECT_EQ(x[2], -1.0);
        EXPECT_EQ(p.CheckValue(2), 3.0);
        EXPECT_EQ(p.DeltaT(), 0.25);
        EXPECT_EQ(p.Status(), 0.0);
        EXPECT_EQ(p.Terminator(), kInf);
        EXPECT_EQ(CheckAfeStream(p, {AfeStreamForm::kTriples, false, 2}, 2), 0);
    }
}

TEST(AfeParser, ValuesPastTheArrayAreCountedNotStored)
{
    const std::string stream =
        F64(DBL_MAX) + F64(1) + F64(2) + F64(3) + F64(-kInf) + F64(6) + F64(0.1) + F64(0.001) + F64(-1.0) + F64(kInf);
    double d[3] = {0, 0, -4};
    AfeStreamOutputs out;
    out.data = d;
    out.capacity = 2;
    AfeStreamParser p(AfeStreamForm::kSingle, out);
    p.Feed(stream.data(), stream.size());
    ASSERT_TRUE(p.Done());
    EXPECT_EQ(p.Count(0), 3u);
    EXPECT_EQ(d[2], -4.0);
    EXPECT_EQ(p.Dt(), 0.001);
    EXPECT_EQ(p.Status(), -1.0);
    // Three announced, but the arrays hold two.
    EXPECT_EQ(CheckAfeStream(p, {AfeStreamForm::kSingle, false, 3}, 2), 426);
    // The check compares numbers only and passes the same parser when told of room for three, so
    // it must be given the capacity the parser was built with.
    EXPECT_EQ(CheckAfeStream(p, {AfeStreamForm::kSingle, false, 3}, 3), 0);
}

TEST(AfeParser, ChecksInTheirOrder)
{
    struct Case {
        const char* name;
        std::vector<double> values;
        double status;
        double terminator;
        double check;
        bool async;
        int result;
    };
    // Two samples are announced in each row. The over range row also has a wrong terminator and a
    // zero check value, so its 22 shows that status 1 is judged first.
    const Case cases[] = {
        {"ok", {1, 2}, 0.0, kInf, 5, false, 0},
        {"outside range", {1, 2}, -1.0, kInf, 5, false, 0},
        {"over range", {1, 2}, 1.0, 0.0, 0, false, 22},
        {"no samples", {}, 0.0, kInf, 5, false, 22},
        {"no samples, outside range", {}, -1.0, kInf, 5, false, 426},
        {"other status", {1, 2}, 0.5, kInf, 5, false, 426},
        {"no terminator", {1, 2}, 0.0, 0.0, 5, false, 426},
        {"wrong count", {1, 2, 3}, 0.0, kInf, 5, false, 426},
        {"zero check", {1, 2}, 0.0, kInf, 0, false, 426},
        {"zero check, asynchronous", {1, 2}, 0.0, kInf, 0, true, 0},
    };
    for (const Case& c : cases) {
        std::string s = F64(DBL_MAX);
        for (double v : c.values)
            s += F64(v);
        s += F64(-kInf) + F64(c.check) + F64(0.1) + F64(0.001) + F64(c.status) + F64(c.terminator);
        double d[4] = {};
        AfeStreamOutputs out;
        out.data = d;
        out.capacity = 4;
        AfeStreamParser p(AfeStreamForm::kSingle, out);
        p.Feed(s.data(), s.size());
        // A terminator of 0.0 finishes the parse as well; refusing it is left to the check.
        ASSERT_TRUE(p.Done()) << c.name;
        EXPECT_EQ(CheckAfeStream(p, {AfeStreamForm::kSingle, c.async, 2}, 4), c.result) << c.name;
    }
    // MX-9 forms: no Y value is 22 even with another status.
    const std::string none = F64(DBL_MAX) + F64(-kInf) + F64(1) + F64(0.1) + F64(-1.0) + F64(kInf);
    // The luminance form fills series1, and its trailer has no Dt, so the status follows DeltaT
    // directly.
    double y[2];
    AfeStreamOutputs out;
    out.series1 = y;
    out.capacity = 2;
    AfeStreamParser p(AfeStreamForm::kLuminance, out);
    p.Feed(none.data(), none.size());
    ASSERT_TRUE(p.Done());
    EXPECT_EQ(CheckAfeStream(p, {AfeStreamForm::kLuminance, false, 2}, 2), 22);
}

}  // namespace
