// The 3-D panel's saves through the seams: the data file's form chosen by
// the file name's extension, the refusals that leave an existing file as
// it was, the CGATS text of a complete run checked by the display
// metrology method's own volume, and the picture drawn off the screen.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/intl.h>

#include "../support/GamutVolume.h"
#include "../support/VolumeRecords.h"
#include "Panel3DFixture.h"
#include "colourvolume/SceneView.h"
#include "core/CatalogFormat.h"
#include "mxtest/SaveTargets.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WindowKit.h"
#include "widgets/wxCustom2Button.h"

namespace {

using TestSupport::AnsweredBoxes;
using TestSupport::AnsweredFiles;

// The UTF-8 form of U+FEFF, compared with the first three bytes of a file as read back.
const std::string kBom = "\xEF\xBB\xBF";

// Adds the two save clicks and a check of the message box to the shared panel fixture. A test sets
// up its AnsweredBoxes and AnsweredFiles before the click, since the click runs the whole save,
// its questions included, and the expectations straight after it read what was recorded.
class Panel3DSave : public panel3dtest::Panel3D {
protected:
    void SaveData() { WindowKit::Click(m_panel->saveDataButton); }
    void SavePicture() { WindowKit::Click(m_panel->saveImageButton); }
    // Looks the key up in the loaded catalogue, so an expectation holds the text of the current
    // language and not fixed words.
    static wxString Tr(const char* key) { return wxGetTranslation(key); }
    // Returns a result instead of asserting, so a failure reports at the caller's line with the
    // count or the texts that were shown. The count comes first because shown[0] exists only once
    // it has passed.
    static ::testing::AssertionResult OneBox(const AnsweredBoxes& boxes, const char* message, const char* title)
    {
        if (boxes.shown.size() != 1)
            return ::testing::AssertionFailure() << boxes.shown.size() << " boxes shown";
        if (boxes.shown[0].message != Tr(message) || boxes.shown[0].title != Tr(title))
            return ::testing::AssertionFailure()
                   << "shown \"" << boxes.shown[0].message << "\" under \"" << boxes.shown[0].title << "\"";
        return ::testing::AssertionSuccess();
    }
};

TEST_F(Panel3DSave, TheFileNamesExtensionAloneChoosesTheDataForm)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    // The folder has "csv" in its name, so that choosing the form by searching the whole path
    // would fail for csv_out/results.txt, which must come out as CGATS.
    ASSERT_EQ(::mkdir(Path("csv_out").c_str(), 0700), 0);
    struct Case {
        const char* name;
        bool csv;
    };
    // Capitals in the extension still mean CSV, while a name with no extension falls to CGATS
    // text.
    const Case cases[] = {{"results.csv", true},
                          {"RESULT.CSV", true},
                          {"results.txt", false},
                          {"csv_out/results.txt", false},
                          {"results", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each name, so the single request and the empty list of boxes belong to
        // this save alone.
        AnsweredBoxes boxes;
        AnsweredFiles files({wxString::FromUTF8(Path(c.name))});
        SaveData();
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_TRUE(files.requests[0].save);
        EXPECT_EQ(files.requests[0].message, Tr("SAVE_COLORVOLUME_TITLE"));
        EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_COLORVOLUME_COLOR"));
        EXPECT_TRUE(boxes.shown.empty());
        const std::string bytes = Read(Path(c.name));
        if (c.csv) {
            // A compare from position 0 accepts a string shorter than three bytes and gives
            // non-zero, so an empty file fails here without an exception.
            EXPECT_EQ(bytes.compare(0, 3, kBom), 0) << "CSV with its byte-order mark";
        } else {
            EXPECT_EQ(bytes.compare(0, 8, "CGATS.17"), 0) << "CGATS text without a byte-order mark";
        }
        EXPECT_TRUE(WindowEnabled());
    }
}

TEST_F(Panel3DSave, WithoutDataNothingIsAskedAndTheWindowComesBack)
{
    AnsweredBoxes boxes({4});
    AnsweredFiles files;
    SaveData();
    EXPECT_TRUE(OneBox(boxes, "MSG_ERR_NO_DATA", "COLORVOLUME_DIALOG_TITLE"));
    // The check for data comes before the chooser: a user with nothing to save is not asked for a
    // name first.
    EXPECT_TRUE(files.requests.empty());
    EXPECT_TRUE(WindowEnabled());
}

TEST_F(Panel3DSave, ARefusedSaveLeavesAnExistingFileAsItWas)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    // Text that neither form of the data file begins with, so any write to the file would show.
    Write(Path("old.csv"), "old bytes");
    {
        // A repeated colour in place of another: the list no longer maps
        // onto the pattern.
        std::vector<MX_SDK::ColorVolumeMeasureData> whole = m_window->measData;
        // The number of records stays the same, so a check of the count alone would let this list
        // through: the first colour is now there twice and the last one is missing.
        m_window->measData.back() = m_window->measData.front();
        AnsweredBoxes boxes({4});
        AnsweredFiles files({wxString::FromUTF8(Path("old.csv"))});
        SaveData();
        EXPECT_TRUE(OneBox(boxes, "MSG_ERR_SAVE_FILE_DATA_ERROR", "SAVE_COLORVOLUME_TITLE"));
        EXPECT_EQ(Read(Path("old.csv")), "old bytes");
        EXPECT_TRUE(WindowEnabled());
        // The complete run goes back in, so that in the next block the cancel is the one reason
        // for nothing being written.
        m_window->measData = whole;
    }
    {
        AnsweredBoxes boxes;
        // An empty optional stands for the chooser being cancelled.
        AnsweredFiles files({std::nullopt});
        SaveData();
        EXPECT_EQ(files.requests.size(), 1u);
        EXPECT_TRUE(boxes.shown.empty()) << "a cancel says nothing";
        EXPECT_EQ(Read(Path("old.csv")), "old bytes");
        EXPECT_TRUE(WindowEnabled());
    }
}

TEST_F(Panel3DSave, APathThatCannotBeWrittenGivesTheFileAndWhy)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    std::string folder;
    int folderError = 0;
    if (::geteuid() == 0) {
        // Permissions do not hold for root: a folder that is a file stands in.
        Write(Path("not_a_folder"), "");
        folder = Path("not_a_folder/results.csv");
        folderError = ENOENT;
    } else {
        // Mode 0500 lets the owner list and enter the folder but not create a file in it, which
        // gives EACCES.
        ASSERT_EQ(::mkdir(Path("locked").c_str(), 0500), 0);
        folder = Path("locked/results.csv");
        folderError = EACCES;
    }
    // A FIFO passes the path check; the writers refuse it and say so.
    ASSERT_EQ(::mkfifo(Path("fifo.txt").c_str(), 0600), 0);
    // Nothing here opens the reading end of either FIFO, so a plain blocking open for writing
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(Path("fifo.png").c_str(), 0600), 0);
    struct Case {
        const char* what;
        std::string path;
        bool picture;
        const char* title;
        int error;  // 0: not a regular file
    };
    const Case cases[] = {
        {"data in a folder that cannot be written", folder, false, "SAVE_COLORVOLUME_TITLE", folderError},
        {"data to a FIFO", Path("fifo.txt"), false, "SAVE_COLORVOLUME_TITLE", 0},
        {"picture to a FIFO", Path("fifo.png"), true, "SAVE_IMG_TITLE", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AnsweredBoxes boxes({4});
        AnsweredFiles files({wxString::FromUTF8(c.path)});
        if (c.picture)
            SavePicture();
        else
            SaveData();
        // Zero selects the catalogue's own reason; any other value is an errno whose system text
        // must appear in the message.
        const wxString reason = c.error == 0 ? Tr("SAVE_REASON_NOT_A_FILE") : wxSysErrorMsgStr(c.error);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Chroma::CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED",
                                                                                wxString::FromUTF8(c.path), reason));
        EXPECT_EQ(boxes.shown[0].title, Tr(c.title));
        struct stat info {};
        // The two kinds of case pass by different halves: in the folder case stat fails because no
        // file came to be, while a FIFO is still found and must not have become a regular file of
        // the same name.
        EXPECT_TRUE(::stat(c.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) << "nothing written there";
        EXPECT_TRUE(WindowEnabled());
    }
}

// The data file over each kind of target: a file, a link or a hard link is
// replaced by the whole file; anything else leaves what is there byte for
// byte and names the file and why.
TEST_F(Panel3DSave, TheDataFileOverEachKindOfTarget)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    {
        // An ordinary save gives the reference bytes. The run does not change afterwards, so a
        // later save that succeeds must give the same ones.
        AnsweredFiles files({wxString::FromUTF8(Path("reference.csv"))});
        SaveData();
    }
    const std::string bytes = Read(Path("reference.csv"));
    // A file that fits within the limit would not be cut short by it, so the test stops here
    // unless the reference is longer.
    ASSERT_GT(bytes.size(), mxtest::kWriteLimit);
    for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
        SCOPED_TRACE(c.what);
        // Named by the number of the kind, so nothing left by one case meets another. A kind
        // listed twice would fail at mkdir, because the folder would already exist.
        const std::string folder = Path(std::to_string(static_cast<int>(c.kind)));
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        mxtest::SaveTarget target(folder, c.kind);
        ASSERT_TRUE(target.IsOk());
        AnsweredBoxes boxes({4});
        AnsweredFiles files({wxString::FromUTF8(target.Path())});
        // BeginSave and EndSave enclose the click and nothing else. An ASSERT between them could
        // leave the test before EndSave is called.
        ASSERT_TRUE(target.BeginSave());
        SaveData();
        target.EndSave();
        EXPECT_TRUE(WindowEnabled());
        if (c.saves) {
            EXPECT_TRUE(boxes.shown.empty());
            target.ExpectSaved(bytes);
            continue;
        }
        target.ExpectUntouched();
        ASSERT_EQ(boxes.shown.size(), 1u);
        // A FIFO is refused for what it is, so its reason comes from the catalogue; the other
        // failing targets give the system's text for their own error.
        const wxString reason = c.kind == mxtest::TargetKind::Fifo ? Tr("SAVE_REASON_NOT_A_FILE")
                                                                   : wxSysErrorMsgStr(target.ExpectedError());
        EXPECT_EQ(boxes.shown[0].message, Chroma::CatalogFormat::FormatTwoTexts(
                                              "MSG_ERR_SAVE_FILE_FAILED", wxString::FromUTF8(target.Path()), reason));
    }
}

// A newline at the end adds no empty last line: "a\nb\n" gives two lines. Empty text gives an
// empty list.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

// Empty fields between tabs are kept, so columns do not shift: "a\t\tb" gives three. An empty line
// gives no fields at all, and at(0) on that throws instead of reading past the end.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        out.push_back(field);
    return out;
}

// CIELAB by ISO/CIE 11664-4 against the white given.
void ExactLab(MX_SDK::ColorVolumeMeasureData& d, const volumetest::Vec& xyz, const volumetest::Vec& white)
{
    // The cube root applies above delta cubed, about 0.008856, and a straight line below it. Both
    // give 6/29 at the join, and t = 0 gives 4/29, which makes L exactly 0.
    auto f = [](double t) {
        const double delta = 6.0 / 29;
        return t > delta * delta * delta ? std::cbrt(t) : t / (3 * delta * delta) + 4.0 / 29;
    };
    // A colour equal to the white has all three ratios at 1, hence L = 100 and a = b = 0.
    const double fx = f(xyz[0] / white[0]), fy = f(xyz[1] / white[1]), fz = f(xyz[2] / white[2]);
    d.L = 116 * fy - 16;
    d.a = 500 * (fx - fy);
    d.b = 200 * (fy - fz);
}

TEST_F(Panel3DSave, TheCgatsTextOfAnSrgbRunGivesThePublishedVolume)
{
    FillSrgbRun(ColorVolume::PATTERN_602);
    AnsweredBoxes boxes;
    AnsweredFiles files({wxString::FromUTF8(Path("srgb.txt"))});
    SaveData();
    ASSERT_TRUE(boxes.shown.empty());
    const std::vector<std::string> lines = Lines(Read(Path("srgb.txt")));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Fields(lines[0]).at(0), "CGATS.17");

    // This index only moves forward through the parsing below, so the sections must come in this
    // order: field line, NUMBER_OF_SETS, BEGIN_DATA, rows, END_DATA.
    std::size_t at = 0;
    while (at < lines.size() && lines[at] != "SampleID\tRGB_R\tRGB_G\tRGB_B\tXYZ_X\tXYZ_Y\tXYZ_Z")
        ++at;
    ASSERT_LT(at, lines.size()) << "the field line";
    while (at < lines.size() && Fields(lines[at]).at(0) != "NUMBER_OF_SETS")
        ++at;
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(Fields(lines[at]).at(1), "602");
    while (at < lines.size() && Fields(lines[at]).at(0) != "BEGIN_DATA")
        ++at;
    // Steps from BEGIN_DATA to the first row. Had the marker not been found, the index would lie
    // past the end and the first check in the row loop would stop the test.
    ++at;

    // The rows in the pattern's generation order, which the method reads.
    const std::vector<ColorVolume::RGBClr> order = m_window->cvProps.colorPattern.GetOutputPattern();
    ASSERT_EQ(order.size(), 602u);
    std::vector<volumetest::Vec> xyz;
    std::vector<MX_SDK::ColorVolumeMeasureData> records;
    for (std::size_t i = 0; i < order.size(); ++i, ++at) {
        ASSERT_LT(at, lines.size());
        const std::vector<std::string> f = Fields(lines[at]);
        // Sample number, three RGB and three XYZ values; checked before the conversions, which
        // index up to f[6].
        ASSERT_EQ(f.size(), 7u) << lines[at];
        EXPECT_EQ(std::stoi(f[0]), int(i + 1));
        ASSERT_EQ(std::stoi(f[1]), int(order[i].r)) << "row " << i + 1;
        ASSERT_EQ(std::stoi(f[2]), int(order[i].g)) << "row " << i + 1;
        ASSERT_EQ(std::stoi(f[3]), int(order[i].b)) << "row " << i + 1;
        // Taken from the text and not from the window's records, so the volume below tests the
        // digits that were written.
        xyz.push_back({std::stod(f[4]), std::stod(f[5]), std::stod(f[6])});
        records.push_back(volumetest::Record(std::stoi(f[1]), std::stoi(f[2]), std::stoi(f[3])));
    }
    ASSERT_LT(at, lines.size());
    EXPECT_EQ(Fields(lines[at]).at(0), "END_DATA");

    // The method: Bradford to D50 from the display's own white, CIELAB at
    // D50, the enclosed volume of the surface mesh.
    volumetest::Vec white;
    // White is found by its colour, not by its place in the pattern; if several rows had it, the
    // last would be used.
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].red == 255 && records[i].green == 255 && records[i].blue == 255)
            white = xyz[i];
    ASSERT_EQ(white.size(), 3u);
    // The adaptation takes the white onto D50 at Y = 1.
    const volumetest::Vec d50 = {0.9642, 1.0, 0.8249};
    for (std::size_t i = 0; i < records.size(); ++i)
        ExactLab(records[i], volumetest::AdaptToD50(xyz[i], white), d50);
    // The sign of the volume depends on which way the triangles wind, so its size is compared,
    // within about 8307 either way. A cube with 11 points along each edge has 11^3 - 9^3 = 602
    // points on its surface, as many as the rows read.
    EXPECT_NEAR(std::abs(volumetest::LabVolume(records, 11)), 830732, 830732 * 0.01);
}

TEST_F(Panel3DSave, ThePictureIsTheViewAtThePanelsSizeUpright)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    Choose(m_panel->plotAreaChoice, 1);
    AnsweredBoxes boxes;
    // Given without an extension, so the picture must turn up as view.png.
    AnsweredFiles files({wxString::FromUTF8(Path("view"))});
    SavePicture();
    ASSERT_TRUE(boxes.shown.empty());
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].message, Tr("SAVE_IMG_TITLE"));
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_IMG_DEFAULT_FILENAME_COLORVOLUME_COLOR"));
    const std::string bytes = Read(Path("view.png"));
    ASSERT_EQ(bytes.compare(0, 8, "\x89PNG\r\n\x1a\n"), 0) << "a PNG under the name with .png added";

    const wxSize client = m_panel->GetClientSize();
    // The size follows from the panel and not the canvas: a client area of 800 by 600 would give a
    // picture of 790 by 540.
    const wxSize expected(client.x - 10, client.y - 60);
    EXPECT_GT(expected.y, m_view->GetClientSize().y) << "the picture reaches beyond the canvas";
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(Path("view.png")), wxBITMAP_TYPE_PNG));
    ASSERT_EQ(picture.GetSize(), expected);
    // A second drawing of the same view at the same size, against which the saved file is
    // compared.
    const wxImage read = m_view->DrawFrameOffScreen(expected.x, expected.y);
    ASSERT_TRUE(read.IsOk());

    // Large triangles facing the viewer: at each centroid the picture holds
    // the frame-buffer read and the mean of the triangle's corner colours,
    // which a picture upside down would not.
    const Chroma::SceneNode& node = *m_view->measuredVolumeNode;
    // Counts the triangles really compared; without the minimum after the loop, a view with none
    // large enough would pass untested.
    int probed = 0;
    for (std::size_t i = 0; i + 2 < node.indices.size(); i += 3) {
        wxRealPoint p[3];
        CanvasTest::V3 centroid(0, 0, 0), mean(0, 0, 0);
        for (int k = 0; k < 3; ++k) {
            const CanvasTest::V3& v = node.vertices[node.indices[i + k]];
            const CanvasTest::V3& c = node.colors[node.indices[i + k]];
            // Projected for the picture's size, since positions worked out for the smaller canvas
            // would miss the triangles.
            p[k] = CanvasTest::ProjectedVertex(*m_view, node, v, expected.x, expected.y);
            centroid = CanvasTest::V3(centroid.x + v.x / 3, centroid.y + v.y / 3, centroid.z + v.z / 3);
            mean = CanvasTest::V3(mean.x + c.x / 3, mean.y + c.y / 3, mean.z + c.z / 3);
        }
        // Twice the signed area, so the limit keeps triangles of 1000 square pixels or more.
        // Corners (0,0), (50,0), (0,40) give 2000 and are kept; with the last two swapped they
        // give -2000 and are skipped, as are faces turned away.
        const double area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        if (area < 2000)
            continue;
        // The centroid is taken in the scene and then projected. Under perspective the mean of the
        // projected corners would be another point, where the mean colour need not hold.
        const wxRealPoint at = CanvasTest::ProjectedVertex(*m_view, node, centroid, expected.x, expected.y);
        const wxImage::RGBValue saved = CanvasTest::Around(picture, at);
        const wxImage::RGBValue drawn = CanvasTest::Around(read, at);
        // No difference is allowed between file and drawing, as PNG keeps pixels exactly.
        EXPECT_TRUE(CanvasTest::ColourNear(saved, drawn.red, drawn.green, drawn.blue, 0));
        // The computed colour has a margin of 8 levels: a mean of 0.5 becomes 128.
        EXPECT_TRUE(CanvasTest::ColourNear(saved, int(std::lround(mean.x * 255)), int(std::lround(mean.y * 255)),
                                           int(std::lround(mean.z * 255)), 8))
            << "triangle " << i / 3;
        ++probed;
    }
    EXPECT_GE(probed, 4);
    EXPECT_TRUE(WindowEnabled());
    EXPECT_TRUE(TestSupport::WriteScreenshot(picture, "colourvolume_3d_picture"));
}

TEST_F(Panel3DSave, ThePicturesFormatFollowsItsExtension)
{
    FillDisplayRun(ColorVolume::PATTERN_98);
    {
        AnsweredBoxes boxes;
        // The capitals check that the picture's extension, like that of the data file, is matched
        // without regard to case.
        AnsweredFiles files({wxString::FromUTF8(Path("view.BMP"))});
        SavePicture();
        EXPECT_TRUE(boxes.shown.empty());
        EXPECT_EQ(Read(Path("view.BMP")).compare(0, 2, "BM"), 0) << "a BMP";
    }
    {
        // A format that is refused must leave even a file the user has chosen to replace. The box
        // has its own title here, not the SAVE_IMG_TITLE of a failed write.
        Write(Path("old.JPG"), "old bytes");
        AnsweredBoxes boxes({4});
        AnsweredFiles files({wxString::FromUTF8(Path("old.JPG"))});
        SavePicture();
        EXPECT_TRUE(OneBox(boxes, "MSG_ERR_IMG_FORMAT", "MSG_SAVE_GRAPH_TITLE"));
        EXPECT_EQ(Read(Path("old.JPG")), "old bytes");
        EXPECT_TRUE(WindowEnabled());
    }
    {
        // The name typed without extension names an existing picture once
        // ".png" is added: the chooser asks again with that name.
        Write(Path("kept.png"), "old picture");
        AnsweredBoxes boxes;
        // Two answers: the bare name, then a cancel for the question that follows once the name
        // with ".png" proves to be taken.
        AnsweredFiles files({wxString::FromUTF8(Path("kept")), std::nullopt});
        SavePicture();
        ASSERT_EQ(files.requests.size(), 2u);
        // The second request offers the completed name and its folder separately, so the chooser
        // opens on the file in question.
        EXPECT_EQ(files.requests[1].file, "kept.png");
        EXPECT_EQ(files.requests[1].folder, wxString::FromUTF8(m_dir));
        EXPECT_EQ(Read(Path("kept.png")), "old picture");
        EXPECT_TRUE(WindowEnabled());
    }
}

}  // namespace
