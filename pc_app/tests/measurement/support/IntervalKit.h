// Interval runs of the main window in the tests: started and stopped as the
// measure button's dispatcher does once its checks have passed, so that a
// test reaches the run itself.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mainwindow/FormMain.h"

namespace MeasurementTest {

// What the parameter check leaves for count and seconds on the selected tab
// (the run continues the grid's rows, or starts at 0 when the list is to be
// cleared), then the dispatcher's start: the controls greyed with code 4,
// the measure button as the stop button, the data-view buttons enabled,
// the remembered per-measurement code reset, the tab's toggle.
void StartInterval(Chroma::FormMain* window, long count, long seconds, bool clearList = false);
// The dispatcher's stop: the toggle of the first selected tab, then the
// controls given back with code 4.
void StopInterval(Chroma::FormMain* window);
// Runs the loop as the main loop does (thread events outside any yield,
// so that a handler that yields is not nested in the test's own yield)
// until condition holds; a failure naming what was awaited after deadline.
::testing::AssertionResult RunLoopUntil(const std::function<bool()>& condition, const std::string& what,
                                        std::chrono::milliseconds deadline = std::chrono::seconds(10));
// A run of count at 0 s on the tab (selected first, its list cleared),
// awaited to its end; a box shown meanwhile fails the test.
::testing::AssertionResult RunIntervalToEnd(Chroma::FormMain* window, Chroma::MainTab tab, long count,
                                            std::chrono::milliseconds deadline);
// Every record of list measured after the one before it.
template <class Record>
void ExpectInMeasuredOrder(const std::vector<Record>& list)
{
    for (size_t i = 1; i < list.size(); ++i)
        ASSERT_LE(list[i - 1].getEndMeasureTime(), list[i].getStartMeasureTime()) << i;
}
// Waits until the run has ended (run flag clear, no worker left).
::testing::AssertionResult WaitForIntervalEnd(Chroma::FormMain* window, std::chrono::milliseconds deadline);
// The run has ended and the window is idle: run flag, workers, serial,
// information box, refresh timers, the measure button and the count.
void ExpectIntervalIdle(Chroma::FormMain* window);
// A measurement command of the simulated instruments' colour and FMA
// measurements.
bool IsMeasureCommand(const std::string& command);
// Rows of the selected tab's grid.
int GridRows(Chroma::FormMain* window);

}  // namespace MeasurementTest
