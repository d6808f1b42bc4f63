// The manuals in the build tree: for English and Japanese systems the name
// the Help button asks for is found beside the executable, and the file is
// a PDF of a few pages whose one image is the main window's picture in that
// language, pixel for pixel, whose title and text read back (pdftotext),
// and which names the controls with the texts of that language's catalog,
// set in an embedded font of the manual's own.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <wx/image.h>
#include <wx/intl.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/CatalogStore.h"
#include "core/Settings.h"
#include "mainwindow/ManualLocation.h"
#include "test_support.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What the command printed on its standard output; empty when it failed.
std::string Output(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    const int status = pclose(pipe);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : std::string();
}

// The zlib stream inflated; empty when it does not inflate to the size.
std::string Inflate(const std::string& packed, std::size_t expected)
{
    std::string out(expected + 1, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK ||
        size != expected)
        return std::string();
    out.resize(size);
    return out;
}

// The value of an integer key in a dictionary text; -1 when absent.
long Key(const std::string& dictionary, const std::string& key)
{
    std::smatch m;
    if (!std::regex_search(dictionary, m, std::regex("/" + key + "\\s+(\\d+)")))
        return -1;
    return std::stol(m[1]);
}

struct Language {
    const char* name;
    const char* locale;
    wxLanguage language;
    const char* picture;
    const char* title;     // pdfinfo's Title
    const char* heading;   // a whole line of the text
    const char* textFont;  // the text's embedded font
};

void PrintTo(const Language& language, std::ostream* os) { *os << language.name; }

class Manual : public ::testing::TestWithParam<Language> {
protected:
    static void SetUpTestSuite() { wxImage::AddHandler(new wxPNGHandler); }
    void SetUp() override { Chroma::CatalogStore::SetFolder(wxString(PROGRAM_BIN_DIR) + "/locale"); }
    void TearDown() override { Chroma::CatalogStore::SetFolder(wxString()); }
};

TEST_P(Manual, TheHelpButtonsFileIsThePdfWithTheMainWindowsPictureAndTheCatalogsTexts)
{
    const Language& row = GetParam();
    // The language and catalog that the program takes on such a system.
    const core1::ScopedEnv env{
        {"LC_ALL", row.locale}, {"LC_MESSAGES", nullptr}, {"LANG", nullptr}, {"LANGUAGE", nullptr}};
    Settings::SetDefaults();
    wxLocale* created = nullptr;
    const bool added = Settings::SetDefaultSystemLocale("Vistrel", &created);
    const std::unique_ptr<wxLocale> locale(created);
    ASSERT_TRUE(added);
    ASSERT_EQ(Settings::ActualLanguageID, row.language);

    const wxString relative = Settings::GetPathToFile(Settings::MANUAL);
    const wxString path = Chroma::ManualLocation::FindIn(relative, PROGRAM_BIN_DIR, wxString());
    ASSERT_FALSE(path.empty()) << "no " << relative << " in " << PROGRAM_BIN_DIR;
    const std::string pdf = ReadAll(path.ToStdString());
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos);

    // A short manual of some pages, as many page objects as the page tree
    // counts.
    const std::regex page("/Type\\s*/Page[\\s>/]");
    const auto pages = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
    const auto tree = pdf.find("/Type /Pages");
    ASSERT_NE(tree, std::string::npos);
    const std::string treeObject =
        pdf.substr(pdf.rfind(" obj", tree), pdf.find("endobj", tree) - pdf.rfind(" obj", tree));
    EXPECT_EQ(Key(treeObject, "Count"), pages);
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 8);

    // The one image: the picture's size, and its pixels those of the PNG.
    const auto image = pdf.find("/Subtype /Image");
    ASSERT_NE(image, std::string::npos) << "the manual holds no picture";
    EXPECT_EQ(pdf.find("/Subtype /Image", image + 1), std::string::npos);
    const auto begin = pdf.rfind(" obj", image);
    const auto open = pdf.find("stream\n", image);
    const auto close = pdf.find("endstream", open);
    ASSERT_NE(close, std::string::npos);
    const std::string dictionary = pdf.substr(begin, open - begin);
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(row.picture, wxBITMAP_TYPE_PNG)) << row.picture;
    ASSERT_FALSE(picture.HasAlpha());
    EXPECT_EQ(Key(dictionary, "Width"), long(picture.GetWidth()));
    EXPECT_EQ(Key(dictionary, "Height"), long(picture.GetHeight()));
    EXPECT_NE(dictionary.find("/DeviceRGB"), std::string::npos);
    EXPECT_EQ(Key(dictionary, "BitsPerComponent"), 8);
    EXPECT_NE(dictionary.find("/FlateDecode"), std::string::npos);
    const std::size_t size = std::size_t(picture.GetWidth()) * picture.GetHeight() * 3;
    const std::string pixels(reinterpret_cast<const char*>(picture.GetData()), size);
    EXPECT_TRUE(Inflate(pdf.substr(open + 7, close - open - 7), size) == pixels)
        << "the image's pixels are not the picture's";

    // Its title, and its text as a reader's search finds it.
    const std::string quoted = "'" + path.ToStdString() + "'";
    const std::string info = Output(std::string(PDFINFO_PROGRAM) + " " + quoted);
    EXPECT_NE(info.find(std::string("Title:           ") + row.title + "\n"), std::string::npos) << info;
    const std::string text = Output(std::string(PDFTOTEXT_PROGRAM) + " -enc UTF-8 " + quoted + " -");
    ASSERT_FALSE(text.empty());
    // A text may be broken over two lines: as English reads it (a space)
    // and as Japanese does (nothing).
    std::string spaced = text, joined;
    std::replace(spaced.begin(), spaced.end(), '\n', ' ');
    std::remove_copy(text.begin(), text.end(), std::back_inserter(joined), '\n');
    const auto reads = [&](const wxString& wanted) {
        const std::string utf8 = wanted.ToStdString(wxConvUTF8);
        return spaced.find(utf8) != std::string::npos || joined.find(utf8) != std::string::npos;
    };
    EXPECT_EQ(text.compare(0, 8, "Vistrel\n"), 0) << text.substr(0, 80);
    EXPECT_NE(text.find(std::string("\n") + row.heading + "\n"), std::string::npos) << text;
    // The tabs and buttons it names, as the windows label them.
    for (const char* key :
         {"OVERALL_COLOR_TAB", "OVERALL_JEITA_TAB", "OVERALL_FMA_TAB", "OVERALL_WAVEFORM_TAB", "OVERALL_VRR_TAB",
          "OVERALL_MEASUREMENT_BUTTON", "OVERALL_ZEROCAL_BUTTON", "OVERALL_SETTINGS_BUTTON", "OVERALL_READ_DATA_BUTTON",
          "OVERALL_USERCAL_BUTTON", "OVERALL_GAMMA_BUTTON", "OVERALL_COLOR_VOLUME_BUTTON"}) {
        const wxString label = wxGetTranslation(key);
        EXPECT_NE(label, key);
        EXPECT_TRUE(reads(label)) << key << ": " << label;
    }
    EXPECT_TRUE(reads(wxGetTranslation("MSG_ERR_APP_NO_DEVICE")));

    // Every font embedded (pdffonts' columns emb, sub, uni, object, generation
    // end each line), the text's among them: Japanese in a Japanese font.
    std::istringstream fonts(Output(std::string(PDFFONTS_PROGRAM) + " " + quoted));
    std::vector<std::string> families;
    for (std::string line; std::getline(fonts, line);) {
        std::istringstream fields(line);
        const std::vector<std::string> field{std::istream_iterator<std::string>(fields),
                                             std::istream_iterator<std::string>()};
        if (field.size() < 7 || field[0] == "name" || field[0].rfind("---", 0) == 0)
            continue;
        families.push_back(field[0].substr(field[0].find('+') + 1));
        EXPECT_EQ(field[field.size() - 5], "yes") << "not embedded: " << line;
    }
    EXPECT_FALSE(families.empty());
    EXPECT_NE(std::find(families.begin(), families.end(), row.textFont), families.end()) << row.textFont;
}

INSTANTIATE_TEST_SUITE_P(EachLanguageWithItsOwn, Manual,
                         ::testing::Values(Language{"English", "en_US.UTF-8", wxLANGUAGE_ENGLISH_US, MANUAL_PICTURE_ENG,
                                                    "Vistrel, the user's manual", "1. What Vistrel does",
                                                    "NimbusRoman-Regular"},
                                           Language{"Japanese", "ja_JP.UTF-8", wxLANGUAGE_JAPANESE, MANUAL_PICTURE_JPN,
                                                    "Vistrel 取扱説明書", "1. Vistrelでできること", "IPAexGothic"}),
                         [](const ::testing::TestParamInfo<Language>& info) { return std::string(info.param.name); });

}  // namespace
