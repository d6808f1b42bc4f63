// The list commands in the main window: the clear buttons of the colour,
// JEITA/VESA and FMA tabs, the gamma data store and the flicker-tab
// services, and the CSV save protocol with its failures, files through the
// file-chooser seam in a temporary folder and boxes through the message-box
// seam; at the end three colour and three FMA measurements of the simulated
// instrument saved and read back.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "../../export/support/ExportTestSupport.h"
#include "BoxOverWindow.h"
#include "MainLoopKit.h"
#include "MainWindowKit.h"
#include "SingleKit.h"
#include "ZeroCalKit.h"
#include "core/CatalogFormat.h"
#include "core/FileUtils.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "export/DataManager.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "mxtest/SaveTargets.h"
#include "support/BoxKit.h"
#include "support/EnglishCatalog.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "support/WindowKit.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace {

// The initialiser runs during static initialisation, before the first test starts, so the GUI
// environment is registered by the time a fixture builds a window.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_list_commands_usb_test");

using Chroma::FormMain;

// Answers queued for the message-box seam. With kYes a clear goes ahead; kNo and kClosed both
// count as a refusal and leave the data where it is.
constexpr int kYes = 4, kNo = 16, kClosed = 5101;

// The lookup happens at each call in the catalogue active at that moment, so expected texts follow
// the language the window was built in. A key without a translation comes back as the key itself.
wxString Tr(const char* key) { return wxGetTranslation(key); }

// Opened in binary mode so that the byte order mark and line ends are compared exactly as written.
// A file that cannot be opened gives an empty string, which then fails the comparison or size
// check in the calling test.
std::string Read(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bytes a writer gives for a list, written through a file of its own.
std::string Expected(const wxString& dir, const std::function<bool(wxFile*)>& writer)
{
    const wxString path = dir + "/expected.csv";
    {
        // The inner scope closes the file before it is read back and removed. Removing it keeps
        // the test folder free of files that the save under test did not make.
        wxFile file(path, wxFile::write);
        EXPECT_TRUE(writer(&file));
    }
    const std::string text = Read(path);
    wxRemoveFile(path);
    return text;
}

// The u', v' pair is set to half of x, y so that a test can tell which pair was used: Colour(0.3,
// 0.4) has (0.15, 0.2) as its second pair. The fixed date keeps the written text the same from run
// to run.
MX_SDK::ColorMeasureData Colour(double x, double y)
{
    MX_SDK::ColorMeasureData record;
    record.setsX(x);
    record.setsY(y);
    record.setud(x / 2);
    record.setvd(y / 2);
    record.setLvCdm(100);
    record.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30));
    return record;
}

MX_SDK::JEITA_MeasureData Jeita(double value)
{
    MX_SDK::JEITA_MeasureData record;
    record.setJEITA(value);
    record.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30));
    return record;
}

// Like the other two builders it uses a fixed date, so two records differ just in the value passed
// in, and a file written twice from the same list is identical.
MX_SDK::FMA_MeasureData Fma(double value)
{
    MX_SDK::FMA_MeasureData record;
    record.setFMA(value);
    record.setAveragingTimes(5);
    record.setDate(wxDateTime(5, wxDateTime::Apr, 2023, 10, 20, 30));
    return record;
}

// ProcessEvent runs the handler before it returns, so whatever the handler opens or saves is over
// when Send comes back. Answers for boxes and choosers therefore have to be queued before the
// call.
void Send(wxWindow* target, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(target);
    event.SetId(target->GetId());
    target->GetEventHandler()->ProcessEvent(event);
}

// A press and release on the button, as the mouse makes them.
void Click(wxCustomButton* button)
{
    // The press has to come first: the button acts on a release that follows its own press, and a
    // lone release is ignored.
    Send(button, wxEVT_LEFT_DOWN);
    Send(button, wxEVT_LEFT_UP);
}

// Builds a main window without an instrument for each test, and lets a test fill the record lists
// and the grids separately. The clear and save commands look at both, so the mismatches between
// them can be set up on purpose.
class ListCommands : public MainWindowTest::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The settings are static and are written before Build, so they are already in place while
        // the window is constructed and shown.
        Settings::DateFormat = "%Y/%m/%d";
        Settings::FlickerStandards = "JEITA";
        Settings::IsUIStatusConnected = true;
        Build();
        ShowAt(wxSize(1280, 730));
        // mkdtemp replaces the six X characters in place, which is why this is a writable array
        // and not a pointer to a literal. Each test gets a folder of its own.
        char pattern[] = "/tmp/list_commands_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // These settings outlive the window, so they are put back here; a test that switched to
        // VESA or to an unconnected status does not carry over into another fixture.
        Settings::IsUIStatusConnected = false;
        Settings::FlickerStandards = "JEITA";
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
        WindowFixture::TearDown();
    }
    Chroma::MeasurementSession& Session() { return m_window->session(); }
    // Appends to the session list and, unless inGrid is false, adds the matching grid row. Passing
    // false gives records without rows, which a save treats as no data, and also lets a test build
    // a long list without the cost of a long grid.
    void HoldColour(const MX_SDK::ColorMeasureData& record, bool inGrid = true)
    {
        Session().MeasList.Append(record);
        if (inGrid)
            m_window->colourTab().Add_DataGrid_Color(record, true);
    }
    void HoldJeita(const MX_SDK::JEITA_MeasureData& record, bool inGrid = true)
    {
        Session().JEITAList.Append(record);
        if (inGrid)
            m_window->jeitaTab().Add_DataGrid_JEITA(record, true);
    }
    void HoldFma(const MX_SDK::FMA_MeasureData& record, bool inGrid = true)
    {
        Session().FMAList.Append(record);
        if (inGrid)
            m_window->fmaTab().Add_DataGrid_FMA(record, true);
    }
    wxString Status() { return m_window->statusPanel->GetState().status; }
    // True when all three title bar buttons are enabled. The save tests ask this afterwards,
    // because a save that ends by success, cancel or failure has to hand the window back in a
    // usable state.
    bool TitleBarButtonsOn()
    {
        return m_window->IsCloseButtonEnabled() && m_window->IsMinimizeButtonEnabled() &&
               m_window->IsMaximizeButtonEnabled();
    }

    // One tab's clear command.
    struct Tab {
        const char* name;
        // Adds one record to the list and one row to the grid, so each call raises both counts by
        // one.
        std::function<void()> hold;
        wxCustomButton* button;
        wxCustomGrid* grid;
        // Reads the live list at each call, so the same entry can be used before and after a
        // clear.
        std::function<size_t()> listSize;
        wxString title;
    };
    // The entries hold pointers to widgets of the current window, so this may be called after
    // Build and the result must not outlive the window. The lambdas capture the fixture and look
    // up the session when they are called.
    std::vector<Tab> Tabs()
    {
        return {
            {"colour", [this] { HoldColour(Colour(0.3, 0.3)); }, m_window->colourTab().colorClearButton,
             m_window->colourTab().colorDataGrid, [this] { return Session().MeasList.Size(); },
             Tr("MSG_TITLE_COLOR_MEASUREMENT")},
            {"JEITA", [this] { HoldJeita(Jeita(-30)); }, m_window->jeitaTab().jeitaClearButton,
             m_window->jeitaTab().jeitaDataGrid, [this] { return Session().JEITAList.Size(); },
             Tr("MSG_TITLE_JEITA_MEASUREMENT")},
            {"FMA", [this] { HoldFma(Fma(3)); }, m_window->fmaTab().fmaClearButton, m_window->fmaTab().fmaDataGrid,
             [this] { return Session().FMAList.Size(); }, Tr("MSG_TITLE_FMA_MEASUREMENT")},
        };
    }

    // Saves through the button with the chooser answering path (nothing:
    // a cancel); the boxes shown.
    std::vector<Chroma::Seams::ShownBox> Save(wxCustomButton* button, std::vector<std::optional<wxString>> paths,
                                              std::vector<Chroma::Seams::FileRequest>* requests = nullptr,
                                              std::vector<int> answers = {kYes})
    {
        // Both sets of answers must exist before the click, since the whole save runs inside
        // Click, and they stay in force until this function returns. An empty list of paths suits
        // a save that should stop before the chooser.
        TestSupport::AnsweredBoxes boxes(answers);
        TestSupport::AnsweredFiles files(paths);
        Click(button);
        if (requests != nullptr)
            *requests = files.requests;
        // The boxes are copied out here, as the requests are just above, because the objects that
        // recorded them end with this function.
        return boxes.shown;
    }

    wxString m_dir;

private:
    // The window is built in the texts a user reads (screenshots).
    TestSupport::EnglishCatalog m_english;
};

// ---- Clearing ---------------------------------------------------------------------

TEST_F(ListCommands, EachClearButtonAsksAndClearsOnlyOnItsFirstButton)
{
    // Runs the same sequence on each tab: a lone release, two refusals, an accepted clear, and a
    // click on the emptied grid.
    for (const Tab& tab : Tabs()) {
        SCOPED_TRACE(tab.name);
        // Two records are held so that a refusal has to leave exactly two rows and two list
        // entries; removing a single one would be noticed.
        tab.hold();
        tab.hold();
        {
            // A release without a press on the same button does nothing.
            TestSupport::AnsweredBoxes none;
            Send(tab.button, wxEVT_LEFT_UP);
            EXPECT_TRUE(none.shown.empty());
        }
        // Declining and closing the box must have the same effect. Nothing is refilled between the
        // two passes, so the second also proves that the first left the data alone.
        for (int refusal : {kNo, kClosed}) {
            TestSupport::AnsweredBoxes boxes({refusal});
            Click(tab.button);
            ASSERT_EQ(boxes.shown.size(), 1u);
            EXPECT_EQ(boxes.shown[0].message, Tr("MSG_CONF_DELETE"));
            EXPECT_EQ(boxes.shown[0].title, tab.title);
            EXPECT_EQ(boxes.shown[0].buttons, (std::vector<wxString>{Tr("MSG_CONF_OK"), Tr("MSG_CONF_CANCEL")}));
            EXPECT_EQ(tab.grid->GetNumberRows(), 2);
            EXPECT_EQ(tab.listSize(), 2u);
        }
        // A marker text, so that the ready status seen afterwards must have been written by the
        // clear and was not simply there before.
        m_window->SetStatus("busy");
        {
            TestSupport::AnsweredBoxes boxes({kYes});
            Click(tab.button);
            EXPECT_EQ(boxes.shown.size(), 1u);
        }
        EXPECT_EQ(tab.grid->GetNumberRows(), 0);
        EXPECT_EQ(tab.listSize(), 0u);
        EXPECT_EQ(Status(), Tr("STATUS_LABEL_READY"));
        {
            // An empty grid asks nothing.
            TestSupport::AnsweredBoxes none;
            Click(tab.button);
            EXPECT_TRUE(none.shown.empty());
        }
    }
}

// The condition affects the status text alone: the rows are still cleared while the status keeps
// its "busy" marker. The first part takes away the connected status, the second restores it and
// sets the settings flag instead, so each condition is tested by itself.
TEST_F(ListCommands, TheReadyStatusNeedsAConnectedStatusAndNoSettingsBeingApplied)
{
    Settings::IsUIStatusConnected = false;
    for (const Tab& tab : Tabs()) {
        SCOPED_TRACE(tab.name);
        tab.hold();
        m_window->SetStatus("busy");
        TestSupport::AnsweredBoxes boxes({kYes});
        Click(tab.button);
        EXPECT_EQ(tab.grid->GetNumberRows(), 0);
        EXPECT_EQ(Status(), "busy");
    }
    Settings::IsUIStatusConnected = true;
    m_window->settingApplyFlag = true;
    HoldJeita(Jeita(-30));
    m_window->SetStatus("busy");
    // Called directly instead of through the button, so no question is asked and no answer has to
    // be queued.
    m_window->jeitaTab().Clear_JEITAData();
    m_window->settingApplyFlag = false;
    EXPECT_EQ(Status(), "busy");
}

TEST_F(ListCommands, ClearingJeitaEmptiesTheWaveformSamplesEvenWithAnEmptyList)
{
    // The record list stays empty here, so the 50 samples can disappear only if the clear empties
    // them itself and does not skip its work for lack of records.
    Session().jeitaSamples.Update(
        [&](auto& jeita) { jeita.series.data[MX_SDK::kLuminanceSeries] = std::vector<double>(50, 1.0); });
    // A real-looking value is put in first, so that the "----" checked below must come from the
    // clear.
    m_window->jeitaTab().jeitaValueLabel->SetLabel("12.3");
    m_window->jeitaTab().Clear_JEITAData();
    EXPECT_TRUE(Session().jeitaSamples.Copy().series.data[MX_SDK::kLuminanceSeries].empty());
    EXPECT_EQ(m_window->jeitaTab().jeitaValueLabel->GetLabel(), "----");
    EXPECT_EQ(m_window->jeitaTab().jeitaDetectedFreqLabel->GetLabel(), "----");
}

TEST_F(ListCommands, ClearingColourResetsTheRunStateAndTheGammaStore)
{
    // Everything the clear is expected to reset is first given a value other than its resting one:
    // a row, one gamma list, the run flag and both counters at 7.
    HoldColour(Colour(0.3, 0.3));
    m_window->session().gammaLists[2].Append(Colour(0.2, 0.2));
    m_window->colorContinuousRun = true;
    Session()._continueCurrentCount = 7;
    Session()._continueColorCurrentCount = 7;
    m_window->colourTab().ClearColorGammaData();
    EXPECT_TRUE(m_window->IsGammaListEmpty());
    // The clear empties the four gamma lists but keeps them in place, so code that indexes them
    // from 0 to 3 stays valid.
    EXPECT_EQ(m_window->session().gammaLists.size(), 4u);
    EXPECT_FALSE(m_window->colorContinuousRun);
    EXPECT_EQ(Session()._continueCurrentCount, 0);
    EXPECT_EQ(Session()._continueColorCurrentCount, 0);
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 0);
    EXPECT_EQ(m_window->colourTab().colorValueLabels[0]->GetLabel(), "----");
}

TEST_F(ListCommands, TheClearQuestionOverTheColourTab)
{
    HoldColour(Colour(0.3, 0.3));
    // The box is answered with kNo, so the photographed question changes nothing and the row is
    // still there on the next line.
    EXPECT_TRUE(ListsKit::PhotographBoxOver(m_window, "clear_confirm_colour", kNo,
                                            [&] { Click(m_window->colourTab().colorClearButton); }));
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 1);
}

// ---- The gamma data store and the flicker tabs ------------------------------------------

TEST_F(ListCommands, TheStoreAndTheFlickerTabQuestions)
{
    HoldColour(Colour(0.3, 0.3));
    // A record in the ordinary colour list does not count as gamma data; the store is judged by
    // its own four lists. Filling just the last one, index 3, is enough to make it non-empty.
    EXPECT_TRUE(m_window->IsGammaListEmpty());
    m_window->session().gammaLists[3].Append(Colour(0.3, 0.3));
    EXPECT_FALSE(m_window->IsGammaListEmpty());

    HoldFma(Fma(3));
    // An FMA record with its row leaves this answer true; it turns false once a JEITA record and
    // row are there.
    EXPECT_TRUE(m_window->IsFlickerTabEmpty());
    HoldJeita(Jeita(-30));
    EXPECT_FALSE(m_window->IsFlickerTabEmpty());
}

TEST_F(ListCommands, AGammaResultIsPlottedInTheCoordinatesOfTheDisplayMode)
{
    struct Case {
        int mode;
        wxRealPoint at;
    };
    // For Colour(0.3, 0.4), mode 5 plots the u', v' pair (0.15, 0.2), while modes 0 and 7 plot x,
    // y as (0.3, 0.4).
    const Case cases[] = {{5, wxRealPoint(0.15, 0.2)}, {0, wxRealPoint(0.3, 0.4)}, {7, wxRealPoint(0.3, 0.4)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m_window->colorMode = c.mode;
        // Emptied for each case so that exactly one point is expected and index 0 is the one just
        // added.
        m_window->colourTab().chromaPlottedPoints.clear();
        // The list is not cleared between cases, so before is 0, then 1, then 2, and list and grid
        // must both reach 1, 2 and 3.
        const size_t before = Session().MeasList.Size();
        m_window->colourTab().Add_GammaData(Colour(0.3, 0.4), true);
        EXPECT_EQ(Session().MeasList.Size(), before + 1);
        EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), static_cast<int>(before + 1));
        ASSERT_EQ(m_window->colourTab().chromaPlottedPoints.size(), 1u);
        EXPECT_NEAR(m_window->colourTab().chromaPlottedPoints[0].x, c.at.x, 1e-12);
        EXPECT_NEAR(m_window->colourTab().chromaPlottedPoints[0].y, c.at.y, 1e-12);
    }
    // Add_GammaData fills the result list, the grid and the plot, but puts nothing in the gamma
    // lists; those are filled separately.
    EXPECT_TRUE(m_window->IsGammaListEmpty());
    m_window->colorMode = 0;
}

TEST_F(ListCommands, DisablingTheFlickerTabsGoesBackToTheColourTab)
{
    // No instrument in this window: the tab switch runs as without one.
    Settings::IsUIStatusConnected = false;
    const Chroma::MainTab tabs[] = {Chroma::MainTabJEITA, Chroma::MainTabFMA, Chroma::MainTabWaveform,
                                    Chroma::MainTabVRR, Chroma::MainTabColor};
    for (Chroma::MainTab tab : tabs) {
        SCOPED_TRACE(static_cast<int>(tab));
        // The previous pass ended with the flicker tabs disabled, so they are enabled again before
        // one of them is selected.
        m_window->EnableFlickerTab(true);
        MeasurementTest::SelectTab(m_window, tab);
        // Enabling tabs that are already enabled must not move the selection, whichever tab is
        // open.
        m_window->EnableFlickerTab(true);
        EXPECT_EQ(m_window->selectedTab, tab);
        m_window->EnableFlickerTab(false);
        EXPECT_TRUE(m_window->colorTabButton->isSelected());
        EXPECT_EQ(m_window->selectedTab, Chroma::MainTabColor);
        EXPECT_FALSE(m_window->jeitaTabButton->IsEnabled());
        EXPECT_FALSE(m_window->fmaTabButton->IsEnabled());
        EXPECT_FALSE(m_window->waveformTabButton->IsEnabled());
        // The VRR button stays enabled, unlike the other three, yet the VRR tab is left for the
        // colour tab all the same.
        EXPECT_TRUE(m_window->vrrTabButton->IsEnabled());
    }
    m_window->EnableFlickerTab(true);
}

// ---- Saving ----------------------------------------------------------------------------

TEST_F(ListCommands, NoDataOnEitherSideGivesTheNoDataBoxAndNoChooser)
{
    struct Case {
        const char* what;
        std::function<void()> hold;
        wxCustomButton* button;
        wxString title;
    };
    // A save needs both records and rows, so each case supplies just one of them. The cases use
    // different tabs, so what one holds does not complete the other half for the next.
    const Case cases[] = {
        {"colour records without rows", [this] { HoldColour(Colour(0.3, 0.3), false); },
         m_window->colourTab().colorSaveButton, Tr("MSG_TITLE_COLOR_MEASUREMENT")},
        {"JEITA records without rows", [this] { HoldJeita(Jeita(-30), false); }, m_window->jeitaTab().jeitaSaveButton,
         Tr("MSG_TITLE_JEITA_MEASUREMENT")},
        {"FMA rows without records", [this] { m_window->fmaTab().Add_DataGrid_FMA(Fma(3), true); },
         m_window->fmaTab().fmaSaveButton, Tr("MSG_TITLE_FMA_MEASUREMENT")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.hold();
        std::vector<Chroma::Seams::FileRequest> requests;
        // No path is queued because the chooser must not open; the empty request list below
        // confirms it.
        const auto boxes = Save(c.button, {}, &requests);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].message, Tr("MSG_ERR_NO_DATA"));
        EXPECT_EQ(boxes[0].title, c.title);
        EXPECT_EQ(boxes[0].buttons, std::vector<wxString>{Tr("MSG_CONF_OK")});
        EXPECT_TRUE(requests.empty());
    }
}

// One record serves all the saves in this test, since saving does not use it up. The steps build
// on each other: data.csv from the second save is what makes the later "data" collide.
TEST_F(ListCommands, TheNamesTheChooserGivesAndAsksAgainFor)
{
    HoldFma(Fma(3));
    wxCustomButton* button = m_window->fmaTab().fmaSaveButton;
    {
        // A cancel creates nothing and gives the controls back.
        std::vector<Chroma::Seams::FileRequest> requests;
        EXPECT_TRUE(Save(button, {std::nullopt}, &requests).empty());
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_FMA"));
        EXPECT_EQ(requests[0].message, Tr("SAVE_CSV_TITLE"));
        wxArrayString left;
        // The count covers the whole folder, so a cancel may not leave a lock file or a partly
        // written file behind either.
        EXPECT_EQ(wxDir::GetAllFiles(m_dir, &left), 0u);
        EXPECT_TRUE(TitleBarButtonsOn());
        EXPECT_TRUE(button->IsEnabled());
    }
    // "data" is saved as data.csv, "data.txt" as typed.
    EXPECT_TRUE(Save(button, {m_dir + "/data"}).empty());
    EXPECT_TRUE(wxFileExists(m_dir + "/data.csv"));
    EXPECT_TRUE(Save(button, {m_dir + "/data.txt"}).empty());
    EXPECT_TRUE(wxFileExists(m_dir + "/data.txt"));
    EXPECT_FALSE(wxFileExists(m_dir + "/data.txt.csv"));
    {
        // "data" with data.csv there: the chooser again with that name.
        std::vector<Chroma::Seams::FileRequest> requests;
        // The typed "data" becomes data.csv, a name the user did not enter and which is already
        // taken. The second answer is that existing name, and it is accepted without a further
        // request or a message box.
        EXPECT_TRUE(Save(button, {m_dir + "/data", m_dir + "/data.csv"}, &requests).empty());
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[1].file, "data.csv");
        EXPECT_EQ(requests[1].folder, m_dir);
    }
    EXPECT_TRUE(TitleBarButtonsOn());
    EXPECT_TRUE(button->IsEnabled());
    EXPECT_TRUE(m_window->fmaTab().fmaClearButton->IsEnabled());
    // The lock file beside the target exists for the duration of a save and is gone once it has
    // succeeded.
    EXPECT_FALSE(wxFileExists(Chroma::ExportLock::LockFilePath(m_dir + "/data.csv")));
}

// Each saved file is compared byte for byte with what the matching writer produces directly from a
// copy of the same list, so the test covers the path from button to disk and not the format
// itself.
TEST_F(ListCommands, EachFileIsWhatItsWriterGives)
{
    HoldColour(Colour(0.3, 0.3));
    HoldColour(Colour(0.31, 0.32));
    HoldJeita(Jeita(-30));
    HoldFma(Fma(3));
    HoldFma(Fma(4.5));

    EXPECT_TRUE(Save(m_window->colourTab().colorSaveButton, {m_dir + "/colour.csv"}).empty());
    EXPECT_EQ(Read(m_dir + "/colour.csv"),
              Expected(m_dir, [&](wxFile* f) { return Chroma::DataManager::CsvSave(Session().MeasList.Copy(), f); }));
    EXPECT_TRUE(Save(m_window->fmaTab().fmaSaveButton, {m_dir + "/fma.csv"}).empty());
    EXPECT_EQ(Read(m_dir + "/fma.csv"),
              Expected(m_dir, [&](wxFile* f) { return Chroma::DataManager::CsvSave(Session().FMAList.Copy(), f); }));
    EXPECT_TRUE(Save(m_window->jeitaTab().jeitaSaveButton, {m_dir + "/jeita.csv"}).empty());
    // The JEITA writer also takes the spectrum frequencies, the selected mode and the circuit, so
    // the expected bytes are made from the same window state that the save used.
    EXPECT_EQ(Read(m_dir + "/jeita.csv"), Expected(m_dir, [&](wxFile* f) {
                  return Chroma::DataManager::CsvSave(Session().JEITAList.Copy(), m_window->jeitaSpectrumFrequencies,
                                                      m_window->conditions().JEITAModeSelected,
                                                      m_window->conditions()._circuit, f);
              }));

    // With gamma data the colour-by-tone file, though the list holds results.
    m_window->session().gammaLists[0].Append(Colour(0.6, 0.3));
    // Lists 0 and 3 are filled while 1 and 2 stay empty; one filled list is enough for the save to
    // choose the gamma layout over the two ordinary results.
    m_window->session().gammaLists[3].Append(Colour(0.31, 0.33));
    EXPECT_TRUE(Save(m_window->colourTab().colorSaveButton, {m_dir + "/tone.csv"}).empty());
    EXPECT_EQ(Read(m_dir + "/tone.csv"), Expected(m_dir, [&](wxFile* f) {
                  return Chroma::DataManager::CsvSave(m_window->session().GammaListsCopy(), f);
              }));
    // The lists are as they were.
    EXPECT_EQ(Session().MeasList.Size(), 2u);
    EXPECT_FALSE(m_window->IsGammaListEmpty());
}

TEST_F(ListCommands, TheVesaStandardProposesItsName)
{
    Settings::FlickerStandards = "VESA";
    HoldJeita(Jeita(-30));
    std::vector<Chroma::Seams::FileRequest> requests;
    // The chooser is cancelled because the proposed name is all that matters here; it is recorded
    // in the request before the answer is given.
    Save(m_window->jeitaTab().jeitaSaveButton, {std::nullopt}, &requests);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_VESA"));
}

TEST_F(ListCommands, FailuresGiveOneMessageAndTheControlsBack)
{
    HoldFma(Fma(3));
    wxCustomButton* button = m_window->fmaTab().fmaSaveButton;
    // An ASSERT inside this lambda leaves just the lambda, so it protects the access to boxes[0]
    // while the test itself carries on with the next failure.
    auto expectOneBox = [&](const std::vector<Chroma::Seams::ShownBox>& boxes, const wxString& message) {
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].message, message);
        EXPECT_EQ(boxes[0].title, Tr("SAVE_CSV_TITLE"));
        EXPECT_TRUE(TitleBarButtonsOn());
        EXPECT_TRUE(button->IsEnabled());
        EXPECT_EQ(m_window->infoWindow, nullptr);
    };
    {
        SCOPED_TRACE("a lock held by another save of the same path");
        const wxString path = m_dir + "/held.csv";
        // A lock taken with flock belongs to the open file description, not to the process. This
        // separate open therefore conflicts with the one made by the save, although both happen in
        // the same process, and stands in for a second program.
        const int other = ::open(Chroma::ExportLock::LockFilePath(path).utf8_string().c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        expectOneBox(Save(button, {path}), Tr("MSG_ERR_PARALLEL_SAVING_ERROR"));
        EXPECT_FALSE(wxFileExists(path));
        // A save that did not get the lock must leave the lock file alone, since it still belongs
        // to the holder.
        EXPECT_TRUE(wxFileExists(Chroma::ExportLock::LockFilePath(path)));
        ::close(other);
    }
    {
        SCOPED_TRACE("a missing folder");
        const wxString path = m_dir + "/missing/data.csv";
        // The message names the full path and the system's own text for ENOENT, so the user learns
        // which file failed and why.
        expectOneBox(Save(button, {path}),
                     Chroma::CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", path, wxSysErrorMsgStr(ENOENT)));
    }
    // Checked after both failures: a flag left set would make the window look as if a save were
    // still running.
    EXPECT_FALSE(Session().listSaveRunning);
}

// Every kind of target through the FMA tab's save button: a file, a link or
// a hard link is replaced by the whole list; anything else leaves what is
// there byte for byte and tells which file and why, never that another
// program is saving it and never a graph.
TEST_F(ListCommands, EveryKindOfTargetIsSavedWholeOrToldAndLeftAsItWas)
{
    // The list gets 200 records but the grid just one row, which is enough to pass the check for
    // data.
    for (int i = 0; i < 200; ++i)
        HoldFma(Fma(3), i == 0);  // more than the full file system takes
    wxCustomButton* button = m_window->fmaTab().fmaSaveButton;
    const std::string list =
        Expected(m_dir, [&](wxFile* f) { return Chroma::DataManager::CsvSave(Session().FMAList.Copy(), f); });
    // Guards the test's own setup: a list that fits within the limit would be written completely,
    // and the case of a full file system would prove nothing.
    ASSERT_GT(list.size(), mxtest::kWriteLimit);
    for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
        SCOPED_TRACE(c.what);
        // A folder per kind keeps the targets, and the links some of them use, from affecting each
        // other.
        const wxString folder = m_dir + "/" + std::to_string(static_cast<int>(c.kind));
        ASSERT_TRUE(wxMkdir(folder));
        mxtest::SaveTarget target(folder.utf8_string(), c.kind);
        ASSERT_TRUE(target.IsOk());
        // BeginSave and EndSave enclose the click, so the special condition of a target is in
        // force during the save and lifted before its content is examined.
        ASSERT_TRUE(target.BeginSave());
        const wxString path = wxString::FromUTF8(target.Path());
        const std::vector<Chroma::Seams::ShownBox> boxes = Save(button, {path});
        target.EndSave();
        EXPECT_TRUE(TitleBarButtonsOn());
        EXPECT_TRUE(button->IsEnabled());
        EXPECT_FALSE(wxFileExists(Chroma::ExportLock::LockFilePath(path)));
        if (c.saves) {
            EXPECT_TRUE(boxes.empty());
            target.ExpectSaved(list);
            continue;
        }
        target.ExpectUntouched();
        ASSERT_EQ(boxes.size(), 1u);
        // A FIFO is turned down for being no regular file, so it has a reason text of its own; the
        // other failing kinds report the system error the target expects.
        const wxString reason = c.kind == mxtest::TargetKind::Fifo ? Tr("SAVE_REASON_NOT_A_FILE")
                                                                   : wxSysErrorMsgStr(target.ExpectedError());
        EXPECT_EQ(boxes[0].message, Chroma::CatalogFormat::FormatTwoTexts("MSG_ERR_SAVE_FILE_FAILED", path, reason));
        EXPECT_EQ(boxes[0].title, Tr("SAVE_CSV_TITLE"));
    }
    EXPECT_FALSE(Session().listSaveRunning);
}

// A save keeps the window alive while it writes: timers go on firing, but thread events are held
// back until it has finished. The timer handler serves as the observer, since it is the code that
// gets to run in the middle of the save.
TEST_F(ListCommands, ALongSaveKeepsTimersGoingAndThreadEventsWaiting)
{
    HoldColour(Colour(0.3, 0.3));
    // Resizing inside Update keeps the one record already held and adds 39999 more. The grid stays
    // at one row, so the time goes into the writing and gives the timer a chance to fire.
    Session().MeasList.Update([&](auto& colours) { colours.resize(40000, Colour(0.3, 0.3)); });
    m_window->Move(0, 0);
    m_window->Raise();
    int ticks = 0;
    bool boxSeen = false, running = false, written = false;
    bool threadEventHandled = false, handledDuringSave = false, greyed = false;
    wxEvtHandler sink;
    // Notes both that the event arrived and whether a save was still running at that moment, so a
    // delivery at the wrong time is recorded even if it is noticed later.
    sink.Bind(wxEVT_THREAD, [&](wxThreadEvent&) {
        threadEventHandled = true;
        handledDuringSave = Session().listSaveRunning;
    });
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++ticks;
        // Ticks outside the save, or after the picture has been written, are counted and do
        // nothing else.
        if (!Session().listSaveRunning || written)
            return;
        if (!running) {
            running = true;
            // The event is posted from within the save, so it is certain to be pending while the
            // writing continues. wxQueueEvent takes ownership of it.
            wxQueueEvent(&sink, new wxThreadEvent());
            boxSeen = m_window->infoWindow != nullptr && m_window->infoWindow->IsShown();
            // Code 14 for the writing: the commands wait.
            greyed = !m_window->colourTab().colorSaveButton->IsEnabled() &&
                     !m_window->colourTab().colorClearButton->IsEnabled();
            // Above the main window, which the box's opening raised (no
            // window manager keeps it on top under Xvfb).
            if (m_window->infoWindow != nullptr)
                m_window->infoWindow->Raise();
            return;
        }
        // The next slice of the wait: the X server has shown the raised box.
        if (m_window->infoWindow == nullptr)
            return;
        // Update repaints at once, so the picture does not show areas still waiting for a paint
        // event.
        m_window->Update();
        m_window->infoWindow->Update();
        // The captured area is the union of both windows' rectangles, so the box is complete in
        // the picture even where it reaches past the main window. The result also ends the work of
        // later ticks.
        written = TestSupport::WriteScreenshot(
            TestSupport::ReadScreen(m_window->GetScreenRect().Union(m_window->infoWindow->GetScreenRect())),
            "save_csv_in_progress");
    });
    RunnerKit::RunInMainLoop([&] {
        timer.Start(5);
        EXPECT_TRUE(Save(m_window->colourTab().colorSaveButton, {m_dir + "/big.csv"}).empty());
        timer.Stop();
        // Checked before pending events are processed, so a true value here could come only from a
        // delivery inside the save.
        EXPECT_FALSE(threadEventHandled) << "a thread event was handled inside the save";
        // The event must be delayed and not lost: once events are processed again, it has to
        // arrive.
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                TestSupport::ProcessPendingEvents();
                return threadEventHandled;
            },
            "the thread event after the save"));
    });
    EXPECT_TRUE(running) << "no timer fired during the save";
    EXPECT_TRUE(boxSeen);
    EXPECT_TRUE(greyed);
    EXPECT_TRUE(m_window->colourTab().colorSaveButton->IsEnabled());
    EXPECT_TRUE(TitleBarButtonsOn());
    EXPECT_TRUE(written);
    EXPECT_FALSE(handledDuringSave);
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(m_window->infoWindow, nullptr);
    // A rough lower bound of more than one byte for each of the 40000 records, enough to rule out
    // an empty or barely started file.
    EXPECT_GT(Read(m_dir + "/big.csv").size(), 40000u);
}

// ---- Against the simulated instrument ---------------------------------------------------

class ListCommandsUsb : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        SimWindowTest::SetUp();
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(MEASUREMENT_LOCALE_DIR));
        char pattern[] = "/tmp/list_commands_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    void TearDown() override
    {
        // The base class goes first, so its teardown still has the translations; they are dropped
        // afterwards so that English texts do not remain for other tests.
        SimWindowTest::TearDown();
        wxTranslations::Set(nullptr);
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
    }
    wxString m_dir;
};

TEST_F(ListCommandsUsb, ThreeColourAndThreeFmaMeasurementsSavedAndReadBack)
{
    // Measuring and saving both run inside the main loop. An ASSERT in this lambda ends the lambda
    // and not the test body, but nothing follows it there.
    RunnerKit::RunInMainLoop([&] {
        Open(MeasurementTest::Mx7Body(), false);
        // A fatal failure inside Open returns from Open alone, so it has to be asked for here
        // before the window is used.
        ASSERT_FALSE(HasFatalFailure());
        m_window->SetSize(wxRect(0, 0, 1280, 730));
        m_window->Show();
        struct Case {
            Chroma::MainTab tab;
            wxCustomButton* button;
            const char* file;
            std::function<size_t()> size;
        };
        const Case cases[] = {
            {Chroma::MainTabColor, m_window->colourTab().colorSaveButton, "/colour.csv",
             [&] { return m_window->session().MeasList.Size(); }},
            {Chroma::MainTabFMA, m_window->fmaTab().fmaSaveButton, "/fma.csv",
             [&] { return m_window->session().FMAList.Size(); }},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(static_cast<int>(c.tab));
            MeasurementTest::SelectTab(m_window, c.tab);
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
            // Exactly three records are needed, because the row count and the numbering below are
            // derived from this number.
            ASSERT_EQ(c.size(), 3u);
            // No answers are queued, as a successful save shows no box.
            TestSupport::AnsweredBoxes boxes;
            TestSupport::AnsweredFiles files({m_dir + c.file});
            Click(c.button);
            EXPECT_TRUE(boxes.shown.empty());
            const std::string text = Read(m_dir + c.file);
            // Keeps substr(3) below within range, since a position beyond the end of the string
            // throws.
            ASSERT_GE(text.size(), 3u);
            EXPECT_EQ(text.substr(0, 3), std::string(Chroma::DataManager::BOM, 3));
            // The three bytes of the byte order mark are cut off first; otherwise they would
            // become part of the first title.
            const csvreader::Parsed parsed = csvreader::Split(text.substr(3), ',');
            EXPECT_EQ(parsed.error, "");
            // The titles and one row per measurement.
            ASSERT_EQ(parsed.records.size(), 4u);
            // Record 0 holds the titles, so the data starts at 1 and the first field of each row
            // equals its index: "1", "2", "3".
            for (size_t row = 1; row < parsed.records.size(); ++row)
                EXPECT_EQ(parsed.records[row].fields.at(0), std::to_string(row));
        }
        // The FMA values as the list holds them.
        const std::string fma = Read(m_dir + "/fma.csv");
        const csvreader::Parsed parsed = csvreader::Split(fma.substr(3), ',');
        // Guards the index below: with four records, row runs from 1 to 3 and matches list entries
        // 0 to 2.
        ASSERT_EQ(parsed.records.size(), 4u);
        for (size_t row = 1; row < parsed.records.size(); ++row)
            EXPECT_NEAR(std::stod(parsed.records[row].fields.at(1)),
                        m_window->session().FMAList.Copy()[row - 1].getFMA(), 0.01);
    });
}

}  // namespace
