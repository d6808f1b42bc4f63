// Clears what the runs leave behind: in a session without a window the
// result lists and stores, the run flags and the run in progress; in the
// main window's statics the VRR graph history.
#pragma once

#include "mainwindow/FormMain.h"
#include "measurement/MeasurementSession.h"

namespace MeasurementTest {

inline void ResetMeasurementStatics() { Chroma::FormMain::_VRRGraphHistory.clear(); }

inline void ResetMeasurementSession(Chroma::MeasurementSession& session)
{
    session._MeasList.clear();
    session._JEITAList.clear();
    session._FMAList.clear();
    session._WAVEFORMList.clear();
    session._VRRList.clear();
    session._VRRCount.clear();
    session._VRRGraphHistoryDrops = 0;
    session._JEITAListFrequencies.clear();
    session._currentVRRSelection = -1;
    session._latestVRRSelection = -1;
    session._SingleFlg = false;
    session._ContinueFlg = false;
    session._IntervalFlg = false;
    session._PackageFlg = false;
    session._isMeasureThreadFinished = true;
    session._intervalCurrentCount = 0;
    session._intervalCurrentSubCount = 0;
    session.EndRunSerial();
    ResetMeasurementStatics();
}

}  // namespace MeasurementTest
