// The exported global functions, called through libMXSDK2.so as a client
// calls them: version, compatibility, error texts, and what the library
// exports.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "MXSDK2Global.h"

namespace fs = std::filesystem;

namespace {

// Expected texts, one "code<TAB>text" a line, "\n" standing for a line feed.
std::map<int, std::wstring> ReadTexts(const char* file)
{
    std::ifstream in(std::string(MX_TEST_DATA_DIR) + "/" + file);
    // A missing file is recorded as a failure but does not stop the function, which then returns
    // an empty map; the callers' size checks end those tests.
    EXPECT_TRUE(in) << file;
    std::map<int, std::wstring> texts;
    std::string line;
    while (std::getline(in, line)) {
        // Blank lines and lines that start with # carry no entry.
        if (line.empty() || line[0] == '#')
            continue;
        const std::size_t tab = line.find('\t');
        std::wstring text;
        for (std::size_t i = tab + 1; i < line.size(); ++i) {
            // The backslash and the n are two characters in the file but one in the text, so the n
            // is stepped over. Other backslashes stay as they are.
            if (line[i] == '\\' && i + 1 < line.size() && line[i + 1] == 'n') {
                text += L'\n';
                ++i;
            } else {
                // Each byte becomes one wide character, which is right for ASCII texts.
                text += static_cast<wchar_t>(line[i]);
            }
        }
        // The number before the tab is the key. A code listed twice keeps its last text and counts
        // once in the map's size.
        texts[std::stoi(line.substr(0, tab))] = text;
    }
    return texts;
}

using TextFunction = int (*)(int, int, wchar_t*, size_t*);

std::wstring TextOf(TextFunction f, int code, int language = 0)
{
    wchar_t buffer[512];
    // The length is given in wide characters, with the terminator counted; a successful call must
    // not change it.
    size_t length = 512;
    EXPECT_EQ(f(language, code, buffer, &length), 0) << code;
    EXPECT_EQ(length, 512u);  // left as it was
    return buffer;
}

// --- error texts ------------------------------------------------------------

TEST(ErrorTexts, EveryResultCodeOfTheTable)
{
    const auto texts = ReadTexts("result_texts.tsv");
    // The exact count catches a missing or shortened data file, with which the loop below would
    // pass having checked little or nothing.
    ASSERT_EQ(texts.size(), 97u);
    for (const auto& [code, text] : texts)
        EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, code), text) << code;
}

TEST(ErrorTexts, ResultCodesWithoutAText)
{
    const auto texts = ReadTexts("result_texts.tsv");
    // The instrument's own codes get its error text with the code; every
    // other code its number.
    for (int code = -1000; code <= 2000; ++code) {
        // Codes with a text of their own are covered by the test above.
        if (texts.count(code))
            continue;
        std::wstring expected = std::to_wstring(code);
        // The ends of the range count: 501 and 559 get the command text, 500 and 560 only their
        // number unless the table lists them.
        if (code >= 501 && code <= 559)
            expected = L"MX command error.\n--Error code " + std::to_wstring(code) + L".";
        EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, code), expected) << code;
    }
    EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, 509), L"MX command error.\n--Error code 509.");
    EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, 512), L"MX command error.\n--Error code 512.");
    EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, 560), L"560");
    EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, -5), L"-5");
    // INT_MIN has no positive counterpart in int, so a conversion that negates the number first
    // would go wrong here.
    EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, INT_MIN), std::to_wstring(INT_MIN));
}

// Every result code the SDK's sources can give: the named codes of the
// public MXSDK2ResultCodes.h and every number a source returns or stores as
// a code (2xx to 5xx).
std::set<int> CodesOfTheSources()
{
    std::set<int> codes;
    // Matches a kMx name set to a number of exactly three digits; the closing \b keeps out longer
    // numbers.
    const std::regex named(R"(\bkMx\w+\s*=\s*([0-9]{3})\b)");
    // Matches such forms as "return 410", "return (410" and "rc = 410". A comparison like "rc ==
    // 410" does not match, because a second equals sign follows the first.
    const std::regex literal(R"((?:return|rc\s*=|result\s*=|code\s*=)\s*\(?\s*([2-5][0-9]{2})\b)");
    // The public header lies in the include folder beside the source folder, so it is added by
    // hand; the loop below lists the source folder without going into subfolders.
    std::vector<fs::path> files = {fs::path(MX_SDK_SOURCE_DIR).parent_path() / "include" / "MXSDK2ResultCodes.h"};
    for (const auto& entry : fs::directory_iterator(MX_SDK_SOURCE_DIR))
        files.push_back(entry.path());
    for (const fs::path& file : files) {
        const std::string ext = file.extension().string();
        if (ext != ".cpp" && ext != ".h")
            continue;
        std::ifstream in(file);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The iterators point into the text and the regex, so both must outlive the inner loop.
        // Group 1 holds the three digits.
        for (const std::regex& r : {named, literal})
            for (std::sregex_iterator m(text.begin(), text.end(), r), end; m != end; ++m)
                codes.insert(std::stoi((*m)[1]));
    }
    return codes;
}

TEST(ErrorTexts, EveryCodeTheSourcesReturnHasAText)
{
    const std::set<int> codes = CodesOfTheSources();
    // The walk sees the codes it must (a port's, a command's, the start-up's).
    for (int known : {215, 216, 308, 410, 426, 448, 599})
        EXPECT_TRUE(codes.count(known)) << known;
    for (int code : codes) {
        const std::wstring text = TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, code);
        // The instrument's own ERnn codes show their digits; no code shows only
        // its number.
        const bool instrumentDigits = code >= 501 && code <= 559 && text.size() == 2;
        // A code without a text comes back as its own number, so a text equal to the number means
        // that the table lacks an entry. Two-character texts are accepted only from 501 to 559.
        EXPECT_TRUE(text != std::to_wstring(code) && (instrumentDigits || text.size() > 2)) << code;
    }
}

TEST(ErrorTexts, EveryMeasurementCode)
{
    const auto texts = ReadTexts("measurement_texts.tsv");
    ASSERT_EQ(texts.size(), 101u);
    for (const auto& [code, text] : texts)
        EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode, code), text) << code;
    // Codes outside the table give their plain number, with its sign if negative; there is no
    // special range as there is for the result codes.
    for (int code : {-1, -100, 101, 102, 255, 1000, INT_MAX})
        EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode, code), std::to_wstring(code));
}

TEST(ErrorTexts, LanguageChangesNothing)
{
    // The codes are taken from different ranges, so that a language that mattered in just one of
    // them would still show.
    for (int code : {0, 410, 509, 599, 1234})
        EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, code, 1),
                  TextOf(MXSDK2_GetLocalizedErrorMsgFromErrorCode, code, 0));
    for (int code : {0, 7, 87, 101})
        EXPECT_EQ(TextOf(MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode, code, 1),
                  TextOf(MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode, code, 0));
}

TEST(ErrorTexts, BufferTooSmallGivesTheSizeNeeded)
{
    for (TextFunction f :
         {MXSDK2_GetLocalizedErrorMsgFromErrorCode, MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode}) {
        const int code = f == MXSDK2_GetLocalizedErrorMsgFromErrorCode ? 410 : 0;
        // This call, with ample room, gives the text from which the exact size is worked out.
        const std::wstring text = TextOf(f, code);
        wchar_t buffer[64];
        // The filler shows afterwards which characters the function wrote.
        std::wmemset(buffer, L'#', 64);
        size_t length = text.size();  // one short: no room for the terminator
        EXPECT_EQ(f(0, code, buffer, &length), 430);
        EXPECT_EQ(length, text.size() + 1);
        // All 64 characters are compared: a call that fails for lack of room must not leave even
        // part of the text.
        EXPECT_EQ(std::wstring(buffer, 64), std::wstring(64, L'#'));
        // The smallest size that fits, the text and its terminator.
        length = text.size() + 1;
        EXPECT_EQ(f(0, code, buffer, &length), 0);
        EXPECT_EQ(std::wstring(buffer), text);
        // The terminator is at index text.size(), so this is the first character past it and must
        // still be the filler.
        EXPECT_EQ(buffer[text.size() + 1], L'#');
        // A length of 0 asks for the size needed. The buffer must still be given, as a null one
        // gets 410 instead.
        length = 0;
        EXPECT_EQ(f(0, code, buffer, &length), 430);
        EXPECT_EQ(length, text.size() + 1);
    }
    // The texts' own examples.
    wchar_t buffer[33];
    // The text has 15 characters, a line feed and 16 more, 32 in all; with the terminator it needs
    // 33.
    size_t length = 33;
    EXPECT_EQ(MXSDK2_GetLocalizedErrorMsgFromErrorCode(0, 410, buffer, &length), 0);
    EXPECT_EQ(std::wstring(buffer), L"--Null pointer.\n--Check program.");
    length = 32;
    EXPECT_EQ(MXSDK2_GetLocalizedErrorMsgFromErrorCode(0, 410, buffer, &length), 430);
    EXPECT_EQ(length, 33u);
    // "No Error" has 8 characters, so 9 is an exact fit.
    length = 9;
    EXPECT_EQ(MXSDK2_GetLocalizedErrorMsgFromErrorCode(0, 0, buffer, &length), 0);
    EXPECT_EQ(std::wstring(buffer), L"No Error");
}

TEST(ErrorTexts, NullArguments)
{
    wchar_t buffer[8];
    size_t length = 8;
    for (TextFunction f :
         {MXSDK2_GetLocalizedErrorMsgFromErrorCode, MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode}) {
        EXPECT_EQ(f(0, 0, nullptr, &length), 410);
        EXPECT_EQ(f(0, 0, buffer, nullptr), 410);
        // A refused call leaves the length alone, unlike one whose buffer is too small.
        EXPECT_EQ(length, 8u);
    }
}

// --- version ----------------------------------------------------------------

TEST(Version, ReadFromThePropertyListBesideTheLibrary)
{
    int v[4] = {-1, -1, -1, -1};
    ASSERT_EQ(MXSDK2_GetVersion(&v[0], &v[1], &v[2], &v[3]), 0);
    // The four numbers joined with points must give the version that the build passed in.
    EXPECT_EQ(
        std::to_string(v[0]) + "." + std::to_string(v[1]) + "." + std::to_string(v[2]) + "." + std::to_string(v[3]),
        MX_TEST_SDK_VERSION);
}

TEST(Version, NullOutputs)
{
    int a = 7, b = 7, c = 7;
    EXPECT_EQ(MXSDK2_GetVersion(nullptr, &a, &b, &c), 410);
    EXPECT_EQ(MXSDK2_GetVersion(&a, nullptr, &b, &c), 410);
    EXPECT_EQ(MXSDK2_GetVersion(&a, &b, nullptr, &c), 410);
    EXPECT_EQ(MXSDK2_GetVersion(&a, &b, &c, nullptr), 410);
    // Each variable starts at 7 and the sum is still 21, so outputs ahead of the null one were not
    // filled either.
    EXPECT_EQ(a + b + c, 21);
}

TEST(Version, Compatibility)
{
    int v[4];
    ASSERT_EQ(MXSDK2_GetVersion(&v[0], &v[1], &v[2], &v[3]), 0);
    EXPECT_EQ(MXSDK2_IsCompatibleDLL(v[0], v[1], 0, 0), 0);
    // Only the first two numbers decide; the last two may be anything, even negative. The result
    // is 0 for compatible and 1 for not.
    EXPECT_EQ(MXSDK2_IsCompatibleDLL(v[0], v[1], 99, -5), 0);
    EXPECT_EQ(MXSDK2_IsCompatibleDLL(v[0], v[1] + 1, v[2], v[3]), 1);
    EXPECT_EQ(MXSDK2_IsCompatibleDLL(v[0] + 1, v[1], v[2], v[3]), 1);
}

// A copy of the library in a folder of its own, beside a property list that
// the test writes.
class LibraryCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so the template must be a writable
        // array.
        char dir[] = "/tmp/mxsdk2-version-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        dir_ = dir;
        // No property list is copied along, so a test starts without a version until it writes
        // one.
        fs::copy_file(MX_TEST_SDK_LIBRARY, dir_ / "libMXSDK2.so");
    }
    void TearDown() override
    {
        // Still set when a test ends with the copy loaded, for instance after a failed assertion;
        // the copy is unloaded before its folder goes.
        if (handle_)
            dlclose(handle_);
        fs::remove_all(dir_);
    }
    void WritePlist(const std::string& content, const fs::path& folder = "MXSDK2")
    {
        fs::create_directories(dir_ / folder);
        // The temporary stream closes at the end of the statement, so the content is on file
        // before the library is loaded. An earlier file is overwritten.
        std::ofstream(dir_ / folder / "Info.plist") << content;
    }
    // Loads the copy and calls its MXSDK2_GetVersion on outputs preset to 7.
    int GetVersion(int v[4])
    {
        // RTLD_LOCAL keeps the copy's symbols apart from those of the library that the test
        // program uses. A caller must close the handle before the next call, since dlopen on a
        // loaded file returns the same instance with its state.
        handle_ = dlopen((dir_ / "libMXSDK2.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        EXPECT_NE(handle_, nullptr) << dlerror();
        if (!handle_)
            return -1;
        auto get = reinterpret_cast<int (*)(int*, int*, int*, int*)>(dlsym(handle_, "MXSDK2_GetVersion"));
        auto compatible = reinterpret_cast<int (*)(int, int, int, int)>(dlsym(handle_, "MXSDK2_IsCompatibleDLL"));
        EXPECT_TRUE(get && compatible);
        // The preset lets the tests tell outputs left alone from outputs filled in.
        for (int i = 0; i < 4; ++i)
            v[i] = 7;
        const int result = get(&v[0], &v[1], &v[2], &v[3]);
        // Asks for version -1.-1, which would match if a failed read left -1 as the library's own
        // numbers.
        compatibleWithMinusOne_ = compatible(-1, -1, 0, 0);
        return result;
    }
    fs::path dir_;
    void* handle_ = nullptr;
    int compatibleWithMinusOne_ = -1;
};

std::string Plist(const std::string& value)
{
    // The value brings its own tags, so a test can put any form after the key.
    return "<plist version=\"1.0\">\n<dict>\n\t<key>CFBundleVersion</key>\n\t" + value + "\n</dict>\n</plist>\n";
}

TEST_F(LibraryCopy, ValueForms)
{
    // The third file gives 1 for "1a"; in the last, the v before the 2 is passed over and -1 keeps
    // its sign.
    const struct {
        std::string file;
        int v[4];
    } cases[] = {
        {Plist("<string>3.4.5.6</string>"), {3, 4, 5, 6}},
        {"CFBundleVersion 10.20.30.40\n", {10, 20, 30, 40}},
        {Plist("<string>1a.2.3.4</string>"), {1, 2, 3, 4}},  // each part from its leading digits
        {"x CFBundleVersion v2.-1.0.9\n", {2, -1, 0, 9}},
    };
    for (const auto& c : cases) {
        WritePlist(c.file);
        int v[4];
        ASSERT_EQ(GetVersion(v), 0) << c.file;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i], c.v[i]) << c.file;
        // Unloading makes the next round load the library afresh and read the new file; the null
        // keeps TearDown from closing the handle twice.
        dlclose(handle_);
        handle_ = nullptr;
    }
}

TEST_F(LibraryCopy, BadVersionLeavesTheOutputs)
{
    // In order: three parts, five parts, no number, an empty part, a part too large for int, the
    // key without a value, a different key, and an empty file.
    for (const std::string& file :
         {Plist("<string>2.0.1</string>"), Plist("<string>2.0.1.0.5</string>"), Plist("<string>none</string>"),
          Plist("<string>2..1.0</string>"), Plist("<string>2.0.1.99999999999</string>"),
          std::string("<key>CFBundleVersion</key>"), std::string("<key>CFBundleShortVersionString</key> 1.2.3.4"),
          std::string("")}) {
        WritePlist(file);
        int v[4];
        EXPECT_EQ(GetVersion(v), 599) << file;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(v[i], 7) << file;
        EXPECT_EQ(compatibleWithMinusOne_, 1) << "an unreadable version is compatible with nothing";
        dlclose(handle_);
        handle_ = nullptr;
    }
}

TEST_F(LibraryCopy, NoPropertyList)
{
    int v[4];
    EXPECT_EQ(GetVersion(v), 599);
    EXPECT_EQ(v[0], 7);
}

// The file is looked for in the SDK's own folder beside the library only,
// never in a "Resources" folder there nor beside the library itself.
TEST_F(LibraryCopy, OnlyTheSdkFolderHoldsTheVersion)
{
    // "." puts the file right beside the library.
    for (const char* folder : {"Resources", "."}) {
        WritePlist(Plist("<string>3.4.5.6</string>"), folder);
        int v[4];
        EXPECT_EQ(GetVersion(v), 599) << folder;
        EXPECT_EQ(v[0], 7) << folder;
        dlclose(handle_);
        handle_ = nullptr;
    }
    // The same content in the right folder is read, so the failures above came from the place and
    // not from the text. The two misplaced files are still there.
    WritePlist(Plist("<string>3.4.5.6</string>"));
    int v[4];
    ASSERT_EQ(GetVersion(v), 0);
    EXPECT_EQ(v[0], 3);
}

// --- exports ----------------------------------------------------------------

TEST(Exports, OnlyTheMarkedFunctions)
{
    // RTLD_NOLOAD loads nothing and gives a handle only if the library is already in the process.
    // The handle counts as a reference, which the dlclose at the end gives back.
    void* lib = dlopen(MX_TEST_SDK_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(lib, nullptr);
    for (const char* name : {"MXSDK2_GetVersion", "MXSDK2_IsCompatibleDLL", "MXSDK2_GetLocalizedErrorMsgFromErrorCode",
                             "MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode"})
        EXPECT_NE(dlsym(lib, name), nullptr) << name;
    // Internal helpers stay hidden.
    for (const char* name : {"_Z8GetTokenPciiPiiS0_", "_Z9GetStatusPKcP11SCmndStatus",
                             "_ZN9Formatter21shouldUseDecimalCommaEv", "_Z25QueryUserDecimalSeparatorB5cxx11v",
                             "_ZN10CMxAliasID10SetAliasIDEiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE"})
        EXPECT_EQ(dlsym(lib, name), nullptr) << name;
    dlclose(lib);
}

}  // namespace
