// The rules of the control panel's measurement-mode choice, as plain
// functions that FormMain::MeasModeSelected, EnableIntervalPanel and
// EnablePackageMode apply to measModeChoice and the two parameter fields
// (measParamText1, the count of an interval or package run; measParamText2,
// the interval time). A field's label is drawn with
// MeasParamLabelColour(field enabled) (mainwindow/ButtonStates.h).
#pragma once

namespace Chroma {

// The modes of measModeChoice; the item index is the mode number, and the
// package item is offered only on a box-type body, on the colour and FMA
// tabs.
enum MeasMode {
    MeasModeSingle = 0,
    MeasModeContinuous = 1,
    MeasModeInterval = 2,
    MeasModePackage = 3,
};

// Items of the choice with and without the package item.
constexpr unsigned kMeasModeItemsWithPackage = 4;
constexpr unsigned kMeasModeItemsWithoutPackage = 3;

struct MeasParamFields {
    bool m_text1 = false;  // measParamText1 and measParamLabel1
    bool m_text2 = false;  // measParamText2 and measParamLabel2
};

// MeasModeSelected(mode): interval enables both fields, package the count
// alone; single, continuous and any other value neither. The caller then
// repaints measParamPanel and stores the mode in measMode.
MeasParamFields MeasModeFields(int mode);

// EnableIntervalPanel(enable): both fields follow.
MeasParamFields IntervalPanelFields(bool enable);

// What EnablePackageMode(enable) does to the choice.
struct PackageModeChange {
    // The package item was selected: select item 0 and MeasModeSelected(0).
    bool m_fallBackToSingle = false;
    // Delete the fourth item.
    bool m_removePackageItem = false;
    // Append the translated "OVERALL_MEASUREMENT_PACKAGE".
    bool m_appendPackageItem = false;
};

// itemCount and selection are the choice's GetCount() and GetSelection().
PackageModeChange PackageModeFor(bool enable, bool boxType, unsigned itemCount, int selection);

}  // namespace Chroma
