// The sub-window buttons, the manual and the About window: what each asks
// before its window opens, what a refusal leaves, the load failures, the
// viewer seam and the single About window.
#include <stdexcept>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/toplevel.h>

#include "SubWindowsKit.h"
#include "calibration/FormCalib.h"
#include "colourvolume/FormColorVolume.h"
#include "core/MXSDK.h"
#include "gamma/FormGamma.h"
#include "mainwindow/ManualLocation.h"
#include "memory/FormReadData.h"
#include "widgets/FormAbout.h"
#include "widgets/Seams.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxManualButton.h"

namespace {

using Chroma::FormMain;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// Runs the main window on a simulated instrument and presses its buttons from inside the
// application's main loop, while prepared answers stand ready for message boxes and for the PDF
// viewer. A window that opens modally holds up the press that opened it, so a script started
// beforehand has to end it from within its loop. The viewer answer, the box answer and the
// executable folder are set through static calls and outlive a test, so TearDown puts them back.
class SubWindows : public SubWindowsKit::SubWindowTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
    }
    void TearDown() override
    {
        // The answers are withdrawn before the base class takes the window down. Lambdas set by a
        // test body hold its locals by reference, and those locals are gone by now, so a box or
        // viewer call during the teardown must not reach them.
        m_sim->ClearFaults();
        Chroma::Seams::SetViewerAnswer(nullptr);
        Chroma::ManualLocation::SetExecutableFolder(wxString());
        Chroma::Seams::SetBoxAnswer(nullptr);
        SubWindowTest::TearDown();
    }

    // Presses the Help button with a viewer that opens anything: the paths
    // the viewer was given. No box may show.
    std::vector<wxString> ViewerGivenOnHelp()
    {
        // The viewer's lambda writes into this local by reference. The answer is therefore unset
        // again before the method returns, and a caller that wants a viewer of its own afterwards
        // must set it anew.
        std::vector<wxString> asked;
        Chroma::Seams::SetViewerAnswer([&](const wxString& path) {
            asked.push_back(path);
            return true;
        });
        TestSupport::AnsweredBoxes boxes(std::vector<int>{});
        RunInMainLoop([&] { SubWindowsKit::Press(m_window->manualButton); });
        EXPECT_EQ(SubWindowsKit::Messages(boxes), std::vector<wxString>{});
        Chroma::Seams::SetViewerAnswer(nullptr);
        return asked;
    }

    // Presses the button; when the window it opens is up, it is ended.
    // True when it came up.
    bool PressAndEnd(wxControlButton* button, const std::function<wxModalWindow*()>& window)
    {
        // Stays false when the window does not come up, which lets the caller tell a refusal from
        // a window that was opened and ended.
        bool opened = false;
        RunInMainLoop([&] {
            TestSupport::ModalScript script(std::chrono::seconds(60));
            // The getter is asked again at each use, because the pointer is null until the press
            // creates the window. Being non-null is not enough: EndModal needs the modal loop to
            // be running, hence the wait for IsModal.
            script.WaitFor([&] { return window() != nullptr && window()->IsModal(); }, "the sub-window").Then([&] {
                opened = true;
                window()->EndModal(16);
            });
            // The script starts before the press, since Release does not return until the modal
            // window has ended. Started afterwards, it would have nobody to end the window.
            script.Start();
            Release(button);
        });
        return opened;
    }
};

// One press with a given number of list rows. The answers are the box replies in order, so an
// empty vector goes with a press that must ask nothing; opens also decides whether a script waits
// for the window.
struct ColourListCase {
    const char* name;
    bool gamma;
    int rows;
    std::vector<int> answers;
    bool opens;
    int rowsAfter;
};

TEST_F(SubWindows, GammaAndColourVolumeAskOnlyWithRowsAndNoKeepsTheList)
{
    // In these rows 16 answers No and 4 answers Yes. With 2 rows, 16 leaves 2 rows and no window,
    // while 4 leaves 0 rows and opens the window; with 0 rows the window opens without a question.
    // Yes for the colour volume is answered in the next test, where the instrument leaves remote
    // mode.
    const std::vector<ColourListCase> cases = {
        {"gamma, empty list", true, 0, {}, true, 0},           {"gamma, rows, No", true, 2, {16}, false, 2},
        {"gamma, rows, Yes", true, 2, {4}, true, 0},           {"colour volume, empty list", false, 0, {}, true, 0},
        {"colour volume, rows, No", false, 2, {16}, false, 2},
    };
    for (const ColourListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one main window, so the list is filled afresh; otherwise a case would
        // start with the rows its predecessor left.
        SubWindowsKit::SetRows(m_window->colourTab().colorDataGrid, c.rows);
        TestSupport::AnsweredBoxes boxes(c.answers);
        wxControlButton* button = c.gamma ? m_window->gammaButton : m_window->colorVolumeButton;
        bool opened = false;
        if (c.opens) {
            // The two windows have different types, so both branches are cast to the common base
            // to give the conditional expression one type.
            opened = PressAndEnd(button, [&]() -> wxModalWindow* {
                return c.gamma ? static_cast<wxModalWindow*>(m_window->gammaWindow)
                               : static_cast<wxModalWindow*>(m_window->colorVolumeWindow);
            });
        } else {
            // A press that is to be refused goes without a script, which would otherwise wait up
            // to its 60 seconds for a window that is not expected.
            RunInMainLoop([&] { Release(button); });
        }
        EXPECT_EQ(opened, c.opens);
        std::vector<wxString> expected;
        if (c.rows > 0)
            expected.push_back(
                Tr(c.gamma ? "MSG_MEASUREMENT_ENTER_GAMMA_MODE" : "MSG_MEASUREMENT_ENTER_COLORVOLUME_MODE"));
        EXPECT_EQ(SubWindowsKit::Messages(boxes), expected);
        if (!boxes.shown.empty())
            EXPECT_EQ(boxes.shown.front().title, Tr("MSG_TITLE_COLOR_MEASUREMENT"));
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), c.rowsAfter);
        // Whether the window was refused or opened and ended, the main window must be back at
        // rest: pointers null, flags down, button enabled. The next case presses on this same
        // window and would inherit anything left over.
        EXPECT_EQ(m_window->gammaWindow, nullptr);
        EXPECT_EQ(m_window->colorVolumeWindow, nullptr);
        EXPECT_EQ(m_window->topModalWindow, nullptr);
        EXPECT_FALSE(m_window->IsChildWindowOpen());
        EXPECT_FALSE(m_window->isGammaWindowOpen || m_window->isColorVolumeWindowOpen || m_window->isSubWindowOpen);
        EXPECT_TRUE(button->IsEnabled());
    }
}

TEST_F(SubWindows, TheColourVolumeListIsClearedBeforeItsSecondRemoteCheck)
{
    SubWindowsKit::SetRows(m_window->colourTab().colorDataGrid, 3);
    std::vector<wxString> shown;
    // Yes, and the instrument leaves remote mode before the second check.
    Chroma::Seams::SetBoxAnswer([&](const Chroma::Seams::ShownBox& box) {
        // The message is recorded before the size is tested, so size 1 means the first question is
        // on display. Remote mode is dropped at that moment, after any check made before the
        // question; later boxes get the same answer without touching the instrument again.
        shown.push_back(box.message);
        if (shown.size() == 1)
            m_sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
        return 4;
    });
    bool opened = false;
    RunInMainLoop([&] {
        Release(m_window->colorVolumeButton);
        // Read before the queued events are handled, so that it reflects what the press itself did
        // and not what the handling of the lost connection did afterwards.
        opened = m_window->colorVolumeWindow != nullptr;
        // The loss the wrapper queued.
        TestSupport::ProcessPendingEvents();
    });
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), Tr("MSG_MEASUREMENT_ENTER_COLORVOLUME_MODE"));
    EXPECT_FALSE(opened);
    // The 3 rows are gone although no window came up, which pins the order: Yes clears the list
    // first, and the failed check after it does not bring the rows back.
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 0);
    EXPECT_EQ(m_window->colorVolumeWindow, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
}

TEST_F(SubWindows, ALoadFailureShowsItsTextAndNoWindow)
{
    struct Case {
        const char* name;
        bool calibration;
        const char* key;
    };
    const std::vector<Case> cases = {
        {"user calibration", true, "MSG_CALIBRATION_READING_FAILED"},
        {"memory readout", false, "MSG_READDATA_READING_FAILED"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the fault of the case before, so that the second load fails from its own fault
        // alone.
        m_sim->ClearFaults();
        if (c.calibration) {
            // The instrument cannot deliver channel 37 of the user calibration.
            m_sim->InjectFor("TDR,37,1,0", mxsim::Fault::Er(10));
        } else {
            // Data number 1 answers a memory fault: the load ends there.
            std::string reply = "ER31\r";
            // The reply is eleven lines, each closed by a carriage return: ER31, then P1 to P10,
            // each followed by 21 commas with no values between them.
            for (int probe = 1; probe <= 10; ++probe)
                reply += "P" + std::to_string(probe) + std::string(21, ',') + "\r";
            m_sim->InjectFor("SDR,1", mxsim::Fault::Garbage(reply));
        }
        TestSupport::AnsweredBoxes boxes({4});
        RunInMainLoop([&] { Release(c.calibration ? m_window->userCalButton : m_window->readDataButton); });
        EXPECT_EQ(SubWindowsKit::Messages(boxes), std::vector<wxString>{Tr(c.key)});
        if (!boxes.shown.empty())
            EXPECT_EQ(boxes.shown.front().title, Tr("MSG_TITLE_APP"));
        // Both windows and both buttons are checked in both cases, so a failed load that leaves
        // the other button disabled is noticed as well.
        EXPECT_EQ(m_window->calibWindow, nullptr);
        EXPECT_EQ(m_window->readDataWindow, nullptr);
        EXPECT_FALSE(m_window->IsChildWindowOpen());
        EXPECT_FALSE(m_window->isSubWindowOpen);
        EXPECT_TRUE(m_window->userCalButton->IsEnabled());
        EXPECT_TRUE(m_window->readDataButton->IsEnabled());
    }
}

TEST_F(SubWindows, TheManualOpensThroughTheViewerOrSaysWhyNot)
{
    const wxString folder = wxFileName::CreateTempFileName("vistrel-manual");
    // CreateTempFileName also creates a file to reserve the unique name. It has to go before a
    // directory can take that name.
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/Manual", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // The path depends on the language in force. It has to lie beneath Manual, the one subfolder
    // made here, or creating the file below fails.
    const wxString relative = Settings::GetPathToFile(Settings::MANUAL);
    const wxString manual = folder + "/" + relative;

    enum class Viewer { Opens, NoViewer, Throws };
    struct Case {
        const char* name;
        bool fileThere;
        Viewer viewer;
        wxString expectedBox;
        bool viewerAsked;
    };
    // The first row has a willing viewer but expects it not to be asked: the missing file must be
    // noticed before the viewer is tried. An empty expectedBox means that no box may show.
    const std::vector<Case> cases = {
        {"no file", false, Viewer::Opens, Tr("MANUAL_CANNOT_FIND_PATH_TO_FILE_ERROR"), false},
        {"no viewer", true, Viewer::NoViewer, Tr("MANUAL_CANNOT_OPEN_NO_PDF_APP_ERROR"), true},
        {"the viewer fails", true, Viewer::Throws,
         wxString::Format(Tr("MANUAL_CANNOT_OPEN_GENERIC_ERROR"), "viewer broke %s"), true},
        {"the viewer opens it", true, Viewer::Opens, wxString(), true},
    };
    Chroma::ManualLocation::SetExecutableFolder(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.fileThere) {
            wxFile file;
            // Overwriting is allowed because three cases in a row create the same file. An empty
            // file will do, as the viewer here receives just the path; it is closed at the end of
            // this block, before the press.
            ASSERT_TRUE(file.Create(manual, true));
        } else {
            wxRemoveFile(manual);
        }
        std::vector<wxString> asked;
        Chroma::Seams::SetViewerAnswer([&](const wxString& path) -> bool {
            asked.push_back(path);
            // The text carries a conversion: it must stay text.
            if (c.viewer == Viewer::Throws)
                throw std::runtime_error("viewer broke %s");
            return c.viewer == Viewer::Opens;
        });
        TestSupport::AnsweredBoxes boxes(c.expectedBox.empty() ? std::vector<int>{} : std::vector<int>{4});
        RunInMainLoop([&] { SubWindowsKit::Press(m_window->manualButton); });
        EXPECT_EQ(SubWindowsKit::Messages(boxes),
                  c.expectedBox.empty() ? std::vector<wxString>{} : std::vector<wxString>{c.expectedBox});
        if (!boxes.shown.empty()) {
            EXPECT_EQ(boxes.shown.front().title, Tr("MANUAL_TITLE"));
            EXPECT_EQ(boxes.shown.front().buttons, std::vector<wxString>{Tr("MSG_CONF_OK")});
        }
        EXPECT_EQ(asked,
                  c.viewerAsked ? std::vector<wxString>{wxFileName(manual).GetFullPath()} : std::vector<wxString>{});
    }
    wxRemoveFile(manual);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);

    // The manual that the build made, beside the program in the build tree.
    Chroma::ManualLocation::SetExecutableFolder(PROGRAM_BIN_DIR);
    // ViewerGivenOnHelp sets its own viewer first and so replaces the one from the loop, whose
    // captured variables no longer exist.
    EXPECT_EQ(ViewerGivenOnHelp(),
              std::vector<wxString>{wxFileName(wxString(PROGRAM_BIN_DIR) + "/" + relative).GetFullPath()});
}

TEST_F(SubWindows, ALanguageWithoutItsOwnManualOpensTheEnglishOne)
{
    const wxString folder = wxFileName::CreateTempFileName("vistrel-manual");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/Manual", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    const wxString stem = folder + "/Manual/mx-9_7_instruction_probe-soft";
    // The system language is put back however the test ends.
    struct LanguageBack {
        int id;
        ~LanguageBack() { Settings::ActualLanguageID = id; }
    } back{Settings::ActualLanguageID};

    struct Case {
        const char* name;
        wxLanguage language;
        std::vector<const char*> files;  // the suffixes there
        const char* opened;              // the suffix the viewer gets; none: the box
    };
    // The row with both _eng and _jpn shows that the fallback is the English manual and not
    // whichever file is there. The last row has just a Japanese file, which must not be offered to
    // a Korean user, so the box appears.
    const std::vector<Case> cases = {
        {"Korean, only English", wxLANGUAGE_KOREAN, {"_eng"}, "_eng"},
        {"Chinese (Simplified), only English", wxLANGUAGE_CHINESE_SIMPLIFIED, {"_eng"}, "_eng"},
        {"Chinese (Traditional), only English", wxLANGUAGE_CHINESE_TRADITIONAL, {"_eng", "_jpn"}, "_eng"},
        {"Korean with its own", wxLANGUAGE_KOREAN, {"_kor", "_eng"}, "_kor"},
        {"Japanese with its own", wxLANGUAGE_JAPANESE, {"_jpn", "_eng"}, "_jpn"},
        {"Korean, none", wxLANGUAGE_KOREAN, {"_jpn"}, nullptr},
    };
    Chroma::ManualLocation::SetExecutableFolder(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files of earlier cases. The fourth case leaves a _kor file, for example, and
        // the last one would find it instead of showing its box.
        for (const char* suffix : {"_eng", "_jpn", "_kor", "_chi", "_zho"})
            wxRemoveFile(stem + suffix + ".pdf");
        for (const char* suffix : c.files)
            ASSERT_TRUE(wxFile().Create(stem + suffix + ".pdf", true));
        Settings::ActualLanguageID = c.language;
        if (c.opened != nullptr) {
            EXPECT_EQ(ViewerGivenOnHelp(), std::vector<wxString>{wxFileName(stem + c.opened + ".pdf").GetFullPath()});
            continue;
        }
        // ViewerGivenOnHelp cannot serve here because it fails on a box, and this case expects
        // one. The press is therefore made by hand, with one answer ready.
        bool asked = false;
        // The assignment notes the call and also yields true, the viewer's report of success.
        Chroma::Seams::SetViewerAnswer([&](const wxString&) { return asked = true; });
        TestSupport::AnsweredBoxes boxes(std::vector<int>{4});
        RunInMainLoop([&] { SubWindowsKit::Press(m_window->manualButton); });
        EXPECT_EQ(SubWindowsKit::Messages(boxes), std::vector<wxString>{Tr("MANUAL_CANNOT_FIND_PATH_TO_FILE_ERROR")});
        EXPECT_FALSE(asked);
    }
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);

    // The build's manuals: Japanese its own, Korean the English one.
    Chroma::ManualLocation::SetExecutableFolder(PROGRAM_BIN_DIR);
    // The first pair is spelled out with its type so that the element type of the list can be
    // deduced; the second, in plain braces, then converts to it.
    for (const auto& [language, suffix] :
         {std::pair<wxLanguage, const char*>{wxLANGUAGE_JAPANESE, "_jpn"}, {wxLANGUAGE_KOREAN, "_eng"}}) {
        SCOPED_TRACE(suffix);
        Settings::ActualLanguageID = language;
        EXPECT_EQ(ViewerGivenOnHelp(),
                  std::vector<wxString>{
                      wxFileName(wxString(PROGRAM_BIN_DIR) + "/Manual/mx-9_7_instruction_probe-soft" + suffix + ".pdf")
                          .GetFullPath()});
    }
}

// A build tree's bin folder and an installation's document folder.
class ManualLocation : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = wxFileName::CreateTempFileName("vistrel-doc");
        wxRemoveFile(root);
        exeDir = root + "/bin";
        installDir = root + "/share/vistrel/doc";
        // The two places are laid out differently. Manual/guide_eng.pdf is expected as
        // bin/Manual/guide_eng.pdf in the build tree, but directly as
        // share/vistrel/doc/guide_eng.pdf in the installation, without the Manual folder.
        ASSERT_TRUE(wxFileName::Mkdir(exeDir + "/Manual", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
        ASSERT_TRUE(wxFileName::Mkdir(installDir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    }
    void TearDown() override { wxFileName::Rmdir(root, wxPATH_RMDIR_RECURSIVE); }
    wxString root, exeDir, installDir;
};

TEST_F(ManualLocation, TheOwnManualAnywhereBeforeTheEnglishOne)
{
    const wxString korean = "Manual/guide_kor.pdf";
    // The language suffix is exchanged for _eng, a name that is already English stays as it is,
    // and a name without a suffix has no English counterpart and gives an empty string.
    EXPECT_EQ(Chroma::ManualLocation::EnglishOf(korean), "Manual/guide_eng.pdf");
    EXPECT_EQ(Chroma::ManualLocation::EnglishOf("Manual/guide_eng.pdf"), "Manual/guide_eng.pdf");
    EXPECT_EQ(Chroma::ManualLocation::EnglishOf("Manual/guide.pdf"), wxString());

    EXPECT_EQ(Chroma::ManualLocation::FindManualIn(korean, exeDir, installDir), wxString());
    // The files are added from the weakest match to the strongest and are not removed, so each new
    // result shows that the added file beats those already there. The temporary wxFile closes at
    // the end of the statement and leaves an empty file.
    wxFile().Create(installDir + "/guide_eng.pdf");
    EXPECT_EQ(Chroma::ManualLocation::FindManualIn(korean, exeDir, installDir), installDir + "/guide_eng.pdf");
    wxFile().Create(exeDir + "/Manual/guide_eng.pdf");
    EXPECT_EQ(Chroma::ManualLocation::FindManualIn(korean, exeDir, installDir), exeDir + "/Manual/guide_eng.pdf");
    // The language's own installed file comes before the English one in
    // the build tree.
    wxFile().Create(installDir + "/guide_kor.pdf");
    EXPECT_EQ(Chroma::ManualLocation::FindManualIn(korean, exeDir, installDir), installDir + "/guide_kor.pdf");
    // Guide files exist in both folders by now, so the empty result comes from the empty path and
    // not from a lack of files.
    EXPECT_EQ(Chroma::ManualLocation::FindManualIn(wxString(), exeDir, installDir), wxString());
}

TEST_F(ManualLocation, BesideTheExecutableFirstThenTheInstalledDocuments)
{
    const wxString relative = "Manual/guide_eng.pdf";

    EXPECT_EQ(Chroma::ManualLocation::FindIn(relative, exeDir, installDir), wxString());
    // The installed copy is created first and found alone; once the same name also exists beside
    // the executable, that one must win.
    wxFile().Create(installDir + "/guide_eng.pdf");
    EXPECT_EQ(Chroma::ManualLocation::FindIn(relative, exeDir, installDir), installDir + "/guide_eng.pdf");
    wxFile().Create(exeDir + "/Manual/guide_eng.pdf");
    EXPECT_EQ(Chroma::ManualLocation::FindIn(relative, exeDir, installDir), exeDir + "/Manual/guide_eng.pdf");
    EXPECT_EQ(Chroma::ManualLocation::FindIn(wxString(), exeDir, installDir), wxString());
}

// Top-level About windows that are not being deleted.
int LiveAboutWindows()
{
    int n = 0;
    // wxWidgets deletes a destroyed top-level window later, from its pending list, so a closed
    // About window can still be in this list. Without the two exclusions it would be counted as a
    // second live one.
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<Chroma::FormAbout*>(w) != nullptr && !w->IsBeingDeleted() && !wxPendingDelete.Member(w))
            ++n;
    return n;
}

TEST_F(SubWindows, ASecondAboutWindowIsRefusedFromTheMenuAndTheButton)
{
    // Starts at -1 so that a script step that did not run cannot be mistaken for a count of
    // windows.
    int whileUp = -1;
    Chroma::FormAbout* first = nullptr;
    RunInMainLoop([&] {
        TestSupport::ModalScript script(std::chrono::seconds(30));
        script
            .WaitFor([&] { return m_window->aboutWindow != nullptr && m_window->aboutWindow->IsModal(); },
                     "the About window")
            .Then([&] {
                first = m_window->aboutWindow;
                // Both further requests are sent from inside the first window's modal loop, as
                // that is when a second window could appear. They must return without opening one,
                // and the count is taken before EndModal, while the first window is still up.
                wxCommandEvent menu(wxEVT_MENU, wxID_ABOUT);
                m_window->GetEventHandler()->ProcessEvent(menu);
                SubWindowsKit::Press(m_window->aboutButton);
                whileUp = LiveAboutWindows();
                EXPECT_EQ(m_window->aboutWindow, first);
                m_window->aboutWindow->EndModal(16);
            });
        script.Start();
        wxCommandEvent menu(wxEVT_MENU, wxID_ABOUT);
        m_window->GetEventHandler()->ProcessEvent(menu);
        // The menu event returns after the About window has ended, so the script's steps must be
        // complete by this point.
        EXPECT_TRUE(script.Finished());
    });
    EXPECT_EQ(whileUp, 1);
    // Ending the window must clear the pointers and give the button its enabled look back, or the
    // About window could not be opened again.
    EXPECT_EQ(m_window->aboutWindow, nullptr);
    EXPECT_EQ(m_window->topModalWindow, nullptr);
    EXPECT_FALSE(m_window->IsChildWindowOpen());
    EXPECT_TRUE(m_window->aboutButton->LooksEnabled());
}

}  // namespace
