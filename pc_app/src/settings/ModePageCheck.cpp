// Reading the Mode page into the probe setting before an apply: each
// refused value is said with its bounds, the user's text stays as typed and
// nothing is sent; and what the window's apply asks of the page.
#include <wx/choice.h>
#include <wx/stattext.h>

#include "core/CatalogFormat.h"
#include "core/ProbeSetting.h"
#include "core/Settings.h"
#include "settings/FormSetting.h"
#include "settings/ModePage.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"

namespace Chroma {

namespace {

// Two readers copy the controls into the caller's ProbeSetting, ReadSync for the sync mode and
// ReadChannelsAndAveraging for the rest. ReadSync writes nothing until its number has passed,
// while the other fills the channel fields before it checks the averaging count, so after a false
// return the setting may be partly filled. Accepted sync numbers also go into the page's static
// values, against which the focus handlers compare. The short methods after them answer from the
// radios or set them, and a missing selection falls to a fixed answer.
wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// The text read whole as a number in the program's "." form.
bool ReadNumber(const wxString& text, double& value)
{
    // Trim works in place, so a copy is trimmed, right end first and then the left. The conversion
    // must consume the whole text: " 60.5 " gives 60.5, while "60.5Hz" is refused.
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    return !trimmed.empty() && trimmed.ToCDouble(&value);
}

// Cannot report a failure to its caller, so -1 stands for an empty or unreadable text; the
// accepted sync ranges all lie above zero.
double NumberOrMinusOne(const wxString& text)
{
    double value = 0.0;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    return !trimmed.empty() && trimmed.ToCDouble(&value) ? value : -1.0;
}

}  // namespace
bool ModePage::ReadSync(ProbeSetting& setting, bool fmaFlicker)
{
    if (syncNtscRadio->GetValue()) {
        setting.syncMode = 0;
    } else if (syncPalRadio->GetValue()) {
        setting.syncMode = 1;
    } else if (syncUnivRadio->GetValue()) {
        setting.syncMode = 3;
    } else if (syncIntRadio->GetValue()) {
        double value = 0.0;
        if (!ReadNumber(syncIntText->GetValue(), value)) {
            m_frame.ShowErrorMessage(Tr("MSG_ERR_SETTINGS_INT_INVALID_NUMBER"));
            return false;
        }
        // Both bounds are accepted. With fmaFlicker 130 passes and 130.5 is refused; without it
        // 240 is the last value taken.
        const double highest = fmaFlicker ? 130.0 : 240.0;
        if (value < 0.5 || value > highest) {
            m_frame.ShowErrorMessage(
                CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_INT_INVALID_RANGE", 0.5, highest));
            return false;
        }
        setting.syncMode = 4;
        setting.syncValue = value;
        ModePage::_curSyncModeInt = value;
    } else if (syncManualRadio->GetValue()) {
        double value = 0.0;
        if (!ReadNumber(syncManText->GetValue(), value)) {
            m_frame.ShowErrorMessage(Tr("MSG_ERR_SETTINGS_MAN_INVALID_NUMBER"));
            return false;
        }
        // The narrower range starts at 7.7 ms, a period of about 130 Hz, so it matches the upper
        // limit of the frequency field.
        const double lowest = fmaFlicker ? 7.7 : 4.0;
        if (value < lowest || value > 4000.0) {
            m_frame.ShowErrorMessage(
                CatalogFormat::FormatTwoDoubles("MSG_ERR_SETTINGS_MAN_INVALID_RANGE", lowest, 4000.0));
            return false;
        }
        setting.syncMode = 5;
        setting.syncValue = value;
        ModePage::_curSyncModeMan = value;
    } else {
        // External sync is the fallback branch, also reached when no radio is set. The voltage is
        // stored as the position in the choice, not as a voltage.
        setting.syncMode = 2;
        setting.syncValue = 0.0;
        setting.extVoltage = extVoltageChoice->GetSelection();
    }
    return true;
}

bool ModePage::ReadChannelsAndAveraging(ProbeSetting& setting)
{
    setting.memoryChannelNo = memChannelChoice->GetSelection();
    loadedMemoryChannel = setting.memoryChannelNo;
    const int chosenId = chIdChoice->GetSelection();
    const wxString list = chosenId == wxNOT_FOUND ? wxString() : chIdChoice->GetString(static_cast<unsigned>(chosenId));
    // A list the instrument cannot hold is refused by the record, never cut.
    setting.SetMultiChannelList(list.mb_str());
    setting.multiChannelEnabled = autoChCheck->GetValue();
    setting.channelInterpolation = interpolateCheck->GetValue() ? 1 : 0;
    const int colourIndex = refColorChoice->GetSelection();
    const auto colour = refColorToDisplayCode.find(colourIndex);
    // The colour goes through two maps: position 0 gives display code 3, and code 3 gives channel
    // 1. No selection is found in neither step's source position, so the code becomes 0 and the
    // channel 0.
    setting.calibColor = colour == refColorToDisplayCode.end() ? 0 : colour->second;
    const auto paired = displayCodeToRefColor.find(setting.calibColor);
    setting.calibColorChannel = paired == displayCodeToRefColor.end() ? 0 : paired->second;
    // Without a selection and without a range item both indexes are -1 and would compare equal,
    // hence the separate test for wxNOT_FOUND. The range bounds are written only when the range
    // item is chosen.
    setting.useMultiChannelRange = chosenId != wxNOT_FOUND && chosenId == chRangeItemIndex;
    if (setting.useMultiChannelRange) {
        setting.multiChannelRangeFrom = chRangeFirst;
        setting.multiChannelRangeTo = chRangeLast;
    }

    // With no averaging radio set the result is 1, the same as fast.
    setting.averagingMode = aveSlowRadio->GetValue()      ? 0
                            : aveFastRadio->GetValue()    ? 1
                            : aveAutoRadio->GetValue()    ? 3
                            : aveLtdAutoRadio->GetValue() ? 2
                                                          : 1;
    long times = 0;
    if (!aveTimesText->GetValue().ToLong(&times, 10)) {
        m_frame.ShowErrorMessage(Tr("MSG_ERR_SETTINGS_AVE_TIME_INVALID_NUMBER"));
        return false;
    }
    // A box without a probe skips the 1 to 20 check, but its text must still be a whole number.
    if (!Settings::IsBoxTypeDeviceWithoutProbeConnected && (times < 1 || times > 20)) {
        m_frame.ShowErrorMessage(CatalogFormat::FormatTwoInts("MSG_ERR_SETTINGS_AVE_TIME_INVALID_RANGE", 1, 20));
        return false;
    }
    setting.averagingTimes = static_cast<int>(times);
    setting.integrationMode = integrationFullRadio->GetValue() ? 0 : 1;
    return true;
}

bool ModePage::IsFlickerCircuitChosen() const { return circuitAdcRadio->GetValue(); }

// Only the AFE radio gives 0; with neither radio set the answer is 1.
int ModePage::ChosenCircuit() const { return circuitAfeRadio->GetValue() ? 0 : 1; }

wxString ModePage::ChosenFlickerStandard() const { return flickerStdChoice->GetSelection() == 1 ? "VESA" : "JEITA"; }

void ModePage::OpenShutter()
{
    shutterOpenRadio->SetValue(true);
    shutterCloseRadio->SetValue(false);
}

bool ModePage::IsShutterOpen() const { return shutterOpenRadio->GetValue(); }

void ModePage::LoadShutter(bool closed)
{
    (closed ? shutterCloseRadio : shutterOpenRadio)->SetValue(true);
    UpdateShutterDisplay();
}

void ModePage::SetLvUnitLabel(const wxString& text) { refLvLabel->SetLabel(text); }

// Unlike ReadSync this checks no range and shows no message, so a number outside the limits is
// remembered as typed.
void ModePage::RememberSyncFields()
{
    ModePage::_curSyncModeInt = NumberOrMinusOne(syncIntText->GetValue());
    ModePage::_curSyncModeMan = NumberOrMinusOne(syncManText->GetValue());
}

}  // namespace Chroma
