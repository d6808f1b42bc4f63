// The settings window, and in its second mode the device-selection window
// (Chroma::SettingsMode): a top-tab bar (Setting, Info, Command), on the
// setting page a sub-tab bar (Mode, weighting factor, sync assist), and OK,
// Cancel and Apply. The window's services (the remote-mode check, zero
// calibration, its message boxes, the enabling rules of ButtonStatus and
// the temporary instrument settings) live in FormSettingServices.cpp.
//
// Each page owns its controls, handlers and state: the Info page
// (InfoPage) the instruments found by the last search, the one and the
// probe chosen and connecting to them; the Mode page (ModePage) its scan
// button and the sync values the next window starts from; the
// weighting-factor page (WeightingPage) the questions that reconcile its
// profile with the instrument; the sync-assist page (SyncAssistPage) the
// questions of entering and leaving it; the Command page (CommandPage) its
// console. As the device-selection window OK writes the chosen
// instrument's id, its probe number (-1 without) and the probe's serial
// through the caller's references; OK is greyed while no usable instrument
// is chosen. As the settings window, OnLoadSetting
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

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/string.h>

#include "core/DeviceDataExpanded.h"
#include "settings/SettingsMode.h"
#include "widgets/RemoteModeCheck.h"
#include "widgets/wxModalWindow.h"

class FormInfo;
class wxBoxSizer;
class wxCloseEvent;
class wxCustom2Button;
class wxDeviceInfoPanel;
class wxGridPanel;
class wxPanel;
class wxSubTabButton;
class wxTabPanelGrid;
class wxThreadEvent;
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
    // The Info page's device list replaced and shown again.
    void UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial, wxString serial);
    // What the instrument answers to "STR,10" for that body: "OK00,"
    // followed by the probe numbers of the records whose parent serial is
    // bodySerial, in list order without separators; "OK00,1" when multi is
    // false.
    static wxString GetExpectedProbeList(bool multi, wxString bodySerial, DeviceList probes);
    // After a failed change: back to the Mode page from pages that need the
    // instrument.
    void CheckDeviceDisconnectedState();
    // Ends the modal run with 16 and records the forced close.
    void ForceCloseWindow();

    // The main window that opened this one; none over another frame.
    SettingsHost* MainWindow() const;
    MX_SDK::MXSDK* Sdk() const { return sdk; }

    // ---- the Command page ----
    CommandPage& GetCommandPage() { return *m_commandPage; }

    // ---- the sync-assist page ----
    SyncAssistPage& GetSyncAssistPage() { return *m_syncAssistPage; }
    // Leaving a field: the focus goes to the button row.
    void FocusButtonRow();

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
    void OnOK_Click(wxMouseEvent& event);
    void OnApply_Click(wxMouseEvent& event);
    void OnCancel_Click(wxMouseEvent& event);
    void OnMessage(wxThreadEvent& event);
    // OK only with an instrument chosen (device-selection window).
    void UpdateOkButton();
    // The last apply sent the probe settings (the reload keeps the
    // weighting-factor load flags then).
    bool probeSettingsApplied = false;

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
    bool IsOkEnabled() const;

    // The open settings window, target of the trigger replies; read and
    // cleared under _mutexTriggerCallback.
    static FormSetting* CBFormSettingPtr;
    static std::mutex _mutexTriggerCallback;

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
    // A Cancel or OK pass is under way.
    bool cancelInProgress = false;
    bool okInProgress = false;
    bool applyWasEnabled = false;
    // The main window's measuring circuit is the flicker circuit.
    bool flickerCircuitChosen = false;
    // "JEITA" or "VESA" as loaded.
    wxString loadedFlickerStandard;

private:
    void InitializeComponent(const DeviceList& devices, const DeviceList& probes, long long& deviceId, int& probeNo,
                             wxString& probeSerial);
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

    // Every close request: the box's runs the Cancel path first.
    void OnClose(wxCloseEvent& event);
    // The end of every successful apply.
    bool ApplySucceeded();

    // Date format and flicker standard from the program's settings.
    void LoadProgramSettings();
    // Which sub-tabs and controls the kind of instrument leaves usable.
    void LoadDeviceKind();

    MX_SDK::MXSDK* sdk;
    wxWindow* mainWindow;
    Chroma::SettingsMode settingsMode;
    bool applyInProgress = false;
    bool closeFromTitleBar = false;
    bool cancelFailed = false;
    bool deviceReconnected = false;
    // An OK or Apply pass is applying the settings.
    bool settingsApplying = false;
    bool controlsEnabled = true;
    bool timerDisabledControls = false;
    bool forcedClose = false;
    int idSettingTab = kSettingTabId;
    std::unique_ptr<wxTimer> remoteCheckTimer;
    // A check whose own wait gave up still runs into the SDK: the main
    // window counts its thread, so that its close waits for it.
    RemoteModeCheck remoteModeCheck;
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

    std::unique_ptr<SyncAssistPage> m_syncAssistPage;

    std::unique_ptr<ModePage> m_modePage;

    std::unique_ptr<WeightingPage> m_wfPage;
};

}  // namespace Chroma
