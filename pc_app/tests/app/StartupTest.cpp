// Start-up of the program, each case in a child process that makes
// VistrelApp the application (startup_case), against the simulated MX-7 on
// an emulated USB port with a data home of its own; the boxes and the
// instrument choice are answered there. For each case: the boxes' texts,
// the exit status, the pid files and the settings file afterwards, and no
// report of the sanitizers. Label gui and usb: run under xvfb-run and
// umockdev-wrapper.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppTestSupport.h"

namespace {

using apptest::Child;
using apptest::Ending;
using apptest::TempDir;

// A seeded settings file: valid, with an element the program does not know
// and therefore never writes back.
const char kSeededSettings[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings><startupTestMarker>1</startupTestMarker></settings>\n";

const char kFixedTitle[] = "Vistrel Display Suite";

// A text as the case expects it: "@KEY" is the catalog's text of the key in
// the case's language, "~text" a text the shown one must contain, anything
// else the text itself.
struct BoxExpectation {
    std::string kind;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

struct Case {
    const char* name;
    const char* instrument;  // "mx7", "mx7single" or "none"
    const char* fault;       // "", "open", "serial" or "model"
    const char* choice;      // "first" or "cancel"
    const char* language;    // "en" or "ja"
    bool catalogs;           // the built catalogs, else an empty folder
    bool allPictures;        // the built pictures, else a copy without the caution icon
    int status;
    bool started;
    bool searched;  // start-up reached the instrument search
    std::vector<BoxExpectation> boxes;
    const char* cutCatalog = nullptr;     // the language whose catalog is cut short in a copy
    const char* settingsFile = nullptr;   // bytes in place of the seeded settings file
    const char* shownLanguage = nullptr;  // of the texts shown, when not `language`
    bool withoutStrings = false;          // `cutCatalog` keeps its bytes but its string count is 0
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

const BoxExpectation kNoDevice{"wxCustomMessageBox", "@MSG_TITLE_APP", "@MSG_ERR_APP_NO_DEVICE", {"@MSG_CONF_OK"}};
const BoxExpectation kFailedToConnect{
    "wxCustomMessageBox", "@MSG_TITLE_APP", "@MSG_FAILED_TO_CONNECT", {"@MSG_CONF_OK"}};

const Case kCases[] = {
    {"Success", "mx7", "", "first", "en", true, true, 0, true, true, {}},
    {"NoInstrument", "none", "", "first", "en", true, true, 1, false, true, {kNoDevice}},
    {"NoInstrumentInJapanese", "none", "", "first", "ja", true, true, 1, false, true, {kNoDevice}},
    // One probe: no probe check opens the instrument before the start-up
    // does, so the start-up's own open fails.
    {"FailingStartupSequence", "mx7single", "open", "first", "en", true, true, 1, false, true, {kFailedToConnect}},
    {"ChoiceCancelled", "mx7", "", "cancel", "en", true, true, 0, false, true, {}},
    // An open instrument whose serial number cannot be read is not opened:
    // no message; whose model cannot be read, the main window cannot load.
    {"UnreadableSerialNumber", "mx7", "serial", "first", "en", true, true, 1, false, true, {}},
    {"UnreadableModel", "mx7", "model", "first", "en", true, true, 1, false, true, {kFailedToConnect}},
    {"MissingCatalog",
     "mx7",
     "",
     "first",
     "en",
     false,
     true,
     1,
     false,
     false,
     {{"wxCustomMessageBox", kFixedTitle, "The default locale could not be loaded.", {"OK"}}}},
    {"MissingCatalogInJapanese",
     "mx7",
     "",
     "first",
     "ja",
     false,
     true,
     1,
     false,
     false,
     {{"wxCustomMessageBox", kFixedTitle, "The default locale could not be loaded.", {"OK"}}}},
    // A catalog cut short is not used: the start goes on in English and
    // names the catalog.
    {"UnreadableCatalogInJapanese",
     "mx7",
     "",
     "first",
     "ja",
     true,
     true,
     0,
     true,
     true,
     {{"wxCustomMessageBox", kFixedTitle, "~/ja/LC_MESSAGES/Vistrel.mo", {"OK"}}},
     "ja",
     nullptr,
     "en"},
    // A whole English catalog whose string count is 0 (the toolkit's loader
    // still reads its first entries, and would show every key) is not used:
    // the box names it and the start ends.
    {"CatalogWithoutStrings",
     "mx7",
     "",
     "first",
     "en",
     true,
     true,
     1,
     false,
     false,
     {{"wxCustomMessageBox", kFixedTitle, "~/en/LC_MESSAGES/Vistrel.mo", {"OK"}}},
     "en",
     nullptr,
     nullptr,
     true},
    // A settings file cut short is kept aside and named; its whole sections
    // are still read.
    {"UnreadableSettings",
     "mx7",
     "",
     "first",
     "en",
     true,
     true,
     0,
     true,
     true,
     {{"wxCustomMessageBox", kFixedTitle, "~vistrel.xml.unreadable", {"OK"}}},
     nullptr,
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings><gammaWindowConfig><tone>32</tone>"
     "</gammaWindowConfig><colorTabConfig><colorSpace"},
    {"MissingPicture",
     "mx7",
     "",
     "first",
     "en",
     true,
     false,
     1,
     false,
     false,
     {{"wxMessageDialog", kFixedTitle, "~caution_icon_64x64.png", {"OK"}}}},
};

std::string Unescaped(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char e = text[++i];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.push_back("");
    return parts;
}

// The report of the child: each line a key, a tab and an escaped value.
struct Report {
    std::multimap<std::string, std::string> values;
    std::string One(const std::string& key) const
    {
        const auto it = values.find(key);
        return it == values.end() ? "(none)" : it->second;
    }
    std::vector<std::string> All(const std::string& key) const
    {
        std::vector<std::string> all;
        for (auto range = values.equal_range(key); range.first != range.second; ++range.first)
            all.push_back(range.first->second);
        return all;
    }
};

Report ReadReport(const std::string& path)
{
    Report report;
    std::istringstream in(apptest::ReadFile(path));
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            report.values.insert({line.substr(0, tab), Unescaped(line.substr(tab + 1))});
    }
    return report;
}

class StartupTest : public ::testing::TestWithParam<Case> {
protected:
    // The catalog's text of a key, in the case's language.
    std::string Text(const std::string& key) const
    {
        const auto it = m_catalog.find(key);
        return it == m_catalog.end() ? "(no text for " + key + ")" : it->second;
    }
    std::string Expected(const std::string& text) const
    {
        return text.rfind('@', 0) == 0 ? Text(text.substr(1)) : text;
    }

    void ExpectText(const std::string& expected, const std::string& shown, const std::string& what) const
    {
        if (expected.rfind('~', 0) == 0)
            EXPECT_NE(shown.find(expected.substr(1)), std::string::npos) << what << ": " << shown;
        else
            EXPECT_EQ(shown, Expected(expected)) << what;
    }

    std::map<std::string, std::string> m_catalog;
};

TEST_P(StartupTest, BoxesStatusPidFilesAndSettings)
{
    const Case& c = GetParam();
    m_catalog = apptest::ReadCatalogSource(std::string(CATALOG_SOURCE_DIR) + "/" +
                                           (c.shownLanguage ? c.shownLanguage : c.language) + ".po");
    ASSERT_FALSE(m_catalog.empty());

    TempDir home("vistrel-startup");
    ASSERT_FALSE(home.path().empty());
    const std::string folder = home / "ZAVRIK/Vistrel";
    const std::string settings = folder + "/vistrel.xml";
    const std::string seeded = c.settingsFile ? c.settingsFile : kSeededSettings;
    ASSERT_TRUE(apptest::WriteFile(settings, seeded));

    std::string catalogs = CATALOG_BUILD_DIR;
    TempDir catalogCopy("vistrel-catalogs");
    if (c.cutCatalog != nullptr) {
        std::filesystem::copy(CATALOG_BUILD_DIR, catalogCopy.path(), std::filesystem::copy_options::recursive);
        const std::string cut = catalogCopy / (std::string(c.cutCatalog) + "/LC_MESSAGES/Vistrel.mo");
        std::string bytes = apptest::ReadFile(cut);
        ASSERT_GT(bytes.size(), 40u);
        if (c.withoutStrings)
            bytes.replace(8, 4, std::string(4, '\0'));
        else
            bytes.resize(40);
        ASSERT_TRUE(apptest::WriteFile(cut, bytes));
        catalogs = catalogCopy.path();
    }
    const std::string stalePidFile = folder + "/pc_app_pid_" + std::to_string(apptest::UnusedProcessId()) + ".txt";
    ASSERT_TRUE(apptest::WriteFile(stalePidFile, "REMOTE_MODE_ON"));

    TempDir empty("vistrel-nothing");
    std::string pictures = PICTURE_BUILD_DIR;
    TempDir pictureCopy("vistrel-pictures");
    if (!c.allPictures) {
        for (const auto& entry : std::filesystem::directory_iterator(PICTURE_BUILD_DIR)) {
            if (entry.path().filename() != "caution_icon_64x64.png")
                std::filesystem::copy_file(entry.path(),
                                           std::filesystem::path(pictureCopy.path()) / entry.path().filename());
        }
        pictures = pictureCopy.path();
    }

    const std::string locale = std::string(c.language) == "ja" ? "ja_JP.UTF-8" : "en_US.UTF-8";
    const std::string report = home / "report.txt";
    Child child({STARTUP_CASE_PROGRAM},
                {{"XDG_DATA_HOME", home.path()},
                 {"STARTUP_REPORT", report},
                 {"STARTUP_INSTRUMENT", c.instrument},
                 {"STARTUP_FAULT", c.fault},
                 {"STARTUP_CHOICE", c.choice},
                 {"STARTUP_CATALOGS", c.catalogs ? catalogs : empty.path()},
                 {"STARTUP_PICTURES", pictures},
                 {"NO_AT_BRIDGE", "1"},
                 {"LC_ALL", std::nullopt},
                 {"LC_MESSAGES", std::nullopt},
                 {"LANGUAGE", std::nullopt},
                 {"LANG", locale}},
                home / "output.txt");
    ASSERT_TRUE(child.Started());
    const pid_t pid = child.Pid();
    const Ending ending = child.Wait(std::chrono::seconds(180));
    ASSERT_TRUE(ending.finished) << "the start did not end within 180 s\n" << ending.output;
    ASSERT_TRUE(ending.exited) << "signal " << ending.signal << "\n" << ending.output;
    EXPECT_EQ(ending.status, c.status) << ending.output;
    EXPECT_FALSE(apptest::HasSanitizerReport(ending.output)) << ending.output;

    const Report r = ReadReport(report);
    EXPECT_EQ(r.One("status"), std::to_string(c.status));
    EXPECT_EQ(r.One("started"), c.started ? "yes" : "no");
    // Debug and test builds keep the toolkit's assertions.
    EXPECT_EQ(r.One("assertions"), "on");

    const std::vector<std::string> boxes = r.All("box");
    ASSERT_EQ(boxes.size(), c.boxes.size()) << apptest::ReadFile(report);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const std::vector<std::string> fields = Split(boxes[i], '\t');
        ASSERT_EQ(fields.size(), 4u) << boxes[i];
        const BoxExpectation& want = c.boxes[i];
        EXPECT_EQ(fields[0], want.kind);
        ExpectText(want.title, fields[1], "title");
        ExpectText(want.message, fields[2], "message");
        const std::vector<std::string> buttons = Split(fields[3], '|');
        ASSERT_EQ(buttons.size(), want.buttons.size()) << fields[3];
        for (size_t b = 0; b < buttons.size(); ++b)
            ExpectText(want.buttons[b], buttons[b], "button");
    }

    if (c.started) {
        EXPECT_EQ(r.One("shown"), "yes");
        EXPECT_EQ(r.One("title"), Text("OVERALL_TITLE"));
        const std::string model = Text("STATUS_DEVICE_TYPE_LABEL"), serial = Text("STATUS_DEVICE_SERIAL_NO_LABEL");
        EXPECT_EQ(r.One("model"), model.substr(0, model.find("%s")) + "MX-DP8");
        EXPECT_EQ(r.One("serial"), serial.substr(0, serial.find("%s")) + "12345678");
    } else {
        // A start that ends leaves no window behind.
        EXPECT_EQ(r.One("windows after start"), "0");
    }
    if (std::string(c.choice) == "cancel") {
        // The body's two probes.
        EXPECT_EQ(r.One("choice offered"), "2");
    }

    // This process's pid file is gone; stale ones go with the search.
    EXPECT_FALSE(apptest::Exists(folder + "/pc_app_pid_" + std::to_string(pid) + ".txt"));
    EXPECT_EQ(apptest::Exists(stalePidFile), !c.searched);
    for (const std::string& entry : apptest::ListTree(folder)) {
        if (entry.rfind("pc_app_pid_", 0) == 0) {
            EXPECT_EQ(folder + "/" + entry, stalePidFile) << "left behind";
        }
    }
    // A failed start writes no settings; a run that ends through the main
    // window writes the whole file.
    const std::string written = apptest::ReadFile(settings);
    if (c.started) {
        EXPECT_EQ(written.find("startupTestMarker"), std::string::npos);
        EXPECT_NE(written.find("<settings>"), std::string::npos) << written;
    } else {
        EXPECT_EQ(written, kSeededSettings);
    }
    if (c.settingsFile != nullptr) {
        EXPECT_EQ(apptest::ReadFile(settings + ".unreadable"), seeded);
        EXPECT_NE(written.find("<tone>32</tone>"), std::string::npos) << written;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, StartupTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
