// The settings window's sync-assist page: the trial internal-sync
// frequency, the measurements per batch, a history graph of the spread of
// Lv of each batch and its newest value, the measure/hold button and the
// colour-patch controls. The run itself (worker, history, counters) is a
// SyncAssistRun; the page starts and holds it and draws it from a 30 ms
// timer. Entering and leaving the page (SyncAssistPageSwitch.cpp) asks its
// questions and puts the instrument's modes back.
//
// GUI thread only; the worker reaches the page only through a queued
// event.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include <wx/event.h>

#include "settings/SyncAssistRun.h"

class ColorWindowControlPanel;
class wxCustom2Button;
class wxCustomGenericStaticBitmap;
class wxCustomSpinCtrlDouble;
class wxCustomStaticText;
class wxCustomTextCtrl;
class wxFocusEvent;
class wxPanel;
class wxSpinEvent;
class wxThreadEvent;
class wxTimer;
class wxTimerEvent;

namespace Chroma {

class FormSetting;

class SyncAssistPage : public wxEvtHandler {
public:
    static constexpr int ID_MSG_MEASURE_ERROR = 6100;
    static constexpr int kSyncAssistFreqSpinId = 15056;
    static constexpr int kSyncAssistSamplingId = 15057;
    static constexpr int kSyncAssistMeasureId = 15058;
    static constexpr int kSyncAssistValueId = 15059;
    static constexpr int kSyncAssistGraphId = 6022;
    static constexpr int kSyncAssistTimerId = 6092;
    static constexpr int kSyncAssistRefreshMs = 30;

    // Builds the page's controls in panel.
    SyncAssistPage(FormSetting& frame, wxPanel* panel);
    // The worker ends first: it posts to this page.
    ~SyncAssistPage() override;
    SyncAssistPage(const SyncAssistPage&) = delete;
    SyncAssistPage& operator=(const SyncAssistPage&) = delete;

    // The spin's frequency (0.5 to 240 Hz, 130 on the FMA tab with the
    // flicker circuit) into SyncAssistPage::_syncAssistFrequency, then the
    // sampling number (2 to 50); each refusal with its message.
    bool ValidateSyncAssistParams();
    // During a run: the check, and the last good frequency back into the
    // spin when it fails.
    bool ValidateSyncAssistParamsOnMeasure();
    // Starts a run when none is active, else holds it.
    void SyncAssistMeasure();
    void StartSyncAssistMeasurement();
    void StopSyncAssistRun();
    // At a hold: the worker's end, then the last refresh.
    void WaitUIUpdate();
    void ResetSyncAssistUI();
    void OnSyncAssistUIUpdate(wxTimerEvent& event);
    void UpdateSyncAssistUI(int count);
    void UpdateSyncAssistGraph();
    void OnSyncAssistMeasureClick(wxMouseEvent& event);
    void OnFreqSpinChange(wxSpinEvent& event);
    void OnFreqSpinEnter(wxCommandEvent& event);
    void OnFreqSpinLostFocus(wxFocusEvent& event);
    void DoFreqSpinEnter();
    void DoFreqSpinLostFocus();
    void OnClickSyncAssistGraph(wxMouseEvent& event);
    // The spin's arrows keep to 0.5 to 130 Hz on the FMA tab with the
    // flicker circuit, else to 0.5 to 240 Hz (the load calls it).
    void UpdateSyncAssistFreqRange();
    // The window's enabling rules for the page; a sync-assist run (caller
    // 1) keeps the page's own controls on.
    void ButtonStatus(bool enable, int caller);
    wxCustomSpinCtrlDouble* GetSyncAssistFreqSpin() const { return syncAssistFreqSpin; }
    wxCustomTextCtrl* GetSyncAssistSamplingText() const { return syncAssistSamplingText; }
    wxCustom2Button* GetSyncAssistMeasureButton() const { return syncAssistMeasureButton; }
    wxCustomStaticText* GetSyncAssistValueText() const { return syncAssistValueText; }
    const SyncAssistRun& GetSyncAssistRun() const { return syncAssistRun; }
    ColorWindowControlPanel* GetColorWindowPanel() const { return colorWindowPanel; }

    // The spin's frequency when the page was entered, and whether a run
    // took place since: leaving the page offers a changed frequency.
    double syncAssistTabFreq = 40.0;
    bool syncAssistStarted = false;

    // ---- entering and leaving the page ----
    // Entering the page: the spin takes the internal-sync frequency (40 Hz
    // when none is known) and the instrument runs at it.
    void UpdateForSyncAssistTabSwitch();
    // On the sync-assist page (restore false): display mode 0 and
    // colour-only measurement; else the modes the instrument had. True when
    // both calls succeeded.
    bool UpdateDeviceMode(bool restore);
    // Before the page is entered: true when nothing waits for Apply or the
    // user applied it; false when the user declined (settingsApplyDeclined)
    // or the apply failed.
    bool ConfirmToApplySettingForSyncAssist();
    // Leaving the page (and before an apply): when the spin's frequency
    // changed since the page was entered or a run took place, offers it as
    // the Mode page's internal sync; the next apply sends it.
    void ConfirmThenSetSyncAssistSetting();
    // The last good trial frequency of the page; the next window starts
    // from it.
    static std::atomic<double> _syncAssistFrequency;
    // A run is active.
    static std::atomic<bool> _syncAssistFlg;
    // The instrument's display mode and colour/flicker selection to put
    // back when the page is left.
    int displayMode = 0;
    int colorFlickerMeas = 0;
    bool deviceModeKnown = false;
    bool settingsApplyDeclined = false;

private:
    // The setting tab's sync-assist sub-tab is the one shown.
    bool OnThisPage() const;
    void OnSyncAssistMeasureError(wxThreadEvent& event);
    // The page's own controls around a message during a run.
    void EnableSyncAssistControls(bool enable);
    // 130 Hz on the FMA tab with the flicker circuit, else 240 Hz.
    double SyncAssistUpperFrequency() const;

    FormSetting& m_frame;
    std::unique_ptr<WrapperSyncAssistInstrument> syncAssistInstrument;
    SyncAssistRun syncAssistRun;
    // Each run's events carry its serial; an earlier run's are ignored.
    long syncAssistSerial = 0;
    std::unique_ptr<wxTimer> syncAssistTimer;
    int syncAssistSamplingNo = 10;
    long syncAssistShownCount = 0;
    bool syncAssistUiBusy = false;
    bool freqCheckBusy = false;
    std::vector<double> syncAssistGraphData;
    wxCustomSpinCtrlDouble* syncAssistFreqSpin = nullptr;
    wxCustomTextCtrl* syncAssistSamplingText = nullptr;
    wxCustomGenericStaticBitmap* syncAssistGraph = nullptr;
    wxCustomStaticText* syncAssistValueText = nullptr;
    wxCustom2Button* syncAssistMeasureButton = nullptr;
    ColorWindowControlPanel* colorWindowPanel = nullptr;
};

}  // namespace Chroma
