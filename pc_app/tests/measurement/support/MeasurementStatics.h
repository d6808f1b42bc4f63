// Clears what the runs leave in the main window's statics: the result
// lists and stores, the run flags and the run in progress.
#pragma once

#include "mainwindow/FormMain.h"

namespace MeasurementTest {

inline void ResetMeasurementStatics()
{
    Chroma::FormMain::_MeasList.clear();
    Chroma::FormMain::_JEITAList.clear();
    Chroma::FormMain::_FMAList.clear();
    Chroma::FormMain::_WAVEFORMList.clear();
    Chroma::FormMain::_VRRList.clear();
    Chroma::FormMain::_VRRCount.clear();
    Chroma::FormMain::_VRRGraphHistory.clear();
    Chroma::FormMain::_VRRGraphHistoryDrops = 0;
    Chroma::FormMain::_JEITAListFrequencies.clear();
    Chroma::FormMain::_currentVRRSelection = -1;
    Chroma::FormMain::_latestVRRSelection = -1;
    Chroma::FormMain::_SingleFlg = false;
    Chroma::FormMain::_ContinueFlg = false;
    Chroma::FormMain::_IntervalFlg = false;
    Chroma::FormMain::_PackageFlg = false;
    Chroma::FormMain::_isMeasureThreadFinished = true;
    Chroma::FormMain::_intervalCurrentCount = 0;
    Chroma::FormMain::_intervalCurrentSubCount = 0;
    Chroma::FormMain::EndRunSerial();
}

}  // namespace MeasurementTest
