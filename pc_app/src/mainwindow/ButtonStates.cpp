/*
 * Turns one enable or disable request into a plan saying which controls change and which follow-up
 * steps the window runs. PlanBtnStatus looks up the code's sets as a bit mask, ends early where an
 * enable request must be held back, and otherwise lets a Planner walk the sets in ascending order.
 * Each step writes Enable or Disable into the plan, and the last write to a control wins, so the
 * steps for box-type bodies can correct what the sets wrote. A control that no step touches stays
 * Unchanged. Nothing here reaches a window, and the result depends on the input alone.
 */
#include "mainwindow/ButtonStates.h"

#include <initializer_list>

#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

// Puts set n at bit n, so bit 0 stays clear and Sets({1, 5, 6}) gives 2 + 32 + 64 = 98. Set
// numbers must stay below 32 to fit the mask.
constexpr std::uint32_t Sets(std::initializer_list<int> sets)
{
    std::uint32_t mask = 0;
    for (int set : sets)
        mask |= std::uint32_t{1} << set;
    return mask;
}

constexpr std::uint32_t kAllSets = Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});

// The control sets each UI-state code applies; index 0 is no code.
constexpr std::array<std::uint32_t, kBtnStatusCodeCount + 1> kSetsOfCode{
    0,
    /*  1 */ kAllSets,
    /*  2 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 15, 16, 17, 18}),
    /*  3 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 15, 16, 17, 18}),
    /*  4 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 10, 12, 13, 15, 16, 17, 18}),
    /*  5 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}),
    /*  6 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}),
    /*  7 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}),
    /*  8 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}),
    /*  9 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}),
    /* 10 */ Sets({1, 5, 6, 15, 16, 17, 18}),
    /* 11 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18}),
    /* 12 */ Sets({2, 3, 4, 6, 7, 8, 9, 10, 11, 13, 14, 16}),
    /* 13 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18}),
    /* 14 */ Sets({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16, 17, 18}),
    /* 15 */ kAllSets,
};

// This code alone gets an enable request past the continuous-run check in PlanBtnStatus. It also
// keeps set 6 from offering the settings button on a disable request.
constexpr int kCodeProbeSettings = 11;
// Together with the message code, this one plans no event yield.
constexpr int kCodeInstrumentState = 10;
constexpr int kCodeMessage = 14;
// Set 13 leaves the three list panels as they are for this code, while the view buttons beside
// them still follow the request.
constexpr int kCodeIntervalRun = 4;

// Collects the changes of one request. It keeps a reference to the input, not a copy, so the input
// must outlive it; PlanBtnStatus returns the plan by value before its planner goes away.
class Planner {
public:
    explicit Planner(const BtnStatusInput& input) : m_in(input) {}

    // Overwrites whatever an earlier step decided for the control. Passing false is a real
    // Disable, which differs from not calling it: then the control keeps its present state.
    void Set(BtnControl control, bool on)
    {
        m_plan.m_controls[static_cast<std::size_t>(control)] = on ? ControlChange::Enable : ControlChange::Disable;
    }
    void Follow(BtnControl control) { Set(control, m_in.m_enable); }
    void Follow(std::initializer_list<BtnControl> controls)
    {
        for (BtnControl control : controls)
            Follow(control);
    }

    void ApplySet(int set);
    void ApplyBoxType();
    void ApplyBoxWithoutProbe();

    BtnStatusPlan& Plan() { return m_plan; }

private:
    const BtnStatusInput& m_in;
    BtnStatusPlan m_plan;
};

// Writes the changes of one set. Two kinds of condition occur here: one folded into the value
// passed to Set forces a Disable when it fails, while one placed around Follow leaves the control
// Unchanged, even on a disable request.
void Planner::ApplySet(int set)
{
    const bool enable = m_in.m_enable;
    switch (set) {
        case 1:
            // Without VRR support nothing can be measured on the VRR tab.
            Set(BtnControl::measureButton, enable && (m_in.m_selectedTab != MainTabVRR || m_in.m_vrrSupported));
            break;
        case 2:
            Follow(BtnControl::colorTabButton);
            break;
        case 3:
            // The flicker tabs need the flicker circuit or waveform support,
            // and never serve the XYZ circuit of a box-type body.
            if (!(m_in.m_xyzCircuit && m_in.m_boxType) && (!m_in.m_xyzCircuit || m_in.m_waveformSupported))
                Follow({BtnControl::jeitaTabButton, BtnControl::fmaTabButton});
            break;
        case 4:
            Follow(BtnControl::vrrTabButton);
            // Written on every pass, so an enable request disables this button on a box-type body
            // or without waveform support.
            Set(BtnControl::waveformTabButton, enable && !m_in.m_boxType && m_in.m_waveformSupported);
            break;
        case 5:
            if (!m_in.m_gammaOff)
                Follow(BtnControl::gammaButton);
            Follow({BtnControl::zeroCalButton, BtnControl::colorVolumeButton, BtnControl::userCalButton});
            break;
        // The one set that can enable a control on a disable request. With code 10, enable false,
        // no connection shown, devices known and no sub-window, the settings button still ends up
        // enabled.
        case 6: {
            // With no instrument shown but some found, another can always be
            // chosen, unless a sub-window or a box holds the window.
            const bool chooseAnother = !m_in.m_uiConnected && m_in.m_devicesKnown &&
                                       m_in.m_code != kCodeProbeSettings && m_in.m_code != kCodeMessage &&
                                       !m_in.m_subWindowShown;
            Set(BtnControl::settingsButton, enable || chooseAnother);
            break;
        }
        case 7:
            Follow({BtnControl::colorSaveButton, BtnControl::jeitaSaveButton, BtnControl::fmaSaveButton,
                    BtnControl::colorClearButton, BtnControl::jeitaClearButton, BtnControl::fmaClearButton,
                    BtnControl::waveformClearButtonOldProbe, BtnControl::waveformClearButtonNewProbe,
                    BtnControl::vrrListClearButton, BtnControl::vrrSaveButton, BtnControl::vrrSaveRangeDataButton,
                    BtnControl::manualButton, BtnControl::aboutButton, BtnControl::colorWindowControl});
            break;
        case 8:
            if (m_in.m_largeDisplayExists)
                Follow(BtnControl::largeDisplayControls);
            break;
        case 9:
            Follow(BtnControl::titleBarCloseButton);
            break;
        case 10:
            Follow(BtnControl::colorDataTab);
            break;
        case 11:
            Follow(BtnControl::img_Chroma);
            if (!m_in.m_largeDisplayExists)
                Follow(BtnControl::expandButton);
            break;
        case 12:
            Follow(BtnControl::toolTips);
            break;
        case 13:
            Follow({BtnControl::colorListTrendButton, BtnControl::colorListButton, BtnControl::colorTrendButton,
                    BtnControl::jeitaListTrendButton, BtnControl::jeitaListButton, BtnControl::jeitaTrendButton,
                    BtnControl::fmaListTrendButton, BtnControl::fmaListButton, BtnControl::fmaTrendButton});
            if (m_in.m_code != kCodeIntervalRun)
                Follow({BtnControl::colorListPanel, BtnControl::jeitaListPanel, BtnControl::fmaListPanel});
            Follow({BtnControl::jeitaPowerBitmap, BtnControl::jeitaWaveBitmap, BtnControl::jeitaTrendBitmap,
                    BtnControl::jeitaSpectrumBitmap, BtnControl::fmaTrendBitmap});
            if (m_in.m_largeDisplayShown)
                Follow(BtnControl::largeDisplayCloseButton);
            break;
        case 14:
            Follow({BtnControl::titleBarCloseButton, BtnControl::titleBarMaximizeButton,
                    BtnControl::titleBarMinimizeButton});
            break;
        case 15:
            // The fixed-frequency method has no sampling speed to choose.
            Set(BtnControl::jeitaSpeedChoice, enable && m_in.m_jeitaModeSelected != 1);
            break;
        case 16:
            // Without a connection both radios are disabled even on an enable request. With one,
            // the fixed-frequency radio changes only for the MX9 series and otherwise keeps its
            // state.
            if (m_in.m_uiConnected) {
                Follow(BtnControl::jeitaFreqResolutionRadio);
                if (m_in.m_mx9Series)
                    Follow(BtnControl::jeitaFixedFreqRadio);
            } else {
                Set(BtnControl::jeitaFreqResolutionRadio, false);
                Set(BtnControl::jeitaFixedFreqRadio, false);
            }
            // Tested apart from the connection, so the sync labels follow the request whenever
            // this series has the fixed-frequency radio selected.
            if (m_in.m_mx9Series && m_in.m_fixedFreqRadioSelected)
                Follow(
                    {BtnControl::jeitaSyncNameLabel, BtnControl::jeitaSyncValueLabel, BtnControl::jeitaSyncUnitLabel});
            break;
        case 17:
            // Package mode uses the first parameter field and interval mode uses both. In modes 0
            // and 1 the set changes nothing.
            if (m_in.m_measMode == 3) {
                Follow({BtnControl::measParamText1, BtnControl::measParamLabel1});
            } else if (m_in.m_measMode == 2) {
                // EnableIntervalPanel(enable)
                Follow({BtnControl::measParamText1, BtnControl::measParamLabel1, BtnControl::measParamText2,
                        BtnControl::measParamLabel2});
            }
            break;
        case 18:
            Follow(BtnControl::measModeChoice);
            m_plan.m_repaintMeasModePanel = true;
            break;
        default:
            break;
    }
}

// Handles the two buttons that only a box-type body uses; on other instruments they stay
// Unchanged. Both need a shown connection as well as the request, and the probe button also needs
// at least one probe.
void Planner::ApplyBoxType()
{
    if (!m_in.m_boxType)
        return;
    const bool on = m_in.m_enable && m_in.m_uiConnected;
    Set(BtnControl::readDataButton, on);
    Set(BtnControl::selectProbeButton, ProbeButtonEnabled(on, m_in.m_boxType, m_in.m_probesCount));
}

// Disables these controls even when the code's sets leave them out. Code 12 has no set 1, yet the
// measure button is still disabled here.
void Planner::ApplyBoxWithoutProbe()
{
    if (!m_in.m_boxWithoutProbe)
        return;
    // A body alone measures nothing, whatever the request.
    for (BtnControl control :
         {BtnControl::zeroCalButton, BtnControl::userCalButton, BtnControl::measureButton, BtnControl::gammaButton,
          BtnControl::colorVolumeButton, BtnControl::measModeChoice, BtnControl::jeitaSpeedChoice})
        Set(control, false);
}

}  // namespace

std::uint32_t BtnStatusSetsOf(int code)
{
    // The range check comes before the cast because a negative code would turn into a huge index.
    if (code < 1 || code > kBtnStatusCodeCount)
        return 0;
    return kSetsOfCode[static_cast<std::size_t>(code)];
}

// Runs in a fixed order: unknown codes leave first, then enable requests that must be held back,
// then the sets, then the box-type corrections. The early returns leave the repaint, yield and
// tab-control flags false, so the caller has no follow-up work. Disable requests skip both checks
// and go through even with a box open or a continuous run under way.
BtnStatusPlan PlanBtnStatus(const BtnStatusInput& input)
{
    Planner planner(input);
    const std::uint32_t sets = BtnStatusSetsOf(input.m_code);
    if (sets == 0)
        return planner.Plan();

    if (input.m_enable) {
        // A box holds the window: only keep the measure button from
        // starting anything.
        if (input.m_dialogOpen && !input.m_force) {
            planner.Set(BtnControl::measureButton, false);
            return planner.Plan();
        }
        // A continuous run keeps its state; only the probe settings pass.
        if (input.m_continueRun && input.m_code != kCodeProbeSettings)
            return planner.Plan();
    }

    for (int set = 1; set <= kBtnStatusSetCount; ++set) {
        if ((sets & (std::uint32_t{1} << set)) != 0)
            planner.ApplySet(set);
        // Runs once in each full pass, whether or not the code includes set 17, so code 12, which
        // lacks it, updates the box-type buttons too.
        if (set == 17)
            planner.ApplyBoxType();
    }
    // Must stay after the loop: sets 1, 5, 15 and 18 write the same controls, and their Enable
    // would otherwise win.
    planner.ApplyBoxWithoutProbe();

    BtnStatusPlan& plan = planner.Plan();
    plan.m_updateTabControls = true;
    // The waveform and VRR controls take the opposite sense: a disable request counts as
    // measuring.
    plan.m_tabControlsMeasuring = !input.m_enable;
    plan.m_yield = input.m_code != kCodeInstrumentState && input.m_code != kCodeMessage;
    plan.m_repaint = true;
    return plan;
}

// ApplyBoxType passes the request already combined with the connection state, so a lost instrument
// disables the button even if probes are still counted.
bool ProbeButtonEnabled(bool enable, bool boxType, int probesCount) { return boxType && enable && probesCount > 0; }

const wxColour& MeasParamLabelColour(bool enabled) { return enabled ? CustomColor::White : CustomColor::CustomGray2; }

}  // namespace Chroma
