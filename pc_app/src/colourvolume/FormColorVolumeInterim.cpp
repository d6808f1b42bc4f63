// Interim parts of the colour-volume window: the recalculation of the two
// lists, and a measure button and zero calibration that do nothing until
// the run exists.
#include "colourvolume/ColorVolumeCalculation.h"
#include "colourvolume/FormColorVolume.h"
#include "colourvolume/MappingPanel2D.h"
#include "colourvolume/MappingPanel3D.h"

namespace Chroma {

// Recomputes the derived values of the measured and reference lists and redraws both views. The
// measured list passes through the Lab, Yxy and Yudvd steps in place. The reference list is first
// rebuilt from the settings and a peak luminance, then takes the same steps. While isMeasuring is
// set, both recalculations return without touching their list. The button handler, the thread
// event handler and the thread entry do nothing, and the zero calibration reports success.
void FormColorVolume::RecalculateMeasData()
{
    if (isMeasuring)
        return;
    using Calc = ColorVolume::ColorVolumeCalculation;
    Calc::CalculateLab(measData, TristimulusProperty());
    Calc::CalculateYxy(measData);
    Calc::CalculateYudvd(measData);
}

void FormColorVolume::RecalculateStandardData()
{
    if (isMeasuring)
        return;
    using Calc = ColorVolume::ColorVolumeCalculation;
    const ColorVolume::ColorVolumeProperty property = TristimulusProperty();
    // normType 1 takes the user's value as the peak; any other type takes maxLv, the largest Y of
    // the run.
    const double peak = property.normType == 1 ? property.normValue : maxLv;
    Calc::GetAllStandard(stdData, property, Calc::CalcStandardXYZ(property, peak));
    Calc::CalculateLab(stdData, property);
    Calc::CalculateYxy(stdData);
    Calc::CalculateYudvd(stdData);
}

void FormColorVolume::RecalculateData()
{
    RecalculateMeasData();
    RecalculateStandardData();
}

void FormColorVolume::UpdateGraph()
{
    mapping3D->Update3DGraph();
    mapping2D->Update2DGraph();
}

void FormColorVolume::OnMeasureButtonClick(wxMouseEvent&) {}

bool FormColorVolume::PerformZeroCal(bool) { return true; }

void FormColorVolume::OnMeasThreadUpdate(wxThreadEvent&) {}

wxThread::ExitCode FormColorVolume::Entry() { return static_cast<wxThread::ExitCode>(nullptr); }

}  // namespace Chroma
