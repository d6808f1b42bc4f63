// The window of the copy and save command tests: a simulated MX-9A with
// hand-made waveform and VRR records, a folder of the test's own for the
// files, and the clipboard and file helpers.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "../../mainwindow/tabs/TabsKit.h"
#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "export/DataManager.h"
#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"
#include "support/ModalScript.h"
#include "tabs/vrr/VrrTab.h"
#include "tabs/waveform/WaveformExport.h"
#include "widgets/FormProgress.h"
#include "widgets/wxCustomButton.h"

namespace commandskit {

using Chroma::FormMain;
using Chroma::WaveformExport;

// Gives the command tests a window on a simulated device and the means to look inside a running
// save. The fixture's set-up makes the folder and the last waveform results; StoreWaveform and
// StoreVRR then fill the session that the commands read from. SaveVrrListIn starts a script and
// presses the save button, and a WriterHold stops the writer through the data manager's observer,
// so that a step can look at the window ShownProgress finds. TearDown empties the waveform and
// JEITA data and removes the folder.
inline wxString Tr(const char* key) { return wxGetTranslation(key); }
inline std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// A clipboard that does not open ends only this function with a fatal failure; the calling test
// runs on.
inline void SetClipboard(const wxString& text)
{
    ASSERT_TRUE(wxTheClipboard->Open());
    // The clipboard takes ownership of the data object, so it is not deleted here.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
}

inline wxString Clipboard()
{
    // A clipboard that cannot be opened gives a text of its own, so a comparison does not mistake
    // it for an empty one.
    wxTextDataObject data;
    if (!wxTheClipboard->Open())
        return "(closed)";
    wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return data.GetText();
}

inline std::string FileBytes(const wxString& path)
{
    // Binary mode keeps the byte order mark and line ends as they are on disk. A missing file
    // gives an empty string, just as an empty one does.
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
        // A fatal failure in the base's set-up only returns from that function, so without this
        // check the lines below would go on with a window that may not be there.
        if (HasFatalFailure())
            return;
        m_folder = wxFileName::CreateTempFileName("vistrel_export");
        // CreateTempFileName makes an empty file to reserve the name; it has to go before a folder
        // can take that name.
        wxRemoveFile(m_folder);
        ASSERT_TRUE(wxMkdir(m_folder));
        m_window->waveformTab()._waveform_last_max = {1, 2, 3, 4, 5};
        m_window->waveformTab()._waveform_last_min = {0, 0, 0, 0, 0};
        m_window->waveformTab()._waveform_last_ave = {1, 1, 1, 1, 1};
        m_window->waveformTab()._waveform_last_flicker = 1.0;
        m_window->waveformTab()._waveform_last_freq = 50.0;
        m_window->waveformTab()._waveform_last_date = wxDateTime(7, wxDateTime::Mar, 2026, 9, 5, 1);
    }
    void TearDown() override
    {
        // The session is reached through the window, so it is emptied before the base's TearDown.
        Chroma::MeasurementSession& session = m_window->session();
        session.WAVEFORMList.Clear();
        session.WAVEFORMList.Update([](auto&, Chroma::WaveformSamples& wave) {
            wave.raw = MX_SDK::WaveformData();
            wave.weighted = MX_SDK::WaveformData();
            wave.time.clear();
        });
        session.jeitaSamples.Update([](Chroma::JeitaSamples& jeita) { jeita.series = MX_SDK::WaveformData(); });
        session._waveform_last_result_valid = false;
        Mx9Window::TearDown();
        wxFileName::Rmdir(m_folder, wxPATH_RMDIR_RECURSIVE);
        wxTranslations::Set(nullptr);
    }
    WaveformExport Export() { return WaveformExport(*m_window); }
    wxString Path(const char* name) { return m_folder + "/" + name; }

    // Replaces the list with one record, so repeated calls do not add up. The samples are stored
    // even when valid is false: the flag alone then tells the commands that there is no result.
    void StoreWaveform(bool valid)
    {
        Chroma::MeasurementSession& session = m_window->session();
        MX_SDK::Waveform_MeasureData record;
        record.weightingFilter = WaveformFilter_IEC;
        session.WAVEFORMList.Update([&](auto& list, Chroma::WaveformSamples& wave) {
            list = {record};
            wave.raw.data[1] = {1.5, 2.5};
            wave.weighted.data[1] = {1.25, 2.25};
            wave.time = {0.0, 0.5};
        });
        session._waveform_last_result_valid = valid;
    }
    // Appends, so a second call adds to the first unless the list is cleared. The selection is
    // counted from this call's records alone: StoreVRR(2, 8) on an empty list selects index 1, the
    // last.
    void StoreVRR(int records, int samples)
    {
        Chroma::MeasurementSession& session = m_window->session();
        session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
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
                    // The two series repeat after 7 and 5 samples, so swapped or shifted columns
                    // show: sample 12 has 105 raw and 92 filtered.
                    data.raw.data[1].push_back(100.0 + i % 7);
                    data.filtered.data[1].push_back(90.0 + i % 5);
                }
                data.trend.assign(static_cast<size_t>(samples / 2), 1.5);
                vrrs.push_back(record);
                vrrStores.trends.push_back(data);
            }
            session._currentVRRSelection = records - 1;
            session.VRR_last_result_valid = true;
        });
    }
    // The VRR tab's save button pressed in the main loop, the script's
    // steps run while the save goes on.
    void SaveVrrListIn(TestSupport::ModalScript& script)
    {
        ZeroCalKit::RunInMainLoop([&] {
            // The press is handled before Press returns, so the script has to be started first.
            script.Start();
            wxCustomButton* button = m_window->vrrTab().vrrSaveButton;
            // Press sends only the mouse-up, so the pressed state is set by hand.
            button->SetPressed(true);
            Press(button);
        });
    }
    static void Press(wxWindow* button)
    {
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(up);
    }

    wxString m_folder;
};

// The VRR list save's progress window while it is on the screen.
inline FormProgress* ShownProgress()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<FormProgress*>(top); progress != nullptr && progress->IsShownOnScreen())
            return progress;
    return nullptr;
}

// A remaining time as the progress window words it: whole minutes and
// 0 to 59 seconds.
inline bool IsRemainingTime(const wxString& text)
{
    // Tries all 36,000 texts from 0:00 to 599:59, so the check follows the catalog's wording; a
    // longer time counts as wrong.
    for (int minutes = 0; minutes < 600; ++minutes)
        for (int seconds = 0; seconds < 60; ++seconds)
            if (text == Chroma::CatalogFormat::FormatTwoInts("SAVE_CSV_PROGRESS_BAR_REMAINING_TIME", minutes, seconds))
                return true;
    return false;
}

// Holds the VRR list writer at its first row whose count reaches the mark,
// until released (or a minute has passed, so that a failed test never
// hangs); from the object's birth to its end.
class WriterHold {
public:
    explicit WriterHold(std::uint64_t mark)
    {
        // The observer keeps this object's address, which is why the class cannot be copied and
        // the destructor takes the observer out.
        Chroma::DataManager::SetCsvSaveProgressObserverForTesting([this, mark](std::uint64_t units) {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (m_held || units < mark)
                return;
            m_held = true;
            // The wait gives up the mutex, so Held and Release can get in. After an early Release
            // it returns at once.
            m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_released; });
        });
    }
    ~WriterHold()
    {
        Release();
        Chroma::DataManager::SetCsvSaveProgressObserverForTesting(nullptr);
    }
    WriterHold(const WriterHold&) = delete;
    WriterHold& operator=(const WriterHold&) = delete;

    bool Held()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Stays true after the minute has run out, until Release is called.
        return m_held && !m_released;
    }
    void Release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_held = false, m_released = false;
};

}  // namespace commandskit
