// The instrument object's body settings; the commands are those of
// BodySettings.h.
#include <vector>

#include "BodySettings.h"
#include "Connection.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2ProbeImpl.h"
#include "MXSDK2ProbesImpl.h"
#include "MXSDK2ResultCodes.h"

namespace bs = body_settings;

// Forwards the instrument object's body settings to functions in body_settings and hands their
// result codes straight back to the caller. What those functions need of the object travels in an
// SBodyLinks, which is built afresh for each call from the connection, its mutex, the series flag,
// the connection spec and two callbacks. Nothing read or set is kept here, so a getter has no
// stored copy to fall back on. tokenizeIpAddr is the exception to the pattern: it works on the
// caller's text alone and needs no links.
SBodyLinks MXSDK2MxImpl::BodyLinks()
{
    SBodyLinks l;
    // get() lends bare pointers: ownership stays with this object, and an empty handle arrives as
    // null. The links must therefore not outlive the object or a change of connection.
    l.port = m_pConnectionHandle.get();
    l.lock = m_pConnectionMutex.get();
    // The callback holds this and asks for the body type when it is called, while mx9 below is
    // copied at the moment the links are built.
    l.isBody = [this] { return IsBodyType(); };
    l.mx9 = m_bMX9Series;
    l.spec = m_pConnectionSpec.get();
    // The probe collection from its first item to its count.
    l.probeNumbers = [this](std::vector<int>* numbers) {
        int count = 0;
        // A missing collection and a failed count give the same code; the collection's own error
        // is not passed on.
        if (m_pProbes == nullptr || m_pProbes->get_Count(&count) != kMxOk)
            return static_cast<int>(kMxErrNoCode);
        // Items are numbered from 1, so a count of 3 asks for items 1, 2 and 3. A count of 0 skips
        // the loop and succeeds with nothing added.
        for (int i = 1; i <= count; ++i) {
            MXSDK2ProbeImpl* probe = nullptr;
            int number = 0;
            // The order of the tests matters: the pointer is checked before get_Number is called
            // through it. Numbers already added stay in the vector on failure, so the list counts
            // only when kMxOk comes back.
            if (m_pProbes->get_Item(i, &probe) != kMxOk || probe == nullptr || probe->get_Number(&number) != kMxOk)
                return static_cast<int>(kMxErrNoCode);
            numbers->push_back(number);
        }
        return static_cast<int>(kMxOk);
    };
    return l;
}

int MXSDK2MxImpl::GetAutoZeroCal(int* on) { return bs::GetAutoZeroCal(BodyLinks(), on); }
int MXSDK2MxImpl::SetAutoZeroCal(int on) { return bs::SetAutoZeroCal(BodyLinks(), on); }
int MXSDK2MxImpl::GetBodyDate(int* year, int* month, int* day, int* hour, int* minute, int* second, int* format)
{
    return bs::GetBodyDate(BodyLinks(), year, month, day, hour, minute, second, format);
}
int MXSDK2MxImpl::SetBodyDate(int format) { return bs::SetBodyDate(BodyLinks(), format); }
int MXSDK2MxImpl::GetLCDBrightness(int* mode, int* level) { return bs::GetLCDBrightness(BodyLinks(), mode, level); }
int MXSDK2MxImpl::SetLCDBrightness(int mode, int level) { return bs::SetLCDBrightness(BodyLinks(), mode, level); }
int MXSDK2MxImpl::GetLanguage(int* language) { return bs::GetLanguage(BodyLinks(), language); }
int MXSDK2MxImpl::SetLanguage(int language) { return bs::SetLanguage(BodyLinks(), language); }
int MXSDK2MxImpl::GetBuzzerMode(int* mode) { return bs::GetBuzzerMode(BodyLinks(), mode); }
int MXSDK2MxImpl::SetBuzzerMode(int mode) { return bs::SetBuzzerMode(BodyLinks(), mode); }
int MXSDK2MxImpl::GetBaudRate(int* rate) { return bs::GetBaudRate(BodyLinks(), rate); }
int MXSDK2MxImpl::SetBaudRate(int rate) { return bs::SetBaudRate(BodyLinks(), rate); }
int MXSDK2MxImpl::GetAutoPowerSavingMode(int* on, int* time)
{
    return bs::GetAutoPowerSavingMode(BodyLinks(), on, time);
}
int MXSDK2MxImpl::SetAutoPowerSavingMode(int on, int time) { return bs::SetAutoPowerSavingMode(BodyLinks(), on, time); }
int MXSDK2MxImpl::GetAutoStoreMeasData(int* on) { return bs::GetAutoStoreMeasData(BodyLinks(), on); }
int MXSDK2MxImpl::SetAutoStoreMeasData(int on) { return bs::SetAutoStoreMeasData(BodyLinks(), on); }
int MXSDK2MxImpl::GetBatteryStatus(int* status) { return bs::GetBatteryStatus(BodyLinks(), status); }
int MXSDK2MxImpl::GetPowerSupplyStatus(int* external) { return bs::GetPowerSupplyStatus(BodyLinks(), external); }
int MXSDK2MxImpl::OpenShutterForProbes(int probe) { return bs::OpenShutterForProbes(BodyLinks(), probe); }
int MXSDK2MxImpl::CloseShutterForProbes(int probe) { return bs::CloseShutterForProbes(BodyLinks(), probe); }
int MXSDK2MxImpl::GetConnectionAddress(char* text, unsigned long* size)
{
    return bs::GetConnectionAddress(BodyLinks(), text, size);
}
int MXSDK2MxImpl::GetEthConnParams(int* mode, char* address, char* mask, char* gateway)
{
    return bs::GetEthConnParams(BodyLinks(), mode, address, mask, gateway);
}
int MXSDK2MxImpl::SetEthConnParams(int mode, const char* address, const char* mask, const char* gateway)
{
    return bs::SetEthConnParams(BodyLinks(), mode, address, mask, gateway);
}
int MXSDK2MxImpl::GetBluetoothConnMode(int* mode) { return bs::GetBluetoothConnMode(BodyLinks(), mode); }
int MXSDK2MxImpl::SetBluetoothConnMode(int mode) { return bs::SetBluetoothConnMode(BodyLinks(), mode); }
void MXSDK2MxImpl::tokenizeIpAddr(char* text) { bs::tokenizeIpAddr(text); }
