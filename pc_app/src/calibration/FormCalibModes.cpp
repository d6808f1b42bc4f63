// Moving between the calibration window's modes: the tabs, the method
// radios and the with-ND box. A move that would lose typed or measured data
// asks first; an agreed move clears the data of the mode it leaves and
// takes the instrument out of user calibration mode.
#include "calibration/FormCalib.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxListDataButton.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

constexpr int kResultOk = 4;

// Blanks are trimmed from both ends of a copy of the value, so a field holding only spaces counts
// as empty.
bool HoldsText(const wxCustomTextCtrl* field) { return !wxString(field->GetValue()).Trim(true).Trim(false).empty(); }

}  // namespace

// Returns true when there is nothing to lose or the user agrees. It judges by calibMode, which
// must still name the mode being left, while the radios and the box may already show the new
// choice, so callers ask before they reset or switch anything.
bool FormCalib::ConfirmSwitchView()
{
    std::vector<wxCustomTextCtrl*> fields;
    std::vector<wxStaticText*> statuses;
    const char* title = "USERCAL_TITLE";
    switch (calibMode) {
        case CALIB_RGBW_MATRIX:
            fields.assign(measuredFields.begin(), measuredFields.end());
            fields.insert(fields.end(), targetFields.begin(), targetFields.end());
            title = "MSG_TITLE_USERCAL_OPTION";
            break;
        case CALIB_WHITE_SINGLE_POINT:
            for (FieldPart part : {PART_X, PART_Y, PART_LV}) {
                fields.push_back(MeasuredField(MX_SDK::ICIr_White, part));
                fields.push_back(TargetField(MX_SDK::ICIr_White, part));
            }
            title = "MSG_TITLE_WHITECAL_OPTION";
            break;
        case CALIB_SET_ID:
            fields = {idField, commentField};
            title = "MSG_TITLE_CHANNEL_ID";
            break;
        case CALIB_ND_RGBW_MATRIX:
            // The ND modes have no fields to look at; their status texts tell whether anything was
            // measured, whatever inputModified says.
            statuses.assign(ndStatusTexts.begin(), ndStatusTexts.end());
            title = "MSG_TITLE_USERCAL_OPTION";
            break;
        case CALIB_ND_WHITE_SINGLE_POINT:
            statuses = {ndStatusTexts[0]};
            title = "MSG_TITLE_WHITECAL_OPTION";
            break;
        default:
            break;
    }
    bool present = false;
    // A text other than ---- means a result was recorded: NOT COMP asks just as COMP does. The
    // literal must stay the same as the one ResetNDOnlyData writes.
    for (const wxStaticText* status : statuses)
        present = present || (status != nullptr && status->GetLabel() != "----");
    // Filled fields alone do not raise the question; their text counts only once inputModified is
    // set.
    if (inputModified)
        for (const wxCustomTextCtrl* field : fields)
            present = present || HoldsText(field);
    if (!present)
        return true;

    ButtonStatus(false);
    const char* message = "MSG_CONF_SWITCH_VIEW";
    // After a click on the box it already shows its new state while withNDFilter still holds the
    // old one: false against a ticked box picks the with-ND question. The radio tests work the
    // same way, pairing the old calibMode with the newly selected radio.
    if (withNDCheckBox != nullptr && withNDFilter != withNDCheckBox->GetValue())
        message = "MSG_CONF_SWITCH_WITH_ND";
    else if ((calibMode == CALIB_RGBW_MATRIX && singlePointRadio->GetValue()) ||
             (calibMode == CALIB_ND_RGBW_MATRIX && ndSinglePointRadio->GetValue()))
        message = "MSG_CONF_SWITCH_TO_SINGLE_POINT";
    else if ((calibMode == CALIB_WHITE_SINGLE_POINT && rgbwMatrixRadio->GetValue()) ||
             (calibMode == CALIB_ND_WHITE_SINGLE_POINT && ndRgbwMatrixRadio->GetValue()))
        message = "MSG_CONF_SWITCH_TO_RGBW_MATRIX";
    const int answer = ShowConfirmationMessage(Tr(message), Tr(title));
    ButtonStatus(true);
    return answer == kResultOk;
}

// Asks first, then clears the tab being left, then swaps the panels. selectedTabId keeps the old
// tab until the panels are set, since the switch below picks the reset by it.
void FormCalib::OnCalibTabClick(wxMouseEvent& event)
{
    const int tab = event.GetId();
    if (tab == selectedTabId)
        return;
    wxListDataButton* target = tab == kCalibrationTabId ? calibrationTabButton
                               : tab == kNdOnlyTabId    ? ndOnlyTabButton
                               : tab == kSetIdTabId     ? setIdTabButton
                                                        : nullptr;
    if (target == nullptr || !target->IsShown())
        return;
    if (!ConfirmSwitchView())
        return;
    switch (selectedTabId) {
        case kCalibrationTabId:
            ResetCalibData();
            break;
        case kSetIdTabId:
            ResetSetIdData();
            break;
        case kNdOnlyTabId:
            ResetNDOnlyData();
            break;
        default:
            break;
    }
    for (wxListDataButton* button : {calibrationTabButton, ndOnlyTabButton, setIdTabButton})
        button->SetPressed(false);

    const bool calibration = tab == kCalibrationTabId;
    const bool ndOnly = tab == kNdOnlyTabId;
    calibrationPanel->Show(calibration);
    ndOnlyPanel->Show(ndOnly);
    setIdPanel->Show(tab == kSetIdTabId);
    calibRadioRowPanel->Show(calibration);
    ndRadioRowPanel->Show(ndOnly);
    modeSeparator->Show(calibration || ndOnly);
    loadTargetsButton->Show(calibration);
    autoCalibPanel->Show(calibration && Settings::IsVersionFirmwareMultiCHSupported);
    // The ND-only tab forces withNDFilter to true, so going back to the calibration tab takes it
    // from the box again. The set-ID tab leaves it as it is.
    if (calibration && Settings::IsMX9ADevice)
        withNDFilter = withNDCheckBox->GetValue();
    else if (ndOnly)
        withNDFilter = true;

    target->SetFocus();
    target->SetPressed(true);
    selectedTabId = tab;
    modeAreaPanel->Layout();
    if (modeAreaPanel->GetParent() != nullptr)
        modeAreaPanel->GetParent()->Layout();
    UpdateCalibrationMode();
    // Cleared last, so an edit flag raised by the steps above does not make the next move ask
    // about emptied fields.
    inputModified = false;
}

void FormCalib::OnRadioBtnClick(wxCommandEvent& event)
{
    // The clicked radio is already selected when this runs, so a refusal has to select the old one
    // again.
    if (!ConfirmSwitchView()) {
        // Back to the radio of the mode being left; selecting it clears its
        // peer.
        wxCustomRadioButton* left = calibMode == CALIB_RGBW_MATRIX             ? rgbwMatrixRadio
                                    : calibMode == CALIB_WHITE_SINGLE_POINT    ? singlePointRadio
                                    : calibMode == CALIB_ND_RGBW_MATRIX        ? ndRgbwMatrixRadio
                                    : calibMode == CALIB_ND_WHITE_SINGLE_POINT ? ndSinglePointRadio
                                                                               : nullptr;
        if (left != nullptr)
            left->SetValue(true);
        return;
    }
    auto* radio = dynamic_cast<wxCustomRadioButton*>(event.GetEventObject());
    if (radio == nullptr || !radio->GetValue())
        return;
    // Both resets run because this handler serves the radio pairs of both tabs; ResetCalibData
    // alone would leave the ND statuses and ndColorFlags standing.
    ResetCalibData();
    ResetNDOnlyData();
    if (radio == rgbwMatrixRadio || radio == singlePointRadio) {
        rgbRowsPanel->Show(radio == rgbwMatrixRadio);
        calibrationPanel->Layout();
    } else if (radio == ndRgbwMatrixRadio || radio == ndSinglePointRadio) {
        const bool all = radio == ndRgbwMatrixRadio;
        ndAllPanel->Show(all);
        ndRgbPanel->Show(all);
        ndCaptionPanel->Show(all);
        ndOnlyPanel->Layout();
    }
    UpdateCalibrationMode();
}

void FormCalib::check_NDFilter_Click(wxCommandEvent&)
{
    if (ConfirmSwitchView()) {
        // Only an agreed click reaches withNDFilter, which ConfirmSwitchView compares with the
        // box; after a refusal the box is put back to it.
        withNDFilter = withNDCheckBox->GetValue();
        ResetCalibData();
    } else {
        withNDCheckBox->SetValue(withNDFilter);
    }
}

void FormCalib::OnCheckBoxClicked(wxCommandEvent&)
{
    SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
    config.SetCalibMode(autoCalibCheckBox->GetValue());
    AppConfig::SetSettingsWindowConfig(config);
}

void FormCalib::ResetCalibData()
{
    // ChangeValue sends no text event, unlike SetValue, so emptying a field is not taken for
    // typing.
    for (wxCustomTextCtrl* field : measuredFields)
        field->ChangeValue(emptyText);
    for (wxCustomTextCtrl* field : targetFields)
        field->ChangeValue(emptyText);
    // The flag and the instrument's mode go off together: an interactive NDFilter run turns the
    // mode on only while lvxyCalModeOn is false, so a stale true would make it skip that step.
    lvxyCalModeOn = false;
    sdk->LvxyCalMode(false);
    measureFlag.Reset();
}

void FormCalib::ResetNDOnlyData()
{
    for (wxStaticText* status : ndStatusTexts)
        if (status != nullptr)
            status->SetLabel("----");
    // True means still to be measured; ApplyND refuses the calibration while a flag it looks at is
    // true.
    for (MX_SDK::ICIr colour : {MX_SDK::ICIr_White, MX_SDK::ICIr_Red, MX_SDK::ICIr_Green, MX_SDK::ICIr_Blue})
        ndColorFlags[colour] = true;
    lvxyCalModeOn = false;
    sdk->LvxyCalMode(false);
}

void FormCalib::ResetSetIdData()
{
    SetChID(selectedChannel, wxString(), true);
    SetChComment(selectedChannel, wxString(), true);
}

}  // namespace Chroma
