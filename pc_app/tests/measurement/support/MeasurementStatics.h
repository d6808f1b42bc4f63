// Clears what the runs leave behind in a session without a window: the
// result lists and stores, the run flags and the run in progress.
#pragma once

#include "measurement/MeasurementSession.h"

namespace MeasurementTest {

inline void ResetMeasurementSession(Chroma::MeasurementSession& session)
{
    session.MeasList.Clear();
    session.JEITAList.Clear();
    session.FMAList.Clear();
    session.WAVEFORMList.Clear();
    session.VRRList.Update([](auto& list, Chroma::VrrStores& stores) {
        list.clear();
        stores = Chroma::VrrStores();
    });
    session.JEITAList.Update([](auto&, std::vector<double>& frequencies) { frequencies.clear(); });
    session._currentVRRSelection = -1;
    session._latestVRRSelection = -1;
    session.SingleFlg = false;
    session.ContinueFlg = false;
    session.IntervalFlg = false;
    session.PackageFlg = false;
    session._isMeasureThreadFinished = true;
    session._intervalCurrentCount = 0;
    session._intervalCurrentSubCount = 0;
    session.EndRunSerial();
}

}  // namespace MeasurementTest
