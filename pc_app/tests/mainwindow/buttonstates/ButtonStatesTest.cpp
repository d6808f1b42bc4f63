// BtnStatus as a table: from the request (enable, code, force), the tab, the
// instrument and the window's flags to the state of every control it
// reaches. Each full row names the controls it enables and disables; every
// other control must be left as it is.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "mainwindow/ButtonStates.h"

namespace {

using Chroma::BtnControl;
using Chroma::BtnStatusInput;
using Chroma::BtnStatusPlan;
using Chroma::ControlChange;
using Chroma::PlanBtnStatus;
using C = BtnControl;
using Controls = std::vector<BtnControl>;

// Entries are found by enum value, so they must stand in the declaration order of BtnControl. The
// assertion below compares the counts alone: two entries swapped would still compile and would put
// the wrong names in failure messages. The names serve messages only; no expected state depends on
// them.
const char* const kControlNames[] = {
    "measureButton",
    "colorTabButton",
    "jeitaTabButton",
    "fmaTabButton",
    "vrrTabButton",
    "waveformTabButton",
    "gammaButton",
    "zeroCalButton",
    "colorVolumeButton",
    "userCalButton",
    "settingsButton",
    "colorSaveButton",
    "jeitaSaveButton",
    "fmaSaveButton",
    "colorClearButton",
    "jeitaClearButton",
    "fmaClearButton",
    "waveformClearButtonOldProbe",
    "waveformClearButtonNewProbe",
    "vrrListClearButton",
    "vrrSaveButton",
    "vrrSaveRangeDataButton",
    "manualButton",
    "aboutButton",
    "colorWindowControl",
    "largeDisplayControls",
    "titleBarCloseButton",
    "colorDataTab",
    "img_Chroma",
    "expandButton",
    "toolTips",
    "colorListTrendButton",
    "colorListButton",
    "colorTrendButton",
    "jeitaListTrendButton",
    "jeitaListButton",
    "jeitaTrendButton",
    "fmaListTrendButton",
    "fmaListButton",
    "fmaTrendButton",
    "colorListPanel",
    "jeitaListPanel",
    "fmaListPanel",
    "jeitaPowerBitmap",
    "jeitaWaveBitmap",
    "jeitaTrendBitmap",
    "jeitaSpectrumBitmap",
    "fmaTrendBitmap",
    "largeDisplayCloseButton",
    "titleBarMaximizeButton",
    "titleBarMinimizeButton",
    "jeitaSpeedChoice",
    "jeitaFreqResolutionRadio",
    "jeitaFixedFreqRadio",
    "jeitaSyncNameLabel",
    "jeitaSyncValueLabel",
    "jeitaSyncUnitLabel",
    "measParamText1",
    "measParamLabel1",
    "measParamText2",
    "measParamLabel2",
    "readDataButton",
    "selectProbeButton",
    "measModeChoice",
};
static_assert(sizeof(kControlNames) / sizeof(kControlNames[0]) == Chroma::kBtnControlCount, "one name per control");

// The enum value is the index, without a range check, so the argument must be a real control below
// kBtnControlCount.
std::string Name(BtnControl control) { return kControlNames[static_cast<std::size_t>(control)]; }

// Overload for the state of a control, so that a failure reads like "gammaButton is unchanged,
// expected disabled". The switch has no default case, which lets a compiler warn when an
// enumerator is added without a text; the "?" is reached only by a value outside the enumerators.
const char* Name(ControlChange change)
{
    switch (change) {
        case ControlChange::Unchanged:
            return "unchanged";
        case ControlChange::Enable:
            return "enabled";
        case ControlChange::Disable:
            return "disabled";
    }
    return "?";
}

// The groups the control sets name.
const Controls kTabButtons{C::colorTabButton, C::jeitaTabButton, C::fmaTabButton, C::vrrTabButton,
                           C::waveformTabButton};
// These four go with the measure button: code 10 reaches them, while the list-only code 12 leaves
// them alone.
const Controls kOperationButtons{C::gammaButton, C::zeroCalButton, C::colorVolumeButton, C::userCalButton};
const Controls kSaveClearButtons{C::colorSaveButton,
                                 C::jeitaSaveButton,
                                 C::fmaSaveButton,
                                 C::colorClearButton,
                                 C::jeitaClearButton,
                                 C::fmaClearButton,
                                 C::waveformClearButtonOldProbe,
                                 C::waveformClearButtonNewProbe,
                                 C::vrrListClearButton,
                                 C::vrrSaveButton,
                                 C::vrrSaveRangeDataButton,
                                 C::manualButton,
                                 C::aboutButton,
                                 C::colorWindowControl};
const Controls kViewButtons{C::colorListTrendButton, C::colorListButton, C::colorTrendButton,
                            C::jeitaListTrendButton, C::jeitaListButton, C::jeitaTrendButton,
                            C::fmaListTrendButton,   C::fmaListButton,   C::fmaTrendButton};
// Kept as a group of its own because an interval run (code 4) leaves the panels alone while codes
// 2 and 3 disable them.
const Controls kListPanels{C::colorListPanel, C::jeitaListPanel, C::fmaListPanel};
const Controls kGraphImages{C::jeitaPowerBitmap, C::jeitaWaveBitmap, C::jeitaTrendBitmap, C::jeitaSpectrumBitmap,
                            C::fmaTrendBitmap};
// The three do not always move together. Codes 11, 13 and 14 reach the close button but leave
// maximize and minimize as they are, so the rows for those codes take out the two buttons by name
// instead of this group.
const Controls kTitleBar{C::titleBarCloseButton, C::titleBarMaximizeButton, C::titleBarMinimizeButton};
const Controls kChartAndExpand{C::img_Chroma, C::expandButton};
// Not part of kEverySet: a row expects these labels to change only for an MX-9 instrument with the
// fixed frequency chosen.
const Controls kSyncLabels{C::jeitaSyncNameLabel, C::jeitaSyncValueLabel, C::jeitaSyncUnitLabel};
// Also outside kEverySet, because they depend on the measurement mode. Mode 2 brings in all four,
// mode 3 only the first text and its label; rows on an unmodified Plain() expect them unchanged.
const Controls kIntervalFields{C::measParamText1, C::measParamLabel1, C::measParamText2, C::measParamLabel2};
// The seven controls that a box-type body without a probe must end up with disabled, even after an
// enable request and even when the code itself does not reach them. All seven are also in
// kInstrumentSets.
const Controls kBodyAloneDisabled{C::zeroCalButton,     C::userCalButton,  C::measureButton,   C::gammaButton,
                                  C::colorVolumeButton, C::measModeChoice, C::jeitaSpeedChoice};

// Concatenates the groups in order and keeps duplicates. Groups joined for one row should
// therefore not overlap: a control that appears twice in a disabled list makes ExpectPlan stop
// with "row lists ... twice".
Controls Join(std::initializer_list<Controls> groups)
{
    Controls all;
    for (const Controls& group : groups)
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

// Set difference that keeps the order of the first list. A control in the second list that is
// missing from the first is ignored without notice, so a mistaken removal shows up only as a
// failing row, not here.
Controls Without(const Controls& from, const Controls& removed)
{
    const std::set<BtnControl> drop(removed.begin(), removed.end());
    Controls left;
    for (BtnControl control : from) {
        if (drop.count(control) == 0)
            left.push_back(control);
    }
    return left;
}

// Every control a request of code 1 or 15 reaches on an instrument that is
// not box-type, not of the MX-9 series, in single mode, without a large
// display.
const Controls kEverySet = Join({{C::measureButton},
                                 kTabButtons,
                                 kOperationButtons,
                                 {C::settingsButton},
                                 kSaveClearButtons,
                                 {C::colorDataTab, C::toolTips},
                                 kChartAndExpand,
                                 kViewButtons,
                                 kListPanels,
                                 kGraphImages,
                                 kTitleBar,
                                 {C::jeitaSpeedChoice, C::jeitaFreqResolutionRadio, C::measModeChoice}});
// A measurement run (codes 2 to 4) leaves the title bar, the chart and the
// expand button alone.
const Controls kRunSets = Without(kEverySet, Join({kTitleBar, kChartAndExpand}));
// A sub-window (codes 5 to 9) leaves the tool-tips alone.
const Controls kSubWindowSets = Without(kEverySet, {C::toolTips});
// Code 12: the tab buttons and the list controls, no measurement controls.
const Controls kListOnlySets = Without(
    kEverySet, Join({{C::measureButton, C::toolTips, C::jeitaSpeedChoice, C::measModeChoice}, kOperationButtons}));
// Code 10: the measurement controls alone.
const Controls kInstrumentSets = Join({{C::measureButton},
                                       kOperationButtons,
                                       {C::settingsButton},
                                       {C::jeitaSpeedChoice, C::jeitaFreqResolutionRadio, C::measModeChoice}});

// Instrument kinds.
BtnStatusInput Plain()
{
    // The base of every other instrument kind: connected, with waveform and VRR support and known
    // devices. Fields not set here keep the defaults of BtnStatusInput, so a changed default there
    // can shift the meaning of all rows.
    BtnStatusInput in;
    in.m_uiConnected = true;
    in.m_waveformSupported = true;
    in.m_vrrSupported = true;
    in.m_devicesKnown = true;
    return in;
}
BtnStatusInput Mx9()
{
    BtnStatusInput in = Plain();
    in.m_mx9Series = true;
    return in;
}
BtnStatusInput Box()
{
    BtnStatusInput in = Plain();
    in.m_boxType = true;
    // Any count above zero lets selectProbeButton be enabled; a row below sets it to 0 to show the
    // other side.
    in.m_probesCount = 3;
    return in;
}
BtnStatusInput BodyAlone()
{
    BtnStatusInput in = Box();
    // Independent of the probe count, which stays 3 from Box(). That is why the rows for a body
    // alone still expect selectProbeButton to be enabled.
    in.m_boxWithoutProbe = true;
    return in;
}
// Takes its input by value and returns the changed copy, so it can wrap any kind, as in
// Lost(Box()), without touching the original.
BtnStatusInput Lost(BtnStatusInput in)
{
    in.m_uiConnected = false;
    return in;
}

// Filled by position as enable, code, force: {false, 10, false} is an unforced disable request of
// code 10. Swapping the members would change the meaning of every braced request below.
struct Request {
    bool m_enable;
    int m_code;
    bool m_force;
};

// Overwrites the three request fields and leaves the instrument and window flags alone. The flags
// are therefore set first and the request put on last, as in With(Changed(Plain(), ...),
// disable2).
BtnStatusInput With(BtnStatusInput in, Request request)
{
    in.m_enable = request.m_enable;
    in.m_code = request.m_code;
    in.m_force = request.m_force;
    return in;
}

// One case of the table. ExpectPlan reads m_input as well as the lists, because some expected
// values follow from the request itself: the measuring flag from m_enable and the mode panel
// repaint from m_code.
struct Row {
    std::string m_name;
    BtnStatusInput m_input;
    Controls m_enabled;
    Controls m_disabled;
    // An applied request also updates the tab controls and repaints.
    bool m_applied;
    // Separate from m_applied because codes 10 and 14 are applied without a yield. The rows that
    // are not applied expect no yield either.
    bool m_yield;
};

// Applies a lambda to a copy and returns it, so a shared constant such as boxOpen or running can
// serve as the base of several rows without one row affecting the next.
template <typename Modify>
BtnStatusInput Changed(BtnStatusInput in, Modify modify)
{
    modify(in);
    return in;
}

// Turns the two lists of a row into one expected state per control and compares the whole plan
// with it, then checks the flags that go with the plan.
void ExpectPlan(const BtnStatusPlan& plan, const Row& row)
{
    std::map<BtnControl, ControlChange> expected;
    for (BtnControl control : row.m_enabled)
        expected[control] = ControlChange::Enable;
    for (BtnControl control : row.m_disabled) {
        // A control listed as both enabled and disabled would otherwise silently take the later
        // state. The assertion ends this function at once, so the plan of a contradictory row is
        // not compared at all.
        ASSERT_EQ(expected.count(control), 0u) << "row lists " << Name(control) << " twice";
        expected[control] = ControlChange::Disable;
    }
    // Walks over all controls, not just the listed ones, so that a control changed by mistake
    // fails the row too. For a row with two empty lists, such as code 0, each control must come
    // back as Unchanged.
    for (std::size_t i = 0; i < Chroma::kBtnControlCount; ++i) {
        const auto control = static_cast<BtnControl>(i);
        const auto found = expected.find(control);
        const ControlChange want = found == expected.end() ? ControlChange::Unchanged : found->second;
        EXPECT_EQ(plan.Of(control), want)
            << Name(control) << " is " << Name(plan.Of(control)) << ", expected " << Name(want);
    }
    EXPECT_EQ(plan.m_updateTabControls, row.m_applied);
    EXPECT_EQ(plan.m_repaint, row.m_applied);
    EXPECT_EQ(plan.m_yield, row.m_yield);
    // The measuring flag is the opposite of the request: a disable request means that a
    // measurement holds the tabs. It is checked only for applied requests, since otherwise the tab
    // controls are not updated.
    if (row.m_applied) {
        EXPECT_EQ(plan.m_tabControlsMeasuring, !row.m_input.m_enable);
    }
    // The mode choice panel is repainted when set 18 set the choice.
    const bool set18 = (Chroma::BtnStatusSetsOf(row.m_input.m_code) & (1u << 18)) != 0;
    // Follows the code, not the state of measModeChoice. A body alone with code 12 has the choice
    // disabled, yet no panel repaint is expected because code 12 does not include set 18.
    EXPECT_EQ(plan.m_repaintMeasModePanel, row.m_applied && set18);
}

// Builds the table from the instrument kinds, small changes to them and the control lists.
// Expected lists are written as a known group plus or minus the controls that the rule under test
// affects, so each row shows its own exception.
std::vector<Row> Rows()
{
    const Request disable1{false, 1, false}, enable1{true, 1, false};
    const Request disable2{false, 2, false}, enable2{true, 2, false};
    std::vector<Row> rows;

    // Codes as groups: the sets they reach on a plain instrument.
    rows.push_back({"ZeroCalDisablesEverySet", With(Plain(), disable1), {}, kEverySet, true, true});
    // The largest plain case: kEverySet holds 52 controls, and the remaining 12 of the 64 names
    // must stay unchanged, among them the sync labels, the interval fields and the large display
    // controls.
    rows.push_back({"ZeroCalEnablesEverySet", With(Plain(), enable1), kEverySet, {}, true, true});
    rows.push_back({"TabSwitchEnablesEverySet", With(Plain(), {true, 15, false}), kEverySet, {}, true, true});
    rows.push_back({"SingleRunLeavesTitleBarAndChart", With(Plain(), disable2), {}, kRunSets, true, true});
    rows.push_back({"ContinuousRunStarts", With(Plain(), {false, 3, false}), {}, kRunSets, true, true});
    // Worked out: kRunSets has 47 controls; taking out the three list panels and adding the four
    // interval fields gives 48 disabled controls.
    rows.push_back({"IntervalRunKeepsListPanelsAndGreysItsFields",
                    With(Changed(Plain(), [](BtnStatusInput& in) { in.m_measMode = 2; }), {false, 4, false}),
                    {},
                    Join({Without(kRunSets, kListPanels), kIntervalFields}),
                    true,
                    true});
    rows.push_back({"PackageRunGreysTheCountOnly",
                    With(Changed(Plain(), [](BtnStatusInput& in) { in.m_measMode = 3; }), disable2),
                    {},
                    Join({kRunSets, {C::measParamText1, C::measParamLabel1}}),
                    true,
                    true});
    // Mode 2 with code 2 does include the list panels, so here the four fields come on top of the
    // full 47. The exception for the panels belongs to code 4, not to the mode.
    rows.push_back({"IntervalModeEnablesBothFields",
                    With(Changed(Plain(), [](BtnStatusInput& in) { in.m_measMode = 2; }), enable2),
                    Join({kRunSets, kIntervalFields}),
                    {},
                    true,
                    true});
    rows.push_back({"SubWindowLeavesToolTips", With(Plain(), {false, 7, false}), {}, kSubWindowSets, true, true});
    rows.push_back({"ProbeSettingsLeaveTitleBarButtons",
                    With(Plain(), {false, 11, false}),
                    {},
                    Without(kEverySet, {C::titleBarMaximizeButton, C::titleBarMinimizeButton}),
                    true,
                    true});
    rows.push_back({"ProbeSelectionLeavesToolTipsAndTitleBarButtons",
                    With(Plain(), {false, 13, false}),
                    {},
                    Without(kEverySet, {C::toolTips, C::titleBarMaximizeButton, C::titleBarMinimizeButton}),
                    true,
                    true});
    // Reaches the same controls as code 13 in the row above; the two differ only in the yield.
    rows.push_back({"MessageBoxDoesNotYield",
                    With(Plain(), {false, 14, false}),
                    {},
                    Without(kEverySet, {C::toolTips, C::titleBarMaximizeButton, C::titleBarMinimizeButton}),
                    true,
                    false});
    // Mode 2 is chosen on purpose: with code 2 it would bring in the four interval fields, while
    // code 12 must leave them unchanged. The settings button and the frequency resolution radio
    // are still reached.
    rows.push_back({"ListOnlyLeavesTheMeasurementControls",
                    With(Changed(Plain(), [](BtnStatusInput& in) { in.m_measMode = 2; }), {true, 12, false}),
                    kListOnlySets,
                    {},
                    true,
                    true});

    // A box open.
    const BtnStatusInput boxOpen = Changed(Plain(), [](BtnStatusInput& in) { in.m_dialogOpen = true; });
    // An open box turns an unforced enable request into a single change, the disabling of the
    // measure button. Nothing else is updated, repainted or yielded. The two rows with a forced
    // enable and with a disable show the only ways past this guard.
    rows.push_back({"BoxOpenEnableOnlyDisablesMeasure", With(boxOpen, enable2), {}, {C::measureButton}, false, false});
    rows.push_back({"BoxOpenEnableOfAnyCodeOnlyDisablesMeasure",
                    With(boxOpen, {true, 15, false}),
                    {},
                    {C::measureButton},
                    false,
                    false});
    rows.push_back({"BoxOpenForcedEnableGoesThrough", With(boxOpen, {true, 2, true}), kRunSets, {}, true, true});
    rows.push_back({"BoxOpenDisableGoesThrough", With(boxOpen, disable2), {}, kRunSets, true, true});

    // Code 10: the instrument lost and back.
    rows.push_back({"InstrumentLostKeepsSettingsForAnotherChoice",
                    With(Lost(Plain()), {false, 10, false}),
                    {C::settingsButton},
                    Join({Without(kInstrumentSets, {C::settingsButton}), {C::jeitaFixedFreqRadio}}),
                    true,
                    false});
    // Same request as the row before with one more flag: a shown sub-window takes away the
    // exception for the settings button, so all nine instrument controls are disabled. The fixed
    // frequency radio joins them although the instrument is not of the MX-9 series, because a lost
    // instrument greys both JEITA radios.
    rows.push_back(
        {"InstrumentLostWithSubWindowGreysSettings",
         With(Changed(Lost(Plain()), [](BtnStatusInput& in) { in.m_subWindowShown = true; }), {false, 10, false}),
         {},
         Join({kInstrumentSets, {C::jeitaFixedFreqRadio}}),
         true,
         false});
    // The other condition of the exception: with no known devices there is nothing else to choose
    // in the settings, so the button is disabled too.
    rows.push_back(
        {"InstrumentLostWithNoneFoundGreysSettings",
         With(Changed(Lost(Plain()), [](BtnStatusInput& in) { in.m_devicesKnown = false; }), {false, 10, false}),
         {},
         Join({kInstrumentSets, {C::jeitaFixedFreqRadio}}),
         true,
         false});
    // With the instrument connected again, the nine controls are enabled, but the fixed frequency
    // radio stays as it is, since a plain instrument does not reach it.
    rows.push_back({"InstrumentBack", With(Plain(), {true, 10, false}), kInstrumentSets, {}, true, false});
    // The settings exception depends on the code as well. Codes 10 and 1 keep the button enabled
    // while the instrument is lost; codes 14 and 11 disable it, even with known devices and no
    // sub-window.
    rows.push_back({"MessageWhileLostGreysSettings",
                    With(Lost(Plain()), {false, 14, false}),
                    {},
                    Join({Without(kEverySet, {C::toolTips, C::titleBarMaximizeButton, C::titleBarMinimizeButton}),
                          {C::jeitaFixedFreqRadio}}),
                    true,
                    false});
    rows.push_back(
        {"ProbeSettingsWhileLostGreySettings",
         With(Lost(Plain()), {false, 11, false}),
         {},
         Join({Without(kEverySet, {C::titleBarMaximizeButton, C::titleBarMinimizeButton}), {C::jeitaFixedFreqRadio}}),
         true,
         true});
    rows.push_back({"ReconnectionWhileLostKeepsSettings",
                    With(Lost(Plain()), disable1),
                    {C::settingsButton},
                    Join({Without(kEverySet, {C::settingsButton}), {C::jeitaFixedFreqRadio}}),
                    true,
                    true});
    // A lost connection does not stop an enable request of code 1: the other 51 controls, the
    // measure button among them, are enabled, and only the two JEITA radios are held disabled.
    rows.push_back({"EnableWhileLostGreysTheJeitaRadios",
                    With(Lost(Plain()), enable1),
                    Without(kEverySet, {C::jeitaFreqResolutionRadio}),
                    {C::jeitaFreqResolutionRadio, C::jeitaFixedFreqRadio},
                    true,
                    true});

    // The VRR tab.
    const BtnStatusInput vrrTab = Changed(Plain(), [](BtnStatusInput& in) { in.m_selectedTab = Chroma::MainTabVRR; });
    const BtnStatusInput vrrTabWithoutVrr = Changed(vrrTab, [](BtnStatusInput& in) { in.m_vrrSupported = false; });
    rows.push_back({"VrrTabWithVrrEnablesMeasure", With(vrrTab, enable1), kEverySet, {}, true, true});
    // The button must be actively disabled, not just left out of the enabled list: Unchanged would
    // fail here, because it would leave a button that was enabled before on another tab.
    rows.push_back({"VrrTabWithoutVrrKeepsMeasureDisabled",
                    With(vrrTabWithoutVrr, enable1),
                    Without(kEverySet, {C::measureButton}),
                    {C::measureButton},
                    true,
                    true});

    // Box-type bodies.
    rows.push_back({"BoxTypeEnablesReadDataAndProbe",
                    With(Box(), {true, 15, false}),
                    Join({Without(kEverySet, {C::waveformTabButton}), {C::readDataButton, C::selectProbeButton}}),
                    {C::waveformTabButton},
                    true,
                    true});
    // The waveform tab is disabled for a box-type body although its input has waveform support.
    // With no probes, selectProbeButton joins it, while readDataButton depends on the connection
    // and stays enabled.
    rows.push_back({"BoxTypeWithoutProbesLeavesProbeButtonDisabled",
                    With(Changed(Box(), [](BtnStatusInput& in) { in.m_probesCount = 0; }), {true, 15, false}),
                    Join({Without(kEverySet, {C::waveformTabButton}), {C::readDataButton}}),
                    {C::waveformTabButton, C::selectProbeButton},
                    true,
                    true});
    rows.push_back({"BoxTypeLostGreysReadDataAndProbe",
                    With(Lost(Box()), {true, 15, false}),
                    Without(kEverySet, {C::waveformTabButton, C::jeitaFreqResolutionRadio}),
                    {C::waveformTabButton, C::readDataButton, C::selectProbeButton, C::jeitaFreqResolutionRadio,
                     C::jeitaFixedFreqRadio},
                    true,
                    true});
    rows.push_back({"BoxTypeDisable",
                    With(Box(), disable1),
                    {},
                    Join({kEverySet, {C::readDataButton, C::selectProbeButton}}),
                    true,
                    true});
    // Of the 52 controls, the seven measuring ones and the waveform tab are disabled; the other 44
    // and the two box buttons are enabled.
    rows.push_back({"BodyAloneNeverMeasures", With(BodyAlone(), {true, 15, false}),
                    Join({Without(kEverySet, Join({kBodyAloneDisabled, {C::waveformTabButton}})),
                          {C::readDataButton, C::selectProbeButton}}),
                    Join({kBodyAloneDisabled, {C::waveformTabButton}}), true, true});
    // Code 12 does not reach the measuring controls on other instruments, yet here they are
    // expected as Disable: the rule for a body alone applies after the sets and does not depend on
    // the code.
    rows.push_back({"BodyAloneNeverMeasuresAfterListOnly", With(BodyAlone(), {true, 12, false}),
                    Join({Without(kListOnlySets, {C::waveformTabButton}), {C::readDataButton, C::selectProbeButton}}),
                    Join({kBodyAloneDisabled, {C::waveformTabButton}}), true, true});
    rows.push_back({"BodyAloneNeverMeasuresAfterInstrumentBack", With(BodyAlone(), {true, 10, false}),
                    Join({Without(kInstrumentSets, kBodyAloneDisabled), {C::readDataButton, C::selectProbeButton}}),
                    kBodyAloneDisabled, true, false});

    // A continuous run.
    const BtnStatusInput running = Changed(Plain(), [](BtnStatusInput& in) { in.m_continueRun = true; });
    // While a continuous run is on, an enable request is dropped whole, with no change, repaint or
    // yield. The rows that follow show what still passes: code 11, and a disable request.
    rows.push_back({"ContinuousRunHoldsItsState", With(running, enable2), {}, {}, false, false});
    rows.push_back(
        {"ContinuousRunHoldsItsStateAtInstrumentBack", With(running, {true, 10, false}), {}, {}, false, false});
    rows.push_back({"ContinuousRunTakesProbeSettings",
                    With(running, {true, 11, false}),
                    Without(kEverySet, {C::titleBarMaximizeButton, C::titleBarMinimizeButton}),
                    {},
                    true,
                    true});
    rows.push_back({"ContinuousRunTakesADisable", With(running, {false, 3, false}), {}, kRunSets, true, true});
    // The box guard comes first: it disables the measure button of a run too.
    rows.push_back({"ContinuousRunWithBoxOpenDisablesMeasure",
                    With(Changed(running, [](BtnStatusInput& in) { in.m_dialogOpen = true; }), enable2),
                    {},
                    {C::measureButton},
                    false,
                    false});
    // Code 11 passes the guard of a running measurement on its own, but not that of an open box,
    // so the result equals the row above with code 2.
    rows.push_back({"ContinuousRunWithBoxOpenOnlyDisablesMeasure",
                    With(Changed(running, [](BtnStatusInput& in) { in.m_dialogOpen = true; }), {true, 11, false}),
                    {},
                    {C::measureButton},
                    false,
                    false});

    // The JEITA controls of the MX-9 series.
    rows.push_back(
        {"Mx9FrequencyResolution", With(Mx9(), enable1), Join({kEverySet, {C::jeitaFixedFreqRadio}}), {}, true, true});
    // With the fixed frequency chosen, the speed choice is disabled by an enable request, and the
    // radio and the three sync labels come in: 55 controls enabled, one disabled. The matching
    // disable row puts all 56 on the disabled side.
    rows.push_back({"Mx9FixedFrequencyHasNoSamplingSpeed",
                    With(Changed(Mx9(),
                                 [](BtnStatusInput& in) {
                                     in.m_jeitaModeSelected = 1;
                                     in.m_fixedFreqRadioSelected = true;
                                 }),
                         enable1),
                    Join({Without(kEverySet, {C::jeitaSpeedChoice}), {C::jeitaFixedFreqRadio}, kSyncLabels}),
                    {C::jeitaSpeedChoice},
                    true,
                    true});
    rows.push_back({"Mx9FixedFrequencyDisable",
                    With(Changed(Mx9(),
                                 [](BtnStatusInput& in) {
                                     in.m_jeitaModeSelected = 1;
                                     in.m_fixedFreqRadioSelected = true;
                                 }),
                         disable1),
                    {},
                    Join({kEverySet, {C::jeitaFixedFreqRadio}, kSyncLabels}),
                    true,
                    true});

    // The large-value display.
    const BtnStatusInput largeDisplay = Changed(Plain(), [](BtnStatusInput& in) {
        // Both flags are needed for the close button of the large display. A variant below sets
        // only the first one and expects largeDisplayControls to change but the close button not
        // to.
        in.m_largeDisplayExists = true;
        in.m_largeDisplayShown = true;
    });
    rows.push_back({"LargeDisplayDuringARun",
                    With(largeDisplay, disable2),
                    {},
                    Join({kRunSets, {C::largeDisplayControls, C::largeDisplayCloseButton}}),
                    true,
                    true});
    // Once the large display exists, an enable request leaves the expand button as it is instead
    // of enabling it; the button is in neither list, so Unchanged is required.
    rows.push_back(
        {"LargeDisplayKeepsItsExpandButton",
         With(largeDisplay, enable1),
         Join({Without(kEverySet, {C::expandButton}), {C::largeDisplayControls, C::largeDisplayCloseButton}}),
         {},
         true,
         true});

    // Codes the switch does not know.
    rows.push_back({"CodeZeroChangesNothing", With(Plain(), {true, 0, false}), {}, {}, false, false});
    rows.push_back({"CodeSixteenChangesNothing", With(Plain(), {false, 16, false}), {}, {}, false, false});
    return rows;
}

// Parameters print as their names, not as bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.m_name; }

class BtnStatusTable : public testing::TestWithParam<Row> {};

// Runs each row through PlanBtnStatus, which works on the input alone, so no window is needed.
TEST_P(BtnStatusTable, GivesEveryControlItsState)
{
    const Row& row = GetParam();
    ExpectPlan(PlanBtnStatus(row.m_input), row);
}

// The row name becomes the test name. GoogleTest requires these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, BtnStatusTable, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<Row>& info) { return info.param.m_name; });

// Rules that change one control or one set: the plan equals the plain
// instrument's plan except for the controls named.
struct Variant {
    std::string m_name;
    BtnStatusInput m_base;
    BtnStatusInput m_variant;
    std::map<BtnControl, ControlChange> m_differences;
};

// Each entry pairs a base input with the same input plus one rule. An empty difference map is a
// real expectation: the two plans must agree on every control.
std::vector<Variant> Variants()
{
    const auto enable = [](BtnStatusInput in) { return With(in, {true, 1, false}); };
    const auto disable = [](BtnStatusInput in) { return With(in, {false, 1, false}); };
    const auto xyz = [](BtnStatusInput in) {
        in.m_xyzCircuit = true;
        return in;
    };
    const auto noWaveform = [](BtnStatusInput in) {
        in.m_waveformSupported = false;
        return in;
    };
    const auto gammaOff = [](BtnStatusInput in) {
        in.m_gammaOff = true;
        return in;
    };
    // Short names for the difference maps; U says that the variant leaves a control alone that the
    // base plan may have changed.
    const ControlChange U = ControlChange::Unchanged, E = ControlChange::Enable, D = ControlChange::Disable;
    // The bases are compared, not checked, here, so a rule that breaks base and variant alike goes
    // unseen in this table; the plain and box bases with code 1 have rows of their own in Rows().
    // The XYZ circuit entries show that either a missing waveform function or a box-type body is
    // enough to leave the JEITA and FMA tabs unchanged.
    return {
        {"XyzCircuitWithWaveformKeepsFlickerTabs", enable(Plain()), enable(xyz(Plain())), {}},
        {"XyzCircuitWithoutWaveformLeavesFlickerTabs",
         enable(noWaveform(Plain())),
         enable(xyz(noWaveform(Plain()))),
         {{C::jeitaTabButton, U}, {C::fmaTabButton, U}}},
        {"XyzCircuitOnABoxLeavesFlickerTabs",
         disable(Box()),
         disable(xyz(Box())),
         {{C::jeitaTabButton, U}, {C::fmaTabButton, U}}},
        {"FlickerCircuitWithoutWaveformKeepsFlickerTabs",
         enable(Plain()),
         enable(noWaveform(Plain())),
         {{C::waveformTabButton, D}}},
        {"GammaOffLeavesGammaEnable", enable(Plain()), enable(gammaOff(Plain())), {{C::gammaButton, U}}},
        {"GammaOffLeavesGammaDisable", disable(Plain()), disable(gammaOff(Plain())), {{C::gammaButton, U}}},
        {"GammaOffBodyAloneStillGreysGamma", enable(BodyAlone()), enable(gammaOff(BodyAlone())), {}},
        {"LargeDisplayExistsButNotShown",
         enable(Plain()),
         enable(Changed(Plain(), [](BtnStatusInput& in) { in.m_largeDisplayExists = true; })),
         {{C::largeDisplayControls, E}, {C::expandButton, U}}},
        {"VrrTabWithoutVrrOnDisable",
         disable(Plain()),
         disable(Changed(Plain(),
                         [](BtnStatusInput& in) {
                             // On a disable request the measure button is disabled anyway, so the
                             // missing VRR support makes no difference.
                             in.m_selectedTab = Chroma::MainTabVRR;
                             in.m_vrrSupported = false;
                         })),
         {}},
        {"OtherTabWithoutVrrEnablesMeasure",
         enable(Plain()),
         enable(Changed(Plain(),
                        [](BtnStatusInput& in) {
                            in.m_selectedTab = Chroma::MainTabWaveform;
                            in.m_vrrSupported = false;
                        })),
         {}},
    };
}

void PrintTo(const Variant& variant, std::ostream* out) { *out << variant.m_name; }

class BtnStatusVariants : public testing::TestWithParam<Variant> {};

// For a control named in the map the listed state is required, otherwise the state of the base
// plan. Only the controls are compared, not the repaint, yield or tab flags.
TEST_P(BtnStatusVariants, DifferOnlyInTheNamedControls)
{
    const Variant& v = GetParam();
    const BtnStatusPlan base = PlanBtnStatus(v.m_base);
    const BtnStatusPlan variant = PlanBtnStatus(v.m_variant);
    for (std::size_t i = 0; i < Chroma::kBtnControlCount; ++i) {
        const auto control = static_cast<BtnControl>(i);
        const auto found = v.m_differences.find(control);
        const ControlChange want = found == v.m_differences.end() ? base.Of(control) : found->second;
        EXPECT_EQ(variant.Of(control), want)
            << Name(control) << " is " << Name(variant.Of(control)) << ", expected " << Name(want);
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, BtnStatusVariants, testing::ValuesIn(Variants()),
                         [](const testing::TestParamInfo<Variant>& info) { return info.param.m_name; });

// On the VRR tab without VRR support no request enables the measure
// button; the list-only code 12 leaves it as it is.
TEST(BtnStatusVrr, NoEnableRequestEnablesMeasureWithoutVrr)
{
    BtnStatusInput in = Plain();
    in.m_selectedTab = Chroma::MainTabVRR;
    in.m_vrrSupported = false;
    for (int code = 1; code <= Chroma::kBtnStatusCodeCount; ++code) {
        // Force lets an enable request past an open box, but must not lift this rule, so both
        // values are tried with each code.
        for (bool force : {false, true}) {
            const BtnStatusPlan plan = PlanBtnStatus(With(in, {true, code, force}));
            EXPECT_EQ(plan.Of(C::measureButton), code == 12 ? ControlChange::Unchanged : ControlChange::Disable)
                << "code " << code << (force ? " forced" : "");
        }
    }
}

// A body without a probe: after every applied call, with either request and
// any code, the measuring controls are disabled.
TEST(BtnStatusBodyAlone, MeasuringControlsAreDisabledAfterEveryCall)
{
    // Code 12 is the demanding case: it includes none of the sets for these controls, so only the
    // rule for a body alone can give Disable there.
    for (int code = 1; code <= Chroma::kBtnStatusCodeCount; ++code) {
        for (bool enable : {false, true}) {
            const BtnStatusPlan plan = PlanBtnStatus(With(BodyAlone(), {enable, code, false}));
            for (BtnControl control : kBodyAloneDisabled)
                EXPECT_EQ(plan.Of(control), ControlChange::Disable)
                    << Name(control) << ", code " << code << (enable ? " enable" : " disable");
        }
    }
}

// The sets per code, read from the other side: for each set, the codes that
// apply it.
TEST(BtnStatusSets, EachSetIsAppliedByItsCodes)
{
    const std::set<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // Copies the full list and removes the exceptions, so allBut({10}) gives 1 to 9 and 11 to 15.
    const auto allBut = [&all](std::initializer_list<int> except) {
        std::set<int> codes = all;
        for (int code : except)
            codes.erase(code);
        return codes;
    };
    const std::map<int, std::set<int>> codesOfSet{
        {1, allBut({12})},
        {2, allBut({10})},
        {3, allBut({10})},
        {4, allBut({10})},
        {5, allBut({12})},
        {6, all},
        {7, allBut({10})},
        // 2, 3, 4 and the codes of set 9
        {8, allBut({10})},
        {9, allBut({2, 3, 4, 10})},
        {10, allBut({10})},
        {11, allBut({2, 3, 4, 10})},
        {12, {1, 2, 3, 4, 11, 15}},
        {13, allBut({10})},
        {14, {1, 5, 6, 7, 8, 9, 12, 15}},
        {15, allBut({12})},
        {16, all},
        {17, allBut({12})},
        {18, allBut({12})},
    };
    // Stops the test when a set is added without an entry here, since the loop below looks only at
    // the sets in the map.
    ASSERT_EQ(codesOfSet.size(), std::size_t(Chroma::kBtnStatusSetCount));
    for (const auto& [set, codes] : codesOfSet) {
        for (int code = 0; code <= Chroma::kBtnStatusCodeCount + 1; ++code) {
            // Bit n of the mask stands for set n, with the shift done before the "&". For set 12
            // and code 5 the bit must be 0, for set 12 and code 11 it must be 1. The code loop
            // also tries 0 and one past the last code, which must give no sets.
            const bool applied = (Chroma::BtnStatusSetsOf(code) >> set & 1u) != 0;
            EXPECT_EQ(applied, codes.count(code) == 1) << "set " << set << ", code " << code;
        }
    }
    for (int code = 0; code <= Chroma::kBtnStatusCodeCount + 1; ++code)
        EXPECT_EQ(Chroma::BtnStatusSetsOf(code) & 1u, 0u) << "bit 0 is no set, code " << code;
}

TEST(BtnStatusApply, ForEachChangeVisitsTheChangedControlsInOrder)
{
    BtnStatusPlan plan;
    // The three changes are entered out of enum order, with measModeChoice first, so the expected
    // order can only come from the walk over the controls. The rest of the plan keeps its default,
    // which must be Unchanged or extra calls would appear.
    plan.m_controls[static_cast<std::size_t>(C::measModeChoice)] = ControlChange::Disable;
    plan.m_controls[static_cast<std::size_t>(C::measureButton)] = ControlChange::Enable;
    plan.m_controls[static_cast<std::size_t>(C::toolTips)] = ControlChange::Disable;
    std::vector<std::pair<BtnControl, bool>> seen;
    Chroma::ForEachChange(plan, [&seen](BtnControl control, bool on) { seen.emplace_back(control, on); });
    const std::vector<std::pair<BtnControl, bool>> expected{
        {C::measureButton, true}, {C::toolTips, false}, {C::measModeChoice, false}};
    EXPECT_EQ(seen, expected);
}

// Filled by position: enable, box type, probe count, expected result.
struct ProbeCase {
    bool m_enable;
    bool m_boxType;
    int m_probes;
    bool m_expected;
};

// The button is enabled only when all three conditions hold: an enable request, a box-type body
// and a count above zero. A count of -1 is treated like 0, and three probes do not help when
// either of the other two is missing.
TEST(SetProbeButtonEnabled, OnlyABoxTypeBodyWithProbes)
{
    const ProbeCase cases[] = {
        {true, true, 1, true},   {true, true, 10, true},  {true, true, 0, false},   {true, true, -1, false},
        {false, true, 3, false}, {true, false, 3, false}, {false, false, 0, false},
    };
    for (const ProbeCase& c : cases)
        EXPECT_EQ(Chroma::ProbeButtonEnabled(c.m_enable, c.m_boxType, c.m_probes), c.m_expected)
            << "enable " << c.m_enable << ", box " << c.m_boxType << ", probes " << c.m_probes;
}

}  // namespace
