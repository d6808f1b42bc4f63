// Catalogs that are cut short, damaged or hostile: the check before the
// toolkit's loader, and the start in English that names the catalog.
#include "OneCatalog.h"
#include "core/CatalogCheck.h"
#include "core/CatalogStore.h"
#include "core/Settings.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/intl.h>
#include <wx/translation.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Chroma::CatalogCheck::IsUsable;
using Chroma::CatalogCheck::IsUsablePluralForms;
using core1::CatalogBytes;
using core1::ScopedEnv;
using core1::TempDir;

// Ends in a newline because it is one line of the catalog's header text, the translation of the
// empty string. The rule gives form 0 for n = 1 and form 1 for every other count.
const char kPlural[] = "Plural-Forms: nplurals=2; plural=(n != 1);\n";

// The base that the damaged rows of kCatalogs start from. A header entry comes with the two listed
// here, so the file counts three strings, and a row that changes one field of it has only that
// field to be refused for.
std::string Valid() { return CatalogBytes({{"MSG_CONF_OK", "OK"}, {"MSG_TITLE_APP", "Vistrel"}}, kPlural); }

// Writes in the machine's own byte order, and memcpy keeps that legal at an offset that is not
// aligned. The caller keeps at + 4 within the bytes. Offsets used below: 4 is the revision, 8 the
// count, 12 and 16 the places of the originals and translations tables, 20 the size of the hash
// table. The originals table starts at 28, and each table entry is a 4-byte length followed by a
// 4-byte offset.
void PutWord(std::string& bytes, size_t at, std::uint32_t value) { std::memcpy(&bytes[at], &value, 4); }

// The counterpart of PutWord, with the same precondition: four bytes must remain from `at`.
std::uint32_t GetWord(const std::string& bytes, size_t at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, &bytes[at], 4);
    return value;
}

// The same catalog with every word of its header and tables in the other
// byte order.
std::string Swapped(std::string bytes)
{
    // Read before the loop, which swaps the word at 8 as well; read afterwards, a count of 2 would
    // come back as 0x02000000.
    const std::uint32_t count = GetWord(bytes, 8);
    // The header takes 28 bytes and the two tables 8 bytes per string each, so two strings make 28
    // + 32 = 60 bytes, or 15 words. This relies on the tables following the header directly. The
    // strings behind them are bytes and have no order to swap.
    for (size_t at = 0; at < 28 + 16 * count; at += 4)
        PutWord(bytes, at, __builtin_bswap32(GetWord(bytes, at)));
    return bytes;
}

// Nested("(", "n", ")", 2) gives "((n))"; zero levels give `inner` alone.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int levels)
{
    std::string text;
    for (int i = 0; i < levels; ++i)
        text += open;
    text += inner;
    for (int i = 0; i < levels; ++i)
        text += close;
    return text;
}

// Repeated(" || n", 2) gives " || n || n", so placed after an "n" the number of operators equals
// `times`.
std::string Repeated(const std::string& part, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

// `bytes` is a function, so a catalog is built when its test runs and not while the table itself
// is initialized. `what` goes into the failure message, as the test's own name carries only the
// row's index.
struct CatalogCase {
    const char* what;
    std::function<std::string()> bytes;
    bool usable;
};

// The cuts walk through the layout: 20 bytes end within the 28-byte header, 28 leave a header with
// no tables, 40 leave 12 bytes of the tables, and one byte less than the whole takes the last
// string's NUL. The oversized row keeps a whole catalog in front and only adds zeros, so size is
// what sets it apart.
const CatalogCase kCatalogs[] = {
    {"a whole catalog", [] { return Valid(); }, true},
    {"the other byte order", [] { return Swapped(Valid()); }, true},
    {"without a Plural-Forms line",
     [] {
         return CatalogBytes({{"MSG_CONF_OK", "OK"}});
     },
     true},
    {"zero bytes", [] { return std::string(); }, false},
    {"cut inside the header", [] { return Valid().substr(0, 20); }, false},
    {"cut after the header", [] { return Valid().substr(0, 28); }, false},
    {"cut inside the tables", [] { return Valid().substr(0, 40); }, false},
    {"cut half way", [] { return Valid().substr(0, Valid().size() / 2); }, false},
    {"cut before the last NUL", [] { return Valid().substr(0, Valid().size() - 1); }, false},
    {"larger than a catalog may be", [] { return Valid() + std::string(Chroma::CatalogCheck::kMaxCatalogBytes, '\0'); },
     false},
    {"another magic number",
     [] {
         // One flipped bit leaves a first word that is the magic number in neither byte order.
         std::string b = Valid();
         b[0] ^= 1;
         return b;
     },
     false},
    {"a later major revision",
     [] {
         // The major revision is the upper half of the word, so 2u << 16 means major 2, minor 0.
         std::string b = Valid();
         PutWord(b, 4, 2u << 16);
         return b;
     },
     false},
    {"a count past the file",
     [] {
         // At 16 bytes per string this count also overflows 32 bits: 0xffffffff * 16 wraps to
         // 0xfffffff0. A bound worked out in 32 bits could not be relied on here.
         std::string b = Valid();
         PutWord(b, 8, 0xffffffffu);
         return b;
     },
     false},
    {"a translation table past the file",
     [] {
         // The offset equals the file's size, the first position at which not even one entry fits.
         std::string b = Valid();
         PutWord(b, 16, static_cast<std::uint32_t>(b.size()));
         return b;
     },
     false},
    {"a string past the file",
     [] {
         // Byte 28 + 4 is the offset half of the first original's entry; its length is left alone.
         std::string b = Valid();
         PutWord(b, 28 + 4, static_cast<std::uint32_t>(b.size() + 10));
         return b;
     },
     false},
    {"a string whose end wraps around",
     [] {
         // The length is 2^32 - 16. Added in 32 bits to an offset of 76, it gives 60, which looks
         // like an end inside the file; the sum has to be compared without wrapping.
         std::string b = Valid();
         PutWord(b, 28, 0xfffffff0u);
         return b;
     },
     false},
    {"a string without its NUL",
     [] {
         // The string still ends inside the file, but the length now takes in its NUL, and the
         // byte behind that one is not a terminator.
         std::string b = Valid();
         PutWord(b, 28, GetWord(b, 28) + 1);
         return b;
     },
     false},
    {"a hash table past the file",
     [] {
         // A hash table holds one 4-byte word per slot, so 1000 slots need 4000 bytes, far more
         // than this small catalog has.
         std::string b = Valid();
         PutWord(b, 20, 1000);
         return b;
     },
     false},
    {"a Plural-Forms expression nested a thousand deep",
     [] {
         return CatalogBytes({{"MSG_CONF_OK", "OK"}},
                             "Plural-Forms: nplurals=2; plural=" + Nested("(", "n", ")", 1000) + ";\n");
     },
     false},
    {"a Plural-Forms expression of a hundred thousand negations",
     [] {
         return CatalogBytes({{"MSG_CONF_OK", "OK"}},
                             "Plural-Forms: nplurals=2; plural=" + std::string(100000, '!') + "n;\n");
     },
     false},
    {"a broken Plural-Forms expression",
     [] {
         return CatalogBytes({{"MSG_CONF_OK", "OK"}}, "Plural-Forms: nplurals=2; plural=n +;\n");
     },
     false},
};

class CatalogCheckTable : public ::testing::TestWithParam<CatalogCase> {};

// Runs once for each row of kCatalogs and of kRefused, through the two instantiations of this
// suite.
TEST_P(CatalogCheckTable, TakesOnlyWhatTheLoaderCanRead)
{
    EXPECT_EQ(IsUsable(GetParam().bytes()), GetParam().usable) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(Catalogs, CatalogCheckTable, ::testing::ValuesIn(kCatalogs),
                         [](const ::testing::TestParamInfo<CatalogCase>& info) {
                             // Test names may hold only letters, digits and underscores, which
                             // rules out the text in `what`. The index is the row's position from
                             // 0, so a row inserted in the middle renames those after it.
                             return "case" + std::to_string(info.index);
                         });

TEST(CatalogCheck, PluralFormsWithinTheBounds)
{
    // The rows follow the check's own constants, so a changed bound moves them along. Repeating an
    // operator `depth` times must be refused, while brackets pass at a quarter of it and fail at
    // the whole.
    const int depth = Chroma::CatalogCheck::kMaxPluralDepth;
    struct Row {
        std::string value;
        bool usable;
    };
    // Values are what follows "Plural-Forms:", with or without the space after the colon.
    // 2147483647 is the largest 32-bit int and passes; one more is refused. The row padded with
    // kMaxPluralLength spaces holds a harmless rule and is over the limit by its length alone.
    const Row rows[] = {
        {" nplurals=2; plural=(n != 1);", true},
        {"nplurals=1; plural=0;", true},
        {"nplurals = 3 ; plural = n%10==1 && n%100!=11 ? 0 : n%10>=2 && (n%100<10 || n%100>=20) ? 1 : 2;", true},
        {"nplurals=4; plural=n==0 ? 0 : n==1 ? 1 : n%100>=3 && n%100<=10 ? 2 : 3;", true},
        {"nplurals=2; plural=n || n || n && n;", true},
        {"nplurals=2; plural=2147483647 % n;", true},
        // What the toolkit's parser does not take: its plural rule would be
        // dropped without a word.
        {"nplurals=2; plural=n != 1", false},
        {"nplurals=2; plural=!(n <= 1);", false},
        {"nplurals=2; plural=n + 1;", false},
        {"nplurals=2; plural=n * 2 / 3 - 1;", false},
        {"nplurals=2; plural=n == 1 == 0;", false},
        {"nplurals=2; plural=n < 1 < 2;", false},
        {"nplurals=2; plural=n % 2 % 3;", false},
        {"nplurals=2; plural=N;", false},
        {"nplurals=2; plural=n ? 1;", false},
        {"nplurals=2; plural=n; ;", false},
        {"nplurals=2; plural=(n != 1)\xc2\xa0;", false},
        // Numbers that the toolkit's int would wrap on; 2147483648 % -1
        // ends the process.
        {"nplurals=2; plural=n % 2147483648;", false},
        {"nplurals=2; plural=2147483648 % 4294967295;", false},
        // Chains and conditionals nested past the bound.
        {"nplurals=2; plural=n" + Repeated(" || n", depth) + ";", false},
        {"nplurals=2; plural=n" + Repeated(" && n", depth) + ";", false},
        {"nplurals=2; plural=" + Repeated("n ? 0 : ", depth) + "1;", false},
        {"nplurals=2; plural=" + Nested("(", "n", ")", depth / 4) + ";", true},
        {"nplurals=2; plural=" + Nested("(", "n", ")", depth) + ";", false},
        {"nplurals=2; plural=n" + std::string(Chroma::CatalogCheck::kMaxPluralLength, ' ') + ";", false},
        {"nplurals=0; plural=0;", false},
        {"nplurals=2; plural=m;", false},
        {"nplurals=2; plural=n = 1;", false},
        {"nplurals=2;", false},
        {"plural=n; nplurals=2;", false},
        {"nplurals=2; plural=(n;", false},
        {"nplurals=2; plural=n; extra", false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(IsUsablePluralForms(row.value), row.usable) << row.value;
}

// The catalogs on which the catalog check's fuzz target found the toolkit's
// loader crashing, and the other catalogs the loader reads wrong: each is
// refused. The fuzz target's second form is byte changes over its small
// catalog, which is this one.
std::string FuzzCatalog() { return CatalogBytes({{"KEY", "text"}}, kPlural); }

// Each pair is a byte offset and its new value. With two strings the originals table is at 28 to
// 43, the translations table at 44 to 59, and the strings begin at 60. The offsets count on a
// little-endian machine: {8, 0x00} clears the low byte of the count and turns 2 into 0. Offsets
// are not checked, so they must lie inside the catalog.
std::string Changed(std::vector<std::pair<size_t, unsigned char>> changes)
{
    std::string bytes = FuzzCatalog();
    for (const auto& change : changes)
        bytes[change.first] = static_cast<char>(change.second);
    return bytes;
}

// The same catalog with `from` (found once) replaced by a text of its length.
std::string Edited(std::string bytes, const std::string& from, const std::string& to)
{
    const size_t at = bytes.find(from);
    if (at == std::string::npos || from.size() != to.size() || bytes.find(from, at + 1) != std::string::npos)
        return std::string();  // refused, and the row's expectation shows the mistake
    // Equal lengths keep every length and offset in the tables true, so the edited text is the
    // only difference.
    return bytes.replace(at, from.size(), to);
}

// Rows here are damaged in ways that leave sizes and offsets mostly plausible, so they test the
// rules on content and order beyond the bounds. In the 29-byte row, the 20 zeros make the
// revision, the count, both table offsets and the hash size zero.
const CatalogCase kRefused[] = {
    // No strings: the loader still reads the first entry of each table,
    // wherever the header's offsets put them.
    {"no strings, both tables at the start of the file (29 bytes)",
     [] { return std::string("\x95\x04\x12\xde", 4) + std::string(20, '\0') + std::string("\xa0\x23\x20\x3d\x93", 5); },
     false},
    {"no strings, the first translation past the file",
     [] {
         // Byte 45 is the second byte of the first translation's length, so 0x3a makes that length
         // at least 0x3a00, or 14848 bytes.
         return Changed({{8, 0x00}, {45, 0x3a}});
     },
     false},
    {"no strings, the first original at the magic number",
     [] {
         return Changed({{8, 0x00}, {12, 0x00}});
     },
     false},
    {"no strings, the small catalog otherwise whole",
     [] {
         return Changed({{8, 0x00}});
     },
     false},
    // No header first: the loader then has no plural rule, and a lookup with
    // a count dereferences it.
    {"the originals table on the translations table",
     [] {
         // 0x2c is 44, where the translations table starts, so the first original read is the
         // header's text and not the empty string.
         return Changed({{12, 0x2c}});
     },
     false},
    {"the first original pointing at the second",
     [] {
         // The string at 60 is the empty one, a lone NUL, and "KEY" follows at 61 with length 3.
         // The first entry therefore has a key, and no entry is left with the empty one.
         return Changed({{32, 61}, {28, 3}});
     },
     false},
    {"the header sorted after an entry",
     [] {
         // An entry is 8 bytes, so bytes 28 to 35 trade with 36 to 43, and 44 to 51 with 52 to 59.
         // Swapping both tables keeps "KEY" paired with "text"; only the header's place is wrong.
         std::string bytes = FuzzCatalog();
         // Swaps the two entries of both tables.
         for (size_t table : {28u, 44u})
             std::swap_ranges(bytes.begin() + table, bytes.begin() + table + 8, bytes.begin() + table + 8);
         return bytes;
     },
     false},
    // Texts that the loader's conversion drops, so that every key shows.
    {"a translation that is not UTF-8",
     [] {
         // The byte 0xff occurs nowhere in UTF-8.
         return CatalogBytes({{"KEY", "te\xffxt"}}, kPlural);
     },
     false},
    {"a key that is not UTF-8",
     [] {
         // 0xc3 opens a two-byte sequence, and "Y" is not a continuation byte. Keys are held to
         // the same rule as translations.
         return CatalogBytes({{"K\xc3Y", "text"}}, kPlural);
     },
     false},
    {"an overlong form",
     [] {
         // These two bytes would decode to 0x2f, a slash, which UTF-8 allows only as a single
         // byte.
         return CatalogBytes({{"KEY", "\xc0\xaf"}}, kPlural);
     },
     false},
    {"a surrogate",
     [] {
         // Decodes to U+D800, the first surrogate, which is not a character of its own.
         return CatalogBytes({{"KEY", "\xed\xa0\x80"}}, kPlural);
     },
     false},
    {"past U+10FFFF",
     [] {
         // Decodes to U+110000, one past the last code point.
         return CatalogBytes({{"KEY", "\xf4\x90\x80\x80"}}, kPlural);
     },
     false},
    {"a sequence cut by the string's end",
     [] {
         // 0xe3 announces three bytes, and the string ends after two.
         return CatalogBytes({{"KEY", "text\xe3\x83"}}, kPlural);
     },
     false},
    {"another charset", [] { return Edited(FuzzCatalog(), "charset=UTF-8", "charset=CP932"); }, false},
    {"no charset and a text beyond ASCII",
     [] {
         // Renaming the field hides the charset although "charset=UTF-8" still stands in the text.
         // The same edit passes with an ASCII text in WhatItTakesTheLoaderReads, so it is the two
         // together that are refused.
         return Edited(CatalogBytes({{"KEY", "\xe3\x83\x86"}}, kPlural), "Content-Type", "Content-Tipe");
     },
     false},
    // Nothing the program could show.
    {"only the header", [] { return CatalogBytes({}, kPlural); }, false},
    {"only empty translations",
     [] {
         return CatalogBytes({{"KEY", ""}, {"OTHER", ""}}, kPlural);
     },
     false},
    // A Plural-Forms line the loader would not parse.
    {"a plural rule the loader has no operator for",
     [] {
         return CatalogBytes({{"KEY", "text"}}, "Plural-Forms: nplurals=2; plural=n>1 ? 1 : !n;\n");
     },
     false},
    {"a plural rule whose numbers wrap",
     [] {
         // As 32-bit ints the two numbers become -2147483648 and -1, whose quotient does not fit
         // an int.
         return CatalogBytes({{"KEY", "text"}}, "Plural-Forms: nplurals=2; plural=2147483648 % 4294967295;\n");
     },
     false},
};

INSTANTIATE_TEST_SUITE_P(Refused, CatalogCheckTable, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<CatalogCase>& info) {
                             return "case" + std::to_string(info.index);
                         });

// Catalogs that the check takes are read by the toolkit's loader: every key
// has its text, with and without a count.
TEST(CatalogCheck, WhatItTakesTheLoaderReads)
{
    struct Row {
        const char* what;
        std::string bytes;
        wxString text;
    };
    // The counterparts of several refused rows: the same edits in a form that must pass, such as a
    // charset in lower case or a missing one with ASCII text.
    const Row rows[] = {
        {"the fuzz target's small catalog", FuzzCatalog(), "text"},
        {"the other byte order", Swapped(FuzzCatalog()), "text"},
        {"Japanese text", CatalogBytes({{"KEY", "\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88"}}, kPlural),
         wxString::FromUTF8("\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88")},
        {"a charset in lower case", Edited(FuzzCatalog(), "UTF-8", "utf-8"), "text"},
        {"no charset, ASCII only", Edited(FuzzCatalog(), "Content-Type", "Content-Tipe"), "text"},
        {"no Plural-Forms line", CatalogBytes({{"KEY", "text"}}), "text"},
        {"a plural rule of four forms",
         CatalogBytes({{"KEY", "text"}},
                      "Plural-Forms: nplurals=4; plural=n==0 ? 0 : n==1 ? 1 : n%100>=3 && n%100<=10 ? 2 : 3;\n"),
         "text"},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(IsUsable(row.bytes)) << row.what;
        wxTranslations translations;
        // The translations object takes ownership of the loader, so nothing here deletes it.
        translations.SetLoader(new OneCatalog(row.bytes));
        // OneCatalog lists no available languages, so the language is set by name, and before
        // AddCatalog, which needs it to ask for a catalog.
        translations.SetLanguage("ja");
        ASSERT_TRUE(translations.AddCatalog("Vistrel")) << row.what;
        const wxString* text = translations.GetTranslatedString("KEY", "Vistrel");
        ASSERT_NE(text, nullptr) << row.what;
        EXPECT_EQ(*text, row.text) << row.what;
        // A lookup with a count goes through the plural rule; form 0 is the text.
        for (unsigned n : {0u, 1u, 5u, 100u}) {
            // Null is accepted because the catalog holds only form 0 of "KEY". Under (n != 1) the
            // count 1 picks form 0, and 0, 5 and 100 pick form 1, which has no text. Under the
            // rule of four forms the counts 0, 1, 5 and 100 pick forms 0, 1, 2 and 3. The lookups
            // must still come back without a crash.
            const wxString* counted = translations.GetTranslatedString("KEY", n, "Vistrel");
            if (counted != nullptr)
                EXPECT_EQ(*counted, row.text) << row.what << " n=" << n;
        }
    }
}

// Fails the whole test program when `work` does not return within the
// deadline: a blocked catalog read never returns on its own.
void WithinDeadline(std::chrono::seconds deadline, const char* what, const std::function<void()>& work)
{
    std::mutex lock;
    std::condition_variable changed;
    bool done = false;
    // `work` stays on the calling thread and the clock runs on this one. A thread stuck in a read
    // cannot be stopped from outside, so ending the process is the way out.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> held(lock);
        // The predicate is tested before the first wait, so a `work` that finishes before this
        // thread starts waiting is not missed, and a spurious wakeup does not count as done.
        if (!changed.wait_for(held, deadline, [&] { return done; })) {
            std::fprintf(stderr, "%s did not return within %lld s\n", what, static_cast<long long>(deadline.count()));
            // Leaves without running destructors or exit handlers, which could wait on the blocked
            // thread's objects.
            std::_Exit(1);
        }
    });
    work();
    {
        // `done` is written under the mutex that the predicate reads it under, and the block
        // releases it before the notify so the watchdog can take it at once.
        std::lock_guard<std::mutex> held(lock);
        done = true;
    }
    changed.notify_all();
    watchdog.join();
}

// `plant` puts one kind of unusable catalog at the given path. It returns void, as the ASSERT
// macros in the lambdas require; a failure there leaves only the lambda, not the test that called
// it.
struct PlantedCatalog {
    const char* what;
    std::function<void(const std::filesystem::path&)> plant;
};

const PlantedCatalog kPlanted[] = {
    {"cut short", [](const std::filesystem::path& p) { core1::WriteFile(p, Valid().substr(0, 40)); }},
    {"a deep Plural-Forms",
     [](const std::filesystem::path& p) {
         core1::WriteFile(
             p, CatalogBytes({}, "Plural-Forms: nplurals=2; plural=" + Nested("(", "n", ")", 100000) + ";\n"));
     }},
    {"without strings",
     [](const std::filesystem::path& p) {
         core1::WriteFile(p, Changed({{8, 0x00}}));
     }},
    {"not UTF-8",
     [](const std::filesystem::path& p) {
         core1::WriteFile(p, CatalogBytes({{"MSG_CONF_OK", "O\xffK"}}, kPlural));
     }},
    {"a FIFO",
     [](const std::filesystem::path& p) {
         std::filesystem::create_directories(p.parent_path());
         // Opening a FIFO for reading blocks until something opens it for writing, and nothing
         // here does. This is a case the deadline in Choose is for.
         ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
     }},
    {"a link to /dev/zero",
     [](const std::filesystem::path& p) {
         std::filesystem::create_directories(p.parent_path());
         // The device never reports an end, so reading until end of file would not finish.
         ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0);
     }},
};

// Settings and the catalog folder are static state shared by the whole program, so each test sets
// them up and puts them back. SetUp writes a whole English catalog, and the tests then plant the
// bad one beside it or in its place.
class UnreadableCatalog : public ::testing::TestWithParam<PlantedCatalog> {
protected:
    void SetUp() override
    {
        Settings::SetDefaults();
        Chroma::CatalogStore::SetFolder(m_catalogs.str());
        core1::WriteCatalog(m_catalogs.path() / "en" / "LC_MESSAGES" / "Vistrel.mo", {{"MSG_CONF_OK", "OK (en)"}});
    }
    void TearDown() override
    {
        // The locale goes first, while the folder its catalogs came from is still set.
        m_locale.reset();
        Chroma::CatalogStore::SetFolder(wxString());
        Settings::UnreadableCatalogs.clear();
    }
    // Starts the locale as the program does, under the deadline, and returns whether that
    // succeeded. The fixture takes over the locale handed out, which keeps its translations in
    // force for the lookups that follow.
    bool Choose(const char* what)
    {
        bool added = false;
        WithinDeadline(std::chrono::seconds(30), what, [&] {
            wxLocale* created = nullptr;
            added = Settings::SetDefaultSystemLocale("Vistrel", &created);
            m_locale.reset(created);
        });
        return added;
    }
    TempDir m_catalogs;
    std::unique_ptr<wxLocale> m_locale;
};

TEST_P(UnreadableCatalog, AJapaneseOneIsNotUsedAndTheStartIsInEnglish)
{
    ScopedEnv env{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", nullptr}};
    const std::filesystem::path japanese = m_catalogs.path() / "ja" / "LC_MESSAGES" / "Vistrel.mo";
    GetParam().plant(japanese);
    ASSERT_TRUE(Choose(GetParam().what)) << GetParam().what;
    // The system's language is still recorded as Japanese; only the language in use falls back to
    // English.
    EXPECT_EQ(Settings::ActualLanguageID, wxLANGUAGE_JAPANESE);
    EXPECT_EQ(Settings::LanguageID, wxLANGUAGE_ENGLISH_US);
    EXPECT_TRUE(Settings::BrightnessUnitEnabled);
    // A lookup that finds nothing returns the key itself, so this text shows that the English
    // catalog was really loaded.
    EXPECT_EQ(wxGetTranslation("MSG_CONF_OK"), "OK (en)");
    // An ASSERT, since the next line reads element 0.
    ASSERT_EQ(Settings::UnreadableCatalogs.size(), 1u) << GetParam().what;
    EXPECT_EQ(Settings::UnreadableCatalogs[0], wxString(japanese.string()));
    EXPECT_NE(Settings::UnreadableCatalogNotice(true).Find(wxString(japanese.string())), wxNOT_FOUND);
    EXPECT_NE(Settings::UnreadableCatalogNotice(true).Find("starts in English"), wxNOT_FOUND);
}

TEST_P(UnreadableCatalog, AnEnglishOneEndsTheStartNamingIt)
{
    ScopedEnv env{{"LC_ALL", "C"}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", nullptr}};
    const std::filesystem::path english = m_catalogs.path() / "en" / "LC_MESSAGES" / "Vistrel.mo";
    // mkfifo and symlink fail on a path that exists, so the whole catalog from SetUp has to go
    // first. Without it there is no other English catalog to fall back on, and the start fails.
    std::filesystem::remove(english);
    GetParam().plant(english);
    EXPECT_FALSE(Choose(GetParam().what)) << GetParam().what;
    ASSERT_EQ(Settings::UnreadableCatalogs.size(), 1u) << GetParam().what;
    // `false` asks for the notice of a start that failed, `true` for that of a start that went on
    // in English.
    const wxString notice = Settings::UnreadableCatalogNotice(false);
    EXPECT_TRUE(notice.StartsWith("The default locale could not be loaded.")) << notice;
    EXPECT_NE(notice.Find(wxString(english.string())), wxNOT_FOUND) << notice;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableCatalog, ::testing::ValuesIn(kPlanted),
                         [](const ::testing::TestParamInfo<PlantedCatalog>& info) {
                             return "case" + std::to_string(info.index);
                         });

TEST(CatalogNotice, AMissingCatalogKeepsTheFixedText)
{
    // The list is static, so it is emptied to stand for a start in which no catalog was found
    // unreadable. The failure notice is then the fixed sentence with no path, and the fallback
    // notice has nothing to say.
    Settings::UnreadableCatalogs.clear();
    EXPECT_EQ(Settings::UnreadableCatalogNotice(false), "The default locale could not be loaded.");
    EXPECT_TRUE(Settings::UnreadableCatalogNotice(true).empty());
}

}  // namespace
