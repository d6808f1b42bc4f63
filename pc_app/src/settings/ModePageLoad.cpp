// Loading the instrument's settings into the Mode page: sync, averaging,
// the memory channels with the multi-channel choices, the reference colour
// of a memory channel ("TDR") and the circuit radios.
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
#include "settings/ModePage.h"
#include "settings/SettingsHost.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxScanButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// Channels run from 0 to 99, so the two-digit %.2d format used for them here yields the same width
// for each one.
constexpr int kChannels = 100;
// Tested twice during loading: once to choose the radio button and again to decide whether the
// external voltage is read anew.
constexpr int kSyncExt = 2;

// "<CH07>" for a channel without an ID of its own.
wxString ChannelId(const wxString& id, int channel)
{
    // An ID of exactly ten spaces counts as unset, like an empty one; blanks of another length are
    // returned as they are.
    if (id.empty() || id == wxString(' ', 10))
        return wxString::Format("<CH%.2d>", channel);
    return id;
}

}  // namespace

// Sync mode and averaging mode come from the snapshot, while averaging times, external voltage and
// integration mode are asked of the SDK. What was read is also kept in the frame's loaded fields,
// so both must be set together when a setting is added here.
void ModePage::LoadSyncAndAveraging(const MX_SDK::ProbeData& snapshot)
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
        // This mode and the manual one turn the integration time choice off; the manual one turns
        // measurement speed off too.
        case 3:
            syncUnivRadio->SetValue(true);
            ChangeIntegrationTimeEnable(false);
            break;
        case 5:
            syncManualRadio->SetValue(true);
            syncManText->Enable(true);
            syncManUnitText->SetForegroundColour(CustomColor::White);
            syncManUnitText->Refresh();
            // Manual sync keeps one decimal and internal sync two, so 59.94 becomes 59.9 here but
            // stays 59.94 in the default branch. Rounding before storing keeps the remembered
            // value equal to the text in the field.
            ModePage::_curSyncModeMan = Formatter::RoundToNthDecPlace(snapshot.getSyncVal(), 1);
            syncManText->SetValue(wxString::Format("%0.1f", ModePage::_curSyncModeMan));
            ChangeMeasurementSpeedEnable(false);
            ChangeIntegrationTimeEnable(false);
            break;
        // Internal sync is also the fallback for any mode number without a case of its own, such
        // as 4.
        default:
            if (Settings::IsSyncAssistScanSupported)
                scanButton->SetEnabled(true);
            syncIntRadio->SetValue(true);
            syncIntText->Enable(true);
            EnableSyncModeIntLabel(true);
            ModePage::_curSyncModeInt = Formatter::RoundToNthDecPlace(snapshot.getSyncVal(), 2);
            syncIntText->SetValue(wxString::Format("%.2f", ModePage::_curSyncModeInt));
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
    m_frame.Sdk()->getAveragingTimes(times);
    aveTimesText->ChangeValue(wxString::Format("%d", times));
    m_frame.loadedAveragingTimes = times;

    // Start from the remembered selection, so that a model without external voltage support passes
    // it through unchanged to both assignments below.
    int voltage = ModePage::_curEXTVoltSelected;
    if (Settings::IsEXTVoltageSupported) {
        // The instrument is asked on the first load, and later only while external sync is active.
        // In the other sync modes the choice goes on showing the selection remembered from before.
        if (!ModePage::_isCurEXTVoltSelInit || snapshot.getSyncMode() == kSyncExt) {
            m_frame.Sdk()->getExtVoltage(voltage);
            ModePage::_isCurEXTVoltSelInit = true;
        }
        extVoltageChoice->SetSelection(voltage);
    }
    ModePage::_curEXTVoltSelected = voltage;
    m_frame.loadedExtVoltage = voltage;

    int integration = 0;
    // Only 1 selects the half setting; 0 and anything else select full.
    m_frame.Sdk()->getIntegrationMode(integration);
    (integration == 1 ? integrationHalfRadio : integrationFullRadio)->SetValue(true);
    m_frame.loadedIntegrationMode = integration;
}

// Fills the channel list and reference colour first, then the multi-channel choices. The order in
// the second part matters: shared comments go into chIdChoice before updateDisplayMultiMode looks
// for the current one among them, and the loaded selections are taken last, when the lists are
// final.
void ModePage::LoadMemoryChannels(const MX_SDK::ProbeData& snapshot, bool multiChannel)
{
    memChannelChoice->Clear();
    // Items are added in channel order to an emptied list, so an item's index equals its channel
    // number and the snapshot's number can be selected directly. Channel 7 without an ID reads
    // "CH07 <CH07>".
    for (int channel = 0; channel < kChannels; ++channel)
        memChannelChoice->Append(
            wxString::Format("CH%.2d", channel) + " " +
            ChannelId(m_frame.Sdk()->getStoredMemoryChannelID(static_cast<size_t>(channel)), channel));
    loadedMemoryChannel = snapshot.getMemChNo();
    memChannelChoice->SetSelection(loadedMemoryChannel);
    refXText->ChangeValue(Formatter::FormatByMaxNum(snapshot.getRefCol_X(), 6));
    refYText->ChangeValue(Formatter::FormatByMaxNum(snapshot.getRefCol_Y(), 6));
    refLvText->ChangeValue(Formatter::FormatByMaxNum(snapshot.getRefCol_Lv(), 6));

    chIdChoice->Clear();
    refColorChoice->Clear();
    // At most one of these two indexes is set later, by handleSelectionCHIDComment; -1 means the
    // list has no such item.
    chIdBlankIndex = -1;
    chRangeItemIndex = -1;
    // These defaults stand for "nothing set": without multi-channel support they go to
    // updateDisplayMultiMode as no flagged channels, an empty text and no colour.
    std::vector<int> flags(kChannels, 0);
    char listText[51] = {};
    int calibColour = -1;
    int selector = -1;
    size_t listSize = sizeof listText;
    if (multiChannel) {
        std::vector<wxString> comments(kChannels);
        int probe = 0;
        // If the probe number can't be read, the comments stay empty and handleCHComment then
        // offers nothing.
        if (m_frame.Sdk()->getProbeNumber(probe) == 0)
            for (int channel = 0; channel < kChannels; ++channel) {
                m_frame.Sdk()->getMemoryChannelComment(probe, channel, comments[static_cast<size_t>(channel)]);
                // Trailing blanks are cut so that comments differing only in padding count as the
                // same one.
                comments[static_cast<size_t>(channel)].Trim(true);
            }
        // The list text always ends within its buffer.
        if (m_frame.Sdk()->GetMultiStatus(flags.data(), &calibColour, &selector, listText, &listSize) == 0)
            handleCHComment(comments);
        listText[sizeof listText - 1] = '\0';
    }
    updateDisplayMultiMode(flags, wxString::FromUTF8(listText), calibColour, multiChannel);
    loadedChIdSelection = chIdChoice->GetSelection();
    loadedRefColorSelection = refColorChoice->GetSelection();
    loadedInterpolate = interpolateCheck->GetValue();
}

// Offers each comment that at least two channels share, once, in the order of first appearance.
// For A, B, A, C, B the counts are 2, 2 and 1, so the list gets A and B and leaves out C.
void ModePage::handleCHComment(const std::vector<wxString>& comments)
{
    std::map<wxString, int> carriers;
    for (const wxString& comment : comments)
        if (!comment.empty())
            ++carriers[comment];
    std::vector<wxString> offered;
    for (const wxString& comment : comments)
        if (!comment.empty() && carriers[comment] >= 2) {
            offered.push_back(comment);
            // Zeroing the count makes later channels with this comment fail the test for two.
            carriers[comment] = 0;  // once
        }
    AppenCHIDSelection(offered);
}

void ModePage::AppenCHIDSelection(const std::vector<wxString>& texts)
{
    for (const wxString& text : texts)
        chIdChoice->Append(text);
}

// The order fixes the indexes: white 0, red 1, green 2, blue 3. The keys of refColorToDisplayCode
// are used as these indexes, so a reordering here must be matched there.
void ModePage::appendItemRefColor()
{
    for (const char* key : {"SETTINGS_WHITE_COLOR_TEXT", "SETTINGS_RED_COLOR_TEXT", "SETTINGS_GREEN_COLOR_TEXT",
                            "SETTINGS_BLUE_COLOR_TEXT"})
        refColorChoice->Append(Tr(key));
}

// Expects chIdChoice to hold the shared comments already and refColorChoice to be empty. The check
// boxes are set before the controls are enabled, because the automatic channel box decides whether
// the others can be used.
void ModePage::updateDisplayMultiMode(const std::vector<int>& flags, const wxString& listText, int calibColour,
                                      bool multiChannel)
{
    autoChCheck->SetValue(false);
    if (multiChannel) {
        // The box is ticked only when the call succeeds and reports 1; a failed call leaves it
        // clear.
        int calibMode = -1;
        if (m_frame.Sdk()->GetCalibMode(&calibMode) == 0 && calibMode == 1)
            autoChCheck->SetValue(true);
    }
    int interpolation = -1;
    const bool read = m_frame.Sdk()->GetChannelInterpolation(&interpolation) == 0;
    // The value is kept as read even when the check box stays clear, for instance because
    // multi-channel is off.
    channelInterpolation = interpolation;
    interpolateCheck->SetValue(read && multiChannel && interpolation == 1);
    if (multiChannel) {
        appendItemRefColor();
    } else {
        // Without multi-channel support both lists get a single blank entry, and no selection is
        // made from here on.
        chIdChoice->Append(wxString());
        refColorChoice->Append(wxString());
    }
    // A colour of -1 leaves the list unselected. Otherwise the map is searched by its value, the
    // display code, and the key found is the list index.
    if (calibColour != -1 && multiChannel)
        for (const auto& entry : refColorToDisplayCode)
            if (entry.second == calibColour)
                refColorChoice->SetSelection(entry.first);
    handleSelectionCHIDComment(flags, listText, multiChannel);

    autoChCheck->Enable(multiChannel);
    // The automatic channel box itself needs only multi-channel support; the controls that depend
    // on it also need it ticked.
    const bool usable = multiChannel && autoChCheck->GetValue();
    chIdChoice->Enable(usable);
    refColorChoice->Enable(usable);
    interpolateCheck->Enable(usable);
    EnableMultiChannelLabel(usable);
    m_frame.setDisableBtnApply();
}

// Selects the entry for the instrument's current channel group. A known comment wins; failing
// that, an entry built from the flagged channels, or a blank one, is added at the end and
// selected.
void ModePage::handleSelectionCHIDComment(const std::vector<int>& flags, const wxString& listText, bool multiChannel)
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
    // The empty text is ruled out here, as it has to lead to the flagged channels instead.
    if (match != -1 && !listText.empty()) {
        chIdChoice->SetSelection(match);
        return;
    }
    chIdChoice->Clear();
    AppenCHIDSelection(items);
    wxString item;
    // With channels 3 to 7 flagged, the item reads "<CH03>-<CH07>" and the range is kept as 3 and
    // 7. A single flagged channel gives "<CH03>" with both ends equal. A text that matched no
    // entry, or no flags at all, leaves the item empty.
    if (listText.empty() && flagged.size() >= 2) {
        item = wxString::Format("<CH%.2d>-<CH%.2d>", flagged.front(), flagged.back());
        chRangeFirst = flagged.front();
        chRangeLast = flagged.back();
    } else if (listText.empty() && flagged.size() == 1) {
        item = wxString::Format("<CH%.2d>", flagged.front());
        chRangeFirst = chRangeLast = flagged.front();
    }
    // The index is recorded by kind, so the added entry can be told from the shared comments
    // before it.
    const int index = static_cast<int>(chIdChoice->Append(item));
    if (item.empty())
        chIdBlankIndex = index;
    else
        chRangeItemIndex = index;
    chIdChoice->SetSelection(index);
}

void ModePage::DisableForProbelessBox()
{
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
    // The unit labels are greyed by colour, and a colour change needs a refresh to show.
    for (wxStaticText* unit : {syncIntUnitText, syncManUnitText}) {
        unit->SetForegroundColour(CustomColor::CustomGray2);
        unit->Refresh();
    }
    extVoltageChoice->Enable(false);
    ChangeIntegrationTimeEnable(false);
}

// The argument governs only the flicker standard; both panels are enabled either way, including
// the averaging panel that DisableForProbelessBox turns off.
void ModePage::EnableForDeviceKind(bool usable)
{
    flickerStdChoice->Enable(usable);
    flickerStdEnabled = usable;
    syncPanel->Enable(true);
    avePanel->Enable(true);
}

void ModePage::UpdateFOSState()
{
    SettingsHost* main = m_frame.MainWindow();
    // Without a main window, the flicker circuit the program starts with.
    m_frame.flickerCircuitChosen = main == nullptr || main->MeasuringCircuit() != 0;
    (m_frame.flickerCircuitChosen ? circuitAdcRadio : circuitAfeRadio)->SetValue(true);
    EnableFOS(true);
}

// TargetDataRequest writes its outputs only on success, so after a failed request the three fields
// show zero.
void ModePage::GetMemInfoSettingData(int channel)
{
    double x = 0.0, y = 0.0, lv = 0.0;
    TargetDataRequest(channel, Settings::IsMX9ADevice ? 2 : 1, 0, &x, &y, &lv);
    refXText->ChangeValue(Formatter::FormatByMaxNum(x, 6));
    refYText->ChangeValue(Formatter::FormatByMaxNum(y, 6));
    refLvText->ChangeValue(Formatter::FormatByMaxNum(lv, 6));
}

// Returns 0 on success, -1 for an unacceptable argument or a reply that is too short, and
// otherwise the SDK's own code. The outputs are written only when the result is 0.
int ModePage::TargetDataRequest(int channel, int model, int kind, double* first, double* second, double* third)
{
    if (model < 0 || model > 2 || first == nullptr || second == nullptr || third == nullptr ||
        (kind != 0 && kind != 1 && kind != 5 && kind != 7 && kind != 8))
        return -1;
    wxString reply;
    // The channel is padded to two places with a blank: channel 7, model 1 and kind 0 give "TDR,
    // 7,1,0".
    const int code = m_frame.Sdk()->IMx_Command(wxString::Format("TDR,%2d,%1d,%1d", channel, model, kind), reply);
    if (code != 0)
        return code;
    const wxArrayString fields = SplitReplyFields(reply);
    // The MX-9 form carries three more fields after the colours; counted
    // from the end, as the ID and comment fields may hold commas.
    const size_t extra = model == 2 ? 3 : 0;
    // The farthest field read is the 33rd from the end, so this minimum keeps the index from going
    // below 1.
    if (fields.size() < 34 + extra)
        return -1;
    // With 34 fields and no extra ones, 33, 32 and 31 from the end are indexes 1, 2 and 3; with 37
    // fields and three extra ones they are the same. Two stray commas in front would move them to
    // 3, 4 and 5.
    const auto field = [&fields, extra](size_t fromEnd) {
        double value = 0.0;
        // ToCDouble expects a decimal point whatever the user's locale. The reset makes a field
        // that is only partly a number count as zero.
        if (!fields[fields.size() - fromEnd - extra].ToCDouble(&value))
            value = 0.0;
        return value;
    };
    *first = field(33);
    *second = field(32);
    *third = field(31);
    return 0;
}

// Splits at commas, with a backslash making the next character literal: a\,b,c gives "a,b" and
// "c". There is always at least one field, so an empty reply gives one empty string.
wxArrayString ModePage::SplitReplyFields(const wxString& reply)
{
    wxArrayString fields;
    wxString current;
    for (size_t i = 0; i < reply.length(); ++i) {
        const wxUniChar ch = reply[i];
        // A backslash at the very end has nothing to escape and is kept as an ordinary character.
        if (ch == '\\' && i + 1 < reply.length()) {
            current += reply[++i];
        } else if (ch == ',') {
            fields.Add(current);
            current.clear();
        } else {
            current += ch;
        }
    }
    // The last field has no comma after it, so it is added here.
    fields.Add(current);
    return fields;
}

}  // namespace Chroma
