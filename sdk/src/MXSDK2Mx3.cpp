// The public root handle: creates and ends the object tree, forwards to the
// root object, and refreshes the handles after every structural call that
// succeeded.
#include "MXSDK2Mx3.h"
#include "MXSDK2ResultCodes.h"

#include <new>

#include "MXSDK2Forward.h"
#include "MXSDK2Mx.h"
#include "MXSDK2Mx3Data.h"
#include "MXSDK2Mx3Impl.h"
#include "MXSDK2MxData.h"
#include "MXSDK2Mxs.h"
#include "MXSDK2MxsData.h"
#include "PortOpenError.h"

MXSDK2Mx3::MXSDK2Mx3() : m_pImpl(nullptr), m_pData(nullptr)
{
    // A root without its object answers 410 to everything; one without its
    // mirror connects but hands out no handles.
    try {
        m_pImpl = new (std::nothrow) MXSDK2Mx3Impl();
    } catch (...) {
        m_pImpl = nullptr;
    }
    if (m_pImpl != nullptr)
        m_pData = new (std::nothrow) MXSDK2Mx3Data(m_pImpl);
}

MXSDK2Mx3::~MXSDK2Mx3() { Release(); }

// The root object goes first: it stops the instruments' threads, so that no
// callback can reach a handle any more; the handles then go with the
// mirror, which does not reach into the objects it mirrored.
void MXSDK2Mx3::Release()
{
    MXSDK2Mx3Impl* impl = m_pImpl;
    MXSDK2Mx3Data* data = m_pData;
    m_pImpl = nullptr;
    m_pData = nullptr;
    // The client reads the two pointers after the destructor (null: 410), so
    // their stores must stay even where the object's life ends.
    __asm__ __volatile__("" ::: "memory");
    delete impl;
    delete data;
}

extern "C" MXSDK2_API void MXSDK2Mx3_Constructor(MXSDK2Mx3* root)
{
    if (root != nullptr)
        new (root) MXSDK2Mx3();
}

// The storage stays the client's and is still read afterwards (every call
// then gives 410): the tree is released without ending its lifetime.
extern "C" MXSDK2_API void MXSDK2Mx3_Destructor(MXSDK2Mx3* root)
{
    if (root != nullptr)
        root->Release();
}

namespace {
// A structural call: on success the handles follow the tree.
template <class Call>
int Structural(MXSDK2Mx3Impl* impl, MXSDK2Mx3Data* data, Call call)
{
    if (impl == nullptr)
        return kMxErrNullPointer;
    const int result = call(*impl);
    if (result == 0 && data != nullptr)
        data->update();
    return result;
}
}  // namespace

int MXSDK2Mx3::AutoConnect()
{
    mxport::ClearOpenError();  // a connection starts afresh
    return Structural(m_pImpl, m_pData, [](MXSDK2Mx3Impl& root) { return root.AutoConnect(); });
}
MXSDK2_C_FUNCTION0(MXSDK2Mx3, AutoConnect, MXSDK2Mx3_AutoConnect, 410)

int MXSDK2Mx3::SetConfiguration(int number, const char* probeList, long long port, int baudRate, int configType)
{
    mxport::ClearOpenError();
    return Structural(m_pImpl, m_pData, [&](MXSDK2Mx3Impl& root) {
        return root.SetConfiguration(number, probeList, port, baudRate, configType);
    });
}
MXSDK2_C_FUNCTION(MXSDK2Mx3, SetConfiguration, MXSDK2Mx3_SetConfiguration, 410,
                  (int number, const char* probeList, long long port, int baudRate, int configType),
                  (number, probeList, port, baudRate, configType))

int MXSDK2Mx3::AutoDisconnect()
{
    return Structural(m_pImpl, m_pData, [](MXSDK2Mx3Impl& root) { return root.AutoDisconnect(); });
}
MXSDK2_C_FUNCTION0(MXSDK2Mx3, AutoDisconnect, MXSDK2Mx3_AutoDisconnect, 410)

int MXSDK2Mx3::Disconnect(int number)
{
    return Structural(m_pImpl, m_pData, [number](MXSDK2Mx3Impl& root) { return root.Disconnect(number); });
}
MXSDK2_C_FUNCTION(MXSDK2Mx3, Disconnect, MXSDK2Mx3_Disconnect, 410, (int number), (number))

int MXSDK2Mx3::DisconnectAll()
{
    return Structural(m_pImpl, m_pData, [](MXSDK2Mx3Impl& root) { return root.DisconnectAll(); });
}
MXSDK2_C_FUNCTION0(MXSDK2Mx3, DisconnectAll, MXSDK2Mx3_DisconnectAll, 410)

int MXSDK2Mx3::get_Mxs(MXSDK2Mxs** mxs)
{
    if (mxs == nullptr || m_pImpl == nullptr)
        return kMxErrNullPointer;
    MXSDK2MxsImpl* set = nullptr;
    if (m_pImpl->get_Mxs(&set) != 0 || set == nullptr) {
        *mxs = nullptr;
        return kMxErrNotNow;
    }
    *mxs = m_pData != nullptr ? m_pData->GetMxs() : nullptr;
    return *mxs != nullptr ? kMxOk : kMxErrInternal;  // the set handle could not be allocated
}
MXSDK2_C_FUNCTION(MXSDK2Mx3, get_Mxs, MXSDK2Mx3_get_Mxs, 410, (MXSDK2Mxs * *mxs), (mxs))

int MXSDK2Mx3::get_SingleMx(MXSDK2Mx** mx)
{
    if (mx == nullptr || m_pImpl == nullptr)
        return kMxErrNullPointer;
    *mx = m_pData != nullptr ? m_pData->get_SingleMx() : nullptr;
    return *mx != nullptr ? kMxOk : kMxErrNotNow;
}
MXSDK2_C_FUNCTION(MXSDK2Mx3, get_SingleMx, MXSDK2Mx3_get_SingleMx, 410, (MXSDK2Mx * *mx), (mx))

MXSDK2_FORWARD(MXSDK2Mx3, SetEthernetSetting, MXSDK2Mx3_SetEthernetSetting, 410, (int number, const char* address),
               (number, address))
// Without a name filter: the standard adapter names.
MXSDK2_MEMBER(MXSDK2Mx3, SetBluetoothSetting, SetBluetoothSetting, 410, (int number, const char* address),
              (number, address, ""))
MXSDK2_C_FUNCTION(MXSDK2Mx3, SetBluetoothSetting, MXSDK2Mx3_SetBluetoothSetting, 410, (int number, const char* address),
                  (number, address))
MXSDK2_FORWARD(MXSDK2Mx3, SetBluetoothSetting, MXSDK2Mx3_SetBluetoothSetting_Overload, 410,
               (int number, const char* address, const char* nameFilter), (number, address, nameFilter))
