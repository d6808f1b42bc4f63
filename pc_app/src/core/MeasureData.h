// Measurement records passed by value between the SDK wrapper and the
// windows. A double of +infinity means "not measured" or "invalid"; windows
// test for it (Chroma::Formatter) before they show or export a value.
#pragma once

#include <atomic>
#include <limits>
#include <utility>

#include <wx/datetime.h>
#include <wx/string.h>

#include "ColorVolumePattern.h"

namespace MX_SDK {

// Error class of a record.
enum MeasErrorType {
    MEAS_ERR_TYPE_NORMAL = 0,
    MEAS_ERR_TYPE_WARNING = 1,
    MEAS_ERR_TYPE_ERROR = 2,
};

// Class of a measurement from the SDK result and the instrument's
// per-measurement code: error when both are non-zero, warning for a code
// other than 0 and 8, else normal.
MeasErrorType ClassifyMeasError(int result, int code);

// Measurement mode of the two-argument colour-record constructor.
using Mode = int;

constexpr double kInvalidValue = std::numeric_limits<double>::infinity();

// Base of every measurement record.
class MeasureData {
public:
    MeasureData();

    const int& getErrCode() const { return errCode; }
    void setErrCode(const int& v) { errCode = v; }
    const MeasErrorType& getErrType() const { return errType; }
    void setErrType(const MeasErrorType& v) { errType = v; }
    wxDateTime getDate() const { return date; }
    void setDate(wxDateTime v) { date = v; }
    const wxDateTime& getStartMeasureTime() const { return startMeasureTime; }
    void setStartMeasureTime(const wxDateTime& v) { startMeasureTime = v; }
    const wxDateTime& getEndMeasureTime() const { return endMeasureTime; }
    void setEndMeasureTime(const wxDateTime& v) { endMeasureTime = v; }
    const int& getSyncMode() const { return syncMode; }
    void setSyncMode(const int& v) { syncMode = v; }
    const double& getSyncModeVal() const { return syncModeVal; }
    void setSyncModeVal(const double& v) { syncModeVal = v; }
    const int& getAveragingMode() const { return averagingMode; }
    void setAveragingMode(const int& v) { averagingMode = v; }
    const int& getAveragingTimes() const { return averagingTimes; }
    void setAveragingTimes(const int& v) { averagingTimes = v; }
    const wxString& getSerialNo() const { return serialNo; }
    void setSerialNo(const wxString& v) { serialNo = v; }
    const int& getIntegrationTime() const { return integrationTime; }
    void setIntegrationTime(const int& v) { integrationTime = v; }
    const wxString& getComment() const { return comment; }
    void setComment(const wxString& v) { comment = v; }

protected:
    int errCode = 0;  // instrument code 0..87; 20 = external sync out of range
    MeasErrorType errType = MEAS_ERR_TYPE_NORMAL;
    wxDateTime date;              // construction time; start time once measured
    wxDateTime startMeasureTime;  // invalid until measured
    wxDateTime endMeasureTime;
    Mode measurementMode = 0;
    int measurementModeValue = 0;
    int syncMode = -1;       // -1 not set; 2 external sync
    double syncModeVal = 0;  // Hz
    int averagingMode = -1;
    int averagingTimes = -1;
    wxString serialNo;
    int integrationTime = -1;
    wxString comment;
};

// One colour measurement.
class ColorMeasureData : public MeasureData {
public:
    ColorMeasureData() = default;
    ColorMeasureData(Mode mode, int value);

    // The instrument's brightness unit for the whole process (1 cd/m2,
    // 0 fL); chooses the slot behind getLv/setLv.
    static std::atomic<int> mBrightnessUnit;

    const double& getX() const { return X; }
    void setX(const double& v) { X = v; }
    const double& getY() const { return Y; }
    void setY(const double& v) { Y = v; }
    const double& getZ() const { return Z; }
    void setZ(const double& v) { Z = v; }
    const double& getsX() const { return sX; }
    void setsX(const double& v) { sX = v; }
    const double& getsY() const { return sY; }
    void setsY(const double& v) { sY = v; }
    const double& getLv() const { return mBrightnessUnit != 0 ? LvCdm : LvfL; }
    void setLv(const double& v) { (mBrightnessUnit != 0 ? LvCdm : LvfL) = v; }
    // v in the instrument's unit; stored as cd/m2.
    void setLvCdm(const double& v);
    const double& getLvCdm() const { return LvCdm; }
    const double& getLvfL() const { return LvfL; }
    void setLvfL(const double& v) { LvfL = v; }
    const double& getud() const { return ud; }
    void setud(const double& v) { ud = v; }
    const double& getvd() const { return vd; }
    void setvd(const double& v) { vd = v; }
    const double& getT() const { return T; }
    void setT(const double& v) { T = v; }
    const double& getduv() const { return duv; }
    void setduv(const double& v) { duv = v; }
    const double& getld() const { return ld; }
    void setld(const double& v) { ld = v; }
    const double& getPe() const { return Pe; }
    void setPe(const double& v) { Pe = v; }
    const double& getdT() const { return dT; }
    void setdT(const double& v) { dT = v; }

    // The 13 colour values become invalid; dT stays.
    void invalidateData();
    // (valid, frequency): with external sync (mode 2) valid when the sync
    // frequency lies within 0.5..240 Hz; (true, 0) for any other mode.
    std::pair<bool, double> isEXTSyncModeFreqValid() const;

    // Grey level (0..255) shown when a gamma run measured this record.
    int mTone = 0;

private:
    double X = kInvalidValue, Y = kInvalidValue, Z = kInvalidValue;
    double sX = kInvalidValue, sY = kInvalidValue;
    double LvCdm = kInvalidValue, LvfL = kInvalidValue;
    double ud = kInvalidValue, vd = kInvalidValue;
    double T = kInvalidValue, duv = kInvalidValue, ld = kInvalidValue, Pe = kInvalidValue;
    double dT = 0;  // probe temperature change since its zero calibration
};

// One point of a colour-volume run: the displayed test colour and its L*a*b*.
class ColorVolumeMeasureData : public ColorMeasureData {
public:
    int red = 0, green = 0, blue = 0;
    double L = 0, a = 0, b = 0;
};

}  // namespace MX_SDK
