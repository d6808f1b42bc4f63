// The settings window's sync-assist page.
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
#include "settings/FormSetting.h"
#include "settings/SettingsHost.h"
#include "settings/SyncAssistPage.h"
#include "widgets/ColorWindowControlPanel.h"
#include "widgets/GuiStyle.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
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

// The vector is taken by value, so the caller's history stays as it was whatever the drawing does
// with it. An empty vector is a normal input: the constructor passes one for the first picture.
wxBitmap DrawHistory(int width, int height, std::vector<double> values)
{
    TrendGraph graph;
    return graph.Draw_SyncAssist(width, height, values);
}

}  // namespace

// Static, so the value outlives the page. ValidateSyncAssistParams stores into it only after the
// range check, which is why a refused entry can be replaced from here.
std::atomic<double> SyncAssistPage::_syncAssistFrequency{40.0};
std::atomic<bool> SyncAssistPage::_syncAssistFlg{false};

// The controls are children of the panel, which owns and deletes them; the member pointers only
// refer to them. The order is controls first, then the sizers that place them, then the timer and
// the event bindings of the page itself.
SyncAssistPage::SyncAssistPage(FormSetting& frame, wxPanel* panel) : m_frame(frame)
{
    auto* caption = Label(panel, "SETTINGS_SYNC_ASSIST_SETTING_LABEL");
    wxPanel* bar = wxCustomBar::CreateBar(panel, caption);
    auto* freqLabel = Label(panel, "SETTINGS_SYNC_ASSIST_FREQ_LABEL");
    // The limits given here are wider than those the page accepts. A value such as 300 is refused
    // by ValidateSyncAssistParams with a message, not by these arguments.
    syncAssistFreqSpin = new wxCustomSpinCtrlDouble(panel, kSyncAssistFreqSpinId, wxDefaultPosition, wxSize(85, 30),
                                                    0.0, 999.991, 40.0, 0.01, Fonts::font_normal_spinctrl, "%.2f");
    // The arrows and the text field are separate child controls, so each needs its own binding.
    // Arrow steps are checked at once, while Enter and a loss of focus are checked through
    // deferred calls.
    syncAssistFreqSpin->GetSpinButton()->Bind(wxEVT_SPIN, &SyncAssistPage::OnFreqSpinChange, this);
    syncAssistFreqSpin->GetTextCtrl()->Bind(wxEVT_TEXT_ENTER, &SyncAssistPage::OnFreqSpinEnter, this);
    syncAssistFreqSpin->GetTextCtrl()->Bind(wxEVT_KILL_FOCUS, &SyncAssistPage::OnFreqSpinLostFocus, this);

    auto* samplingLabel = Label(panel, "SETTINGS_SYNC_ASSIST_SAMPLING_NO_LABEL");
    // The validator admits 0 to 99, a wider range than a run takes. An entry such as 51 gets past
    // it and is refused by ValidateSyncAssistParams.
    syncAssistSamplingText =
        new wxCustomTextCtrl(panel, kSyncAssistSamplingId, "10", wxDefaultPosition, wxSize(50, 30), TEXT_STYLE_RIGHT,
                             wxCustomIntegerValidator<unsigned int>(nullptr, 0, 99), Fonts::font_text);

    auto* graphPanel = new wxPanel(panel, wxID_ANY);
    syncAssistRun.Clear();
    syncAssistGraph =
        new wxCustomGenericStaticBitmap(graphPanel, kSyncAssistGraphId, DrawHistory(kGraphWidth, kGraphHeight, {}),
                                        wxDefaultPosition, wxSize(kGraphWidth, kGraphHeight), 0, "staticBitmap");
    syncAssistGraph->Bind(wxEVT_LEFT_DOWN, &SyncAssistPage::OnClickSyncAssistGraph, this);
    auto* graphSizer = new wxBoxSizer(wxVERTICAL);
    graphSizer->Add(syncAssistGraph, 1, wxEXPAND);
    graphPanel->SetSizer(graphSizer);

    auto* valueLabel = Label(panel, "SETTINGS_SYNC_ASSIST_CURRENT_VAL_LABEL", 0);
    auto* unitLabel = Label(panel, "SETTINGS_SYNC_ASSIST_CURRENT_VAL_UNIT_LABEL", 1);
    auto* valueBox = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(100, 30));
    // The outer panel's colour shows as a one-pixel border, because the inner panel is placed in
    // it with a margin of 1 on all sides.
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
    syncAssistMeasureButton->Bind(wxEVT_LEFT_UP, &SyncAssistPage::OnSyncAssistMeasureClick, this);
    // The button is created after the value controls, so without this call it would follow them in
    // the tab order.
    syncAssistMeasureButton->MoveBeforeInTabOrder(valueLabel);

    colorWindowPanel = new ColorWindowControlPanel(panel, &m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2);
    // wxDefaultPosition stands for no remembered position. It has to be replaced before the panel
    // gets the pointer below.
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
    // This spacer takes up the spare height and so keeps the colour controls at the bottom of the
    // page.
    sizer->AddStretchSpacer(10);
    sizer->Add(colorWindowPanel, 0, wxEXPAND | wxBOTTOM, 2);
    panel->SetSizer(sizer);
    panel->Layout();

    // The timer is created stopped and names this page as its owner, so its events arrive at the
    // binding below. StartSyncAssistMeasurement starts it and StopSyncAssistRun stops it.
    syncAssistTimer = std::make_unique<wxTimer>(this, kSyncAssistTimerId);
    Bind(wxEVT_TIMER, &SyncAssistPage::OnSyncAssistUIUpdate, this, kSyncAssistTimerId);
    Bind(wxEVT_THREAD, &SyncAssistPage::OnSyncAssistMeasureError, this, ID_MSG_MEASURE_ERROR);
}

SyncAssistPage::~SyncAssistPage()
{
    if (syncAssistTimer)
        syncAssistTimer->Stop();
    // Stop joins the worker, so destruction waits until the reading in progress has returned.
    // After that no error callback can use this page any more.
    syncAssistRun.Stop();
    SyncAssistPage::_syncAssistFlg = false;
}

void SyncAssistPage::ButtonStatus(bool enable, int caller)
{
    syncAssistSamplingText->Enable(enable);
    // With caller 1 and enable false only the sampling box goes off: the button must stay usable
    // to hold the run, and the frequency can be changed while it goes on. The sampling number is
    // handed over once, at the start, so editing it during a run would have no effect. Enabling,
    // or a different caller, acts on all the controls here.
    if (caller != 1 || enable) {
        syncAssistFreqSpin->Enable(enable);
        syncAssistValueText->Enable(enable);
        syncAssistMeasureButton->SetEnabled(enable);
        colorWindowPanel->EnableControls(enable);
    }
}

double SyncAssistPage::SyncAssistUpperFrequency() const
{
    SettingsHost* main = m_frame.MainWindow();
    // Worked out anew at each call, since the tab and the circuit choice can change while the page
    // exists. Without a main window the higher limit applies.
    const bool flickerLimit = main != nullptr && main->GetSelectedTab() == MainTabFMA && m_frame.flickerCircuitChosen;
    return flickerLimit ? kMaxFrequencyFlicker : kMaxFrequency;
}

void SyncAssistPage::UpdateSyncAssistFreqRange()
{
    syncAssistFreqSpin->SetSpinButtonRange(kMinFrequency, SyncAssistUpperFrequency());
}

void SyncAssistPage::EnableSyncAssistControls(bool enable)
{
    // During a run the sampling box stays off, so switching the controls back on after a message
    // must not enable it.
    if (!SyncAssistPage::_syncAssistFlg)
        syncAssistSamplingText->Enable(enable);
    syncAssistValueText->Enable(enable);
    syncAssistFreqSpin->Enable(enable);
    syncAssistMeasureButton->SetEnabled(enable);
    colorWindowPanel->EnableControls(enable);
    colorWindowPanel->EnableColorWindow(enable);
}

// Checks the frequency first, then the sampling number, and stops at the first refusal. The
// frequency takes effect before the sampling number is looked at, so a bad sampling number still
// leaves the new frequency stored.
bool SyncAssistPage::ValidateSyncAssistParams()
{
    const wxString text = syncAssistFreqSpin->GetTextCtrl()->GetValue();
    double frequency = 0.0;
    // The text is read directly so that empty or unreadable input can be told from a number.
    // ToCDouble expects a decimal point whatever the locale and must convert the whole text, so
    // "59.94" passes and "59,94" does not.
    if (text.empty() || !text.ToCDouble(&frequency)) {
        m_frame.ShowErrorMessage(Tr("MSG_ERR_SETTINGS_INT_FREQ_INVALID_NUMBER"));
        return false;
    }
    const double upper = SyncAssistUpperFrequency();
    if (frequency < kMinFrequency || frequency > upper) {
        const wxString range = wxString::Format("%.2f - %.2f", kMinFrequency, upper);
        // During a run the page keeps its own controls off around the box.
        if (syncAssistStarted)
            EnableSyncAssistControls(false);
        m_frame.ShowErrorMessage(CatalogFormat::FormatText("MSG_ERR_SETTINGS_INT_FREQ_INVALID_RANGE", range));
        if (syncAssistStarted)
            EnableSyncAssistControls(true);
        return false;
    }
    // Stored for the page and handed to the run. A worker that is already measuring reads it at
    // the start of its next batch, so the batch in progress keeps its frequency.
    SyncAssistPage::_syncAssistFrequency = frequency;
    syncAssistRun.SetFrequency(frequency);

    long sampling = 0;
    const wxString samplingText = syncAssistSamplingText->GetValue();
    if (!samplingText.ToLong(&sampling, 10)) {
        m_frame.ShowErrorMessage(Tr("MSG_ERR_SETTINGS_INT_SAMPLING_NO_INVALID_NUMBER"));
        return false;
    }
    if (sampling < kMinSampling || sampling > kMaxSampling) {
        m_frame.ShowErrorMessage(CatalogFormat::FormatText("MSG_ERR_SETTINGS_INT_SAMPLING_NO_INVALID_RANGE",
                                                           wxString::Format("%d - %d", kMinSampling, kMaxSampling)));
        return false;
    }
    syncAssistSamplingNo = static_cast<int>(sampling);
    return true;
}

// Outside a run this returns false without checking anything; the entry is then checked when a run
// is started. The callers here ignore the result.
bool SyncAssistPage::ValidateSyncAssistParamsOnMeasure()
{
    if (!SyncAssistPage::_syncAssistFlg || freqCheckBusy)
        return false;
    // Set while the check runs, because a message can take the focus from the field and bring in
    // the focus handler again. The handlers return early while it is set, which prevents a second
    // check of the same entry.
    freqCheckBusy = true;
    const bool valid = ValidateSyncAssistParams();
    // A refused frequency was never stored, so this puts back the last accepted one: with 60
    // running and 500 typed, the spin returns to 60.
    if (!valid)
        syncAssistFreqSpin->SetValue(SyncAssistPage::_syncAssistFrequency);
    freqCheckBusy = false;
    return valid;
}

void SyncAssistPage::OnFreqSpinChange(wxSpinEvent& event)
{
    ValidateSyncAssistParamsOnMeasure();
    event.Skip();
}

void SyncAssistPage::OnFreqSpinEnter(wxCommandEvent& event)
{
    if (freqCheckBusy)
        return;
    // Deferred until the event handler has returned, so that the focus does not move in the middle
    // of the field's own key handling.
    CallAfter(&SyncAssistPage::DoFreqSpinEnter);
    event.Skip();
}

void SyncAssistPage::OnFreqSpinLostFocus(wxFocusEvent& event)
{
    if (freqCheckBusy)
        return;
    // Deferred, because the check may show a message, and that should not happen while the focus
    // change is still being processed.
    CallAfter(&SyncAssistPage::DoFreqSpinLostFocus);
    event.Skip();
}

void SyncAssistPage::DoFreqSpinEnter()
{
    // Leaving the field takes the value over.
    m_frame.FocusButtonRow();
}

void SyncAssistPage::DoFreqSpinLostFocus() { ValidateSyncAssistParamsOnMeasure(); }

void SyncAssistPage::OnClickSyncAssistGraph(wxMouseEvent& event)
{
    // Clicking the graph moves the focus to the button row. If the frequency field had it, its
    // focus handler then checks the entry.
    m_frame.FocusButtonRow();
    event.Skip();
}

void SyncAssistPage::OnSyncAssistMeasureClick(wxMouseEvent& event)
{
    if (!syncAssistMeasureButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    // The pressed state is reset first and the work deferred, so the mouse handler returns before
    // a calibration, a message or the wait for the worker can begin.
    syncAssistMeasureButton->SetPressed(false);
    CallAfter(&SyncAssistPage::SyncAssistMeasure);
}

// A toggle, with the static flag deciding the direction. The button, the timer (when the worker
// ended by itself) and the error handler come through here, so a caller that means to hold must
// check the flag first, or it would start a new run.
void SyncAssistPage::SyncAssistMeasure()
{
    const bool wasRunning = SyncAssistPage::_syncAssistFlg;
    if (!wasRunning) {
        // The order matters: remote mode and the entries are checked before a zero calibration is
        // asked for, and the old graph is cleared only when all of these have passed.
        if (!m_frame.CheckRemoteModeWithDisable() || !ValidateSyncAssistParams())
            return;
        if (m_frame.Sdk() == nullptr || (!m_frame.Sdk()->isProbeZeroCalibrated() && !m_frame.PerformZeroCal(true)))
            return;
        ResetSyncAssistUI();
        if (SettingsHost* main = m_frame.MainWindow())
            main->SetMeasurementShutter(ShutterMode::Open);
        StartSyncAssistMeasurement();
        // StartSyncAssistMeasurement returns nothing; the flag still being false is the sign that
        // no worker was started.
        if (!SyncAssistPage::_syncAssistFlg)
            return;
        syncAssistStarted = true;
        syncAssistMeasureButton->SetLabel(Tr("SETTINGS_SYNC_ASSIST_HOLD_LABEL"));
    } else {
        StopSyncAssistRun();
    }
    // wasRunning doubles as the new enabled state: false after a start, which locks the window and
    // its close button, and true after a hold, which releases them.
    m_frame.ButtonStatus(wasRunning, 1);
    m_frame.EnableCloseButton(wasRunning);
}

void SyncAssistPage::StopSyncAssistRun()
{
    // Cleared before the wait, because WaitUIUpdate lets events through and the timer is still
    // running. With the flag still set, a tick that finds the worker finished would call
    // SyncAssistMeasure again from inside this hold.
    SyncAssistPage::_syncAssistFlg = false;
    WaitUIUpdate();
    syncAssistTimer->Stop();
    // Comes after the wait, when the worker has ended and no longer uses the SDK.
    if (m_frame.Sdk() != nullptr)
        m_frame.Sdk()->CheckRemoteMode();
    if (SettingsHost* main = m_frame.MainWindow())
        main->SetMeasurementShutter(ShutterMode::Close);
    syncAssistMeasureButton->SetLabel(Tr("SETTINGS_SYNC_ASSIST_MEASURE_LABEL"));
}

void SyncAssistPage::StartSyncAssistMeasurement()
{
    syncAssistShownCount = 0;
    // The new number makes error events still queued from an earlier run recognisable as old. The
    // lambda below captures a copy, since the member moves on with the next run.
    ++syncAssistSerial;
    // Replacing the wrapper destroys the previous one, to which the earlier worker held a
    // reference, so that worker must have been joined before. The SDK pointer must not be null
    // here; SyncAssistMeasure checks it.
    syncAssistInstrument = std::make_unique<WrapperSyncAssistInstrument>(*m_frame.Sdk());
    const long serial = syncAssistSerial;
    // The worker reaches the window only through a queued event.
    auto onError = [this, serial](int code) {
        auto* event = new wxThreadEvent(wxEVT_THREAD, ID_MSG_MEASURE_ERROR);
        event->SetInt(code);
        event->SetExtraLong(serial);
        wxQueueEvent(this, event);
    };
    // No wake callback is given, since the timer polls the counters instead. The flag and the
    // timer are set only after a successful start.
    if (!syncAssistRun.Start(*syncAssistInstrument, syncAssistSamplingNo, SyncAssistPage::_syncAssistFrequency, onError,
                             nullptr))
        return;
    SyncAssistPage::_syncAssistFlg = true;
    syncAssistTimer->Start(kSyncAssistRefreshMs, wxTIMER_CONTINUOUS);
}

void SyncAssistPage::WaitUIUpdate()
{
    // Events are handled during the wait below, so the button, the frequency field and the close
    // button go off first; otherwise a click could start a second hold or close the window.
    syncAssistMeasureButton->SetEnabled(false);
    m_frame.EnableCloseButton(false);
    syncAssistFreqSpin->Enable(false);
    syncAssistRun.RequestStop();
    // Polling keeps the window responsive while the worker finishes its reading. Calling Stop
    // straight away would block the GUI thread in the join for that time.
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

void SyncAssistPage::ResetSyncAssistUI()
{
    // Clear does nothing while a worker is running, so this belongs before a start or after a
    // hold.
    syncAssistRun.Clear();
    syncAssistValueText->SetLabel("----");
    UpdateSyncAssistGraph();
}

void SyncAssistPage::OnSyncAssistUIUpdate(wxTimerEvent&)
{
    // Drawing may let another tick in; the flag stops it from drawing inside the first.
    if (syncAssistUiBusy)
        return;
    // MeasureCount keeps rising, while CurrentCount stops at the history's capacity, so only the
    // former shows that a new batch arrived once the history is full. It is read before drawing: a
    // batch added meanwhile stays above the shown count and is drawn at the next tick.
    const long measured = syncAssistRun.MeasureCount();
    if (syncAssistShownCount < measured) {
        syncAssistUiBusy = true;
        UpdateSyncAssistUI(syncAssistRun.CurrentCount());
        syncAssistShownCount = measured;
        syncAssistUiBusy = false;
    }
    // A worker that ended by itself leaves no run to hold: it is held here,
    // as the button would.
    if (SyncAssistPage::_syncAssistFlg && syncAssistRun.IsFinished() &&
        syncAssistShownCount == syncAssistRun.MeasureCount())
        SyncAssistMeasure();
}

void SyncAssistPage::UpdateSyncAssistUI(int count)
{
    // With no batch yet the label keeps its dashes instead of showing the 0.0 that Latest returns
    // for an empty history.
    if (count > 0)
        syncAssistValueText->SetLabel(Formatter::GetSyncAssistDisplayDouble(syncAssistRun.Latest()));
    UpdateSyncAssistGraph();
}

void SyncAssistPage::UpdateSyncAssistGraph()
{
    syncAssistGraphData = syncAssistRun.History();
    // Before the control has been laid out its size may be zero; the design size is used then, so
    // that a bitmap of valid size is drawn.
    const wxSize size = syncAssistGraph->GetSize();
    const int width = size.GetWidth() > 0 ? size.GetWidth() : kGraphWidth;
    const int height = size.GetHeight() > 0 ? size.GetHeight() : kGraphHeight;
    syncAssistGraph->SetBitmap(DrawHistory(width, height, syncAssistGraphData));
    syncAssistGraph->Update();
}

void SyncAssistPage::OnSyncAssistMeasureError(wxThreadEvent& event)
{
    // The event was queued by a worker of an earlier run and must not stop the present one.
    if (event.GetExtraLong() != syncAssistSerial)
        return;
    m_frame.ShowSdkError(event.GetInt());
    // The timer may already have held the run, as the worker ends after an error. Without this
    // check the toggle would start a new one.
    if (SyncAssistPage::_syncAssistFlg)
        SyncAssistMeasure();
}

}  // namespace Chroma
