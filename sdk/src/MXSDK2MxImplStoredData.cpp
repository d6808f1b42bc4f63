// The instrument object's interval measurement settings, stored data and
// their CSV export; the work is that of StoredDataReader.h.
#include <mutex>

#include "Connection.h"
#include "MXSDK2MxImpl.h"
#include "MXSDK2ResultCodes.h"

// Gathers what the stored-data reader needs from this object: the port, its mutex and a few calls
// back into the instrument. The methods below build a fresh set for each call and forward their
// arguments with it, so a changed connection is picked up by the next call. Only cancelling goes
// without the set.
SStoredDataLinks MXSDK2MxImpl::StoredLinks()
{
    SStoredDataLinks l;
    // These are plain pointers without ownership and are null while no connection is held. They
    // are valid only as long as this object keeps the connection.
    l.port = m_pConnectionHandle.get();
    l.lock = m_pConnectionMutex.get();
    l.isBody = [this] { return IsBodyType(); };
    // Progress reaches the application under the callback mutex, which also
    // guards the callback's registration.
    l.logSave = [this](int count) {
        // Without a callback mutex the lock stays empty and the event is still fired. With one, it
        // is held until the callback returns.
        std::unique_lock<std::mutex> hold;
        if (m_pCallbackMutex)
            hold = std::unique_lock<std::mutex>(*m_pCallbackMutex);
        ::FireLogSaveEvent(m_cbLogSave.fn, m_pParent, count, m_cbLogSave.user);
    };
    // The same two trigger calls that SetConfiguration makes at start-up, returning their result
    // codes to the reader.
    l.triggerStatus = [this] { return GetExternalTriggerStatus(nullptr, nullptr); };
    l.triggerOff = [this] { return EnableExtlTrgrMeas(false, true); };
    // The unit is refreshed first and then read, so the reader works with the present setting and
    // not an older one.
    l.refreshUnitIsFL = [this] {
        UpdateFLValue();
        return m_sPrptyMxStatus.luminanceInFL;
    };
    return l;
}

int MXSDK2MxImpl::GetIntervalLogNum(int* count) { return m_storedData.GetIntervalLogNum(StoredLinks(), count); }
int MXSDK2MxImpl::GetIntervalMeasMode(int* mode) { return m_storedData.GetIntervalMeasMode(StoredLinks(), mode); }
int MXSDK2MxImpl::SetIntervalMeasMode(int mode) { return m_storedData.SetIntervalMeasMode(StoredLinks(), mode); }
int MXSDK2MxImpl::GetIntervalMeasParams(int* interval, int* count, int* averaging, double* value)
{
    return m_storedData.GetIntervalMeasParams(StoredLinks(), interval, count, averaging, value);
}
int MXSDK2MxImpl::SetIntervalMeasParams(int interval, int count, int averaging, double value)
{
    return m_storedData.SetIntervalMeasParams(StoredLinks(), interval, count, averaging, value);
}
int MXSDK2MxImpl::GetMeasurementData(int number, tagMXSDK2MeasData* records, std::size_t* count)
{
    return m_storedData.GetMeasurementData(StoredLinks(), number, records, count);
}
int MXSDK2MxImpl::GetIntervalMetadata(int log, tagMXSDK2IntervalMetadata* meta)
{
    return m_storedData.GetIntervalMetadata(StoredLinks(), log, meta);
}
int MXSDK2MxImpl::GetIntervalData(int log, int probe, int first, tagMXSDK2IntervalData* records, std::size_t* count,
                                  bool progress)
{
    return m_storedData.GetIntervalData(StoredLinks(), log, probe, first, records, count, progress);
}
int MXSDK2MxImpl::DeleteMeasurementData(int number)
{
    return m_storedData.DeleteMeasurementData(StoredLinks(), number);
}
int MXSDK2MxImpl::DeleteIntervalData() { return m_storedData.DeleteIntervalData(StoredLinks()); }
// The leading :: selects the free function. Without it the name would mean this method, which
// would call itself without end.
void MXSDK2MxImpl::FireLogSaveEvent(void (*fn)(void*, void*), MXSDK2Mx* instrument, int count, void* user)
{
    ::FireLogSaveEvent(fn, instrument, count, user);
}
int MXSDK2MxImpl::SaveMeasurementDataToCsv(int number, int type, const char* path, int dateFormat)
{
    return m_storedData.SaveMeasurementDataToCsv(StoredLinks(), number, type, path, dateFormat);
}
int MXSDK2MxImpl::SaveIntervalDataToCsv(int log, const char* path, int dateFormat)
{
    return m_storedData.SaveIntervalDataToCsv(StoredLinks(), log, path, dateFormat);
}
// Takes no links, so the request involves neither the port nor its mutex.
int MXSDK2MxImpl::CancelSaveIntervalDataToCsv() { return m_storedData.CancelSaveIntervalDataToCsv(); }
