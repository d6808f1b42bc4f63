// The picture store: every picture the buttons name, at its size, the
// state pictures of one stem telling apart, where the folder is found, and
// a missing or unreadable picture reported by its name.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include <wx/frame.h>

#include "ButtonKit.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/PictureStore.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSelectProbeButton.h"

namespace {

namespace fs = std::filesystem;
using Chroma::PictureError;
using Chroma::PictureStore;

// Every picture the drawn buttons load, "icon_probe_20x20_g" included.
const char* const kPictures[] = {
    "mesbottan_t",
    "mesbottan_s",
    "mesbottan_mo",
    "mesbottan_g",
    "mesbottan_bg",
    "bottan_95x52_t",
    "bottan_95x52_s",
    "bottan_95x52_mo",
    "bottan_95x52_g",
    "button_130x54_t",
    "button_130x54_s",
    "button_130x54_mo",
    "button_130x54_g",
    "probebutton_148x56_t",
    "probebutton_148x56_s",
    "probebutton_148x56_mo",
    "icon_probe_20x20",
    "icon_probe_20x20_s",
    "icon_probe_20x20_g",
    "bottan_100x44_t",
    "bottan_100x44_s",
    "bottan_100x44_mo",
    "bottan_100x44_g",
    "button_170x40_t",
    "button_170x40_s",
    "button_170x40_mo",
    "range_button_black",
    "range_button_grey",
    "range_button_blue",
    "bottan_112x42_t",
    "bottan_112x42_s",
    "bottan_112x42_mo",
    "bottan_112x42_g",
    "button_56x42_t",
    "button_56x42_s",
    "button_56x42_mo",
    "button_56x42_g",
    "button_56x32_t",
    "button_56x32_s",
    "button_56x32_mo",
    "button_56x32_g",
    "color_white_up_t",
    "color_white_up_s",
    "color_white_up_mo",
    "color_white_up_g",
    "color_black_down_t",
    "color_black_down_s",
    "color_black_down_mo",
    "color_black_down_g",
    "mes_icon",
    "mes_icon_s",
    "mes_icon_g",
    "toptab130x56_t",
    "toptab130x56_s",
    "toptab180x56_t",
    "toptab180x56_s",
    "2tab_sline125x5",
    "currentdata_tab_t",
    "currentdata_tab_s",
    "listdata_tab_left_t",
    "listdata_tab_middle_t",
    "listdata_tab_right_t",
    "listdata_tab_s",
    "top_icon_help_t",
    "top_icon_help_s",
    "top_icon_about_t",
    "top_icon_about_s",
    "toptab_bg",
    "currentdata_icon_popup_t",
    "currentdata_icon_popup_s",
};

// Sizes of the pictures whose names carry none: the buttons' drawing sizes
// (the measure button's picture fills the size the main window gives it),
// and the icons' places on their buttons.
const std::map<std::string, wxSize> kSizesByStem = {
    {"mesbottan", wxSize(148, 60)},      {"range_button", wxSize(60, 30)},
    {"color_white_up", wxSize(54, 54)},  {"color_black_down", wxSize(54, 54)},
    {"currentdata_tab", wxSize(84, 36)}, {"listdata_tab", wxSize(124, 46)},
    {"top_icon", wxSize(28, 28)},        {"currentdata_icon_popup", wxSize(26, 26)},
    {"mes_icon", wxSize(24, 24)},
};

// Strips one trailing state suffix, so "mesbottan_mo" gives "mesbottan". A name without such a
// suffix comes back whole: "icon_probe_20x20" is its own stem and so groups with its "_s" and "_g"
// pictures, while "mesbottan_bg" stays apart from "mesbottan".
std::string Stem(const std::string& name)
{
    static const std::regex suffix("_(t|s|mo|g)$");
    return std::regex_replace(name, suffix, "");
}

// Gives each test an empty temporary folder and a parent frame. The store's folder setting
// outlives a single test, so TearDown has to put it back.
class PictureStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp() overwrites the X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vistrel_pictures_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        m_frame = new wxFrame(nullptr, wxID_ANY, "pictures");
    }
    void TearDown() override
    {
        // Restored before the temporary folder is deleted; otherwise the next test would start
        // with a store pointing at a folder that is gone.
        PictureStore::SetFolder(wxString::FromUTF8(TestSupport::TestImageFolder()));
        m_frame->Destroy();
        // Destroy() defers the deletion of a top-level window, so pending events get their turn
        // before the next test makes its own frame.
        TestSupport::ProcessPendingEvents();
        fs::remove_all(m_dir);
    }
    // A folder with every picture but the one named.
    void UseFolderWithout(const std::string& missing)
    {
        // The whole file name without its extension is compared, so leaving out "icon_probe_20x20"
        // still copies "icon_probe_20x20_g". copy_file() throws when the target exists, so m_dir
        // must not hold these pictures already.
        for (const auto& entry : fs::directory_iterator(TestSupport::TestImageFolder())) {
            if (entry.path().stem() != missing)
                fs::copy_file(entry.path(), m_dir / entry.path().filename());
        }
        PictureStore::SetFolder(m_dir.string());
    }

    fs::path m_dir;
    // Owned by wxWidgets and released through Destroy(), never with delete.
    wxFrame* m_frame = nullptr;
};

// A size written in the name is the expected one; other names are looked up by prefix in
// kSizesByStem. A name found in neither way, such as "toptab_bg", is only checked for loading, so
// a new picture without a size in its name needs an entry there.
TEST_F(PictureStoreTest, EveryNamedPictureLoadsAtItsSize)
{
    // Searched for anywhere in the name: "2tab_sline125x5" gives 125 by 5, as the leading 2 has no
    // x after it.
    static const std::regex size("(\\d+)x(\\d+)");
    for (const char* name : kPictures) {
        SCOPED_TRACE(name);
        const wxBitmap picture = PictureStore::Load(name);
        ASSERT_TRUE(picture.IsOk());
        std::smatch match;
        // The match keeps iterators into this string, so it has to be a named variable that lives
        // as long as the match is read.
        const std::string text = name;
        if (std::regex_search(text, match, size)) {
            EXPECT_EQ(picture.GetSize(), wxSize(std::stoi(match[1]), std::stoi(match[2])));
            continue;
        }
        for (const auto& [stem, expected] : kSizesByStem) {
            // rfind() from position 0 is a prefix test: "listdata_tab_left_t" falls under
            // "listdata_tab" and must be 124 by 46. Backgrounds are left out because
            // "mesbottan_bg" would otherwise be held to the size of the "mesbottan" button
            // pictures.
            if (text.rfind(stem, 0) == 0 && text.find("_bg") == std::string::npos) {
                EXPECT_EQ(picture.GetSize(), expected);
            }
        }
    }
}

TEST_F(PictureStoreTest, StatePicturesOfOneStemDifferAtTheProbe)
{
    // Grouped by stem, then compared pair by pair: the four "mesbottan" states make six pairs. A
    // stem with a single name, such as "range_button_black", makes none, so the three range
    // pictures are not compared with each other.
    std::map<std::string, std::vector<std::string>> stems;
    for (const char* name : kPictures)
        stems[Stem(name)].push_back(name);
    for (const auto& [stem, names] : stems) {
        for (size_t i = 0; i < names.size(); ++i) {
            for (size_t j = i + 1; j < names.size(); ++j) {
                SCOPED_TRACE(names[i] + " / " + names[j]);
                const wxImage a = PictureStore::Load(names[i]).ConvertToImage();
                const wxImage b = PictureStore::Load(names[j]).ConvertToImage();
                // The point is worked out from the first picture and used for both, which relies
                // on the pictures of a stem being equal in size.
                const wxPoint p = ButtonKit::PictureProbe(a.GetSize());
                EXPECT_GT(ButtonKit::Distance(ButtonKit::Pixel(a, p.x, p.y), ButtonKit::Pixel(b, p.x, p.y)), 40);
            }
        }
    }
}

TEST_F(PictureStoreTest, FolderBesideTheExecutableElseUnderTheInstallPrefix)
{
    EXPECT_TRUE(PictureStore::InstallFolder().EndsWith("/share/vistrel/images"));
    // Asked before "images" exists, so the install folder is the answer; the same call after
    // create_directory() must find the new subfolder. The order of these lines is the test.
    EXPECT_EQ(PictureStore::FolderBeside(m_dir.string()), PictureStore::InstallFolder());
    fs::create_directory(m_dir / "images");
    EXPECT_EQ(PictureStore::FolderBeside(m_dir.string()), wxString((m_dir / "images").string()));
    EXPECT_EQ(PictureStore::FolderBeside(""), PictureStore::InstallFolder());

    PictureStore::SetFolder(m_dir.string());
    EXPECT_EQ(PictureStore::Folder(), wxString(m_dir.string()));
    // No mes_icon.png exists in this folder: the path is put together without the file having to
    // be there.
    EXPECT_EQ(PictureStore::PathOf("mes_icon"), wxString((m_dir / "mes_icon.png").string()));
    PictureStore::SetFolder("");
    EXPECT_EQ(PictureStore::Folder(), PictureStore::DefaultFolder());
}

TEST_F(PictureStoreTest, AMissingOrUnreadablePictureIsReportedByName)
{
    const std::string real = TestSupport::TestImageFolder() + "/bottan_112x42_t.png";
    std::ifstream in(real, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. The string must outlive the table below, which points into its bytes.
    const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length is given apart from the contents because the bytes may include a zero: the "not a
    // PNG" case is 8 bytes, the last of them zero, where strlen() would stop at 7. "cut short"
    // takes the first 60 bytes of the real picture.
    const struct {
        const char* what;
        const char* contents;  // null: no file
        size_t length;
        const char* reason;
    } cases[] = {
        {"missing", nullptr, 0, "is missing"},
        {"not a PNG", "GIF89a\x01\x00", 8, "is no readable PNG file"},
        {"cut short", png.data(), 60, "is no readable PNG file"},
        {"empty", "", 0, "is no readable PNG file"},
    };
    PictureStore::SetFolder(m_dir.string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = m_dir / "bottan_112x42_t.png";
        // Each case starts without the file left by the one before; removing a file that does not
        // exist is no error.
        fs::remove(file);
        // A null pointer leaves the file out, while the "empty" case creates one of zero bytes.
        // The temporary stream closes at the end of its statement, so the bytes are on disk before
        // Load() reads them.
        if (c.contents != nullptr)
            std::ofstream(file, std::ios::binary).write(c.contents, static_cast<std::streamsize>(c.length));
        try {
            PictureStore::Load("bottan_112x42_t");
            ADD_FAILURE() << "loaded";
        } catch (const PictureError& e) {
            // The bare picture name and the full path are available separately; the message must
            // carry the name in quotes, the reason and the path together.
            EXPECT_EQ(e.name(), "bottan_112x42_t");
            EXPECT_EQ(e.path(), wxString(file.string()));
            const std::string what = e.what();
            EXPECT_NE(what.find("\"bottan_112x42_t\""), std::string::npos) << what;
            EXPECT_NE(what.find(c.reason), std::string::npos) << what;
            EXPECT_NE(what.find(file.string()), std::string::npos) << what;
        }
    }
}

// A file decoded once is not decoded again until it changes: another
// picture copied over it, the same picture again after a fault in between.
TEST_F(PictureStoreTest, APictureFileReplacedSinceItWasLoadedIsReadAgain)
{
    // The store is asked for one name throughout while the file behind it changes, so the size of
    // the result tells which file was really read. The fifth step repeats the third after a failed
    // load: neither the failure nor an older picture may be handed back.
    const fs::path images = TestSupport::TestImageFolder();
    const fs::path file = m_dir / "bottan_112x42_t.png";
    PictureStore::SetFolder(m_dir.string());
    const struct {
        const char* from;  // null: a file that is no PNG
        wxSize size;
    } steps[] = {
        {"bottan_112x42_t.png", wxSize(112, 42)}, {"bottan_112x42_t.png", wxSize(112, 42)},
        {"button_56x32_t.png", wxSize(56, 32)},   {nullptr, wxSize()},
        {"button_56x32_t.png", wxSize(56, 32)},   {"bottan_112x42_t.png", wxSize(112, 42)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.from != nullptr ? step.from : "no PNG");
        // A new file each time (a new inode), as a copy over the old one makes.
        fs::remove(file);
        if (step.from == nullptr) {
            std::ofstream(file, std::ios::binary) << "GIF89a";
            EXPECT_THROW(PictureStore::Load("bottan_112x42_t"), PictureError);
            continue;
        }
        // This form of copy_file() throws if the target exists, so it depends on the removal
        // above.
        fs::copy_file(images / step.from, file);
        const wxBitmap picture = PictureStore::Load("bottan_112x42_t");
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), step.size);
    }
}

TEST_F(PictureStoreTest, AButtonWhosePictureIsMissingReportsItAndLeavesNoWindow)
{
    const wxColour bg(0, 0, 0);
    const struct {
        const char* missing;
        std::function<void(wxWindow*)> build;
    } cases[] = {
        {"bottan_112x42_mo", [&](wxWindow* p) { new wxCustom2Button(p, wxID_ANY, "OK", bg, wxSize(112, 42)); }},
        {"mesbottan_bg", [](wxWindow* p) { new wxMainMeasureButton(p, wxID_ANY, "M", wxSize(148, 60), "m"); }},
        // Loaded by the probe selector though its disabled look never
        // draws it.
        {"icon_probe_20x20_g", [&](wxWindow* p) { new wxSelectProbeButton(p, wxID_ANY, bg, wxSize(148, 56)); }},
        // Loaded after the base class has made the window.
        {"top_icon_help_s", [](wxWindow* p) { new wxManualButton(p, wxID_ANY); }},
        {"button_56x32_g", [&](wxWindow* p) { new wxScanButton(p, wxID_ANY, "S", bg, wxSize(56, 32)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.missing);
        // Emptied for each case, since UseFolderWithout() cannot copy over the files of the
        // previous one and the picture missing now was present then.
        fs::remove_all(m_dir);
        fs::create_directory(m_dir);
        UseFolderWithout(c.missing);
        // Counted before building. When a constructor throws, C++ destroys the base parts already
        // built, and the wxWindow destructor takes the child off its parent, so the count must be
        // the same afterwards.
        const size_t children = m_frame->GetChildren().GetCount();
        try {
            c.build(m_frame);
            ADD_FAILURE() << "built";
        } catch (const PictureError& e) {
            // Every other picture is in the folder, so this name shows that the constructor asked
            // for exactly the one left out.
            EXPECT_EQ(e.name(), c.missing);
        }
        EXPECT_EQ(m_frame->GetChildren().GetCount(), children);
    }
}

}  // namespace
