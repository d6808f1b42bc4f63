// The stepping of a gamma run without a display: the levels of a colour in
// order, the colour on the screen before each measurement (painted by a
// second thread standing for the GUI thread), the settling sleeps, the
// ends of a colour that does not complete, and a run over the lists.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "gamma/GammaSteps.h"

namespace {

using Chroma::GammaRgb;
using Chroma::GammaStepHooks;
using Chroma::GammaSteps;

// A "GUI thread" that applies the colours the worker asks for, one request
// at a time, and a screen that the measurements read.
class Screen {
public:
    Screen() : m_thread([this] { Serve(); }) {}
    // Ends the serving thread and waits for it; colours still queued at that point are dropped,
    // because `Serve` looks at the quit flag before the queue.
    ~Screen()
    {
        {
            // The inner scope releases the mutex before the join. `Serve` must take it again to
            // leave its wait, so joining with it held would never return.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }
    // The worker side: asks, then waits until the colour is shown.
    bool Show(GammaRgb colour)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Requests are served first in, first out, so a count is enough to recognise one's own:
        // the second request gets ticket 2 and is on the screen once `m_done` reaches 2.
        const uint64_t ticket = ++m_asked;
        m_requests.push_back(colour);
        m_changed.notify_all();
        // The wait gives up the mutex so that `Serve` can work, and the limit turns a stuck screen
        // into a false result instead of a hung test.
        if (!m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_done >= ticket; }))
            return false;
        return true;
    }
    GammaRgb Shown()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }

private:
    void Serve()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            // The predicate covers a request or a quit that was set before this thread began to
            // wait, whose notification would otherwise be missed.
            m_changed.wait(lock, [&] { return m_quit || !m_requests.empty(); });
            if (m_quit)
                return;
            // The colour is stored before the count goes up, all under one lock, so a caller
            // released by its ticket finds its own colour in `Shown`.
            m_shown = m_requests.front();
            m_requests.pop_front();
            ++m_done;
            // One condition variable serves both directions, requests and completions, hence
            // waking all waiters and letting each check its own predicate.
            m_changed.notify_all();
        }
    }

    // Guards every field below except the thread itself.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<GammaRgb> m_requests;
    GammaRgb m_shown;
    uint64_t m_asked = 0;
    uint64_t m_done = 0;
    bool m_quit = false;
    // Declared last because members are built in order: `Serve` starts running at once and uses
    // the mutex, the condition variable and the queue.
    std::thread m_thread;
};

// Stands in for the window and the instrument: its hooks record what the stepping does, and its
// flags let a test end a colour part way.
struct Bench {
    Screen screen;
    std::atomic<bool> windowShown{true};
    std::atomic<bool> interrupted{false};
    std::vector<int> sleeps;
    std::vector<GammaRgb> measuredUnder;
    std::vector<int> delivered;
    // Called before each measurement with its index; may change the bench.
    std::function<int(int)> beforeMeasure = [](int) { return 0; };

    // The hooks capture `this`, so the bench must outlive every call made through them.
    GammaStepHooks Hooks()
    {
        GammaStepHooks h;
        h.colourWindowShown = [this] { return windowShown.load(); };
        h.interrupted = [this] { return interrupted.load(); };
        h.showColour = [this](GammaRgb c) { return screen.Show(c); };
        // Sleeps are only noted down, so even the longest wait costs a test no time.
        h.sleep = [this](int ms) { sleeps.push_back(ms); };
        h.measure = [this](MX_SDK::ColorMeasureData& d) {
            const GammaRgb shown = screen.Shown();
            measuredUnder.push_back(shown);
            // The luminance is the sum of the channels shown, which ties a record to its colour:
            // green at 127 reads 127, white at 255 reads 765.
            d.setY(shown.r + shown.g + shown.b);
            // The index counts from 0 and the colour is already recorded by now, so a change made
            // to the bench here takes effect after this measurement's reading. The returned value
            // becomes the result of the measurement.
            return beforeMeasure(static_cast<int>(measuredUnder.size()) - 1);
        };
        h.deliver = [this](const MX_SDK::ColorMeasureData& d) { delivered.push_back(d.mTone); };
        return h;
    }
};

TEST(GammaSteps, EveryLevelIsMeasuredUnderItsOwnColourInOrder)
{
    Bench bench;
    std::vector<MX_SDK::ColorMeasureData> list;
    ASSERT_TRUE(GammaSteps::StepColour(bench.Hooks(), MX_SDK::ICIr_Green, 16, 0, MX_SDK::ColorMeasureData(), list));
    // 16 tones give 17 levels, black first and then the top of each step: 0, 15, 31 and so on up
    // to 16 x 16 - 1 = 255.
    std::vector<int> levels;
    for (int i = 0; i <= 16; ++i)
        levels.push_back(i == 0 ? 0 : 16 * i - 1);
    ASSERT_EQ(list.size(), levels.size());
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].mTone, levels[i]);
        EXPECT_EQ(bench.measuredUnder[i], (GammaRgb{0, static_cast<unsigned char>(levels[i]), 0}))
            << "level " << levels[i] << " measured under another colour";
        // Only the green channel is lit, so the sum of the channels equals the level itself.
        EXPECT_DOUBLE_EQ(list[i].getY(), levels[i]);
    }
    EXPECT_EQ(bench.delivered, levels) << "each result handed on once, in order";
}

TEST(GammaSteps, SettlingFollowsTheWaitTime)
{
    struct Case {
        long wait;
        std::vector<int> firstLevel, laterLevel;
    };
    // A wait of 999 means 9990 ms, cut into slices of at most 100 ms: 99 full ones and a last one
    // of 90.
    std::vector<int> slices999(99, 100);
    slices999.push_back(90);
    // Each unit of wait is 10 ms, so 25 gives 250 ms as 100, 100 and 50. With a wait of 0 the
    // first level still settles for 100 ms and the later ones not at all.
    const Case cases[] = {
        {0, {100}, {}},
        {5, {50}, {50}},
        {10, {100}, {100}},
        {25, {100, 100, 50}, {100, 100, 50}},
        {999, slices999, slices999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wait);
        Bench bench;
        std::vector<MX_SDK::ColorMeasureData> list;
        ASSERT_TRUE(GammaSteps::StepColour(bench.Hooks(), MX_SDK::ICIr_White, 16, c.wait, {}, list));
        // The first level's sleeps come once, then the later pattern 16 times: a wait of 25 gives
        // 3 x 17 = 51 sleeps in total.
        std::vector<int> expected = c.firstLevel;
        for (int i = 1; i <= 16; ++i)
            expected.insert(expected.end(), c.laterLevel.begin(), c.laterLevel.end());
        EXPECT_EQ(bench.sleeps, expected);
    }
}

TEST(GammaSteps, AColourThatDoesNotCompleteKeepsOnlyWhatWasMeasured)
{
    struct Case {
        const char* name;
        std::function<void(Bench&, int)> atMeasurement;  // index of the measurement
        int failAt;                                      // result not 0 here; -1 none
        size_t kept;
    };
    // Closing the window or losing the instrument during a measurement still keeps that
    // measurement: hidden at index 2 leaves 3 records, interrupted at index 4 leaves 5. A failed
    // measurement is not kept, so failing at index 6 leaves the 6 before it.
    const Case cases[] = {
        {"the colour window closed after the third level", [](Bench& b, int i) { b.windowShown = i < 2; }, -1, 3},
        {"the instrument lost after the fifth", [](Bench& b, int i) { b.interrupted = i >= 4; }, -1, 5},
        {"a failed measurement", nullptr, 6, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bench bench;
        bench.beforeMeasure = [&](int i) {
            // The failed measurement case has no action, and calling an empty `std::function`
            // would throw.
            if (c.atMeasurement)
                c.atMeasurement(bench, i);
            return i == c.failAt ? 307 : 0;
        };
        std::vector<MX_SDK::ColorMeasureData> list;
        EXPECT_FALSE(GammaSteps::StepColour(bench.Hooks(), MX_SDK::ICIr_Red, 16, 10, {}, list));
        EXPECT_EQ(list.size(), c.kept);
        EXPECT_EQ(bench.delivered.size(), c.kept) << "nothing measured is lost";
    }
}

TEST(GammaSteps, TwoHundredFiftySixTonesAreTheLevelsZeroTo255)
{
    Bench bench;
    std::vector<MX_SDK::ColorMeasureData> list;
    ASSERT_TRUE(GammaSteps::StepColour(bench.Hooks(), MX_SDK::ICIr_Blue, 256, 0, {}, list));
    // Here the tone count equals the number of levels, with no extra one for black as with 16
    // tones, which give 17.
    ASSERT_EQ(list.size(), 256u);
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(list[i].mTone, i);
}

TEST(GammaSteps, CalibrationPairsAndLevelColours)
{
    // Indexed by the colour's number; each row holds the expected first and second value.
    const int pairs[4][2] = {{0, 0}, {1, 0}, {2, 2}, {3, 1}};
    for (int c = 0; c < 4; ++c) {
        // Starting from -1, which no row contains, shows up a value the call leaves unset.
        int first = -1, second = -1;
        GammaSteps::CalibrationPair(static_cast<MX_SDK::ICIr>(c), first, second);
        EXPECT_EQ(first, pairs[c][0]);
        EXPECT_EQ(second, pairs[c][1]);
    }
    EXPECT_EQ(GammaSteps::LevelColour(MX_SDK::ICIr_Red, 15), (GammaRgb{15, 0, 0}));
    EXPECT_EQ(GammaSteps::LevelColour(MX_SDK::ICIr_White, 255), (GammaRgb{255, 255, 255}));
}

}  // namespace

// A whole run over the lists: which colours are measured, which lists keep
// their records and where the run ends when a colour cannot start or a
// measurement fails.
TEST(GammaSteps, ARunFillsTheListsOfTheSelectedColoursUntilOneFails)
{
    // `kept` is compared only for colours listed in `started`; a colour never reached must still
    // have its earlier record.
    struct Case {
        const char* name;
        std::array<bool, 4> colours;
        int refusedStart;   // the colour whose start fails, -1 none
        int failedMeasure;  // the measurement (counted over the run) that fails, -1 none
        bool completed;
        std::array<size_t, 4> kept;
        std::vector<int> started;
    };
    constexpr size_t n = 5;  // tone count 4: levels 0, 63, 127, 191, 255
    // Measurements are numbered across colours: red takes 0 to 4, so n + 2 = 7 is green's third.
    // Green then keeps nothing, although two of its levels were measured, while red's finished
    // list stays.
    const Case cases[] = {
        {"every colour", {true, true, true, true}, -1, -1, true, {n, n, n, n}, {0, 1, 2, 3}},
        {"red and white", {true, false, false, true}, -1, -1, true, {n, 0, 0, n}, {0, 3}},
        {"green cannot start", {true, true, true, true}, 1, -1, false, {n, 0, 0, 0}, {0, 1}},
        {"the third green level fails",
         {true, true, true, true},
         -1,
         static_cast<int>(n) + 2,
         false,
         {n, 0, 0, 0},
         {0, 1}},
        {"the first measurement fails", {false, false, true, false}, -1, 0, false, {0, 0, 0, 0}, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::array<Chroma::ResultList<MX_SDK::ColorMeasureData>, 4> lists{
            {Chroma::ResultList<MX_SDK::ColorMeasureData>(256), Chroma::ResultList<MX_SDK::ColorMeasureData>(256),
             Chroma::ResultList<MX_SDK::ColorMeasureData>(256), Chroma::ResultList<MX_SDK::ColorMeasureData>(256)}};
        // An earlier run's records, which every measured colour replaces.
        for (auto& list : lists)
            list.Append(MX_SDK::ColorMeasureData());
        Chroma::GammaRunParameters params;
        params.toneCount = 4;
        params.waitTime = 0;
        params.colours = c.colours;
        int measured = 0;
        std::vector<int> delivered;
        GammaStepHooks hooks;
        hooks.colourWindowShown = [] { return true; };
        hooks.interrupted = [] { return false; };
        hooks.showColour = [](GammaRgb) { return true; };
        hooks.sleep = [](int) {};
        // The counter goes up on a failing call too, and the comparison uses its value before the
        // increment, so the first measurement is 0 and -1 never matches.
        hooks.measure = [&](MX_SDK::ColorMeasureData&) { return measured++ == c.failedMeasure ? 215 : 0; };
        hooks.deliver = [&](const MX_SDK::ColorMeasureData& d) { delivered.push_back(d.mTone); };
        std::vector<int> started;
        const bool completed = GammaSteps::MeasureColours(
            hooks, params,
            [&](MX_SDK::ICIr colour, MX_SDK::ColorMeasureData& record) {
                // Noted before the answer is given, so a colour whose start is refused still
                // counts as started.
                started.push_back(colour);
                // A tone that is no real level: the lists can only match the expected levels if
                // the stepping sets the tone of each record itself.
                record.mTone = -1;
                return colour != c.refusedStart;
            },
            lists);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(started, c.started);
        for (size_t colour = 0; colour < 4; ++colour) {
            const bool measuredColour =
                std::find(started.begin(), started.end(), static_cast<int>(colour)) != started.end();
            // A colour that was not started still holds the single record put in above. A refused
            // one expects 0, so its old record must be gone even though nothing was measured.
            const size_t expected = measuredColour ? c.kept[colour] : 1;
            EXPECT_EQ(lists[colour].Size(), expected) << "colour " << colour;
            if (measuredColour && c.kept[colour] == n) {
                std::vector<int> tones;
                for (const auto& r : lists[colour].Copy())
                    tones.push_back(r.mTone);
                EXPECT_EQ(tones, (std::vector<int>{0, 63, 127, 191, 255})) << "colour " << colour;
            }
        }
        // Every level measured is delivered once, a failed one's too early
        // levels before their list went, the failed measurement never.
        EXPECT_EQ(delivered.size(), static_cast<size_t>(measured - (c.failedMeasure >= 0 ? 1 : 0)));
    }
}
