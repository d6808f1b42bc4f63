// The program's main window: the five measurement tabs, the tab bar with the
// device, probe and status fields, the control panel and the measure button.
// One instance per process, built hidden by the application object before an
// instrument is chosen; it borrows the SDK wrapper for every instrument
// access.
//
// The class is split over several sources by area: construction and the
// window-level handlers (FormMain.cpp), the window tree (FormMainPanels.cpp),
// the control panel (FormMainControlPanel.cpp), the mode choice and the
// button states (FormMainButtonStates.cpp), the start-up device selection
// (FormMainDeviceSelection.cpp), USB hot-plug (FormMainHotPlug.cpp) and the
// disconnection (FormMainDisconnect.cpp), the instrument state and status texts
// (FormMainDeviceState.cpp), the settings-file sections and the luminance
// unit (FormMainConfig.cpp), the settings dialog (FormMainSettingsOpen.cpp),
// the sub-windows, manual and About (FormMainSubWindows.cpp), closing
// (FormMainClose.cpp), what the window does for its tabs across them
// (FormMainTabServices.cpp), and in measurement/ the single
// measurements (FormMainSingleMeasure.cpp), the continuous runs and their
// display refresh (FormMainContinuous*.cpp), the interval runs and their
// display refresh (FormMainInterval.cpp, FormMainIntervalRefresh.cpp), the
// package runs (FormMainPackage.cpp), the stop's wait
// (FormMainWaitUIUpdate.cpp), the thread-event dispatch
// (FormMainThreadEvents.cpp), the measure button with the dispatch by mode
// (FormMainMeasureDispatch.cpp) and the interval and package parameters
// (FormMainRunParameters.cpp).
//
// Each measurement tab's contents are a view of their own (tabs/<tab>/),
// owned by the window and reached through colourTab() .. vrrTab(). A run
// drives the view of its own tab as a TabView (View()): the tab's start of
// each run kind, its finish, its refresh and the end after an error.
//
// Instance members are used on the GUI thread only. What the measurement
// workers share (result lists, run state, counters, run serials) is the
// window's MeasurementSession.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <wx/bitmap.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/string.h>
#include <wx/thread.h>

#include "core/AppConfigRecords.h"
#include "core/BtnStatusCodes.h"
#include "core/DeviceDataExpanded.h"
#include "core/FlickerMeasureData.h"
#include "core/MainTab.h"
#include "core/MeasureData.h"
#include "core/ProbeSetting.h"
#include "core/WaveformData.h"
#include "graphs/AxisScale.h"
#include "graphs/SetupCromaChart.h"
#include "measurement/MeasurementSession.h"
#include "measurement/ResultCopies.h"
#include "measurement/SubWindowHost.h"
#include "measurement/TabHost.h"
#include "settings/SettingsHost.h"
#include "tabs/DataGrids.h"
#include "tabs/GraphMenus.h"
#include "tabs/RangeDataSelection.h"
#include "tabs/colour/ColourTab.h"
#include "tabs/fma/FmaTab.h"
#include "tabs/jeita/JeitaTab.h"
#include "tabs/vrr/VrrTab.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/RemoteModeCheck.h"
#include "widgets/wxCustomFrame.h"

class ColorWindowControlPanel;
// The information and probe-selection windows are outside the namespace.
class FormInfo;
class FormSelectProbe;
class wxAboutButton;
class wxBoxSizer;
class wxChildFocusEvent;
class wxChoice;
class wxControlButton;
class wxCustomButton;
class wxCustomCheckBox;
class wxCustomGrid;
class wxCustomMessageBox;
class wxCustomRadioButton;
class wxCustomStaticText;
class wxCustomTextCtrl;
class wxDataTabButton;
class wxDeviceInfoPanel;
class wxImage;
class wxFile;
class wxMainMeasureButton;
class wxManualButton;
class wxModalWindow;
class wxPanel;
class wxRoundedPanel;
class wxScrolledWindow;
class wxSelectProbeButton;
class wxStaticBitmap;
class wxStaticText;
class wxStatusBarSeparatorPanel;
class wxStatusPanel;
class wxTextDataObject;
class wxBitmapDataObject;
class wxTimer;
class wxTimerEvent;
class wxCustomMessageBox;
class wxMouseEvent;
class wxTopTabButton;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

enum class BtnControl;
enum class ListSaveOutcome;
struct BtnStatusInput;
struct SaveFailure;
class FormAbout;
class FormCalib;
class FormColorVolume;
class FormGamma;
class FormLargeDisplay;
class FormReadData;
class FormSetting;
class StartupSearch;
struct DeviceSearchResult;
using ::FormInfo;
using ::FormSelectProbe;

class FormMain : public wxCustomFrame, public SubWindowHost, public SettingsHost, public TabHost {
public:
    using Device = MX_SDK::tagMXSDK2DeviceDataExpanded;

    // Window ids.
    static constexpr int ID_MEAS_PARAM_TEXT1 = 10001;
    static constexpr int ID_MEAS_PARAM_TEXT2 = 10002;
    static constexpr int ID_MEASURE_BUTTON = 10004;
    static constexpr int ID_ZERO_CAL_BUTTON = 10005;
    static constexpr int ID_SETTINGS_BUTTON = 10006;
    static constexpr int ID_READ_DATA_BUTTON = 10007;
    static constexpr int ID_USER_CAL_BUTTON = 10008;
    static constexpr int ID_GAMMA_BUTTON = 10009;
    static constexpr int ID_COLOR_TAB = 10010;
    static constexpr int ID_JEITA_TAB = 10011;
    static constexpr int ID_FMA_TAB = 10012;
    static constexpr int ID_WAVEFORM_TAB = 10013;
    static constexpr int ID_SELECT_PROBE_BUTTON = 10014;
    static constexpr int ID_MANUAL_BUTTON = 10015;
    static constexpr int ID_ABOUT_BUTTON = 10016;
    static constexpr int ID_COLOR_VOLUME_BUTTON = 10018;
    static constexpr int ID_VRR_TAB = 10019;
    static constexpr int ID_TAB_PANEL = 6002;
    static constexpr int ID_PANEL_6004 = 6004;
    static constexpr int ID_JEITA_CURRENT_DATA_PANEL = 12018;
    static constexpr int ID_TIMER_CONTINUOUS = 6086;
    static constexpr int ID_TIMER_INTERVAL_CURRENT = 6087;
    static constexpr int ID_TIMER_INTERVAL_LIST = 6088;
    static constexpr int ID_TIMER_DISABLE_UI = 6089;
    using TabHost::ID_CHROMA_COMBO;
    // Thread events of the main window (OnMessage). The workers' events
    // 6097 to 6102 carry their run's serial in the long value.
    using SettingsHost::ID_MSG_SDK_ERROR;
    static constexpr int ID_MSG_RECONNECT = 6094;
    static constexpr int ID_MSG_SINGLE_STOP = MeasurementSession::ID_MSG_SINGLE_STOP;
    static constexpr int ID_MSG_INTERVAL_STOP = MeasurementSession::ID_MSG_INTERVAL_STOP;
    static constexpr int ID_MSG_PACKAGE_STOP = MeasurementSession::ID_MSG_PACKAGE_STOP;
    static constexpr int ID_MSG_MEASURE_ERROR = MeasurementSession::ID_MSG_MEASURE_ERROR;
    static constexpr int ID_MSG_MEASURE_ERROR_CODE = MeasurementSession::ID_MSG_MEASURE_ERROR_CODE;
    static constexpr int ID_MSG_MEASURE_INFO = MeasurementSession::ID_MSG_MEASURE_INFO;
    // The zero-calibration check after the load.
    static constexpr int ID_MSG_ZERO_CAL_CHECK = 6105;
    static constexpr int ID_MSG_SELECT_DEVICE_ON_ARRIVAL = 6107;
    static constexpr int ID_MSG_DEVICE_DISCONNECTED = 6108;
    static constexpr int ID_MSG_DEVICE_CONNECTED = 6109;
    static constexpr int ID_MSG_UPDATE_DEVICE_LIST = 6110;
    static constexpr int ID_MSG_UPDATE_DEVICE_LIST_ON_REMOVE = 6111;
    static constexpr int ID_MSG_DISMISS_LARGE_DATA_DISPLAY = 6114;
    static constexpr int ID_MSG_CLOSE_MAIN_WINDOW = 6116;
    using TabHost::ID_DATA_SEL_FIRST;

    // Sizes of the window tree.
    static constexpr int kMainPanelWidth = 1340;
    static constexpr int kMainPanelHeight = 720;
    static constexpr int kMinFrameWidth = 720;
    static constexpr int kMinFrameHeight = 500;
    static constexpr int kScrollUnit = 5;

    // Builds the whole window hidden; the wrapper is borrowed, never deleted.
    FormMain(MX_SDK::MXSDK& sdk, const wxString& versionText, const wxSize& size);
    ~FormMain() override;

    // The measurement model: result lists, run state and the workers. Held
    // shared, so that what the close left of it can be looked at after the
    // window has gone.
    MeasurementSession& session() override { return *m_session; }
    const MeasurementSession& session() const override { return *m_session; }
    std::shared_ptr<const MeasurementSession> sessionOwner() const { return m_session; }

    // ---- Measurement tabs ------------------------------------------------
    // Each tab's view, made before the window tree that builds it and alive
    // as long as the window.
    ColourTab& colourTab() override { return *m_colourTab; }
    JeitaTab& jeitaTab() override { return *m_jeitaTab; }
    FmaTab& fmaTab() override { return *m_fmaTab; }
    WaveformTab& waveformTab() override { return *m_waveformTab; }
    VrrTab& vrrTab() override { return *m_vrrTab; }
    // The view of a tab, as a run drives it.
    TabView& View(MainTab tab);
    // What the tabs' result grids share: selection, comments, widths and
    // line deletion.
    DataGrids& dataGrids() override { return *m_dataGrids; }
    // The chart's and the colour and flicker graphs' menus, scales and
    // images.
    GraphMenus& graphMenus() override { return *m_graphMenus; }

    // ---- Start-up device selection -------------------------------------
    // Searches the USB instruments, lets the user choose instrument and
    // probe and opens it. True when it opened and its serial number could
    // be read.
    bool SelectDeviceOnStartup();
    // After a false SelectDeviceOnStartup: the user cancelled a selection
    // window, which is no failure.
    bool WasStartupChoiceCancelled() const { return m_startupChoiceCancelled; }
    // The start-up search begun before the window was built: the start-up
    // selection takes its result instead of searching.
    void AdoptStartupSearch(std::unique_ptr<StartupSearch> search);
    // One USB search that replaces both shared lists when it succeeds.
    // deviceCount: the bodies found (0 on failure). True when the number of
    // bodies or of probes differs from the lists held before.
    bool UpdateDeviceList(unsigned long& deviceCount, bool waitFirst, bool showInfo, bool keepRemoteMode,
                          bool closeDialogs, wxWindow* parent);
    // Instrument and probe from the current lists, asking where there is a
    // choice; a single multi-probe body is opened and its probes checked.
    bool SelectDeviceMain(long long& deviceId, int& probeNo);
    bool SelectDevice(long long& deviceId, int& probeNo, int& probeCount, wxString& probeSerial,
                      unsigned long deviceCount);
    // The device-selection window; -1 / -1 unless the user confirmed.
    bool ShowSelectDeviceWindow(long long& deviceId, int& probeNo);
    // The probe-selection window over the static probe list.
    bool GetSelectedBodyProbe(Device& body);
    // Shows the box with the main window's controls greyed; its code.
    int ShowMessageWithDisable(wxCustomMessageBox& box) override;
    // The caution box with one OK button; the texts are shown as given.
    void ShowErrorMessage(const wxString& message, const wxString& title);
    // ---- Loading the window after the instrument has been opened ---------
    // Finishes the window once at start-up: event target, defaults, timers,
    // context menus, the instrument's state and settings, the stored
    // configuration and the JEITA parameters; queues the zero-calibration
    // check. True when the window is ready to be shown.
    bool OnLoadMain();
    // The waveform conditions of the instrument into the waveform tab.
    void UpdateWAVEFORMSettingsOnLoad();
    // Index of the waveform sampling-number choice for a sampling number on
    // a circuit (1 flicker, 0 XYZ).
    static int WaveformSamplingNumberIndex(int samplingNumber, int circuit);
    // Timers of the runs, created by OnLoadMain and started by the runs.
    std::unique_ptr<wxTimer> intervalCurrentDataTimer;
    std::unique_ptr<wxTimer> intervalDataListTimer;
    std::unique_ptr<wxTimer> continuousUITimer;
    std::unique_ptr<wxTimer> disableUITimer;
    // Set while a run's refresh timers are to fire again: each is armed
    // once more only after its handler is done (see RearmRefresh).
    bool continuousRefreshOn = false;
    bool intervalRefreshOn = false;
    // The circuit the tab contents were last set up for.
    int lastAppliedCircuit = 1;
    // Zoom of the chromaticity chart in percent.
    int chromaZoomPercent = 100;
    // Read by the waveform and VRR graphs.
    int waveformZoomSelection = 5;
    // What the VRR graph's height leaves to the bars above it.
    int vrrGraphHeightReserve = 0;
    // Read from the instrument: the JEITA sampling step and its code.
    double jeitaFrequencyResolution = 1.0;
    int jeitaSamplingCode = 0;

    // ---- Display mode of the selected tab --------------------------------
    // Sends the display mode and the colour-or-flicker selection of the
    // selected tab; true when both were accepted.
    bool UpdateDisplayMode() override;

    // ---- Tab switching ----------------------------------------------------
    // Left-button-down of the five tab buttons (the event's id is the
    // button's); also called with a release of id 10010 and no object to
    // fall back to the colour tab. Other ids are ignored.
    void OnSwitchTab(wxMouseEvent& event);
    MainTab GetSelectedTab() override;
    // Only the colour tab can be used with this instrument and probe.
    bool IsColorTabOnly();
    // The large-value display is open.
    bool isLargeDisplayShown = false;
    // Loads the user weighting-factor file named in the settings once after
    // start-up; a failure falls back to the standard profile for good.
    void LoadWF();

    // ---- Measurement conditions -------------------------------------------
    // Checks the selected tab's conditions (on the waveform and VRR tabs
    // also writes them into the instrument); false after one error box.
    bool ValidateMeasParams();
    // Its waveform and VRR branches: read the tab's fields, check them and
    // write them into the instrument.
    bool ValidateWaveformMeasParams();
    bool ValidateVRRMeasParams();
    // Sends the selected flicker tab's parameters again. *errorShown becomes
    // true (never false) when a refused JEITA fixed frequency was shown.
    void UpdateMeasurementParams(bool* errorShown);
    void UpdateJEITAParams(bool* errorShown);
    void UpdateWaveformParams();
    void UpdateVRRFlickerParams();

    // ---- Target frequency of the synchronisation -------------------------
    // The frequency the instrument synchronises to, from its sync mode.
    // syncMode always receives the mode read (0 when the read fails).
    bool GetTargetFrequency(int& syncMode, double& frequencyHz) override;

    // ---- Information boxes ------------------------------------------------
    // A modal box with one OK button over the top window.
    void ShowInfoMessage(wxString text, wxString title);
    // Shows (replacing any shown) or removes the one non-modal box; the user
    // cannot close it.
    void ShowInfoMessage(bool show, wxString text, wxString label2, wxSize size);
    void ShowColorMeasInfoMessage(bool show) override;
    void ShowJeitaMeasInfoMessage(bool show) override;
    void ShowFMAMeasInfoMessage(bool show) override;
    void ShowWaveformMeasInfoMessage(bool show) override;
    void ShowVRRMeasInfoMessage(bool show) override;
    void ShowContinuousInfoMessage(bool show) override;
    void ShowIntervalInfoMessage(bool show) override;
    void ShowPackageInfoMessage(bool show) override;
    void ShowDataTransferInfoMessage(bool show) override;
    // Both texts of the shown non-modal box; nothing without one.
    void UpdateInfoMessage(wxString text, wxString label2);

    // ---- Instrument state and status panel -----------------------------
    // Examines the open instrument: capability flags, circuit, tabs and, on
    // a change of series, the waveform and VRR settings sections. False only
    // when the probe type cannot be read.
    bool UpdateDeviceState(bool keepControls, bool skipConfigSave);
    // Reads the instrument's settings into probeSetting and shows them;
    // false at the first required read that fails (what was shown stays).
    bool GetDeviceSetting();
    // Sets the flicker display modes of the circuit in use, then restores
    // the instrument's display mode.
    void UpdateDeviceCircuitState();
    // The only writers of the status strip, the device panel and the probe
    // button.
    void SetStatus(wxString text) override;
    void SetSyncModeStatus(wxString label, wxString value);
    void SetSpeedStatus(wxString text);
    void SetIntTimeStatus(wxString text);
    void SetFOSStatus(wxString text);
    void SetChannelStatus(wxString text);
    void SetDeviceTypeStatus(wxString text);
    void SetDeviceSerialNoStatus(wxString text);
    void SetProbeNoStatus(wxString text);
    void SetProbeTypeStatus(wxString text);
    void SetProbeSerialNoStatus(wxString text);
    // The next UpdateDeviceState examines the instrument as a new one.
    void SetCurrentSerial(wxString serial);
    // The probe in use measures only through the XYZ circuit.
    bool colorOnlyProbe = false;
    bool IsColorOnlyProbe() const override { return colorOnlyProbe; }
    int MeasuringCircuit() const override { return conditions()._circuit; }
    void ChooseMeasuringCircuit(int circuit) override;
    void ResetColorShutterMode() override { conditions().ColorShutterMode = 0; }
    // The series flag differs from the instrument examined before.
    bool isSeriesChanged = false;
    wxString probeSerialNoText;
    // The channel text the status strip shows outside the automatic
    // multi-channel mode.
    wxString channelStatusText;
    ProbeSetting probeSetting;

    // ---- Configuration persistence --------------------------------------
    // Applies the stored sections to the window and Settings once loaded.
    void ApplyAppConfig();
    // Stores the window's state into the in-memory sections.
    void SaveAppConfig();
    // Reads the instrument's unit again and converts the results held.
    void UpdateForLuminanceUnit();
    // 1 cd/m2, 0 fL.
    int GetLuminanceUnit() override;
    // Shows a VRR section of the connected series on the VRR tab.
    void ApplyVRRTabSection(const VRRTabConfig& section);
    // Fills the waveform tab's weighting choice for the flicker standard in
    // force (and the CIE filters when asked), keeping the selected index
    // where it still exists.
    void RefillWaveformWeightingNames(bool withCieFilters);
    SetupCromaChart chromaChartSetup;

    // ---- Probe-related controls in the body-only state ------------------
    void SwitchToBodyOnlyState(bool bodyOnly, bool keepButtons);
    void EnableBodyOnlyFeatures(bool enable);
    // The channel field: automatic multi-channel text or the channel.
    void UpdateChPanel();

    // ---- Title of the selected tab --------------------------------------
    // The translated title of the tab whose button is selected; empty when
    // none is.
    wxString GetSelectedTabString() override;

    bool Destroy() override;
    // Shows the frame; the graphs resized while it was hidden are drawn.
    bool Show(bool show = true) override;

    // ---- Window level ---------------------------------------------------
    bool InitializeComponent(wxSize size);
    // Sizes the frame from the client area of its display and centres it.
    void SetDefaultWindowSize();
    // The frame size SetDefaultWindowSize gives for a client area.
    static wxSize DefaultWindowSizeFor(const wxSize& clientArea);
    // Index of the display that holds most of the frame (0 when none does).
    int GetFrameDisplay() const;
    // The parent for message boxes: the modal sub-window while it is shown,
    // else this window.
    wxWindow* GetTopWindow() const;
    // Whether a context menu may open now.
    bool ShouldPopupMenu() const override;
    void OnExit(wxCommandEvent& event);
    void OnKeyDownIgnore(wxKeyEvent& event);
    void OnKeyEvent(wxKeyEvent& event);
    void DoNothing(wxMouseEvent& event);
    void OnScrolledWindowChildFocus(wxChildFocusEvent& event);
    void OnWindowFocus(wxPaintEvent& event);
    // What every paint of the frame checks: a move to a display of another
    // resolution.
    void CheckDisplayChange();

    // ---- Window tree ----------------------------------------------------
    void InitializeTabPanel(wxPanel* parent);
    void InitializeCenterPanel(wxPanel* parent);
    void InitializeCurrentDataLeftPanel(wxPanel* parent);
    void InitializeCenterRightPanel(wxPanel* parent);
    void InitializeListTrendRightPanel(wxPanel* parent);
    bool InitializeControlPanel(wxPanel* parent);
    // The grey bar the tab contents put between fields; label is not used.
    wxPanel* CreateBar(wxPanel* parent, wxStaticText* label) override;
    void common_MouseWheel(wxMouseEvent& event) override;
    void OnPanelClick(wxMouseEvent& event);
    // The main panel is 1340 x 720, or larger where its rows need more for
    // their measured texts; the scrolled window then scrolls over it.
    void FitMainPanel();
    // Shows the tab's current-data panel (list/trend panel) and hides the
    // others; on the waveform tab only the connected series' panel counts.
    void ShowCurrentData(MainTab tab) override;
    void ShowDataListGraph(MainTab tab) override;

    // ---- Timers of the static event table (the measurement runs) --------
    void Tm_IntervalCurrentDataUpdate(wxTimerEvent& event);
    void Tm_IntervalDatalistUpdate(wxTimerEvent& event);
    void Tm_ContinuousUIUpdate(wxTimerEvent& event);
    void Tm_DisableUI(wxTimerEvent& event);

    // ---- CSV save protocol --------------------------------------------------
    // Asks for the target; ".csv" is appended to a name without extension.
    // The controls stay disabled when the user confirmed.
    bool GetCsvFilePath(wxString& path, wxString defaultName) override;
    // The target can be written; else a box that names the file and why
    // not. Gives the controls back in both cases.
    bool CheckFileCanBeSaved(wxString& path) override;
    // The box of a list save that failed, naming the file and why, and the
    // controls back; nothing for a save, a cancel or a refused target
    // (whose box came with the test). True when the file was saved.
    bool ReportListSave(ListSaveOutcome outcome, const SaveFailure& failure) override;
    // The information box that stands while a list is written.
    void ShowSaveToCsvInfoMessage(bool show) override;
    // One list save from the release on its button to the closed files:
    // the no-data box, the file name, the lock, the target test and the
    // writer on a thread of its own, each failure with its message.
    void SaveListToCsv(wxCustomButton* button, bool hasData, const wxString& noDataTitle, const wxString& defaultName,
                       const std::function<bool(wxFile&)>& writer) override;
    // ---- Stored results other windows ask about ---------------------------
    // The gamma data store holds no record (the colour list is not read).
    bool IsGammaListEmpty() const override;
    // The JEITA/VESA list is empty (the FMA list does not count).
    bool IsFlickerTabEmpty();

    // ---- What the sub-windows reach of this window -----------------------
    wxWindow* HostWindow() override { return this; }

    // ---- TabHost ----
    SetupCromaChart& ChromaChartSetup() override { return chromaChartSetup; }
    int& ChromaZoomPercent() override { return chromaZoomPercent; }
    bool& ClearListAtIntervalStart() override { return clearListAtIntervalStart; }
    bool& ColorContinuousRun() override { return colorContinuousRun; }
    int& ColorMode() override { return colorMode; }
    std::vector<wxString>& ColorTableColumnTitles() override { return colorTableColumnTitles; }
    std::vector<MX_SDK::ColorMeasureData>& ColorTrendBuffer() override { return colorTrendBuffer; }
    ColorWindowControlPanel*& ColorWindowControl() override { return colorWindowControl; }
    long& ContinueShownCount() override { return continueShownCount; }
    bool& FmaContinuousRun() override { return fmaContinuousRun; }
    std::vector<wxWindow*>& GraphImages() override { return graphImages; }
    bool& IsClosing() override { return isClosing; }
    bool& IsColorVolumeWindowOpen() override { return isColorVolumeWindowOpen; }
    bool& IsGammaWindowOpen() override { return isGammaWindowOpen; }
    bool& IsLargeDisplayShown() override { return isLargeDisplayShown; }
    bool& IsSubWindowOpen() override { return isSubWindowOpen; }
    bool& IsSwitchingToWaveformTab() override { return isSwitchingToWaveformTab; }
    bool& JeitaContinuousRun() override { return jeitaContinuousRun; }
    double& JeitaFrequencyResolution() override { return jeitaFrequencyResolution; }
    int& JeitaSamplingCode() override { return jeitaSamplingCode; }
    std::vector<double>& JeitaSpectrumFrequencies() override { return jeitaSpectrumFrequencies; }
    wxTopTabButton*& JeitaTabButton() override { return jeitaTabButton; }
    FormLargeDisplay*& LargeDisplay() override { return largeDisplay; }
    wxPanel*& ListTrendRightPanel() override { return listTrendRightPanel; }
    wxPanel*& MainPanel() override { return mainPanel; }
    wxMainMeasureButton*& MeasureButton() override { return measureButton; }
    wxPanel*& MeasureButtonPanel() override { return measureButtonPanel; }
    ProbeSetting& Probe() override { return probeSetting; }
    bool& RowSelectedByLabel() override { return rowSelectedByLabel; }
    MX_SDK::MXSDK*& Sdk() override { return sdk; }
    MainTab& SelectedTab() override { return selectedTab; }
    bool& SettingApplyFlag() override { return settingApplyFlag; }
    long& ShownListCount() override { return shownListCount; }
    wxStatusPanel*& StatusPanel() override { return statusPanel; }
    wxPanel*& TabPanel() override { return tabPanel; }
    wxModalWindow*& TopModalWindow() override { return topModalWindow; }
    bool& ViewSwitching() override { return viewSwitching; }
    wxTopTabButton*& VrrTabButton() override { return vrrTabButton; }
    std::vector<wxString>& VrrZoomOptions() override { return vrrZoomOptions; }
    std::vector<wxString>& WaveformCieFilterNames() override { return waveformCieFilterNames; }
    bool& WaveformContinuousRun() override { return waveformContinuousRun; }
    std::vector<wxString>& WaveformCurrentDataLabels() override { return waveformCurrentDataLabels; }
    wxPanel*& WaveformCurrentDataNewProbePanel() override { return waveformCurrentDataNewProbePanel; }
    wxPanel*& WaveformCurrentDataOldProbePanel() override { return waveformCurrentDataOldProbePanel; }
    std::vector<wxString>& WaveformFilterNamesJeita() override { return waveformFilterNamesJeita; }
    std::vector<wxString>& WaveformFilterNamesVesa() override { return waveformFilterNamesVesa; }
    wxPanel*& WaveformListTrendNewProbePanel() override { return waveformListTrendNewProbePanel; }
    wxPanel*& WaveformListTrendOldProbePanel() override { return waveformListTrendOldProbePanel; }
    std::vector<wxString>& WaveformStatLabels() override { return waveformStatLabels; }
    wxTopTabButton*& WaveformTabButton() override { return waveformTabButton; }
    void SetChildWindowOpen(bool open) override { wxCustomFrame::SetChildWindowOpen(open); }
    void EnableFrameButtons(bool enable) override;
    bool& ColorModeLabelProcessing() override { return _colorModeLabelProcessing; }
    std::atomic<bool>& MeasurementInterrupted() override { return isMeasurementInterrupted; }
    bool IsDeviceRemoved() const override { return isDeviceRemoved; }
    void ClearColorGammaData() override;
    void RedrawColorGraphs(bool chart) override;
    void Add_GammaData(MX_SDK::ColorMeasureData data, bool redrawTrend) override;
    void AutoSize_ColorDataList() override;
    void Format_ColorDataList(bool all) override;

    // ---- Tab bar and control services of the tabs -------------------------
    void EnableFlickerTab(bool enable);
    void EnableGamma(bool enable);
    void EnableWaveformTab(bool enable);
    // Auto-sizes the current tab's grid columns the user has not resized.
    void ManualColumnResize() override;

    // ---- Zero calibration and the remote-mode check ----------------------
    void OnClickZeroCal(wxMouseEvent& event);
    // Runs the instrument's zero calibration under an information window;
    // true when the instrument reported success.
    bool PerformZeroCal(bool relabel);
    // Before a measurement whose controls stay disabled with btnCode: true
    // when it may go on.
    bool CheckZeroCalibration(int btnCode);
    // Whether the instrument is still in remote mode, asked on a thread of
    // its own; waits at most about 2 s (2.7 s with a display-probe body) and
    // greys the controls after 300 ms.
    bool CheckRemoteModeWithDisable() override;
    RemoteModeCheck remoteModeCheck;
    // Starts body on a thread counted in the session's _runningThreadCount,
    // lowered after body as the thread's last act; 0, else the error.
    int StartCountedThread(std::function<void()> body);
    // Waits, yielding without user input and thread events, until no thread
    // counted in the session's _runningThreadCount is left; the close calls
    // it before the wrapper goes.
    void WaitForRunningThreads();
    // Set by Tm_DisableUI when it greyed the controls during a check.
    bool uiDisabledByRemoteCheck = false;

    // ---- Graph images' hover texts ---------------------------------------
    // Removes the tool tips of the graph images, so that none stays over a
    // sub-window or an information window.
    void UnsetToolTips();
    // The graph images with a hover text (the chromaticity chart, the colour,
    // JEITA/VESA and FMA trend graphs, the JEITA/VESA current-data graphs);
    // each tab adds its images when it makes them.
    std::vector<wxWindow*> graphImages;

    // ---- Measurement errors ----------------------------------------------
    // ID_MSG_MEASURE_ERROR: the SDK error of a run, ended by its tab.
    void DisplayMeasureError(int code);
    // A run's SDK error that says its port went away under it (the SDK closes
    // the port of an unplugged instrument): taken as the loss of the
    // instrument in use, as the hot-plug hook takes it; true when it was.
    bool NoticeLostPort(int code);
    // Ends the continuous or interval run that a loss of the instrument
    // found going, with every result it stored: a run that waits between
    // measurements would not notice the loss before its next one.
    void EndRunAfterLoss();
    void DisplaySdkError(int code) override;
    // The per-measurement code a run ended with.
    void DisplaySdkMeasureError(int code);
    // ID_MSG_SDK_ERROR: a text another thread posted; value -2 makes the box
    // a disconnect notice.
    void DisplaySdkErrorMessage(wxString text, long value);
    // ID_MSG_MEASURE_ERROR_CODE: into the information box of a continuous
    // or interval run.
    void UpdateMeasureErrorCodeMessage(int code);
    void GetMeasurementErrorMessage(int code, wxString& text, bool withCodeLine) override;
    wxString GetER20MessageString(double lower, double upper, bool withCodeLine);
    // The tab error routines' common part: the box, then the run's end.
    void DisplayTabError(MainTab tab, int code) override;
    // The loss of the instrument broke off a run: its error boxes stay
    // silent. Shared with the workers.
    std::atomic<bool> isMeasurementInterrupted{false};

    // ---- Measurement-mode controls and button states --------------------
    // Selection handler of measModeChoice: MeasModeSelected(selection).
    void OnMeasModeChoice(wxCommandEvent& event);
    // Applies a mode (0 single, 1 continuous, 2 interval, 3 package) to the
    // two parameter fields and stores it in measMode.
    void MeasModeSelected(int mode);
    // Both parameter fields, their labels white when enabled, grey when not.
    void EnableIntervalPanel(bool enable);
    // Offers the package item (box-type bodies only) or withdraws it,
    // falling back to single mode when it was selected.
    void EnablePackageMode(bool enable);
    // Disables the controls before an operation and enables them after it;
    // code (1 to 15) names the operation, force lets an enable request
    // through while a box is open.
    void BtnStatus(bool enable, int code, bool force) override;

    // ---- Thread-event dispatch -------------------------------------------
    // The one handler of every thread event posted to this window.
    void OnMessage(wxThreadEvent& event);
    // An id no routine handles: the dialogs close and the user is told.
    void DefaultEventThreadHandler(wxThreadEvent& event);

    // ---- USB hot-plug and disconnection ----------------------------------
    // The hooks of the USB watch. They may run inside any loop or yield, so
    // they only set flags and post events. OnDeviceRemoved is true when the
    // instrument in use went.
    bool OnDeviceRemoved(wxString usbSerial) override;
    bool OnDeviceArrived(wxString usbSerial) override;
    // ID_MSG_DEVICE_CONNECTED: an arrival outside the start-up selection.
    void DeviceConnected();
    // ID_MSG_SELECT_DEVICE_ON_ARRIVAL: search, choose, then ID_MSG_RECONNECT.
    void SelectDeviceOnArrival();
    // ID_MSG_DEVICE_DISCONNECTED; reason 437: the instrument left remote
    // mode, -1 otherwise.
    void DeviceDisconnected(int reason);
    // ID_MSG_UPDATE_DEVICE_LIST_ON_REMOVE.
    void UpdateDeviceListOnRemove();
    // ID_MSG_UPDATE_DEVICE_LIST: refreshes an open device-selection window
    // or closes a probe-selection window whose body went; true when a
    // device-selection window was refreshed or closed.
    bool UpdateMxDeviceList();
    // A body of DeviceDataList has this serial number.
    bool IsDeviceInList(wxString serial);
    // Drops the connection after a loss.
    void Disconnect();
    // The windows and controls in the disconnected state.
    void UpdateForDisconnect();
    // The gamma window after a cancelled run: acts only on a pending loss.
    void CheckForDisconnect(bool showMessage) override;
    // The settings window drops the instrument.
    void ForceDisconnectDevice();
    // The settings button without an instrument: the device-selection
    // window, then ID_MSG_RECONNECT.
    void SelectDeviceOnDisconnectState();
    // The loss now handled was reported as a loss of remote mode.
    bool isRemoteModeLost = false;
    // The newest ID_MSG_SDK_ERROR that came while the gamma window measured,
    // shown once it no longer does.
    bool hasKeptSdkError = false;
    wxString keptSdkErrorText;
    long keptSdkErrorValue = -1;
    // Posts the kept ID_MSG_SDK_ERROR again, when there is one.
    void DispatchKeptSdkError();

    // ---- Single measurement ----------------------------------------------
    // The start of a single run of each tab, and its finish once the
    // worker's event has arrived; FinishSingle is given the run's tab.
    void FinishSingle(MainTab tab);
    // The test-colour panel's controls and, where the tab asks, the close
    // button of the large-value display, usable while a measurement runs.
    void EnableRunControls(bool withLargeDisplay) override;
    // What a waveform start clears: the tab, with the settings of the stored
    // results' circuit when it differs; on the flicker circuit only the
    // luminance series drawn when the previous circuit was another.
    void ClearWaveformTabForRun(int previousCircuit) override;
    // What every worker start does first: the target frequency (written
    // back on the MX-9 series in INT sync); the JEITA sample count.
    int PrepareWorkerStart(double& frequency);
    // No thread could be started: the run ends as a failed measurement
    // would, through ID_MSG_MEASURE_ERROR with code.
    void FailWorkerStart(long serial, int code);
    // What a worker of a run started now reads of the window's conditions,
    // copied on this thread.
    MeasurementRun NewRun(long serial, double targetFrequency, int sampleCount) const;
    // Starts the session's worker on a thread of its own with a copy of
    // run, which becomes the session's run; FailWorkerStart when no thread
    // could be started or the session refused a second worker.
    using Worker = void (MeasurementSession::*)(MX_SDK::MXSDK*, wxEvtHandler*, MeasurementRun);
    void LaunchWorker(Worker worker, const MeasurementRun& run);
    // Sets SingleFlg and starts the worker of selectedTab, detached.
    void StartDetachedSingleMeasureThread() override;
    // The first tab whose button is selected, in the order colour, JEITA,
    // FMA, waveform, VRR; false when none is.
    bool FirstSelectedTab(MainTab& tab) const;
    // ID_MSG_SINGLE_STOP: finishes the run through the tab it was started
    // for.
    void StopSingleMeasurement();
    // What every finishing call does before and after the tab's display:
    // the run's end and the shutter; then the remote-mode check where the
    // tab asks it, the box, the controls and the run's per-measurement code.
    void BeginSingleFinish() override;
    void EndSingleFinish(bool checkRemoteMode, void (TabHost::*showInfo)(bool), bool& continuousRun) override;
    // Opens (before) or closes (after a measurement) the shutter of an
    // MX-9 series instrument set to keep it closed; waits, yielding without
    // thread events.
    void SetMeasurementShutter(ShutterMode mode) override;
    using TabHost::GetMeasurementSpeed;
    // The valid JEITA spectrum frequencies; a JEITA run's newest list
    // replaces them when it ends.
    std::vector<double> jeitaSpectrumFrequencies;
    // Drops the graph-history entries of the VRR results the workers dropped.
    void TrimVRRGraphHistory() override;
    // Set when a continuous run starts on the tab, cleared when a single run
    // of the tab ends (waveform and VRR share one).
    bool colorContinuousRun = false;
    bool jeitaContinuousRun = false;
    bool fmaContinuousRun = false;
    bool waveformContinuousRun = false;
    // The tab's trend graph is shown (its list-and-trend or trend-only
    // data-view tab is selected).
    bool IsTrendGraphVisible(MainTab tab) const override;
    // The large-value display's close request (refused while a child window
    // is open) and its own close button (event 6114, never refused): the
    // display goes for good and the expand button is released.
    void OnLargeDsp_Close(wxCloseEvent& event) override;

    // ---- Measure button and dispatch by mode -----------------------------
    // Release of the measure button (Ctrl+M presses the button and sends
    // the same release): a click when the button shows pressed.
    void OnClickMeasure(wxMouseEvent& event);
    // The checks every measurement starts with, then the mode's dispatcher;
    // with a continuous or interval run going, the press stops it.
    void PerformMeasure();
    void SingleMeasurements();
    void ContinuousMeasurements();
    void IntervalMeasurements();
    void PackageMeasurements();
    // Asks whether the shown tab's list may be cleared (only when it has
    // rows); text is already translated. False on No or when the interface
    // lost the instrument meanwhile.
    bool ConfirmToClearData(wxString text);
    // True, after telling the user, when the shown colour, JEITA/VESA or
    // FMA list holds kDataListCapacity rows or more.
    bool IsDataListFull();
    // The most rows the colour, JEITA/VESA and FMA lists hold.
    static constexpr long kDataListCapacity = 40000;
    // A grid's rows; 0 for a grid not made.
    static long GridRows(wxCustomGrid* grid);
    // The tab's single start, or with SingleFlg set the finish of the run's
    // own tab.
    void StartOrFinishSingle(MainTab tab);
    // The tab's continuous start, or with ContinueFlg set the stop of the
    // run's own tab.
    void StartOrStopContinuous(MainTab tab);
    // The tab's interval start, or with IntervalFlg set the finish of the
    // run's own tab.
    void StartOrFinishInterval(MainTab tab);
    // The UI-state code of a measurement mode (BtnStatus).
    static int MeasModeBtnCode(int mode);
    // Puts the controls back after a refused start of that code, and into
    // the disconnected state when the interface lost the instrument.
    void RestoreAfterRefusal(int code);

    // ---- Interval and package parameters -----------------------------------
    // Both fields valid for an interval run on the selected tab; stores the
    // values below. False after one error box.
    bool CheckIntervalParameters();
    // The start confirmation; true on OK with the instrument still shown
    // connected.
    bool ConfirmToStartIntervalMeas();
    // The package count valid and fitting the list; false after one error
    // box, or silently on a tab without package mode.
    bool CheckPackageParameter();
    bool ConfirmToStartPackageMeas();
    // The rows of the selected tab's list and the most one interval run may
    // take there.
    void IntervalListRowsAndLimit(long& rows, long& limit);
    // Accepted by the checks, read by the interval and package runs.
    long intervalCount = 0;
    long intervalSeconds = 0;
    // The run would take the list past its limit.
    bool intervalExceedsList = false;
    // The user agreed to clearing the list; the interval start clears it.
    bool clearListAtIntervalStart = false;
    long packageCount = 0;
    // Where the interval refresh continues the list.
    long shownCurrentCount = 0;
    long shownListCount = 0;

    // ---- Continuous measurement -------------------------------------------
    // The start of a continuous run of each tab, and its finish (the hold
    // button, or the tab's error routine): the stop and the move of the
    // kept results into the tab's grid. FinishContinuous is given the run's
    // tab.
    void FinishContinuous(MainTab tab);
    // Resets the run state, takes a run serial and starts the worker of
    // selectedTab, detached.
    void StartDetachedContinuousMeasureThread();
    // The results a continuous run keeps per list (one on the waveform tab).
    static constexpr long kContinueKeep = MeasurementSession::kContinueKeep;
    // Parts of the five toggles: the hold-button label and the busy status;
    // the test-colour panel, the worker and the refresh; the stop up to the
    // closed shutter; the boxes around the move into the grid; the newest
    // result's time (or the ready status); the button and controls back and
    // the run's per-measurement code.
    void BeginContinuousRun() override;
    void LaunchContinuousRun(bool withLargeDisplay) override;
    void BeginContinuousStop() override;
    void BeginTransferToGrid() override;
    void ShowContinuousRunTime(bool hasNewest, double seconds) override;
    using TabHost::ShowNewestRunTime;
    void EndContinuousStop(bool closeInfoAfterControls) override;
    // The graphs a JEITA/VESA and a waveform stop redraw, and the waveform
    // spectrum of the newest result at a size.
    void RedrawContinuousJeitaWaveform() override;
    void RedrawContinuousWaveformGraphs() override;
    wxBitmap DrawWaveformSpectrum(MX_SDK::Waveform_MeasureData& newest, std::vector<double>& frequencies,
                                  const wxSize& size) override;

    // ---- Continuous display refresh ---------------------------------------
    // The bookkeeping of a run, then the 10 ms timer.
    void StartContinuousUIUpdate();
    void StopContinuousUIUpdate();
    // The tab's results from continueShownCount up to count - 1, then what
    // the tab redraws once per tick.
    // Returns once the worker has ended and every running refresh has shown
    // everything; yields meanwhile without thread events, with the measure,
    // close and data-view buttons disabled.
    void WaitUIUpdate();
    bool isContinuousUIUpdating = false;
    bool isContinuousUIUpdateFinished = true;
    long continueShownCount = 0;
    long continueHandledMeasureCount = 0;
    bool isContinueListFull = false;
    int continueListLimit = 100;
    std::vector<MX_SDK::ColorMeasureData> colorTrendBuffer;
    // Set by the interval refresh once it has shown everything of its run;
    // set outside interval runs.
    bool _isCurrentDataUpdateFinished = true;
    bool _isDataListUpdateFinished = true;

    // ---- Interval measurement ---------------------------------------------
    // The start of an interval run of each tab; FinishInterval ends the run
    // of the tab it is given (after completion, a stop by the user or an SDK
    // error).
    void FinishInterval(MainTab tab);
    // Interval runs: the common start after the tab's preparation, the
    // common finish, the speed figure of the finished run, and what every
    // call of a toggle does last.
    void StartIntervalRun(MainTab tab) override;
    void FinishIntervalRun(MainTab tab);
    void ShowIntervalSpeed(MainTab tab);
    void EndIntervalToggle(MainTab tab) override;
    // The status count of a run: results of the run and intervalCount.
    void SetIntervalCountStatus(long results) override;
    // ID_MSG_INTERVAL_STOP: finishes the run through the tab it was started
    // for, then closes the close-warning box the user opened during it.
    void StopIntervalMeasurement();
    // Sets IntervalFlg, takes the run's serial and starts the worker of
    // selectedTab, detached.
    void StartDetachedIntervalMeasureThread();
    // Start of a VRR run.
    wxDateTime intervalStartTime;
    // The box the close request showed during a run, while it is up.
    wxCustomMessageBox* closeWarningBox = nullptr;
    bool isCloseWarningBoxClosed = false;

    // ---- Interval display refresh -----------------------------------------
    // Starts the two 30 ms timers (current data, then list); stops them.
    void StartIntervalUIUpdate();
    void StopIntervalUIUpdate();
    // The newest result of the tab up to count k, and the status count.
    // The rows from shownListCount up to k into the tab's grid.
    // One of the two handlers is at work.
    bool isIntervalUIUpdating = false;

    // ---- Package measurement ----------------------------------------------
    // The start of a package run, and its finish: the new results into the
    // tab and the controls back. FinishPackage is given the run's tab.
    void FinishPackage(MainTab tab);
    // Sets PackageFlg and starts the shown tab's worker, detached; on a
    // tab without package runs it clears the flag again and starts nothing.
    void StartDetachedPackageMeasureThread() override;
    // ID_MSG_PACKAGE_STOP: finishes the run through the tab it was started
    // for.
    void StopPackageMeasurement();
    // The tab's package start (colour and FMA only), or with PackageFlg set
    // the finish of the run's own tab.
    void StartOrFinishPackage(MainTab tab);

    // ---- Colour data-view buttons (tab switching) -----------------------
    // The colour tab's five display-mode buttons.
    void EnableColorDataTab(bool enable);

    // ---- Probe button (probe selection) ---------------------------------
    // Usable only on a box-type body with probes.
    void SetProbeButtonEnabled(bool enable);
    // Release of the probe button: another probe of the body, with the
    // settings carried over to it.
    void OnSelectProbe_Click(wxMouseEvent& event);
    // After a reconnection: asks whether the previous probe's settings are
    // sent again (sameDevice: the same instrument and probe are back).
    void ApplyPreviousProbeSetting(bool sameDevice);
    void UpdateSelectedBodyProbe(int probeNo);
    int getSelectedProbe() const { return selectedBodyProbeNo; }
    // The probe argument of the shutter calls: -1 for the body alone, 1
    // when no probe number is set.
    int GetConnectedProbeNo() const;
    // The waveform tab's frequency label and field (MX-9 series layout) and,
    // withVRR, the VRR sampling frequency with its ranges, for the circuit
    // now in use.
    void ResetSamplingFieldsForCircuit(bool withVRR);

    // ---- Reconnection -----------------------------------------------------
    // ID_MSG_RECONNECT: opens the instrument again under an information box
    // and brings the window and the open sub-window back; a failure is told.
    void Reconnect(long long deviceId, int probeNo);
    // Clears isReconnecting and wakes the main loop.
    void EndReconnection();
    // Enables or disables the gamma or colour-volume window shown modally.
    void SetEnabledTopWindow(bool enable);
    // The information box of the reopen, or null.
    FormInfo* reconnectInfoWindow = nullptr;
    // The new-instrument message has been shown.
    bool isNewDeviceNotified = false;

    // ---- Borrowed services and identity ---------------------------------
    MX_SDK::MXSDK* sdk;
    std::shared_ptr<MeasurementSession> m_session = std::make_shared<MeasurementSession>();
    wxString versionText;

    // ---- Window skeleton ------------------------------------------------
    wxScrolledWindow* mainScrolledWindow = nullptr;
    wxBoxSizer* mainScrolledSizer = nullptr;
    wxPanel* mainPanel = nullptr;
    wxBoxSizer* mainPanelSizer = nullptr;
    wxPanel* tabPanel = nullptr;
    wxPanel* centerPanel = nullptr;
    wxPanel* bottomBarPanel = nullptr;
    wxPanel* controlPanelOuter = nullptr;
    wxBoxSizer* controlRowSizer = nullptr;
    wxPanel* measureButtonPanel = nullptr;
    wxBoxSizer* measureButtonSizer = nullptr;
    wxMainMeasureButton* measureButton = nullptr;

    // ---- Tab bar --------------------------------------------------------
    wxBoxSizer* tabBarSizer = nullptr;
    wxTopTabButton* colorTabButton = nullptr;
    wxTopTabButton* jeitaTabButton = nullptr;
    wxTopTabButton* fmaTabButton = nullptr;
    wxTopTabButton* waveformTabButton = nullptr;
    wxTopTabButton* vrrTabButton = nullptr;
    wxDeviceInfoPanel* deviceInfoPanel = nullptr;
    wxSelectProbeButton* selectProbeButton = nullptr;
    wxStatusPanel* statusPanel = nullptr;
    wxManualButton* manualButton = nullptr;
    wxAboutButton* aboutButton = nullptr;
    wxStatusBarSeparatorPanel* tabGapPanel = nullptr;
    wxStatusBarSeparatorPanel* tabDividerPanel = nullptr;

    // ---- Centre ---------------------------------------------------------
    wxBoxSizer* centerPanelSizer = nullptr;
    wxPanel* currentDataLeftPanel = nullptr;
    wxBoxSizer* currentDataLeftSizer = nullptr;
    wxPanel* colorCurrentDataPanel = nullptr;
    wxPanel* jeitaCurrentDataPanel = nullptr;
    wxPanel* fmaCurrentDataPanel = nullptr;
    wxPanel* waveformCurrentDataOldProbePanel = nullptr;
    wxPanel* waveformCurrentDataNewProbePanel = nullptr;
    wxPanel* vrrCurrentDataPanel = nullptr;
    wxPanel* centerRightPanel = nullptr;
    wxBoxSizer* centerRightSizer = nullptr;
    wxPanel* listTrendRightPanel = nullptr;
    wxBoxSizer* listTrendRightSizer = nullptr;
    wxPanel* colorListTrendPanel = nullptr;
    wxPanel* jeitaListTrendPanel = nullptr;
    wxPanel* fmaListTrendPanel = nullptr;
    wxPanel* waveformListTrendOldProbePanel = nullptr;
    wxPanel* waveformListTrendNewProbePanel = nullptr;
    wxPanel* vrrListTrendPanel = nullptr;
    ColorWindowControlPanel* colorWindowControl = nullptr;

    // ---- Control panel --------------------------------------------------
    wxControlButton* zeroCalButton = nullptr;
    wxControlButton* settingsButton = nullptr;
    wxControlButton* readDataButton = nullptr;
    wxControlButton* userCalButton = nullptr;
    wxControlButton* gammaButton = nullptr;
    wxControlButton* colorVolumeButton = nullptr;
    wxPanel* measModePanel = nullptr;
    wxChoice* measModeChoice = nullptr;
    wxPanel* measParamPanel = nullptr;
    wxCustomTextCtrl* measParamText1 = nullptr;
    wxCustomTextCtrl* measParamText2 = nullptr;
    wxCustomStaticText* measParamLabel1 = nullptr;
    wxCustomStaticText* measParamLabel2 = nullptr;
    wxRoundedPanel* measParamRoundPanel = nullptr;
    wxBoxSizer* controlPanelSizer = nullptr;
    wxBoxSizer* measModeSizer = nullptr;
    wxBoxSizer* measParamSizer = nullptr;

    // ---- Open sub-windows (null while closed) ---------------------------
    FormAbout* aboutWindow = nullptr;
    FormLargeDisplay* largeDisplay = nullptr;
    FormInfo* infoWindow = nullptr;
    FormInfo* zeroCalInfo = nullptr;
    FormInfo* loadWFInfo = nullptr;
    wxModalWindow* topModalWindow = nullptr;
    FormSetting* settingsWindow = nullptr;
    FormSetting* settingDialog = nullptr;
    FormReadData* readDataWindow = nullptr;
    FormCalib* calibWindow = nullptr;
    FormGamma* gammaWindow = nullptr;
    FormColorVolume* colorVolumeWindow = nullptr;
    FormSelectProbe* selectProbeWindow = nullptr;

    // ---- Instrument identity and connection -----------------------------
    int selectedDeviceId = -1;
    int selectedBodyProbeNo = -1;
    int currentProbeNo = -1;
    wxString currentSerial;
    wxString lastConnectedSerial;
    // Shared with the workers, which stop on it.
    std::atomic<bool> isDeviceRemoved{false};
    bool isSelectingDeviceOnStartup = false;
    bool isReconnecting = false;
    bool isClosing = false;
    bool isSwitchingToWaveformTab = false;
    bool isPreviousProbeSettingApplied = false;
    bool waveformTabVisited = false;
    bool jeitaTabVisited = false;
    // True while a tab's view switch lays the tab out.
    bool viewSwitching = false;

    // ---- View and interaction state -------------------------------------
    MainTab selectedTab = MainTabColor;
    int luminanceUnit = 1;
    int colorMode = 0;
    int measMode = 0;
    bool isMeasureClickProcessing = false;
    bool settingApplyFlag = false;
    wxSize lastScreenResolution;

    // ---- Translated text tables -----------------------------------------
    std::vector<wxString> colorTableColumnTitles;
    std::vector<wxString> chromaComboOptions;
    std::vector<wxString> measModeNames;
    std::vector<wxString> waveformCurrentDataLabels;
    std::vector<wxString> waveformStatLabels;
    std::vector<wxString> waveformFilterNamesJeita;
    std::vector<wxString> waveformFilterNamesVesa;
    std::vector<wxString> waveformCieFilterNames;
    std::vector<wxString> vrrZoomOptions;
    std::vector<wxString> vrrZoomOptionsSingle;

    // ---- Clipboard (owned by the clipboard functions) -------------------
    // Appends to the text buffer, made on first use, emptied first with clear.
    void AddToClipboardStringBuffer(wxString& text, bool clear) override;
    // The buffer's text, or the bitmap, onto the system clipboard; nothing
    // when the clipboard does not open.
    void SetClipboardTextData() override;
    void SetClipboardImageData(wxImage& image) override;
    // Converts to an image and forwards it.
    void SetClipboardBitmapData(wxBitmap& bitmap) override;
    // The selected tab's grid: its selection (fromKey: silent on an empty
    // grid), or its column titles alone. Nothing on the waveform tab; a copy
    // without data leaves the clipboard as it was.
    void DataGridView_Clipboard(bool fromKey, bool titlesOnly) override;
    // The selected cells' stored values (out is emptied first): the cell
    // form, or the row form for rows chosen by their labels.
    void CopyDataGrid(wxCustomGrid* grid, wxString* out);
    // Appends the title line of the colour, JEITA/VESA or FMA grid.
    void CopyTitleGrid(wxCustomGrid* grid, wxString* out);
    // Appends the two title lines of the VRR grid.
    void CopyTitleVRRGrid(wxString* out);
    // The last selection was made by a click on a row label; a grid copy
    // clears it.
    bool rowSelectedByLabel = false;
    wxTextDataObject* clipboardTextData = nullptr;
    wxString* clipboardStringBuffer = nullptr;
    wxBitmapDataObject* clipboardImageData = nullptr;

    // ---- The gamma button -------------------------------------------------
    bool gammaDisabled = false;

private:
    void EnableTitleBarButtonsAfterSave();

public:
    // The title-bar buttons and the controls of code 14 back; code 10
    // without an instrument.
    void GiveControlsBackAfterSave();

public:
    // ---- Window flags and the instruments found ------------------------
    bool _colorModeLabelProcessing = false, _tabSwitchProcessing = false;
    bool _circuitChanged = false;
    std::vector<Device> DeviceDataList, ProbeDataList;
    // The session's conditions, which the tab views share.
    MeasurementConditions& conditions() { return m_session->conditions(); }
    const MeasurementConditions& conditions() const { return m_session->conditions(); }

    // ---- Settings dialog -------------------------------------------------
    // Release of the settings button: the settings dialog, or the device
    // selection when no instrument is connected and one was found.
    void OnOpenSettings(wxMouseEvent& event);
    // Refreshes the window after the dialog's settings took effect; true
    // while the dialog stays open (its Apply).
    void ApplySettings(bool applyFlag);
    void setSettingApplyFlag(bool flag) { settingApplyFlag = flag; }
    // The information window of an apply; unless keepButtons, the controls
    // follow it (code 14).
    void ShowApplySettingsInfoMessage(bool show, bool keepButtons);
    // What ApplySettings does when the dialog switched the circuit.
    void ApplyCircuitChange();
    // Handed to the dialog by reference.
    long long dialogDeviceId = -1;
    int dialogProbeNo = -1;
    // The state the window was last refreshed for.
    int appliedLuminanceUnit = 1;
    wxString appliedDateFormat;
    wxString appliedFlickerStandard;

    // ---- Sub-windows, manual, About and closing --------------------------
    void OnOpenCalib(wxMouseEvent& event);
    void OnOpenReadData(wxMouseEvent& event);
    void OnOpenGamma(wxMouseEvent& event);
    void OnOpenColorVolume(wxMouseEvent& event);
    void OnManual_Click(wxMouseEvent& event);
    void OnAbout_Click(wxMouseEvent& event);
    // The close handler; the window's life ends only through its sequence.
    void OnWindow_Close(wxCloseEvent& event);
    // The measurement-in-progress box, closed with 4 when the run it waits
    // for has ended (nothing when it is not up).
    void CloseCloseWarningBox();
    // A settings, calibration, memory-readout or gamma window is open.
    bool isSubWindowOpen = false;
    bool isGammaWindowOpen = false;
    bool isColorVolumeWindowOpen = false;

private:
    // The "Vistrel" menu's About item: the About window of the button.
    void OnAboutMenu(wxCommandEvent& event);
    // The About window, unless one is open.
    void ShowAboutWindow();
    // Gamma and colour volume with rows in the colour list: true when the
    // user agreed to clear it (and, for gamma, the instrument still is in
    // remote mode); otherwise the controls of code are back.
    bool ConfirmColorListClearing(const char* textKey, int code);
    // The instrument still in remote mode; else the controls of code are
    // back and the disconnected state shows.
    bool RemoteModeHeldFor(int code);
    // The box that refuses a close during a run, until the run's end or
    // the user closes it.
    void ShowCloseWarningBox();
    // Ends every thread, stores the state, disconnects, destroys.
    void RunCloseSequence();
    bool m_closeSequenceRunning = false;
    // Inside the settings button's yield of every event category: a close
    // then would delete the window under that handler, so it waits for the
    // handler's end.
    int m_allEventsYieldDepth = 0;
    bool m_closeAfterYield = false;
    // Inside the start of a continuous run, before its flag is up: a close
    // then waits for the start's end and is judged by the run.
    int m_runStartDepth = 0;
    bool m_closeAfterStart = false;
    bool m_forcedCloseAfterStart = false;
    // Inside the settings button's handler, whose tail yields and may show
    // boxes after its window has gone (a new instrument, the zero
    // calibration): a close then waits for the handler's end.
    int m_settingsHandlerDepth = 0;
    bool m_closeAfterSettings = false;
    bool m_forcedCloseAfterSettings = false;
    // The continuous press itself: the run's start, or its stop.
    void StartOrStopContinuousPress();
    // No longer the wrapper's event target (when it still was).
    void ReleaseEventTarget();
    void BuildTextTables();
    // Binds the window-wide wheel handler on a control.
    void BindWheel(wxWindow* window);
    // A field of the tab bar needs another width for its texts.
    void OnFieldWidthChanged(wxCommandEvent& event);

    // BtnStatus: what it reads, and the setting of one control.
    BtnStatusInput ReadBtnStatusInput(bool enable, int code, bool force);
    void ApplyBtnControl(BtnControl control, bool on);
    // The parameter fields and the colours of their labels.
    void ApplyMeasParamFields(bool text1, bool text2);

    // A search's result into the shared lists (UpdateDeviceList's end).
    bool TakeSearch(DeviceSearchResult search, unsigned long& deviceCount);

    std::unique_ptr<ColourTab> m_colourTab;
    std::unique_ptr<JeitaTab> m_jeitaTab;
    std::unique_ptr<FmaTab> m_fmaTab;
    std::unique_ptr<WaveformTab> m_waveformTab;
    std::unique_ptr<VrrTab> m_vrrTab;
    std::unique_ptr<DataGrids> m_dataGrids;
    std::unique_ptr<GraphMenus> m_graphMenus;

    bool m_startupChoiceCancelled = false;
    // A selection window was cancelled since the start-up selection began.
    bool m_selectionCancelled = false;
    // Begun before the window was built; gone once taken.
    std::unique_ptr<StartupSearch> m_startupSearch;

    wxDECLARE_EVENT_TABLE();
};

}  // namespace Chroma
