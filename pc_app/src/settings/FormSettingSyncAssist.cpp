// The settings window's sync-assist page: the trial internal-sync
// frequency, the measurements per batch, a history graph of the spread of
// Lv of each batch and its newest value, the measure/hold button and the
// colour-patch controls. The run itself (worker, history, counters) is a
// SyncAssistRun; the page starts and holds it and draws it from a 30 ms
// timer. Also here: the Mode page's scan button, which has the instrument
// find the display's emission frequency, and the questions of entering and
// leaving the page.
#include <cmath>
#include <type_traits>

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/MainTab.h"
#include "core/Settings.h"
#include "graphs/TrendGraph.h"
#include "mainwindow/RunAsyncAndYieldWhileWaiting.h"
#include "settings/FormSetting.h"
#include "settings/SettingsHost.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/GuiStyle.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomBar.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomIntegerValidator.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomSpinCtrlDouble.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"

namespace Chroma {

namespace {

constexpr double kMinFrequency = 0.5;
constexpr double kMaxFrequency = 240.0;
constexpr double kMaxFrequencyFlicker = 130.0;
constexpr int kMinSampling = 2;
constexpr int kMaxSampling = 50;
constexpr int kGraphWidth = 1212;
constexpr int kGraphHeight = 400;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

wxCustomStaticText* Label(wxWindow* parent, const char* key, int id = wxID_ANY)
{
    return new wxCustomStaticText(parent, id, Tr(key), wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

wxBitmap DrawHistory(int width, int height, std::vector<double> values)
{
    TrendGraph graph;
    return graph.Draw_SyncAssist(width, height, values);
}

constexpr double kDefaultFrequency = 40.0;

// The field's whole text as a number, else fallback.
double NumberOr(const wxString& text, double fallback)
{
    double value = 0.0;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    return !trimmed.empty() && trimmed.ToCDouble(&value) ? value : fallback;
}

// The number the text starts with, else fallback.
double LeadingNumberOr(const wxString& text, double fallback)
{
    size_t end = 0;
    while (end < text.length() && wxString("+-.0123456789").Find(text[end]) != wxNOT_FOUND)
        ++end;
    for (double value = 0.0; end > 0; --end)
        if (text.Left(end).ToCDouble(&value))
            return value;
    return fallback;
}

double Hundredths(double hz) { return Formatter::RoundToNthDecPlace(hz, 2); }

// An apply that reports no result counts as done.
template <typename Result>
bool Applied(FormSetting& form, Result (FormSetting::*apply)())
{
    if constexpr (std::is_void_v<Result>) {
        (form.*apply)();
        return true;
    } else {
        return (form.*apply)();
    }
}

}  // namespace

std::atomic<double> FormSetting::_syncAssistFrequency{40.0};

// ---- construction ----

void FormSetting::InitializeSettingsSyncAssistTab(wxPanel* panel)
{
    auto* caption = Label(panel, "SETTINGS_SYNC_ASSIST_SETTING_LABEL");
    wxPanel* bar = wxCustomBar::CreateBar(panel, caption);
    auto* freqLabel = Label(panel, "SETTINGS_SYNC_ASSIST_FREQ_LABEL");
    syncAssistFreqSpin = new wxCustomSpinCtrlDouble(panel, kSyncAssistFreqSpinId, wxDefaultPosition, wxSize(85, 30),
                                                    0.0, 999.991, 40.0, 0.01, Fonts::font_normal_spinctrl, "%.2f");
    syncAssistFreqSpin->GetSpinButton()->Bind(wxEVT_SPIN, &FormSetting::OnFreqSpinChange, this);
    syncAssistFreqSpin->GetTextCtrl()->Bind(wxEVT_TEXT_ENTER, &FormSetting::OnFreqSpinEnter, this);
    syncAssistFreqSpin->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &FormSetting::OnFreqSpinLostFocus, this);

    auto* samplingLabel = Label(panel, "SETTINGS_SYNC_ASSIST_SAMPLING_NO_LABEL");
    syncAssistSamplingText =
        new wxCustomTextCtrl(panel, kSyncAssistSamplingId, "10", wxDefaultPosition, wxSize(50, 30), TEXT_STYLE_RIGHT,
                             wxCustomIntegerValidator<unsigned int>(nullptr, 0, 99), Fonts::font_text);

    auto* graphPanel = new wxPanel(panel, wxID_ANY);
    syncAssistRun.Clear();
    syncAssistGraph =
        new wxCustomGenericStaticBitmap(graphPanel, kSyncAssistGraphId, DrawHistory(kGraphWidth, kGraphHeight, {}),
                                        wxDefaultPosition, wxSize(kGraphWidth, kGraphHeight), 0, "staticBitmap");
    syncAssistGraph->Bind(wxEVT_LEFT_DOWN, &FormSetting::OnClickSyncAssistGraph, this);
    auto* graphSizer = new wxBoxSizer(wxVERTICAL);
    graphSizer->Add(syncAssistGraph, 1, wxEXPAND);
    graphPanel->SetSizer(graphSizer);

    auto* valueLabel = Label(panel, "SETTINGS_SYNC_ASSIST_CURRENT_VAL_LABEL", 0);
    auto* unitLabel = Label(panel, "SETTINGS_SYNC_ASSIST_CURRENT_VAL_UNIT_LABEL", 1);
    auto* valueBox = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(100, 30));
    valueBox->SetBackgroundColour(CustomTextCtrlColor2::text_border_Default);
    auto* valueInner = new wxPanel(valueBox, wxID_ANY);
    valueInner->SetBackgroundColour(CustomColor::CustomGray);
    valueInner->SetForegroundColour(*wxWHITE);
    syncAssistValueText = new wxCustomStaticText(valueInner, kSyncAssistValueId, "----", wxDefaultPosition,
                                                 wxDefaultSize, wxALIGN_RIGHT | wxST_NO_AUTORESIZE, "staticText");
    syncAssistValueText->SetFont(Fonts::font_text);
    auto* innerSizer = new wxBoxSizer(wxHORIZONTAL);
    innerSizer->Add(syncAssistValueText, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    valueInner->SetSizer(innerSizer);
    auto* boxSizer = new wxBoxSizer(wxVERTICAL);
    boxSizer->Add(valueInner, 1, wxEXPAND | wxALL, 1);
    valueBox->SetSizer(boxSizer);

    syncAssistMeasureButton = new wxCustom2Button(panel, kSyncAssistMeasureId, Tr("SETTINGS_SYNC_ASSIST_MEASURE_LABEL"),
                                                  CustomColor::Black, wxSize(112, 42));
    syncAssistMeasureButton->EnableDoubleClickHandler();
    syncAssistMeasureButton->SetLabelAlignment(wxALIGN_LEFT);
    syncAssistMeasureButton->SetLabelLeftMargin(10);
    syncAssistMeasureButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnSyncAssistMeasureClick, this);
    syncAssistMeasureButton->MoveBeforeInTabOrder(valueLabel);

    colorWindowPanel = new ColorWindowControlPanel(panel, this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2);
    if (Settings::PositionSettingsColorWindow == wxDefaultPosition)
        Settings::GetUsableTopLeftPoint(&Settings::PositionSettingsColorWindow);
    colorWindowPanel->SetLastSizePosition(&Settings::SizeSettingsColorWindow, &Settings::PositionSettingsColorWindow);
    // Nothing remembered yet: the patch starts white.
    if (!Settings::SettingsColorWindow.IsOk())
        Settings::SettingsColorWindow = *wxWHITE;
    colorWindowPanel->SetLastColor(&Settings::SettingsColorWindow);

    auto* captionRow = new wxBoxSizer(wxHORIZONTAL);
    captionRow->Add(bar, 0, wxEXPAND);
    captionRow->Add(5, 1);
    captionRow->Add(caption, 0, wxRIGHT, 42);
    auto* parameterRow = new wxBoxSizer(wxHORIZONTAL);
    parameterRow->Add(91, 1);
    parameterRow->Add(freqLabel, 0, wxTOP, 35);
    parameterRow->Add(10, 1);
    parameterRow->Add(syncAssistFreqSpin, 0, wxTOP, 30);
    parameterRow->Add(5, 1);
    parameterRow->AddStretchSpacer();
    auto* graphRow = new wxBoxSizer(wxHORIZONTAL);
    graphRow->AddStretchSpacer();
    graphRow->Add(graphPanel, 0);
    graphRow->AddStretchSpacer();
    auto* measureRow = new wxBoxSizer(wxHORIZONTAL);
    measureRow->Add(300, 1);
    measureRow->Add(valueLabel, 0, wxTOP, 7);
    measureRow->Add(10, 1);
    measureRow->Add(valueBox, 0);
    measureRow->Add(10, 1);
    measureRow->Add(unitLabel, 0, wxTOP, 7);
    measureRow->Add(20, 1);
    measureRow->Add(samplingLabel, 0, wxTOP, 7);
    measureRow->Add(5, 1);
    measureRow->Add(syncAssistSamplingText, 0);
    measureRow->Add(20, 1);
    measureRow->Add(syncAssistMeasureButton, 0);
    measureRow->Add(10, 1);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(1, 10);
    sizer->Add(captionRow, 0);
    sizer->Add(parameterRow, 0, wxEXPAND | wxALL, 2);
    sizer->Add(graphRow, 0, wxEXPAND);
    sizer->Add(1, 10);
    sizer->Add(measureRow, 0, wxEXPAND);
    sizer->AddStretchSpacer(10);
    sizer->Add(colorWindowPanel, 0, wxEXPAND | wxBOTTOM, 2);
    panel->SetSizer(sizer);
    panel->Layout();

    // The Mode page's scan button (built before this page) writes into that
    // page's internal-sync field.
    scanButton->Bind(wxEVT_LEFT_UP, &FormSetting::OnScan_Click, this);

    syncAssistTimer = std::make_unique<wxTimer>(this, kSyncAssistTimerId);
    Bind(wxEVT_TIMER, &FormSetting::OnSyncAssistUIUpdate, this, kSyncAssistTimerId);
    Bind(wxEVT_THREAD, &FormSetting::OnSyncAssistMeasureError, this, ID_MSG_MEASURE_ERROR);
}

// ---- entering and leaving the page ----

void FormSetting::UpdateForSyncAssistTabSwitch()
{
    const double frequency = LeadingNumberOr(syncIntText->GetValue(), kDefaultFrequency);
    syncAssistFreqSpin->SetValue(frequency);
    syncAssistTabFreq = syncAssistFreqSpin->GetValue();
    UpdateTemporarySetting(false);
}

bool FormSetting::ConfirmToApplySettingForSyncAssist()
{
    settingsApplyDeclined = false;
    if (!applyButton->IsEnabled())
        return true;
    if (ShowConfMessageWithDisable(Tr("MSG_SETTINGS_CURRENT_SETTING_CHANGED"), Tr("MSG_TITLE_SETTINGS"), true) == 4)
        return Applied(*this, &FormSetting::PerformApplySettings);
    settingsApplyDeclined = true;
    return false;
}

void FormSetting::ConfirmThenSetSyncAssistSetting()
{
    if (!settingTabButton->isSelected() || !syncAssistSubTabButton->IsSelected())
        return;
    const double frequency = Hundredths(syncAssistFreqSpin->GetValue());
    if (frequency == Hundredths(syncAssistTabFreq) && !syncAssistStarted)
        return;
    syncAssistStarted = false;
    if (syncIntRadio->GetValue() && Hundredths(NumberOr(syncIntText->GetValue(), -1.0)) == frequency)
        return;
    if (ShowConfMessageWithDisable(Tr("MSG_SETTINGS_SYNC_ASSIST_CONF_APPLY"), Tr("MSG_TITLE_SETTINGS"), true) != 4)
        return;
    ButtonStatus(false, 0);
    // The next apply sends it; the instrument is not changed here.
    applyWasEnabled = true;
    syncIntRadio->SetValue(true);
    wxCommandEvent none;
    radio_SyncMode_INT_CheckedChanged(none);
    syncIntText->ChangeValue(CLocalePrintf("%0.2f", frequency));
    _curSyncModeInt = frequency;
    ButtonStatus(true, 0);
}

bool FormSetting::UpdateDeviceMode(bool restore)
{
    if (sdk == nullptr || Settings::IsBoxTypeDeviceWithoutProbeConnected)
        return false;
    const bool onPage = settingTabButton->isSelected() && syncAssistSubTabButton->IsSelected();
    if (!restore && onPage) {
        // What to put back, unless the load read it already.
        if (!loadedStateRead && !deviceModeKnown) {
            tagDisplayModes mode = DisplayMode_LvXY;
            int selection = 0;
            if (sdk->getDisplayMode(mode) == 0 && sdk->getColorFlickerMeas(selection) == 0) {
                displayMode = mode;
                colorFlickerMeas = selection;
                deviceModeKnown = true;
            }
        }
        return sdk->setDisplayMode(DisplayMode_LvXY) == 0 && sdk->setColorFlickerMeas(1) == 0;
    }
    if (!loadedStateRead && !deviceModeKnown)
        return false;
    return sdk->setDisplayMode(static_cast<tagDisplayModes>(displayMode)) == 0 &&
           sdk->setColorFlickerMeas(colorFlickerMeas) == 0;
}

double FormSetting::SyncAssistUpperFrequency() const
{
    SettingsHost* main = MainWindow();
    const bool flickerLimit = main != nullptr && main->GetSelectedTab() == MainTabFMA && flickerCircuitChosen;
    return flickerLimit ? kMaxFrequencyFlicker : kMaxFrequency;
}

void FormSetting::UpdateSyncAssistFreqRange()
{
    syncAssistFreqSpin->SetSpinButtonRange(kMinFrequency, SyncAssistUpperFrequency());
}

// ---- the emission-frequency scan ----

void FormSetting::OnScan_Click(wxMouseEvent& event)
{
    if (!scanButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    scanButton->SetPressed(false);
    ButtonStatus(false, 0);
    EnableSyncModeIntLabel(false);
    EnableCloseButton(false);
    colorWindowPanel->ShowColorWindow(true);
    colorWindowPanel->EnableColorWindow(false);
    ScanEmissionFrequency();
    EnableSyncModeIntLabel(true);
    EnableCloseButton(true);
}

void FormSetting::ScanEmissionFrequency()
{
    // The question restores the controls when it closes; the scan keeps
    // them off.
    if (ShowConfMessageWithDisable(Tr("MSG_SETTINGS_START_SCAN"), Tr("MSG_SETTINGS_START_SCAN_TITLE"), true) != 4) {
        colorWindowPanel->CloseColorWindow();
        ButtonStatus(true, 0);
        setDisableBtnApply();
        return;
    }
    ButtonStatus(false, 0);
    if (!sdk->isProbeZeroCalibrated() && !Settings::IsBoxTypeDeviceWithoutProbeConnected && !PerformZeroCal(false)) {
        ButtonStatus(true, 0);
        // The patch stays open for another try; the user can close it.
        colorWindowPanel->EnableColorWindow(true);
        return;
    }
    YieldEvents(YieldForm::AllButThread);
    double frequency = -1.0;
    int code = 0;
    SettingsHost* main = MainWindow();
    if (main != nullptr)
        main->SetMeasurementShutter(ShutterMode::Open);
    scanRunning = true;
    MX_SDK::MXSDK* wrapper = sdk;
    const int result = RunAsyncAndYieldWhileWaiting(
        [wrapper, &frequency, &code] { return wrapper->getDetectedEmissionFrequency(frequency, code); });
    scanRunning = false;
    if (main != nullptr)
        main->SetMeasurementShutter(ShutterMode::Close);
    colorWindowPanel->CloseColorWindow();

    if (result != 0) {
        if (result == kScanFailed)
            ShowErrorMessage(Tr("MSG_SETTINGS_SCAN_FAIL"));
        else
            ShowSdkError(result);
        ButtonStatus(true, 0);
        setDisableBtnApply();
        return;
    }
    const double before = NumberOr(syncIntText->GetValue(), kDefaultFrequency);
    syncIntText->ChangeValue(CLocalePrintf("%.2F", Hundredths(frequency)));
    const double after = NumberOr(syncIntText->GetValue(), kDefaultFrequency);
    if (code == 8 || code == 9)
        ShowErrorMessage(Tr("MSG_SETTINGS_SCAN_ERR_NO_PERIODICITY"));
    _curSyncModeInt = after;
    ButtonStatus(true, 0);
    if (before != after)
        applyButton->SetEnabled(true);
    setDisableBtnApply();
}

// ---- parameters ----

void FormSetting::EnableSyncAssistControls(bool enable)
{
    if (!_syncAssistFlg)
        syncAssistSamplingText->Enable(enable);
    syncAssistValueText->Enable(enable);
    syncAssistFreqSpin->Enable(enable);
    syncAssistMeasureButton->SetEnabled(enable);
    colorWindowPanel->EnableControls(enable);
    colorWindowPanel->EnableColorWindow(enable);
}

bool FormSetting::ValidateSyncAssistParams()
{
    const wxString text = syncAssistFreqSpin->GetTextCtrl()->GetValue();
    double frequency = 0.0;
    if (text.empty() || !text.ToCDouble(&frequency)) {
        ShowErrorMessage(Tr("MSG_ERR_SETTINGS_INT_FREQ_INVALID_NUMBER"));
        return false;
    }
    const double upper = SyncAssistUpperFrequency();
    if (frequency < kMinFrequency || frequency > upper) {
        const wxString range = wxString::Format("%.2f - %.2f", kMinFrequency, upper);
        // During a run the page keeps its own controls off around the box.
        if (syncAssistStarted)
            EnableSyncAssistControls(false);
        ShowErrorMessage(CatalogFormat::FormatText("MSG_ERR_SETTINGS_INT_FREQ_INVALID_RANGE", range));
        if (syncAssistStarted)
            EnableSyncAssistControls(true);
        return false;
    }
    _syncAssistFrequency = frequency;
    syncAssistRun.SetFrequency(frequency);

    long sampling = 0;
    const wxString samplingText = syncAssistSamplingText->GetValue();
    if (!samplingText.ToLong(&sampling, 10)) {
        ShowErrorMessage(Tr("MSG_ERR_SETTINGS_INT_SAMPLING_NO_INVALID_NUMBER"));
        return false;
    }
    if (sampling < kMinSampling || sampling > kMaxSampling) {
        ShowErrorMessage(CatalogFormat::FormatText("MSG_ERR_SETTINGS_INT_SAMPLING_NO_INVALID_RANGE",
                                                   wxString::Format("%d - %d", kMinSampling, kMaxSampling)));
        return false;
    }
    syncAssistSamplingNo = static_cast<int>(sampling);
    return true;
}

bool FormSetting::ValidateSyncAssistParamsOnMeasure()
{
    if (!_syncAssistFlg || freqCheckBusy)
        return false;
    freqCheckBusy = true;
    const bool valid = ValidateSyncAssistParams();
    if (!valid)
        syncAssistFreqSpin->SetValue(_syncAssistFrequency);
    freqCheckBusy = false;
    return valid;
}

void FormSetting::OnFreqSpinChange(wxSpinEvent& event)
{
    ValidateSyncAssistParamsOnMeasure();
    event.Skip();
}

void FormSetting::OnFreqSpinEnter(wxCommandEvent& event)
{
    if (freqCheckBusy)
        return;
    CallAfter(&FormSetting::DoFreqSpinEnter);
    event.Skip();
}

void FormSetting::OnFreqSpinLostFocus(wxFocusEvent& event)
{
    if (freqCheckBusy)
        return;
    CallAfter(&FormSetting::DoFreqSpinLostFocus);
    event.Skip();
}

void FormSetting::DoFreqSpinEnter()
{
    // Leaving the field takes the value over.
    buttonPanel->SetFocus();
}

void FormSetting::DoFreqSpinLostFocus() { ValidateSyncAssistParamsOnMeasure(); }

void FormSetting::OnClickSyncAssistGraph(wxMouseEvent& event)
{
    buttonPanel->SetFocus();
    event.Skip();
}

// ---- the run ----

void FormSetting::OnSyncAssistMeasureClick(wxMouseEvent& event)
{
    if (!syncAssistMeasureButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    syncAssistMeasureButton->SetPressed(false);
    CallAfter(&FormSetting::SyncAssistMeasure);
}

void FormSetting::SyncAssistMeasure()
{
    const bool wasRunning = _syncAssistFlg;
    if (!wasRunning) {
        if (!CheckRemoteModeWithDisable() || !ValidateSyncAssistParams())
            return;
        if (sdk == nullptr || (!sdk->isProbeZeroCalibrated() && !PerformZeroCal(true)))
            return;
        ResetSyncAssistUI();
        if (SettingsHost* main = MainWindow())
            main->SetMeasurementShutter(ShutterMode::Open);
        StartSyncAssistMeasurement();
        if (!_syncAssistFlg)
            return;
        syncAssistStarted = true;
        syncAssistMeasureButton->SetLabel(Tr("SETTINGS_SYNC_ASSIST_HOLD_LABEL"));
    } else {
        StopSyncAssistRun();
    }
    ButtonStatus(wasRunning, 1);
    EnableCloseButton(wasRunning);
}

void FormSetting::StopSyncAssistRun()
{
    _syncAssistFlg = false;
    WaitUIUpdate();
    syncAssistTimer->Stop();
    if (sdk != nullptr)
        sdk->CheckRemoteMode();
    if (SettingsHost* main = MainWindow())
        main->SetMeasurementShutter(ShutterMode::Close);
    syncAssistMeasureButton->SetLabel(Tr("SETTINGS_SYNC_ASSIST_MEASURE_LABEL"));
}

void FormSetting::StartSyncAssistMeasurement()
{
    syncAssistShownCount = 0;
    ++syncAssistSerial;
    syncAssistInstrument = std::make_unique<WrapperSyncAssistInstrument>(*sdk);
    const long serial = syncAssistSerial;
    // The worker reaches the window only through a queued event.
    auto onError = [this, serial](int code) {
        auto* event = new wxThreadEvent(wxEVT_THREAD, ID_MSG_MEASURE_ERROR);
        event->SetInt(code);
        event->SetExtraLong(serial);
        wxQueueEvent(this, event);
    };
    if (!syncAssistRun.Start(*syncAssistInstrument, syncAssistSamplingNo, _syncAssistFrequency, onError, nullptr))
        return;
    _syncAssistFlg = true;
    syncAssistTimer->Start(kSyncAssistRefreshMs, wxTIMER_CONTINUOUS);
}

void FormSetting::WaitUIUpdate()
{
    syncAssistMeasureButton->SetEnabled(false);
    EnableCloseButton(false);
    syncAssistFreqSpin->Enable(false);
    syncAssistRun.RequestStop();
    while (!syncAssistRun.IsFinished()) {
        YieldEvents(YieldForm::AllButThread);
        wxMilliSleep(5);
    }
    syncAssistRun.Stop();
    // The last values the worker left.
    if (syncAssistShownCount < syncAssistRun.MeasureCount()) {
        UpdateSyncAssistUI(syncAssistRun.CurrentCount());
        syncAssistShownCount = syncAssistRun.MeasureCount();
    }
    syncAssistMeasureButton->SetEnabled(true);
    syncAssistFreqSpin->Enable(true);
}

void FormSetting::ResetSyncAssistUI()
{
    syncAssistRun.Clear();
    syncAssistValueText->SetLabel("----");
    UpdateSyncAssistGraph();
}

void FormSetting::OnSyncAssistUIUpdate(wxTimerEvent&)
{
    if (syncAssistUiBusy)
        return;
    const long measured = syncAssistRun.MeasureCount();
    if (syncAssistShownCount < measured) {
        syncAssistUiBusy = true;
        UpdateSyncAssistUI(syncAssistRun.CurrentCount());
        syncAssistShownCount = measured;
        syncAssistUiBusy = false;
    }
    // A worker that ended by itself leaves no run to hold: it is held here,
    // as the button would.
    if (_syncAssistFlg && syncAssistRun.IsFinished() && syncAssistShownCount == syncAssistRun.MeasureCount())
        SyncAssistMeasure();
}

void FormSetting::UpdateSyncAssistUI(int count)
{
    if (count > 0)
        syncAssistValueText->SetLabel(Formatter::GetSyncAssistDisplayDouble(syncAssistRun.Latest()));
    UpdateSyncAssistGraph();
}

void FormSetting::UpdateSyncAssistGraph()
{
    syncAssistGraphData = syncAssistRun.History();
    const wxSize size = syncAssistGraph->GetSize();
    const int width = size.GetWidth() > 0 ? size.GetWidth() : kGraphWidth;
    const int height = size.GetHeight() > 0 ? size.GetHeight() : kGraphHeight;
    syncAssistGraph->SetBitmap(DrawHistory(width, height, syncAssistGraphData));
    syncAssistGraph->Update();
}

void FormSetting::OnSyncAssistMeasureError(wxThreadEvent& event)
{
    if (event.GetExtraLong() != syncAssistSerial)
        return;
    ShowSdkError(event.GetInt());
    if (_syncAssistFlg)
        SyncAssistMeasure();
}

}  // namespace Chroma
