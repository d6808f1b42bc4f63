// The formatter is called from the GUI thread and from export tasks at once:
// its statics and the per-thread C locale must not race.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "TestSupport.h"
#include "core/Formatter.h"

using Chroma::Formatter;

// Four tasks format fixed numbers while the main thread rewrites both precision settings. The
// tasks only bump a counter, which is checked once after they have finished.
TEST(FormatterThreads, ExportTasksFormatWhileTheGuiChangesPrecision)
{
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0};
    std::vector<std::thread> tasks;
    for (int t = 0; t < 4; ++t) {
        tasks.emplace_back([&] {
            while (!stop) {
                // These three texts must come out the same whichever precision is set at that
                // moment.
                if (Utf8(Formatter::FormatByMaxNum(0.31234567, 6)) != "0.31235" ||
                    Utf8(Formatter::FormatByMaxNumExponential(0.00000123, 6)) != "1.23E-6" ||
                    Utf8(Formatter::GetDisplayDouble(1.23456)) != "1.2346")
                    ++wrong;
                // The writer cycles through 0.05, 0.5 and 2, so one of three complete formats is
                // right at any moment.
                const std::string precision = Utf8(Formatter::GetJEITASpeedPrecision());
                if (precision != "%.2F" && precision != "%.1F" && precision != "%.0F")
                    ++wrong;
                const int k = Formatter::GetPrecision(1.5);
                if (k != 4 && k != 5)
                    ++wrong;
            }
        });
    }
    for (int i = 0; i < 2000; ++i) {
        Formatter::SetJEITASpeedPrecision(i % 3 == 0 ? 0.05 : i % 3 == 1 ? 0.5 : 2);
        Formatter::SetPrecision(i % 2);
    }
    // Must come before the joins, since the tasks loop until they see it.
    stop = true;
    for (std::thread& t : tasks)
        t.join();
    Formatter::SetPrecision(0);
    Formatter::SetJEITASpeedPrecision(1);
    EXPECT_EQ(wrong, 0);
}
