// The settings window's frame: construction in both modes, the tab and
// sub-tab bars with their switching rules, the settings file's section and
// destruction.
#include "settings/FormSetting.h"
#include "settings/CommandPage.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SyncAssistPage.h"
#include "settings/WeightingPage.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/timer.h>

#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/SettingsHost.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTabPanelGrid.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxBORDER_NONE;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

wxPanel* NewPanel(wxWindow* parent, int id = wxID_ANY)
{
    return new wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
}

// A left press on the tab, as the switches and the device-selection mode
// raise it themselves.
wxMouseEvent LeftDownOn(wxWindow* tab, int id)
{
    wxMouseEvent event(wxEVT_LEFT_DOWN);
    // The tab handlers know the press by its id, and OnSwitchTab also casts the event object and
    // ignores a press without a tab button in it, so both are filled in.
    event.SetId(id);
    event.SetEventObject(tab);
    return event;
}

}  // namespace

// The window the trigger callback addresses, null while none is ready. The constructor sets it and
// the destructor clears it, both under _mutexTriggerCallback, as the callback reads it under that
// lock.
FormSetting* FormSetting::CBFormSettingPtr = nullptr;
std::mutex FormSetting::_mutexTriggerCallback;

FormSetting::FormSetting(MX_SDK::MXSDK* sdk, wxWindow* parent, const DeviceList& devices, const DeviceList& probes,
                         long long& deviceId, int& probeNo, wxString& probeSerial, Chroma::SettingsMode mode)
    : wxModalWindow(parent, wxID_ANY, Tr("SETTINGS_TITLE"), wxDefaultPosition, wxSize(960, 860),
                    wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxCLIP_CHILDREN | wxFRAME_FLOAT_ON_PARENT, "modalwindow"),
      sdk(sdk),
      mainWindow(parent),
      settingsMode(mode)
{
    // Bound after the base's handler, so it runs first: a close ends the run
    // as Cancel does.
    Bind(wxEVT_CLOSE_WINDOW, &FormSetting::OnClose, this);
    // Creates the controls and pages that the steps below work on; ToDeviceSelectionMode,
    // ApplyAppConfig and ShowList need them to exist.
    InitializeComponent(devices, probes, deviceId, probeNo, probeSerial);
    controlsEnabled = true;
    remoteCheckTimer = std::make_unique<wxTimer>(this, kRemoteCheckTimerId);
    Bind(wxEVT_TIMER, &FormSetting::Tm_DisableUI, this, kRemoteCheckTimerId);
    // A queued thread event is handled on the GUI thread, so OnMessage may touch controls even
    // when another thread posted it.
    Bind(wxEVT_THREAD, &FormSetting::OnMessage, this, SettingsHost::ID_MSG_SDK_ERROR);
    if (settingsMode == SettingsMode_DeviceSelection)
        ToDeviceSelectionMode();
    ApplyAppConfig();
    {
        // Published only after the pages are built, so a callback that finds the pointer finds a
        // finished set of pages too.
        std::lock_guard<std::mutex> lock(_mutexTriggerCallback);
        CBFormSettingPtr = this;
    }
    m_infoPage->ShowList(false, wxString());
    CentreOnParent(wxBOTH);
}

FormSetting::~FormSetting()
{
    if (remoteCheckTimer)
        remoteCheckTimer->Stop();
    // The worker posts to this window: it ends first.
    m_syncAssistPage.reset();
    // No trigger reply may reach a destroyed window: the callback goes
    // first, then the target, under the lock the callback reads it with.
    if (sdk != nullptr)
        sdk->SetTrgrMeasReplyCallback(nullptr, nullptr);
    {
        std::lock_guard<std::mutex> lock(_mutexTriggerCallback);
        // A window created later may have taken the pointer over, and its registration must
        // survive this destructor.
        if (CBFormSettingPtr == this)
            CBFormSettingPtr = nullptr;
    }
}

void FormSetting::FocusButtonRow() { buttonPanel->SetFocus(); }

// Null when the parent is missing or is not a SettingsHost, so the result has to be checked before
// use.
SettingsHost* FormSetting::MainWindow() const { return dynamic_cast<SettingsHost*>(mainWindow); }

// The order of construction matters: ModePage, WeightingPage and InfoPage are constructed before
// the three buttons exist, CommandPage and SyncAssistPage after them, so the constructors of the
// first three must not touch the buttons. The window's size is worked out near the end, because it
// is taken from the finished sizers.
void FormSetting::InitializeComponent(const DeviceList& devices, const DeviceList& probes, long long& deviceId,
                                      int& probeNo, wxString& probeSerial)
{
    outerPanel = NewPanel(this);
    outerPanel->SetBackgroundColour(CustomColor::CustomGray);
    mainPanel = NewPanel(outerPanel);
    mainPanel->SetBackgroundColour(*wxBLACK);
    mainPanel->SetForegroundColour(*wxWHITE);

    tabBarPanel = NewPanel(mainPanel, kPanelId);
    tabBarPanel->SetForegroundColour(*wxWHITE);
    InitializeMainTab(tabBarPanel);

    pagePanel = NewPanel(mainPanel);
    pagePanel->SetBackgroundColour(*wxBLACK);
    settingPage = NewPanel(pagePanel, kPanelId);
    infoPage = NewPanel(pagePanel, kPanelId);
    commandPage = NewPanel(pagePanel, kPanelId);
    for (wxPanel* page : {settingPage, infoPage, commandPage})
        page->SetForegroundColour(*wxWHITE);
    InitializeSettingsTab(settingPage);
    m_infoPage = std::make_unique<InfoPage>(*this, infoPage, devices, probes, deviceId, probeNo, probeSerial);
    // The order of Add is the page's number: ShowOnly picks by position, so it must agree with
    // PageSetting, PageInfo and PageCommand.
    pageSizer = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(settingPage, 1, wxEXPAND);
    pageSizer->Add(infoPage, 1, wxEXPAND);
    pageSizer->Add(commandPage, 1, wxEXPAND);
    pagePanel->SetSizer(pageSizer);
    ShowOnly(pageSizer, PageSetting);

    buttonPanel = new wxGridPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxSize(900, 60));
    okButton = new wxCustom2Button(buttonPanel, kOkButtonId, Tr("SETTINGS_OK_BUTTON"), CustomColor::CustomGray2,
                                   wxSize(112, 42));
    cancelButton = new wxCustom2Button(buttonPanel, kCancelButtonId, Tr("SETTINGS_CANCEL_BUTTON"),
                                       CustomColor::CustomGray2, wxSize(112, 42));
    applyButton = new wxCustom2Button(buttonPanel, kApplyButtonId, Tr("SETTINGS_APPLY_BUTTON"),
                                      CustomColor::CustomGray2, wxSize(112, 42));
    okButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnOK_Click, this);
    cancelButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnCancel_Click, this);
    applyButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnApply_Click, this);
    m_commandPage = std::make_unique<CommandPage>(*this, commandPage);
    m_syncAssistPage = std::make_unique<SyncAssistPage>(*this, syncAssistPage);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    // The one stretching spacer keeps the buttons at the right: in a row 900 wide it gets 900 - 3
    // * 112 - 3 * 10 = 534 pixels.
    buttonRow->Add(10, 1, 1);
    buttonRow->Add(okButton, 0, wxTOP, 8);
    buttonRow->Add(10, 1);
    buttonRow->Add(cancelButton, 0, wxTOP, 8);
    buttonRow->Add(10, 1);
    buttonRow->Add(applyButton, 0, wxTOP, 8);
    buttonRow->Add(10, 1);
    buttonPanel->SetSizer(buttonRow);

    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(tabBarPanel, 0);
    mainSizer->Add(pagePanel, 1, wxEXPAND);
    mainSizer->Add(buttonPanel, 0, wxEXPAND);
    mainPanel->SetSizer(mainSizer);
    auto* outerSizer = new wxBoxSizer(wxVERTICAL);
    outerSizer->Add(mainPanel, 1, wxEXPAND | wxALL, 1);
    outerPanel->SetSizer(outerSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(outerPanel, 1, wxEXPAND);
    SetSizer(frameSizer);
    // GTK's text is wider and taller than the layout was drawn for: the
    // window grows to what its pages need, never below its own size. The
    // hidden sub-pages count too.
    wxSize pages = subPagePanel->GetMinSize();
    for (wxPanel* sub : {modePage, wfPage})
        pages.IncTo(sub->GetSizer()->GetMinSize());
    // IncTo took the larger value of each dimension, so sub-pages of 700 x 500 and 600 x 650 give
    // at least 700 x 650, enough for either one.
    subPagePanel->SetMinSize(pages);
    const wxSize needed = frameSizer->ComputeFittingWindowSize(this);
    const wxSize given = GetSize();
    SetSize(wxSize(std::max(needed.x, given.x), std::max(needed.y, given.y)));

    // A click on empty page ground takes the focus to the button row.
    DivertLeftClick(modePage, buttonPanel);
    for (wxPanel* page : {wfPage, syncAssistPage, infoPage, commandPage})
        DivertLeftClick(page);
    Layout();
    Update();
}

// Tabs switch on the press, not on the release. The Setting tab starts selected with idSettingTab
// set to it, matching the page InitializeComponent shows first.
void FormSetting::InitializeMainTab(wxPanel* tabBar)
{
    settingTabButton = new wxTopTabButton(tabBar, kSettingTabId, Tr("SETTINGS_TOPTAB_SETTING_LABEL"),
                                          CustomColor::Black, wxTopTabButton::STYLE_NORMAL);
    infoTabButton = new wxTopTabButton(tabBar, kInfoTabId, Tr("SETTINGS_TOPTAB_INFO_LABEL"), CustomColor::Black,
                                       wxTopTabButton::STYLE_NORMAL);
    commandTabButton = new wxTopTabButton(tabBar, kCommandTabId, Tr("SETTINGS_TOPTAB_COMMAND_LABEL"),
                                          CustomColor::Black, wxTopTabButton::STYLE_NORMAL);
    tabFillerPanel = new wxTabPanelGrid(tabBar, wxID_ANY, wxDefaultPosition, wxSize(400, 35));
    deviceInfoPanel = new wxDeviceInfoPanel(tabBar, wxID_ANY, wxDefaultPosition, wxSize(250, 56));
    settingTabButton->selected(true);
    idSettingTab = kSettingTabId;
    for (wxTopTabButton* tab : {settingTabButton, infoTabButton, commandTabButton})
        tab->Bind(wxEVT_LEFT_DOWN, &FormSetting::OnSwitchTab, this);

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(settingTabButton, 0);
    sizer->Add(infoTabButton, 0);
    sizer->Add(commandTabButton, 0);
    sizer->Add(tabFillerPanel, 1, wxEXPAND);
    sizer->Add(deviceInfoPanel, 0);
    tabBar->SetSizer(sizer);
}

void FormSetting::InitializeSettingsTab(wxPanel* page)
{
    subPagePanel = NewPanel(page);
    subPagePanel->SetBackgroundColour(*wxBLACK);
    subTabBarPanel = NewPanel(page, kPanelId);
    subTabBarPanel->SetForegroundColour(*wxWHITE);
    InitializeSettingsSubTab(subTabBarPanel);

    modePage = NewPanel(subPagePanel, kPanelId);
    wfPage = NewPanel(subPagePanel, kPanelId);
    syncAssistPage = NewPanel(subPagePanel, kPanelId);
    for (wxPanel* sub : {modePage, wfPage, syncAssistPage})
        sub->SetForegroundColour(*wxWHITE);
    m_modePage = std::make_unique<ModePage>(*this, modePage);
    m_wfPage = std::make_unique<WeightingPage>(*this, wfPage);
    // Added in the order of SubPageMode, SubPageWf and SubPageSyncAssist, because ShowOnly chooses
    // by position.
    subPageSizer = new wxBoxSizer(wxHORIZONTAL);
    subPageSizer->Add(modePage, 1, wxEXPAND);
    subPageSizer->Add(wfPage, 1, wxEXPAND);
    subPageSizer->Add(syncAssistPage, 1, wxEXPAND | wxALL, 5);
    subPagePanel->SetSizer(subPageSizer);
    ShowOnly(subPageSizer, SubPageMode);

    subTabSeparator = new wxPanel(page, wxID_ANY, wxDefaultPosition, wxSize(1, 1), kPanelStyle, "panel");
    subTabSeparator->SetBackgroundColour(CustomColor::CustomGray);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(subTabBarPanel, 0);
    sizer->Add(subTabSeparator, 0, wxEXPAND);
    sizer->Add(subPagePanel, 1, wxEXPAND);
    page->SetSizer(sizer);
}

void FormSetting::InitializeSettingsSubTab(wxPanel* bar)
{
    modeSubTabButton = new wxSubTabButton(bar, kModeSubTabId, Tr("SETTINGS_SUBTAB_MODE_LABEL"), CustomColor::Black,
                                          CustomColor::CustomGray);
    wfSubTabButton = new wxSubTabButton(bar, kWfSubTabId, Tr("SETTINGS_SUBTAB_WF_LABEL"), CustomColor::Black,
                                        CustomColor::CustomGray);
    syncAssistSubTabButton = new wxSubTabButton(bar, kSyncAssistSubTabId, Tr("SETTINGS_SUBTAB_SYNC_ASSIST_LABEL"),
                                                CustomColor::Black, CustomColor::CustomGray);
    modeSubTabButton->SetSelected(true);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    for (wxSubTabButton* tab : {modeSubTabButton, wfSubTabButton, syncAssistSubTabButton}) {
        tab->Bind(wxEVT_LEFT_DOWN, &FormSetting::OnSwitchSubTab, this);
        sizer->Add(tab, 0);
    }
    bar->SetSizer(sizer);
}

// Hides every item but one; a number that fits none hides them all. It changes visibility only, so
// a caller has to lay the sizer out afterwards.
void FormSetting::ShowOnly(wxBoxSizer* sizer, int item)
{
    for (size_t i = 0; i < sizer->GetItemCount(); ++i)
        sizer->Show(i, static_cast<int>(i) == item);
}

void FormSetting::ToDeviceSelectionMode()
{
    // Goes through OnSwitchTab like a user's press, so its checks apply here too. ProcessEvent
    // returns after the handler has run, so the tabs are disabled only after the switch.
    wxMouseEvent press = LeftDownOn(infoTabButton, kInfoTabId);
    infoTabButton->GetEventHandler()->ProcessEvent(press);
    settingTabButton->SetEnabled(false);
    commandTabButton->SetEnabled(false);
    applyButton->SetEnabled(false);
}

void FormSetting::ApplyAppConfig()
{
    const SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
    const bool wfSettingIsDefault = config.GetWeightingFactorSetting() == "DEFAULT";
    m_wfPage->wfAppliedPath = wfSettingIsDefault ? wxString() : config.GetWeightingFactorFilepath();
    // ChangeValue, unlike SetValue, sends no text event, so loading the path does not look like
    // typing.
    m_wfPage->GetWfPreviewPathText()->ChangeValue(m_wfPage->wfAppliedPath);
}

// Returns null for an id outside the three tabs, as GetSubTabButton does for its own three.
wxTopTabButton* FormSetting::GetTabButton(int id) const
{
    switch (id) {
        case kSettingTabId:
            return settingTabButton;
        case kInfoTabId:
            return infoTabButton;
        case kCommandTabId:
            return commandTabButton;
        default:
            return nullptr;
    }
}

wxSubTabButton* FormSetting::GetSubTabButton(int id) const
{
    switch (id) {
        case kModeSubTabId:
            return modeSubTabButton;
        case kWfSubTabId:
            return wfSubTabButton;
        case kSyncAssistSubTabId:
            return syncAssistSubTabButton;
        default:
            return nullptr;
    }
}

namespace {

// Finds the first visible item, which is the only one after ShowOnly; -1 means no sizer yet or
// nothing shown.
int ShownItem(const wxBoxSizer* sizer)
{
    if (sizer == nullptr)
        return -1;
    for (size_t i = 0; i < sizer->GetItemCount(); ++i)
        if (sizer->IsShown(i))
            return static_cast<int>(i);
    return -1;
}

}  // namespace

int FormSetting::GetShownPage() const { return ShownItem(pageSizer); }

// IsShown asks a page for its own flag, not for its parent's, so this still names the chosen
// sub-page while the Info or Command page is in front.
int FormSetting::GetShownSubPage() const { return ShownItem(subPageSizer); }

// Changes the buttons and the page without any check and without touching idSettingTab or the
// layout; the callers do that. An id other than Setting or Info ends at the Command page.
void FormSetting::SelectTab(int id)
{
    // A tab shows pressed while it is the selected one.
    for (wxTopTabButton* tab : {settingTabButton, infoTabButton, commandTabButton})
        tab->selected(tab->GetId() == id);
    ShowOnly(pageSizer, id == kSettingTabId ? PageSetting : id == kInfoTabId ? PageInfo : PageCommand);
}

void FormSetting::SelectSubTab(int id)
{
    for (wxSubTabButton* tab : {modeSubTabButton, wfSubTabButton, syncAssistSubTabButton})
        tab->SetSelected(tab->GetId() == id);
    ShowOnly(subPageSizer, id == kModeSubTabId ? SubPageMode : id == kWfSubTabId ? SubPageWf : SubPageSyncAssist);
}

// Refusals come first and leave the old page showing; then pending settings are dealt with, and
// only then does the shown page change. A call from code needs a tab button as event object.
void FormSetting::OnSwitchTab(wxMouseEvent& event)
{
    auto* pressed = dynamic_cast<wxTopTabButton*>(event.GetEventObject());
    const int id = event.GetId();
    if (pressed == nullptr || (id != kSettingTabId && id != kInfoTabId && id != kCommandTabId))
        return;
    // Refuses when the UI still counts as connected but the SDK reports no device; with the UI
    // marked as not connected, tabs can be changed without a device.
    if (Settings::IsUIStatusConnected && (sdk == nullptr || !sdk->isDeviceConnected())) {
        if (!pressed->isSelected())
            pressed->SetPressed(false);
        return;
    }
    if (pressed->isSelected() || !CheckRemoteModeWithDisable())
        return;
    idSettingTab = id;
    // Only going to Info or Command is held back by a blank comment; the way to the Setting page,
    // which holds the Mode page and its comments, skips this check.
    if (id != kSettingTabId && m_modePage->BlankCommentBlocks()) {
        ShowErrorMessage(Tr("MSG_ERR_BLANK_COMMENT_STRING"));
        setDisableBtnApply();
        return;
    }

    if (id == kCommandTabId) {
        // The sync-assist question comes before the temporary settings are updated, while the old
        // page is still shown.
        m_syncAssistPage->ConfirmThenSetSyncAssistSetting();
        UpdateTemporarySetting(true);
        SelectTab(kCommandTabId);
    } else if (id == kInfoTabId) {
        m_syncAssistPage->ConfirmThenSetSyncAssistSetting();
        UpdateTemporarySetting(true);
        SelectTab(kInfoTabId);
    } else {
        // A box-type body without a probe has only the Mode sub-tab.
        bool toMode = Settings::IsBoxTypeDeviceWithoutProbeConnected;
        // Back to the sync-assist page: what waits for Apply first.
        if (GetShownPage() != PageSetting && syncAssistSubTabButton->IsSelected()) {
            if (m_syncAssistPage->ConfirmToApplySettingForSyncAssist()) {
                m_syncAssistPage->UpdateForSyncAssistTabSwitch();
            } else {
                // Example: the Command page is shown and Sync Assist is the sub-tab behind it. If
                // settingsApplyDeclined is set, the handler ends and Command stays; if the apply
                // fails without that, toMode leads to the Mode page.
                const bool fromOtherTab = commandTabButton->isSelected() || infoTabButton->isSelected();
                if (!fromOtherTab || m_syncAssistPage->settingsApplyDeclined)
                    return;
                // The apply failed: the Mode page, which needs no apply.
                toMode = true;
            }
        }
        if (toMode && !modeSubTabButton->IsSelected()) {
            // Done before SelectTab, so the Setting page appears with Mode already chosen. The
            // direct call repeats the connection and remote checks, but the blank comment check
            // does not apply to Mode.
            wxMouseEvent mode = LeftDownOn(modeSubTabButton, kModeSubTabId);
            OnSwitchSubTab(mode);
        }
        SelectTab(kSettingTabId);
    }
    m_syncAssistPage->UpdateDeviceMode(false);
    pageSizer->Layout();
    Refresh();
}

// Also called directly with a made-up press, from OnSwitchTab, from itself and from
// CheckDeviceDisconnectedState, so it goes by the event's id alone. A refusal returns before
// another sub-page is selected.
void FormSetting::OnSwitchSubTab(wxMouseEvent& event)
{
    const int id = event.GetId();
    if (id != kModeSubTabId && id != kWfSubTabId && id != kSyncAssistSubTabId)
        return;
    if (Settings::IsUIStatusConnected && (sdk == nullptr || !sdk->isDeviceConnected()))
        return;
    if (!CheckRemoteModeWithDisable())
        return;
    if (id != kModeSubTabId && m_modePage->BlankCommentBlocks()) {
        ShowErrorMessage(Tr("MSG_ERR_BLANK_COMMENT_STRING"));
        setDisableBtnApply();
        return;
    }
    // Going to Sync Assist skips this and asks further down whether to apply, where a refusal
    // keeps the present sub-page.
    if (id != kSyncAssistSubTabId) {
        m_syncAssistPage->ConfirmThenSetSyncAssistSetting();
        UpdateTemporarySetting(true);
    }

    if (id == kSyncAssistSubTabId) {
        // A second press on Sync Assist does nothing more, whereas Mode and WF run through their
        // steps again.
        if (syncAssistSubTabButton->IsSelected())
            return;
        syncAssistSubTabButton->SetFocus();
        if (!m_syncAssistPage->ConfirmToApplySettingForSyncAssist())
            return;
        if (Settings::IsBoxTypeDeviceWithoutProbeConnected) {
            // Without a probe the sync-assist page is not opened even after the apply. The nested
            // call carries Mode's id, so it cannot come back to this branch.
            wxMouseEvent mode = LeftDownOn(modeSubTabButton, kModeSubTabId);
            OnSwitchSubTab(mode);
            return;
        }
        SelectSubTab(kSyncAssistSubTabId);
        m_syncAssistPage->UpdateForSyncAssistTabSwitch();
    } else if (id == kWfSubTabId) {
        SelectSubTab(kWfSubTabId);
    } else {
        SelectSubTab(kModeSubTabId);
        m_modePage->ApplySyncRules();
    }
    m_syncAssistPage->UpdateDeviceMode(false);
    subPageSizer->Layout();
    Refresh();
    // Comes last, with the page already shown and laid out, and loads only while the startup flag
    // is set and its done flag is not.
    if (id == kWfSubTabId && Settings::IsWeightingFactorStartup && !Settings::IsWeightingFactorStartupDone)
        m_wfPage->JEITAAutoLoadFile();
}

// Brings the window back to the Mode sub-page after a failed device change. Only the Command page
// and the Setting page with WF or Sync Assist in front are left this way; Info and Mode stay as
// they are.
void FormSetting::CheckDeviceDisconnectedState()
{
    if (!deviceChangeFailed)
        return;
    const int page = GetShownPage();
    if (page != PageCommand && !(page == PageSetting && GetShownSubPage() != SubPageMode))
        return;
    modeSubTabButton->SetSelected(true);
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetId(kModeSubTabId);
    press.SetEventObject(modeSubTabButton);
    OnSwitchSubTab(press);
    // OnSwitchSubTab may have returned early, for example because the SDK reports no device, so
    // both selections are made again here regardless.
    SelectSubTab(kModeSubTabId);
    SelectTab(kSettingTabId);
    idSettingTab = kSettingTabId;
    pageSizer->Layout();
    Refresh();
}

void FormSetting::UpdateDeviceList(const DeviceList& devices, const DeviceList& probes, bool keepSerial,
                                   wxString serial)
{
    m_infoPage->UpdateDeviceList(devices, probes, keepSerial, serial);
}

}  // namespace Chroma
