// A gamma run and a colour-volume run of the session without their windows,
// against the simulated instrument: the worker appends to the session's
// lists while another thread takes them as the windows and the colour list
// do (whole copies, sizes, ranges from the last handed-over point). Every
// read is whole and in order, nothing is lost or doubled, and under
// ThreadSanitizer no access races.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "WrapperBench.h"
#include "colourvolume/ColorPatternData.h"
#include "colourvolume/ColorVolumeSteps.h"
#include "core/Calculation.h"
#include "gamma/GammaSteps.h"
#include "measurement/MeasurementSession.h"

namespace {

using Chroma::MeasurementSession;
using namespace std::chrono_literals;

// Each test turns this into one absolute end time before its reader loop starts, so it bounds the
// whole run rather than each single wait.
constexpr auto kDeadline = 30s;

// Opens the simulated MX-7 ready to measure.
void OpenInstrument(wrapbench::Bench& bench)
{
    // ASSERT macros return from the function they stand in, which is why this helper has to return
    // void.
    ASSERT_EQ(bench.Open(), 0) << bench.Dump();
    if (!bench.sdk->isProbeZeroCalibrated()) {
        ASSERT_EQ(bench.sdk->CalZero(false), 0) << bench.Dump();
    }
}

// The tones of a list in the order measured are the first levels of the
// run's tone count, each once.
std::string CheckTones(const std::vector<MX_SDK::ColorMeasureData>& list, const std::vector<int>& levels)
{
    // Comparing the sizes first keeps levels[i] in range below. A shorter list passes if it is a
    // prefix, so the check also works in mid-run: five records are compared with the first five
    // levels only.
    if (list.size() > levels.size())
        return "more records than levels: " + std::to_string(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].mTone != levels[i])
            return "record " + std::to_string(i) + " has tone " + std::to_string(list[i].mTone);
    return "";
}

// The run has its own worker thread while the test thread plays the reader. Checks made during the
// run accept any growing prefix; the full counts are compared only after the join.
TEST(SubWindowRuns, AGammaRunFillsTheSessionListsWhileAReaderTakesThem)
{
    wrapbench::Bench bench(wrapbench::OneProbeBody(), wrapbench::Link::Tcp);
    OpenInstrument(bench);
    MeasurementSession session;

    Chroma::GammaRunParameters params;
    params.toneCount = 16;
    params.waitTime = 0;
    // The third colour is off, so that its list has to stay empty while the other three fill.
    params.colours = {true, true, false, true};
    const std::vector<int> levels = Chroma::Calculation::ResulStep(params.toneCount);

    std::atomic<int> delivered{0};
    Chroma::GammaStepHooks hooks;
    hooks.colourWindowShown = [] { return true; };
    hooks.interrupted = [] { return false; };
    hooks.showColour = [](Chroma::GammaRgb) { return true; };
    hooks.sleep = [](int) {};
    hooks.measure = [&bench](MX_SDK::ColorMeasureData& data) {
        long ms = 0;
        return bench.sdk->Measure(data, ms);
    };
    hooks.deliver = [&delivered](const MX_SDK::ColorMeasureData&) { ++delivered; };
    // Gives the record the averaging mode read back from the instrument, and returns true for each
    // colour.
    const auto startColour = [&bench](MX_SDK::ICIr, MX_SDK::ColorMeasureData& record) {
        int averaging = 0;
        bench.sdk->getAveragingMode(averaging);
        record.setAveragingMode(averaging);
        return true;
    };

    std::atomic<bool> ended{false};
    bool completed = false;
    std::thread worker([&] {
        // completed is a plain bool: the worker writes it before setting ended, and the test reads
        // it only after the join.
        completed = Chroma::GammaSteps::MeasureColours(hooks, params, startColour, session.gammaLists);
        ended = true;
    });

    // The reader: what the gamma window's graphs and writer and the colour
    // list's grid take of the lists during a run.
    std::string fault;
    std::vector<size_t> lastSizes(4, 0);
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    // Leaves at the first fault, at the end of the run or at the deadline. Records added after the
    // last pass are covered by the copy taken after the join.
    while (fault.empty() && !ended && std::chrono::steady_clock::now() < until) {
        const std::vector<std::vector<MX_SDK::ColorMeasureData>> lists = session.GammaListsCopy();
        for (size_t c = 0; c < lists.size() && fault.empty(); ++c) {
            fault = CheckTones(lists[c], levels);
            // A list may stay the same or grow between two passes: 5 then 5 passes, 5 then 4 is a
            // loss.
            if (lists[c].size() < lastSizes[c])
                fault = "colour " + std::to_string(c) + " lost records during the run";
            lastSizes[c] = lists[c].size();
            // Asked after the copy was taken, so the worker may have added to the list meanwhile:
            // with 5 records in the copy a size of 6 is right and 4 is a fault.
            const size_t size = session.gammaLists[c].Size();
            if (size < lists[c].size())
                fault = "a size below an earlier copy's";
            // The test for an empty list keeps size - 1 from wrapping round. With a size of 6 this
            // asks for one record from index 5, which must still be there because the list only
            // grows during the run.
            if (size > 0 && session.gammaLists[c].Range(size - 1, 1).size() != 1)
                fault = "the last record missing from its range";
        }
        // The answer is not used; the call adds one more kind of read alongside the worker's
        // appends.
        session.IsGammaListEmpty();
    }
    // Comes before the first ASSERT, since leaving the test with a joinable std::thread would
    // terminate the program.
    worker.join();
    ASSERT_TRUE(ended.load()) << "the run did not end within " << kDeadline.count() << " s";
    EXPECT_EQ(fault, "");
    EXPECT_TRUE(completed) << bench.Dump();

    const std::vector<std::vector<MX_SDK::ColorMeasureData>> lists = session.GammaListsCopy();
    const size_t perColour = levels.size();
    const size_t expected[] = {perColour, perColour, 0, perColour};
    for (size_t c = 0; c < 4; ++c) {
        SCOPED_TRACE("colour " + std::to_string(c));
        // CheckTones accepts a list that is too short, so the size needs its own comparison.
        EXPECT_EQ(lists[c].size(), expected[c]);
        EXPECT_EQ(CheckTones(lists[c], levels), "");
    }
    EXPECT_EQ(delivered.load(), static_cast<int>(3 * perColour)) << "each result delivered once";
}

// The run's events as the window's handler gets them.
class EventQueue {
public:
    void Post(int kind)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(kind);
        m_changed.notify_all();
    }
    // The next event, or -1 at the deadline.
    int Next(std::chrono::steady_clock::time_point until)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate lets an event posted before the wait be taken at once and ignores wake-ups
        // without one. -1 comes back only if the queue is still empty at the deadline.
        if (!m_changed.wait_until(lock, until, [this] { return !m_events.empty(); }))
            return -1;
        const int kind = m_events.front();
        m_events.pop_front();
        return kind;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int> m_events;
};

// The worker posts an event for new points, and the test thread answers by taking them and setting
// colourReady. At the end the points taken piece by piece must match the pattern in number and
// order.
TEST(SubWindowRuns, AColourVolumeRunFillsTheSessionListWhileTheWindowHandsItsPointsOver)
{
    wrapbench::Bench bench(wrapbench::OneProbeBody(), wrapbench::Link::Tcp);
    OpenInstrument(bench);
    MeasurementSession session;

    Chroma::ColorVolumeRunParameters params;
    params.colorPattern = ColorVolume::ColorPatternData(ColorVolume::PATTERN_26, 0, 255);
    params.delay = 0;
    std::atomic<double> maxLv{-1};
    std::atomic<int> index{0};
    std::atomic<bool> colourReady{true};
    // Starts at -1 so that the final comparison with 0 cannot pass on a value the run never wrote.
    std::atomic<int> failure{-1};
    Chroma::ColorVolumeRunState state{session.colourVolumePoints, maxLv, index, colourReady, failure};
    EventQueue events;
    Chroma::ColorVolumeStepHooks hooks;
    hooks.stopRequested = [] { return false; };
    hooks.sleep = [](int) {};
    hooks.measure = [&bench](MX_SDK::ColorVolumeMeasureData& data) {
        long ms = 0;
        return bench.sdk->Measure(data, ms);
    };
    hooks.post = [&events](int kind) { events.Post(kind); };

    int lastKind = -1;
    std::thread worker(
        [&] { lastKind = Chroma::ColorVolumeSteps::Run(hooks, state, params, MX_SDK::ColorVolumeMeasureData()); });

    // The window's GUI thread: each announced point taken from where the
    // last hand-over ended, the next colour shown, a copy for the views.
    std::vector<MX_SDK::ColorVolumeMeasureData> handedOver;
    std::string fault;
    int finished = -1;
    const auto until = std::chrono::steady_clock::now() + kDeadline;
    while (fault.empty() && finished < 0) {
        const int kind = events.Next(until);
        if (kind < 0) {
            fault = "no event within the deadline";
            break;
        }
        // Any other kind ends the loop and is kept, so that an unexpected ending shows up in the
        // comparison with the finished code below.
        if (kind != Chroma::ID_MSG_COLORVOLUME_NEW_DATA) {
            finished = kind;
            break;
        }
        // The number of points already held is the index of the next one: with 3 held, the range
        // starts at index 3. It is fetched once before the loop body runs, so the push_back does
        // not shift it.
        for (const auto& point : session.colourVolumePoints.Range(handedOver.size(), session.kColourVolumePoints))
            handedOver.push_back(point);
        const std::vector<MX_SDK::ColorVolumeMeasureData> copy = session.colourVolumePoints.Copy();
        if (copy.size() < handedOver.size())
            fault = "a copy shorter than the points handed over";
        // Set only after the new points have been taken, standing for the next colour being on the
        // screen.
        colourReady = true;
    }
    // A loop left at the deadline has not set the flag for the last point, so it is set here
    // before the join.
    if (!fault.empty())
        colourReady = true;
    worker.join();
    EXPECT_EQ(fault, "");
    EXPECT_EQ(finished, Chroma::ID_MSG_COLORVOLUME_FINISHED) << bench.Dump();
    EXPECT_EQ(lastKind, Chroma::ID_MSG_COLORVOLUME_FINISHED);

    // Picks up points that were added but not yet taken when the loop ended; the worker has
    // finished, so nothing follows them.
    for (const auto& point : session.colourVolumePoints.Range(handedOver.size(), session.kColourVolumePoints))
        handedOver.push_back(point);
    const unsigned size = params.colorPattern.GetColorPatternSize();
    // An ASSERT because the loop below indexes handedOver up to size.
    ASSERT_EQ(handedOver.size(), size) << "points lost or doubled";
    for (unsigned i = 0; i < size; ++i) {
        const wxColour colour = params.colorPattern.GetColorOfIndex(i);
        EXPECT_EQ((std::vector<int>{handedOver[i].red, handedOver[i].green, handedOver[i].blue}),
                  (std::vector<int>{colour.Red(), colour.Green(), colour.Blue()}))
            << "point " << i << " out of order";
    }
    EXPECT_EQ(failure.load(), 0);
}

}  // namespace
