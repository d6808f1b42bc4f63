// The settings window, and in its second mode the device-selection window
// (Chroma::SettingsMode): a top-tab bar (Setting, Info, Command), on the
// setting page a sub-tab bar (Mode, weighting factor, sync assist), and OK,
// Cancel and Apply. The window's services (the remote-mode check, zero
// calibration, its message boxes, the enabling rules of ButtonStatus and
// the temporary instrument settings) live in FormSettingServices.cpp.
//
// The Info page (InfoPage) shows the program's date format and brightness
// unit, the instruments found by the last search and the probe chosen for
// the selected one; choosing an instrument or a probe, connecting to it and
// the check that runs when the instrument or its probes changed behind the
// user's back are in FormSettingDevices.cpp. As the device-selection window
// OK writes the chosen instrument's id, its probe number (-1 without) and
// the probe's serial through the caller's references; OK is greyed while no
// usable instrument is chosen. As the settings window, OnLoadSetting
// (FormSettingLoad.cpp) reads the instrument into the Mode page (ModePage),
// the weighting-factor page (WeightingPage) and the Info page before the
// window is shown. Checking the entries is FormSettingValidate.cpp; applying
// them and the program's own settings FormSettingApply.cpp; OK, Apply,
// Cancel and the close request FormSettingButtons.cpp.
//
// ShowModal gives 4 after OK, 16 after Cancel, after the close box and after
// ForceCloseWindow (which also records that it was force-closed); only OK
// writes the references.
//
// GUI thread only, except the remote-mode check's thread, which touches no
// window, and the trigger-reply target, which is read under
// _mutexTriggerCallback.
#pragma once

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "core/DeviceDataExpanded.h"
#include "core/WaveformData.h"
#include "settings/SettingsMode.h"
#include "widgets/RemoteModeCheck.h"
#include "widgets/wxModalWindow.h"

class FormInfo;
class FormSelectProbe;
class wxBoxSizer;
class wxCloseEvent;
class wxCustom2Button;
class wxCustomMessageBox;
class wxDeviceInfoPanel;
class wxGridPanel;
class wxChoice;
class wxCommandEvent;
class wxCustomCheckBox;
class wxCustomGenericStaticBitmap;
class wxCustomRadioButton;
class ColorWindowControlPanel;
class wxContextMenuEvent;
class wxCustomGenericStaticBitmap;
class wxCustomSpinCtrlDouble;
class wxCustomStaticText;
class wxFocusEvent;
class wxSpinEvent;
class wxCustomStyledTextCtrl;
class wxCustomTextCtrl;
class wxKeyEvent;
class wxMenu;
class wxStaticText;
class wxStyledTextEvent;
class wxThreadEvent;
class wxFlexGridSizer;
class wxFocusEvent;
class wxPanel;
class wxOpenFileButton;
class wxScanButton;
class wxStaticText;
class wxSubTabButton;
class wxTabPanelGrid;
class wxTimer;
class wxTimerEvent;
class wxTopTabButton;

namespace MX_SDK {
class MXSDK;
class ProbeData;
}  // namespace MX_SDK

namespace Chroma {

class CommandPage;
class InfoPage;
class ModePage;
class SyncAssistPage;
class WeightingPage;
class SettingsHost;
class ProbeSetting;

class FormSetting : public wxModalWindow {
public:
    static constexpr int kCancelButtonId = 15027;
    static constexpr int kOkButtonId = 15028;
    static constexpr int kApplyButtonId = 15066;
    static constexpr int kSettingTabId = 15029;
    static constexpr int kInfoTabId = 15030;
    static constexpr int kCommandTabId = 15031;
    static constexpr int kModeSubTabId = 15032;
    static constexpr int kWfSubTabId = 15033;
    static constexpr int kSyncAssistSubTabId = 15034;
    static constexpr int kRescans = 5;
    static constexpr int kRescanPauseMs = 1000;
    static constexpr int kPanelId = 6115;
    static constexpr int kRemoteCheckTimerId = 6090;
    // Items of pageSizer and subPageSizer.
    enum Page { PageSetting = 0, PageInfo = 1, PageCommand = 2 };
    enum SubPage { SubPageMode = 0, SubPageWf = 1, SubPageSyncAssist = 2 };

    using DeviceList = std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded>;

    FormSetting(MX_SDK::MXSDK* sdk, wxWindow* parent, const DeviceList& devices, const DeviceList& probes,
                long long& deviceId, int& probeNo, wxString& probeSerial, Chroma::SettingsMode mode);
    ~FormSetting() override;

    // ---- frame, modes and tabs ----
    void ToDeviceSelectionMode();
    // The settings-window section of vistrel.xml into the window.
    void ApplyAppConfig();
    // Refills the device list and selects an instrument: the body whose
    // serial is serial when useGivenSerial is set, else the first.
    void ShowList(bool useGivenSerial, wxString serial);
    void OnSwitchTab(wxMouseEvent& event);
    void OnSwitchSubTab(wxMouseEvent& event);

    // ---- services ----
    // True when the instrument is still in remote mode, or when the program
    // is in its disconnected state; false when it left remote mode, did not
    // answer within the wait, or a check is still running.
    bool CheckRemoteModeWithDisable();
    const RemoteModeCheck& GetRemoteModeCheck() const { return remoteModeCheck; }
    // Zero calibration with an information window; true when it succeeded
    // and the instrument is still in remote mode.
    bool PerformZeroCal(bool disable);
    void ShowErrorMessage(wxString message);
    // The SDK's text of code; 215 (a serial read time-out) shows nothing.
    void ShowSdkError(int code);
    // Yes (4) or No (16).
    int ShowConfMessageWithDisable(wxString message, wxString title, bool disableOtherWindows);
    // Enables or disables every control by the window's rules; caller 1
    // (the sync-assist run) keeps its own controls on while disabling.
    void ButtonStatus(bool enable, int caller);
    // restore: sends the sync, averaging, EXT voltage and integration
    // settings read at load; else the sync-assist page's temporary sync.
    void UpdateTemporarySetting(bool restore);
    void setDisableBtnApply();

    // ---- the Info page: instruments and probes ----
    InfoPage& GetInfoPage() { return *m_infoPage; }
    void OnDeviceListChanged(wxCommandEvent& event);
    // Instrument and probe fields of deviceList[index]; nothing outside it.
    void UpdateMxInfo(int index);
    // The probe shown and chosen for that instrument.
    void UpdateProbeSelection(const MX_SDK::tagMXSDK2DeviceDataExpanded& device);
    void AddToDeviceList(MX_SDK::tagMXSDK2DeviceDataExpanded device);
    // Replaces both lists (unless they are the window's own) and shows them
    // again: the instrument whose serial is serial when keepSerial is set,
    // else the connected one; the first when none matches.
    void UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial, wxString serial);
    // Selects the item of the instrument the connection is open on, else
    // item 0.
    void SelectCurrentDevice();
    // What the instrument answers to "STR,10" for that body: "OK00,"
    // followed by the probe numbers of the records whose parent serial is
    // bodySerial, in list order without separators; "OK00,1" when multi is
    // false.
    static wxString GetExpectedProbeList(bool multi, wxString bodySerial, DeviceList probes);
    // Equal once every CR and blank is removed.
    static bool AreProbeListsEqual(wxString a, wxString b);
    // The id as the device list writes it: eight hex digits of its low 32
    // bits when it lies in [-2^32, 2^32), else sixteen.
    static wxString DeviceIdText(long long id);
    // After connecting to a body: true when its probe list (and, unless
    // listOnly, its current probe) is not what the search found.
    bool UserPerformedIllegalProbeChange(bool listOnly, bool isMainBody, wxString bodySerial, wxString probeSerial);
    bool IsBodyProbeChanged();
    bool ConnectToSelectedBodyProbe(int probeNo);
    // Opens deviceIdRef / probeNoRef; unless noFallback, a failure reopens
    // the previous instrument (and posts 6108 when that fails too).
    bool ConnectToSelectedDevice(MX_SDK::tagMXSDK2DeviceDataExpanded& device, bool noFallback);
    // Up to five rescans for the instrument and its chosen probe; true when
    // nothing needs the caller's attention.
    bool UnexpectedDeviceChangeCheckSequence(MX_SDK::tagMXSDK2DeviceDataExpanded& device);
    // After a failed change: back to the Mode page from pages that need the
    // instrument.
    void CheckDeviceDisconnectedState();
    void OnSelectProbeClick(wxMouseEvent& event);
    void CloseProbeSelectionWindow();
    // Ends the modal run with 16 and records the forced close.
    void ForceCloseWindow();

    // The main window that opened this one; none over another frame.
    SettingsHost* MainWindow() const;

    // ---- the Command page ----
    CommandPage& GetCommandPage() { return *m_commandPage; }
    MX_SDK::MXSDK* Sdk() const { return sdk; }

    // ---- the sync-assist page ----
    SyncAssistPage& GetSyncAssistPage() { return *m_syncAssistPage; }
    // Leaving a field: the focus goes to the button row.
    void FocusButtonRow();
    // Entering the page: the spin takes the internal-sync frequency (40 Hz
    // when none is known) and the instrument runs at it.
    void UpdateForSyncAssistTabSwitch();
    // On the sync-assist page (restore false): display mode 0 and
    // colour-only measurement; else the modes the instrument had. True when
    // both calls succeeded.
    bool UpdateDeviceMode(bool restore);
    // Before the page is entered: true when nothing waits for Apply or the
    // user applied it; false when the user declined (settingsApplyDeclined)
    // or the apply failed.
    bool ConfirmToApplySettingForSyncAssist();
    // Leaving the page (and before an apply): when the spin's frequency
    // changed since the page was entered or a run took place, offers it as
    // the Mode page's internal sync; the next apply sends it.
    void ConfirmThenSetSyncAssistSetting();
    // The Mode page's scan button: the instrument finds the display's
    // emission frequency, the internal-sync field takes it.
    void OnScan_Click(wxMouseEvent& event);
    // The detection's result that found no frequency in range.
    static constexpr int kScanFailed = 445;
    bool IsScanRunning() const { return scanRunning; }
    // The last good trial frequency of the sync-assist page; the next
    // window starts from it.
    static std::atomic<double> _syncAssistFrequency;
    // The instrument's display mode and colour/flicker selection to put
    // back when the sync-assist page is left.
    int displayMode = 0;
    int colorFlickerMeas = 0;
    bool deviceModeKnown = false;
    // ---- the Mode sub-tab ----
    ModePage& GetModePage() { return *m_modePage; }
    void SetSettingsApplying(bool applying) { settingsApplying = applying; }
    bool IsSettingsApplying() const { return settingsApplying; }

    // ---- the weighting-factor sub-tab ----
    WeightingPage& GetWeightingPage() { return *m_wfPage; }

    // ---- loading the instrument's settings (FormSettingLoad.cpp) ----
    // Reads the instrument's settings into the pages; false when a read the
    // window needs failed (the controls keep what was filled so far).
    bool OnLoadSetting();
    void SetCurrentDeviceInfoPanel(wxString type, wxString serial);
    // Enables or disables OK, the memory channel and the device list.
    void SetEnabled(bool enable);

    // ---- checking before an apply (FormSettingValidate.cpp) ----
    // The page's values into setting; false after the message of the first
    // value refused (its bounds in the text) or a declined question.
    bool ValidateSettings(ProbeSetting& setting);
    // The user profile chosen without a file loaded asks first; the
    // original profile is selected in the instrument at once.
    bool ConfirmWeightingFactorChoice();

    // ---- applying, and the buttons ----
    // Applying: in the device-selection window connects the chosen
    // instrument; in the settings window checks, asks, connects and writes.
    // False after a message or a "no", with the window kept open.
    bool ApplySettings(bool unused);
    // The Apply action: the apply, the main window's update and a reload.
    bool PerformApplySettings();
    bool ConfirmFlickerStdSetting();
    // 4 yes, 16 no.
    int ShowConfMessage(wxString message, wxString title, bool disableOthers);
    // The window's part of the settings-window section, in memory only.
    void SaveAppConfig(bool fromApply);
    // Reconciles the instrument's weighting factor on a close without an
    // apply; false keeps the window open.
    bool ConfirmJEITASettings();
    void OnOK_Click(wxMouseEvent& event);
    void OnApply_Click(wxMouseEvent& event);
    void OnCancel_Click(wxMouseEvent& event);
    void OnMessage(wxThreadEvent& event);
    // The last apply sent the probe settings (the reload keeps the
    // weighting-factor load flags then).
    bool probeSettingsApplied = false;
    // The user agreed to go back to the weighting factor of the last apply.
    bool wfRevertConfirmed = false;

    // ---- for tests and screenshots ----
    wxCustom2Button* GetApplyButton() const { return applyButton; }
    wxCustom2Button* GetOkButton() const { return okButton; }
    wxCustom2Button* GetCancelButton() const { return cancelButton; }
    wxTopTabButton* GetTabButton(int id) const;
    wxSubTabButton* GetSubTabButton(int id) const;
    // The page of pageSizer shown, and the sub-page of subPageSizer; -1
    // when none.
    int GetShownPage() const;
    int GetShownSubPage() const;
    int GetIdSettingTab() const { return idSettingTab; }
    bool IsForceClosed() const { return forcedClose; }
    bool AreControlsEnabled() const { return controlsEnabled; }
    Chroma::SettingsMode GetMode() const { return settingsMode; }
    const DeviceList& GetDeviceList() const { return deviceList; }
    const DeviceList& GetProbeList() const { return probeList; }
    FormSelectProbe* GetProbeSelectionWindow() const { return probeSelectionWindow; }
    wxString GetChosenDeviceSerial() const { return chosenDeviceSerial; }
    wxString GetChosenProbeSerial() const { return chosenProbeSerial; }
    long long GetConnectedDeviceId() const { return connectedDeviceId; }
    int GetConnectedProbeNo() const { return connectedProbeNo; }
    bool IsDeviceChangeCheckActive() const { return deviceChangeCheckActive; }
    bool IsOkEnabled() const;

    // The open settings window, target of the trigger replies; read and
    // cleared under _mutexTriggerCallback.
    static FormSetting* CBFormSettingPtr;
    static std::mutex _mutexTriggerCallback;
    // Last internal-sync frequency (Hz) and manual-sync period (ms) known to
    // the window, -1 for a field whose text is no number; and the EXT
    // voltage index last chosen or read. The next window starts from them.
    static double _curSyncModeInt;
    static double _curSyncModeMan;
    static int _curEXTVoltSelected;
    // _curEXTVoltSelected was read from the instrument once.
    static bool _isCurEXTVoltSelInit;
    static std::atomic<bool> _syncAssistFlg;
    static std::atomic<bool> _commandFlag;

    // The instrument's settings as read at load, restored by
    // UpdateTemporarySetting(true); nothing is restored before they were
    // read (loadedStateRead).
    bool loadedStateRead = false;
    int loadedSyncMode = 0;
    double loadedSyncValue = 0.0;
    int loadedAveragingTimes = 1;
    int loadedExtVoltage = 0;
    int loadedIntegrationMode = 0;
    // A change of instrument or a reconnection failed.
    bool deviceChangeFailed = false;
    bool applyWasEnabled = false;
    // The main window's measuring circuit is the flicker circuit.
    bool flickerCircuitChosen = false;
    // "JEITA" or "VESA" as loaded.
    wxString loadedFlickerStandard;

private:
    void InitializeComponent();
    void InitializeMainTab(wxPanel* tabBar);
    void InitializeSettingsTab(wxPanel* page);
    void InitializeSettingsSubTab(wxPanel* bar);
    // Shows one item of the sizer, hides the others.
    static void ShowOnly(wxBoxSizer* sizer, int item);
    void SelectTab(int id);
    void SelectSubTab(int id);
    void SwitchSubTabTo(int id);
    // Timer 6090: a check that takes over 300 ms greys the controls.
    void Tm_DisableUI(wxTimerEvent& event);

    // The record selected in deviceChoice, else the default record.
    MX_SDK::tagMXSDK2DeviceDataExpanded SelectedRecord() const;
    // A rescan for the check: an empty pid file, then one USB search.
    void Rescan(DeviceList& devices, DeviceList& probes);
    // The check's pause: the window paints, its input waits.
    void PauseBetweenRescans();

    // OK only with an instrument chosen (device-selection window).
    void UpdateOkButton();
    // Every close request: the box's runs the Cancel path first.
    void OnClose(wxCloseEvent& event);
    // The end of every successful apply.
    bool ApplySucceeded();
    bool RestoreDeviceWeightingFactor();

    // Date format and flicker standard from the program's settings.
    void LoadProgramSettings();
    // Which sub-tabs and controls the kind of instrument leaves usable.
    void LoadDeviceKind();

    MX_SDK::MXSDK* sdk;
    wxWindow* mainWindow;
    Chroma::SettingsMode settingsMode;
    long long& deviceIdRef;
    int& probeNoRef;
    wxString& probeSerialRef;
    DeviceList deviceList;
    DeviceList probeList;
    long long connectedDeviceId;
    int connectedProbeNo;
    wxString openedDeviceSerial, openedProbeSerial;
    wxString chosenDeviceSerial, chosenProbeSerial;
    wxString openedProbeListReply, chosenProbeListReply;
    wxString wfAppliedPath;
    bool wfSettingIsDefault = false;
    bool cancelInProgress = false;
    bool okInProgress = false;
    bool applyInProgress = false;
    bool closeFromTitleBar = false;
    bool cancelFailed = false;
    bool deviceReconnected = false;
    bool deviceChangeCheckActive = false;
    // An OK or Apply pass is applying the settings.
    bool settingsApplying = false;
    bool controlsEnabled = true;
    bool timerDisabledControls = false;
    bool scanRunning = false;
    bool settingsApplyDeclined = false;
    bool forcedClose = false;
    int idSettingTab = kSettingTabId;
    int selectedDeviceIndex = -1;
    std::unique_ptr<wxTimer> remoteCheckTimer;
    // A check whose own wait gave up still runs into the SDK: the main
    // window counts its thread, so that its close waits for it.
    RemoteModeCheck remoteModeCheck;
    FormSelectProbe* probeSelectionWindow = nullptr;
    FormInfo* zeroCalInfoWindow = nullptr;

    wxPanel* outerPanel = nullptr;
    wxPanel* mainPanel = nullptr;
    wxPanel* tabBarPanel = nullptr;
    wxPanel* pagePanel = nullptr;
    wxPanel* settingPage = nullptr;
    wxPanel* infoPage = nullptr;
    wxPanel* commandPage = nullptr;
    wxBoxSizer* pageSizer = nullptr;
    wxGridPanel* buttonPanel = nullptr;
    wxCustom2Button* okButton = nullptr;
    wxCustom2Button* cancelButton = nullptr;
    wxCustom2Button* applyButton = nullptr;
    wxTopTabButton* settingTabButton = nullptr;
    wxTopTabButton* infoTabButton = nullptr;
    wxTopTabButton* commandTabButton = nullptr;
    wxTabPanelGrid* tabFillerPanel = nullptr;
    wxDeviceInfoPanel* deviceInfoPanel = nullptr;
    wxPanel* subTabBarPanel = nullptr;
    wxPanel* subTabSeparator = nullptr;
    wxPanel* subPagePanel = nullptr;
    wxBoxSizer* subPageSizer = nullptr;
    wxPanel* modePage = nullptr;
    wxPanel* wfPage = nullptr;
    wxPanel* syncAssistPage = nullptr;
    wxSubTabButton* modeSubTabButton = nullptr;
    wxSubTabButton* wfSubTabButton = nullptr;
    wxSubTabButton* syncAssistSubTabButton = nullptr;

    std::unique_ptr<InfoPage> m_infoPage;

    // Built with the window, gone after its destructor body.
    std::unique_ptr<CommandPage> m_commandPage;

    // The scan from its question on, with the controls off and the colour
    // patch shown.
    void ScanEmissionFrequency();
    std::unique_ptr<SyncAssistPage> m_syncAssistPage;

    std::unique_ptr<ModePage> m_modePage;

    std::unique_ptr<WeightingPage> m_wfPage;

    // interim
    long long m_deviceIdAtStart = -1;
};

}  // namespace Chroma
