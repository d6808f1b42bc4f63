// The program's catalogs: every catalog source under pc_app/ keeps the
// conversions of each text that the program uses as a format; the English
// and Japanese catalogs hold a text for every key of the program's sources;
// the catalogs compiled into the build tree are the ones the program loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <wx/init.h>
#include <wx/intl.h>

#include "AppTestSupport.h"
#include "core/CatalogFormat.h"
#include "core/CatalogStore.h"
#include "core/Settings.h"

namespace {

using Arg = Chroma::CatalogFormat::Arg;

// Paths come in the order of the directory walk, which is unspecified. A missing folder throws,
// which fails the calling test instead of passing it with nothing to check.
std::vector<std::string> ProgramSources()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(PROGRAM_DIR) + "/src")) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".inc"))
            files.push_back(entry.path().string());
    }
    return files;
}

// Searches the whole program folder and not just its sources, so a catalog source added anywhere
// below it is checked for its formats without being listed here.
std::vector<std::string> CatalogSources()
{
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PROGRAM_DIR)) {
        if (entry.is_regular_file() && entry.path().extension() == ".po")
            files.push_back(entry.path().string());
    }
    return files;
}

// The keys the program uses as formats, with the arguments it passes: those
// given to CatalogFormat's Format functions in the sources, and the few the
// program passes on by name.
std::map<std::string, std::vector<Arg>> FormattingKeys()
{
    // These keys do not stand as a literal in a Format call, so the scan below cannot be relied on
    // to find them; a new key passed on by name has to be added here with its arguments in order.
    std::map<std::string, std::vector<Arg>> keys = {
        {"MSG_ERR_APP_ERROR_CODE", {Arg::Int}},
        {"MSG_ERR_MEASURE_ERROR_CODE", {Arg::Int}},
        {"LOG_MSG_ERR_PERF_SAVE", {Arg::Text}},
        {"STATUS_LABEL_MEASURE_SPEED", {Arg::Double}},
        {"STATUS_LABEL_MEASURE_PERF", {Arg::Double}},
        {"MSG_MEASUREMENT_ERROR_CODE_20_1_8V", {Arg::Double, Arg::Double}},
        {"MSG_MEASUREMENT_ERROR_CODE_20_3_3V", {Arg::Double, Arg::Double}},
        {"MSG_ERR_SYNC_INT_INVALID_SETTING", {Arg::Double, Arg::Double}},
        {"MSG_ERR_SYNC_MAN_INVALID_SETTING", {Arg::Double, Arg::Double}},
        {"MSG_ERR_WAVEFORM_INVALID_INTERVAL", {Arg::Int, Arg::Int}},
        {"MSG_ERR_WAVEFORM_INVALID_LOWPASS", {Arg::Int, Arg::Int}},
    };
    // Group 1 is the ending of the function's name and group 2 the key. The opening parenthesis
    // must follow the ending, so FormatTextDouble is not taken for FormatText, and white space
    // before the key may include a line break.
    const std::regex call(
        "Format(None|Int|Double|Text|TwoTexts|ThreeTexts|FourTexts|TwoDoubles|ThreeDoubles|TwoInts|TwoLongs|IntLong|"
        "TextDouble|TextTwoDoubles)"
        "\\(\\s*"
        "\"([A-Za-z0-9_]+"
        ")\"");
    // Each ending in the pattern above needs its entry here, because the lookup below throws on
    // one that is missing.
    const std::map<std::string, std::vector<Arg>> kinds = {{"None", {}},
                                                           {"Int", {Arg::Int}},
                                                           {"Double", {Arg::Double}},
                                                           {"Text", {Arg::Text}},
                                                           {"TwoTexts", {Arg::Text, Arg::Text}},
                                                           {"ThreeTexts", {Arg::Text, Arg::Text, Arg::Text}},
                                                           {"FourTexts", {Arg::Text, Arg::Text, Arg::Text, Arg::Text}},
                                                           {"TwoDoubles", {Arg::Double, Arg::Double}},
                                                           {"ThreeDoubles", {Arg::Double, Arg::Double, Arg::Double}},
                                                           {"TwoInts", {Arg::Int, Arg::Int}},
                                                           {"TwoLongs", {Arg::Long, Arg::Long}},
                                                           {"IntLong", {Arg::Int, Arg::Long}},
                                                           {"TextDouble", {Arg::Text, Arg::Double}},
                                                           {"TextTwoDoubles", {Arg::Text, Arg::Double, Arg::Double}}};
    for (const std::string& file : ProgramSources()) {
        const std::string text = apptest::ReadFile(file);
        // A call such as FormatIntLong("KEY", ...) records KEY with {Int, Long}. An entry that is
        // already there, from the list above or an earlier call, is replaced.
        for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it)
            keys[(*it)[2]] = kinds.at((*it)[1]);
    }
    return keys;
}

// Every key of the program: the key literals of its sources and the keys it
// builds from a prefix and a number or a type's name.
std::set<std::string> ProgramKeys()
{
    // Literals of that shape that are no keys: environment variables, file
    // contents and the keywords of the colour-volume file format.
    const std::set<std::string> notKeys = {
        "GDK_GL",          "LC_ALL",         "LC_MESSAGES",       "P_LCK",         "REMOTE_MODE_ON",
        "REMOTE_MODE_OFF", "BEGIN_DATA",     "BEGIN_DATA_FORMAT", "END_DATA",      "END_DATA_FORMAT",
        "FILE_DISCRIPTOR", "FORMAT_VERSION", "NUMBER_OF_FIELDS",  "NUMBER_OF_SETS"};
    std::set<std::string> keys;
    // Keys are upper case with underscores; a few parts name quantities in
    // their own case ("CHANGE_SCALE_Y1_xyLv_AXIS").
    const std::regex literal("\"([A-Z][A-Z0-9]*(?:_[A-Za-z0-9]+)+)\"");
    for (const std::string& file : ProgramSources()) {
        const std::string text = apptest::ReadFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            if (notKeys.count((*it)[1]) == 0)
                keys.insert((*it)[1]);
        }
    }
    // The literal pattern needs a letter or digit after the last underscore, so a bare prefix
    // ending in one is not collected as a key. The finished keys are therefore spelled out from
    // here on, and a new code, order or type must be added by hand.
    for (int code :
         {1, 2, 3, 4, 5, 6, 7, 10, 20, 22, 50, 51, 53, 64, 65, 66, 67, 68, 69, 70, 71, 80, 81, 82, 83, 84, 85, 86, 87})
        keys.insert("COLOR_MEAS_TABLE_ERR_CODE_" + std::to_string(code));
    for (int order = 1; order <= 12; ++order)
        keys.insert("JEITA_MEASUREMENT_TABLE_MEAS_ORDER_" + std::to_string(order) + "_COL");
    // Each type gives two keys: P73 gives SETTINGS_PROBE_TYPE_P73 and
    // SETTINGS_PROBE_TYPE_NAME_P73.
    for (const char* type : {"VP73A", "VP70A", "P61B", "P62B", "P73", "P73H", "P73C", "VP70H", "MP70", "MP70H", "VP73",
                             "VP60", "VP70", "VP70T", "VP64", "P70", "P70H", "P70C"}) {
        keys.insert(std::string("SETTINGS_PROBE_TYPE_") + type);
        keys.insert(std::string("SETTINGS_PROBE_TYPE_NAME_") + type);
    }
    return keys;
}

// Gives the bytes in the encoding of the catalog sources, so a translation can be compared with an
// entry read from the file.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

TEST(CatalogSources, TheProgramsCatalogsAreFound)
{
    const std::vector<std::string> files = CatalogSources();
    for (const char* language : {"en", "ja"}) {
        const std::string po = std::string(CATALOG_SOURCE_DIR) + "/" + language + ".po";
        // The paths are compared as text, so CATALOG_SOURCE_DIR has to be spelled just as the walk
        // from PROGRAM_DIR spells it.
        EXPECT_NE(std::find(files.begin(), files.end(), po), files.end()) << po;
    }
}

TEST(CatalogSources, FormatsKeepTheConversionsTheProgramPasses)
{
    const std::map<std::string, std::vector<Arg>> formats = FormattingKeys();
    ASSERT_GE(formats.size(), 10u);
    // This key is not in the hand-written list, so its presence shows that the scan of the sources
    // matched real calls.
    ASSERT_EQ(formats.count("STATUS_DEVICE_TYPE_LABEL"), 1u);
    for (const std::string& file : CatalogSources()) {
        const std::map<std::string, std::string> catalog = apptest::ReadCatalogSource(file);
        for (const auto& format : formats) {
            const auto it = catalog.find(format.first);
            // A text that is absent or empty has no conversions to compare; for English and
            // Japanese the next test reports such gaps among the keys it collects.
            if (it == catalog.end() || it->second.empty())
                continue;
            std::vector<Arg> kinds;
            const bool safe = Chroma::CatalogFormat::Conversions(wxString::FromUTF8(it->second.c_str()), kinds);
            // Kinds and order must both agree: a key used with a text and then a double fails if
            // its translation has the double first, or leaves one out.
            EXPECT_TRUE(safe && kinds == format.second)
                << file << ": " << format.first << " = \"" << it->second << "\"";
        }
    }
}

TEST(CatalogSources, EveryKeyOfTheProgramHasATextInEachLanguage)
{
    const std::set<std::string> keys = ProgramKeys();
    // The keys built from prefixes come to 77 (29 codes, 12 orders and 2 for each of 18 types), so
    // at least 23 more must come from literals. A scan that finds nothing stops the test here.
    ASSERT_GE(keys.size(), 100u);
    for (const char* language : {"en", "ja"}) {
        const std::string po = std::string(CATALOG_SOURCE_DIR) + "/" + language + ".po";
        const std::map<std::string, std::string> catalog = apptest::ReadCatalogSource(po);
        for (const std::string& key : keys) {
            const auto it = catalog.find(key);
            EXPECT_TRUE(it != catalog.end() && !it->second.empty()) << language << ": no text for " << key;
        }
    }
}

// Runs the loading test once for each language, with the toolkit initialised once for the whole
// suite. The initializer lives on the heap so that the suite's tear-down, and not the end of the
// program, decides when the toolkit is shut down.
class CompiledCatalogs : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() { s_init = new wxInitializer; }
    static void TearDownTestSuite()
    {
        delete s_init;
        s_init = nullptr;
    }
    static wxInitializer* s_init;
};

wxInitializer* CompiledCatalogs::s_init = nullptr;

// The build tree's catalog of the language is the one the program loads,
// with the source's texts.
TEST_P(CompiledCatalogs, LoadAsThePrograms)
{
    const std::string language = GetParam();
    const std::map<std::string, std::string> source =
        apptest::ReadCatalogSource(std::string(CATALOG_SOURCE_DIR) + "/" + language + ".po");
    ::setenv("LANG", language == "ja" ? "ja_JP.UTF-8" : "en_US.UTF-8", 1);
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::unsetenv("LANGUAGE");
    // The environment has to be settled before this point: LC_ALL and LC_MESSAGES take precedence
    // over LANG, so a value left from the caller's shell could choose another language than the
    // parameter.
    Chroma::CatalogStore::SetFolder(CATALOG_BUILD_DIR);
    Settings::SetDefaults();
    wxLocale* created = nullptr;
    const bool added = Settings::SetDefaultSystemLocale("Vistrel", &created);
    // Takes ownership before the assertion, which returns from the test on failure and would
    // otherwise leak the locale.
    std::unique_ptr<wxLocale> locale(created);
    ASSERT_TRUE(added);
    EXPECT_EQ(Settings::LanguageID, language == "ja" ? wxLANGUAGE_JAPANESE : wxLANGUAGE_ENGLISH_US);
    // A key without a loaded translation comes back as itself, so comparing with the source's text
    // shows that the catalog was really read. A key missing from the source throws and fails the
    // test.
    for (const char* key : {"OVERALL_TITLE", "MSG_FAILED_TO_CONNECT", "MSG_ERR_APP_NO_DEVICE", "MSG_CONF_OK"})
        EXPECT_EQ(Utf8(wxGetTranslation(key)), source.at(key)) << key;

    // Without the folder's catalog the language is not added, English too.
    locale.reset();
    apptest::TempDir empty;
    Chroma::CatalogStore::SetFolder(empty.path());
    // Cleared because it still holds the address of the locale just deleted; if the call below
    // left it alone, the reset after it would delete that locale twice.
    created = nullptr;
    EXPECT_FALSE(Settings::SetDefaultSystemLocale("Vistrel", &created));
    // Whatever the failed call created is still this test's to delete.
    locale.reset(created);
    // The folder setting outlasts this test, while the temporary folder is removed on return, so
    // the setting must not go on naming it.
    Chroma::CatalogStore::SetFolder(wxString());
}

// The values serve as the file name of the source and pick the locale; the test treats everything
// but "ja" as English, so a third language needs its own LANG and expected id there.
INSTANTIATE_TEST_SUITE_P(Languages, CompiledCatalogs, ::testing::Values("en", "ja"));

}  // namespace
