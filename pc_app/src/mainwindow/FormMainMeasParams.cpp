// The measurement conditions of the main window's tabs: the synchronisation
// checks before a colour or FMA measurement, the waveform and VRR conditions
// read from their tabs, checked and written into the instrument, and the
// parameters sent again after a tab switch, a settings change or a
// reconnection.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <string>

#include <wx/choice.h>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "core/ConstData.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// A bound that no finite value crosses: as an upper bound, or negated as a lower one, it switches
// that side of a rule off. Used as the lower bound it does the opposite and refuses every finite
// value.
constexpr double kNone = std::numeric_limits<double>::infinity();
// The instrument's sync mode numbers, the same as the EXT, INT and MANUAL cases in
// GetTargetFrequency. The modes without a constant here have no rule and are accepted.
constexpr int kSyncExt = 2;
constexpr int kSyncInt = 4;
constexpr int kSyncManual = 5;
// The instrument result for a user weighting factor without a user profile.
constexpr int kUserFilterNotSet = 443;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// The value as "%.2f" shows it: every sync comparison uses it.
double RoundToTwoDecimals(double value)
{
    // Goes through the text so that a check agrees with the figure on screen: 130.004 becomes
    // 130.00 and passes a limit of 130, while 130.006 becomes 130.01 and is refused. If the text
    // cannot be read back, the value is used unrounded.
    double rounded = 0;
    if (!CLocalePrintf("%.2f", value).ToCDouble(&rounded))
        return value;
    return rounded;
}

// A decimal field as the window writes it (C locale); a text that does not
// begin with a number counts as 0.
double LeadingNumber(const wxString& text)
{
    // The classic locale makes the point the decimal sign whatever the user's language is. Reading
    // stops at the first character that does not fit: "59.94 Hz" gives 59.94, "12,5" gives 12 and
    // an empty text gives 0.
    std::istringstream in(std::string(text.utf8_str()));
    in.imbue(std::locale::classic());
    double value = 0;
    if (!(in >> value))
        return 0;
    return value;
}

// A field the window does not have counts as 0, just like an empty one, so the range checks of the
// callers decide about both.
double FieldNumber(const wxCustomTextCtrl* field) { return field != nullptr ? LeadingNumber(field->GetValue()) : 0; }

// A field that must hold nothing but a decimal integer.
bool WholeInteger(const wxCustomTextCtrl* field, long& value)
{
    // Stricter than LeadingNumber: ToCLong succeeds only if the whole text is a number, so "12.5",
    // "12 Hz" and an empty field are refused, as is a field that does not exist.
    return field != nullptr && field->GetValue().ToCLong(&value, 10);
}

// The permitted range depends on the circuit and is kept in Formatter, so the waveform and VRR
// checks share the same limits.
bool WithinFlickerRange(double f, int circuit) { return !Formatter::isInvalid_SamplingFreq(f, circuit); }

// The tabs that have synchronisation rules. JEITA and VRR are missing because their checks do not
// go through CheckSync.
enum class SyncTab { FMA, Colour, Waveform };
// How the text is built: Range puts the two shown bounds into the text of the key, ExtRange gets
// its text from GetER20MessageString and needs no key, Plain shows the key's text without bounds.
enum class SyncMessage { Range, ExtRange, Plain };

// One rejected synchronisation setting: on the tab, with the mode and the
// circuit (-1: any), a value below `below` or above `above` is refused with
// the message (bounds shown: lower, upper) under the title.
struct SyncRule {
    SyncTab tab;
    int mode;
    int circuit;
    // Both limits are themselves accepted: only a value strictly below or strictly above is
    // refused.
    double below;
    double above;
    SyncMessage message;
    // Null for ExtRange rows, whose text does not come from a key; CheckSync must not read it for
    // them.
    const char* key;
    // For the message only, apart from the limits tested. The FMA rows for INT, for example, test
    // no lower limit but show 0.5 to the user.
    double lower;
    double upper;
    const char* title;
};

// At most one row fits a given tab, mode and circuit, so the order of the rows does not matter; a
// combination without a row is accepted, such as MANUAL on the colour tab. INT values are
// frequencies and MANUAL values periods in ms, which is why INT is limited from above and MANUAL
// from below: 7.7 ms is about 129.9 Hz, next to the 130 Hz of the same circuit. A new row has to
// keep to the one-match rule, as CheckSync stops at the first.
constexpr std::array<SyncRule, 11> kSyncRules = {{
    {SyncTab::FMA, kSyncInt, 1, -kNone, 130, SyncMessage::Range, "MSG_ERR_SYNC_INT_INVALID_SETTING", 0.5, 130,
     "MSG_TITLE_FMA_MEASUREMENT"},
    {SyncTab::FMA, kSyncInt, 0, -kNone, 240, SyncMessage::Range, "MSG_ERR_SYNC_INT_INVALID_SETTING", 0.5, 240,
     "MSG_TITLE_FMA_MEASUREMENT"},
    {SyncTab::FMA, kSyncManual, 1, 7.7, kNone, SyncMessage::Range, "MSG_ERR_SYNC_MAN_INVALID_SETTING", 7.7, 4000,
     "MSG_TITLE_FMA_MEASUREMENT"},
    {SyncTab::FMA, kSyncManual, 0, 4.0, kNone, SyncMessage::Range, "MSG_ERR_SYNC_MAN_INVALID_SETTING", 4.0, 4000,
     "MSG_TITLE_FMA_MEASUREMENT"},
    {SyncTab::FMA, kSyncExt, 1, 0.5, 130, SyncMessage::ExtRange, nullptr, 0.5, 130, "MSG_TITLE_APP"},
    {SyncTab::FMA, kSyncExt, 0, 0.5, 400, SyncMessage::ExtRange, nullptr, 0.5, 400, "MSG_TITLE_APP"},
    {SyncTab::Colour, kSyncInt, -1, 0.5, 240, SyncMessage::Range, "MSG_ERR_SYNC_INT_INVALID_SETTING", 0.5, 240,
     "MSG_TITLE_COLOR_MEASUREMENT"},
    {SyncTab::Colour, kSyncExt, -1, 0.5, 240, SyncMessage::ExtRange, nullptr, 0.5, 240, "MSG_TITLE_APP"},
    {SyncTab::Waveform, kSyncExt, -1, 0.5, 400, SyncMessage::ExtRange, nullptr, 0.5, 400, "MSG_TITLE_APP"},
    {SyncTab::Waveform, kSyncInt, -1, 0.5, 240, SyncMessage::Range, "MSG_ERR_SYNC_INT_INVALID_SETTING", 0.5, 240,
     "MSG_TITLE_WAVEFORM_MEASUREMENT"},
    // MANUAL synchronisation cannot drive a synchronised waveform.
    {SyncTab::Waveform, kSyncManual, -1, kNone, kNone, SyncMessage::Plain, "MSG_ERR_WAVEFORM_MANUAL_SYNC_MODE", 0, 0,
     "MSG_TITLE_WAVEFORM_MEASUREMENT"},
}};

// The box of the second form: caution, one OK button, over the window.
void ShowCautionBox(FormMain& window, const wxString& text, const wxString& title)
{
    wxCustomMessageBox box(&window, text, title, IconType::Caution, Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    window.ShowMessageWithDisable(box);
}

// The synchronisation mode and its value rounded; a failed read is mode 0.
void ReadSync(MX_SDK::MXSDK& sdk, int& mode, double& rounded)
{
    // Both outputs are reset on a failure, since the call may have written one of them. Mode 0 has
    // no rule, so a synchronisation that cannot be read is not refused by CheckSync.
    mode = 0;
    double value = 0;
    if (sdk.getSyncMode(mode, value) != 0) {
        mode = 0;
        value = 0;
    }
    rounded = RoundToTwoDecimals(value);
}

// The largest sampling number the circuit of an instrument outside the
// MX-9 series takes.
int LargestSamplingNumber(int circuit)
{
    // Takes the last entry as the largest, so the lists in ConstData must stay in ascending order.
    // An empty list gives 0.
    const std::vector<int>& numbers =
        circuit != 0 ? ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1;
    return numbers.empty() ? 0 : numbers.back();
}

// The sampling conditions of the window into the instrument: the MX-9's
// full condition, or the older series' with the circuit's largest number at
// most.
int SendWaveformSampling(FormMain& w)
{
    // The only place that writes the sampling conditions, shared by the check before a measurement
    // and by the sending after a tab switch. The instrument's result is passed on for the caller
    // to judge or ignore.
    if (Settings::IsMX9ADevice)
        return w.sdk->SetWaveformParams(0, w.conditions().WaveformSamplingNumber, w.conditions().WaveformSamplingFreq,
                                        w.waveformTab().waveformSensor, w.conditions().WaveformSyncMode);
    // The limit applies only to the number sent; the stored condition keeps what the user chose.
    return w.sdk->SetWaveformParams(
        std::min(w.conditions().WaveformSamplingNumber, LargestSamplingNumber(w.conditions()._circuit)),
        w.waveformTab().waveformInterval, w.waveformTab().waveformSensor);
}

// A field that must hold a whole number within lower .. upper; one error box
// when it does not, else the number in value.
bool ReadWholeField(FormMain& w, const wxCustomTextCtrl* field, int lower, int upper, const char* notNumberKey,
                    const char* rangeKey, const wxString& title, int& value)
{
    // The range is tested on the long before the cast, so a very large input cannot wrap into the
    // permitted range. The limits themselves are accepted, and value is written only on success,
    // so a refused input keeps the former number.
    long number = 0;
    if (!WholeInteger(field, number)) {
        w.ShowErrorMessage(Tr(notNumberKey), title);
        return false;
    }
    if (number < lower || number > upper) {
        w.ShowErrorMessage(CatalogFormat::FormatTwoInts(rangeKey, lower, upper), title);
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

// The result of setting the weighting factor: one box when it failed.
bool FilterAccepted(FormMain& w, int rc, const wxString& title)
{
    // A missing user profile gets its own text because the user can put it right; every other
    // failure is shown as the instrument's error. Exactly one box appears for a failure and none
    // for success.
    if (rc == kUserFilterNotSet)
        w.ShowErrorMessage(Tr("WAVEFORM_FILTER_USER_NOT_SET"), title);
    else if (rc != 0)
        w.DisplaySdkError(rc);
    return rc == 0;
}

// One error box for the first rejected synchronisation setting; true when
// none is rejected.
bool CheckSync(FormMain& window, SyncTab tab, int mode, int circuit, double v)
{
    // A row counts only if tab, mode and circuit all fit, with -1 fitting every circuit. The first
    // such row decides, and without one the setting is accepted. On the colour tab in INT mode
    // 240.00 passes, while 240.01 shows the range 0.5 to 240.
    for (const SyncRule& rule : kSyncRules) {
        if (rule.tab != tab || rule.mode != mode || (rule.circuit != -1 && rule.circuit != circuit))
            continue;
        if (!(v < rule.below || v > rule.above))
            return true;
        wxString text;
        switch (rule.message) {
            case SyncMessage::Range:
                text = CatalogFormat::FormatTwoDoubles(rule.key, rule.lower, rule.upper);
                break;
            case SyncMessage::ExtRange:
                text = window.GetER20MessageString(rule.lower, rule.upper, false);
                break;
            case SyncMessage::Plain:
                text = Tr(rule.key);
                break;
        }
        window.ShowErrorMessage(text, Tr(rule.title));
        return false;
    }
    return true;
}

}  // namespace

// The check before a measurement, chosen by the selected tab button. FMA and colour only have
// their synchronisation tested; waveform and VRR also read their fields and write them into the
// instrument, so for these tabs the call changes state. Any other tab, JEITA included, is accepted
// at once. On false the user has already seen a box, so the caller needs no message of its own.
bool FormMain::ValidateMeasParams()
{
    int mode = 0;
    double v = 0;
    ReadSync(*sdk, mode, v);
    if (fmaTabButton->isSelected())
        return CheckSync(*this, SyncTab::FMA, mode, conditions()._circuit, v);
    if (colorTabButton->isSelected())
        return CheckSync(*this, SyncTab::Colour, mode, conditions()._circuit, v);
    if (waveformTabButton->isSelected())
        return ValidateWaveformMeasParams();
    if (vrrTabButton->isSelected())
        return ValidateVRRMeasParams();
    return true;
}

// Works in three stages: read and check the fields, write them into the instrument, then record
// what was accepted. Values are stored in the conditions as they pass, so a refusal further down
// leaves the earlier ones stored. Every refusal shows one box and returns false at once.
bool FormMain::ValidateWaveformMeasParams()
{
    const wxString title = Tr("MSG_TITLE_WAVEFORM_MEASUREMENT");
    int mode = 0;
    double v = 0;
    ReadSync(*sdk, mode, v);

    double f = FieldNumber(waveformTab().waveformSamplingFreqText);
    const bool frequencyInvalid = Formatter::isInvalid_SamplingFreq(f, conditions()._circuit);
    const bool sync = waveformTab().waveformSyncCheckBox != nullptr && waveformTab().waveformSyncCheckBox->GetValue();
    // The frequency can only be refused where it is used: on the MX-9 without synchronisation.
    // SendWaveformSampling does not pass it to the older series.
    if (frequencyInvalid && Settings::IsMX9ADevice && !sync) {
        ShowCautionBox(*this, Tr("MSG_ERR_VRR_INVALID_SAMPLING_FREQ"), title);
        return false;
    }
    // With synchronisation an unusable frequency does not stop the measurement; 3000 Hz takes its
    // place, so the condition sent to an MX-9 still holds a valid number.
    if (frequencyInvalid && sync)
        f = 3000.0;
    conditions().WaveformSamplingFreq = f;
    conditions().WaveformSyncMode = sync ? 1 : 0;

    if (sync) {
        // The SVM weightings are computed from an asynchronous acquisition.
        if (MX_SDK::MXSDK::IsWaveformSVM(conditions().WaveformFilterSelected)) {
            ShowErrorMessage(Tr("MSG_ERR_WAVEFORM_SVM_SYNC_MODE"), title);
            return false;
        }
        // The rules for EXT, INT and MANUAL matter only while the waveform is synchronised. With
        // the box unchecked the mode set in the instrument may be anything.
        if (!CheckSync(*this, SyncTab::Waveform, mode, conditions()._circuit, v))
            return false;
    } else {
        // The interval field is read only without synchronisation, and must hold 1 to 100. With
        // synchronisation the former interval stays and is still sent to the older series.
        if (!ReadWholeField(*this, waveformTab().waveformIntervalText, 1, 100,
                            "MSG_ERR_WAVEFORM_DECIMATION_INVALID_NUMBER", "MSG_ERR_WAVEFORM_INVALID_INTERVAL", title,
                            waveformTab().waveformInterval))
            return false;
    }

    // A choice without a selection reports wxNOT_FOUND, which must not become a filter number; the
    // stored filter then stays.
    if (waveformTab().waveformWeightingFactorCmb != nullptr &&
        waveformTab().waveformWeightingFactorCmb->GetSelection() != wxNOT_FOUND)
        conditions().WaveformFilterSelected = waveformTab().waveformWeightingFactorCmb->GetSelection();
    // Only these two filters need something more: the user filter a profile in the instrument, the
    // low-pass filter a whole number from 1 to 1500. For all others the low-pass field is not
    // read, so text left in it cannot block a measurement.
    if (conditions().WaveformFilterSelected == WaveformFilter_User) {
        // Starts as false, so a query that fails without writing it counts as no profile.
        bool custom = false;
        sdk->IsFSFCustom(&custom);
        if (!custom) {
            ShowErrorMessage(Tr("WAVEFORM_FILTER_USER_NOT_SET"), title);
            return false;
        }
    } else if (conditions().WaveformFilterSelected == WaveformFilter_LowPass) {
        if (!ReadWholeField(*this, waveformTab().waveformLowPassText, 1, 1500,
                            "MSG_ERR_WAVEFORM_LOWPASS_INVALID_NUMBER", "MSG_ERR_WAVEFORM_INVALID_LOWPASS", title,
                            conditions().WaveformLowPassFilter))
            return false;
    }

    // Holds the stored number in case the choice supplies none; the condition changes only when
    // the call returns true.
    int number = conditions().WaveformSamplingNumber;
    if (waveformTab().GetWaveformSamplingNumberCmb(number))
        conditions().WaveformSamplingNumber = number;

    int rc = SendWaveformSampling(*this);
    conditions()._curWaveformSamplingNumber = conditions().WaveformSamplingNumber;
    if (rc != 0) {
        DisplaySdkError(rc);
        return false;
    }
    // The synchronisation switch is sent separately, after the sampling conditions and only if
    // those were accepted.
    rc = sdk->SetWaveformConditionSwitch(conditions().WaveformSyncMode);
    if (rc != 0) {
        DisplaySdkError(rc);
        return false;
    }

    // The sensor decides whether the series are luminance values.
    session().WAVEFORMList.Update([this](auto&, WaveformSamples& series) {
        // Raw and weighted samples come from the same acquisition, so both must carry the same
        // sensor; otherwise one of the two would be converted differently.
        series.raw.conversionFlag = waveformTab().waveformSensor;
        series.weighted.conversionFlag = waveformTab().waveformSensor;
    });
    conditions()._waveform_last_sensor = waveformTab().waveformSensor;

    // A filter number above the total of the two name lists is sent as that total. The low-pass
    // value goes along whichever filter is chosen.
    const int filterCount = static_cast<int>(waveformFilterNamesJeita.size() + waveformCieFilterNames.size());
    if (!FilterAccepted(*this,
                        sdk->SetWaveformFilter(std::min(conditions().WaveformFilterSelected, filterCount),
                                               conditions().WaveformLowPassFilter),
                        title))
        return false;

    // Series 1 (luminance) is the only one the flicker circuit delivers.
    waveformTab().waveformShowUnweighted.assign(5, false);
    waveformTab().waveformShowWeighted.assign(5, false);
    auto checked = [](const wxCustomCheckBox* box) { return box != nullptr && box->GetValue(); };
    // On the MX-9 each series has its own pair of boxes, which count for all five series on
    // circuit 0 and only for series 1 on the flicker circuit. Older instruments have one pair,
    // which stands for series 1. Series left out stay false from the reset above, and a box that
    // does not exist counts as unchecked.
    for (size_t series = 0; series < 5; ++series) {
        if (Settings::IsMX9ADevice) {
            const bool shown = series == 1 || conditions()._circuit == 0;
            waveformTab().waveformShowUnweighted[series] = shown && checked(waveformTab().ChannelOriginalCheck(series));
            waveformTab().waveformShowWeighted[series] = shown && checked(waveformTab().ChannelWeightedCheck(series));
        } else if (series == 1) {
            waveformTab().waveformShowUnweighted[series] = checked(waveformTab().originalDataCheck);
            waveformTab().waveformShowWeighted[series] = checked(waveformTab().weightedDataCheck);
        }
    }

    // Reached only after the instrument has accepted sampling, switch and filter, so a refused
    // setup never replaces the record of the current one. The sync frequency is the value rounded
    // to two decimals, as it was checked.
    conditions()._currentWaveformParams.repetitionFactor = waveformTab().waveformInterval;
    conditions()._currentWaveformParams.samplingNumber = conditions().WaveformSamplingNumber;
    conditions()._currentWaveformParams.SetCircuit(conditions()._circuit);
    // The record keeps the sync switch in its sync sampling index.
    conditions()._currentWaveformParams.syncSamplingIndex = conditions().WaveformSyncMode;
    conditions()._currentWaveformParams.syncMode = mode;
    conditions()._currentWaveformParams.syncFrequency = v;
    return true;
}

// Reads the sampling frequency, measuring time and trend window, checks them together, then stores
// them and writes them into the instrument. Nothing is stored before all three have passed.
// Outside the MX-9 series the frequency is fixed at 3000 Hz, the circuit at 0 and the longest time
// at 33 s.
bool FormMain::ValidateVRRMeasParams()
{
    const wxString title = Tr("MSG_TITLE_VRR_MEASUREMENT");
    double a = 0;
    double longest = 33.0;
    int circuit = 0;
    if (Settings::IsMX9ADevice) {
        // The longest time follows from the frequency, rounded down to ms so that it never exceeds
        // the sample limit: 3000 Hz allows 100 s, and 7000 Hz allows 42.857 s, or 299999 samples.
        // An empty field gives 0 Hz and an infinite time; the time test then has no upper limit
        // and the frequency test decides.
        a = FieldNumber(vrrTab().vrrSamplingFreqText);
        // The instrument keeps at most 300000 samples.
        longest = std::floor(300000.0 / a * 1000.0) / 1000.0;
        circuit = conditions()._circuit;
        // The time range is shown only for a usable frequency, since the limit derived from any
        // other means nothing to the user.
        if (WithinFlickerRange(a, circuit == 1 ? 1 : 0))
            vrrTab().DisplayVRRMeasurementTimeRangeLabel(0.1, longest);
        else
            vrrTab().HideVRRMeasurementTimeRangeLabel();
    } else {
        a = 3000.0;
    }
    const double t = FieldNumber(vrrTab().vrrMeasureTimeText);
    const double w = FieldNumber(vrrTab().vrrTrendWindowText);

    // The first test that fails selects the message, so several wrong fields still give one box.
    // The comparison of window and time comes last, when both are known to be in range: a window
    // of 0.4 s with a time of 0.3 s passes the single limits and is refused here.
    const char* refused = nullptr;
    if (t < 0.1 || t > longest)
        refused = "MSG_ERR_VRR_INVALID_MEASURE_TIME";
    else if (!WithinFlickerRange(a, circuit == 1 ? 1 : 0))
        refused = "MSG_ERR_VRR_INVALID_SAMPLING_FREQ";
    else if (w < 0.1 || w > 0.5)
        refused = "MSG_ERR_VRR_INVALID_INTERVAL";
    else if (w > t)
        refused = "MSG_ERR_VRR_MEASURE_TIME_SMALLER_THAN_INTERVAL";
    if (refused != nullptr) {
        ShowCautionBox(*this, Tr(refused), title);
        return false;
    }

    conditions().VRRSamplingFrequency = a;
    conditions().VRRMeasureTime = t;
    conditions().VRRTrendInterval = w;
    // Only the second entry of the list means the user filter. Every other state, including no
    // selection or no list, gives filter 3.
    conditions().VRRFilterSelected =
        vrrTab().vrrWeightingFactorCmb != nullptr && vrrTab().vrrWeightingFactorCmb->GetSelection() == 1
            ? WaveformFilter_User
            : 3;
    if (conditions().VRRFilterSelected == WaveformFilter_User) {
        bool custom = false;
        sdk->IsFSFCustom(&custom);
        if (!custom) {
            ShowErrorMessage(Tr("WAVEFORM_FILTER_USER_NOT_SET"), title);
            return false;
        }
    }
    // The product is cut to a whole number: 1000 Hz for 0.2505 s gives 250 samples. The time check
    // above keeps it within 300000 on the MX-9 and 99000 (3000 Hz for 33 s) on the older series,
    // so the cast cannot overflow. The interval is the time between two samples, in seconds.
    conditions().VRRSamplingNumber = static_cast<int>(a * t);
    conditions().VRRSamplingInterval = 1.0 / a;

    int rc = sdk->SetVRRFlickerParams(circuit, a, conditions().VRRSamplingNumber);
    if (rc != 0) {
        DisplaySdkError(rc);
        return false;
    }
    // The result is not judged: only the sampling parameters before it and the filter after it can
    // stop the measurement.
    sdk->SetVRRFlickerTrendInterval(w);
    if (!FilterAccepted(*this, sdk->SetWaveformFilter(conditions().VRRFilterSelected, 0), title))
        return false;

    // Recorded last, once sampling parameters and filter have been accepted; a refusal leaves the
    // former record in place.
    conditions()._currentVRRParams.samplingNumber = conditions().VRRSamplingNumber;
    conditions()._currentVRRParams.SetCircuit(circuit);
    conditions()._currentVRRParams.samplingFrequency = a;
    conditions()._currentVRRParams.trendInterval = w;
    conditions()._currentVRRParams.measureTime = t;
    return true;
}

// Sends the stored conditions of the selected tab again, without reading its input fields as the
// Validate methods do. Colour and FMA have nothing to send here. Only the JEITA branch uses
// errorShown; for the other tabs it is left as the caller set it.
void FormMain::UpdateMeasurementParams(bool* errorShown)
{
    switch (selectedTab) {
        case MainTabJEITA:
            UpdateJEITAParams(errorShown);
            break;
        case MainTabWaveform:
            UpdateWaveformParams();
            break;
        case MainTabVRR:
            UpdateVRRFlickerParams();
            break;
        default:
            break;
    }
}

// Either sends the fixed target frequency (MX-9 in mode 1) or writes the resolution and reads it
// back, then brings the JEITA list up to date. errorShown may be null. It is only ever set to
// true, so the caller has to start it as false.
void FormMain::UpdateJEITAParams(bool* errorShown)
{
    int mode = 0;
    if (Settings::IsMX9ADevice && conditions().JEITAModeSelected == 1) {
        double target = 0;
        // A target that cannot be determined is passed over without a message: nothing is sent,
        // and the list below is still refreshed.
        if (GetTargetFrequency(mode, target)) {
            if (sdk->SetJEITAFlickerParamMX9A(1, target) != 0) {
                ShowCautionBox(*this, CatalogFormat::FormatTwoDoubles("MSG_ERR_SYNC_EXT_INVALID_SETTING", 0.5, 240),
                               CatalogFormat::FormatText("MSG_TITLE_MEASUREMENT", GetSelectedTabString()));
                if (errorShown != nullptr)
                    *errorShown = true;
                // Leaves before the list is touched, so after a refused target the grid keeps its
                // former contents.
                return;
            }
            // The mode is read back after the write. A failed read leaves the stored mode, because
            // the result goes into a local variable first.
            int reported = conditions().JEITAModeSelected;
            double ignored = 0;
            if (sdk->GetJEITAFlickerParamMX9A(reported, ignored) == 0)
                conditions().JEITAModeSelected = reported;
        }
    } else {
        sdk->SetJEITAFlickerParam(jeitaFrequencyResolution);
        sdk->GetJEITAFlickerParam(jeitaFrequencyResolution, jeitaSamplingCode);
    }

    // A grid that already has rows may hold results, so only the spectrum frequencies are renewed.
    // An empty or missing grid takes the other branch, where the list is set up for the mode and
    // the columns are sized again after it.
    if (jeitaTab().jeitaDataGrid != nullptr && jeitaTab().jeitaDataGrid->GetNumberRows() > 0) {
        sdk->getValidJEITASpectrumFrequency(jeitaSpectrumFrequencies, conditions().JEITAModeSelected == 1 ? 1 : 0,
                                            false);
    } else {
        jeitaTab().UpdateJEITADataList(conditions().JEITAModeSelected);
        jeitaTab().ResetSizeChanged_JeitaDataList();
        ManualColumnResize();
    }
}

void FormMain::UpdateWaveformParams()
{
    // The path goes into the text fields of both layouts, old and new probe, so it is right
    // whichever one is on show.
    for (wxCustomTextCtrl* path :
         {waveformTab().waveformUserFileTextOldProbe, waveformTab().waveformUserFileTextNewProbe}) {
        if (path != nullptr)
            path->ChangeValue(Settings::IsWeightingFactorPath);
    }
    // The results are not judged here, so a refusal goes unnoticed at this point. The full check
    // with messages follows in ValidateWaveformMeasParams before a measurement.
    SendWaveformSampling(*this);
    sdk->SetWaveformFilter(conditions().WaveformFilterSelected, conditions().WaveformLowPassFilter);
    sdk->SetWaveformConditionSwitch(conditions().WaveformSyncMode);
}

// Sends the VRR conditions as ValidateVRRMeasParams last stored them, again without judging the
// results. The filter call is the same one the waveform tab uses, so each tab must send its own
// filter after a switch or the other tab's would stay in force.
void FormMain::UpdateVRRFlickerParams()
{
    sdk->SetVRRFlickerParams(conditions()._circuit, conditions().VRRSamplingFrequency, conditions().VRRSamplingNumber);
    sdk->SetWaveformFilter(conditions().VRRFilterSelected, conditions().WaveformLowPassFilter);
    sdk->SetVRRFlickerTrendInterval(conditions().VRRTrendInterval);
    if (vrrTab().vrrUserFilePathText != nullptr)
        vrrTab().vrrUserFilePathText->ChangeValue(Settings::IsWeightingFactorPath);
}

}  // namespace Chroma
