// The stepping of a colour-volume run without a display: a second thread
// stands for the GUI thread, showing the next colour when a point's event
// arrives (or asking for a stop instead), and the measurements read the
// colour on that screen; the kinds posted, the points kept and the colour
// each was measured under show the hand-shake and every way a run ends.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "colourvolume/ColorVolumeSteps.h"

namespace {

using Chroma::ColorVolumeRunState;
using Chroma::ColorVolumeStepHooks;
using Chroma::ColorVolumeSteps;
using ColorVolume::ColorPatternData;

constexpr int kNewData = Chroma::ID_MSG_COLORVOLUME_NEW_DATA;
constexpr int kFinished = Chroma::ID_MSG_COLORVOLUME_FINISHED;
constexpr int kStopped = Chroma::ID_MSG_COLORVOLUME_STOPPED;

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The window's members, a screen, and the "GUI thread" that handles the
// run's events as the window does.
class Bench {
public:
    explicit Bench(ColorVolume::ColorPattern pattern, int delay)
    {
        params.colorPattern = ColorPatternData(pattern, 0, 255);
        params.delay = delay;
    }
    ~Bench()
    {
        if (m_gui.joinable())
            m_gui.join();
    }

    // Shows colour 0 and runs the steps on this thread, the GUI on another.
    int Run()
    {
        Show(0);
        m_gui = std::thread([this] { Serve(); });
        ColorVolumeRunState state{points, maxLv, measIndex, colorReady, failure};
        ColorVolumeStepHooks hooks;
        hooks.stopRequested = [this] { return stop.load(); };
        hooks.sleep = [this](int ms) { sleeps.push_back(ms); };
        hooks.measure = [this](MX_SDK::ColorVolumeMeasureData& d) {
            const Rgb shown = Screen();
            const int index = static_cast<int>(measuredUnder.size());
            measuredUnder.push_back(shown);
            asLevels.push_back({d.red, d.green, d.blue});
            d.setY(shown.r + shown.g + shown.b);
            return duringMeasure ? duringMeasure(index) : 0;
        };
        hooks.post = [this](int kind) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back(kind);
            m_changed.notify_all();
        };
        const int kind = ColorVolumeSteps::Run(hooks, state, params, MX_SDK::ColorVolumeMeasureData());
        m_gui.join();
        return kind;
    }

    // The stop of the hold button: colorReady first, then the request.
    void RequestStop()
    {
        colorReady = true;
        stop = true;
    }

    Rgb Colour(unsigned i) const
    {
        const wxColour c = params.colorPattern.GetColorOfIndex(i);
        return {c.Red(), c.Green(), c.Blue()};
    }
    unsigned Size() const { return params.colorPattern.GetColorPatternSize(); }

    Chroma::ColorVolumeRunParameters params;
    Chroma::ResultList<MX_SDK::ColorVolumeMeasureData> points{4096};
    std::atomic<double> maxLv{-1};
    std::atomic<int> measIndex{0};
    std::atomic<bool> colorReady{false};
    std::atomic<int> failure{-1};
    std::atomic<bool> stop{false};

    // Set before Run: what a measurement of that index does besides
    // reading the screen (its result is the measurement's).
    std::function<int(int index)> duringMeasure;
    // Set before Run: after this many points the GUI asks for a stop
    // instead of showing the next colour.
    int stopAfterPoints = -1;

    // Read after Run.
    std::vector<int> kinds;
    std::vector<Rgb> measuredUnder;
    std::vector<Rgb> asLevels;
    std::vector<int> sleeps;
    std::vector<size_t> pointsAtEvent;

private:
    void Show(unsigned index)
    {
        if (index < Size()) {
            std::lock_guard<std::mutex> screen(m_screenMutex);
            m_screen = Colour(index);
        }
        colorReady = true;
    }
    Rgb Screen()
    {
        std::lock_guard<std::mutex> lock(m_screenMutex);
        return m_screen;
    }
    void Serve()
    {
        for (;;) {
            int kind = 0;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return !m_events.empty(); });
                kind = m_events.front();
                m_events.pop_front();
            }
            kinds.push_back(kind);
            if (kind != kNewData)
                return;
            const size_t kept = points.Size();
            pointsAtEvent.push_back(kept);
            if (static_cast<int>(kept) == stopAfterPoints)
                RequestStop();
            else
                Show(static_cast<unsigned>(measIndex.load()));
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<int> m_events;
    std::mutex m_screenMutex;
    Rgb m_screen{-1, -1, -1};
    std::thread m_gui;
};

std::vector<int> Kinds(int points, int last)
{
    std::vector<int> kinds(static_cast<size_t>(points), kNewData);
    kinds.push_back(last);
    return kinds;
}

TEST(ColorVolumeSteps, EveryColourIsMeasuredOnceItIsShownInPatternOrderAfterItsDelay)
{
    struct Case {
        ColorVolume::ColorPattern pattern;
        int delay;
    };
    for (const Case& c : {Case{ColorVolume::PATTERN_8, 0}, Case{ColorVolume::PATTERN_26, 3}}) {
        SCOPED_TRACE(c.delay);
        Bench bench(c.pattern, c.delay);
        EXPECT_EQ(bench.Run(), kFinished);
        const unsigned n = bench.Size();
        EXPECT_EQ(bench.kinds, Kinds(static_cast<int>(n), kFinished));
        ASSERT_EQ(bench.points.Size(), n);
        ASSERT_EQ(bench.measuredUnder.size(), n);
        double brightest = 0;
        for (unsigned i = 0; i < n; ++i) {
            const Rgb colour = bench.Colour(i);
            EXPECT_EQ(bench.measuredUnder[i], colour) << "point " << i << " measured under another colour";
            EXPECT_EQ(bench.asLevels[i], colour) << "point " << i << " carries another colour's levels";
            const auto p = bench.points.Copy()[i];
            EXPECT_EQ((Rgb{p.red, p.green, p.blue}), colour);
            EXPECT_DOUBLE_EQ(p.getY(), colour.r + colour.g + colour.b);
            brightest = std::max(brightest, p.getY());
            EXPECT_EQ(bench.pointsAtEvent[i], i + 1) << "one event per point, after it is kept";
        }
        EXPECT_DOUBLE_EQ(bench.maxLv.load(), brightest);
        EXPECT_EQ(bench.measIndex.load(), static_cast<int>(n));
        EXPECT_EQ(bench.failure.load(), 0);
        EXPECT_EQ(bench.sleeps, std::vector<int>(n * static_cast<size_t>(c.delay), 10)) << "delay x 10 ms a point";
    }
}

TEST(ColorVolumeSteps, EachWayARunEndsKeepsWhatWasMeasuredAndNothingMore)
{
    struct Case {
        const char* name;
        int stopAfterPoints;    // the GUI asks for a stop instead of the next colour
        int stopDuringMeasure;  // a stop arrives during this measurement
        int failAt;             // this measurement fails with 215
        int measured, kept, lastKind, failure;
    };
    const Case cases[] = {
        {"stop while the next colour is awaited", 3, -1, -1, 3, 3, kStopped, 0},
        {"stop during a measurement", -1, 4, -1, 5, 5, kStopped, 0},
        {"stop during the last measurement", -1, 7, -1, 8, 8, kFinished, 0},
        {"a measurement that fails", -1, -1, 2, 3, 2, kStopped, 215},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench(ColorVolume::PATTERN_8, 0);
        bench.stopAfterPoints = c.stopAfterPoints;
        bench.duringMeasure = [&](int index) {
            if (index == c.stopDuringMeasure)
                bench.RequestStop();
            return index == c.failAt ? 215 : 0;
        };
        EXPECT_EQ(bench.Run(), c.lastKind);
        EXPECT_EQ(bench.measuredUnder.size(), static_cast<size_t>(c.measured));
        ASSERT_EQ(bench.points.Size(), static_cast<size_t>(c.kept));
        EXPECT_EQ(bench.kinds, Kinds(c.kept, c.lastKind)) << "each kept point announced, then the end";
        for (size_t i = 0; i < bench.measuredUnder.size(); ++i)
            EXPECT_EQ(bench.measuredUnder[i], bench.Colour(static_cast<unsigned>(i))) << "point " << i;
        EXPECT_EQ(bench.failure.load(), c.failure);
    }
}

}  // namespace
