// The Mode sub-tab's handlers: they keep the page consistent while the user
// edits it and decide when OK and Apply are enabled. None sends anything to
// the instrument; OK and Apply check and send the values.
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/SettingsHost.h"
#include "settings/WeightingPage.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxScanButton.h"

namespace Chroma {

namespace {

// Shows whether a field's label is active: white for active, grey for not. The refresh makes the
// new colour visible at once.
void Colour(wxStaticText* label, bool white)
{
    label->SetForegroundColour(white ? CustomColor::White : CustomColor::CustomGray2);
    label->Refresh();
}

// True for no selection and also for a selected blank entry, so callers need one test for "nothing
// chosen". The selection is tested first, as -1 is no valid index for GetString.
bool ChosenTextEmpty(const wxChoice* choice)
{
    const int index = choice->GetSelection();
    return index == wxNOT_FOUND || choice->GetString(static_cast<unsigned>(index)).empty();
}

// The frequency and period fields differ only in these.
struct SyncFieldRule {
    double wideFrom;
    unsigned wideLength;
    const char* format;
};

// From 1000 on, the INT field is written with two decimals. The longest whole number kept, 123456,
// becomes 123456.00, which is nine characters and just fits wideLength.
constexpr SyncFieldRule kIntRule{1000.0, 9, "%0.2f"};
// From 10000 on, the MAN field is written with one decimal: 123456 becomes 123456.0, eight
// characters.
constexpr SyncFieldRule kManRule{10000.0, 8, "%0.1f"};

// Apply becomes available; an enabled button is left as it is.
void NoteChange(wxCustom2Button* apply)
{
    if (!apply->IsEnabled())
        apply->SetEnabled(true);
}

}  // namespace

void FormSetting::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // No minus sign, from either keyboard.
    if (key == '-' || key == WXK_SUBTRACT || key == WXK_NUMPAD_SUBTRACT)
        return;
    // Only a skipped key goes on to become a character in the field; the return above drops the
    // minus sign before that.
    event.Skip();
}

namespace {

// Focus loss of a sync field: Apply when the value changed, the static
// updated (-1 for no number), a wide value written back in full.
void LeaveSyncField(wxCustomTextCtrl* field, double& current, const SyncFieldRule& rule, wxCustom2Button* apply)
{
    // Must come before current is overwritten below, as current still holds the value from when
    // the field got the focus. Text that is no number is left to the later test.
    if (!apply->IsEnabled()) {
        double typed = 0.0;
        if (field->GetValue().ToDouble(&typed) && typed != current)
            apply->SetEnabled(true);
    }
    // Without a decimal point only the first six characters count, so 1234567 is taken as 123456.
    // Text with a point is read whole.
    wxString text = field->GetValue();
    if (!text.Contains(".") && text.length() > 6)
        text = text.Left(6);
    if (!text.ToDouble(&current)) {
        current = -1.0;
        apply->SetEnabled(true);
        return;
    }
    // The limit is raised before the longer text is set. With the INT rule, 1500 is written back
    // as 1500.00, while 999 stays as typed.
    if (current >= rule.wideFrom) {
        field->SetMaxLength(rule.wideLength);
        field->SetValue(wxString::Format(rule.format, current));
    }
}

}  // namespace

void FormSetting::OnSyncModeIntKillFocus(wxFocusEvent& event)
{
    LeaveSyncField(syncIntText, _curSyncModeInt, kIntRule, applyButton);
    setDisableBtnApply();
    event.Skip();
}

// Takes the value to compare with on leaving the field. While Apply is enabled a change is already
// pending, so the older value is kept. The event must be skipped, because the native control needs
// its focus events.
void FormSetting::OnSyncModeIntSetFocus(wxFocusEvent& event)
{
    if (!applyButton->IsEnabled())
        syncIntText->GetValue().ToDouble(&_curSyncModeInt);
    event.Skip();
}

void FormSetting::OnSyncModeIntTextChanged(wxCommandEvent& event)
{
    SyncTextChanged(syncIntText, true);
    event.Skip();
}

void FormSetting::OnSyncModeManKillFocus(wxFocusEvent& event)
{
    LeaveSyncField(syncManText, _curSyncModeMan, kManRule, applyButton);
    setDisableBtnApply();
    event.Skip();
}

void FormSetting::OnSyncModeManSetFocus(wxFocusEvent& event)
{
    if (!applyButton->IsEnabled())
        syncManText->GetValue().ToDouble(&_curSyncModeMan);
    event.Skip();
}

void FormSetting::OnSyncModeManTextChanged(wxCommandEvent& event)
{
    // The period field has no rule of its own while settings are applied.
    SyncTextChanged(syncManText, false);
    event.Skip();
}

// Shared by both sync fields. While settings are applied, a change in the INT field is only noted
// in applyWasEnabled and leaves the button alone. A change that finds syncTextArmed false arms it
// without enabling Apply; the next one enables Apply.
void FormSetting::SyncTextChanged(wxCustomTextCtrl* field, bool keptWhileApplying)
{
    if (keptWhileApplying && settingsApplying)
        applyWasEnabled = true;
    else if (!applyButton->IsEnabled() && syncTextArmed)
        applyButton->SetEnabled(true);
    syncTextArmed = true;
    const size_t length = field->GetValue().length();
    // The limit follows the text but never falls below 6: 59.94 gives 6, while 123456.00 gives 9.
    // A long value written by the program thus fits, yet the user cannot make it longer.
    field->SetMaxLength(static_cast<unsigned>(length < 6 ? 6 : length));
    setDisableBtnApply();
}

void FormSetting::cmb_SyncMode_EXT_Voltage_Id_OnChanged(wxCommandEvent&)
{
    const int index = extVoltageChoice->GetSelection();
    // Compares with the last selection, not the loaded one, so going to another voltage and back
    // leaves Apply enabled.
    if (!applyButton->IsEnabled() && index != _curEXTVoltSelected)
        applyButton->SetEnabled(true);
    _curEXTVoltSelected = index;
    setDisableBtnApply();
}

// Handles both the selection and the loss of INT. Either way the MAN field and the EXT voltage end
// up disabled, since only the chosen mode's own field may be edited.
void FormSetting::radio_SyncMode_INT_CheckedChanged(wxCommandEvent&)
{
    if (syncIntRadio->GetValue()) {
        syncIntText->Enable(true);
        Colour(syncIntUnitText, true);
        if (Settings::IsSyncAssistScanSupported)
            scanButton->SetEnabled(true);
        if (settingsApplying)
            applyWasEnabled = true;
        else
            applyButton->SetEnabled(true);
        setDisableBtnApply();
    } else {
        // A field that is still enabled shows that INT was the mode until now, so leaving it is a
        // change. This has to be read before the field is disabled.
        if (syncIntText->IsEnabled())
            applyButton->SetEnabled(true);
        syncIntText->Enable(false);
        Colour(syncIntUnitText, false);
        scanButton->SetEnabled(false);
    }
    syncManText->Enable(false);
    Colour(syncManUnitText, false);
    extVoltageChoice->Enable(false);
    // Averaging stays as it is for a box without a probe, and also while manual sync is selected,
    // which does not offer it.
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected && !syncManualRadio->GetValue())
        ChangeMeasurementSpeedEnable(true);
    ChangeIntegrationTimeEnable(true);
}

void FormSetting::radio_SyncMode_EXT_CheckedChanged(wxCommandEvent&)
{
    if (Settings::IsEXTVoltageSupported)
        extVoltageChoice->Enable(true);
    applyButton->SetEnabled(true);
    setDisableBtnApply();
    syncManText->Enable(false);
    syncIntText->Enable(false);
    Colour(syncManUnitText, false);
    Colour(syncIntUnitText, false);
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected && !syncManualRadio->GetValue())
        ChangeMeasurementSpeedEnable(true);
    ChangeIntegrationTimeEnable(true);
    scanButton->SetEnabled(false);
}

void FormSetting::radio_SyncMode_MAN_CheckedChanged(wxCommandEvent&)
{
    scanButton->SetEnabled(false);
    const bool selected = syncManualRadio->GetValue();
    // Read before the field is switched below, because it tells whether MAN was already the mode.
    // Selecting MAN again finds the field enabled and does not enable Apply; entering or leaving
    // the mode does.
    const bool fieldWasEnabled = syncManText->IsEnabled();
    if (selected) {
        if (!fieldWasEnabled)
            applyButton->SetEnabled(true);
        setDisableBtnApply();
        syncManText->Enable(true);
        Colour(syncManUnitText, true);
        // Manual sync offers neither averaging nor integration time.
        ChangeMeasurementSpeedEnable(false);
        ChangeIntegrationTimeEnable(false);
    } else {
        if (fieldWasEnabled)
            applyButton->SetEnabled(true);
        syncManText->Enable(false);
        Colour(syncManUnitText, false);
        if (!Settings::IsBoxTypeDeviceWithoutProbeConnected)
            ChangeMeasurementSpeedEnable(true);
        ChangeIntegrationTimeEnable(true);
    }
    syncIntText->Enable(false);
    Colour(syncIntUnitText, false);
    extVoltageChoice->Enable(false);
}

// Serves the sync modes that have no field of their own, so both value fields, the voltage choice
// and the scan button are switched off.
void FormSetting::radio_SyncMode_Others_CheckedChanged(wxCommandEvent&)
{
    scanButton->SetEnabled(false);
    syncManText->Enable(false);
    syncIntText->Enable(false);
    Colour(syncManUnitText, false);
    Colour(syncIntUnitText, false);
    ChangeMeasurementSpeedEnable(true);
    // The codes are those of loadedSyncMode: 3 for universal, 1 for PAL and 0 when neither button
    // is set. With 1 loaded, choosing PAL again leaves Apply alone, while universal gives 3 and
    // enables it.
    const int code = syncUnivRadio->GetValue() ? 3 : syncPalRadio->GetValue() ? 1 : 0;
    // Universal sync offers no integration time.
    ChangeIntegrationTimeEnable(code != 3);
    if (code != loadedSyncMode)
        applyButton->SetEnabled(true);
    setDisableBtnApply();
    extVoltageChoice->Enable(false);
}

void FormSetting::OnAveModeClick(wxCommandEvent&)
{
    NoteChange(applyButton);
    setDisableBtnApply();
}

void FormSetting::OnAveTimesTextChanged(wxCommandEvent& event)
{
    NoteChange(applyButton);
    setDisableBtnApply();
    event.Skip();
}

void FormSetting::OnShutterClick(wxCommandEvent&)
{
    NoteChange(applyButton);
    setDisableBtnApply();
}

void FormSetting::OnIntegrationTimeClick(wxCommandEvent&)
{
    NoteChange(applyButton);
    setDisableBtnApply();
}

// Shows the data of the picked memory channel. Nothing happens without a connected instrument or
// when the remote mode check fails, since the data belong to the instrument.
void FormSetting::cmb_MemInfo_Id_OnChanged(wxCommandEvent&)
{
    if (sdk == nullptr || !sdk->isDeviceConnected() || !CheckRemoteModeWithDisable())
        return;
    const int index = memChannelChoice->GetSelection();
    if (!applyButton->IsEnabled() && index != loadedMemoryChannel)
        applyButton->SetEnabled(true);
    // With automatic channel selection off, each pick enables OK and Apply, even that of the
    // loaded channel. With it on, a blank channel ID disables both, and otherwise only the
    // comparison above counts.
    if (!autoChCheck->GetValue()) {
        okButton->SetEnabled(true);
        applyButton->SetEnabled(true);
    } else if (chIdChoice->GetSelection() == chIdBlankIndex) {
        okButton->SetEnabled(false);
        applyButton->SetEnabled(false);
    }
    GetMemInfoSettingData(index);
}

// The ID, reference colour and interpolation apply only to automatic selection and follow its box.
// Switching it on with no ID chosen disables OK and Apply until cmb_CH_ID_OnChanged sees one;
// switching it off enables both.
void FormSetting::check_AutoCHSelect_Click(wxCommandEvent&)
{
    const bool on = autoChCheck->GetValue();
    chIdChoice->Enable(on);
    refColorChoice->Enable(on);
    interpolateCheck->Enable(on);
    EnableMultiChannelLabel(on);
    const bool blank = on && ChosenTextEmpty(chIdChoice);
    applyButton->SetEnabled(!blank);
    okButton->SetEnabled(!blank);
}

void FormSetting::cmb_CH_ID_OnChanged(wxCommandEvent&)
{
    if (sdk == nullptr || !sdk->isDeviceConnected() || !sdk->IsVersionFirmwareMultiCHSupported())
        return;
    const bool chosen = !ChosenTextEmpty(chIdChoice);
    applyButton->SetEnabled(chosen);
    okButton->SetEnabled(chosen);
}

void FormSetting::cmb_Reference_Color_OnChanged(wxCommandEvent&)
{
    if (!applyButton->IsEnabled() && refColorChoice->GetSelection() != loadedRefColorSelection)
        applyButton->SetEnabled(true);
    setDisableBtnApply();
}

void FormSetting::check_InterpolateSelect_Click(wxCommandEvent&)
{
    if (!applyButton->IsEnabled() && interpolateCheck->GetValue() != loadedInterpolate)
        applyButton->SetEnabled(true);
    setDisableBtnApply();
}

void FormSetting::OnCircuitClick(wxCommandEvent&)
{
    NoteChange(applyButton);
    UpdateShutterDisplay();
    setDisableBtnApply();
}

void FormSetting::OnFlickerStdSelected(wxCommandEvent&)
{
    // Relabels at once, before any Apply. Entry 1 is the standard other than JEITA, the same order
    // that LoadProgramSettings uses.
    m_wfPage->RelabelOriginalWeighting(flickerStdChoice->GetSelection() == 1);
    NoteChange(applyButton);
    setDisableBtnApply();
}

// Shows the shutter row when the main window is on its colour tab or the AFE circuit is chosen.
// Without a main window only the circuit decides.
void FormSetting::UpdateShutterDisplay()
{
    SettingsHost* main = MainWindow();
    const bool colourTab = main != nullptr && main->GetSelectedTab() == MainTabColor;
    if (colourTab || circuitAfeRadio->GetValue()) {
        modeRightGrid->Show(shutterLabelSizer, true, true);
        modeRightGrid->Show(shutterPanel, true);
        // Showing items in a sizer does not move the others; the layout call makes room for the
        // row.
        modePage->Layout();
    }
    shutterOpenRadio->Enable(Settings::IsMX9ADevice);
    shutterCloseRadio->Enable(Settings::IsMX9ADevice);
}

void FormSetting::EnableMultiChannelLabel(bool on)
{
    for (wxStaticText* label : {chIdText, chCommentText, refColorText, interpolateText})
        Colour(label, on);
    interpolateCheck->Enable(on);
    interpolateCheck->Refresh();
}

void FormSetting::EnableSyncModeIntLabel(bool on) { Colour(syncIntUnitText, on); }

// Decides which circuit buttons can be used: none when switched off or for a box without a probe,
// one when the device leaves no choice, and otherwise both.
void FormSetting::EnableFOS(bool on)
{
    if (!on || Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        circuitAdcRadio->Enable(false);
        circuitAfeRadio->Enable(false);
        return;
    }
    SettingsHost* main = MainWindow();
    const bool colourOnlyProbe = main != nullptr && main->IsColorOnlyProbe();
    if (Settings::IsBoxTypeDeviceConnected || !Settings::IsWaveformSupported || colourOnlyProbe) {
        // Exactly one button stays enabled, the one that matches flickerCircuitChosen: ADC when it
        // is true, AFE when it is false. The user can see the circuit but not switch to the other.
        circuitAdcRadio->Enable(flickerCircuitChosen);
        circuitAfeRadio->Enable(!flickerCircuitChosen);
        return;
    }
    circuitAdcRadio->Enable(true);
    circuitAfeRadio->Enable(true);
}

}  // namespace Chroma
