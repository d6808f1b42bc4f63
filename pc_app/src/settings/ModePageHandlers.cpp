// The Mode page's handlers: they keep the page consistent while the user
// edits it and decide when OK and Apply are enabled. None sends anything to
// the instrument; OK and Apply check and send the values.
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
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

// Reacts to the controls by switching the dependent ones on or off and by enabling the frame's
// Apply button when something counts as a change. Changes are judged against the page's static
// sync values, the indexes kept by the settings load, or simply the click itself. The sync radios
// govern the widest set: manual sync turns off averaging and integration time, universal sync only
// the latter. ButtonStatus and ApplySyncRules work out the same dependencies from the current
// radios without an event, so a new rule has to be put in both places and in the radio handlers.
void Colour(wxStaticText* label, bool white)
{
    label->SetForegroundColour(white ? CustomColor::White : CustomColor::CustomGray2);
    label->Refresh();
}

// No selection counts as empty; the test comes first because wxNOT_FOUND is no valid index for
// GetString.
bool ChosenTextEmpty(const wxChoice* choice)
{
    const int index = choice->GetSelection();
    return index == wxNOT_FOUND || choice->GetString(static_cast<unsigned>(index)).empty();
}

// The frequency and period fields differ only in these.
struct SyncFieldRule {
    // From this value on, the number is written back in the fixed format when the field loses
    // focus.
    double wideFrom;
    unsigned wideLength;
    const char* format;
};

// The lengths fit six digits before the point: "123456.00" has 9 characters and "123456.0" has 8.
constexpr SyncFieldRule kIntRule{1000.0, 9, "%0.2f"};
constexpr SyncFieldRule kManRule{10000.0, 8, "%0.1f"};

// Apply becomes available; an enabled button is left as it is.
void NoteChange(wxCustom2Button* apply)
{
    if (!apply->IsEnabled())
        apply->SetEnabled(true);
}

}  // namespace

void ModePage::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    // No minus sign, from either keyboard.
    if (key == '-' || key == WXK_SUBTRACT || key == WXK_NUMPAD_SUBTRACT)
        return;
    // Skip passes the key on to the field; a key returned on above is swallowed and types nothing.
    event.Skip();
}

namespace {

// Focus loss of a sync field: Apply when the value changed, the static
// updated (-1 for no number), a wide value written back in full.
void LeaveSyncField(wxCustomTextCtrl* field, double& current, const SyncFieldRule& rule, wxCustom2Button* apply)
{
    // The comparison must run before current is overwritten below, since current still holds the
    // value from before the edit. With Apply already enabled there is nothing to decide.
    if (!apply->IsEnabled()) {
        double typed = 0.0;
        if (field->GetValue().ToDouble(&typed) && typed != current)
            apply->SetEnabled(true);
    }
    // Only the local copy is cut, and only when it has no point: "12345678" is taken as 123456,
    // while "1234.567" is read whole.
    wxString text = field->GetValue();
    if (!text.Contains(".") && text.length() > 6)
        text = text.Left(6);
    // A text that is no number enables Apply as well; ReadSync refuses it with a message if the
    // field's radio is chosen.
    if (!text.ToDouble(&current)) {
        current = -1.0;
        apply->SetEnabled(true);
        return;
    }
    if (current >= rule.wideFrom) {
        // The limit is raised before the text is set, because the formatted value can be longer
        // than the usual six characters: 1500 in the frequency field becomes "1500.00", which has
        // seven.
        field->SetMaxLength(rule.wideLength);
        field->SetValue(wxString::Format(rule.format, current));
    }
}

}  // namespace

void ModePage::OnSyncModeIntKillFocus(wxFocusEvent& event)
{
    LeaveSyncField(syncIntText, ModePage::_curSyncModeInt, kIntRule, m_frame.GetApplyButton());
    m_frame.setDisableBtnApply();
    // Focus events have to be skipped, or the native control misses its own focus handling.
    event.Skip();
}

void ModePage::OnSyncModeIntSetFocus(wxFocusEvent& event)
{
    // While Apply is off, the text found on entry becomes the value that the focus loss compares
    // with. Once Apply is on, that comparison is not made, so the old value is left alone.
    if (!m_frame.GetApplyButton()->IsEnabled())
        syncIntText->GetValue().ToDouble(&ModePage::_curSyncModeInt);
    event.Skip();
}

void ModePage::OnSyncModeIntTextChanged(wxCommandEvent& event)
{
    SyncTextChanged(syncIntText, true);
    event.Skip();
}

void ModePage::OnSyncModeManKillFocus(wxFocusEvent& event)
{
    LeaveSyncField(syncManText, ModePage::_curSyncModeMan, kManRule, m_frame.GetApplyButton());
    m_frame.setDisableBtnApply();
    event.Skip();
}

void ModePage::OnSyncModeManSetFocus(wxFocusEvent& event)
{
    if (!m_frame.GetApplyButton()->IsEnabled())
        syncManText->GetValue().ToDouble(&ModePage::_curSyncModeMan);
    event.Skip();
}

void ModePage::OnSyncModeManTextChanged(wxCommandEvent& event)
{
    // The period field has no rule of its own while settings are applied.
    SyncTextChanged(syncManText, false);
    event.Skip();
}

void ModePage::SyncTextChanged(wxCustomTextCtrl* field, bool keptWhileApplying)
{
    // During an apply the button itself is not touched; the change is noted in the frame's
    // applyWasEnabled instead. Only the frequency field asks for this.
    if (keptWhileApplying && m_frame.IsSettingsApplying())
        m_frame.applyWasEnabled = true;
    else if (!m_frame.GetApplyButton()->IsEnabled() && syncTextArmed)
        m_frame.GetApplyButton()->SetEnabled(true);
    syncTextArmed = true;
    const size_t length = field->GetValue().length();
    // The limit follows the text but does not drop below 6. After "123456.00" it is 9, and
    // deleting one character brings it to 8, so a long value can be shortened but not typed
    // longer.
    field->SetMaxLength(static_cast<unsigned>(length < 6 ? 6 : length));
    m_frame.setDisableBtnApply();
}

void ModePage::cmb_SyncMode_EXT_Voltage_Id_OnChanged(wxCommandEvent&)
{
    const int index = extVoltageChoice->GetSelection();
    // Compared before the static is overwritten two lines further on; in the other order no change
    // would be seen. The static outlives the page, so the choice carries over to the next window.
    if (!m_frame.GetApplyButton()->IsEnabled() && index != ModePage::_curEXTVoltSelected)
        m_frame.GetApplyButton()->SetEnabled(true);
    ModePage::_curEXTVoltSelected = index;
    m_frame.setDisableBtnApply();
}

// Handles both gaining and losing the selection, told apart by the radio's present value. Either
// way the manual field and the voltage choice end up disabled.
void ModePage::radio_SyncMode_INT_CheckedChanged(wxCommandEvent&)
{
    if (syncIntRadio->GetValue()) {
        syncIntText->Enable(true);
        Colour(syncIntUnitText, true);
        if (Settings::IsSyncAssistScanSupported)
            scanButton->SetEnabled(true);
        if (m_frame.IsSettingsApplying())
            m_frame.applyWasEnabled = true;
        else
            m_frame.GetApplyButton()->SetEnabled(true);
        m_frame.setDisableBtnApply();
    } else {
        // The field is enabled while internal sync is in use, so its state tells whether this
        // event really leaves that mode. The test must come before the field is disabled.
        if (syncIntText->IsEnabled())
            m_frame.GetApplyButton()->SetEnabled(true);
        syncIntText->Enable(false);
        Colour(syncIntUnitText, false);
        scanButton->SetEnabled(false);
    }
    syncManText->Enable(false);
    Colour(syncManUnitText, false);
    extVoltageChoice->Enable(false);
    // Averaging stays as it is for a box without a probe and when manual sync is the mode now
    // selected.
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected && !syncManualRadio->GetValue())
        ChangeMeasurementSpeedEnable(true);
    ChangeIntegrationTimeEnable(true);
}

void ModePage::radio_SyncMode_EXT_CheckedChanged(wxCommandEvent&)
{
    // The voltage choice opens only on instruments that support it. Apply is enabled without
    // comparing anything, so choosing external sync counts as a change each time.
    if (Settings::IsEXTVoltageSupported)
        extVoltageChoice->Enable(true);
    m_frame.GetApplyButton()->SetEnabled(true);
    m_frame.setDisableBtnApply();
    syncManText->Enable(false);
    syncIntText->Enable(false);
    Colour(syncManUnitText, false);
    Colour(syncIntUnitText, false);
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected && !syncManualRadio->GetValue())
        ChangeMeasurementSpeedEnable(true);
    ChangeIntegrationTimeEnable(true);
    scanButton->SetEnabled(false);
}

void ModePage::radio_SyncMode_MAN_CheckedChanged(wxCommandEvent&)
{
    scanButton->SetEnabled(false);
    const bool selected = syncManualRadio->GetValue();
    // Read before the field is switched, since it stands for the previous mode. Clicking the
    // manual radio again finds the field already enabled and does not enable Apply.
    const bool fieldWasEnabled = syncManText->IsEnabled();
    if (selected) {
        if (!fieldWasEnabled)
            m_frame.GetApplyButton()->SetEnabled(true);
        m_frame.setDisableBtnApply();
        syncManText->Enable(true);
        Colour(syncManUnitText, true);
        // Manual sync offers neither averaging nor integration time.
        ChangeMeasurementSpeedEnable(false);
        ChangeIntegrationTimeEnable(false);
    } else {
        if (fieldWasEnabled)
            m_frame.GetApplyButton()->SetEnabled(true);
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

// Serves the NTSC, PAL and universal radios, none of which has a field of its own, so the fields,
// their units, the scan button and the voltage choice all go off.
void ModePage::radio_SyncMode_Others_CheckedChanged(wxCommandEvent&)
{
    scanButton->SetEnabled(false);
    syncManText->Enable(false);
    syncIntText->Enable(false);
    Colour(syncManUnitText, false);
    Colour(syncIntUnitText, false);
    ChangeMeasurementSpeedEnable(true);
    // Uses the same codes as ReadSync: 0 for NTSC, 1 for PAL and 3 for universal. NTSC is what
    // remains when neither of the others is set.
    const int code = syncUnivRadio->GetValue() ? 3 : syncPalRadio->GetValue() ? 1 : 0;
    // Universal sync offers no integration time.
    ChangeIntegrationTimeEnable(code != 3);
    // Going back to the loaded mode does not enable Apply, but it does not take back an Apply
    // enabled earlier either.
    if (code != m_frame.loadedSyncMode)
        m_frame.GetApplyButton()->SetEnabled(true);
    m_frame.setDisableBtnApply();
    extVoltageChoice->Enable(false);
}

// The click alone counts as a change, without comparing with the loaded mode. The shutter,
// integration time and circuit handlers work the same way.
void ModePage::OnAveModeClick(wxCommandEvent&)
{
    NoteChange(m_frame.GetApplyButton());
    m_frame.setDisableBtnApply();
}

void ModePage::OnAveTimesTextChanged(wxCommandEvent& event)
{
    // The text is not checked while it is typed; ReadChannelsAndAveraging tests it for a number
    // and the range when the page is read.
    NoteChange(m_frame.GetApplyButton());
    m_frame.setDisableBtnApply();
    event.Skip();
}

void ModePage::OnShutterClick(wxCommandEvent&)
{
    NoteChange(m_frame.GetApplyButton());
    m_frame.setDisableBtnApply();
}

void ModePage::OnIntegrationTimeClick(wxCommandEvent&)
{
    NoteChange(m_frame.GetApplyButton());
    m_frame.setDisableBtnApply();
}

void ModePage::cmb_MemInfo_Id_OnChanged(wxCommandEvent&)
{
    // The reference values of the new channel are read from the instrument at the end, so without
    // a connection, or when the remote mode check fails, the handler does nothing.
    if (m_frame.Sdk() == nullptr || !m_frame.Sdk()->isDeviceConnected() || !m_frame.CheckRemoteModeWithDisable())
        return;
    const int index = memChannelChoice->GetSelection();
    if (!m_frame.GetApplyButton()->IsEnabled() && index != loadedMemoryChannel)
        m_frame.GetApplyButton()->SetEnabled(true);
    // With the automatic channel choice off, the channel ID does not matter and both buttons go
    // on.
    if (!autoChCheck->GetValue()) {
        m_frame.GetOkButton()->SetEnabled(true);
        m_frame.GetApplyButton()->SetEnabled(true);
    } else if (chIdChoice->GetSelection() == chIdBlankIndex) {
        m_frame.GetOkButton()->SetEnabled(false);
        m_frame.GetApplyButton()->SetEnabled(false);
    }
    GetMemInfoSettingData(index);
}

void ModePage::check_AutoCHSelect_Click(wxCommandEvent&)
{
    const bool on = autoChCheck->GetValue();
    chIdChoice->Enable(on);
    refColorChoice->Enable(on);
    interpolateCheck->Enable(on);
    EnableMultiChannelLabel(on);
    // A blank channel ID matters only while the automatic choice is on, so clearing the box frees
    // OK and Apply, and ticking it with a blank ID disables both.
    const bool blank = on && ChosenTextEmpty(chIdChoice);
    m_frame.GetApplyButton()->SetEnabled(!blank);
    m_frame.GetOkButton()->SetEnabled(!blank);
}

void ModePage::cmb_CH_ID_OnChanged(wxCommandEvent&)
{
    if (m_frame.Sdk() == nullptr || !m_frame.Sdk()->isDeviceConnected() ||
        !m_frame.Sdk()->IsVersionFirmwareMultiCHSupported())
        return;
    // OK follows Apply here, because a blank channel ID must not get through by either button.
    const bool chosen = !ChosenTextEmpty(chIdChoice);
    m_frame.GetApplyButton()->SetEnabled(chosen);
    m_frame.GetOkButton()->SetEnabled(chosen);
}

void ModePage::cmb_Reference_Color_OnChanged(wxCommandEvent&)
{
    // Compared with the loaded position only while Apply is off; selecting the loaded colour again
    // leaves an enabled Apply as it is.
    if (!m_frame.GetApplyButton()->IsEnabled() && refColorChoice->GetSelection() != loadedRefColorSelection)
        m_frame.GetApplyButton()->SetEnabled(true);
    m_frame.setDisableBtnApply();
}

void ModePage::check_InterpolateSelect_Click(wxCommandEvent&)
{
    if (!m_frame.GetApplyButton()->IsEnabled() && interpolateCheck->GetValue() != loadedInterpolate)
        m_frame.GetApplyButton()->SetEnabled(true);
    m_frame.setDisableBtnApply();
}

void ModePage::OnCircuitClick(wxCommandEvent&)
{
    NoteChange(m_frame.GetApplyButton());
    // The shutter rows depend on the circuit radios, so they are brought up to date on each
    // circuit click.
    UpdateShutterDisplay();
    m_frame.setDisableBtnApply();
}

void ModePage::OnFlickerStdSelected(wxCommandEvent&)
{
    // Position 1 is VESA, as in ChosenFlickerStandard; the weighting page's labels follow the
    // standard at once, before anything is applied.
    m_frame.GetWeightingPage().RelabelOriginalWeighting(flickerStdChoice->GetSelection() == 1);
    NoteChange(m_frame.GetApplyButton());
    m_frame.setDisableBtnApply();
}

void ModePage::UpdateShutterDisplay()
{
    SettingsHost* main = m_frame.MainWindow();
    // Without a main window the tab counts as not the colour one, and the circuit radio alone
    // decides.
    const bool colourTab = main != nullptr && main->GetSelectedTab() == MainTabColor;
    if (colourTab || circuitAfeRadio->GetValue()) {
        modeRightGrid->Show(shutterLabelSizer, true, true);
        modeRightGrid->Show(shutterPanel, true);
        // Showing sizer items does not move anything by itself; the layout gives the rows their
        // place.
        m_panel->Layout();
    }
    shutterOpenRadio->Enable(Settings::IsMX9ADevice);
    shutterCloseRadio->Enable(Settings::IsMX9ADevice);
}

void ModePage::EnableMultiChannelLabel(bool on)
{
    for (wxStaticText* label : {chIdText, chCommentText, refColorText, interpolateText})
        Colour(label, on);
    interpolateCheck->Enable(on);
    interpolateCheck->Refresh();
}

void ModePage::EnableSyncModeIntLabel(bool on) { Colour(syncIntUnitText, on); }

// Has three outcomes: both radios off, only the circuit in use enabled, or a free choice between
// the two.
void ModePage::EnableFOS(bool on)
{
    if (!on || Settings::IsBoxTypeDeviceWithoutProbeConnected) {
        circuitAdcRadio->Enable(false);
        circuitAfeRadio->Enable(false);
        return;
    }
    SettingsHost* main = m_frame.MainWindow();
    const bool colourOnlyProbe = main != nullptr && main->IsColorOnlyProbe();
    // Here the circuit cannot be changed. Only the radio matching the frame's flickerCircuitChosen
    // stays enabled, so the user sees which one applies but has nothing to switch to.
    if (Settings::IsBoxTypeDeviceConnected || !Settings::IsWaveformSupported || colourOnlyProbe) {
        circuitAdcRadio->Enable(m_frame.flickerCircuitChosen);
        circuitAfeRadio->Enable(!m_frame.flickerCircuitChosen);
        return;
    }
    circuitAdcRadio->Enable(true);
    circuitAfeRadio->Enable(true);
}

// Switching on does not simply enable everything: controls tied to a sync mode are touched only
// when that mode is selected, so those ruled out by the current mode stay off.
void ModePage::ButtonStatus(bool enable)
{
    for (wxCustomRadioButton* radio :
         {syncNtscRadio, syncPalRadio, syncUnivRadio, syncIntRadio, syncExtRadio, syncManualRadio})
        radio->Enable(enable);
    const bool manual = syncManualRadio->GetValue();
    // In manual sync the averaging radios are skipped, because enabling them here would undo the
    // rule of radio_SyncMode_MAN_CheckedChanged.
    if (!manual)
        for (wxCustomRadioButton* radio : {aveAutoRadio, aveFastRadio, aveSlowRadio, aveLtdAutoRadio})
            radio->Enable(enable);
    // Universal and manual sync offer no integration time, so its radios are left alone for both.
    if (Settings::IsIntegrationTimeSupported && !syncUnivRadio->GetValue() && !manual)
        ChangeIntegrationTimeEnable(enable);
    if (syncExtRadio->GetValue() && Settings::IsEXTVoltageSupported)
        extVoltageChoice->Enable(enable);
    if (syncIntRadio->GetValue()) {
        syncIntText->Enable(enable);
        EnableSyncModeIntLabel(enable);
        if (Settings::IsSyncAssistScanSupported)
            scanButton->SetEnabled(enable);
    }
    if (manual) {
        syncManText->Enable(enable);
        syncManUnitText->SetForegroundColour(enable ? CustomColor::White : CustomColor::CustomGray2);
        syncManUnitText->Refresh();
    }
    if (flickerStdEnabled)
        flickerStdChoice->Enable(enable);
    // EnableFOS applies the capability rules itself, so passing true can still leave one or both
    // circuit radios off.
    EnableFOS(enable);
    shutterOpenRadio->Enable(enable && Settings::IsMX9ADevice);
    shutterCloseRadio->Enable(enable && Settings::IsMX9ADevice);
    memChannelChoice->Enable(enable);
    for (wxCustomTextCtrl* field : {aveTimesText, refXText, refYText, refLvText})
        field->Enable(enable);
    // The channel ID, reference colour and interpolation follow the automatic choice; with it off
    // they are not enabled here.
    if (autoChCheck->GetValue()) {
        chIdChoice->Enable(enable);
        refColorChoice->Enable(enable);
        interpolateCheck->Enable(enable);
        autoChCheck->Enable(enable);
    }
}

void ModePage::ChangeMeasurementSpeedEnable(bool on)
{
    for (wxCustomRadioButton* radio : {aveAutoRadio, aveFastRadio, aveLtdAutoRadio, aveSlowRadio}) {
        radio->Enable(on);
        radio->Refresh();
        // Update repaints at once instead of waiting for the event loop to reach the pending
        // Refresh.
        radio->Update();
    }
}

// Does nothing on instruments without integration time, so callers need not test for it first.
void ModePage::ChangeIntegrationTimeEnable(bool on)
{
    if (!Settings::IsIntegrationTimeSupported)
        return;
    for (wxCustomRadioButton* radio : {integrationFullRadio, integrationHalfRadio}) {
        radio->Enable(on);
        radio->Refresh();
        radio->Update();
    }
}

bool ModePage::BlankCommentBlocks() const
{
    // The pointer starts as null, so a call made before the box exists answers false.
    if (autoChCheck == nullptr || !autoChCheck->GetValue())
        return false;
    const int index = chIdChoice->GetSelection();
    return index == wxNOT_FOUND || chIdChoice->GetString(static_cast<unsigned>(index)).empty();
}

// Derives the state from the radios as they stand, with no click needed. Averaging goes off for
// manual sync, on for the other modes, and is left untouched for the others on a box without a
// probe.
void ModePage::ApplySyncRules()
{
    const bool manual = syncManualRadio->GetValue();
    const bool univ = syncUnivRadio->GetValue();
    const bool boxWithoutProbe = Settings::IsBoxTypeDeviceWithoutProbeConnected;
    if (manual)
        ChangeMeasurementSpeedEnable(false);
    else if (!boxWithoutProbe)
        ChangeMeasurementSpeedEnable(true);
    ChangeIntegrationTimeEnable(!manual);
    // Comes after the general rule above, which has just enabled integration time for every mode
    // but manual; universal sync takes it back.
    if (univ)
        ChangeIntegrationTimeEnable(false);
    if (syncExtRadio->GetValue() && Settings::IsEXTVoltageSupported) {
        extVoltageChoice->Enable(true);
        // Returning here keeps the voltage choice enabled, since the last line disables it for the
        // remaining cases.
        return;
    }
    if (!manual && !boxWithoutProbe)
        ChangeMeasurementSpeedEnable(true);
    if (!manual && !univ)
        ChangeIntegrationTimeEnable(true);
    extVoltageChoice->Enable(false);
}

}  // namespace Chroma
