// What the tab views, their grids and their graph menus reach of the main
// window that hosts them: its status text and button states, the message
// boxes, the luminance unit and colour mode, the session, the run calls a
// tab makes and the other views. GUI thread only.
#pragma once

#include <functional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/string.h>

#include "core/MainTab.h"
#include "core/MeasureData.h"
#include "core/WaveformData.h"
#include "measurement/MeasurementSession.h"
#include "measurement/ResultCopies.h"
#include "measurement/SubWindowHost.h"

class ColorWindowControlPanel;
class wxCloseEvent;
class wxCustomButton;
class wxCustomMessageBox;
class wxFile;
class wxImage;
class wxMainMeasureButton;
class wxModalWindow;
class wxMouseEvent;
class wxPanel;
class wxStaticText;
class wxStatusPanel;
class wxTopTabButton;
class wxWindow;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

enum class ListSaveOutcome;
struct SaveFailure;
class ColourTab;
class DataGrids;
class FmaTab;
class FormLargeDisplay;
class GraphMenus;
class JeitaTab;
class ProbeSetting;
class SetupCromaChart;
class VrrTab;
class WaveformTab;

class TabHost {
public:
    // The frame's ids that the colour view binds to and gives its
    // display-mode buttons (11001 .. 11005: modes 0, 7, 5, 1, 9).
    static constexpr int ID_CHROMA_COMBO = 6091;
    static constexpr int ID_DATA_SEL_FIRST = 11001;

    // The window the views' boxes and dialogs are placed over; its idle
    // calls and events.
    virtual wxWindow* HostWindow() = 0;
    virtual void SetChildWindowOpen(bool open) = 0;
    // The frame's close, minimise and maximise buttons, all three.
    virtual void EnableFrameButtons(bool enable) = 0;
    // Handlers the views bind their controls to.
    virtual void common_MouseWheel(wxMouseEvent& event) = 0;
    virtual void OnLargeDsp_Close(wxCloseEvent& event) = 0;
    // Raised while the colour display-mode labels are being changed.
    virtual bool& ColorModeLabelProcessing() = 0;

    virtual MeasurementSession& session() = 0;
    virtual const MeasurementSession& session() const = 0;

    // ---- The other views, for a view that shows another's data ----
    virtual ColourTab& colourTab() = 0;
    virtual JeitaTab& jeitaTab() = 0;
    virtual FmaTab& fmaTab() = 0;
    virtual WaveformTab& waveformTab() = 0;
    virtual VrrTab& vrrTab() = 0;
    virtual DataGrids& dataGrids() = 0;
    virtual GraphMenus& graphMenus() = 0;

    // ---- The window the views are shown in ----
    virtual wxPanel* CreateBar(wxPanel* parent, wxStaticText* label) = 0;
    virtual void ManualColumnResize() = 0;
    virtual bool ShouldPopupMenu() const = 0;
    virtual MainTab GetSelectedTab() = 0;
    virtual wxString GetSelectedTabString() = 0;
    virtual bool UpdateDisplayMode() = 0;
    virtual bool IsTrendGraphVisible(MainTab tab) const = 0;
    virtual void ShowCurrentData(MainTab tab) = 0;
    virtual void ShowDataListGraph(MainTab tab) = 0;
    virtual void DataGridView_Clipboard(bool fromKey, bool titlesOnly) = 0;

    // ---- Status text and button states ----
    virtual void SetStatus(wxString text) = 0;
    virtual void SetIntervalCountStatus(long results) = 0;
    virtual void BtnStatus(bool enable, int code, bool force) = 0;
    virtual void EnableRunControls(bool withLargeDisplay) = 0;

    // ---- Message boxes and the info boxes of a run ----
    virtual int ShowMessageWithDisable(wxCustomMessageBox& box) = 0;
    virtual void DisplaySdkError(int code) = 0;
    virtual void DisplayTabError(MainTab tab, int code) = 0;
    virtual bool CheckRemoteModeWithDisable() = 0;
    virtual void ShowColorMeasInfoMessage(bool show) = 0;
    virtual void ShowJeitaMeasInfoMessage(bool show) = 0;
    virtual void ShowFMAMeasInfoMessage(bool show) = 0;
    virtual void ShowWaveformMeasInfoMessage(bool show) = 0;
    virtual void ShowVRRMeasInfoMessage(bool show) = 0;
    virtual void ShowContinuousInfoMessage(bool show) = 0;
    virtual void ShowIntervalInfoMessage(bool show) = 0;
    virtual void ShowPackageInfoMessage(bool show) = 0;
    virtual void ShowDataTransferInfoMessage(bool show) = 0;
    virtual void ShowSaveToCsvInfoMessage(bool show) = 0;

    // ---- Instrument, units and colour mode ----
    virtual int GetLuminanceUnit() = 0;
    virtual void SetMeasurementShutter(ShutterMode mode) = 0;
    virtual bool GetTargetFrequency(int& syncMode, double& frequencyHz) = 0;

    // ---- Files and the clipboard ----
    virtual bool GetCsvFilePath(wxString& path, wxString defaultName) = 0;
    virtual bool CheckFileCanBeSaved(wxString& path) = 0;
    virtual bool ReportListSave(ListSaveOutcome outcome, const SaveFailure& failure) = 0;
    virtual void SaveListToCsv(wxCustomButton* button, bool hasData, const wxString& noDataTitle,
                               const wxString& defaultName, const std::function<bool(wxFile&)>& writer) = 0;
    virtual void AddToClipboardStringBuffer(wxString& text, bool clear) = 0;
    virtual void SetClipboardTextData() = 0;
    virtual void SetClipboardImageData(wxImage& image) = 0;
    virtual void SetClipboardBitmapData(wxBitmap& bitmap) = 0;
    virtual bool IsGammaListEmpty() const = 0;

    // ---- The run calls of a tab ----
    virtual void StartDetachedSingleMeasureThread() = 0;
    virtual void StartDetachedPackageMeasureThread() = 0;
    virtual void BeginSingleFinish() = 0;
    virtual void LaunchContinuousRun(bool withLargeDisplay) = 0;
    virtual void BeginContinuousRun() = 0;
    virtual void BeginContinuousStop() = 0;
    virtual void EndContinuousStop(bool closeInfoAfterControls) = 0;
    virtual void BeginTransferToGrid() = 0;
    virtual void ShowContinuousRunTime(bool hasNewest, double seconds) = 0;
    virtual void StartIntervalRun(MainTab tab) = 0;
    virtual void EndIntervalToggle(MainTab tab) = 0;
    virtual void ClearWaveformTabForRun(int previousCircuit) = 0;
    virtual void RedrawContinuousJeitaWaveform() = 0;
    virtual void RedrawContinuousWaveformGraphs() = 0;
    // The spectrum of newest over frequencies (the waveform list's, taken
    // with it under its lock).
    virtual wxBitmap DrawWaveformSpectrum(MX_SDK::Waveform_MeasureData& newest, std::vector<double>& frequencies,
                                          const wxSize& size) = 0;
    virtual void TrimVRRGraphHistory() = 0;

    // ---- The frame's state and controls the views read and set ----
    virtual SetupCromaChart& ChromaChartSetup() = 0;
    virtual int& ChromaZoomPercent() = 0;
    virtual bool& ClearListAtIntervalStart() = 0;
    virtual bool& ColorContinuousRun() = 0;
    virtual int& ColorMode() = 0;
    virtual std::vector<wxString>& ColorTableColumnTitles() = 0;
    virtual std::vector<MX_SDK::ColorMeasureData>& ColorTrendBuffer() = 0;
    virtual ColorWindowControlPanel*& ColorWindowControl() = 0;
    virtual long& ContinueShownCount() = 0;
    virtual bool& FmaContinuousRun() = 0;
    virtual std::vector<wxWindow*>& GraphImages() = 0;
    virtual bool& IsClosing() = 0;
    virtual bool& IsColorVolumeWindowOpen() = 0;
    virtual bool& IsGammaWindowOpen() = 0;
    virtual bool& IsLargeDisplayShown() = 0;
    virtual bool& IsSubWindowOpen() = 0;
    virtual bool& IsSwitchingToWaveformTab() = 0;
    virtual bool& JeitaContinuousRun() = 0;
    virtual double& JeitaFrequencyResolution() = 0;
    virtual int& JeitaSamplingCode() = 0;
    virtual std::vector<double>& JeitaSpectrumFrequencies() = 0;
    virtual wxTopTabButton*& JeitaTabButton() = 0;
    virtual FormLargeDisplay*& LargeDisplay() = 0;
    virtual wxPanel*& ListTrendRightPanel() = 0;
    virtual wxPanel*& MainPanel() = 0;
    virtual wxMainMeasureButton*& MeasureButton() = 0;
    virtual wxPanel*& MeasureButtonPanel() = 0;
    virtual ProbeSetting& Probe() = 0;
    virtual bool& RowSelectedByLabel() = 0;
    virtual MX_SDK::MXSDK*& Sdk() = 0;
    virtual MainTab& SelectedTab() = 0;
    virtual bool& SettingApplyFlag() = 0;
    virtual long& ShownListCount() = 0;
    virtual wxStatusPanel*& StatusPanel() = 0;
    virtual wxPanel*& TabPanel() = 0;
    virtual wxModalWindow*& TopModalWindow() = 0;
    virtual bool& ViewSwitching() = 0;
    virtual wxTopTabButton*& VrrTabButton() = 0;
    virtual std::vector<wxString>& VrrZoomOptions() = 0;
    virtual std::vector<wxString>& WaveformCieFilterNames() = 0;
    virtual bool& WaveformContinuousRun() = 0;
    virtual std::vector<wxString>& WaveformCurrentDataLabels() = 0;
    virtual wxPanel*& WaveformCurrentDataNewProbePanel() = 0;
    virtual wxPanel*& WaveformCurrentDataOldProbePanel() = 0;
    virtual std::vector<wxString>& WaveformFilterNamesJeita() = 0;
    virtual std::vector<wxString>& WaveformFilterNamesVesa() = 0;
    virtual wxPanel*& WaveformListTrendNewProbePanel() = 0;
    virtual wxPanel*& WaveformListTrendOldProbePanel() = 0;
    virtual std::vector<wxString>& WaveformStatLabels() = 0;
    virtual wxTopTabButton*& WaveformTabButton() = 0;

    // The common end of a tab's single or package run; showInfo closes the
    // run's info box.
    virtual void EndSingleFinish(bool checkRemoteMode, void (TabHost::*showInfo)(bool), bool& continuousRun) = 0;
    // Milliseconds from a result's start to its end.
    static long GetMeasurementSpeed(const wxDateTime& start, const wxDateTime& end);
    // The continuous run's time of the newest kept result.
    template <class Record>
    void ShowNewestRunTime(const std::vector<Record>& kept);

protected:
    ~TabHost() = default;
};

template <class Record>
inline void TabHost::ShowNewestRunTime(const std::vector<Record>& kept)
{
    double seconds = 0.0;
    const bool hasNewest = NewestKeptSeconds(kept, session()._continueCurrentCount, seconds);
    ShowContinuousRunTime(hasNewest, seconds);
}

}  // namespace Chroma
