// Which of the main window's controls BtnStatus(enable, code, force)
// enables or disables, as a plain function of the request and of the state
// it reads, so that every rule is checked without a window and BtnStatus
// itself only applies the plan.
//
// The UI-state code (1 to 15) names the operation around which the controls
// are greyed and restored:
//    1 zero calibration, a long remote-mode check, opening the settings
//      window, reconnection
//    2 single or package measurement      3 continuous measurement
//    4 interval measurement               5 user-calibration window open
//    6 memory-readout window open         7 gamma window open
//    8 colour-volume window open          9 settings window open
//   10 instrument lost (disable) or back (enable)
//   11 applying the previous probe settings (also during a continuous run)
//   12 tab buttons and list controls only (the memory-readout window closes
//      while a box-type body has no probe)
//   13 probe-selection window open       14 a message box or save dialog
//   15 tab switch, probe selection, reconnection
// The code decides which of eighteen control sets follow the request; that
// choice is the table in ButtonStates.cpp, one row per code.
//
// How FormMain::BtnStatus applies a plan (GUI thread):
//
//     void FormMain::BtnStatus(bool enable, int code, bool force)
//     {
//         const BtnStatusPlan plan = PlanBtnStatus(ReadBtnStatusInput(enable, code, force));
//         ForEachChange(plan, [this](BtnControl control, bool on) { ApplyBtnControl(control, on); });
//         if (plan.m_repaintMeasModePanel)
//             measModePanel->Refresh();
//         if (plan.m_updateTabControls) {
//             updateWaveformControlState(plan.m_tabControlsMeasuring);
//             updateVRRControlState(plan.m_tabControlsMeasuring);
//         }
//         if (plan.m_yield)
//             Chroma::YieldEvents(Chroma::YieldForm::AllButThread);
//         if (plan.m_repaint) {
//             Refresh();
//             Update();
//         }
//     }
//
// ReadBtnStatusInput fills BtnStatusInput from the window's members, the
// session's conditions and Settings (getProbesCount is asked only of a
// box-type body).
// ApplyBtnControl is one switch over BtnControl: most entries are the
// control's Enable(on); colorWindowControl and largeDisplayControls call
// EnableControls(on); colorDataTab calls EnableColorDataTab(on); the
// title-bar entries call EnableCloseButton / EnableMaximizeButton /
// EnableMinimizeButton; toolTips calls wxToolTip::Enable(on); the two
// measParamLabel entries take MeasParamLabelColour(on) and are repainted.
// The plan holds each control's final state, so a control that two steps
// touch (the measure button, the mode choice) is set once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/MainTab.h"

class wxColour;

namespace Chroma {

// The controls BtnStatus reaches, named after the main window's members, in
// the order of the sets that set them.
enum class BtnControl {
    // set 1
    measureButton,
    // sets 2 to 4: the tab buttons
    colorTabButton,
    jeitaTabButton,
    fmaTabButton,
    vrrTabButton,
    waveformTabButton,
    // set 5
    gammaButton,
    zeroCalButton,
    colorVolumeButton,
    userCalButton,
    // set 6
    settingsButton,
    // set 7: save and clear buttons of the tabs, manual, about, test colour
    colorSaveButton,
    jeitaSaveButton,
    fmaSaveButton,
    colorClearButton,
    jeitaClearButton,
    fmaClearButton,
    waveformClearButtonOldProbe,
    waveformClearButtonNewProbe,
    vrrListClearButton,
    vrrSaveButton,
    vrrSaveRangeDataButton,
    manualButton,
    aboutButton,
    colorWindowControl,
    // set 8: FormLargeDisplay::EnableControls
    largeDisplayControls,
    // sets 9 and 14: the main window's title bar
    titleBarCloseButton,
    // set 10: EnableColorDataTab, the colour tab's five display-mode buttons
    colorDataTab,
    // set 11: the chromaticity chart and the large-value display's expand
    // button
    img_Chroma,
    expandButton,
    // set 12: wxToolTip::Enable
    toolTips,
    // set 13: view buttons, list panels, graph images
    colorListTrendButton,
    colorListButton,
    colorTrendButton,
    jeitaListTrendButton,
    jeitaListButton,
    jeitaTrendButton,
    fmaListTrendButton,
    fmaListButton,
    fmaTrendButton,
    colorListPanel,
    jeitaListPanel,
    fmaListPanel,
    jeitaPowerBitmap,
    jeitaWaveBitmap,
    jeitaTrendBitmap,
    jeitaSpectrumBitmap,
    fmaTrendBitmap,
    largeDisplayCloseButton,
    // set 14 (with the close button above)
    titleBarMaximizeButton,
    titleBarMinimizeButton,
    // set 15
    jeitaSpeedChoice,
    // set 16
    jeitaFreqResolutionRadio,
    jeitaFixedFreqRadio,
    jeitaSyncNameLabel,
    jeitaSyncValueLabel,
    jeitaSyncUnitLabel,
    // set 17: the parameter fields; a label "enabled" is drawn white
    measParamText1,
    measParamLabel1,
    measParamText2,
    measParamLabel2,
    // box-type body only (between sets 17 and 18)
    readDataButton,
    selectProbeButton,
    // set 18
    measModeChoice,
};

constexpr std::size_t kBtnControlCount = static_cast<std::size_t>(BtnControl::measModeChoice) + 1;

// The UI-state codes run from 1 to this; the control sets from 1 to
// kBtnStatusSetCount.
constexpr int kBtnStatusCodeCount = 15;
constexpr int kBtnStatusSetCount = 18;

// What BtnStatus reads besides its arguments.
struct BtnStatusInput {
    bool m_enable = false;
    int m_code = 0;
    bool m_force = false;

    MainTab m_selectedTab = MainTabColor;
    bool m_dialogOpen = false;       // wxModalWindowManager::DialogCount() != 0
    bool m_continueRun = false;      // ContinueFlg
    bool m_uiConnected = false;      // Settings::IsUIStatusConnected
    bool m_boxType = false;          // Settings::IsBoxTypeDeviceConnected
    bool m_boxWithoutProbe = false;  // Settings::IsBoxTypeDeviceWithoutProbeConnected
    bool m_waveformSupported = false;
    bool m_vrrSupported = false;
    bool m_mx9Series = false;               // Settings::IsMX9ADevice
    bool m_xyzCircuit = false;              // _circuit == 0
    bool m_gammaOff = false;                // the gamma button was switched off (EnableGamma(false))
    bool m_devicesKnown = false;            // !DeviceDataList.empty()
    bool m_subWindowShown = false;          // topModalWindow != nullptr
    int m_jeitaModeSelected = 0;            // JEITAModeSelected, 1 = fixed frequency
    bool m_fixedFreqRadioSelected = false;  // jeitaFixedFreqRadio->GetValue()
    bool m_largeDisplayExists = false;      // largeDisplay != nullptr
    bool m_largeDisplayShown = false;       // isLargeDisplayShown
    int m_measMode = 0;                     // 0 single, 1 continuous, 2 interval, 3 package
    int m_probesCount = 0;                  // getProbesCount of a box-type body
};

enum class ControlChange { Unchanged, Enable, Disable };

struct BtnStatusPlan {
    // Final state per control, indexed by BtnControl.
    std::array<ControlChange, kBtnControlCount> m_controls{};
    // updateWaveformControlState / updateVRRControlState with
    // m_tabControlsMeasuring (the request's negation).
    bool m_updateTabControls = false;
    bool m_tabControlsMeasuring = false;
    // The mode choice was set: repaint measModePanel.
    bool m_repaintMeasModePanel = false;
    // Yield once (all but thread events) before the repaint; never for the
    // instrument-state code 10 nor the message code 14.
    bool m_yield = false;
    // Refresh and update the main window.
    bool m_repaint = false;

    ControlChange Of(BtnControl control) const { return m_controls[static_cast<std::size_t>(control)]; }
};

// The plan of one BtnStatus call. An enable request while a box is open and
// not forced only disables the measure button; an enable request during a
// continuous run with a code other than 11 changes nothing, so the measure
// button stays usable to stop the run. A code outside 1..15 changes nothing.
BtnStatusPlan PlanBtnStatus(const BtnStatusInput& input);

// The control sets a code applies: bit n for set n (1..18); 0 for a code
// outside 1..15.
std::uint32_t BtnStatusSetsOf(int code);

// Calls apply(control, on) for every control the plan changes, in the
// order of BtnControl.
template <typename Apply>
void ForEachChange(const BtnStatusPlan& plan, Apply&& apply)
{
    for (std::size_t i = 0; i < kBtnControlCount; ++i) {
        if (plan.m_controls[i] != ControlChange::Unchanged)
            apply(static_cast<BtnControl>(i), plan.m_controls[i] == ControlChange::Enable);
    }
}

// SetProbeButtonEnabled(enable): the probe button is usable only on a
// box-type body that reports probes.
bool ProbeButtonEnabled(bool enable, bool boxType, int probesCount);

// EnableColorDataTab(enable) enables or disables these buttons: the colour
// tab's display-mode buttons.
constexpr std::array<int, 5> kColorDataTabIds{11001, 11002, 11003, 11004, 11005};

// A parameter field's label: white while its field is enabled, grey while
// disabled. The toolkit must have started.
const wxColour& MeasParamLabelColour(bool enabled);

}  // namespace Chroma
