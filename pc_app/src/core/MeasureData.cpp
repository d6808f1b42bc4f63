/*
 * Sorts measurement results into normal, warning and error, and stores the luminance of a colour
 * record as cd/m2 when the instrument reports fL.
 */
#include "MeasureData.h"

#include "Formatter.h"

namespace MX_SDK {

MeasErrorType ClassifyMeasError(int result, int code)
{
    // Tested first, so code 8 with result 426 is an error, while code 8 with result 0 ends as
    // normal.
    if (result != 0 && code != 0)
        return MEAS_ERR_TYPE_ERROR;
    if (code != 0 && code != 8)
        return MEAS_ERR_TYPE_WARNING;
    return MEAS_ERR_TYPE_NORMAL;
}

MeasureData::MeasureData() : date(wxDateTime::Now()) {}

std::atomic<int> ColorMeasureData::mBrightnessUnit{1};

ColorMeasureData::ColorMeasureData(Mode mode, int value)
{
    measurementMode = mode;
    measurementModeValue = value;
}

void ColorMeasureData::setLvCdm(const double& v)
{
    // The unit is read at the time of the call, so it must still be the one v was measured in.
    if (mBrightnessUnit != 0) {
        LvCdm = v;
    } else {
        double cdm = v;
        LvCdm = Chroma::Formatter::convertLvFromFlToCdm2(cdm);
    }
}

void ColorMeasureData::invalidateData()
{
    X = Y = Z = sX = sY = LvCdm = LvfL = ud = vd = T = duv = ld = Pe = kInvalidValue;
}

std::pair<bool, double> ColorMeasureData::isEXTSyncModeFreqValid() const
{
    if (syncMode != 2)
        return {true, 0.0};
    return {syncModeVal >= 0.5 && syncModeVal <= 240.0, syncModeVal};
}

}  // namespace MX_SDK
