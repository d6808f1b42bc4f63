// The copy and save commands of the waveform, spectrum and VRR graphs and
// the VRR tab's save buttons, on the window of a simulated MX-9A with
// hand-made records: what reaches the clipboard and the files, that no data
// leaves both as they were, the JEITA/VESA waveform copy's times, the lock
// held elsewhere, the range save, a large VRR list saved with its progress
// window and cancelled there (over no file and over the user's file), and
// the no-data box of a waveform save on the screen
// (build/screens/waveform_save_no_data.png).
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/wfstream.h>

#include "CommandsKit.h"
#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "core/FileUtils.h"
#include "core/Formatter.h"
#include "core/Settings.h"
#include "export/DataManager.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/Screenshot.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "tabs/vrr/VrrListSave.h"
#include "tabs/waveform/WaveformExport.h"
#include "widgets/FormInfo.h"
#include "widgets/FormProgress.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomSaveRangeButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Runs the export commands on records put into the session by the fixture, either directly on a
// WaveformExport or by a button press. AnsweredFiles and AnsweredBoxes answer the file chooser and
// the message boxes and keep what was asked, so each has to exist before its command runs. The
// large VRR saves also stop the writer with a WriterHold while a ModalScript's steps look at the
// windows or press cancel; the file is read only after the save has returned. Settings are static
// and shared by the tests, so a test that changes one puts it back.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_waveform_commands_test");

using Chroma::FormMain;
using Chroma::WaveformExport;
using commandskit::Clipboard;
using commandskit::Commands;
using commandskit::FileBytes;
using commandskit::SetClipboard;
using commandskit::ShownProgress;
using commandskit::Tr;
using commandskit::Utf8;

TEST_F(Commands, CopiesWithoutDataLeaveTheClipboard)
{
    // Set once for all cases: a copy that wrote anything would fail its own check, and later cases
    // would see it too.
    SetClipboard("before");
    const struct {
        const char* what;
        wxTopTabButton* tab;
        // A pointer to the member function lets one loop run both the waveform and the spectrum
        // copy.
        void (WaveformExport::*command)();
        const char* title;
    } cases[] = {
        {"the VRR tab without a shown result", m_window->vrrTabButton, &WaveformExport::WaveformCSV_Clip,
         "MSG_TITLE_VRR_MEASUREMENT"},
        {"the waveform tab with an invalid last result", m_window->waveformTabButton, &WaveformExport::WaveformCSV_Clip,
         "MSG_TITLE_WAVEFORM"},
        {"the JEITA/VESA tab without samples", m_window->jeitaTabButton, &WaveformExport::WaveformCSV_Clip,
         "MSG_TITLE_WAVEFORM"},
        {"an SVM filter with an empty SVM spectrum", m_window->waveformTabButton, &WaveformExport::SpectrumCSV_Clip,
         "MSG_TITLE_SPECTRUM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClickTab(c.tab);
        // The samples are there although the flag is false, so the waveform tab's case is stopped
        // by the flag and not by empty series.
        StoreWaveform(false);
        // A flicker spectrum is there, but filter 6 shows the SVM one.
        m_window->session().WAVEFORMList.Update([](auto& list, auto&) {
            list.back().weightingFilter = WaveformFilter_CIE_TN006;
            list.back().jeita.getSpectrum() = {1, 2, 3};
        });
        TestSupport::AnsweredBoxes boxes({4});
        (Export().*c.command)();
        // Fatal, because the next lines read the first box.
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_NO_DATA"));
        EXPECT_EQ(boxes.shown[0].title, Tr(c.title));
        EXPECT_EQ(Clipboard(), "before");
    }
}

TEST_F(Commands, CopiesPutTheirTextOnTheClipboard)
{
    ClickTab(m_window->waveformTabButton);
    StoreWaveform(true);
    Export().WaveformCSV_Clip();
    // The expected text comes from the exporter's own function, so this proves the way to the
    // clipboard and the choice of tab separators, not the form of the text. The JEITA/VESA copies
    // below are compared with written-out text instead.
    EXPECT_EQ(Utf8(Clipboard()), Utf8(Export().WaveformPrepareDataNewProbe("\t", false)));

    ClickTab(m_window->vrrTabButton);
    // Two records with the second selected, so both the record and its data are expected from
    // index 1.
    StoreVRR(2, 8);
    Export().WaveformCSV_Clip();
    Chroma::MeasurementSession& session = m_window->session();
    EXPECT_EQ(Utf8(Clipboard()),
              Utf8(Chroma::DataManager::PrepareVRRData(session.VRRList.Copy()[1],
                                                       session.VRRList.CopyCompanion().trends[1], "\t", false)));

    // The JEITA/VESA waveform at a resolution of 2 Hz: 1 / (4 x 2) s apart.
    ClickTab(m_window->jeitaTabButton);
    session.jeitaSamples.Update([](Chroma::JeitaSamples& jeita) { jeita.series.data[1] = {10, 20.5, 30, 40}; });
    m_window->jeitaFrequencyResolution = 2.0;
    m_window->conditions().JEITAModeSelected = 0;
    Export().WaveformCSV_Clip();
    // Four samples 0.125 s apart end at 0.375 s. These times have six decimals, and no line end
    // follows the last row.
    EXPECT_EQ(Utf8(Clipboard()), Utf8(Tr("GRAPH_SEC_AXIS_LABEL") + "\t" + Tr("TABLE_DATA_COL") + "\n") +
                                     "0.000000\t10\n0.125000\t20.5\n0.250000\t30\n0.375000\t40");
    // The fixed-frequency method: the measurement time spread over them.
    m_window->conditions().JEITAModeSelected = 1;
    session.jeitaSamples.Update([](Chroma::JeitaSamples& jeita) { jeita.measureTime = 2.0; });
    Export().WaveformCSV_Clip();
    // The 2 s are divided by the number of samples, 4, and not by the gaps between them: the step
    // is 0.5 s and the last time is 1.5 s, not 2. The times here carry no trailing zeros.
    EXPECT_EQ(Utf8(Clipboard()), Utf8(Tr("GRAPH_SEC_AXIS_LABEL") + "\t" + Tr("TABLE_DATA_COL") + "\n") +
                                     "0\t10\n0.5\t20.5\n1\t30\n1.5\t40");
    m_window->conditions().JEITAModeSelected = 0;
}

TEST_F(Commands, AWaveformSaveWritesTheFileFormOrNothingForNoData)
{
    ClickTab(m_window->waveformTabButton);
    StoreWaveform(false);
    {
        // The block ends these two before the second half makes its own AnsweredFiles.
        TestSupport::AnsweredFiles files;
        TestSupport::AnsweredBoxes boxes({4});
        Export().WaveformCSV_File();
        EXPECT_TRUE(files.requests.empty()) << "no chooser for no data";
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    StoreWaveform(true);
    // With a comma as the decimal mark the cells have to be parted by semicolons, or 1,5 would
    // read as two cells. The setting must be in place before the save and before the expected text
    // is made.
    Settings::LocalizedDecimalMark = ",";
    // No extension is given; the save has to add .csv, and its lock file takes the longer name
    // too.
    const wxString path = Path("wave");
    TestSupport::AnsweredFiles files({path});
    Export().WaveformCSV_File();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_WAVEFORM_TAB"));
    const std::string text = Utf8(Export().WaveformPrepareDataNewProbe(";", true));
    // The file is the UTF-8 byte order mark followed by the text and nothing else.
    EXPECT_EQ(FileBytes(path + ".csv"), "\xEF\xBB\xBF" + text);
    // The line above compares the exporter with itself; this one pins the first sample's values,
    // 1.5 raw and 1.25 weighted, in the localized form.
    EXPECT_NE(text.find("1,5;1,25"), std::string::npos);
    EXPECT_FALSE(wxFileExists(path + ".csv_LCK"));
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    Settings::LocalizedDecimalMark = ".";
}

TEST_F(Commands, TheJeitaWaveformSaveNamesItsStandardAndWritesTheSyncSetting)
{
    ClickTab(m_window->jeitaTabButton);
    Chroma::MeasurementSession& session = m_window->session();
    // These samples stay in the session for the whole test, so the outcomes below differ by the
    // standard, the mode, the result list and the chooser's answer.
    session.jeitaSamples.Update([](Chroma::JeitaSamples& jeita) {
        jeita.series.data[1] = {10, 20, 30, 40};
        jeita.measureTime = 2.0;
    });
    const wxString standard = Settings::FlickerStandards;
    {
        // A cancelled chooser: the VESA name offered, no file, the title bar back.
        Settings::FlickerStandards = "VESA";
        m_window->conditions().JEITAModeSelected = 0;
        TestSupport::AnsweredFiles files({std::nullopt});
        Export().WaveformCSV_File();
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_VESA_WAVEFORM"));
        EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    }
    Settings::FlickerStandards = "JEITA";
    m_window->conditions().JEITAModeSelected = 1;
    {
        // The fixed-frequency method without a JEITA result: no data.
        session.JEITAList.Clear();
        TestSupport::AnsweredFiles files;
        TestSupport::AnsweredBoxes boxes({4});
        Export().WaveformCSV_File();
        // The samples are still stored, so it is the empty result list alone that makes this a
        // save without data.
        EXPECT_TRUE(files.requests.empty());
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    // Manual sync with no frequency: the value cell empty, label and unit kept.
    MX_SDK::JEITA_MeasureData last;
    last.setSyncMode(5);
    last.setFreqFromSync(0.0);
    session.JEITAList.Clear();
    session.JEITAList.Append(last);
    const wxString path = Path("jeita.csv");
    TestSupport::AnsweredFiles files({path});
    Export().WaveformCSV_File();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_JEITA_WAVEFORM"));
    const wxString expectedPath = Path("expected.csv");
    {
        // The expected file is written by the data manager directly, with the 2 s, the label, the
        // empty value and the unit spelled out. The block closes it before it is read back.
        wxFile expected(expectedPath, wxFile::write);
        ASSERT_TRUE(Chroma::DataManager::CsvSave(session.jeitaSamples.Copy().series.data[1], 2.0,
                                                 Tr("SETTINGS_SYNC_MANUAL_RADIO"), wxString(),
                                                 Tr("SETTINGS_SYNC_MANUAL_MSEC_LABEL"), &expected));
    }
    // Both carry the time they were written: a second may pass between
    // them on a busy machine (the save syncs its file to the disk).
    const auto withoutTime = [](std::string bytes) {
        // Cuts from the line end before "Time," up to the next one, which stays: "a\nTime,x\nb"
        // becomes "a\nb". A time line at the very end is cut to the end, and text without one
        // comes back unchanged.
        const size_t time = bytes.find("\nTime,");
        if (time != std::string::npos)
            bytes.erase(time, bytes.find('\n', time + 1) - time);
        return bytes;
    };
    EXPECT_EQ(withoutTime(FileBytes(path)), withoutTime(FileBytes(expectedPath)));
    Settings::FlickerStandards = standard;
    m_window->conditions().JEITAModeSelected = 0;
}

TEST_F(Commands, ALockHeldElsewhereIsToldAndTheTitleButtonsComeBack)
{
    StoreVRR(1, 8);
    const wxString path = Path("shown.csv");
    // Held until the test ends, so the save finds its path already locked.
    Chroma::ExportLock other(path);
    // Without the lock the save would simply succeed, and the checks below would say nothing about
    // a refusal.
    ASSERT_TRUE(other.IsHeld());
    TestSupport::AnsweredFiles files({path});
    TestSupport::AnsweredBoxes boxes({4});
    Export().VRRCSV_File();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_PARALLEL_SAVING_ERROR"));
    EXPECT_FALSE(wxFileExists(path));
    // The refused save must leave the other holder's lock file alone; removing it would open the
    // path to a further save.
    EXPECT_TRUE(wxFileExists(Chroma::ExportLock::LockFilePath(path)));
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    EXPECT_TRUE(m_window->IsMinimizeButtonEnabled());
    EXPECT_TRUE(m_window->IsMaximizeButtonEnabled());
}

TEST_F(Commands, TheRangeSaveReadsTheShownRecordsRangesOrDoesNothing)
{
    Chroma::VrrTab& tab = m_window->vrrTab();
    {
        // No shown result: no chooser and no box.
        TestSupport::AnsweredFiles files;
        TestSupport::AnsweredBoxes boxes;
        // Press sends only the mouse-up, so the pressed state is set first, here and below.
        tab.vrrSaveRangeDataButton->SetPressed(true);
        Press(tab.vrrSaveRangeDataButton);
        EXPECT_TRUE(files.requests.empty());
    }
    StoreVRR(3, 40);
    Chroma::MeasurementSession& session = m_window->session();
    // StoreVRR has selected the last record, index 2. The middle one is shown instead, and the
    // ranges below go into its history entry alone.
    session._currentVRRSelection = 1;
    tab.RedrawVRRGraphs(true, false);
    tab.Update_DataGrid_VRR();
    // Ranges 0 and 3 are set and the two between them left as they are, so the save has to cope
    // with ranges that are not neighbours.
    m_window->vrrTab().VRRGraphHistory[1].ranges[0] = {4, 12};
    m_window->vrrTab().VRRGraphHistory[1].ranges[3] = {20, 30};
    const wxString path = Path("ranges.csv");
    TestSupport::AnsweredFiles files({path});
    tab.vrrSaveRangeDataButton->SetPressed(true);
    Press(tab.vrrSaveRangeDataButton);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_RANGE_DATA_DEFAULT_FILENAME_VRR"));
    // Built from the same record, samples and ranges as the save should read, with the localized
    // separator of the file form.
    const wxString expected = Chroma::DataManager::PrepareVRRData(
        m_window->sdk, session.VRRList.Copy()[1], session.VRRList.CopyCompanion().trends[1],
        m_window->vrrTab().VRRGraphHistory[1].Ranges(), 1, Chroma::Formatter::getLocalizedCsvSeparator());
    EXPECT_EQ(FileBytes(path), "\xEF\xBB\xBF" + Utf8(expected));
}

TEST_F(Commands, TheProgressWindowOfALargeVrrSaveHalfwayOnTheScreen)
{
    // The screenshot is taken from the screen area under the window, so the window has to be on
    // the screen.
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    ClickTab(m_window->vrrTabButton);
    // One record of 999,995 samples: an estimate of 4,000,000, the window's
    // threshold.
    StoreVRR(1, 999995);
    Chroma::VrrTab& tab = m_window->vrrTab();
    tab.Update_DataGrid_VRR();
    const std::uint64_t estimate = Chroma::VRRSaveEstimate(m_window->session().VRRList.CopyCompanion().trends);
    // If the estimate or the threshold changes, the sample count above has to change with it, or
    // this save no longer sits exactly on the threshold.
    ASSERT_EQ(estimate, Chroma::kVRRSaveProgressFrom);

    // The writer waits at its first row past half the estimate until the
    // window has shown it.
    commandskit::WriterHold hold(estimate / 2);
    const wxString path = Path("halfway.csv");
    TestSupport::AnsweredFiles files({path});
    // The mark is 2,000,000 of 4,000,000 units. A row that takes the count a few units past it
    // still gives 50 in whole percent.
    const wxString half = Chroma::CatalogFormat::FormatInt("MSG_READDATA_READING_PERCENTAGE", 50);
    wxString counter;
    TestSupport::ModalScript script(std::chrono::seconds(60));
    script
        .WaitFor(
            [&] {
                const FormProgress* progress = ShownProgress();
                // Waits for the text and not only for the window, which may show up before it has
                // caught up with the held writer.
                return progress != nullptr && progress->GetPercentageText()->GetLabel() == half;
            },
            "the progress window at 50 %")
        .Then([] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            // Read while the writer is held: once it goes on, the text changes and the window
            // closes.
            counter = ShownProgress()->GetCounterText()->GetLabel();
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                     "vrr_save_progress"));
            hold.Release();
        });
    SaveVrrListIn(script);
    // Does nothing more after the script's own release, but frees a writer still waiting if the
    // script stopped before that step.
    hold.Release();
    EXPECT_TRUE(script.Finished());
    // The time left was known by then and has its catalog form.
    EXPECT_NE(counter, Tr("MSG_READDATA_READING_REMAINING_TIME_ESTIMATING"));
    EXPECT_TRUE(commandskit::IsRemainingTime(counter)) << counter;
    // The save went on to its end after the hold.
    EXPECT_TRUE(TestSupport::WaitUntil(
        [] {
            // Top-level windows are deleted in idle time after Destroy, so idle processing has to
            // run for the window to go.
            wxTheApp->ProcessIdle();
            return ShownProgress() == nullptr;
        },
        "the progress window closed"));
    const std::string bytes = FileBytes(path);
    ASSERT_FALSE(bytes.empty());
    // No line end follows the last row, so what comes after the last one in the file is that row.
    const size_t last = bytes.rfind('\n');
    ASSERT_NE(last, std::string::npos);
    // The last row: sample 999,994 at 4 kHz.
    EXPECT_EQ(bytes.substr(last + 1, 9), "249.9985,") << bytes.substr(last + 1, 40);
    EXPECT_TRUE(tab.vrrSaveButton->IsEnabled());
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
}

TEST_F(Commands, BelowTheThresholdTheInformationBoxShowsInsteadOfTheProgressWindow)
{
    ClickTab(m_window->vrrTabButton);
    Chroma::VrrTab& tab = m_window->vrrTab();
    const struct {
        int samples;
        std::uint64_t estimate;
        bool progressWindow;
    } cases[] = {{999994, 3999996, false}, {999995, 4000000, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        {
            Chroma::MeasurementSession& session = m_window->session();
            // StoreVRR appends, so without this the second round would hold two records and an
            // estimate of 7,999,996. Records and trends are cleared together because they share
            // their indexes.
            session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
                vrrs.clear();
                vrrStores.trends.clear();
            });
        }
        StoreVRR(1, c.samples);
        tab.Update_DataGrid_VRR();
        ASSERT_EQ(Chroma::VRRSaveEstimate(m_window->session().VRRList.CopyCompanion().trends), c.estimate);
        // Looked at while the writer is held halfway.
        commandskit::WriterHold hold(c.estimate / 2);
        bool progressShown = false, boxShown = false;
        const wxString path = Path(c.progressWindow ? "above.csv" : "below.csv");
        TestSupport::AnsweredFiles files({path});
        TestSupport::ModalScript script(std::chrono::seconds(60));
        // Waits for the writer and not for a window, since which window shows is the very thing
        // under test.
        script.WaitFor([&] { return hold.Held(); }, "the writer halfway")
            .Then([] { TestSupport::ProcessPendingEvents(); })
            .Then([&] {
                progressShown = ShownProgress() != nullptr;
                // The pointer is null while there is no information box, so it is checked before
                // use.
                boxShown = m_window->infoWindow != nullptr && m_window->infoWindow->IsShown();
                hold.Release();
            });
        SaveVrrListIn(script);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(progressShown, c.progressWindow);
        EXPECT_EQ(boxShown, !c.progressWindow);
        // Both write the whole file: the last row is the last sample's.
        const std::string bytes = FileBytes(path);
        const size_t last = bytes.rfind('\n');
        ASSERT_NE(last, std::string::npos);
        // Takes the cell between the last line end and the next comma, the time of the last
        // sample: 999,993 / 4000 = 249.99825 s in the first round and 249.9985 s in the second.
        EXPECT_NEAR(std::stod(bytes.substr(last + 1, bytes.find(',', last) - last - 1)), (c.samples - 1) / 4000.0,
                    1e-9);
        // Ends each round with both windows gone, so that the next one cannot see a window left
        // from this one.
        EXPECT_TRUE(TestSupport::WaitUntil(
            [&] {
                wxTheApp->ProcessIdle();
                return ShownProgress() == nullptr && m_window->infoWindow == nullptr;
            },
            "both windows gone"));
    }
}

// Presses the progress window's cancel button once the writer is held
// halfway, then lets the writer go on.
void CancelWhenHalfway(TestSupport::ModalScript& script, commandskit::WriterHold& hold)
{
    // Only adds the steps; they run once SaveVrrListIn starts the script. They keep a reference to
    // the hold, which therefore has to outlive the save.
    script.WaitFor([&] { return hold.Held() && ShownProgress() != nullptr; }, "the progress window halfway").Then([&] {
        wxCustom2Button* cancel = ShownProgress()->GetCancelButton();
        // The save button gets a mouse-up from Press; this button is sent a mouse-down, with its
        // own id in the event.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(cancel);
        down.SetId(cancel->GetId());
        cancel->GetEventHandler()->ProcessEvent(down);
        // Comes after the cancel on purpose: a writer let go first could reach the end of the list
        // before the cancel arrives.
        hold.Release();
    });
}

TEST_F(Commands, ACancelFromTheProgressWindowKeepsTheWholeRowsWrittenAndGivesTheControlsBack)
{
    ClickTab(m_window->vrrTabButton);
    StoreVRR(1, 999995);
    Chroma::VrrTab& tab = m_window->vrrTab();
    tab.Update_DataGrid_VRR();
    const std::uint64_t estimate = Chroma::VRRSaveEstimate(m_window->session().VRRList.CopyCompanion().trends);
    commandskit::WriterHold hold(estimate / 2);
    const wxString path = Path("cancelled.csv");
    TestSupport::AnsweredFiles files({path});
    // No box: a cancel is no failure to tell.
    TestSupport::AnsweredBoxes boxes;
    TestSupport::ModalScript script(std::chrono::seconds(60));
    CancelWhenHalfway(script, hold);
    SaveVrrListIn(script);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(boxes.shown.empty());
    // The file stays with the rows written before the cancel, each whole:
    // the time, both series, the trend and the empty cells to seven.
    const std::string bytes = FileBytes(path);
    // Fatal, because cutting three bytes off a shorter file would throw.
    ASSERT_EQ(bytes.compare(0, 3, "\xEF\xBB\xBF"), 0);
    std::istringstream lines(bytes.substr(3));
    std::vector<std::string> rows;
    for (std::string line; std::getline(lines, line);)
        rows.push_back(line);
    // Ten lines stand above the data, so rows[10] is sample 0. The check also keeps the unsigned
    // subtraction below from wrapping round.
    ASSERT_GT(rows.size(), 10u);
    const size_t written = rows.size() - 10;
    // Half of 999,995 is 499,997 in whole numbers, so at least 498,998 rows are asked for. The
    // thousand leaves room for the units not matching the rows exactly.
    EXPECT_GT(written, 999995u / 2 - 1000) << "the rows up to the hold";
    EXPECT_LT(written, 999995u) << "the cancel stopped the writer";
    // Each of the seven cells is followed by a separator, so a row cut off in the middle would
    // have fewer than seven commas.
    for (size_t i = 10; i < rows.size(); ++i)
        ASSERT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), 7) << "row " << i - 10 << ": " << rows[i];
    // stod stops at the first comma and so reads the time. With 500,000 rows written the last is
    // sample 499,999, at 124.99975 s.
    EXPECT_NEAR(std::stod(rows.back()), (written - 1) / 4000.0, 1e-9) << "rows in order, none left out";
    EXPECT_FALSE(wxFileExists(path + "_LCK"));
    EXPECT_TRUE(TestSupport::WaitUntil(
        [] {
            wxTheApp->ProcessIdle();
            return ShownProgress() == nullptr;
        },
        "the progress window closed"));
    EXPECT_TRUE(tab.vrrSaveButton->IsEnabled());
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
}

// The same cancel over a file the user already had: that file stays as it
// was, byte for byte, and nothing is left beside it.
TEST_F(Commands, ACancelOverAnExistingFileLeavesThatFileAsItWas)
{
    ClickTab(m_window->vrrTabButton);
    StoreVRR(1, 999995);
    Chroma::VrrTab& tab = m_window->vrrTab();
    tab.Update_DataGrid_VRR();
    commandskit::WriterHold hold(Chroma::VRRSaveEstimate(m_window->session().VRRList.CopyCompanion().trends) / 2);
    const wxString path = Path("kept.csv");
    const std::string old = "the user's earlier list\n";
    {
        // The block closes the stream, so the old text is on disk before the save starts.
        std::ofstream out(path.utf8_string(), std::ios::binary);
        out << old;
    }
    TestSupport::AnsweredFiles files({path});
    TestSupport::AnsweredBoxes boxes;
    TestSupport::ModalScript script(std::chrono::seconds(60));
    CancelWhenHalfway(script, hold);
    SaveVrrListIn(script);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(boxes.shown.empty()) << "a cancel is no failure to tell";
    // The writer was already halfway when the cancel came, so rows written straight into this file
    // would show here.
    EXPECT_EQ(FileBytes(path), old);
    wxArrayString left;
    // Hidden files are counted too, so a leftover of that kind does not slip through. The one file
    // expected is the user's own.
    wxDir::GetAllFiles(m_folder, &left, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 1u) << "a new file or a lock file left beside it";
    EXPECT_TRUE(TestSupport::WaitUntil(
        [] {
            wxTheApp->ProcessIdle();
            return ShownProgress() == nullptr;
        },
        "the progress window closed"));
    EXPECT_TRUE(tab.vrrSaveButton->IsEnabled());
}

TEST_F(Commands, TheNoDataBoxOfAWaveformSaveOnTheScreen)
{
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    ClickTab(m_window->waveformTabButton);
    StoreWaveform(false);
    // No answer is prepared for a chooser, and no AnsweredBoxes is made: the real box has to
    // appear for the picture.
    TestSupport::AnsweredFiles files;
    wxCustomMessageBox* box = nullptr;
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                // Asked again on each try, since the box does not exist until the command below
                // opens it; the last step uses the pointer kept here.
                box = ZeroCalKit::ModalBox();
                return box != nullptr && box->IsShownOnScreen();
            },
            "the no-data box")
        .Then([] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                     "waveform_save_no_data"));
            // Ends the box's modal loop, which lets WaveformCSV_File return; closing it any
            // earlier would leave nothing to photograph.
            box->EndModal(4);
        });
    // Started before the command, which does not come back until a step has closed the box.
    script.Start();
    Export().WaveformCSV_File();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(files.requests.empty());
    wxArrayString made;
    // A save without data leaves nothing behind in the folder, not even a lock file.
    EXPECT_EQ(wxDir::GetAllFiles(m_folder, &made), 0u);
}

}  // namespace
