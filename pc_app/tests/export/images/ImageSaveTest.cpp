// Saving a graph's image: the typed name chooses the format or a message,
// each saved file is read back, and the chooser comes back when the
// appended ".png" names an existing file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <wx/filedlg.h>
#include <wx/image.h>

#include "../support/ExportTestSupport.h"
#include "export/DataManager.h"
#include "mxtest/SaveTargets.h"
#include "support/SeamAnswers.h"
#include "widgets/IconType.h"

namespace {

using Chroma::DataManager;

// Each test runs on a fresh object of this class, so m_dir starts empty and nothing one test saves
// is seen by the next. The tests follow one pattern: first script the answers of the file chooser
// and of the message box, then call ImageSave, then look at the recorded requests and boxes and at
// the files on disk.
class ImageSaveTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        wxTranslations::Set(nullptr);  // texts are the keys
        // AddHandler takes ownership of the new handler. Looking first keeps a second one from
        // being added when another suite in the same program has already done so. BMP needs no
        // entry here, because wxImage has that handler from the start.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        if (wxImage::FindHandler(wxBITMAP_TYPE_JPEG) == nullptr)
            wxImage::AddHandler(new wxJPEGHandler);
    }
    // A picture of 37 x 21 with a red left half.
    static wxImage Picture()
    {
        wxImage image(37, 21);
        // Columns 0 to 17 are red and 18 to 36 are blue, 18 + 19 = 37, so no pixel keeps the black
        // of a new image.
        image.SetRGB(wxRect(0, 0, 18, 21), 255, 0, 0);
        image.SetRGB(wxRect(18, 0, 19, 21), 0, 0, 255);
        return image;
    }
    std::string P(const std::string& name) const { return m_dir.Path(name); }
    size_t FileCount() const
    {
        // "x" need not exist; it only serves to get the folder from a path inside it. Subfolders
        // count as entries too, but their contents do not.
        const std::filesystem::path dir = std::filesystem::path(P("x")).parent_path();
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
    }

    exporttest::TempDir m_dir;
};

TEST_F(ImageSaveTest, TypedNameChoosesFormatOrMessage)
{
    struct Case {
        const char* typed;
        const char* saved;      // the file written, or null
        const char* signature;  // its first bytes
        // Given to LoadFile, so the file has to be readable as exactly this format and not just
        // carry its extension.
        wxBitmapType type;
    };
    // A name without an extension gets ".png", and a typed extension keeps its case. In "\x89PNG"
    // the escape ends before the P because that is no hex digit.
    const Case cases[] = {
        {"graph", "graph.png", "\x89PNG", wxBITMAP_TYPE_PNG},
        {"graph.BMP", "graph.BMP", "BM", wxBITMAP_TYPE_BMP},
        {"g.jpeg", "g.jpeg", "\xFF\xD8\xFF", wxBITMAP_TYPE_JPEG},
        {"two.words.png", "two.words.png", "\x89PNG", wxBITMAP_TYPE_PNG},
        {"g.JPG", nullptr, nullptr, wxBITMAP_TYPE_INVALID},
        {"g.gif", nullptr, nullptr, wxBITMAP_TYPE_INVALID},
    };
    for (const Case& c : cases) {
        exporttest::TempDir dir;
        TestSupport::AnsweredFiles files({wxString(dir.Path(c.typed))});
        TestSupport::AnsweredBoxes boxes({4});
        DataManager::ImageSave(Picture(), "Graph", nullptr);
        // An assertion and not an expectation, because the next lines read requests[0].
        ASSERT_EQ(files.requests.size(), 1u) << c.typed;
        EXPECT_TRUE(files.requests[0].save);
        EXPECT_EQ(files.requests[0].message, "SAVE_IMG_TITLE");
        EXPECT_EQ(files.requests[0].file, "Graph");
        EXPECT_TRUE(files.requests[0].style & wxFD_OVERWRITE_PROMPT);
        if (c.saved == nullptr) {
            ASSERT_EQ(boxes.shown.size(), 1u) << c.typed;
            EXPECT_EQ(boxes.shown[0].message, "MSG_ERR_IMG_FORMAT");
            EXPECT_EQ(boxes.shown[0].title, "MSG_SAVE_GRAPH_TITLE");
            EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
            EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{"MSG_CONF_OK"});
            // A refused name must not leave even an empty file behind.
            EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(dir.Path("x")).parent_path())) << c.typed;
            continue;
        }
        EXPECT_TRUE(boxes.shown.empty()) << c.typed;
        const std::string bytes = exporttest::ReadFile(dir.Path(c.saved));
        // Compares only as many bytes as the signature has; a file shorter than that compares as
        // different.
        EXPECT_EQ(bytes.compare(0, std::strlen(c.signature), c.signature), 0) << c.saved;
        wxImage back;
        ASSERT_TRUE(back.LoadFile(dir.Path(c.saved), c.type)) << c.saved;
        EXPECT_EQ(back.GetSize(), wxSize(37, 21)) << c.saved;
        // JPEG is lossy, so the colours are tested against 200 and not 255. Columns 2 and 30 lie
        // well away from the border at column 18.
        EXPECT_GT(back.GetRed(2, 10), 200) << c.saved;
        EXPECT_GT(back.GetBlue(30, 10), 200) << c.saved;
    }
}

TEST_F(ImageSaveTest, CancelWritesNothing)
{
    // An answer of nullopt stands for a cancelled chooser.
    TestSupport::AnsweredFiles files({std::nullopt});
    TestSupport::AnsweredBoxes boxes;
    DataManager::ImageSave(Picture(), "Graph", nullptr);
    EXPECT_EQ(files.requests.size(), 1u);
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_EQ(FileCount(), 0u);
}

TEST_F(ImageSaveTest, AppendedExtensionNamingAnExistingFileAsksAgain)
{
    std::ofstream(P("graph.png")) << "older";
    // The chooser's own overwrite prompt can only judge the typed name "graph", which does not
    // exist. The appended name "graph.png" does, so a second request is expected and takes the
    // second answer.
    TestSupport::AnsweredFiles files({wxString(P("graph")), wxString(P("graph.png"))});
    TestSupport::AnsweredBoxes boxes;
    DataManager::ImageSave(Picture(), "Graph", nullptr);
    ASSERT_EQ(files.requests.size(), 2u) << "the chooser comes back with the name that would be replaced";
    EXPECT_EQ(files.requests[1].file, "graph.png");
    EXPECT_EQ(files.requests[1].folder, wxString(std::filesystem::path(P("graph.png")).parent_path().string()));
    EXPECT_EQ(exporttest::ReadFile(P("graph.png")).compare(0, 4, "\x89PNG"), 0) << "replaced once confirmed";
    EXPECT_FALSE(std::filesystem::exists(P("graph.png.png")));

    // Cancelled the second time: the existing file stays.
    std::ofstream(P("graph.png")) << "older";
    // The first half replaced the file, so it was set back to "older" just above. This time the
    // second request is cancelled.
    TestSupport::AnsweredFiles again({wxString(P("graph")), std::nullopt});
    DataManager::ImageSave(Picture(), "Graph", nullptr);
    EXPECT_EQ(again.requests.size(), 2u);
    EXPECT_EQ(exporttest::ReadFile(P("graph.png")), "older");
}

TEST_F(ImageSaveTest, FailedSaveGivesTheMessage)
{
    // Neither "missing" nor "folder" exists, so the file cannot be created although its extension
    // is accepted.
    TestSupport::AnsweredFiles files({wxString(P("missing/folder/graph.png"))});
    TestSupport::AnsweredBoxes boxes({4});
    DataManager::ImageSave(Picture(), "Graph", nullptr);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, "MSG_ERR_SAVE_FILE_FAILED");
    EXPECT_EQ(boxes.shown[0].title, "MSG_SAVE_GRAPH_TITLE");
    EXPECT_EQ(boxes.shown[0].buttons, std::vector<wxString>{"MSG_CONF_OK"});
}

// A save that cannot complete leaves the old picture whole, and one to a
// FIFO is refused at once; both give the message.
TEST_F(ImageSaveTest, AFailedOrRefusedSaveLeavesWhatWasThere)
{
    // Long enough that a file cut short or partly overwritten would differ from it.
    const std::string old(20000, 'o');
    std::ofstream(P("kept.png")) << old;
    {
        TestSupport::AnsweredFiles files({wxString(P("kept.png"))});
        TestSupport::AnsweredBoxes boxes({4});
        {
            // The limit has to be smaller than the encoded picture, or the save would succeed. Its
            // own block ends it before the checks below and the FIFO part.
            exporttest::FileSizeLimit limit(100);
            ASSERT_TRUE(limit.IsOk());
            DataManager::ImageSave(Picture(), "Graph", nullptr);
        }
        ASSERT_EQ(boxes.shown.size(), 1u) << "full disk";
        EXPECT_EQ(boxes.shown[0].message, "MSG_ERR_SAVE_FILE_FAILED");
        EXPECT_EQ(exporttest::ReadFile(P("kept.png")), old);
        EXPECT_EQ(FileCount(), 1u) << "no temporary file is left";
    }

    const std::string fifo = P("pipe.png");
    // Made only after the count above, which would include it. Opening a FIFO for writing normally
    // blocks until a reader comes, hence the time limit around the save.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    TestSupport::AnsweredFiles files({wxString(fifo)});
    TestSupport::AnsweredBoxes boxes({4});
    EXPECT_TRUE(exporttest::ReturnsWithin(std::chrono::seconds(20), fifo, [] {
        DataManager::ImageSave(Picture(), "Graph", nullptr);
    })) << "the save waited for a reader of the FIFO";
    ASSERT_EQ(boxes.shown.size(), 1u) << "FIFO";
    EXPECT_EQ(boxes.shown[0].message, "MSG_ERR_SAVE_FILE_FAILED");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

// Every kind of target: a file, a link or a hard link is replaced by the
// whole picture; anything else leaves what is there byte for byte and says
// that this file could not be saved.
TEST_F(ImageSaveTest, EveryKindOfTargetIsSavedWholeOrToldAndLeftAsItWas)
{
    // Noise, so that the picture is larger than the full file system takes.
    wxImage noise(120, 120);
    unsigned seed = 1;
    for (int y = 0; y < noise.GetHeight(); ++y)
        for (int x = 0; x < noise.GetWidth(); ++x) {
            // Unsigned arithmetic wraps, and the fixed start gives the same noise in each run. The
            // first step gives 0x41C67EA6, and as SetRGB keeps the low byte of each shifted value,
            // the first pixel is 65, 198, 126.
            seed = seed * 1103515245u + 12345u;
            noise.SetRGB(x, y, seed >> 24, seed >> 16, seed >> 8);
        }
    {
        TestSupport::AnsweredFiles files({wxString(P("reference.png"))});
        DataManager::ImageSave(noise, "Graph", nullptr);
    }
    // The bytes ImageSave writes to a plain new file are the measure for all targets below, so
    // equal pictures must encode to equal bytes.
    const std::string picture = exporttest::ReadFile(P("reference.png"));
    // A smaller picture would fit within the write limit, and the full file system would no longer
    // make a save fail.
    ASSERT_GT(picture.size(), mxtest::kWriteLimit);
    for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
        SCOPED_TRACE(c.what);
        // One folder for each kind, named by its number; a kind listed twice would fail at
        // create_directory.
        const std::string folder = P(std::to_string(static_cast<int>(c.kind)));
        ASSERT_TRUE(std::filesystem::create_directory(folder));
        mxtest::SaveTarget target(folder, c.kind, "graph.png");
        ASSERT_TRUE(target.IsOk());
        TestSupport::AnsweredFiles files({wxString::FromUTF8(target.Path())});
        TestSupport::AnsweredBoxes boxes({4});
        // BeginSave and EndSave enclose nothing but the save itself; the checks on the target come
        // after EndSave.
        ASSERT_TRUE(target.BeginSave());
        DataManager::ImageSave(noise, "Graph", nullptr);
        target.EndSave();
        if (c.saves) {
            EXPECT_TRUE(boxes.shown.empty());
            target.ExpectSaved(picture);
            continue;
        }
        target.ExpectUntouched();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, "MSG_ERR_SAVE_FILE_FAILED");
    }
}

}  // namespace
