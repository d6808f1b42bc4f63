// The colour-volume window: the evaluation settings in a column on the
// left, the 3-D mapping and 2-D cross-section views beside it, the measured
// and reference point lists, and the colour patch window a run paints.
//
// The main window builds it over the session's colour-volume list, runs it
// modally and destroys it when the loop ends; meanwhile it calls SetEnabled
// on an instrument's loss and return and PerformZeroCal for its zero
// calibration.
//
// GUI thread only, but for the measuring thread of wxThreadHelper, which
// appends to the points list (it locks itself) and sets maxLv.
#pragma once

#include <atomic>
#include <optional>
#include <vector>

#include <wx/string.h>
#include <wx/thread.h>

#include "colourvolume/ColorVolumeProperty.h"
#include "colourvolume/ColorVolumeSteps.h"
#include "core/MeasureData.h"
#include "measurement/ResultList.h"
#include "measurement/SubWindowHost.h"
#include "widgets/wxModalWindow.h"

class FormInfo;
class wxBoxSizer;
class wxChoice;
class wxCustom2Button;
class wxCustomLabel;
class wxCustomStaticText;
class wxCustomTextCtrl;
class wxPanel;
class wxThreadEvent;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormColorWnd;
class MappingPanel2D;
class MappingPanel3D;

class FormColorVolume : public wxModalWindow, public wxThreadHelper {
public:
    enum {
        ID_STANDARD_LABEL = 24000,
        ID_COLOR_SYSTEM_LABEL = 24001,
        ID_WHITE_POINT_LABEL = 24002,
        ID_NORMALIZATION_LABEL = 24003,
        ID_COLOR_WINDOW_LABEL = 24004,
        ID_PATTERN_LABEL = 24005,
        ID_DELAY_LABEL = 24006,
        ID_COLOR_SYSTEM_CHOICE = 24009,
        ID_WHITE_POINT_CHOICE = 24010,
        ID_NORMALIZATION_CHOICE = 24011,
        ID_PATTERN_CHOICE = 24012,
        ID_STANDARD_CHOICE = 24014,
        ID_NORM_VALUE_TEXT = 24015,
        ID_DELAY_TEXT = 24016,
        ID_PERCENT_LABEL = 24017,
        ID_COLOR_WINDOW_BUTTON = 24019,
        ID_MEASURE_BUTTON = 24020,
        ID_NORM_UNIT_LABEL = 24024,
        ID_DELAY_UNIT_LABEL = 24025,
        ID_PERCENT_VALUE = 24026,
    };
    // fL to cd/m2.
    static constexpr double kFootLambertToCdm2 = 3.426259099632;

    // host may be null: the window then stands alone. The run appends to
    // points.
    FormColorVolume(SubWindowHost* host, MX_SDK::MXSDK* sdk, ResultList<MX_SDK::ColorVolumeMeasureData>& points);
    ~FormColorVolume() override;

    // Tests: the next run's thread fails to start, as when the system has
    // no thread to give.
    static void FailNextThreadStartForTesting();

    // ---- Window shell ----
    void InitializeComponent(wxWindow* parent);
    void ButtonStatus(bool enable);
    bool GetStandard();
    bool GetUserStandard();
    void OnColorWindowOpenButtonClick(wxMouseEvent& event);
    void OnColorWndClose(wxCloseEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnColorVolumeWindowSize(wxSizeEvent& event);
    bool ForceCloseWindow();

    // ---- Settings panel ----
    void InitializeSettings(wxWindow* panel);
    void InitializeStandards(wxWindow* panel);
    void InitializeColorSystem(wxWindow* panel);
    void InitializeWhitePoint(wxWindow* panel);
    void InitializeNormalization(wxWindow* panel);
    void InitializeColorWindow(wxWindow* panel);
    void InitializeMeasColorPattern(wxWindow* panel);
    void InitializeMeasurementDelay(wxWindow* panel);
    void InitializeMeasureButton(wxWindow* panel);
    void InitializePercent(wxWindow* panel);
    void LayoutSettings(wxWindow* panel);
    void OnStandardsSelected(wxCommandEvent& event);
    void OnColorSystemSelected(wxCommandEvent& event);
    void OnWhitePointSelected(wxCommandEvent& event);
    void OnNormalizationSelected(wxCommandEvent& event);
    void OnNormValueLostFocus(wxFocusEvent& event);
    void DoValidateNormalization();
    bool GetNormalization(bool& numberOk);
    void EnableNormControls(bool enable);
    void SetEnabled(bool enable);
    void UpdateMeasureButtonLabel(wxString text);
    void GetWhitePoint();
    void GetColorSystem();
    static bool ValidateNormValueSetting(double value);
    static bool ValidateDelaySetting(int delay);

    // ---- Run ----
    void OnMeasureButtonClick(wxMouseEvent& event);
    void DoStartMeasure();
    bool ConfirmToClearData();
    bool ConfirmDeviceSettings();
    bool GetColorVolumeProperty();
    bool PerformZeroCal(bool lockControls);
    void DoStartMeasureThread();
    void OnMeasThreadUpdate(wxThreadEvent& event);
    void SetColorWindowColorFromPattern(unsigned index);
    void EnableMappingDrawData(bool enable);
    void DisplaySdkMeasureError(int code);
    void RecalculateMeasData();
    void RecalculateStandardData();
    void RecalculateData();
    void UpdateGraph();
    // The settings as they meet tristimulus values: a user normalisation
    // typed in fL is taken to cd/m2.
    ColorVolume::ColorVolumeProperty TristimulusProperty() const;

    std::vector<wxString> standardNames;
    std::vector<wxString> colorSystemNames;
    std::vector<wxString> whitePointNames;
    std::vector<wxString> normalizationNames;
    // What the run measured, appended by its thread.
    ResultList<MX_SDK::ColorVolumeMeasureData>& points;
    // The points handed over from points, and their derived values: the
    // views' and recalculations' list, GUI thread only.
    std::vector<MX_SDK::ColorVolumeMeasureData> measData;
    std::atomic<int> measIndex{0};
    ColorVolume::ColorVolumeProperty cvProps;
    // The settings of the last run started, GUI thread only; set while no
    // run's thread is alive, which takes its own copy as it starts.
    ColorVolumeRunParameters runParameters;
    std::vector<MX_SDK::ColorVolumeMeasureData> stdData;
    // The largest Y of the run, set by its thread.
    std::atomic<double> maxLv{0};
    std::atomic<bool> colorReady{true};
    MX_SDK::MXSDK* sdk;
    SubWindowHost* host;
    FormColorWnd* colorWindow = nullptr;
    FormInfo* infoWindow = nullptr;
    bool isMeasuring = false;
    // The SDK result of the measurement that ended the run, 0 when none.
    std::atomic<int> runFailure{0};
    // Each run's events carry its serial; an earlier run's are ignored.
    std::atomic<long> runSerial{0};
    // The points of the list already in measData and the main window's list.
    size_t handedOver = 0;
    int prevStandard = 0;
    int patternIndex = 24;
    bool userStandardLoaded = false;
    // The last user standard loaded, put back when a later choice of the
    // user-defined entry loads nothing.
    std::optional<ColorVolume::Standard> lastUserStandard;
    // The main window's luminance unit when the window was built: 1 cd/m2,
    // 0 fL.
    int luminanceUnit = 1;

    int labelGap = 8;
    bool normValidationBusy = false;
    bool normSelectionTriggered = false;
    wxCustomLabel* standardLabel = nullptr;
    wxChoice* standardChoice = nullptr;
    wxCustomLabel* colorSystemLabel = nullptr;
    wxChoice* colorSystemChoice = nullptr;
    wxCustomLabel* whitePointLabel = nullptr;
    wxChoice* whitePointChoice = nullptr;
    wxCustomLabel* normalizationLabel = nullptr;
    wxChoice* normalizationChoice = nullptr;
    wxCustomTextCtrl* normValueText = nullptr;
    wxCustomStaticText* normUnitLabel = nullptr;
    wxCustomLabel* colorWindowLabel = nullptr;
    wxCustom2Button* colorWindowButton = nullptr;
    wxCustomLabel* patternLabel = nullptr;
    wxChoice* patternChoice = nullptr;
    wxCustomLabel* delayLabel = nullptr;
    wxCustomTextCtrl* delayText = nullptr;
    wxCustomStaticText* delayUnitLabel = nullptr;
    wxCustom2Button* measureButton = nullptr;
    wxPanel* percentFramePanel = nullptr;
    wxPanel* percentPanel = nullptr;
    wxCustomStaticText* percentLabel = nullptr;
    wxCustomStaticText* percentValue = nullptr;
    wxBoxSizer* standardSizer = nullptr;
    wxBoxSizer* colorSystemSizer = nullptr;
    wxBoxSizer* whitePointSizer = nullptr;
    wxBoxSizer* systemRowSizer = nullptr;
    wxBoxSizer* normRowSizer = nullptr;
    wxBoxSizer* normSizer = nullptr;
    wxBoxSizer* colorWindowSizer = nullptr;
    wxBoxSizer* patternSizer = nullptr;
    wxBoxSizer* delayRowSizer = nullptr;
    wxBoxSizer* delaySizer = nullptr;
    wxBoxSizer* measureButtonSizer = nullptr;
    wxBoxSizer* percentSizer = nullptr;
    wxBoxSizer* settingsSizer = nullptr;

    MappingPanel3D* mapping3D = nullptr;
    MappingPanel2D* mapping2D = nullptr;
    wxPanel* mainPanel = nullptr;
    wxPanel* contentPanel = nullptr;
    wxPanel* settingsPanel = nullptr;
    wxBoxSizer* mainSizer = nullptr;
    wxBoxSizer* contentSizer = nullptr;
    wxBoxSizer* panelRowSizer = nullptr;

protected:
    wxThread::ExitCode Entry() override;

private:
    bool ColorWindowOpen() const { return colorWindow != nullptr; }
    // Stores the colour window's place and size, then destroys it.
    void DismissColorWindow();
    // Sets colorReady, asks a live thread to stop and waits for it.
    void StopAndJoinThread();
    bool ThreadAlive();
    // Hands the points of the list not yet in measData to it and to the main
    // window's list, in order.
    void HandOverNewPoints();
    void OnRunFinished();
    void OnRunStopped();
    // The run could not begin: idle again, with the SDK's text for it.
    void OnThreadNotStarted();
    // An error box over controls held off meanwhile, then a repaint.
    void ShowRunError(const wxString& message);

    // The thread object last joined; wxThread must not be joined twice.
    wxThread* joinedThread = nullptr;
};

}  // namespace Chroma
