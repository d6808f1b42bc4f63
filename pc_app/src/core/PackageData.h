// Parsers of the instrument's package (burst) measurement records.
#pragma once

#include <cstddef>
#include <cstdint>

#include "FlickerMeasureData.h"
#include "MeasureData.h"

#if __has_include("MXSDK2PackageData.h")
#include "MXSDK2PackageData.h"
namespace MX_SDK {
// The SDK's own record.
using ::tagMXSDK2PackageData;
}  // namespace MX_SDK
#else
namespace MX_SDK {
#pragma pack(push, 1)
// One package record as the SDK fills it: 133 bytes, no padding.
struct tagMXSDK2PackageData {
    char status[5];        // "OK00" or "ER" + two digits, NUL-terminated
    std::int32_t number;   // not read by the program
    std::int32_t probeNo;  // not read by the program
    double x, y;
    double Lv;  // in the instrument's current brightness unit
    double LvfL;
    double T, duv;
    double ud, vd;
    double X, Y, Z;
    double ld, Pe;
    double dT;
    double FMA;
};
#pragma pack(pop)
}  // namespace MX_SDK
#endif

namespace MX_SDK {

static_assert(sizeof(tagMXSDK2PackageData) == 133, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, x) == 13, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, Lv) == 29, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, X) == 77, "package record layout");
static_assert(offsetof(tagMXSDK2PackageData, FMA) == 125, "package record layout");

class PackageData {
public:
    struct t_error {
        int result = 0;  // 426 when the record's status reports an error
        int code = 0;    // the instrument's two-digit code
    };

    PackageData() = delete;

    static void GetPackageErrorCodes(t_error& error, const tagMXSDK2PackageData& record);
    static void GetColorMeasureData(ColorMeasureData& data, const tagMXSDK2PackageData& record);
    static void GetFmaMeasureData(FMA_MeasureData& data, const tagMXSDK2PackageData& record);
};

}  // namespace MX_SDK
