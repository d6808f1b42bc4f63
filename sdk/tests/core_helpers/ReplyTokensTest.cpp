// Reply status and tokenisers, on replies as the instruments send them.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MXSDK2Other.h"

namespace {

using Tokeniser = std::function<int(char*, int, int, int*, int, int*)>;

// Holds copies of the tokens, so a Split outlives the buffer the tokeniser cut up.
struct Split {
    std::vector<std::string> tokens;
    // Indices into the token list, not byte offsets: "OK00,1\rOK00,2\r" read as two lines gives
    // {0, 2}.
    std::vector<int> lineStarts;
    std::string rest;  // the bytes from `length` on, which must stay as they were
};

// The NUL is added as a counted one-character string because a literal starting with "\0" would be
// taken as empty. That NUL also ends the last token when the whole reply is scanned.
const std::string kGuard = std::string(1, '\0') + "GUARD";

// Runs a tokeniser on reply (followed by a NUL and a guard that lie outside
// the scanned length unless `length` says otherwise).
Split Tokenise(const Tokeniser& tokenise, const std::string& reply, int lines = 0, int maxTokens = 64, int length = -1)
{
    std::string storage = reply + kGuard;
    // A negative length stands for the whole reply without the guard. A shorter one leaves the
    // tail of the reply outside the scan, and that tail then becomes part of `rest`.
    const int scanned = length < 0 ? static_cast<int>(reply.size()) : length;
    // At least one slot is allocated so that data() can be used even with a limit of 0. The -1
    // fill marks slots that the tokeniser has not written.
    std::vector<int> tokens(static_cast<std::size_t>(std::max(maxTokens, 1)), -1);
    std::vector<int> lineStarts(tokens.size(), -1);
    const int count = tokenise(storage.data(), scanned, lines, tokens.data(), maxTokens, lineStarts.data());
    Split split;
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(tokens[i], 0);
        EXPECT_LT(tokens[i], scanned);
        // A token is read as a C string from its offset, so its end is the NUL the tokeniser put
        // over the separator. Where the scan stops in mid-field no such NUL exists, and the text
        // runs on to the next one in storage.
        split.tokens.emplace_back(storage.c_str() + tokens[i]);
    }
    // Slots still at -1 are skipped, so the result holds just the line starts that were reported,
    // in slot order.
    for (int ls : lineStarts)
        if (ls >= 0)
            split.lineStarts.push_back(ls);
    // The min keeps substr from throwing if a caller passes a length beyond the storage.
    split.rest = storage.substr(static_cast<std::size_t>(std::min<int>(scanned, storage.size())));
    return split;
}

std::string Rest(const std::string& reply, int length)
{
    // What Split::rest must equal when a scan of `length` bytes has written nothing beyond them.
    return (reply + kGuard).substr(static_cast<std::size_t>(length));
}

// --- status ------------------------------------------------------------------

struct StatusCase {
    const char* line;
    int status;
    int code;
};

class StatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTest, ReadsStatusAndCode)
{
    // No case expects -7, so a field that GetStatus leaves unset fails the comparison.
    SCmndStatus s{-7, -7};
    GetStatus(GetParam().line, &s);
    EXPECT_EQ(s.status, GetParam().status) << GetParam().line;
    EXPECT_EQ(s.code, GetParam().code) << GetParam().line;
}

// Status is 0 just for a leading upper-case "OK"; "XY05" and "ok00" give 1 but still have their
// digits read. The code is the run of digits from the third character, which must end at a comma,
// a CR or the end of the text. "ER123" gives 123, while "ER1A", "ER 5" and a missing number give
// 99.
INSTANTIATE_TEST_SUITE_P(Replies, StatusTest,
                         ::testing::Values(StatusCase{"OK00,", 0, 0}, StatusCase{"ER10", 1, 10},
                                           StatusCase{"ER", 1, 99}, StatusCase{"OK", 0, 99}, StatusCase{"XY05", 1, 5},
                                           StatusCase{"OK12\r", 0, 12}, StatusCase{"ER16,x", 1, 16},
                                           StatusCase{"ER1", 1, 1}, StatusCase{"ER123", 1, 123},
                                           StatusCase{"ER1A", 1, 99}, StatusCase{"ERA1", 1, 99},
                                           StatusCase{"ER 5", 1, 99}, StatusCase{"ok00", 1, 0}, StatusCase{"O", 1, 99},
                                           StatusCase{"", 1, 99}, StatusCase{"OKAY", 0, 99}));

TEST(Status, NullLineIsNoStatus)
{
    // Starting from the values of a successful reply shows that a null line overwrites them with
    // failure, rather than leaving a stale success.
    SCmndStatus s{0, 0};
    GetStatus(nullptr, &s);
    EXPECT_EQ(s.status, 1);
    EXPECT_EQ(s.code, 99);
    GetStatus("OK00", nullptr);  // nothing to fill, no crash
}

TEST(Status, EndlessDigitsDoNotOverflowTheCallersCode)
{
    SCmndStatus s{};
    // Forty nines cannot fit an int, so the code has to be capped. The bounds below accept a cap
    // that is still larger than an eight-digit number but leaves room to add 500.
    GetStatus(("ER" + std::string(40, '9')).c_str(), &s);
    EXPECT_EQ(s.status, 1);
    EXPECT_GT(s.code, 99999999);
    EXPECT_LE(s.code, INT_MAX - 500);  // 500 + code stays an int
}

// --- tokenisers: tables of replies ------------------------------------------

struct TokenCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and made of letters
    // and digits, as GoogleTest requires.
    const char* name;
    Tokeniser tokenise;
    std::string reply;
    // Number of lines after which scanning stops; 0 sets no such limit.
    int lines;
    int maxTokens;
    std::vector<std::string> tokens;
    std::vector<int> lineStarts;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TokenCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class TokeniserTable : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokeniserTable, SplitsAsExpected)
{
    const TokenCase& c = GetParam();
    const Split split = Tokenise(c.tokenise, c.reply, c.lines, c.maxTokens);
    EXPECT_EQ(split.tokens, c.tokens);
    EXPECT_EQ(split.lineStarts, c.lineStarts);
    EXPECT_EQ(split.rest, kGuard) << "bytes past the length changed";
}

std::string Name(const ::testing::TestParamInfo<TokenCase>& info) { return info.param.name; }

const Tokeniser kToken = GetToken;
const Tokeniser kCountEmpty = GetTokenCountEmpty;
const Tokeniser kForMSR = GetTokenForMSR;
const Tokeniser kChannelNames = GetTokenChannelNames;
const Tokeniser kChannelCmt = GetTokenChannelCmt;
const Tokeniser kBlanks = GetTokenBlanks;
const Tokeniser kSpecial = GetTokenSpecial;

// Fits the extra argument of GetTokenUsingExcludedDelims into the common signature. The lambda
// keeps just the pointer, so `kept` must outlive the tokeniser; the callers here pass string
// literals.
Tokeniser Excluding(const char* kept)
{
    return [kept](char* b, int l, int n, int* t, int m, int* s) {
        return GetTokenUsingExcludedDelims(b, l, n, t, m, s, kept);
    };
}

// Binds the record layout to GetTokenWithChId. The captures are copies, so the returned tokeniser
// owns its list of positions.
Tokeniser WithChId(int first, int step, int stepAfterTen, std::vector<int> positions)
{
    return [=](char* b, int l, int n, int* t, int m, int* s) {
        return GetTokenWithChId(b, l, n, t, m, s, first, step, stepAfterTen, positions);
    };
}

// A memory-status ("TDR") reply: fields 0-6, a 10-character ID that holds
// commas and blanks, a 50-character comment with commas, then values.
const std::string kTdrId = "ID, 1 ,x y";
// The dots and the final blank pad this to exactly 50 characters. A different length would move
// the comma that follows it away from the place where the fixed field ends.
const std::string kTdrComment = "Panel A, left; corner_[1], 25 C, x, y, z ok...... ";
const std::string kTdrReply =
    "OK00,CH01,P1,12345678,87654321,TEXT,1," + kTdrId + "," + kTdrComment + ",3,0.3127,0.3290,100.0\r";

// Builds "OK00" followed by `count` IDs of exactly 10 characters, each full of separators. The
// modulo keeps the number at two digits; a third digit would make the ID 11 characters long and
// shift the ones after it.
std::string Ids(int count)
{
    std::string reply = "OK00";
    for (int i = 0; i < count; ++i) {
        char id[32];
        std::snprintf(id, sizeof id, ",ID %02d,x;_]", i % 100);
        reply += id;
    }
    return reply + "\r";
}

// The tokens expected from Ids(count): the same format without the leading comma, so the two
// format strings must be changed together.
std::vector<std::string> IdTokens(int count)
{
    std::vector<std::string> tokens{"OK00"};
    for (int i = 0; i < count; ++i) {
        char id[32];
        std::snprintf(id, sizeof id, "ID %02d,x;_]", i % 100);
        tokens.emplace_back(id);
    }
    return tokens;
}

// Three rows need working out. In GridRunsAcrossLines the IDs sit at offsets 5, 16 and 27 whatever
// the text holds, so the second is "OK00,KLMNO" and the P at offset 26 is lost as a separator.
// GetTokenSpecial puts a comma at offset 8, turning "OK00,1232.5" into "OK00,123,2.5"; the doubled
// CR gives the shifted text a byte to spare. With a limit of 2, "a,b,c" ends in "b,c", as the
// separator after the last allowed token is not cut.
INSTANTIATE_TEST_SUITE_P(
    Replies, TokeniserTable,
    ::testing::Values(
        // GetToken
        TokenCase{"AllSeparatorsNoEmptyTokens",
                  kToken,
                  "OK00,word  1.25;7[8]_9\r",
                  1,
                  64,
                  {"OK00", "word", "1.25", "7", "8", "9"},
                  {0}},
        TokenCase{"StopsAfterOneLine", kToken, "OK00,1\rOK00,2\r", 1, 64, {"OK00", "1"}, {0}},
        TokenCase{"TwoLines", kToken, "OK00,1\rOK00,2\r", 2, 64, {"OK00", "1", "OK00", "2"}, {0, 2}},
        TokenCase{"LineCountZeroNeverStops", kToken, "OK00\rOK01\rOK02", 0, 64, {"OK00", "OK01", "OK02"}, {0, 1, 2}},
        TokenCase{"LimitLeavesLastTokenWhole", kToken, "a,b,c", 0, 2, {"a", "b,c"}, {0}},
        TokenCase{"LeadingAndRepeatedSeparators", kToken, ",, OK00,,;x__", 0, 64, {"OK00", "x"}, {0}},
        TokenCase{"LineOfSeparatorsStartsNoLine", kToken, "OK00\r,,\rOK00,5\r", 3, 64, {"OK00", "OK00", "5"}, {0, 1}},
        TokenCase{"OnlySeparators", kToken, " ,;[]_", 0, 64, {}, {}},
        // GetTokenCountEmpty
        TokenCase{"EmptyFieldBetweenCommas", kCountEmpty, "OK00,,5", 0, 64, {"OK00", "", "5"}, {0}},
        TokenCase{"BlankIsText", kCountEmpty, "OK00,MX 9 A,x", 0, 64, {"OK00", "MX 9 A", "x"}, {0}},
        TokenCase{"EmptyFieldAtLineEnd", kCountEmpty, "OK00,1,\r", 1, 64, {"OK00", "1", ""}, {0}},
        TokenCase{"EmptyFieldIsNoLineStart", kCountEmpty, "OK00\r,x\r", 2, 64, {"OK00", "", "x"}, {0, 2}},
        TokenCase{"LeadingSeparatorHasNoField", kCountEmpty, ",a;;b", 0, 64, {"a", "", "b"}, {0}},
        TokenCase{"EmptyFieldsCountTowardsLimit", kCountEmpty, "OK00,,,,x", 0, 3, {"OK00", "", ""}, {0}},
        // GetTokenUsingExcludedDelims
        TokenCase{"KeepsModelNameWithBlanksAndBrackets",
                  Excluding(" []"),
                  "OK00,MX-9,1,MX-P73 [A],Ver.1.40.0000\r",
                  1,
                  64,
                  {"OK00", "MX-9", "1", "MX-P73 [A]", "Ver.1.40.0000"},
                  {0}},
        TokenCase{"NothingKeptSplitsBlanksAndCountsEmpty",
                  Excluding(""),
                  "OK00,a b,,c",
                  0,
                  64,
                  {"OK00", "a", "b", "", "c"},
                  {0}},
        TokenCase{"KeptComma", Excluding(","), "OK00,a,b;c", 0, 64, {"OK00,a,b", "c"}, {0}},
        // GetTokenForMSR
        TokenCase{"RestOfLineAfterSixSeparators",
                  kForMSR,
                  "OK00,a,b,c,d,e,f,g,h,i\r",
                  1,
                  64,
                  {"OK00", "a", "b", "c", "d", "e", "f,g,h,i"},
                  {0}},
        TokenCase{"SeparatorRunsCount", kForMSR, "OK00,,a,b,c,d,e,f", 0, 64, {"OK00", "a", "b", "c", "d", "e,f"}, {0}},
        TokenCase{"CounterRestartsEachLine",
                  kForMSR,
                  "OK00,1,2,3,4,5,6,7\rOK00,1,2,3,4,5,6,7\r",
                  2,
                  64,
                  {"OK00", "1", "2", "3", "4", "5", "6,7", "OK00", "1", "2", "3", "4", "5", "6,7"},
                  {0, 7}},
        // GetTokenChannelNames
        TokenCase{"FixedIdFields",
                  kChannelNames,
                  "OK00,ABCDEFGHIJ,ID 2,x;yz_\r",
                  1,
                  64,
                  {"OK00", "ABCDEFGHIJ", "ID 2,x;yz_"},
                  {0}},
        TokenCase{"HundredIds", kChannelNames, Ids(100), 1, 150, IdTokens(100), {0}},
        TokenCase{"GridRunsAcrossLines",
                  kChannelNames,
                  "OK00,ABCDEFGHIJ\rOK00,KLMNOPQRST\r",
                  0,
                  64,
                  {"OK00", "ABCDEFGHIJ", "OK00,KLMNO", "QRST"},
                  {0, 2}},
        // GetTokenChannelCmt
        TokenCase{"CommentKeepsSeparators",
                  kChannelCmt,
                  "OK00,a comment, with; commas_ [x]\r",
                  1,
                  64,
                  {"OK00", "a comment, with; commas_ [x]"},
                  {0}},
        TokenCase{"EmptyComment", kChannelCmt, "OK00,\r", 1, 64, {"OK00"}, {0}},
        TokenCase{"OffsetFourWhateverItHolds", kChannelCmt, "OK00Xtext\r", 1, 64, {"OK00", "text"}, {0}},
        // GetTokenBlanks
        TokenCase{"MemoryStatusWithFixedFields",
                  kBlanks,
                  kTdrReply,
                  1,
                  150,
                  {"OK00", "CH01", "P1", "12345678", "87654321", "TEXT", "1", kTdrId, kTdrComment, "3", "0.3127",
                   "0.3290", "100.0"},
                  {0}},
        TokenCase{"EmptyFieldBeforeId",
                  kBlanks,
                  "OK00,CH01,P1,1,2,,1,a,b,c d ,e," + std::string(50, '.') + ",9\r",
                  1,
                  150,
                  {"OK00", "CH01", "P1", "1", "2", "", "1", "a,b,c d ,e", std::string(50, '.'), "9"},
                  {0}},
        TokenCase{"EmptyFieldRightBeforeId",
                  kBlanks,
                  "OK00,CH01,P1,1,2,3,,a,b,c d ,e," + std::string(50, ',') + ",9\r",
                  1,
                  150,
                  {"OK00", "CH01", "P1", "1", "2", "3", "", "a,b,c d ,e", std::string(50, ','), "9"},
                  {0}},
        TokenCase{"BlankSplitsNothing", kBlanks, "OK00, a b ,,x\r", 1, 64, {"OK00", " a b ", "", "x"}, {0}},
        // GetTokenWithChId
        TokenCase{"IdFieldHoldsSeparators",
                  WithChId(2, 100, 100, {1}),
                  "OK00,X,A,B;C_D[E],Y",
                  0,
                  64,
                  {"OK00", "X", "A,B;C_D[E]", "Y"},
                  {0}},
        TokenCase{
            "EmptyFieldBeforeIdComma", WithChId(0, 100, 100, {3}), "A,;,I,D", 0, 64, {"A", "", "", "I", "D"}, {0}},
        TokenCase{"BlankIsTextInRecords",
                  WithChId(50, 22, 22, {19}),
                  "OK00, a b ,,c",
                  0,
                  64,
                  {"OK00", " a b ", "", "c"},
                  {0}},
        // GetTokenSpecial
        TokenCase{"SplitsFirstValueAfterThreeCharacters",
                  kSpecial,
                  "OK00,1232.5,3.0\r\r",
                  1,
                  64,
                  {"OK00", "123", "2.5", "3.0"},
                  {0}},
        TokenCase{"CrAtOffsetFourUnchanged", kSpecial, "OK00\rOK00,12345\r", 1, 64, {"OK00"}, {0}},
        TokenCase{"CrAtOffsetEightUnchanged", kSpecial, "OK00,123\r", 1, 64, {"OK00", "123"}, {0}}),
    Name);

// --- tokenisers: lengths ----------------------------------------------------

TEST(Tokenisers, NoLengthOrNoLimitLeavesBufferUntouched)
{
    const std::vector<Tokeniser> all = {kToken,        kCountEmpty,      kForMSR,
                                        kChannelNames, kChannelCmt,      kBlanks,
                                        kSpecial,      Excluding(" []"), WithChId(13, 22, 22, {19})};
    for (const Tokeniser& t : all) {
        // Zero and negative lengths with a usable limit, then a usable length (9 is the full
        // reply) with zero and negative limits.
        for (const auto& [length, limit] : {std::pair{0, 8}, std::pair{-5, 8}, std::pair{9, 0}, std::pair{9, -1}}) {
            // A fresh copy for each pass, so a tokeniser that writes fails its own pass and does
            // not spoil the next.
            std::string reply = "OK00,1,2\r";
            int tokens[8];
            int lineStarts[8];
            EXPECT_EQ(t(reply.data(), length, 1, tokens, limit, lineStarts), 0);
            EXPECT_EQ(reply, "OK00,1,2\r");
        }
    }
}

TEST(Tokenisers, OverLongReplyIsScannedOnlyToTheLength)
{
    // The reply goes on past the length the caller allows; nothing there is read as a
    // separator or written.
    const std::string reply = "OK00,abc,def;ghi_jkl,mno\r";
    const std::vector<Tokeniser> all = {kToken,  kCountEmpty,      kForMSR,
                                        kBlanks, Excluding(" []"), WithChId(13, 22, 22, {19})};
    for (const Tokeniser& t : all) {
        // Seven bytes are "OK00,ab", with one separator and so two tokens. The text of the second
        // is not compared: nothing may be written at byte 7 to end it, so read as a C string it
        // runs on into the rest.
        const Split s = Tokenise(t, reply, 1, 64, 7);
        // An assertion that stops the test, because the next line indexes the tokens.
        ASSERT_EQ(s.tokens.size(), 2u);
        EXPECT_EQ(s.tokens[0], "OK00");
        EXPECT_EQ(s.rest, Rest(reply, 7));
    }
}

TEST(Tokenisers, FixedFieldsStopAtTheLength)
{
    // An ID or comment field that opens near the end must not run past it.
    const std::string tdr = kTdrReply.substr(0, 41);
    // The first seven fields take 38 bytes with their commas, which leaves 3 of the ID's 10
    // characters. The comma among them belongs to the ID and stays text.
    const Split blanks = Tokenise(kBlanks, tdr, 1, 150);
    EXPECT_EQ(blanks.tokens.back(), "ID,");
    EXPECT_EQ(blanks.rest, kGuard);

    // Position 1 with a first offset of 1 makes token 1 the ID (1 + 1 - 1). Just two of its ten
    // characters are there, and the field ends with them.
    const Split ids = Tokenise(WithChId(1, 22, 22, {1}), "OK00,AB", 0, 64);
    EXPECT_EQ(ids.tokens, (std::vector<std::string>{"OK00", "AB"}));
    EXPECT_EQ(ids.rest, kGuard);

    // Here the ID would open at offset 5, which is already the length, so no token is added for
    // it.
    const Split idAtEnd = Tokenise(WithChId(1, 22, 22, {1}), "OK00,", 0, 64);
    EXPECT_EQ(idAtEnd.tokens, (std::vector<std::string>{"OK00"}));
    EXPECT_EQ(idAtEnd.rest, kGuard);
}

TEST(Tokenisers, SpecialFormNeverWritesPastTheLength)
{
    // Shorter than the inserted comma's offset: nothing to split.
    Split s = Tokenise(kSpecial, "OK00,12", 0, 64);
    // The comma belongs at offset 8, and these 7 bytes do not reach it.
    EXPECT_EQ(s.tokens, (std::vector<std::string>{"OK00", "12"}));
    EXPECT_EQ(s.rest, kGuard);
    // Exactly up to the comma's offset: the comma replaces the last byte.
    s = Tokenise(kSpecial, "OK00,1234", 0, 64);
    // Nine bytes make offset 8 the last one, so the 4 is overwritten, and no empty token is
    // counted after the comma.
    EXPECT_EQ(s.tokens, (std::vector<std::string>{"OK00", "123"}));
    EXPECT_EQ(s.rest, kGuard);
    // Longer: the byte at length-1 is given up for the comma.
    s = Tokenise(kSpecial, "OK00,1232.5", 0, 64);
    // Moving the tail one place right within 11 bytes pushes the final 5 out, so "2.5" is read as
    // "2.".
    EXPECT_EQ(s.tokens, (std::vector<std::string>{"OK00", "123", "2."}));
    EXPECT_EQ(s.rest, kGuard);
}

// --- records with channel IDs ("SDR", "LDG") --------------------------------

// Token numbers of the ID fields: position + running offset = token count + 1,
// the offset growing by step, and by stepAfterTen after every tenth ID.
std::vector<int> IdIndices(int first, int step, int stepAfterTen, int position, int ids)
{
    std::vector<int> indices;
    long offset = first;
    // k counts from 1 so that the remainder is 0 right after the tenth, twentieth and later tenth
    // IDs.
    for (int k = 1; k <= ids; ++k) {
        // The rule is stated for the token count plus one, hence the -1 for an index from 0. With
        // first 13 and position 19 the first ID is token 31, and with a step of 22 the next is
        // token 53.
        indices.push_back(static_cast<int>(position + offset - 1));
        offset += k % 10 == 0 ? stepAfterTen : step;
    }
    return indices;
}

// Builds a reply whose ID fields lie where IdIndices puts them and expects one token per field. An
// ID looked for at the wrong place would be split at its own separators and change the list. `ids`
// must be at least 1, since idAt.back() is read.
void CheckRecords(int first, int step, int stepAfterTen, int ids)
{
    const std::vector<int> idAt = IdIndices(first, step, stepAfterTen, 19, ids);
    std::vector<std::string> expected;
    std::string reply;
    // Three plain fields follow the last ID, to show that normal splitting resumes after it.
    for (int i = 0; i <= idAt.back() + 3; ++i) {
        const bool isId = std::find(idAt.begin(), idAt.end(), i) != idAt.end();
        char text[32];
        // Ten characters, the width of an ID field, with the number held to two digits so that the
        // width never changes.
        if (isId)
            std::snprintf(text, sizeof text, "I;%02d, [_]x", i % 100);
        else
            std::snprintf(text, sizeof text, "v%d", i);
        expected.emplace_back(text);
        if (i > 0)
            reply += ',';
        reply += text;
    }
    reply += "\r";
    // The limit is far above the 291 fields of the longest reply built here (12 IDs, the last at
    // token 287, then three more fields); the default of 64 would cut the list short.
    const Split s = Tokenise(WithChId(first, step, stepAfterTen, {19}), reply, 1, 4096);
    EXPECT_EQ(s.tokens, expected);
    EXPECT_EQ(s.rest, kGuard);
}

// With ten IDs the step after the tenth is never used to place one, so this covers the regular
// step alone.
TEST(TokenWithChId, StoredMeasurementRecords) { CheckRecords(13, 22, 22, 10); }

// Twelve IDs cross the change of step: the tenth is token 230 (32 + 9 * 22), the eleventh 265 (35
// further) and the twelfth 287 (22 further).
TEST(TokenWithChId, IntervalRecordsStepDifferentlyAfterTenIds) { CheckRecords(14, 22, 35, 12); }

TEST(TokenWithChId, IgnoreIndexIsPositionPlusOffset)
{
    // 13 + 19 = 32 is the token count plus one for the ID at token 31, the same relation that
    // IdIndices turns into an index.
    EXPECT_TRUE(isIgnoreIndex(32, 13, {19}));
    EXPECT_FALSE(isIgnoreIndex(31, 13, {19}));
    // One matching position is enough: 2 + 5 = 7.
    EXPECT_TRUE(isIgnoreIndex(7, 2, {1, 5, 9}));
    EXPECT_FALSE(isIgnoreIndex(7, 2, {}));
    EXPECT_FALSE(isIgnoreIndex(INT_MIN, INT_MAX, {INT_MAX}));  // no overflow
}

// --- text utilities ---------------------------------------------------------

TEST(Trim, RemovesOnlyTheEnds)
{
    // `set` is a set of characters and not a prefix or suffix: "[]" takes one bracket off each end
    // of "[x y]" and keeps the inner blank. An empty set removes nothing, and text made wholly of
    // set characters becomes empty.
    const struct {
        const char* text;
        const char* set;
        const char* result;
    } cases[] = {{"  MX-9  ", " ", "MX-9"}, {"   ", " ", ""},  {"", " ", ""},           {"abc", "", "abc"},
                 {"[x y]", "[]", "x y"},    {"xax", "x", "a"}, {" \t a \t", " \t", "a"}};
    for (const auto& c : cases)
        EXPECT_EQ(trim(c.text, c.set), c.result) << '"' << c.text << '"';
}

// The locale belongs to the whole process, so it is put back after each test; otherwise the
// outcome of later tests would depend on their order.
class MultibyteTest : public ::testing::Test {
protected:
    // A null locale only asks for the current name. The answer is copied because a later setlocale
    // call may overwrite the string it points to.
    void SetUp() override { saved_ = std::setlocale(LC_CTYPE, nullptr); }
    void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }
    std::string saved_;
};

TEST_F(MultibyteTest, Utf8LengthsAndConversion)
{
    // Where this locale is not installed the byte counts below mean nothing, so the test ends
    // here.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const std::wstring text = L"a\u00e9\u20ac";  // 1 + 2 + 3 bytes
    EXPECT_EQ(GetMbsLenFromWcs(text), 6);
    EXPECT_EQ(GetMbsLenFromWcs(L""), 0);
    char buffer[8];
    std::memset(buffer, 'z', sizeof buffer);
    // The capacity equals the 6 bytes needed, so a conversion that wanted room for a terminator
    // would fail.
    EXPECT_EQ(GetMbsFromWcs(text, buffer, 6), 6);
    EXPECT_EQ(std::string(buffer, 6), "a\xc3\xa9\xe2\x82\xac");
    EXPECT_EQ(buffer[6], 'z');  // no terminator written
    EXPECT_EQ(GetMbsFromWcs(L"", buffer, 8), 0);
}

TEST_F(MultibyteTest, OutputThatDoesNotFitZeroesTheBuffer)
{
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    char buffer[8];
    std::memset(buffer, 'z', sizeof buffer);
    // The first two characters take 3 bytes and the third needs 3 more, one too many for 5. The
    // part that did fit is not kept: the whole stated size is zeroed, and the byte after it is
    // left alone.
    EXPECT_EQ(GetMbsFromWcs(L"a\u00e9\u20ac", buffer, 5), -1);
    EXPECT_EQ(std::string(buffer, 5), std::string(5, '\0'));
    EXPECT_EQ(buffer[5], 'z');
    EXPECT_EQ(GetMbsFromWcs(L"a", nullptr, 0), -1);
}

TEST_F(MultibyteTest, UnconvertibleCharacterStops)
{
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    // The two functions differ on such text: the length counts the bytes before the bad character,
    // while the conversion fails as a whole and clears the buffer. A positive length therefore
    // does not mean that the conversion will succeed.
    EXPECT_EQ(GetMbsLenFromWcs(L"ab\u00e9cd"), 2);
    char buffer[8];
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(GetMbsFromWcs(L"ab\u00e9cd", buffer, sizeof buffer), -1);
    EXPECT_EQ(std::string(buffer, 8), std::string(8, '\0'));
}

}  // namespace
