// Loading the instrument's settings into the window: the Mode page, the
// multi-channel choices, the reference colour of a memory channel ("TDR"),
// the circuit radios and the Info page's date format and brightness unit.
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
#include "mainwindow/RunAsyncAndYieldWhileWaiting.h"
#include "settings/FormSetting.h"
#include "settings/SettingsHost.h"
#include "settings/WeightingPage.h"
#include "widgets/FormInfo.h"
#include "widgets/GuiStyle.h"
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
constexpr int kSyncExt = 2;
constexpr int kNoSyncSignal = 520;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// "<CH07>" for a channel without an ID of its own.
wxString ChannelId(const wxString& id, int channel)
{
    if (id.empty() || id == wxString(' ', 10))
        return wxString::Format("<CH%.2d>", channel);
    return id;
}

// The information box of the load; it goes with the load on every path.
class ReadingBox {
public:
    explicit ReadingBox(FormSetting* owner) : m_owner(owner)
    {
        m_owner->SetChildWindowOpen(true);
        m_info = new FormInfo(owner, Tr("MSG_SETTINGS_READING"), wxSTAY_ON_TOP, wxSize(350, 75), false);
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
    ReadingBox(const ReadingBox&) = delete;
    ReadingBox& operator=(const ReadingBox&) = delete;

private:
    FormSetting* m_owner;
    FormInfo* m_info = nullptr;
    bool m_gone = false;
};

}  // namespace

bool FormSetting::_isCurEXTVoltSelInit = false;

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
    displayMode = mode;
    colorFlickerMeas = selection;
    int memoryChannelNo = 0;
    sdk->getMemoryChannelNo(memoryChannelNo);

    int calibMode = -1;
    const bool multiChannel = sdk->IsVersionFirmwareMultiCHSupported();
    if (multiChannel)
        sdk->GetCalibMode(&calibMode);
    MX_SDK::ProbeData snapshot;
    MX_SDK::MXSDK* wrapper = sdk;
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
    snapshot.setSyncMode(syncMode, syncValue);
    loadedSyncMode = syncMode;
    loadedSyncValue = syncValue;

    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
        for (size_t channel = 0; channel < kChannels; ++channel)
            sdk->setStoredMemoryChannelID(channel);

    LoadSyncAndAveraging(snapshot);
    LoadMemoryChannels(snapshot, multiChannel);

    LoadProgramSettings();

    int unit = 1;
    sdk->getBrightnessUnit(unit);
    refLvLabel->SetLabel(CatalogFormat::FormatText(
        "SETTINGS_LV_UNIT_TEXT",
        Tr(unit != 0 ? "SETTINGS_BRIGHTNESS_UNIT_CDM_RADIO" : "SETTINGS_BRIGHTNESS_UNIT_FL_RADIO")));
    if (Settings::BrightnessUnitEnabled && brightnessCdRadio != nullptr)
        (unit != 0 ? brightnessCdRadio : brightnessFLRadio)->SetValue(true);

    m_wfPage->LoadWeightingFactorState();
    m_wfPage->wfUserSelected = m_wfPage->wfCustomOnDevice;
    m_wfPage->wfFileSelected = false;
    m_wfPage->wfFileLoaded = false;

    LoadDeviceKind();
    SelectCurrentDevice();
    UpdateFOSState();
    (Settings::IsShutterClose ? shutterCloseRadio : shutterOpenRadio)->SetValue(true);
    UpdateShutterDisplay();

    wxString type, serial;
    if (sdk->getMxType(type) != 0 || sdk->getMxSerialNo(serial) != 0)
        return false;
    SetCurrentDeviceInfoPanel(type, serial);
    openedDeviceSerial = serial;
    openedProbeSerial.clear();
    sdk->getProbeSerialNo(openedProbeSerial);
    chosenDeviceSerial = openedDeviceSerial;
    chosenProbeSerial = openedProbeSerial;
    loadedStateRead = true;
    // What the instrument holds is shown: nothing to apply yet.
    applyButton->SetEnabled(false);
    modePage->Layout();
    return true;
}

void FormSetting::LoadProgramSettings()
{
    if (Settings::DateFormat == "%Y/%m/%d")
        dateFormat1Radio->SetValue(true);
    else if (Settings::DateFormat == "%m/%d/%Y")
        dateFormat2Radio->SetValue(true);
    else if (Settings::DateFormat == "%d/%m/%Y")
        dateFormat3Radio->SetValue(true);
    loadedFlickerStandard = Settings::FlickerStandards;
    flickerStdChoice->SetSelection(loadedFlickerStandard == "JEITA" ? 0 : 1);
    m_wfPage->RelabelOriginalWeighting(loadedFlickerStandard != "JEITA");
}

void FormSetting::LoadSyncAndAveraging(const MX_SDK::ProbeData& snapshot)
{
    extVoltageChoice->Show(Settings::IsEXTVoltageSupported);
    switch (snapshot.getSyncMode()) {
        case 0:
            syncNtscRadio->SetValue(true);
            break;
        case 1:
            syncPalRadio->SetValue(true);
            break;
        case kSyncExt:
            syncExtRadio->SetValue(true);
            if (Settings::IsEXTVoltageSupported)
                extVoltageChoice->Enable(true);
            break;
        case 3:
            syncUnivRadio->SetValue(true);
            ChangeIntegrationTimeEnable(false);
            break;
        case 5:
            syncManualRadio->SetValue(true);
            syncManText->Enable(true);
            syncManUnitText->SetForegroundColour(CustomColor::White);
            syncManUnitText->Refresh();
            _curSyncModeMan = Formatter::RoundToNthDecPlace(snapshot.getSyncVal(), 1);
            syncManText->SetValue(wxString::Format("%0.1f", _curSyncModeMan));
            ChangeMeasurementSpeedEnable(false);
            ChangeIntegrationTimeEnable(false);
            break;
        default:
            if (Settings::IsSyncAssistScanSupported)
                scanButton->SetEnabled(true);
            syncIntRadio->SetValue(true);
            syncIntText->Enable(true);
            EnableSyncModeIntLabel(true);
            _curSyncModeInt = Formatter::RoundToNthDecPlace(snapshot.getSyncVal(), 2);
            syncIntText->SetValue(wxString::Format("%.2f", _curSyncModeInt));
            break;
    }
    switch (snapshot.getAveragingMode()) {
        case 1:
            aveFastRadio->SetValue(true);
            break;
        case 2:
            aveLtdAutoRadio->SetValue(true);
            break;
        case 3:
            aveAutoRadio->SetValue(true);
            break;
        default:
            aveSlowRadio->SetValue(true);
            break;
    }
    int times = 0;
    sdk->getAveragingTimes(times);
    aveTimesText->ChangeValue(wxString::Format("%d", times));
    loadedAveragingTimes = times;

    int voltage = _curEXTVoltSelected;
    if (Settings::IsEXTVoltageSupported) {
        if (!_isCurEXTVoltSelInit || snapshot.getSyncMode() == kSyncExt) {
            sdk->getExtVoltage(voltage);
            _isCurEXTVoltSelInit = true;
        }
        extVoltageChoice->SetSelection(voltage);
    }
    _curEXTVoltSelected = voltage;
    loadedExtVoltage = voltage;

    int integration = 0;
    sdk->getIntegrationMode(integration);
    (integration == 1 ? integrationHalfRadio : integrationFullRadio)->SetValue(true);
    loadedIntegrationMode = integration;
}

void FormSetting::LoadMemoryChannels(const MX_SDK::ProbeData& snapshot, bool multiChannel)
{
    memChannelChoice->Clear();
    for (int channel = 0; channel < kChannels; ++channel)
        memChannelChoice->Append(wxString::Format("CH%.2d", channel) + " " +
                                 ChannelId(sdk->getStoredMemoryChannelID(static_cast<size_t>(channel)), channel));
    loadedMemoryChannel = snapshot.getMemChNo();
    memChannelChoice->SetSelection(loadedMemoryChannel);
    refXText->ChangeValue(Formatter::FormatByMaxNum(snapshot.getRefCol_X(), 6));
    refYText->ChangeValue(Formatter::FormatByMaxNum(snapshot.getRefCol_Y(), 6));
    refLvText->ChangeValue(Formatter::FormatByMaxNum(snapshot.getRefCol_Lv(), 6));

    chIdChoice->Clear();
    refColorChoice->Clear();
    chIdBlankIndex = -1;
    chRangeItemIndex = -1;
    std::vector<int> flags(kChannels, 0);
    char listText[51] = {};
    int calibColour = -1;
    int selector = -1;
    size_t listSize = sizeof listText;
    if (multiChannel) {
        std::vector<wxString> comments(kChannels);
        int probe = 0;
        if (sdk->getProbeNumber(probe) == 0)
            for (int channel = 0; channel < kChannels; ++channel) {
                sdk->getMemoryChannelComment(probe, channel, comments[static_cast<size_t>(channel)]);
                comments[static_cast<size_t>(channel)].Trim(true);
            }
        // The list text always ends within its buffer.
        if (sdk->GetMultiStatus(flags.data(), &calibColour, &selector, listText, &listSize) == 0)
            handleCHComment(comments);
        listText[sizeof listText - 1] = '\0';
    }
    updateDisplayMultiMode(flags, wxString::FromUTF8(listText), calibColour, multiChannel);
    loadedChIdSelection = chIdChoice->GetSelection();
    loadedRefColorSelection = refColorChoice->GetSelection();
    loadedInterpolate = interpolateCheck->GetValue();
}

void FormSetting::handleCHComment(const std::vector<wxString>& comments)
{
    std::map<wxString, int> carriers;
    for (const wxString& comment : comments)
        if (!comment.empty())
            ++carriers[comment];
    std::vector<wxString> offered;
    for (const wxString& comment : comments)
        if (!comment.empty() && carriers[comment] >= 2) {
            offered.push_back(comment);
            carriers[comment] = 0;  // once
        }
    AppenCHIDSelection(offered);
}

void FormSetting::AppenCHIDSelection(const std::vector<wxString>& texts)
{
    for (const wxString& text : texts)
        chIdChoice->Append(text);
}

void FormSetting::appendItemRefColor()
{
    for (const char* key : {"SETTINGS_WHITE_COLOR_TEXT", "SETTINGS_RED_COLOR_TEXT", "SETTINGS_GREEN_COLOR_TEXT",
                            "SETTINGS_BLUE_COLOR_TEXT"})
        refColorChoice->Append(Tr(key));
}

void FormSetting::updateDisplayMultiMode(const std::vector<int>& flags, const wxString& listText, int calibColour,
                                         bool multiChannel)
{
    autoChCheck->SetValue(false);
    if (multiChannel) {
        int calibMode = -1;
        if (sdk->GetCalibMode(&calibMode) == 0 && calibMode == 1)
            autoChCheck->SetValue(true);
    }
    int interpolation = -1;
    const bool read = sdk->GetChannelInterpolation(&interpolation) == 0;
    channelInterpolation = interpolation;
    interpolateCheck->SetValue(read && multiChannel && interpolation == 1);
    if (multiChannel) {
        appendItemRefColor();
    } else {
        chIdChoice->Append(wxString());
        refColorChoice->Append(wxString());
    }
    if (calibColour != -1 && multiChannel)
        for (const auto& entry : refColorToDisplayCode)
            if (entry.second == calibColour)
                refColorChoice->SetSelection(entry.first);
    handleSelectionCHIDComment(flags, listText, multiChannel);

    autoChCheck->Enable(multiChannel);
    const bool usable = multiChannel && autoChCheck->GetValue();
    chIdChoice->Enable(usable);
    refColorChoice->Enable(usable);
    interpolateCheck->Enable(usable);
    EnableMultiChannelLabel(usable);
    setDisableBtnApply();
}

void FormSetting::handleSelectionCHIDComment(const std::vector<int>& flags, const wxString& listText, bool multiChannel)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < chIdChoice->GetCount(); ++i)
        items.push_back(chIdChoice->GetString(i));
    int match = -1;
    for (size_t i = 0; i < items.size() && match == -1; ++i)
        if (items[i] == listText)
            match = static_cast<int>(i);
    if (!multiChannel)
        return;
    std::vector<int> flagged;
    for (int channel = 0; channel < kChannels && channel < static_cast<int>(flags.size()); ++channel)
        if (flags[static_cast<size_t>(channel)] == 1)
            flagged.push_back(channel);
    if (match != -1 && !listText.empty()) {
        chIdChoice->SetSelection(match);
        return;
    }
    chIdChoice->Clear();
    AppenCHIDSelection(items);
    wxString item;
    if (listText.empty() && flagged.size() >= 2) {
        item = wxString::Format("<CH%.2d>-<CH%.2d>", flagged.front(), flagged.back());
        chRangeFirst = flagged.front();
        chRangeLast = flagged.back();
    } else if (listText.empty() && flagged.size() == 1) {
        item = wxString::Format("<CH%.2d>", flagged.front());
        chRangeFirst = chRangeLast = flagged.front();
    }
    const int index = static_cast<int>(chIdChoice->Append(item));
    if (item.empty())
        chIdBlankIndex = index;
    else
        chRangeItemIndex = index;
    chIdChoice->SetSelection(index);
}

void FormSetting::LoadDeviceKind()
{
    if (Settings::IsBoxTypeDeviceConnected) {
        selectProbeButton->SetEnabled(true);
    } else {
        selectProbeButton->SetEnabled(false);
        for (wxCustomTextCtrl* field : {probeNumberText, probeTypeText, probeVersionText, probeSerialText})
            field->ChangeValue("-");
    }
    if (Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        wfSubTabButton->SetEnabled(false);
        syncAssistSubTabButton->SetEnabled(false);
        memChannelChoice->Enable(false);
        aveTimesText->Enable(false);
        avePanel->Enable(false);
        for (wxCustomRadioButton* radio : {syncNtscRadio, syncPalRadio, syncUnivRadio, syncIntRadio, syncExtRadio,
                                           syncManualRadio, aveAutoRadio, aveFastRadio, aveSlowRadio, aveLtdAutoRadio})
            radio->Enable(false);
        syncIntText->Enable(false);
        syncManText->Enable(false);
        scanButton->SetEnabled(false);
        flickerStdChoice->Enable(false);
        for (wxStaticText* unit : {syncIntUnitText, syncManUnitText}) {
            unit->SetForegroundColour(CustomColor::CustomGray2);
            unit->Refresh();
        }
        extVoltageChoice->Enable(false);
        ChangeIntegrationTimeEnable(false);
        return;
    }
    SettingsHost* main = MainWindow();
    const bool usable = main == nullptr || !main->IsColorTabOnly();
    wfSubTabButton->SetEnabled(usable);
    flickerStdChoice->Enable(usable);
    flickerStdEnabled = usable;
    syncPanel->Enable(true);
    avePanel->Enable(true);
}

void FormSetting::UpdateFOSState()
{
    SettingsHost* main = MainWindow();
    // Without a main window, the flicker circuit the program starts with.
    flickerCircuitChosen = main == nullptr || main->MeasuringCircuit() != 0;
    (flickerCircuitChosen ? circuitAdcRadio : circuitAfeRadio)->SetValue(true);
    EnableFOS(true);
}

void FormSetting::SetCurrentDeviceInfoPanel(wxString type, wxString serial)
{
    deviceInfoPanel->SetDeviceTypeLabel(CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", type));
    deviceInfoPanel->SetDeviceSerialNoLabel(CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial));
}

void FormSetting::GetMemInfoSettingData(int channel)
{
    double x = 0.0, y = 0.0, lv = 0.0;
    TargetDataRequest(channel, Settings::IsMX9ADevice ? 2 : 1, 0, &x, &y, &lv);
    refXText->ChangeValue(Formatter::FormatByMaxNum(x, 6));
    refYText->ChangeValue(Formatter::FormatByMaxNum(y, 6));
    refLvText->ChangeValue(Formatter::FormatByMaxNum(lv, 6));
}

int FormSetting::TargetDataRequest(int channel, int model, int kind, double* first, double* second, double* third)
{
    if (model < 0 || model > 2 || first == nullptr || second == nullptr || third == nullptr ||
        (kind != 0 && kind != 1 && kind != 5 && kind != 7 && kind != 8))
        return -1;
    wxString reply;
    const int code = sdk->IMx_Command(wxString::Format("TDR,%2d,%1d,%1d", channel, model, kind), reply);
    if (code != 0)
        return code;
    const wxArrayString fields = SplitReplyFields(reply);
    // The MX-9 form carries three more fields after the colours; counted
    // from the end, as the ID and comment fields may hold commas.
    const size_t extra = model == 2 ? 3 : 0;
    if (fields.size() < 34 + extra)
        return -1;
    const auto field = [&fields, extra](size_t fromEnd) {
        double value = 0.0;
        if (!fields[fields.size() - fromEnd - extra].ToCDouble(&value))
            value = 0.0;
        return value;
    };
    *first = field(33);
    *second = field(32);
    *third = field(31);
    return 0;
}

wxArrayString FormSetting::SplitReplyFields(const wxString& reply)
{
    wxArrayString fields;
    wxString current;
    for (size_t i = 0; i < reply.length(); ++i) {
        const wxUniChar ch = reply[i];
        if (ch == '\\' && i + 1 < reply.length()) {
            current += reply[++i];
        } else if (ch == ',') {
            fields.Add(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    fields.Add(current);
    return fields;
}

void FormSetting::SetEnabled(bool enable)
{
    controlsEnabled = enable;
    memChannelChoice->Enable(enable);
    deviceChoice->Enable(enable && !deviceList.empty());
    UpdateOkButton();
}

}  // namespace Chroma
