// Language choice, decimal mark, manual path and defaults of the run-time
// settings, and the locale side of the platform layer.
#include "core/Settings.h"
#include "core/CatalogStore.h"
#include "platform/WxObjcIF.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <memory>

namespace {

using core1::ScopedEnv;
using core1::TempDir;

// A messages environment of one locale name, nothing else in the way.
ScopedEnv MessagesLocale(const char* lcAll, const char* language = nullptr)
{
    // The other two locale variables are pinned, so the choice hangs on lcAll, plus the language
    // list if one is given. Keep the result in a named variable: a temporary would end with its
    // statement, and the environment with it.
    return ScopedEnv{{"LC_ALL", lcAll}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", language}};
}

// --- The platform layer: the user's locale reduced to a language text ---

struct Reduction {
    const char* locale;
    // Empty where the locale leads to no language the program offers.
    const char* text;
};

class ReduceLanguageTest : public ::testing::TestWithParam<Reduction> {};

TEST_P(ReduceLanguageTest, GivesTheLanguageTextOfTheLocale)
{
    EXPECT_EQ(WxObjcImpl::ReduceLanguage(GetParam().locale), GetParam().text) << GetParam().locale;
}

// Chinese is split by territory: CN and SG give zh_Hans, while TW, HK and MO give zh_Hant. The
// other offered languages drop territory and encoding, so ko_KR.eucKR becomes ko. An underscore
// with nothing after it, as in "ja_", still counts as one part and gives no text.
INSTANTIATE_TEST_SUITE_P(
    Locales, ReduceLanguageTest,
    ::testing::Values(Reduction{"ja_JP.UTF-8", "ja"}, Reduction{"ja_JP", "ja"}, Reduction{"en_US.UTF-8", "en"},
                      Reduction{"en_GB", "en"}, Reduction{"ko_KR.eucKR", "ko"}, Reduction{"zh_CN.UTF-8", "zh_Hans"},
                      Reduction{"zh_SG", "zh_Hans"}, Reduction{"zh_TW.Big5", "zh_Hant"},
                      Reduction{"zh_HK.UTF-8", "zh_Hant"}, Reduction{"zh_MO", "zh_Hant"},
                      // one part only, as a bare language code
                      Reduction{"ja", ""}, Reduction{"zh", ""}, Reduction{"zh.UTF-8", ""}, Reduction{"ja_", ""},
                      // languages the program does not offer
                      Reduction{"de_DE", ""}, Reduction{"sr_RS@latin", ""}, Reduction{"C", ""}, Reduction{"", ""}));

TEST(SystemLanguageTest, FirstEntryOfLanguageListWins)
{
    // LANG names a real language here because the list does not count under the C locale. Of
    // "zh_TW:ja_JP" the first entry is taken and reduced to zh_Hant; neither ja_JP nor the English
    // of LANG may show through.
    ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zh_TW:ja_JP"}};
    EXPECT_EQ(WxObjcIF::GetSystemLanguage(), "zh_Hant");
}

TEST(SystemLanguageTest, EmptyEntriesOfLanguageListAreSkipped)
{
    // Two empty entries come before ko_KR. Taking the first entry as it stands would lose the
    // "ko".
    ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "en_US.UTF-8"}, {"LANGUAGE", "::ko_KR:en"}};
    EXPECT_EQ(WxObjcIF::GetSystemLanguage(), "ko");
}

TEST(SystemLanguageTest, LanguageListIsIgnoredUnderTheCLocale)
{
    // ja_JP would give "ja" if the list were used, so an empty result shows that it was passed
    // over.
    for (const char* cLocale : {"C", "POSIX", "C.UTF-8"}) {
        ScopedEnv env{{"LC_ALL", cLocale}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", "ja_JP"}};
        EXPECT_EQ(WxObjcIF::GetSystemLanguage(), "") << cLocale;
    }
    // With none of the three locale variables set, the messages locale is C by default, so the
    // list is ignored here too.
    ScopedEnv unset{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", "ja_JP"}};
    EXPECT_EQ(WxObjcIF::GetSystemLanguage(), "");
}

TEST(SystemLanguageTest, MessagesLocaleOrderIsAllThenMessagesThenLang)
{
    {
        // Each variable names a different language, so the result tells which one was read.
        ScopedEnv env{
            {"LC_ALL", "ko_KR.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", nullptr}};
        EXPECT_EQ(WxObjcIF::GetSystemLanguage(), "ko");
    }
    {
        // Empty values count as not set: LC_ALL gives way to LC_MESSAGES, and an empty LANGUAGE
        // does not displace the locale's own language.
        ScopedEnv env{{"LC_ALL", ""}, {"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", ""}};
        EXPECT_EQ(WxObjcIF::GetSystemLanguage(), "ja");
    }
    {
        ScopedEnv env{{"LC_ALL", nullptr}, {"LC_MESSAGES", nullptr}, {"LANG", "zh_CN.UTF-8"}, {"LANGUAGE", nullptr}};
        EXPECT_EQ(WxObjcIF::GetSystemLanguage(), "zh_Hans");
    }
}

// --- The language choice ---

struct LanguageRow {
    const char* locale;     // the user's locale
    // The user's own language, kept even where the interface falls back to English. The manual
    // follows this one: zh_CN gets the "chi" file although its interface is English.
    int actualLanguage;     // ActualLanguageID
    int uiLanguage;         // LanguageID
    const char* manual;     // GetPathToFile(MANUAL)
    bool brightnessChoice;  // BrightnessUnitEnabled without "/u"
    int errorTextIndex;     // GetLanguageIDIndex
};

// GoogleTest finds this by argument-dependent lookup; without it a parameter would be printed as
// the raw bytes of the struct.
void PrintTo(const LanguageRow& row, std::ostream* os) { *os << row.locale; }

// Runs the language choice and owns the wxLocale it creates. The TEST_F cases share this fixture
// with the table but have no parameter, so SetUp(), TearDown() and Choose() must not call
// GetParam().
class LanguageTableTest : public ::testing::TestWithParam<LanguageRow> {
protected:
    // Settings holds static values, so a language or brightness choice would otherwise carry over
    // from an earlier test.
    void SetUp() override { Settings::SetDefaults(); }
    void TearDown() override { locale_.reset(); }
    // Works on the environment of the moment, so a ScopedEnv has to be in place first. The result
    // tells whether the message catalog was added. The new locale is created while locale_ still
    // holds the old one, so reset locale_ before choosing a second time.
    bool Choose()
    {
        wxLocale* created = nullptr;
        bool added = Settings::SetDefaultSystemLocale("Vistrel", &created);
        locale_.reset(created);
        return added;
    }
    std::unique_ptr<wxLocale> locale_;
};

TEST_P(LanguageTableTest, ChoosesLanguagesManualBrightnessAndErrorTexts)
{
    const LanguageRow& row = GetParam();
    ScopedEnv env = MessagesLocale(row.locale);
    // The catalog result is left unchecked, as a row concerns the choice itself.
    Choose();
    ASSERT_NE(locale_, nullptr);
    EXPECT_EQ(Settings::ActualLanguageID, row.actualLanguage);
    EXPECT_EQ(Settings::LanguageID, row.uiLanguage);
    EXPECT_EQ(Settings::GetPathToFile(Settings::MANUAL), row.manual);
    EXPECT_EQ(Settings::BrightnessUnitEnabled, row.brightnessChoice);
    EXPECT_EQ(Settings::GetLanguageIDIndex(), row.errorTextIndex);
}

// Japanese is the one row with the brightness choice off and error text index 1. Chinese and
// Korean keep their language for the manual while the interface is English. zh_SG shares the
// values of zh_CN, and zh_HK those of zh_TW.
INSTANTIATE_TEST_SUITE_P(
    Systems, LanguageTableTest,
    ::testing::Values(LanguageRow{"ja_JP.UTF-8", wxLANGUAGE_JAPANESE, wxLANGUAGE_JAPANESE,
                                  "Manual/mx-9_7_instruction_probe-soft_jpn.pdf", false, 1},
                      LanguageRow{"zh_CN.UTF-8", wxLANGUAGE_CHINESE_SIMPLIFIED, wxLANGUAGE_ENGLISH_US,
                                  "Manual/mx-9_7_instruction_probe-soft_chi.pdf", true, 0},
                      LanguageRow{"zh_SG.UTF-8", wxLANGUAGE_CHINESE_SIMPLIFIED, wxLANGUAGE_ENGLISH_US,
                                  "Manual/mx-9_7_instruction_probe-soft_chi.pdf", true, 0},
                      LanguageRow{"zh_TW.UTF-8", wxLANGUAGE_CHINESE_TRADITIONAL, wxLANGUAGE_ENGLISH_US,
                                  "Manual/mx-9_7_instruction_probe-soft_zho.pdf", true, 0},
                      LanguageRow{"zh_HK.UTF-8", wxLANGUAGE_CHINESE_TRADITIONAL, wxLANGUAGE_ENGLISH_US,
                                  "Manual/mx-9_7_instruction_probe-soft_zho.pdf", true, 0},
                      LanguageRow{"ko_KR.UTF-8", wxLANGUAGE_KOREAN, wxLANGUAGE_ENGLISH_US,
                                  "Manual/mx-9_7_instruction_probe-soft_kor.pdf", true, 0},
                      // English finds the toolkit's plain English and so takes the
                      // system language, which is unknown here (no such locale is
                      // installed for the toolkit): English (U.S.).
                      LanguageRow{"en_US.UTF-8", wxLANGUAGE_ENGLISH_US, wxLANGUAGE_ENGLISH_US,
                                  "Manual/mx-9_7_instruction_probe-soft_eng.pdf", true, 0},
                      LanguageRow{"C", wxLANGUAGE_ENGLISH_US, wxLANGUAGE_ENGLISH_US,
                                  "Manual/mx-9_7_instruction_probe-soft_eng.pdf", true, 0}));

TEST_F(LanguageTableTest, BrightnessOptionStaysOnForJapanese)
{
    ScopedEnv env = MessagesLocale("ja_JP.UTF-8");
    // Has to come after SetUp(), which turned it off, and before Choose(). The table shows that
    // Japanese does not turn the option on; here it must not clear one already given.
    Settings::BrightnessUnitEnabled = true;  // "/u" on the command line
    Choose();
    EXPECT_EQ(Settings::LanguageID, wxLANGUAGE_JAPANESE);
    EXPECT_TRUE(Settings::BrightnessUnitEnabled);
}

// The texts are keys: English needs its catalog as much as Japanese, and
// both are read from the catalog folder alone.
TEST_F(LanguageTableTest, EachLanguageNeedsItsCatalogInTheCatalogFolder)
{
    struct Row {
        const char* locale;
        const char* folder;
        // The locale's name carries the territory, whereas its catalog folder is the bare language
        // code.
        const char* canonical;
    };
    for (const Row& row : {Row{"ja_JP.UTF-8", "ja", "ja_JP"}, Row{"C", "en", "en_US"}}) {
        SCOPED_TRACE(row.locale);
        ScopedEnv env = MessagesLocale(row.locale);
        // New for each pass, so the first Choose() finds no catalog in it.
        TempDir catalogs;
        Chroma::CatalogStore::SetFolder(catalogs.str());

        EXPECT_FALSE(Choose()) << "no catalog yet";
        // A wxLocale puts back the locale that was active before it, so the first one has to go
        // before the second is created, not after.
        locale_.reset();
        // The file name has to match the "Vistrel" that Choose() passes. A key without a
        // translation comes back as itself, so seeing the translated text below proves that this
        // catalog was read.
        core1::WriteCatalog(catalogs.path() / row.folder / "LC_MESSAGES" / "Vistrel.mo",
                            {{"MSG_CONF_OK", "\u4e86\u89e3"}});
        EXPECT_TRUE(Choose());
        EXPECT_EQ(locale_->GetCanonicalName(), row.canonical);
        EXPECT_EQ(wxGetTranslation("MSG_CONF_OK"), wxString::FromUTF8("\u4e86\u89e3"));
        locale_.reset();
        // The folder setting outlasts this pass while catalogs does not, so it must stop naming
        // that folder first.
        Chroma::CatalogStore::SetFolder(wxString());
    }
}

struct TextRow {
    const char* text;
    int language;
};

class FindSystemLanguageTest : public ::testing::TestWithParam<TextRow> {};

TEST_P(FindSystemLanguageTest, MapsTextToLanguage)
{
    ScopedEnv env = MessagesLocale("C");  // the toolkit's system language: English (U.S.)
    EXPECT_EQ(Settings::FindSystemLanguage(GetParam().text), GetParam().language) << GetParam().text;
}

// The order of the parts matters: zh_Hans also contains "zh", which on its own, as in zh_XX, leads
// to traditional Chinese, so the simplified parts have to match first. A part may stand anywhere
// in the text, as "chi" does in xchi. Upper and lower case are alike for JA.
INSTANTIATE_TEST_SUITE_P(
    Texts, FindSystemLanguageTest,
    ::testing::Values(TextRow{"ja", wxLANGUAGE_JAPANESE}, TextRow{"JA", wxLANGUAGE_JAPANESE},
                      TextRow{"ko", wxLANGUAGE_KOREAN}, TextRow{"zh_CN", wxLANGUAGE_CHINESE_SIMPLIFIED},
                      TextRow{"zh_TW", wxLANGUAGE_CHINESE_TRADITIONAL},
                      // not in the toolkit's table: the parts searched in order
                      TextRow{"zh_Hans", wxLANGUAGE_CHINESE_SIMPLIFIED}, TextRow{"xchi", wxLANGUAGE_CHINESE_SIMPLIFIED},
                      TextRow{"zh_Hant", wxLANGUAGE_CHINESE_TRADITIONAL},
                      TextRow{"zho_x", wxLANGUAGE_CHINESE_TRADITIONAL},
                      TextRow{"zh_XX", wxLANGUAGE_CHINESE_TRADITIONAL}, TextRow{"ko_XX", wxLANGUAGE_KOREAN},
                      TextRow{"jp", wxLANGUAGE_JAPANESE}, TextRow{"en_XX", wxLANGUAGE_ENGLISH_US},
                      // found but not offered, empty, or nothing known: the system language
                      TextRow{"en", wxLANGUAGE_ENGLISH_US}, TextRow{"de", wxLANGUAGE_ENGLISH_US},
                      TextRow{"", wxLANGUAGE_ENGLISH_US}, TextRow{"xyz", wxLANGUAGE_ENGLISH_US}));

// --- Decimal mark ---

class DecimalCommaTest : public ::testing::Test {
protected:
    // The locale is built once for the suite. The outcome is kept in ready_, so that SetUp() can
    // fail each test with a clear message.
    static void SetUpTestSuite()
    {
        folder_ = new TempDir;
        ready_ = core1::MakeDecimalCommaLocale(folder_->path(), "de_DE");
    }
    static void TearDownTestSuite() { delete folder_; }
    void SetUp() override
    {
        ASSERT_TRUE(ready_) << "localedef could not build the test locale";
        Settings::SetDefaults();
    }
    static TempDir* folder_;
    static bool ready_;
};
TempDir* DecimalCommaTest::folder_ = nullptr;
bool DecimalCommaTest::ready_ = false;

// Copies the bytes before the temporary UTF-8 buffer ends with the statement. It lets the lambdas
// below return a plain std::string.
std::string Utf8(const wxString& text) { return std::string(text.utf8_str().data()); }

TEST_F(DecimalCommaTest, LocalizedDecimalIsTheLocalesComma)
{
    // LOCPATH makes the C library look for de_DE in the test's folder. LC_ALL is unset because it
    // would outrank LC_NUMERIC; LC_NUMERIC in turn outranks LANG, whose English would give a
    // point.
    ScopedEnv env{
        {"LOCPATH", folder_->str().c_str()}, {"LC_ALL", nullptr}, {"LC_NUMERIC", "de_DE"}, {"LANG", "en_US.UTF-8"}};
    EXPECT_EQ(core1::InChild([] { return Utf8(Settings::GetLocalizedDecimal()); }), ",");
}

TEST_F(DecimalCommaTest, DecimalMarkIsCommaWhateverTheInterfaceLanguage)
{
    // Messages come from LANG and numbers from LC_NUMERIC, so language and decimal mark pull in
    // different directions.
    ScopedEnv env{{"LOCPATH", folder_->str().c_str()},
                  {"LC_ALL", nullptr},
                  {"LC_MESSAGES", nullptr},
                  {"LC_NUMERIC", "de_DE"},
                  {"LANG", "ja_JP.UTF-8"},
                  {"LANGUAGE", nullptr}};
    const std::string result = core1::InChild([] {
        wxLocale* created = nullptr;
        Settings::SetDefaultSystemLocale("Vistrel", &created);
        // Destroyed after the return value is built, so language and mark are read while the
        // locale is still alive.
        std::unique_ptr<wxLocale> owned(created);
        return std::string(Settings::LanguageID == wxLANGUAGE_JAPANESE ? "ja " : "other ") +
               Utf8(Settings::LocalizedDecimalMark);
    });
    EXPECT_EQ(result, "ja ,");
}

TEST_F(DecimalCommaTest, LocaleFollowsTheEnvironmentOfTheMoment)
{
    ScopedEnv env{{"LOCPATH", folder_->str().c_str()}, {"LC_ALL", "de_DE"}};
    EXPECT_EQ(core1::InChild([] {
                  // Read once under de_DE and once after the switch to C, giving "," and then ".".
                  // A mark kept from the first call would make the result ",,".
                  std::string marks = Utf8(Settings::GetLocalizedDecimal());
                  ::setenv("LC_ALL", "C", 1);
                  return marks + Utf8(Settings::GetLocalizedDecimal());
              }),
              ",.");
}

TEST(DecimalMarkTest, MissingLocaleGivesTheCLocalesPoint)
{
    // No such locale exists, so it cannot be set and the C locale's point remains.
    ScopedEnv env{{"LC_ALL", "xx_NOWHERE.UTF-8"}};
    EXPECT_EQ(Settings::GetLocalizedDecimal(), ".");
}

// --- Defaults and the small services ---

TEST(SettingsDefaultsTest, SetDefaultsRestoresStartValues)
{
    // Each value assigned here differs from its default, so a field that SetDefaults() skipped
    // would show up below.
    Settings::LanguageID = wxLANGUAGE_JAPANESE;
    Settings::DateFormat = "%d/%m/%Y";
    Settings::FlickerStandards = "VESA";
    Settings::LocalizedDecimalMark = ",";
    Settings::BrightnessUnitEnabled = true;
    Settings::IsSVMFindPeakModeEnabled = false;
    Settings::IsNewDeviceConnected = false;
    Settings::PositionCalibMessageBox = wxPoint(5, 6);
    Settings::SizeGammaColorWindow = wxSize(10, 10);
    Settings::SizeCalibSpinMessageWindow = wxSize(10, 10);

    Settings::SetDefaults();
    // Unknown until a language has been chosen, whereas ActualLanguageID already starts as English
    // (U.S.).
    EXPECT_EQ(Settings::LanguageID, wxLANGUAGE_UNKNOWN);
    EXPECT_EQ(Settings::ActualLanguageID, wxLANGUAGE_ENGLISH_US);
    EXPECT_EQ(Settings::DateFormat, "%Y/%m/%d");
    EXPECT_EQ(Settings::FlickerStandards, "JEITA");
    EXPECT_EQ(Settings::LocalizedDecimalMark, ".");
    EXPECT_FALSE(Settings::BrightnessUnitEnabled);
    EXPECT_TRUE(Settings::IsSVMFindPeakModeEnabled);
    EXPECT_TRUE(Settings::IsNewDeviceConnected);
    EXPECT_EQ(Settings::PositionCalibMessageBox, wxDefaultPosition);
    EXPECT_EQ(Settings::SizeGammaColorWindow, wxSize(690, 548));
    EXPECT_EQ(Settings::SizeCalibSpinMessageWindow, wxDefaultSize);
    EXPECT_EQ(Settings::SettingsColorWindow, wxColour(255, 255, 255, wxALPHA_OPAQUE));
}

TEST(SettingsDefaultsTest, UnknownDocumentHasNoPath)
{
    // An id other than MANUAL gives an empty path instead of falling back to the manual.
    EXPECT_EQ(Settings::GetPathToFile(static_cast<Settings::FILE_ID>(1)), "");
}

}  // namespace
