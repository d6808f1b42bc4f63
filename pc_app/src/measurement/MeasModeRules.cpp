/*
 * Works out from plain values which fields a mode enables and whether the package item comes or
 * goes.
 */
#include "measurement/MeasModeRules.h"

namespace Chroma {

MeasParamFields MeasModeFields(int mode)
{
    MeasParamFields fields;
    if (mode == MeasModeInterval)
        return IntervalPanelFields(true);
    if (mode == MeasModePackage)
        fields.m_text1 = true;
    return fields;
}

MeasParamFields IntervalPanelFields(bool enable)
{
    MeasParamFields fields;
    fields.m_text1 = enable;
    fields.m_text2 = enable;
    return fields;
}

PackageModeChange PackageModeFor(bool enable, bool boxType, unsigned itemCount, int selection)
{
    PackageModeChange change;
    if (!enable || !boxType) {
        // With 4 items and item 3 selected, both flags come out true.
        change.m_fallBackToSingle = selection == MeasModePackage;
        change.m_removePackageItem = itemCount > kMeasModeItemsWithoutPackage;
    } else {
        // At 4 items nothing is appended, so repeated calls add no duplicate.
        change.m_appendPackageItem = itemCount < kMeasModeItemsWithPackage;
    }
    return change;
}

}  // namespace Chroma
