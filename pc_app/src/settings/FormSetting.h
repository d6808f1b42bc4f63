// The settings window, and in its second mode the device-selection window
// (Chroma::SettingsMode): a top-tab bar (Setting, Info, Command), on the
// setting page a sub-tab bar (Mode, weighting factor, sync assist), and OK,
// Cancel and Apply. The window's services (the remote-mode check, zero
// calibration, its message boxes, the enabling rules of ButtonStatus and
// the temporary instrument settings) live in FormSettingServices.cpp.
//
// The Info page shows the program's date format and brightness unit, the
// instruments found by the last search in deviceChoice and the probe chosen
// for the selected one (FormSettingInfoTab.cpp); choosing an instrument or a
// probe, connecting to it and the check that runs when the instrument or its
// probes changed behind the user's back are in FormSettingDevices.cpp.
// As the device-selection window OK writes the chosen instrument's id, its
// probe number (-1 without) and the probe's serial through the caller's
// references; OK is greyed while no usable instrument is chosen. As the
// settings window, OK and Apply (FormSettingInterim.cpp, until the loading
// and applying of the settings arrive) switch to another probe of the
// instrument in use.
//
// ShowModal gives 4 after OK, 16 after Cancel, after the close box and after
// ForceCloseWindow (which also records that it was force-closed); only OK
// writes the references.
//
// GUI thread only, except the remote-mode check's thread, which touches no
// window, and the trigger-reply target, which is read under
// _mutexTriggerCallback.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/string.h>

#include "core/DeviceDataExpanded.h"
#include "settings/SettingsMode.h"
#include "settings/SyncAssistRun.h"
#include "settings/TriggerReplyStore.h"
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
class wxPanel;
class wxSubTabButton;
class wxTabPanelGrid;
class wxTimer;
class wxTimerEvent;
class wxTopTabButton;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormMain;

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
    static constexpr int kDeviceListId = 15040;
    static constexpr int kDateFormat1Id = 15035;
    static constexpr int kDateFormat2Id = 15036;
    static constexpr int kDateFormat3Id = 15037;
    static constexpr int kBrightnessCdId = 15038;
    static constexpr int kBrightnessFLId = 15039;
    static constexpr int kInstrumentVersionId = 15041;
    static constexpr int kInstrumentSerialId = 15042;
    static constexpr int kProbeNumberId = 15043;
    static constexpr int kProbeTypeId = 15044;
    static constexpr int kProbeVersionId = 15045;
    static constexpr int kProbeSerialId = 15046;
    static constexpr int kSelectProbeId = 15047;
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
    void setIdSettingTab(int id) { idSettingTab = id; }
    void OnSwitchTab(wxMouseEvent& event);
    void OnSwitchSubTab(wxMouseEvent& event);

    // ---- services ----
    // True when the instrument is still in remote mode, or when the program
    // is in its disconnected state; false when it left remote mode, did not
    // answer within the wait, or a check is still running.
    bool CheckRemoteModeWithDisable();
    // Body of the check's thread: stores the answer, then the end.
    static void CheckRemoteModeThread(MX_SDK::MXSDK* sdk);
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
    void ChangeMeasurementSpeedEnable(bool on);
    void ChangeIntegrationTimeEnable(bool on);
    void setDisableBtnApply();
    void OnDateFormatClick(wxCommandEvent& event);
    void OnBrightnessUnitClick(wxCommandEvent& event);

    // ---- the Info page: instruments and probes ----
    void InitializeInfoTab(wxPanel* panel);
    void OnDeviceListChanged(wxCommandEvent& event);
    // Instrument and probe fields of deviceList[index]; nothing outside it.
    void UpdateMxInfo(int index);
    void UpdateDeviceInfo(const MX_SDK::tagMXSDK2DeviceDataExpanded& device);
    // The probe shown and chosen for that instrument.
    void UpdateProbeSelection(const MX_SDK::tagMXSDK2DeviceDataExpanded& device);
    void ResetMXInfo();
    void ResetProbeInfo();
    void AddToDeviceList(MX_SDK::tagMXSDK2DeviceDataExpanded device);
    // Replaces both lists (unless they are the window's own) and shows them
    // again: the instrument whose serial is serial when keepSerial is set,
    // else the connected one; the first when none matches.
    void UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial, wxString serial);
    // Selects the item of the instrument the connection is open on, else
    // item 0.
    void SelectCurrentDevice();
    wxArrayString GetDeviceListStrings() const;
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

    // ---- the Command page: raw commands and trigger replies ----
    static constexpr int ID_MSG_TRIGGER_REPLY = 6112;
    static constexpr int kCommandSendId = 15048;
    static constexpr int kCommandClearId = 15049;
    static constexpr int kCommandInputId = 15050;
    static constexpr int kCommandReturnId = 15051;
    static constexpr int kCommandInputMenuId = 6023;
    static constexpr int kCommandReturnMenuId = 6024;
    static constexpr int kInputCopyId = 6040;
    static constexpr int kReturnCopyId = 6041;
    static constexpr int kInputSelectAllId = 6051;
    static constexpr int kReturnSelectAllId = 6052;
    static constexpr int kMaxCommandLines = 100;
    static constexpr int kMinCommandLength = 3;
    static constexpr int kMaxCommandLength = 1200;
    void InitializeCommandTab(wxPanel* panel);
    // The input's lines: split at line feeds, carriage returns dropped
    // except as the text's last character; a text ending in a line feed
    // gives one more entry "\n", an empty text the single entry "\n".
    static std::vector<wxString> GetCommandList(const wxString& text);
    // After a trigger-on line only trigger-off lines stay; when lines went,
    // the user is told and the input rewritten.
    void CheckUpdateCommandSend(std::vector<wxString>& lines);
    // "TMS," and digits (blanks and line breaks allowed) adding up to 0 or
    // 1. Unless checkOnly, switches the trigger bookkeeping.
    bool CheckCommandHasTMS(const std::string& command, int lineIndex, bool checkOnly, bool* on);
    // 3 to 1200 characters, all printable ASCII.
    static bool IsSendableCommand(const wxString& command);
    void OnCommandSendBtn_Click(wxMouseEvent& event);
    void OnCommandClearBtn_Click(wxMouseEvent& event);
    void OnCommandInputKeyDown(wxKeyEvent& event);
    void OnCommandInputText_RightClick(wxContextMenuEvent& event);
    void OnCommandReturnText_RightClick(wxContextMenuEvent& event);
    void OnCommandReturnText_RightClickMouse(wxMouseEvent& event);
    void OnCommandReturnText_UpdateUI(wxStyledTextEvent& event);
    void OnContextMenu_Click(wxCommandEvent& event);
    // Sends "TMS,0" and unregisters the reply callback (on is never true
    // here).
    void EnableTriggerCommand(bool on);
    // The SDK's reply-listener thread: stores and posts, nothing more.
    static void ExternalTriggerHandler(void* record, void* user);
    void ForceUpdateCommandResult();
    void UpdateCommandReturnLineNumbers();
    static wxString GetLeadingWhitespace(int number);
    // The document lines a text takes; an empty text takes one.
    static int GetNumberOfLines(const wxString& text);
    void CommandTextSendSetEnable(bool enable);
    void CommandTextReturnSetEnable(bool enable);
    void MakeContextMenu(int id);
    // The field's selection, else its whole text, to the clipboard.
    static void toClip(wxCustomStyledTextCtrl* field);
    wxCustomStyledTextCtrl* GetCommandInput() const { return commandInputText; }
    wxCustomStyledTextCtrl* GetCommandReturn() const { return commandReturnText; }
    wxCustom2Button* GetCommandSendButton() const { return commandSendButton; }
    wxCustom2Button* GetCommandClearButton() const { return commandClearButton; }
    const std::vector<wxString>& GetCommandReplies() const { return commandReplies; }
    bool IsTriggerCommandOn() const { return triggerCommandOn; }
    TriggerReplyStore& GetTriggerReplyStore() { return triggerStore; }
    // The line-number column's text.
    wxString GetCommandLineNumbers() const;

    // ---- the sync-assist page ----
    static constexpr int ID_MSG_MEASURE_ERROR = 6100;
    static constexpr int kSyncAssistFreqSpinId = 15056;
    static constexpr int kSyncAssistSamplingId = 15057;
    static constexpr int kSyncAssistMeasureId = 15058;
    static constexpr int kSyncAssistValueId = 15059;
    static constexpr int kSyncAssistGraphId = 6022;
    static constexpr int kSyncAssistTimerId = 6092;
    static constexpr int kSyncAssistRefreshMs = 30;
    void InitializeSettingsSyncAssistTab(wxPanel* panel);
    // The spin's frequency (0.5 to 240 Hz, 130 on the FMA tab with the
    // flicker circuit) into _syncAssistFrequency, then the sampling number
    // (2 to 50); each refusal with its message.
    bool ValidateSyncAssistParams();
    // During a run: the check, and the last good frequency back into the
    // spin when it fails.
    bool ValidateSyncAssistParamsOnMeasure();
    // Starts a run when none is active, else holds it.
    void SyncAssistMeasure();
    void StartSyncAssistMeasurement();
    // At a hold: the worker's end, then the last refresh.
    void WaitUIUpdate();
    void ResetSyncAssistUI();
    void OnSyncAssistUIUpdate(wxTimerEvent& event);
    void UpdateSyncAssistUI(int count);
    void UpdateSyncAssistGraph();
    void OnSyncAssistMeasureClick(wxMouseEvent& event);
    void OnFreqSpinChange(wxSpinEvent& event);
    void OnFreqSpinEnter(wxCommandEvent& event);
    void OnFreqSpinLostFocus(wxFocusEvent& event);
    void DoFreqSpinEnter();
    void DoFreqSpinLostFocus();
    void OnClickSyncAssistGraph(wxMouseEvent& event);
    // Entering the page: the spin takes the internal-sync frequency (40 Hz
    // when none is known) and the instrument runs at it.
    void UpdateForSyncAssistTabSwitch();
    // On the sync-assist page (restore false): display mode 0 and
    // colour-only measurement; else the modes the instrument had. True when
    // both calls succeeded.
    bool UpdateDeviceMode(bool restore);
    // The spin's arrows keep to 0.5 to 130 Hz on the FMA tab with the
    // flicker circuit, else to 0.5 to 240 Hz (the load calls it).
    void UpdateSyncAssistFreqRange();
    static std::atomic<double> _syncAssistFrequency;
    // The instrument's display mode and colour/flicker selection to put
    // back when the sync-assist page is left.
    int displayMode = 0;
    int colorFlickerMeas = 0;
    bool deviceModeKnown = false;
    wxCustomSpinCtrlDouble* GetSyncAssistFreqSpin() const { return syncAssistFreqSpin; }
    wxCustomTextCtrl* GetSyncAssistSamplingText() const { return syncAssistSamplingText; }
    wxCustom2Button* GetSyncAssistMeasureButton() const { return syncAssistMeasureButton; }
    wxCustomStaticText* GetSyncAssistValueText() const { return syncAssistValueText; }
    const SyncAssistRun& GetSyncAssistRun() const { return syncAssistRun; }
    // The flicker circuit is chosen on the Mode page (as loaded).
    bool flickerCircuitChosen = false;

    // ---- interim: loading, enabling and the buttons ----
    // Enables or disables OK and the device list.
    void SetEnabled(bool enable);
    // Settings mode: reads the instrument's settings; false when they
    // cannot be read (what a test chose, true unless set).
    bool OnLoadSetting();
    static void SetLoadSettingResult(bool result) { s_loadSettingResult = result; }
    // Settings mode: the Apply command.
    void PerformApplySettings();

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
    wxChoice* GetDeviceChoice() const { return deviceChoice; }
    const DeviceList& GetDeviceList() const { return deviceList; }
    const DeviceList& GetProbeList() const { return probeList; }
    wxCustom2Button* GetSelectProbeButton() const { return selectProbeButton; }
    FormSelectProbe* GetProbeSelectionWindow() const { return probeSelectionWindow; }
    wxCustomRadioButton* GetDateFormatRadio(int id) const;
    wxCustomRadioButton* GetBrightnessRadio(bool cd) const { return cd ? brightnessCdRadio : brightnessFLRadio; }
    // The text of one of the six instrument and probe fields, by its id.
    wxString GetInfoText(int id) const;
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
    static double _curSyncModeInt;
    static double _curSyncModeMan;
    static std::atomic<bool> _syncAssistFlg;
    static std::atomic<bool> _commandFlag;
    // The remote-mode check: one at a time; the thread stores its answer,
    // then its end.
    static std::atomic<bool> isRemoteModeCheckOngoing;
    static std::atomic<bool> isRemoteCheckThreadFinished;
    static std::atomic<bool> isRemoteMode;
    // Threads of the check that have not ended yet: a check whose own wait
    // gave up still runs into the SDK, so the wrapper's owner waits for
    // them (the main window counts its checks in its session as well).
    static std::atomic<int> runningCheckThreads;

    // The instrument's settings as read at load, restored by
    // UpdateTemporarySetting(true); nothing is restored before they were
    // read (loadedStateRead).
    bool loadedStateRead = false;
    int loadedSyncMode = 0;
    double loadedSyncValue = 0.0;
    int loadedAveragingTimes = 1;
    int loadedExtVoltage = 0;
    int loadedIntegrationMode = 0;
    bool flickerStdEnabled = false;
    // A change of instrument or a reconnection failed.
    bool deviceChangeFailed = false;
    bool applyWasEnabled = false;

private:
    void InitializeComponent();
    void InitializeMainTab(wxPanel* tabBar);
    void InitializeSettingsTab(wxPanel* page);
    void InitializeSettingsSubTab(wxPanel* bar);
    // Shows one item of the sizer, hides the others.
    static void ShowOnly(wxBoxSizer* sizer, int item);
    void SelectTab(int id);
    void SelectSubTab(int id);
    // The blank-comment rule of leaving the Mode sub-tab: true when it
    // blocks (the Mode page arrives later; until then nothing blocks).
    bool BlankCommentBlocks();
    // Which controls the sync radios leave on after a switch to Mode.
    void ApplyModeSyncRules();
    void SwitchSubTabTo(int id);
    // Timer 6090: a check that takes over 300 ms greys the controls.
    void Tm_DisableUI(wxTimerEvent& event);

    // One group of radios in a column, each bound to handler.
    wxBoxSizer* RadioColumn(const std::vector<wxCustomRadioButton*>& radios,
                            void (FormSetting::*handler)(wxCommandEvent&));
    // The record selected in deviceChoice, else the default record.
    MX_SDK::tagMXSDK2DeviceDataExpanded SelectedRecord() const;
    // The fields of a probe, or "-" in each.
    void ShowProbeInfo(const MX_SDK::tagMXSDK2DeviceDataExpanded& probe);
    // A rescan for the check: an empty pid file, then one USB search.
    void Rescan(DeviceList& devices, DeviceList& probes);
    // The check's pause: the window paints, its input waits.
    void PauseBetweenRescans();

    // interim
    void UpdateOkButton();
    void OnBtnClick(wxMouseEvent& event);
    void OnClose(wxCloseEvent& event);
    // Settings mode: makes the selected probe row of the body in use the
    // current probe; its number goes to the references.
    void SwitchToSelectedProbe();
    // Settings mode: what Cancel and the close box tell the main window.
    void TellMainWindowOfCancel();
    FormMain* MainWindow() const;

    static bool s_loadSettingResult;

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
    // GUI thread only; the listener thread reaches triggerStore alone.
    bool triggerCommandOn = false;
    int idSettingTab = kSettingTabId;
    int selectedDeviceIndex = -1;
    std::unique_ptr<wxTimer> remoteCheckTimer;
    FormSelectProbe* probeSelectionWindow = nullptr;
    FormInfo* zeroCalInfoWindow = nullptr;
    // refColorChoice position to the instrument's multi-channel display
    // code, and the map applied to that code.
    std::map<int, int> refColorToDisplayCode;
    std::map<int, int> displayCodeToRefColor;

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

    wxCustomRadioButton* dateFormat1Radio = nullptr;
    wxCustomRadioButton* dateFormat2Radio = nullptr;
    wxCustomRadioButton* dateFormat3Radio = nullptr;
    wxCustomRadioButton* brightnessCdRadio = nullptr;
    wxCustomRadioButton* brightnessFLRadio = nullptr;
    wxChoice* deviceChoice = nullptr;
    wxCustomTextCtrl* instrumentVersionText = nullptr;
    wxCustomTextCtrl* instrumentSerialText = nullptr;
    wxCustom2Button* selectProbeButton = nullptr;
    wxCustomTextCtrl* probeNumberText = nullptr;
    wxCustomTextCtrl* probeTypeText = nullptr;
    wxCustomTextCtrl* probeVersionText = nullptr;
    wxCustomTextCtrl* probeSerialText = nullptr;

    // the Command page
    void OnTriggerReply(wxThreadEvent& event);
    // One more reply entry, on a line of its own.
    void AppendCommandEntry(const wxString& text);
    void PopUpCommandMenu(wxCustomStyledTextCtrl* field, int menuId);
    // Controls a command run disables and enables again.
    void SetCommandRunControls(bool enable);
    void ReleaseCommandTab();
    TriggerReplyStore triggerStore;
    std::vector<wxString> commandReplies;
    bool commandApplyWasEnabled = false;
    // The menu popped up last: wxGTK no longer knows its window once it
    // closed.
    int shownCommandMenu = 0;
    wxStaticText* commandInputLabel = nullptr;
    wxCustomStyledTextCtrl* commandInputText = nullptr;
    wxCustom2Button* commandSendButton = nullptr;
    wxCustom2Button* commandClearButton = nullptr;
    wxStaticText* commandReturnLabel = nullptr;
    wxCustomStyledTextCtrl* commandReturnText = nullptr;
    wxMenu* commandInputMenu = nullptr;
    wxMenu* commandReturnMenu = nullptr;

    // the sync-assist page
    void OnSyncAssistMeasureError(wxThreadEvent& event);
    // The page's own controls around a message during a run.
    void EnableSyncAssistControls(bool enable);
    void StopSyncAssistRun();
    // 130 Hz on the FMA tab with the flicker circuit, else 240 Hz.
    double SyncAssistUpperFrequency() const;
    std::unique_ptr<WrapperSyncAssistInstrument> syncAssistInstrument;
    SyncAssistRun syncAssistRun;
    // Each run's events carry its serial; an earlier run's are ignored.
    long syncAssistSerial = 0;
    std::unique_ptr<wxTimer> syncAssistTimer;
    int syncAssistSamplingNo = 10;
    double syncAssistTabFreq = 40.0;
    bool syncAssistStarted = false;
    long syncAssistShownCount = 0;
    bool syncAssistUiBusy = false;
    bool freqCheckBusy = false;
    std::vector<double> syncAssistGraphData;
    wxCustomSpinCtrlDouble* syncAssistFreqSpin = nullptr;
    wxCustomTextCtrl* syncAssistSamplingText = nullptr;
    wxCustomGenericStaticBitmap* syncAssistGraph = nullptr;
    wxCustomStaticText* syncAssistValueText = nullptr;
    wxCustom2Button* syncAssistMeasureButton = nullptr;
    ColorWindowControlPanel* colorWindowPanel = nullptr;

    // interim
    long long m_deviceIdAtStart = -1;
};

}  // namespace Chroma
