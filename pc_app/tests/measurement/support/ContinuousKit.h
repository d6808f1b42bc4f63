// Continuous runs in the window tests: one helper starts and stops a run as
// the measure button's dispatcher does once its checks have passed, and
// another waits until a stop has come back.
#pragma once

#include <gtest/gtest.h>

#include "mainwindow/FormMain.h"

namespace MeasurementTest {

// Starts the continuous run on the selected tab (run flag clear: the
// controls greyed with code 3 and the remembered per-measurement code reset
// first) or stops it (flag set): the measure button and the data-view tab
// buttons enabled, then the tab's continuous routine. The mode is
// continuous from the first call on.
void ToggleContinuous(Chroma::FormMain* window);
// Waits until the run has produced at least n results (20 s at most).
::testing::AssertionResult WaitForResults(Chroma::FormMain* window, long n);
// The run has ended and the window is idle again.
void ExpectContinuousIdle(Chroma::FormMain* window);

}  // namespace MeasurementTest
