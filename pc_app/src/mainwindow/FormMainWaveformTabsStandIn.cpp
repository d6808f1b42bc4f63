// The waveform and VRR tab contents in their least form: the measurement
// condition controls of both waveform layouts and of the VRR tab, and the
// clearing and trend copies of their stores. The waveform and VRR tab issues
// replace them.
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/CLocalePrintf.h"
#include "core/ConfigEnums.h"
#include "core/ConstData.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomFloatingPointValidator.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

// Both constants index waveformLayouts. Some functions further down write the literals 0 and 1
// instead, so the numbering has to stay the same in all these places.
constexpr int kOlderLayout = 0;
constexpr int kMx9Layout = 1;

// The text is drawn white, so the caption needs a dark panel behind it to be readable. As a child
// window it is deleted together with its parent.
wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, text);
    caption->SetForegroundColour(*wxWHITE);
    caption->SetFont(_Fonts::font_default);
    return caption;
}

// A caption and its control on one row.
void AddRow(wxWindow* parent, wxSizer* column, const wxString& caption, wxWindow* control)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(Caption(parent, caption), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(row, 0, wxALL, 3);
}

wxCustomTextCtrl* NumberField(wxWindow* parent, const wxString& text, const wxValidator& rule)
{
    return new wxCustomTextCtrl(parent, wxID_ANY, text, wxDefaultPosition, wxSize(90, 30), TEXT_STYLE_RIGHT, rule,
                                _Fonts::font_text_default);
}

// The first entry is selected at once, so a filled list always starts with a valid selection. An
// empty list keeps wxNOT_FOUND, which GetWaveformSamplingNumberCmb tests for.
wxChoice* Choice(wxWindow* parent, const std::vector<wxString>& entries)
{
    auto* choice = new wxChoice(parent, wxID_ANY);
    choice->SetFont(_Fonts::font_small_cmb);
    for (const wxString& entry : entries)
        choice->Append(entry);
    if (!entries.empty())
        choice->SetSelection(0);
    return choice;
}

// Writes each number as plain "%d" text. SetWaveformSamplingNumberCmb searches with the same
// format and GetWaveformSamplingNumberCmb parses the text back, so a change such as digit grouping
// would break both.
std::vector<wxString> NumberTexts(const std::vector<int>& numbers)
{
    std::vector<wxString> texts;
    for (int number : numbers)
        texts.push_back(CLocalePrintf("%d", number));
    return texts;
}

}  // namespace

// Builds the older layout top to bottom and records its controls in waveformLayouts[0]. It creates
// neither a sampling frequency field nor sensor radio buttons, so code that walks both layouts has
// to cope without them.
void FormMain::InitializeWaveformCurrentDataOldProbe(wxPanel* panel)
{
    WaveformConditionControls& controls = waveformLayouts[kOlderLayout];
    auto* column = new wxBoxSizer(wxVERTICAL);
    controls.syncCheckBox = new wxCustomCheckBox(panel, wxID_ANY, wxGetTranslation("WAVEFORM_CHECKBOX_LABEL"),
                                                 wxDefaultPosition, wxDefaultSize, "checkBox");
    column->Add(controls.syncCheckBox, 0, wxALL, 3);
    controls.intervalText =
        NumberField(panel, CLocalePrintf("%d", waveformInterval), wxCustomIntegerValidator<int>(nullptr, 1, 100));
    // Three characters are just enough for the upper limit of 100.
    controls.intervalText->SetMaxLength(3);
    AddRow(panel, column, "Interval", controls.intervalText);
    // _circuit 0 takes the AFE list and any other value the ADC list.
    // UpdateWaveformSamplingNumberCmb makes the same choice when it refills this control, so the
    // two must be changed together.
    const std::vector<int>& numbers =
        _circuit == 0 ? ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1;
    controls.samplingNumberChoice = Choice(panel, NumberTexts(numbers));
    AddRow(panel, column, "N", controls.samplingNumberChoice);
    // Only the exact text "VESA" picks the VESA names; any other setting falls back to the JEITA
    // names.
    controls.weightingFactorChoice =
        Choice(panel, Settings::FlickerStandards == "VESA" ? waveformFilterNamesVesa : waveformFilterNamesJeita);
    controls.weightingFactorChoice->Bind(wxEVT_CHOICE, &FormMain::OnWeightingFactorSelected, this);
    column->Add(controls.weightingFactorChoice, 0, wxALL, 3);
    controls.lowPassText = NumberField(panel, CLocalePrintf("%d", _WaveformLowPassFilter),
                                       wxCustomIntegerValidator<int>(nullptr, 1, 1500));
    // Four characters are just enough for the upper limit of 1500.
    controls.lowPassText->SetMaxLength(4);
    AddRow(panel, column, wxGetTranslation("WAVEFORM_DATA_LOWPASS_VALUE_LABEL"), controls.lowPassText);
    controls.userFilePathText =
        new wxCustomTextCtrl(panel, wxID_ANY, Settings::IsWeightingFactorPath, wxDefaultPosition, wxSize(300, 30),
                             TEXT_STYLE_PATH_READONLY, wxDefaultValidator, _Fonts::font_text_default);
    column->Add(controls.userFilePathText, 0, wxALL, 3);
    // The older layout draws series 1 only.
    controls.drawUnweighted.push_back(new wxCustomCheckBox(panel, wxID_ANY,
                                                           wxGetTranslation("WAVEFORM_ORIGINAL_DATA_CHECK"),
                                                           wxDefaultPosition, wxDefaultSize, "checkBox"));
    controls.drawWeighted.push_back(new wxCustomCheckBox(panel, wxID_ANY,
                                                         wxGetTranslation("WAVEFORM_WEIGHTED_DATA_CHECK"),
                                                         wxDefaultPosition, wxDefaultSize, "checkBox"));
    // Each vector holds a single box here, so index 0 stands for series 1.
    // check_DrawWaveformSelect_Click relies on that mapping.
    column->Add(controls.drawUnweighted.front(), 0, wxALL, 3);
    column->Add(controls.drawWeighted.front(), 0, wxALL, 3);
    panel->SetSizer(column);
    // Both layout builders end with this call. Whichever runs last leaves the shared control
    // pointers on the layout that fits the device, so the order of building does not matter.
    SelectWaveformLayout(Settings::IsMX9ADevice);
}

// Builds the MX9 layout in waveformLayouts[1]. Beyond the older layout it has a sampling frequency
// field, the CIE filters, three sensor radio buttons and a pair of draw check boxes for each of
// five series.
void FormMain::InitializeWaveformCurrentDataNewProbe(wxPanel* panel)
{
    WaveformConditionControls& controls = waveformLayouts[kMx9Layout];
    auto* column = new wxBoxSizer(wxVERTICAL);
    // One decimal place, matching the "%.1F" used for the initial text. The limits 0 and 200000
    // belong to this field alone.
    wxCustomFloatingPointValidator<double> frequencyRule(1);
    frequencyRule.SetAllLimits(0, 200000);
    controls.samplingFreqText = NumberField(panel, CLocalePrintf("%.1F", _WaveformSamplingFreq), frequencyRule);
    auto* frequencyRow = new wxBoxSizer(wxHORIZONTAL);
    // This row is put together by hand because the caption has to be kept in
    // waveformFrequencyLabel, and AddRow does not hand back the caption it creates.
    waveformFrequencyLabel = Caption(panel, wxGetTranslation("WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL"));
    frequencyRow->Add(waveformFrequencyLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    frequencyRow->Add(controls.samplingFreqText, 0, wxALIGN_CENTER_VERTICAL);
    column->Add(frequencyRow, 0, wxALL, 3);
    controls.syncCheckBox = new wxCustomCheckBox(panel, wxID_ANY, wxGetTranslation("WAVEFORM_CHECKBOX_LABEL"),
                                                 wxDefaultPosition, wxDefaultSize, "checkBox");
    column->Add(controls.syncCheckBox, 0, wxALL, 3);
    controls.intervalText =
        NumberField(panel, CLocalePrintf("%d", waveformInterval), wxCustomIntegerValidator<int>(nullptr, 1, 100));
    controls.intervalText->SetMaxLength(3);
    AddRow(panel, column, "Interval", controls.intervalText);
    controls.samplingNumberChoice = Choice(panel, NumberTexts(ConstData::WAVEFORM_SAMPLING_NUMBER_9A));
    AddRow(panel, column, "N", controls.samplingNumberChoice);
    // This is a copy, so appending the CIE names below leaves the shared name list unchanged.
    std::vector<wxString> filters =
        Settings::FlickerStandards == "VESA" ? waveformFilterNamesVesa : waveformFilterNamesJeita;
    // The CIE names go after the standard ones, so a standard filter has the same index in both
    // layouts. With six standard names, for example, the first CIE name gets index 6. Putting them
    // in front would shift every stored filter number.
    filters.insert(filters.end(), waveformCieFilterNames.begin(), waveformCieFilterNames.end());
    controls.weightingFactorChoice = Choice(panel, filters);
    controls.weightingFactorChoice->Bind(wxEVT_CHOICE, &FormMain::OnWeightingFactorSelected, this);
    column->Add(controls.weightingFactorChoice, 0, wxALL, 3);
    controls.lowPassText = NumberField(panel, CLocalePrintf("%d", _WaveformLowPassFilter),
                                       wxCustomIntegerValidator<int>(nullptr, 1, 1500));
    controls.lowPassText->SetMaxLength(4);
    AddRow(panel, column, wxGetTranslation("WAVEFORM_DATA_LOWPASS_VALUE_LABEL"), controls.lowPassText);
    controls.userFilePathText =
        new wxCustomTextCtrl(panel, wxID_ANY, Settings::IsWeightingFactorPath, wxDefaultPosition, wxSize(300, 30),
                             TEXT_STYLE_PATH_READONLY, wxDefaultValidator, _Fonts::font_text_default);
    column->Add(controls.userFilePathText, 0, wxALL, 3);
    auto* sensors = new wxBoxSizer(wxHORIZONTAL);
    for (int sensor = 0; sensor < 3; ++sensor) {
        auto* radio = new wxCustomRadioButton(panel, wxID_ANY, waveformCurrentDataLabels[static_cast<size_t>(sensor)],
                                              wxDefaultPosition, wxDefaultSize, "radioButton");
        // Only the button whose number equals waveformSensor starts selected; a value outside 0 to
        // 2 would leave all three off.
        radio->SetValue(sensor == waveformSensor);
        radio->Bind(wxEVT_RADIOBUTTON, &FormMain::radio_Waveform_SensorCheckedChanged, this);
        // The position in this vector is the sensor number. radio_Waveform_SensorCheckedChanged
        // stores that position in waveformSensor, so the buttons must be added in sensor order.
        controls.sensorRadios.push_back(radio);
        sensors->Add(radio, 0, wxALL, 2);
    }
    column->Add(sensors);
    // One unweighted and one weighted draw check box per series 0 .. 4.
    auto* draws = new wxFlexGridSizer(2);
    // The sizer has two columns, so adding the unweighted box and then the weighted one gives one
    // row per series. Both vectors grow in step, which makes the vector index equal to the series
    // number.
    for (size_t series = 0; series < 5; ++series) {
        auto* raw = new wxCustomCheckBox(panel, wxID_ANY, waveformCurrentDataLabels[series], wxDefaultPosition,
                                         wxDefaultSize, "checkBox");
        auto* weighted = new wxCustomCheckBox(panel, wxID_ANY, waveformCurrentDataLabels[series], wxDefaultPosition,
                                              wxDefaultSize, "checkBox");
        // The boxes start from the current draw flags, so building the panel does not change what
        // is drawn.
        raw->SetValue(waveformShowUnweighted[series]);
        weighted->SetValue(waveformShowWeighted[series]);
        controls.drawUnweighted.push_back(raw);
        controls.drawWeighted.push_back(weighted);
        draws->Add(raw, 0, wxALL, 2);
        draws->Add(weighted, 0, wxALL, 2);
    }
    column->Add(draws);
    panel->SetSizer(column);
    SelectWaveformLayout(Settings::IsMX9ADevice);
}

// Points the shared waveform control pointers at one of the two layouts, so the getters and
// setters below need not know which is in use. Only pointers are copied; the controls stay with
// their panels. Call it again whenever the device series changes, or those functions keep working
// on the other layout.
void FormMain::SelectWaveformLayout(bool mx9Series)
{
    const WaveformConditionControls& controls = waveformLayouts[mx9Series ? kMx9Layout : kOlderLayout];
    waveformSyncCheckBox = controls.syncCheckBox;
    waveformIntervalText = controls.intervalText;
    waveformSamplingFreqText = controls.samplingFreqText;
    waveformSamplingNumberCmb = controls.samplingNumberChoice;
    waveformWeightingFactorCmb = controls.weightingFactorChoice;
    waveformLowPassText = controls.lowPassText;
}

// Reads the selected entry back as a number. Without a control, without a selection or with text
// that is not wholly a number it returns false and leaves the argument untouched, so the caller
// must check the result.
bool FormMain::GetWaveformSamplingNumberCmb(int& number)
{
    if (waveformSamplingNumberCmb == nullptr || waveformSamplingNumberCmb->GetSelection() == wxNOT_FOUND)
        return false;
    long value = 0;
    if (!waveformSamplingNumberCmb->GetStringSelection().ToCLong(&value))
        return false;
    number = static_cast<int>(value);
    return true;
}

// Selects the entry whose text equals the number. A number that is not in the list selects the
// last entry instead: with five entries that is index 4.
void FormMain::SetWaveformSamplingNumberCmb(int number)
{
    // An empty list has to leave here, since the fallback below would compute index -1.
    if (waveformSamplingNumberCmb == nullptr || waveformSamplingNumberCmb->IsEmpty())
        return;
    const int index = waveformSamplingNumberCmb->FindString(CLocalePrintf("%d", number));
    waveformSamplingNumberCmb->SetSelection(
        index != wxNOT_FOUND ? index : static_cast<int>(waveformSamplingNumberCmb->GetCount()) - 1);
}

// Takes a list index and ignores one outside the current list, so a CIE index has no effect while
// the older layout is selected. SetSelection raises no wxEVT_CHOICE, so OnWeightingFactorSelected
// does not run and _WaveformFilterSelected keeps its value.
void FormMain::SetWaveformWeightingFactorCmb(int filter)
{
    if (waveformWeightingFactorCmb != nullptr && filter >= 0 &&
        filter < static_cast<int>(waveformWeightingFactorCmb->GetCount()))
        waveformWeightingFactorCmb->SetSelection(filter);
}

// Builds the VRR condition column. It creates the range and observation labels that other methods
// write to without a null test, so it must run before them.
void FormMain::InitializeVRRCurrentData(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    wxCustomFloatingPointValidator<double> frequencyRule(1);
    frequencyRule.SetAllLimits(0, 200000);
    vrrSamplingFreqText = NumberField(panel, CLocalePrintf("%.1F", _VRRSamplingFrequency), frequencyRule);
    AddRow(panel, column, wxGetTranslation("VRR_SAMPLING_FREQ_LABEL"), vrrSamplingFreqText);
    // The older series samples at a fixed frequency.
    vrrFixedFrequencyLabel = Caption(panel, CLocalePrintf("%.1F", 3000.0));
    // Created hidden, next to the editable frequency field that is visible from the start.
    vrrFixedFrequencyLabel->Hide();
    column->Add(vrrFixedFrequencyLabel, 0, wxALL, 3);
    // The range and observation labels start empty and get their text later;
    // DisplayVRRMeasurementTimeRangeLabel fills the one for the measurement time.
    vrrSamplingFreqRangeLabel = Caption(panel, wxString());
    column->Add(vrrSamplingFreqRangeLabel, 0, wxALL, 3);
    // Three decimals and the limits 0 to 1000 serve two fields, the measurement time and the trend
    // window. Changing this rule changes both.
    wxCustomFloatingPointValidator<double> secondsRule(3);
    secondsRule.SetAllLimits(0, 1000);
    vrrMeasureTimeText = NumberField(panel, CLocalePrintf("%.3F", _VRRMeasureTime), secondsRule);
    AddRow(panel, column, wxGetTranslation("VRR_MEASURE_TIME_LABEL"), vrrMeasureTimeText);
    vrrMeasureTimeRangeLabel = Caption(panel, wxString());
    column->Add(vrrMeasureTimeRangeLabel, 0, wxALL, 3);
    vrrObservationTimeLabel = Caption(panel, wxString());
    column->Add(vrrObservationTimeLabel, 0, wxALL, 3);
    vrrTrendWindowText = NumberField(panel, CLocalePrintf("%.3F", _VRRTrendInterval), secondsRule);
    AddRow(panel, column, wxGetTranslation("VRR_WINDOW_VRRF_LABEL"), vrrTrendWindowText);
    // Index 0 is ICDM (3), index 1 the user file (5).
    vrrWeightingFactorCmb = Choice(panel, {waveformFilterNamesJeita[3], waveformFilterNamesJeita[5]});
    // _VRRFilterSelected holds a filter number, not a list index: 5 selects entry 1, and 3 or any
    // other number selects entry 0.
    vrrWeightingFactorCmb->SetSelection(_VRRFilterSelected == 5 ? 1 : 0);
    AddRow(panel, column, wxGetTranslation("VRR_WEIGHTING_FACTOR_LABEL"), vrrWeightingFactorCmb);
    vrrUserFilePathText =
        new wxCustomTextCtrl(panel, wxID_ANY, Settings::IsWeightingFactorPath, wxDefaultPosition, wxSize(300, 30),
                             TEXT_STYLE_PATH_READONLY, wxDefaultValidator, _Fonts::font_text_default);
    column->Add(vrrUserFilePathText, 0, wxALL, 3);
    panel->SetSizer(column);
}

// Both waveform trend panels get only an empty column.
void FormMain::InitializeWaveformListTrendOldProbe(wxPanel* panel) { panel->SetSizer(new wxBoxSizer(wxVERTICAL)); }

void FormMain::InitializeWaveformListTrendNewProbe(wxPanel* panel) { panel->SetSizer(new wxBoxSizer(wxVERTICAL)); }

void FormMain::InitializeVRRListTrend(wxPanel* panel)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // One row per acquisition; columns 6, 7 and 8 hold maximum, minimum and
    // mean luminance.
    vrrDataGrid = new wxCustomGrid(panel, wxID_ANY, wxDefaultPosition, wxSize(600, 220), wxWANTS_CHARS, "grid",
                                   wxString(), _Fonts::font_grid, true, false);
    // Nine columns and no rows; Update_DataGrid_VRR later matches the number of rows to the stored
    // results.
    vrrDataGrid->CreateGrid(0, 9);
    column->Add(vrrDataGrid, 1, wxEXPAND);
    panel->SetSizer(column);
}

// Shows both limits with three decimals: 0.5 and 10 become "(0.500 ~ 10.000)".
void FormMain::DisplayVRRMeasurementTimeRangeLabel(double min, double max)
{
    vrrMeasureTimeRangeLabel->SetLabel(CLocalePrintf("(%0.3f ~ %0.3f)", min, max));
}

// Blanks the text and leaves the window itself shown, so the next
// DisplayVRRMeasurementTimeRangeLabel only has to set a new text.
void FormMain::HideVRRMeasurementTimeRangeLabel() { vrrMeasureTimeRangeLabel->SetLabel(wxString()); }

// Empties the stored waveform results, their trend copies and the last graph, then reports ready.
// The results are cleared under _mutexWAVEFORMList, and the lock ends with the inner block, so the
// status panel is updated without holding it.
void FormMain::Clear_WAVEFORMData()
{
    {
        wxMutexLocker lock(_mutexWAVEFORMList);
        _WAVEFORMList.clear();
        _WAVEFORMCount.data.clear();
        _WAVEFORMFilterCount.data.clear();
        _WAVEFORMTimeData.clear();
    }
    // The copies have to go as well; otherwise the trend would still hold the old results until
    // the next TrendGraphCopyThenSet_WAVEFORM.
    waveformTrendCopy = MX_SDK::WaveformData();
    waveformTrendFilterCopy = MX_SDK::WaveformData();
    waveformTrendTimeCopy.clear();
    _waveform_last_graph = wxBitmap();
    _waveform_last_result_valid = false;
    statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

// Empties the VRR results under their mutex and resets what was derived from them. The grid rows
// are not touched here; Update_DataGrid_VRR removes them once it sees the empty list.
void FormMain::Clear_VRRData()
{
    {
        wxMutexLocker lock(_mutexVRRList);
        _VRRList.clear();
        _VRRCount.clear();
    }
    // RedrawVRRGraphs only ever adds entries, so without this the history would stay longer than
    // the new result list.
    _VRRGraphHistory.clear();
    // -1 stands for no selection, as 0 would already be a valid first result.
    _currentVRRSelection = -1;
    _latestVRRSelection = -1;
    _VRR_last_result_valid = false;
    statusPanel->SetStatusLabel(wxGetTranslation("STATUS_LABEL_READY"));
}

// Takes all three copies under one lock, so they describe the same set of results even if a
// measurement adds to the lists meanwhile. The copies can then be read without holding the mutex.
void FormMain::TrendGraphCopyThenSet_WAVEFORM()
{
    wxMutexLocker lock(_mutexWAVEFORMList);
    waveformTrendCopy = _WAVEFORMCount;
    waveformTrendFilterCopy = _WAVEFORMFilterCount;
    waveformTrendTimeCopy = _WAVEFORMTimeData;
}

}  // namespace Chroma

namespace Chroma {

// Drops the old results before changing the layout, so data taken with one series is not kept
// under the controls of the other.
void FormMain::SwitchWaveformTab()
{
    Clear_WAVEFORMData();
    SelectWaveformLayout(Settings::IsMX9ADevice);
}

// Enables or disables the tab button. If the tab is disabled while it is selected, the window
// moves to the colour tab, so the user is not left on a tab that is out of use.
void FormMain::EnableWaveformTab(bool enable)
{
    waveformTabButton->SetEnabled(enable);
    if (!enable && waveformTabButton->isSelected()) {
        // Back to the colour tab, as a release of its button.
        wxMouseEvent fallBack(wxEVT_LEFT_UP);
        // OnSwitchTab gets a made-up event that no button has sent, so the id of the target tab
        // has to be filled in by hand. The call is direct, so the switch runs before this method
        // returns.
        fallBack.SetId(ID_COLOR_TAB);
        OnSwitchTab(fallBack);
    }
}

// Refills the sampling numbers of the older layout after a change of _circuit. The chosen number
// is kept if the new list also has it; otherwise the first entry is selected. Nothing happens
// before that layout is built.
void FormMain::UpdateWaveformSamplingNumberCmb()
{
    wxChoice* choice = waveformLayouts[0].samplingNumberChoice;
    if (choice == nullptr)
        return;
    // Read before Clear, which drops the selection along with the entries. The text is kept rather
    // than the index because the same number may sit elsewhere in the new list.
    const wxString selected = choice->GetStringSelection();
    choice->Clear();
    const std::vector<int>& numbers =
        _circuit == 0 ? ConstData::WAVEFORM_SAMPLING_NUMBER_AFE_1 : ConstData::WAVEFORM_SAMPLING_NUMBER_ADC_1;
    for (const wxString& text : NumberTexts(numbers))
        choice->Append(text);
    const int index = choice->FindString(selected);
    choice->SetSelection(index != wxNOT_FOUND ? index : 0);
}

// The flag is ignored; only the sampling number list depends on the settings here.
void FormMain::UpdateWAVEFORMSettings(bool) { UpdateWaveformSamplingNumberCmb(); }

namespace {

// Null entries are skipped, so callers can pass controls that a layout does not have or that are
// not built yet.
void EnableAll(const std::vector<wxWindow*>& windows, bool enable)
{
    for (wxWindow* window : windows) {
        if (window != nullptr)
            window->Enable(enable);
    }
}

}  // namespace

// Locks the condition controls of both layouts during a measurement, not just those of the layout
// in use, so a later layout change cannot bring up editable ones. The draw check boxes are left
// out and stay usable.
void FormMain::updateWaveformControlState(bool measuring)
{
    for (const WaveformConditionControls& c : waveformLayouts) {
        std::vector<wxWindow*> windows = {c.syncCheckBox,         c.intervalText,          c.samplingFreqText,
                                          c.samplingNumberChoice, c.weightingFactorChoice, c.lowPassText};
        windows.insert(windows.end(), c.sensorRadios.begin(), c.sensorRadios.end());
        EnableAll(windows, !measuring);
    }
}

void FormMain::updateVRRControlState(bool measuring)
{
    EnableAll({vrrSamplingFreqText, vrrMeasureTimeText, vrrTrendWindowText, vrrWeightingFactorCmb}, !measuring);
}

// Makes the three buttons exclusive by hand: the one that sent the event is set, the others are
// cleared, and its position becomes waveformSensor. An event from another object would clear them
// all but keep the stored sensor.
void FormMain::radio_Waveform_SensorCheckedChanged(wxCommandEvent& event)
{
    const std::vector<wxCustomRadioButton*>& radios = waveformLayouts[1].sensorRadios;
    for (size_t sensor = 0; sensor < radios.size(); ++sensor) {
        const bool chosen = radios[sensor] == event.GetEventObject();
        radios[sensor]->SetValue(chosen);
        if (chosen)
            waveformSensor = static_cast<int>(sensor);
    }
}

// Stores the index chosen by the user in either layout. Skip passes the event on, so other
// handlers for the same choice still see it.
void FormMain::OnWeightingFactorSelected(wxCommandEvent& event)
{
    if (auto* choice = dynamic_cast<wxChoice*>(event.GetEventObject()))
        _WaveformFilterSelected = choice->GetSelection();
    event.Skip();
}

// Moves the selection to the first filter, but only if the user filter is selected. The list index
// is compared directly with WaveformFilter_User, so the order of the filter names must agree with
// that enumeration.
void FormMain::ResetWaveformSensitivityWF()
{
    if (waveformWeightingFactorCmb != nullptr && waveformWeightingFactorCmb->GetSelection() == WaveformFilter_User)
        waveformWeightingFactorCmb->SetSelection(0);
}

}  // namespace Chroma

namespace Chroma {

// ---- Waveform and VRR services the instrument state calls --------------------------

void FormMain::UpdateWaveformTrendZoomCmb() {}

void FormMain::UpdateWaveformWeightedDataLabelString() {}

// Both probe variants only note the record as the one being shown; nothing is drawn here.
void FormMain::DataDisplay_WVFM_NewProbe(MX_SDK::Waveform_MeasureData& data) { waveformShownRecord = data; }

void FormMain::DataDisplay_WVFM_OldProbe(MX_SDK::Waveform_MeasureData& data) { waveformShownRecord = data; }

void FormMain::updateWaveformWeightedInfo(MX_SDK::Waveform_MeasureData*, bool) {}

void FormMain::RedrawWaveformGraphs(bool) {}

void FormMain::DataDisplay_VRR(int) {}

// One graph-history entry per stored result, as the VRR graph keeps them.
void FormMain::RedrawVRRGraphs(bool, bool)
{
    // The count is read under the mutex and the lock released before the history grows. With three
    // results and one entry, two blank entries are added; surplus entries are not removed, which
    // is left to Clear_VRRData.
    size_t results = 0;
    {
        wxMutexLocker lock(_mutexVRRList);
        results = _VRRCount.size();
    }
    while (_VRRGraphHistory.size() < results)
        _VRRGraphHistory.emplace_back(wxBitmap(), AxisScale(), 0, nullptr);
}

void FormMain::UpdateVRRRangeButton() {}

// One row per stored result.
void FormMain::Update_DataGrid_VRR()
{
    if (vrrDataGrid == nullptr)
        return;
    size_t results = 0;
    {
        wxMutexLocker lock(_mutexVRRList);
        results = _VRRList.size();
    }
    const int rows = vrrDataGrid->GetNumberRows();
    // The count is cast to int before subtracting, since an unsigned difference would wrap round.
    // Five rows and three results delete two rows from the top; two rows and three results append
    // one. Equal counts leave the grid alone, and no cell text is written here.
    if (rows > static_cast<int>(results))
        vrrDataGrid->DeleteRows(0, rows - static_cast<int>(results));
    else if (rows < static_cast<int>(results))
        vrrDataGrid->AppendRows(static_cast<int>(results) - rows);
}

}  // namespace Chroma

namespace Chroma {

// Copies the check box states into the draw flags for every series. A flag whose box does not
// exist keeps its old value.
void FormMain::check_DrawWaveformSelect_Click(wxCommandEvent&)
{
    // The draw flags follow the check boxes of the layout in use.
    const WaveformConditionControls& layout = waveformLayouts[Settings::IsMX9ADevice ? 1 : 0];
    for (size_t series = 0; series < waveformShowUnweighted.size(); ++series) {
        // On the MX9 layout box and series numbers agree. The older layout has only box 0, which
        // counts for series 1: if it is ticked, series 1 becomes true and all the others false.
        const size_t box = Settings::IsMX9ADevice ? series : 0;
        const bool used = Settings::IsMX9ADevice ? true : series == 1;
        if (box < layout.drawUnweighted.size() && layout.drawUnweighted[box] != nullptr)
            waveformShowUnweighted[series] = used && layout.drawUnweighted[box]->GetValue();
        if (box < layout.drawWeighted.size() && layout.drawWeighted[box] != nullptr)
            waveformShowWeighted[series] = used && layout.drawWeighted[box]->GetValue();
    }
}

}  // namespace Chroma
