// What the measuring workers share: their events to the target, and the
// instrument settings each record is stamped with.
#pragma once

#include <wx/event.h>

#include "core/MXSDK.h"

namespace Chroma {

// A thread event with the run's serial in the long value and a code in the
// int, through the toolkit's thread-safe queue.
inline void PostWorkerEvent(wxEvtHandler* target, int id, long serial, int code)
{
    auto* event = new wxThreadEvent(wxEVT_THREAD, id);
    event->SetExtraLong(serial);
    event->SetInt(code);
    wxQueueEvent(target, event);
}

// The instrument's sync mode, sync value and averaging times into a record.
inline void CopySettings(MX_SDK::MXSDK& sdk, MX_SDK::MeasureData& record)
{
    int syncMode = 0;
    double syncValue = 0;
    sdk.getSyncMode(syncMode, syncValue);
    record.setSyncMode(syncMode);
    record.setSyncModeVal(syncValue);
    int averagingTimes = 0;
    sdk.getAveragingTimes(averagingTimes);
    record.setAveragingTimes(averagingTimes);
}

// A colour record also takes the averaging mode and the integration mode.
inline void CopyColorSettings(MX_SDK::MXSDK& sdk, MX_SDK::ColorMeasureData& record)
{
    CopySettings(sdk, record);
    int averagingMode = 0;
    sdk.getAveragingMode(averagingMode);
    record.setAveragingMode(averagingMode);
    int integrationMode = 0;
    sdk.getIntegrationMode(integrationMode);
    record.setIntegrationTime(integrationMode);
}

}  // namespace Chroma
