#include "PackageData.h"

#include <cstring>

namespace MX_SDK {

void PackageData::GetPackageErrorCodes(t_error& error, const tagMXSDK2PackageData& record)
{
    error.result = 0;
    error.code = 0;
    // The status field may lack its terminator: never read past its 5 bytes.
    const size_t length = strnlen(record.status, sizeof record.status);
    if (length <= 3)
        return;
    const char* status = record.status;
    if (memmem(status, length, "ER", 2) != nullptr)
        error.result = 426;
    int code = 0;
    for (size_t i = 2; i < 4 && i < length && status[i] >= '0' && status[i] <= '9'; ++i)
        code = code * 10 + (status[i] - '0');
    error.code = code;
}

namespace {
// The record is packed: its doubles are read by value, never bound to a
// reference (they may be misaligned).
double Value(double v) { return v; }

void SetErrorCodes(MeasureData& data, const tagMXSDK2PackageData& record)
{
    PackageData::t_error error;
    PackageData::GetPackageErrorCodes(error, record);
    data.setErrCode(error.code);
    data.setErrType(ClassifyMeasError(error.result, error.code));
}
}  // namespace

void PackageData::GetColorMeasureData(ColorMeasureData& data, const tagMXSDK2PackageData& record)
{
    SetErrorCodes(data, record);
    data.setLvCdm(Value(record.Lv));
    data.setLvfL(Value(record.LvfL));
    data.setX(Value(record.X));
    data.setY(Value(record.Y));
    data.setZ(Value(record.Z));
    data.setsX(Value(record.x));
    data.setsY(Value(record.y));
    data.setud(Value(record.ud));
    data.setvd(Value(record.vd));
    data.setT(Value(record.T));
    data.setduv(Value(record.duv));
    data.setld(Value(record.ld));
    data.setPe(Value(record.Pe));
    data.setdT(Value(record.dT));
}

void PackageData::GetFmaMeasureData(FMA_MeasureData& data, const tagMXSDK2PackageData& record)
{
    SetErrorCodes(data, record);
    data.setFMA(Value(record.FMA));
}

}  // namespace MX_SDK
