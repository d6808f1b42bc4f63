// The copy and save commands of the waveform, spectrum and VRR graphs and
// the VRR tab's save buttons, on the window of a simulated MX-9A with
// hand-made records: what reaches the clipboard and the files, that no data
// leaves both as they were, the JEITA/VESA waveform copy's times, the lock
// held elsewhere, the range save, a large VRR list saved with its progress
// window, and the no-data box of a waveform save on the screen
// (build/screens/waveform_save_no_data.png).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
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

#include "../../mainwindow/tabs/TabsKit.h"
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
#include "widgets/FormProgress.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomSaveRangeButton.h"
#include "widgets/wxTopTabButton.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_waveform_commands_test");

using Chroma::FormMain;
using Chroma::WaveformExport;

wxString Tr(const char* key) { return wxGetTranslation(key); }
std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

void SetClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

wxString Clipboard()
{
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return "(closed)";
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return data.GetText();
}

std::string FileBytes(const wxString& path)
{
    std::ifstream in(std::string(path.utf8_str()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class Commands : public TabsKit::Mx9Window {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Mx9Window::SetUp();
        if (HasFatalFailure())
            return;
        m_folder = wxFileName::CreateTempFileName("vistrel_export");
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxMkdir(m_folder));
        FormMain::_waveform_last_max = {1, 2, 3, 4, 5};
        FormMain::_waveform_last_min = {0, 0, 0, 0, 0};
        FormMain::_waveform_last_ave = {1, 1, 1, 1, 1};
        FormMain::_waveform_last_flicker = 1.0;
        FormMain::_waveform_last_freq = 50.0;
        FormMain::_waveform_last_date = wxDateTime(7, wxDateTime::Mar, 2026, 9, 5, 1);
    }
    void TearDown() override
    {
        Chroma::MeasurementSession& session = m_window->session();
        session.WAVEFORMList.clear();
        session.WAVEFORMCount = MX_SDK::WaveformData();
        session.WAVEFORMFilterCount = MX_SDK::WaveformData();
        session.WAVEFORMTimeData.clear();
        session._waveformData = MX_SDK::WaveformData();
        session._waveform_last_result_valid = false;
        FormMain::VRRGraphHistory.clear();
        Mx9Window::TearDown();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        wxTranslations::Set(nullptr);
    }
    WaveformExport Export() { return WaveformExport(*m_window); }
    wxString Path(const char* name) { return m_folder + "/" + name; }

    void StoreWaveform(bool valid)
    {
        Chroma::MeasurementSession& session = m_window->session();
        MX_SDK::Waveform_MeasureData record;
        record.weightingFilter = WaveformFilter_IEC;
        session.WAVEFORMList = {record};
        session.WAVEFORMCount.data[1] = {1.5, 2.5};
        session.WAVEFORMFilterCount.data[1] = {1.25, 2.25};
        session.WAVEFORMTimeData = {0.0, 0.5};
        session._waveform_last_result_valid = valid;
    }
    void StoreVRR(int records, int samples)
    {
        Chroma::MeasurementSession& session = m_window->session();
        wxMutexLocker lock(session._mutexVRRList);
        for (int n = 0; n < records; ++n) {
            MX_SDK::VRR_MeasureData record;
            record.samplingFreq = 4000;
            record.measureTime = 1;
            record.trendInterval = 0.15;
            record.vrrMax = 3;
            record.vrrMin = 1;
            record.vrrAve = 2;
            MX_SDK::VRRData data;
            for (int i = 0; i < samples; ++i) {
                data.time.push_back(i / 4000.0);
                data.raw.data[1].push_back(100.0 + i % 7);
                data.filtered.data[1].push_back(90.0 + i % 5);
            }
            data.trend.assign(static_cast<size_t>(samples / 2), 1.5);
            session.VRRList.push_back(record);
            session.VRRCount.push_back(data);
        }
        session._currentVRRSelection = records - 1;
        session.VRR_last_result_valid = true;
    }
    static void Press(wxWindow* button)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(up);
    }

    wxString m_folder;
};

TEST_F(Commands, CopiesWithoutDataLeaveTheClipboard)
{
    SetClipboard("before");
    const struct {
        const char* what;
        wxTopTabButton* tab;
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
        StoreWaveform(false);
        // A flicker spectrum is there, but filter 6 shows the SVM one.
        m_window->session().WAVEFORMList.back().weightingFilter = WaveformFilter_CIE_TN006;
        m_window->session().WAVEFORMList.back().jeita.getSpectrum() = {1, 2, 3};
        TestSupport::AnsweredBoxes boxes({4});
        (Export().*c.command)();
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
    EXPECT_EQ(Utf8(Clipboard()), Utf8(Export().WaveformPrepareDataNewProbe("\t", false)));

    ClickTab(m_window->vrrTabButton);
    StoreVRR(2, 8);
    Export().WaveformCSV_Clip();
    Chroma::MeasurementSession& session = m_window->session();
    EXPECT_EQ(Utf8(Clipboard()),
              Utf8(Chroma::DataManager::PrepareVRRData(session.VRRList[1], session.VRRCount[1], "\t", false)));

    // The JEITA/VESA waveform at a resolution of 2 Hz: 1 / (4 x 2) s apart.
    ClickTab(m_window->jeitaTabButton);
    session._waveformData.data[1] = {10, 20.5, 30, 40};
    m_window->jeitaFrequencyResolution = 2.0;
    FormMain::JEITAModeSelected = 0;
    Export().WaveformCSV_Clip();
    EXPECT_EQ(Utf8(Clipboard()), Utf8(Tr("GRAPH_SEC_AXIS_LABEL") + "\t" + Tr("TABLE_DATA_COL") + "\n") +
                                     "0.000000\t10\n0.125000\t20.5\n0.250000\t30\n0.375000\t40");
    // The fixed-frequency method: the measurement time spread over them.
    FormMain::JEITAModeSelected = 1;
    session.JEITAmeasureTime = 2.0;
    Export().WaveformCSV_Clip();
    EXPECT_EQ(Utf8(Clipboard()), Utf8(Tr("GRAPH_SEC_AXIS_LABEL") + "\t" + Tr("TABLE_DATA_COL") + "\n") +
                                     "0\t10\n0.5\t20.5\n1\t30\n1.5\t40");
    FormMain::JEITAModeSelected = 0;
}

TEST_F(Commands, AWaveformSaveWritesTheFileFormOrNothingForNoData)
{
    ClickTab(m_window->waveformTabButton);
    StoreWaveform(false);
    {
        TestSupport::AnsweredFiles files;
        TestSupport::AnsweredBoxes boxes({4});
        Export().WaveformCSV_File();
        EXPECT_TRUE(files.requests.empty()) << "no chooser for no data";
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    StoreWaveform(true);
    Settings::LocalizedDecimalMark = ",";
    const wxString path = Path("wave");
    TestSupport::AnsweredFiles files({path});
    Export().WaveformCSV_File();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_WAVEFORM_TAB"));
    const std::string text = Utf8(Export().WaveformPrepareDataNewProbe(";", true));
    EXPECT_EQ(FileBytes(path + ".csv"), "\xEF\xBB\xBF" + text);
    EXPECT_NE(text.find("1,5;1,25"), std::string::npos);
    EXPECT_FALSE(wxFileExists(path + ".csv_LCK"));
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    Settings::LocalizedDecimalMark = ".";
}

TEST_F(Commands, TheJeitaWaveformSaveNamesItsStandardAndWritesTheSyncSetting)
{
    ClickTab(m_window->jeitaTabButton);
    Chroma::MeasurementSession& session = m_window->session();
    session._waveformData.data[1] = {10, 20, 30, 40};
    session.JEITAmeasureTime = 2.0;
    const wxString standard = Settings::FlickerStandards;
    {
        // A cancelled chooser: the VESA name offered, no file, the title bar back.
        Settings::FlickerStandards = "VESA";
        FormMain::JEITAModeSelected = 0;
        TestSupport::AnsweredFiles files({std::nullopt});
        Export().WaveformCSV_File();
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_VESA_WAVEFORM"));
        EXPECT_TRUE(m_window->IsCloseButtonEnabled());
    }
    Settings::FlickerStandards = "JEITA";
    FormMain::JEITAModeSelected = 1;
    {
        // The fixed-frequency method without a JEITA result: no data.
        session.JEITAList.clear();
        TestSupport::AnsweredFiles files;
        TestSupport::AnsweredBoxes boxes({4});
        Export().WaveformCSV_File();
        EXPECT_TRUE(files.requests.empty());
        EXPECT_EQ(boxes.shown.size(), 1u);
    }
    // Manual sync with no frequency: the value cell empty, label and unit kept.
    MX_SDK::JEITA_MeasureData last;
    last.setSyncMode(5);
    last.setFreqFromSync(0.0);
    session.JEITAList = {last};
    const wxString path = Path("jeita.csv");
    TestSupport::AnsweredFiles files({path});
    Export().WaveformCSV_File();
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_JEITA_WAVEFORM"));
    const wxString expectedPath = Path("expected.csv");
    {
        wxFile expected(expectedPath, wxFile::write);
        ASSERT_TRUE(Chroma::DataManager::CsvSave(session._waveformData.data[1], 2.0, Tr("SETTINGS_SYNC_MANUAL_RADIO"),
                                                 wxString(), Tr("SETTINGS_SYNC_MANUAL_MSEC_LABEL"), &expected));
    }
    EXPECT_EQ(FileBytes(path), FileBytes(expectedPath));
    Settings::FlickerStandards = standard;
    FormMain::JEITAModeSelected = 0;
}

TEST_F(Commands, ALockHeldElsewhereIsToldAndTheTitleButtonsComeBack)
{
    StoreVRR(1, 8);
    const wxString path = Path("shown.csv");
    Chroma::ExportLock other(path);
    ASSERT_TRUE(other.IsHeld());
    TestSupport::AnsweredFiles files({path});
    TestSupport::AnsweredBoxes boxes({4});
    Export().VRRCSV_File();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_PARALLEL_SAVING_ERROR"));
    EXPECT_FALSE(wxFileExists(path));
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
        tab.vrrSaveRangeDataButton->SetPressed(true);
        Press(tab.vrrSaveRangeDataButton);
        EXPECT_TRUE(files.requests.empty());
    }
    StoreVRR(3, 40);
    Chroma::MeasurementSession& session = m_window->session();
    session._currentVRRSelection = 1;
    tab.RedrawVRRGraphs(true, false);
    tab.Update_DataGrid_VRR();
    FormMain::VRRGraphHistory[1].ranges[0] = {4, 12};
    FormMain::VRRGraphHistory[1].ranges[3] = {20, 30};
    const wxString path = Path("ranges.csv");
    TestSupport::AnsweredFiles files({path});
    tab.vrrSaveRangeDataButton->SetPressed(true);
    Press(tab.vrrSaveRangeDataButton);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_RANGE_DATA_DEFAULT_FILENAME_VRR"));
    const wxString expected = Chroma::DataManager::PrepareVRRData(
        m_window->sdk, session.VRRList[1], session.VRRCount[1], FormMain::VRRGraphHistory[1].Ranges(), 1,
        Chroma::Formatter::getLocalizedCsvSeparator());
    EXPECT_EQ(FileBytes(path), "\xEF\xBB\xBF" + Utf8(expected));
}

// The rows of a file after its header lines, and whether each holds as
// many cells as the first.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::istringstream in(bytes);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST_F(Commands, ALargeVrrListIsSavedWithTheProgressWindow)
{
    ClickTab(m_window->vrrTabButton);
    // 100 records of 9,995 samples: an estimate of 4,000,000.
    StoreVRR(100, 9995);
    Chroma::VrrTab& tab = m_window->vrrTab();
    tab.Update_DataGrid_VRR();
    const wxString path = Path("list.csv");
    TestSupport::AnsweredFiles files({path});
    // Only the progress window's path starts the count from 0.
    const std::uint64_t before = 1000000000;
    Chroma::DataManager::csvSaveProgress_ProcessedItems = before;
    tab.vrrSaveButton->SetPressed(true);
    Press(tab.vrrSaveButton);
    ASSERT_EQ(files.requests.size(), 1u);
    EXPECT_EQ(files.requests[0].file, Tr("SAVE_CSV_DEFAULT_FILENAME_VRR"));
    EXPECT_LT(Chroma::DataManager::csvSaveProgress_ProcessedItems.load(), before);
    // Top-level windows go at the next idle time.
    EXPECT_TRUE(TestSupport::WaitUntil(
        [] {
            wxTheApp->ProcessIdle();
            for (wxWindow* top : wxTopLevelWindows)
                if (dynamic_cast<FormProgress*>(top) != nullptr)
                    return false;
            return true;
        },
        "the progress window closed"));
    // Every sample row, whole; the controls and the title bar back.
    const std::vector<std::string> lines = Lines(FileBytes(path));
    ASSERT_GE(lines.size(), 9995u);
    const auto cells = [](const std::string& line) { return std::count(line.begin(), line.end(), ','); };
    EXPECT_EQ(cells(lines.back()), cells(lines[lines.size() - 2]));
    EXPECT_FALSE(wxFileExists(path + "_LCK"));
    EXPECT_TRUE(tab.vrrSaveButton->IsEnabled());
    EXPECT_TRUE(m_window->IsCloseButtonEnabled());
}

TEST_F(Commands, TheNoDataBoxOfAWaveformSaveOnTheScreen)
{
    ASSERT_TRUE(ZeroCalKit::ShowOnScreen(m_window));
    ClickTab(m_window->waveformTabButton);
    StoreWaveform(false);
    TestSupport::AnsweredFiles files;
    wxCustomMessageBox* box = nullptr;
    TestSupport::ModalScript script;
    script
        .WaitFor(
            [&] {
                box = ZeroCalKit::ModalBox();
                return box != nullptr && box->IsShownOnScreen();
            },
            "the no-data box")
        .Then([] { TestSupport::ProcessPendingEvents(); })
        .Then([&] {
            EXPECT_TRUE(TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                     "waveform_save_no_data"));
            box->EndModal(4);
        });
    script.Start();
    Export().WaveformCSV_File();
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(files.requests.empty());
    wxArrayString made;
    EXPECT_EQ(wxDir::GetAllFiles(m_folder, &made), 0u);
}

}  // namespace
