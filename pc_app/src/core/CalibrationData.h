// Probe settings, user-calibration results and memory-channel records.
#pragma once

#include <vector>

#include <wx/string.h>

namespace MX_SDK {

// Calibration colours, in the SDK's order.
enum ICIr {
    ICIr_Red = 0,
    ICIr_Green = 1,
    ICIr_Blue = 2,
    ICIr_White = 3,
};

// ND-calibration status of one colour.
enum NDCalibStatus {
    NDCalibStatus_NotComplete = 0,
    NDCalibStatus_Complete = 1,
};

// What an ND-calibration measurement reports about the luminance it saw.
enum NDLuminanceJudgment {
    NDLuminance_InRange = 0,
    NDLuminance_TooLow = 1,
    NDLuminance_TooHigh = 2,  // also written after a failed measurement
    NDLuminance_NoLight = 3,
};

// Snapshot of one probe's settings for the settings dialog; filled before use.
class ProbeData {
public:
    wxString getType() const { return Type; }
    void setType(wxString v) { Type = v; }
    wxString getVersion() const { return Version; }
    void setVersion(wxString v) { Version = v; }
    wxString getSerialNo() const { return SerialNo; }
    void setSerialNo(wxString v) { SerialNo = v; }
    wxString getMemChID() const { return MemChID; }
    void setMemChID(wxString v) { MemChID = v; }
    int getMemChNo() const { return MemChNo; }
    void setMemChNo(int v) { MemChNo = v; }
    int getCalProbeSNO() const { return CalProbeSNO; }
    void setCalProbeSNO(int v) { CalProbeSNO = v; }
    void setRefProbeSNO(int v) { RefProbeSNO = v; }
    int getCalMode() const { return CalMode; }
    void setCalMode(int v) { CalMode = v; }
    double getRefCol_X() const { return RefCol_X; }
    void setRefCol_X(double v) { RefCol_X = v; }
    double getRefCol_Y() const { return RefCol_Y; }
    void setRefCol_Y(double v) { RefCol_Y = v; }
    double getRefCol_Lv() const { return RefCol_Lv; }
    void setRefCol_Lv(double v) { RefCol_Lv = v; }
    int getCalStd() const { return CalStd; }
    void setCalStd(int v) { CalStd = v; }
    int getSyncMode() const { return SyncMode; }
    // Stores the value truncated to an int as the sync mode.
    void setSyncMode(double v) { SyncMode = static_cast<int>(v); }
    void setSyncMode(int mode, double value)
    {
        SyncMode = mode;
        SyncVal = value;
    }
    double getSyncVal() const { return SyncVal; }
    int getAveragingMode() const { return AveragingMode; }
    void setAveragingMode(int v) { AveragingMode = v; }
    int getDisplayDigits() const { return DisplayDigits; }
    void setDisplayDigits(int v) { DisplayDigits = v; }
    double getAnalogRange1() const { return AnalogRange1; }
    void setAnalogRange1(double v) { AnalogRange1 = v; }
    void setAnalogRange2(double v) { AnalogRange2 = v; }
    double getFMARange() const { return FMARange; }
    void setFMARange(double v) { FMARange = v; }
    int getProbeType() const { return ProbeType; }
    void setProbeType(int v) { ProbeType = v; }
    int getAFERangeMode() const { return AFERangeMode; }
    void setAFERangeMode(int v) { AFERangeMode = v; }
    void setADCRangeMode(int v) { ADCRangeMode = v; }
    void setAFERangeNo(int v) { AFERangeNo = v; }
    void setADCRangeNo(int v) { ADCRangeNo = v; }
    int getTypeNo() const { return TypeNo; }
    void setTypeNo(int v) { TypeNo = v; }

private:
    // Zero until filled, so that an unfilled field is never read undefined.
    wxString Type, Version, SerialNo, MemChID;
    int MemChNo = 0;
    int CalProbeSNO = 0;
    int RefProbeSNO = 0;
    int CalMode = 0;
    double RefCol_X = 0, RefCol_Y = 0, RefCol_Lv = 0;
    int CalStd = 0;
    int SyncMode = 0;
    double SyncVal = 0;
    int AveragingMode = 0;
    int DisplayDigits = 0;
    double AnalogRange1 = 0, AnalogRange2 = 0, FMARange = 0;
    int ProbeType = 0;
    int AFERangeMode = 0, ADCRangeMode = 0, AFERangeNo = 0, ADCRangeNo = 0;
    int TypeNo = 0;
};

// Result of one user-calibration measurement.
struct CalibData {
    double sx = 0, sy = 0, Lv = 0;
    int code = 0;
};

// Calibration date and time as stored in an instrument channel.
struct CalibDateTime {
    int year = 1970;
    int month = 0;  // 1..12 when set from the instrument
    int day = 1;
    int hour = 0, minute = 0, second = 0;

    // Repairs the stored fields, then formats the date and time with
    // strftime-style `format` in local time.
    wxString Format(wxString format);
};

// What the calibration window shows of one memory channel.
struct CalibMemoryData {
    wxString channelID;
    int calProbeSerialNo = 0;                       // shown with eight digits
    int calibrationMode = 0;                        // 0 maker's, 1 single point, 2 RGBW matrix, 3 user custom
    int ndCalibrationKind = 0;                      // same values
    double targetX = 0, targetY = 0, targetLv = 0;  // Lv in the current unit
    wxString comment;
    CalibDateTime calibDate;
    bool hasCalibDate = false;  // the channel holds a complete date
    bool isRead = false;        // true once the channel has been read
};

// Chromaticity differences of a gamma series, each against its last point.
struct DifferenceData {
    std::vector<double> diffX, diffY, diffZ;  // z = 1 - x - y
    double maxAbsDifference = 0;
};

}  // namespace MX_SDK
