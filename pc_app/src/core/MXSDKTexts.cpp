// The wrapper's functions that need no instrument: device records, result
// texts, firmware numbers and the CSV date order.
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "CatalogFormat.h"
#include "MXSDK.h"
#include "MXSDK2Global.h"
#include "Settings.h"

namespace MX_SDK {

namespace {

// Copies a text field up to its terminator; the copy is always terminated,
// also when the source fills its field.
template <size_t N, size_t M>
void CopyText(char (&to)[N], const char (&from)[M])
{
    static_assert(N >= M, "target field shorter than source");
    const size_t n = strnlen(from, M < N ? M : N - 1);
    std::memcpy(to, from, n);
    std::memset(to + n, 0, N - n);
}

using ErrorTextFunction = int (*)(int, int, wchar_t*, size_t*);

// Why the last connection or device search could not open a port, as the
// SDK told the thread that made it; the texts are asked for later, on any
// thread.
struct PortOpenError {
    std::mutex mutex;
    int error = 0;
    std::string path;
};

PortOpenError& LastPortOpenError()
{
    static PortOpenError record;
    return record;
}

// The codes of a connection or a search that found no instrument it could
// open: no port (299), no instrument (437), the port's own open (202, 207).
bool IsConnectionFailure(int code) { return code == 299 || code == 437 || code == 202 || code == 207; }

// The note on a port the user may not open; empty when that was not the
// cause.
wxString PermissionNote()
{
    PortOpenError& last = LastPortOpenError();
    std::lock_guard<std::mutex> hold(last.mutex);
    if (last.error != EACCES && last.error != EPERM)
        return wxString();
    return Chroma::CatalogFormat::FormatText("MSG_ERR_PORT_PERMISSION_DENIED", wxString::FromUTF8(last.path.c_str())) +
           "\n" + Chroma::CatalogFormat::FormatText("MSG_ERR_PORT_PERMISSION_UDEV_RULE", MXSDK::kUdevRuleName);
}

int ErrorText(ErrorTextFunction sdkText, const char* codeKey, int code, wxString& text)
{
    text.clear();
    wchar_t buffer[256] = {};
    size_t length = 256;
    const int result = sdkText(Settings::GetLanguageIDIndex(), code, buffer, &length);
    wxString detail;
    if (result == 0) {
        buffer[255] = L'\0';
        detail = wxString(buffer);
    }
    if (detail.empty())
        detail = Chroma::CatalogFormat::Translate("MSG_ERR_APP_UNKNOWN");
    text = Chroma::CatalogFormat::FormatInt(codeKey, code) + "\n" + detail;
    return result;
}

}  // namespace

tagMXSDK2DeviceDataExpanded DeviceData::GetDefaultDeviceData()
{
    tagMXSDK2DeviceDataExpanded none;
    none.interfaceType = -1;
    none.deviceID = -1;
    none.probeType = 830;
    none.probeFlag = 1;
    return none;
}

tagMXSDK2DeviceDataExpanded MXSDK::ConvertToDeviceDataExpanded(tagMXSDK2DeviceData record, bool secondSeries)
{
    tagMXSDK2DeviceDataExpanded out;
    out.interfaceType = record.interfaceType;
    CopyText(out.portName, record.portName);
    out.deviceID = record.deviceID;
    CopyText(out.btAddress, record.btAddress);
    CopyText(out.serialNo, record.serialNo);
    CopyText(out.parentSerialNo, record.parentSerialNo);
    out.probeType = record.probeType;
    out.probeFlag = record.probeFlag;
    out.reserved = record.reserved;
    out.probeNo = record.probeNo;
    CopyText(out.version, record.version);
    CopyText(out.reservedText, record.reservedText);
    out.secondSeries = secondSeries;
    return out;
}

bool MXSDK::IsMX9ADevice(const std::string& modelText)
{
    // "MX-9CS" contains "MX-9C"; both are named as the series knows them.
    for (const char* model : {"MX-9C", "MX-9CS", "MX-9A"}) {
        if (modelText.find(model) != std::string::npos)
            return true;
    }
    return false;
}

bool MXSDK::FirmwareNumber(const char* versionText, long long& number)
{
    number = 0;
    if (versionText == nullptr || strnlen(versionText, 5) < 5)
        return false;
    bool digits = false;
    for (const char* p = versionText + 4; *p != '\0'; ++p) {
        if (*p >= '0' && *p <= '9') {
            if (number > 99999999999LL)
                return false;  // no version has that many digits
            number = number * 10 + (*p - '0');
            digits = true;
        } else if (*p != '.') {
            break;
        }
    }
    return digits;
}

int MXSDK::GetSDKErrorMsg(int code, wxString& text)
{
    const int result = ErrorText(MXSDK2_GetLocalizedErrorMsgFromErrorCode, "MSG_ERR_APP_ERROR_CODE", code, text);
    if (IsConnectionFailure(code)) {
        const wxString note = PermissionNote();
        if (!note.empty())
            text += "\n" + note;
    }
    return result;
}

void MXSDK::RememberPortOpenError()
{
    int error = 0;
    char path[256] = {};
    unsigned long length = sizeof path;
    if (MXSDK2_GetLastPortOpenError(&error, path, &length) != 0)
        error = 0;
    PortOpenError& last = LastPortOpenError();
    std::lock_guard<std::mutex> hold(last.mutex);
    last.error = error;
    last.path = error != 0 ? path : "";
}

int MXSDK::GetSDKMeasureErrorMsg(int code, wxString& text)
{
    return ErrorText(MXSDK2_GetLocalizedErrorMsgFromMeasurementErrorCode, "MSG_ERR_MEASURE_ERROR_CODE", code, text);
}

void MXSDK::ConvertJEITAToVESA(double& value) { value += 3.010299956639812; }

int MXSDK::getDateFormat()
{
    if (Settings::DateFormat == "%d/%m/%Y")
        return 1;
    if (Settings::DateFormat == "%m/%d/%Y")
        return 2;
    return 0;
}

}  // namespace MX_SDK
