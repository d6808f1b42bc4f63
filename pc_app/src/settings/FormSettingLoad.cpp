// Loading the instrument's settings into the window: the Mode page (its own
// part in ModePageLoad.cpp), the weighting-factor page and the Info page's
// date format and brightness unit.
#include <map>
#include <vector>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>

#include "core/CatalogFormat.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/InfoPage.h"
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "settings/SyncAssistPage.h"
#include "settings/WeightingPage.h"
#include "widgets/FormInfo.h"
#include "widgets/GuiStyle.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxModalWindowManager.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSubTabButton.h"

namespace Chroma {

namespace {

constexpr int kChannels = 100;
// The code of EXT in getSyncMode, the only mode in which kNoSyncSignal is accepted as a successful
// read.
constexpr int kSyncExt = 2;
constexpr int kNoSyncSignal = 520;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// The information box of the load; it goes with the load on every path.
class ReadingBox {
public:
    // Marks a child window as open before the box appears, because the yield below can already
    // deliver a close request, which OnClose refuses while a child window is open. The yield also
    // gives the box a chance to paint before the reads begin.
    explicit ReadingBox(FormSetting* owner) : m_owner(owner)
    {
        m_owner->SetChildWindowOpen(true);
        m_info = new FormInfo(owner, Tr("MSG_SETTINGS_READING"), wxSTAY_ON_TOP, wxSize(350, 75), false);
        // The box reports through this pointer that it is gone, so the destructor does not touch a
        // destroyed window. The address lies inside this object, which therefore must not move
        // while the box lives.
        m_info->SetClosedPtr(&m_gone);
        m_info->SetCloseProtection(true);
        wxModalWindowManager::Add(m_info);
        m_info->Show();
        m_info->Update();
        YieldEvents(YieldForm::Safe);
    }
    ~ReadingBox()
    {
        if (!m_gone) {
            wxModalWindowManager::Remove(m_info);
            m_info->Destroy();
        }
        m_owner->SetChildWindowOpen(false);
    }
    // A copy would remove and destroy the same box a second time, and its own m_gone would never
    // be told.
    ReadingBox(const ReadingBox&) = delete;
    ReadingBox& operator=(const ReadingBox&) = delete;

private:
    FormSetting* m_owner;
    FormInfo* m_info = nullptr;
    bool m_gone = false;
};

}  // namespace

// Reads the instrument's state and hands it to the pages. It stops with false at the first
// required read that fails, and loadedStateRead is then not set. Without a connected instrument it
// gives true after loading the program's own settings.
bool FormSetting::OnLoadSetting()
{
    if (sdk == nullptr)
        return false;
    if (!Settings::IsUIStatusConnected && !sdk->isDeviceConnected()) {
        // Nothing to read: the window opens with the program's own
        // settings and the pages' defaults.
        LoadProgramSettings();
        return true;
    }
    ReadingBox box(this);

    // Kept to be put back when the window closes without an apply.
    tagDisplayModes mode{};
    if (sdk->getDisplayMode(mode) != 0)
        return false;
    int selection = 0;
    if (sdk->getColorFlickerMeas(selection) != 0)
        return false;
    m_syncAssistPage->displayMode = mode;
    m_syncAssistPage->colorFlickerMeas = selection;
    int memoryChannelNo = 0;
    sdk->getMemoryChannelNo(memoryChannelNo);

    // Stays -1 when the firmware has no multi-channel support, and GetProbeSetting is then called
    // with that value.
    int calibMode = -1;
    const bool multiChannel = sdk->IsVersionFirmwareMultiCHSupported();
    if (multiChannel)
        sdk->GetCalibMode(&calibMode);
    MX_SDK::ProbeData snapshot;
    MX_SDK::MXSDK* wrapper = sdk;
    // The long read runs apart from the event loop, so the window keeps painting. The lambda holds
    // a reference to the local snapshot, so this call must not return before the read is done; its
    // result is that of GetProbeSetting.
    const int probeRead = RunAsyncAndYieldWhileWaiting([wrapper, &snapshot, memoryChannelNo, calibMode] {
        return wrapper->GetProbeSetting(snapshot, memoryChannelNo, calibMode);
    });
    if (probeRead != 0)
        return false;

    int syncMode = 0;
    double syncValue = 0.0;
    const int syncRead = sdk->getSyncMode(syncMode, syncValue);
    // EXT without a sync signal still reads.
    if (syncRead != 0 && !(syncMode == kSyncExt && syncRead == kNoSyncSignal))
        return false;
    // The sync mode is read on its own and put into the snapshot here, before the Mode page takes
    // its fields from it. The loaded copies serve later comparisons: a sync handler enables Apply
    // when its code differs from loadedSyncMode.
    snapshot.setSyncMode(syncMode, syncValue);
    loadedSyncMode = syncMode;
    loadedSyncValue = syncValue;

    // Goes through channels 0 to 99; a box without a probe is left out.
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
        for (size_t channel = 0; channel < kChannels; ++channel)
            sdk->setStoredMemoryChannelID(channel);

    m_modePage->LoadSyncAndAveraging(snapshot);
    m_modePage->LoadMemoryChannels(snapshot, multiChannel);

    LoadProgramSettings();

    // The result of the read is not checked, so 1, the cd/m2 choice, stands if the call leaves the
    // value alone. Any value but 0 selects cd/m2, 0 selects fL.
    int unit = 1;
    sdk->getBrightnessUnit(unit);
    m_modePage->SetLvUnitLabel(CatalogFormat::FormatText(
        "SETTINGS_LV_UNIT_TEXT",
        Tr(unit != 0 ? "SETTINGS_BRIGHTNESS_UNIT_CDM_RADIO" : "SETTINGS_BRIGHTNESS_UNIT_FL_RADIO")));
    m_infoPage->ShowBrightnessUnit(unit != 0);

    m_wfPage->LoadWeightingFactorState();
    m_wfPage->wfUserSelected = m_wfPage->wfCustomOnDevice;
    m_wfPage->wfFileSelected = false;
    m_wfPage->wfFileLoaded = false;

    LoadDeviceKind();
    m_infoPage->SelectCurrentDevice();
    m_modePage->UpdateFOSState();
    m_modePage->LoadShutter(Settings::IsShutterClose);

    wxString type, serial;
    if (sdk->getMxType(type) != 0 || sdk->getMxSerialNo(serial) != 0)
        return false;
    SetCurrentDeviceInfoPanel(type, serial);
    m_infoPage->openedDeviceSerial = serial;
    // Cleared first because the result of the probe read is not checked: a read that gives nothing
    // then leaves an empty serial number and not that of an earlier load.
    m_infoPage->openedProbeSerial.clear();
    sdk->getProbeSerialNo(m_infoPage->openedProbeSerial);
    // The opened serial numbers are what Cancel goes back to; the chosen ones start equal to them
    // and change with the user's selection.
    m_infoPage->chosenDeviceSerial = m_infoPage->openedDeviceSerial;
    m_infoPage->chosenProbeSerial = m_infoPage->openedProbeSerial;
    loadedStateRead = true;
    // What the instrument holds is shown: nothing to apply yet.
    applyButton->SetEnabled(false);
    modePage->Layout();
    return true;
}

// Shows the values held by the program, so it also works without an instrument. Entry 0 of the
// flicker choice is JEITA; any other stored standard selects entry 1, and the weighting page is
// relabelled to match.
void FormSetting::LoadProgramSettings()
{
    m_infoPage->ShowDateFormat(Settings::DateFormat);
    loadedFlickerStandard = Settings::FlickerStandards;
    m_modePage->GetModeControls().flickerStd->SetSelection(loadedFlickerStandard == "JEITA" ? 0 : 1);
    m_wfPage->RelabelOriginalWeighting(loadedFlickerStandard != "JEITA");
}

// Enables tabs and Mode controls to suit the connected kind. A box without a probe returns early
// with both sub-tabs off. For the rest, only a main window limited to the colour tab makes them
// unusable; having no main window counts as usable.
void FormSetting::LoadDeviceKind()
{
    m_infoPage->ShowProbeChoice(Settings::IsBoxTypeDeviceConnected);
    if (Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        wfSubTabButton->SetEnabled(false);
        syncAssistSubTabButton->SetEnabled(false);
        m_modePage->DisableForProbelessBox();
        return;
    }
    SettingsHost* main = MainWindow();
    const bool usable = main == nullptr || !main->IsColorTabOnly();
    wfSubTabButton->SetEnabled(usable);
    m_modePage->EnableForDeviceKind(usable);
}

void FormSetting::SetCurrentDeviceInfoPanel(wxString type, wxString serial)
{
    deviceInfoPanel->SetDeviceTypeLabel(CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", type));
    deviceInfoPanel->SetDeviceSerialNoLabel(CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial));
}

// Stores controlsEnabled first, since UpdateOkButton reads it. The device choice stays disabled
// with an empty list even when the controls are enabled, and OK also needs a record with a serial
// number.
void FormSetting::SetEnabled(bool enable)
{
    controlsEnabled = enable;
    m_modePage->GetModeControls().memChannel->Enable(enable);
    m_infoPage->GetDeviceChoice()->Enable(enable && !m_infoPage->deviceList.empty());
    UpdateOkButton();
}

}  // namespace Chroma
