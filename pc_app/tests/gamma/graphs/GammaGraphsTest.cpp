// The gamma window's graphs at their sizes, what they draw, their composite
// pictures, and the table and image exports through the seams.
#include <cerrno>
#include <cmath>
#include <memory>
#include <vector>

#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "core/Calculation.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "measurement/MeasurementSession.h"
#include "mxtest/SaveTargets.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomStaticText.h"

namespace {

// Opens a real gamma window on made-up lists and checks the sizes and colours of its graphs, its
// composite pictures, and the table and image files it writes. The fixture fills a session's
// lists, builds the window on them and, where a test wants data, adds the graph points, fits,
// differences and labels that a finished run leaves. File dialogs, menus and message boxes are
// answered through seams, so a save runs from command to file without a user. The GUI environment
// is installed while the program's globals are initialised, before any test starts.
auto* const kGui = TestSupport::InstallGuiEnvironment("gamma_graphs_test");

using Chroma::FormGamma;
using MX_SDK::ColorMeasureData;

// Four channels of a display: red of gamma 2.0, green 2.2, blue 2.4, white
// 2.2.
std::vector<std::vector<ColorMeasureData>> SyntheticRun()
{
    std::vector<std::vector<ColorMeasureData>> lists(4);
    const double peaks[4] = {40, 120, 20, 180};
    const double gammas[4] = {2.0, 2.2, 2.4, 2.2};
    for (int level : Chroma::Calculation::ResulStep(16)) {
        for (int c = 0; c < 4; ++c) {
            const double v = std::pow(level / 255.0, gammas[c]);
            ColorMeasureData r;
            r.mTone = level;
            // The 0.2 is a black level that the fit has to take off again: red runs from 0.2 at
            // level 0 to 40.2 at level 255.
            const double value = 0.2 + peaks[c] * v;
            r.setX(c == 0 ? value : 1);
            r.setY(c == 1 || c == 3 ? value : 1);
            r.setZ(c == 2 ? value : 1);
            // The chromaticity drifts by 1 - v, so it is furthest off at black and settles at full
            // scale. Red's x goes from 0.31 to 0.30 and white's from 0.34 to 0.30, which gives the
            // difference graph curves that end at zero.
            r.setsX(0.30 + 0.01 * (c + 1) * (1 - v));
            r.setsY(0.32 - 0.005 * (c + 1) * (1 - v));
            lists[c].push_back(r);
        }
    }
    return lists;
}

wxString TempFolder()
{
    // CreateTempFileName makes a file to reserve the name. The file has to go before a folder can
    // take the same name.
    wxString folder = wxFileName::CreateTempFileName("vistrel-gamma");
    wxRemoveFile(folder);
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return folder;
}

// A file that cannot be opened gives an empty text, so callers test for emptiness to see whether a
// save happened.
wxString FileText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}

// Counts the pixels near a colour on all three channels. For pure red that means red from 196 up
// and green and blue at 59 or less.
int CountColour(const wxBitmap& bitmap, const wxColour& colour)
{
    const wxImage image = bitmap.ConvertToImage();
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            // Within 60 per channel: the dots are drawn smoothed.
            n += std::abs(image.GetRed(x, y) - colour.Red()) < 60 &&
                 std::abs(image.GetGreen(x, y) - colour.Green()) < 60 &&
                 std::abs(image.GetBlue(x, y) - colour.Blue()) < 60;
    return n;
}

class GammaGraphs : public ::testing::Test {
protected:
    void SetUp() override { Settings::IsUIStatusConnected = true; }
    void TearDown() override
    {
        // The file answer outlives a test unless it is reset here. Destroy puts off the deletion
        // of a top-level window, so the pending events are run while m_sdk and m_session, which
        // the window was given, still exist.
        Chroma::Seams::SetFileAnswer(nullptr);
        if (m_window != nullptr)
            m_window->Destroy();
        TestSupport::ProcessPendingEvents();
        Settings::IsUIStatusConnected = false;
        if (!m_folder.empty())
            wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
    }
    FormGamma& Open(bool withData)
    {
        if (withData)
            m_lists = SyntheticRun();
        // The session's lists are filled channel by channel before the window is built on them.
        // Without data m_lists still holds four empty lists, so nothing is appended.
        m_session.ClearGammaLists();
        for (size_t c = 0; c < m_lists.size(); ++c)
            for (const ColorMeasureData& record : m_lists[c])
                m_session.gammaLists[c].Append(record);
        m_window = new FormGamma(nullptr, "gamma", &m_sdk, m_session.gammaLists);
        m_window->SetSize(1000, 800);
        if (withData) {
            // What the end of a run leaves.
            m_window->gammaGraph->XYZtoRGBW(m_lists);
            wxCustomStaticText* labels[4] = {m_window->labelGammaRed, m_window->labelGammaGreen,
                                             m_window->labelGammaBlue, m_window->labelGammaWhite};
            for (int c = 0; c < 4; ++c) {
                // The index doubles as the ICIr value, so lists, labels, gammaValues and
                // differences must all keep the order red, green, blue, white.
                FormGamma::Calc_GammaValue(m_lists[c], static_cast<MX_SDK::ICIr>(c), m_window->gammaValues[c]);
                FormGamma::Calc_Difference(m_lists[c], m_window->differences[c]);
                labels[c]->SetLabel(wxString::Format("%.2F", m_window->gammaValues[c]));
            }
        }
        return *m_window;
    }
    // Sets the path that the next file requests get, until another answer replaces it. The folder
    // is made on first use and removed in TearDown. The name may lack an extension, as the window
    // adds one.
    void AnswerFile(const wxString& name)
    {
        if (m_folder.empty())
            m_folder = TempFolder();
        const wxString path = m_folder + "/" + name;
        Chroma::Seams::SetFileAnswer(
            [path](const Chroma::Seams::FileRequest&) -> std::optional<wxString> { return path; });
    }
    // Plays a right click on one of the two images and picks the command from the menu that opens.
    // The id and the event object must name the same image. The menu answer lives just as long as
    // this call.
    void ChooseFromMenu(FormGamma& w, int imageId, int command)
    {
        TestSupport::AnsweredMenus menus({command});
        wxMouseEvent up(wxEVT_RIGHT_UP);
        up.SetId(imageId);
        up.SetEventObject(imageId == FormGamma::ID_IMAGE_GAMMA ? static_cast<wxWindow*>(w.imageGamma)
                                                               : static_cast<wxWindow*>(w.imageDiff));
        w.OnImage_RightClick(up);
    }

    MX_SDK::MXSDK m_sdk;
    std::vector<std::vector<ColorMeasureData>> m_lists{4};
    Chroma::MeasurementSession m_session;
    FormGamma* m_window = nullptr;
    wxString m_folder;
};

TEST_F(GammaGraphs, SizesAtEachZoom)
{
    FormGamma& w = Open(false);
    ASSERT_EQ(w.GetSize(), wxSize(1000, 800));
    // The heights fit bases of 337.5 and 225, cut to whole pixels: 337.5 * 1.5 = 506.25 gives 506,
    // and 225 * 0.5 = 112.5 gives 112. Widths above 100 % are a little more than scaled: 750 * 2
    // is 1500, yet 1510 is expected.
    const struct {
        double zoom;
        wxSize gamma, diff;
    } cases[] = {{100, {750, 337}, {750, 225}},
                 {200, {1510, 675}, {1510, 450}},
                 {150, {1130, 506}, {1130, 337}},
                 {50, {375, 168}, {375, 112}}};
    for (const auto& c : cases) {
        EXPECT_EQ(w.DrawGammaCurve(w.blackBgColor, c.zoom, true).GetSize(), c.gamma) << c.zoom;
        EXPECT_EQ(w.DrawDiffCurve(w.blackBgColor, c.zoom).GetSize(), c.diff) << c.zoom;
    }
    // The legend is scaled to the graph's height with its proportions kept: 240 * 337 / 180 =
    // 449.3, cut to 449, and 750 + 449 = 1199.
    w.gammaLegendPanel->SetSize(240, 180);
    wxBitmap graph = w.DrawGammaCurve(w.blackBgColor, 100, false);
    EXPECT_EQ(w.GetCombinedBitmap(w.gammaLegendPanel, graph, true).GetSize(), wxSize(1199, 337));
    w.gammaLegendPanel->SetSize(240, 0);
    EXPECT_EQ(w.GetCombinedBitmap(w.gammaLegendPanel, graph, true).GetSize(), wxSize(750, 337))
        << "a legend without height is left out";
    // Without lifting the minimum size first, the window could refuse to shrink to 100 x 100.
    w.SetMinSize(wxDefaultSize);
    w.SetSize(100, 100);
    EXPECT_EQ(w.DrawGammaCurve(w.blackBgColor, 100, false).GetSize(), wxSize(1, 1)) << "never below 1 x 1";
}

TEST_F(GammaGraphs, WhatTheGraphsDraw)
{
    FormGamma& w = Open(true);
    const wxColour red(255, 0, 0);
    w.checkWhite->SetValue(false);  // drawn last, white covers where the curves meet
    // Set by hand to imitate a run; no worker is started. It has to be cleared again before the
    // dots can be counted.
    w.threadRunning = true;
    EXPECT_EQ(CountColour(w.DrawGammaCurve(w.blackBgColor, 100, true), red), 0) << "no dots during a run";
    w.threadRunning = false;
    EXPECT_GT(CountColour(w.DrawGammaCurve(w.blackBgColor, 100, true), red), 0);
    w.checkRed->SetValue(false);
    EXPECT_EQ(CountColour(w.DrawGammaCurve(w.blackBgColor, 100, false), red), 0) << "red unticked";
    w.checkRed->SetValue(true);
    w.checkWhite->SetValue(true);
    // White dots: white on black, black on white.
    const int whiteOnBlack = CountColour(w.DrawGammaCurve(w.blackBgColor, 100, false), *wxWHITE);
    w.checkWhite->SetValue(false);
    // Fewer white pixels, not none: the comparison leaves room for white that does not come from
    // the dots.
    EXPECT_LT(CountColour(w.DrawGammaCurve(w.blackBgColor, 100, false), *wxWHITE), whiteOnBlack);
    w.checkWhite->SetValue(true);

    // A colour toggle redraws only the gamma image, a choice only the other.
    const wxBitmap gammaBefore = w.imageGamma->GetBitmap(), diffBefore = w.imageDiff->GetBitmap();
    // Setting a control's value from code does not call the handler here, so the event is built
    // and passed to it directly.
    wxCommandEvent toggle(wxEVT_CHECKBOX, FormGamma::ID_CHECK_RED);
    w.check_DrawSelect_Click(toggle);
    // IsSameAs compares the shared bitmap data, not the pixels. A redraw therefore counts as a
    // change even if the picture looks alike, and an untouched image keeps its data.
    EXPECT_FALSE(w.imageGamma->GetBitmap().IsSameAs(gammaBefore));
    EXPECT_TRUE(w.imageDiff->GetBitmap().IsSameAs(diffBefore));
    const wxBitmap gammaNow = w.imageGamma->GetBitmap();
    w.choiceGammaColor->SetSelection(2);
    wxCommandEvent choice(wxEVT_CHOICE);
    w.check_DrawSelect2_Click(choice);
    EXPECT_TRUE(w.imageGamma->GetBitmap().IsSameAs(gammaNow));
    EXPECT_FALSE(w.imageDiff->GetBitmap().IsSameAs(diffBefore));
    EXPECT_GT(CountColour(w.DrawDiffCurve(w.blackBgColor, 100), wxColour(0, 0, 255)), 0) << "the z line";
}

TEST_F(GammaGraphs, TheWindowWithFourCurves)
{
    const TestSupport::EnglishCatalog english;
    FormGamma& w = Open(true);
    w.Show();
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return w.IsShownOnScreen(); }, "the window on the screen"));
    // The size event is processed at once, so the layout and images are brought up to date before
    // the picture is taken instead of whenever the window system sends one.
    wxSizeEvent size(w.GetSize());
    w.ProcessWindowEvent(size);
    EXPECT_EQ(w.labelGammaRed->GetLabel(), "2.00");
    EXPECT_EQ(w.labelGammaGreen->GetLabel(), "2.20");
    EXPECT_EQ(w.labelGammaBlue->GetLabel(), "2.40");
    EXPECT_EQ(w.labelGammaWhite->GetLabel(), "2.20");
    EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureWindow(&w), "gamma_window_curves"));
}

TEST_F(GammaGraphs, TheTableFileWithItsLock)
{
    FormGamma& w = Open(true);
    // No answers are given because no box is expected; boxes.shown must stay empty.
    TestSupport::AnsweredBoxes boxes;
    AnswerFile("result");
    ChooseFromMenu(w, FormGamma::ID_IMAGE_GAMMA, 6048);
    const wxString menuFile = FileText(m_folder + "/result.csv");
    ASSERT_FALSE(menuFile.empty()) << "result.csv written";
    EXPECT_FALSE(wxFileExists(m_folder + "/result.csv_LCK")) << "the lock file is gone";
    EXPECT_TRUE(boxes.shown.empty());

    AnswerFile("colours");
    // The handler saves on release only if the button still counts as pressed, so the state is set
    // before the release is sent.
    w.btnSaveToCsv->SetPressed(true);
    wxMouseEvent up(wxEVT_LEFT_UP);
    w.OnSaveToCsvClick(up);
    const wxString buttonFile = FileText(m_folder + "/colours.csv");
    EXPECT_GT(buttonFile.length(), menuFile.length()) << "the colour lists follow the table";
    // Only the first line of the menu's file is compared, which must also open the button's file.
    EXPECT_TRUE(buttonFile.StartsWith(menuFile.BeforeLast('\n').BeforeFirst('\n'))) << "the same start";
    EXPECT_TRUE(w.btnSaveToCsv->IsEnabled());

    // A press that left the button before its release saves nothing.
    AnswerFile("none");
    w.btnSaveToCsv->SetPressed(false);
    w.OnSaveToCsvClick(up);
    EXPECT_FALSE(wxFileExists(m_folder + "/none.csv"));
}

TEST_F(GammaGraphs, ARefusedTableSaveSaysWhy)
{
    FormGamma& w = Open(true);
    AnswerFile("held.csv");
    // Another process holds the lock.
    int ready[2];
    // The pipe tells the parent when the lock is held. The child writes one byte after flock
    // returns, and the read below blocks until then, so the save cannot start too early.
    ASSERT_EQ(pipe(ready), 0);
    const wxString lockPath = m_folder + "/held.csv_LCK";
    // The child holds the lock until it is killed further down, which also makes the system
    // release it; waitpid then collects it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int fd = ::open(lockPath.fn_str(), O_CREAT | O_RDWR, 0600);
        ::flock(fd, LOCK_EX);
        (void)!::write(ready[1], "x", 1);
        ::pause();
        // _exit, not exit: the child is a copy of the test program and must not run its exit
        // handlers or go on with the tests.
        _exit(0);
    }
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    {
        TestSupport::AnsweredBoxes boxes({4});
        ChooseFromMenu(w, FormGamma::ID_IMAGE_GAMMA, 6048);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_ERR_PARALLEL_SAVING_ERROR"));
        EXPECT_TRUE(wxFileExists(lockPath)) << "the other process's lock file stays";
        EXPECT_FALSE(wxFileExists(m_folder + "/held.csv"));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    // Something that is not a file stands at the path.
    ASSERT_TRUE(wxFileName::Mkdir(m_folder + "/taken.csv"));
    AnswerFile("taken.csv");
    {
        TestSupport::AnsweredBoxes boxes({4});
        // This time the command comes from the difference image; the same number 6048 saves the
        // table from either one.
        ChooseFromMenu(w, FormGamma::ID_IMAGE_DIFF, 6048);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message,
                  Chroma::CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", m_folder + "/taken.csv",
                                                        wxSysErrorMsgStr(EISDIR)));
        EXPECT_FALSE(wxFileExists(m_folder + "/taken.csv_LCK")) << "our lock file is removed";
    }
    EXPECT_TRUE(w.btnSaveToCsv->IsEnabled());
}

// Every kind of target through the save button: a file, a link or a hard
// link is replaced by the whole table; anything else leaves what is there
// byte for byte and tells which file and why.
TEST_F(GammaGraphs, EveryKindOfTargetIsSavedWholeOrToldAndLeftAsItWas)
{
    FormGamma& w = Open(true);
    auto save = [&](const wxString& path) {
        Chroma::Seams::SetFileAnswer(
            [path](const Chroma::Seams::FileRequest&) -> std::optional<wxString> { return path; });
        w.btnSaveToCsv->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        w.OnSaveToCsvClick(up);
    };
    AnswerFile("unused");  // the test's folder
    // The first save goes to a plain new file, and its bytes are the yardstick for the cases that
    // must succeed.
    save(m_folder + "/whole.csv");
    const std::string table = mxtest::ReadBytes((m_folder + "/whole.csv").utf8_string());
    // The table has to be longer than the kit's write limit, or a save could never run into it.
    ASSERT_GT(table.size(), mxtest::kWriteLimit);
    for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
        SCOPED_TRACE(c.what);
        // One folder per kind, named by its enum number, keeps one case's files out of the next.
        const wxString folder = m_folder + "/" + std::to_string(static_cast<int>(c.kind));
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        mxtest::SaveTarget target(folder.utf8_string(), c.kind);
        ASSERT_TRUE(target.IsOk());
        const wxString path = wxString::FromUTF8(target.Path());
        TestSupport::AnsweredBoxes boxes({4});
        // BeginSave and EndSave bracket the save, and the target is examined after EndSave.
        ASSERT_TRUE(target.BeginSave());
        save(path);
        target.EndSave();
        EXPECT_TRUE(w.btnSaveToCsv->IsEnabled());
        EXPECT_FALSE(wxFileExists(path + "_LCK"));
        if (c.saves) {
            EXPECT_TRUE(boxes.shown.empty());
            target.ExpectSaved(table);
            continue;
        }
        target.ExpectUntouched();
        ASSERT_EQ(boxes.shown.size(), 1u);
        // A fifo is turned down by the program's own rule and has its own text; the other refusals
        // carry the system's error text.
        const wxString reason = c.kind == mxtest::TargetKind::Fifo ? wxGetTranslation("SAVE_REASON_NOT_A_FILE")
                                                                   : wxSysErrorMsgStr(target.ExpectedError());
        EXPECT_EQ(boxes.shown[0].message,
                  Chroma::CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", path, reason));
    }
}

TEST_F(GammaGraphs, NoDataWritesNothing)
{
    FormGamma& w = Open(false);
    AnswerFile("empty");
    // One answer for each of the two refusals that follow.
    TestSupport::AnsweredBoxes boxes({4, 4});
    ChooseFromMenu(w, FormGamma::ID_IMAGE_GAMMA, 6048);
    ChooseFromMenu(w, FormGamma::ID_IMAGE_GAMMA, 6039);
    ASSERT_EQ(boxes.shown.size(), 2u);
    for (const auto& box : boxes.shown)
        EXPECT_EQ(box.message, wxGetTranslation("MSG_ERR_NO_DATA"));
    EXPECT_FALSE(wxFileExists(m_folder + "/empty.csv"));
    // A refused save must hand the controls back just as a finished one does.
    EXPECT_TRUE(w.btnSaveToCsv->IsEnabled());
    EXPECT_TRUE(w.checkRed->IsEnabled());
}

TEST_F(GammaGraphs, ImagesByExtension)
{
    const TestSupport::EnglishCatalog english;
    FormGamma& w = Open(true);
    w.gammaLegendPanel->SetSize(240, 180);
    struct Case {
        const char* chosen;
        const char* written;  // null: refused
        int command, image;
    };
    // A name without an extension becomes .png, an upper-case .PNG is kept as typed, and .JPG is
    // refused with no file left behind.
    const Case cases[] = {
        {"graph", "graph.png", 6061, FormGamma::ID_IMAGE_GAMMA},
        {"graph2.PNG", "graph2.PNG", 6055, FormGamma::ID_IMAGE_DIFF},
        {"graph3.JPG", nullptr, 6055, FormGamma::ID_IMAGE_GAMMA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        AnswerFile(c.chosen);
        TestSupport::AnsweredBoxes boxes({4});
        ChooseFromMenu(w, c.image, c.command);
        if (c.written != nullptr) {
            EXPECT_TRUE(wxFileExists(m_folder + "/" + c.written));
            EXPECT_TRUE(boxes.shown.empty());
        } else {
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, wxGetTranslation("MSG_ERR_IMG_FORMAT"));
            EXPECT_FALSE(wxFileExists(m_folder + "/" + c.chosen));
        }
        EXPECT_TRUE(w.btnSaveToCsv->IsEnabled());
    }
    // The composites as saved: 150 % on black, 100 % on white.
    const struct {
        const char* file;
        int command;
        const char* shot;
        wxSize size;
    } shots[] = {{"black150.png", 6056, "gamma_composite_black_150", wxSize(1130 + 674, 506)},
                 {"white100.png", 6060, "gamma_composite_white_100", wxSize(1199, 337)}};
    for (const auto& s : shots) {
        AnswerFile(s.file);
        ChooseFromMenu(w, FormGamma::ID_IMAGE_GAMMA, s.command);
        wxImage saved;
        ASSERT_TRUE(saved.LoadFile(m_folder + "/" + s.file)) << s.file;
        // The size read back from the file shows the zoom that was used. At 150 % the graph is 506
        // high, so the legend is 240 * 506 / 180 = 674.7, cut to 674, beside a graph 1130 wide.
        EXPECT_EQ(saved.GetSize(), s.size) << s.file;
        EXPECT_TRUE(TestSupport::WriteScreenshot(saved, s.shot));
    }
}

}  // namespace
