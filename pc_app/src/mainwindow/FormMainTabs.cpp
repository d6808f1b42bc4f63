// Switching between the five measurement tabs: what each tab tells the
// instrument (display mode, shutter), which panels and control buttons it
// shows, and the one-time weighting-factor load that the flicker tabs need.
#include <array>

#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

enum class ShutterRule { Colour, Flicker };

// What differs between the tabs when one is switched to.
struct TabSwitchRow {
    int buttonId;
    MainTab tab;
    // The large-value display closes before the panels change (after them on
    // the colour tab).
    bool closeLargeDisplayFirst;
    ShutterRule shutter;
    // The colour tab shows the calibration, gamma and colour-volume
    // buttons; the others hide them.
    bool showColourButtons;
    bool packageMode;
    // The tab uses the user weighting-factor file.
    bool usesWeightingFile;
};

// A tab button needs a row here, or OnSwitchTab ignores it. The array size must follow the number
// of rows: too many do not compile, but too few leave zero-filled rows that a button id of 0 would
// match.
constexpr std::array<TabSwitchRow, 5> kTabSwitchTable = {{
    {FormMain::ID_COLOR_TAB, MainTabColor, false, ShutterRule::Colour, true, true, false},
    {FormMain::ID_JEITA_TAB, MainTabJEITA, true, ShutterRule::Flicker, false, false, true},
    {FormMain::ID_FMA_TAB, MainTabFMA, true, ShutterRule::Flicker, false, true, false},
    {FormMain::ID_WAVEFORM_TAB, MainTabWaveform, true, ShutterRule::Flicker, false, false, true},
    {FormMain::ID_VRR_TAB, MainTabVRR, true, ShutterRule::Flicker, false, false, true},
}};

// The pointer leads into the constant table, so it stays valid for the whole run; nullptr means
// that the id belongs to no tab.
const TabSwitchRow* RowForButton(int id)
{
    for (const TabSwitchRow& row : kTabSwitchTable)
        if (row.buttonId == id)
            return &row;
    return nullptr;
}

}  // namespace

MainTab FormMain::GetSelectedTab() { return selectedTab; }

bool FormMain::IsColorTabOnly()
{
    // A colour-only probe is not enough by itself. With a box-type device the answer is true;
    // without one it is true only if waveforms are unsupported, so a probe on a waveform-capable
    // device that is not box-type gives false.
    return colorOnlyProbe && (Settings::IsBoxTypeDeviceConnected || !Settings::IsWaveformSupported);
}

void FormMain::OnSwitchTab(wxMouseEvent& event)
{
    const TabSwitchRow* row = RowForButton(event.GetId());
    if (row == nullptr)
        return;
    // EnableFlickerTab and EnableWaveformTab call this handler directly with an event that carries
    // only an id. It has no event object, so clicked is null then and each use has to test it.
    auto* clicked = dynamic_cast<wxTopTabButton*>(event.GetEventObject());
    // This handler runs instead of the button's own press: it takes the
    // pressed look here.
    if (clicked != nullptr && clicked->IsEnabled())
        clicked->SetPressed(true);

    // The shutter task yields to the event loop while it waits, so a second click can arrive in
    // the middle of a switch and is turned away here. A disconnected UI may still change tabs;
    // only a UI marked connected with no device behind it is refused.
    if (_tabSwitchProcessing || (Settings::IsUIStatusConnected && !sdk->isDeviceConnected())) {
        if (clicked != nullptr && !clicked->isSelected())
            clicked->SetPressed(false);
        return;
    }
    if (!CheckRemoteModeWithDisable()) {
        // The loss arrives as its own event.
        tabPanel->Refresh();
        return;
    }
    if (session().ContinueFlg) {
        if (isLargeDisplayShown) {
            jeitaTabButton->SetPressed(false);
            fmaTabButton->SetPressed(false);
        }
        return;
    }

    // Set only after the early returns, which therefore need not clear it. Any return added below
    // this line must reset it, or no later switch would get through.
    _tabSwitchProcessing = true;
    const bool connectedUI = Settings::IsUIStatusConnected;
    auto closeLargeDisplay = [this] {
        if (isLargeDisplayShown && largeDisplay != nullptr)
            largeDisplay->Hide();
        isLargeDisplayShown = false;
    };
    if (row->closeLargeDisplayFirst)
        closeLargeDisplay();

    if (connectedUI) {
        switch (row->tab) {
            case MainTabColor:
                if (!settingApplyFlag)
                    SetStatus(Tr("STATUS_LABEL_COLOR"));
                break;
            case MainTabJEITA:
                SetStatus(Tr(Settings::FlickerStandards == "VESA" ? "STATUS_LABEL_VESA" : "STATUS_LABEL_JEITA"));
                break;
            case MainTabFMA:
                SetStatus(Tr("STATUS_LABEL_FMA"));
                break;
            case MainTabWaveform:
                SetStatus(Tr("STATUS_LABEL_WAVEFORM"));
                break;
            case MainTabVRR:
                SetStatus("VRR Flicker Measurement");
                break;
        }
    }

    for (wxTopTabButton* button : {colorTabButton, jeitaTabButton, fmaTabButton, waveformTabButton, vrrTabButton})
        button->selected(button->GetId() == row->buttonId);

    auto runShutterTask = [this] {
        // Probe is -1 for a box-type device without a probe. Otherwise a selectedBodyProbeNo of -1
        // becomes 1 and any other number is used as it stands, so 3 stays 3.
        const int probe = Settings::IsBoxTypeDeviceWithoutProbeConnected ? -1
                          : selectedBodyProbeNo == -1                    ? 1
                                                                         : selectedBodyProbeNo;
        const int close = Settings::GetShutterMode() ? 1 : 0;
        MX_SDK::MXSDK* wrapper = sdk;
        // Values are captured by copy because the call runs apart from this function's own flow.
        // Both branches below change IsShutterClose before they start the task, so GetShutterMode
        // is read after the change.
        RunAsyncAndYieldWhileWaiting([wrapper, close, probe] { return wrapper->setShutterMode(close, probe); });
    };
    // ColorShutterMode carries the colour tab's shutter state across a visit to the flicker tabs.
    // Say it holds 1: a flicker tab opens the shutter and leaves that 1 alone, and on the return
    // the open shutter together with the 1 closes it again on an MX9A. In all other cases the
    // colour tab records the present mode.
    if (row->shutter == ShutterRule::Colour) {
        // Closed again when the colour tab had it closed before a flicker tab
        // opened it.
        if (conditions()._circuit == 1 && !Settings::IsShutterClose && Settings::IsMX9ADevice &&
            conditions().ColorShutterMode == 1) {
            Settings::IsShutterClose = true;
            runShutterTask();
        } else {
            conditions().ColorShutterMode = Settings::GetShutterMode() ? 1 : 0;
        }
    } else if (conditions()._circuit == 1 && Settings::IsShutterClose) {
        Settings::IsShutterClose = false;
        runShutterTask();
    }

    // Done once, on the first visit, and before the panels are shown below. The handler is called
    // directly with a made-up event whose string "skip" marks it as not coming from a click.
    if (row->tab == MainTabWaveform && !waveformTabVisited) {
        wxCommandEvent skip(wxEVT_NULL);
        skip.SetString("skip");
        waveformTab().check_DrawWaveformSelect_Click(skip);
        waveformTab().updateWaveformWeightedInfo(nullptr, true);
        waveformTabVisited = true;
    }

    switch (row->tab) {
        case MainTabWaveform:
            // The flag is up just for these two calls, so code reached from them can tell a tab
            // switch from an ordinary redraw.
            isSwitchingToWaveformTab = true;
            ShowCurrentData(row->tab);
            ShowDataListGraph(row->tab);
            isSwitchingToWaveformTab = false;
            break;
        case MainTabVRR:
            vrrListTrendPanel->Layout();
            ShowCurrentData(row->tab);
            ShowDataListGraph(row->tab);
            break;
        default:
            ShowCurrentData(row->tab);
            ShowDataListGraph(row->tab);
            break;
    }
    if (!row->closeLargeDisplayFirst)
        closeLargeDisplay();

    if (row->tab == MainTabJEITA && !jeitaTabVisited) {
        jeitaTab().update_JEITA_Checked(false, false, false);
        jeitaTabVisited = true;
    }

    if (row->showColourButtons) {
        userCalButton->Show();
        gammaButton->Show();
        colorVolumeButton->Show();
    } else {
        for (wxControlButton* button : {gammaButton, colorVolumeButton, userCalButton})
            button->Hide();
    }
    EnablePackageMode(row->packageMode);
    // Until here GetSelectedTab still names the old tab, which is why the calls above are handed
    // row->tab. The status and display steps below read selectedTab and must stay after this line.
    selectedTab = row->tab;
    // The load is due only on a tab that uses the file. Switching to the colour or FMA tab leaves
    // it pending for a later switch to JEITA, waveform or VRR.
    const bool loadPending =
        row->usesWeightingFile && Settings::IsWeightingFactorStartup && !Settings::IsWeightingFactorStartupDone;

    UpdateChPanel();
    SetIntTimeStatus(Tr(conditions()._integrationMode == 1 ? "STATUS_LABEL_INTEGRATION_MODE_HALF"
                                                           : "STATUS_LABEL_INTEGRATION_MODE_FULL"));
    // For VRR on a supported device other than an MX9A, this text wins over the circuit. Elsewhere
    // _circuit 1 gives the flicker text and any other value the XYZ text.
    if (selectedTab == MainTabVRR && Settings::IsVRRSupported && !Settings::IsMX9ADevice)
        SetFOSStatus(Tr("VRR_7_DEVICE_FLICKER_OUTPUT_SENSOR"));
    else
        SetFOSStatus(Tr(conditions()._circuit == 1 ? "STATUS_LABEL_FOS_FLICKER" : "STATUS_LABEL_FOS_XYZ"));

    // A refusal is only reported through the result; the switch goes on.
    UpdateDisplayMode();
    statusPanel->SetStatusPanelMode(selectedTab);
    Refresh();
    Update();
    bool changed = false;
    UpdateMeasurementParams(&changed);

    // isDeviceRemoved is read afresh here and again after the load, since the device can go away
    // during either stretch. Once it is gone, the buttons are not switched back on at the end.
    if (loadPending && !isDeviceRemoved) {
        BtnStatus(false, kBtnTabSwitch, false);
        LoadWF();
        BtnStatus(true, kBtnTabSwitch, false);
    }
    if (!isDeviceRemoved)
        BtnStatus(true, kBtnInstrumentLost, false);
    _tabSwitchProcessing = false;
}

}  // namespace Chroma
