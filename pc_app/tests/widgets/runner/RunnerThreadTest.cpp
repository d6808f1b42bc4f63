// The runner with no application object at all (as in a program's
// start-up before wxWidgets runs): it only waits, hands back what the task
// wrote and returned, and raises the task's exception; the yield does
// nothing. Built for the ThreadSanitizer run as well.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/YieldEvents.h"

namespace {

using std::chrono::milliseconds;

TEST(RunnerThreadTest, WithoutAnApplicationTheCallWaitsAndHandsBackTheTasksWork)
{
    ASSERT_EQ(wxTheApp, nullptr);
    std::vector<int> filled;
    const auto start = std::chrono::steady_clock::now();
    const int result = Chroma::RunAsyncAndYieldWhileWaiting([&filled] {
        std::this_thread::sleep_for(milliseconds(150));
        for (int i = 0; i < 1000; ++i)
            filled.push_back(i);
        return int(filled.size());
    });
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(150));
    EXPECT_EQ(result, 1000);
    ASSERT_EQ(filled.size(), 1000u);
    EXPECT_EQ(filled.back(), 999);

    EXPECT_THROW(Chroma::RunAsyncAndYieldWhileWaiting([] {
                     std::this_thread::sleep_for(milliseconds(100));
                     throw std::out_of_range("channel");
                 }),
                 std::out_of_range);
}

TEST(RunnerThreadTest, WithoutAnApplicationNoFormYields)
{
    for (const Chroma::YieldForm form :
         {Chroma::YieldForm::AllButThread, Chroma::YieldForm::Safe, Chroma::YieldForm::TimerOnly})
        EXPECT_FALSE(Chroma::YieldEvents(form));
}

TEST(RunnerThreadTest, TheFormsLetThroughTheirCategories)
{
    const struct {
        Chroma::YieldForm form;
        long categories;
    } cases[] = {
        // The runner's mask: every category but thread events.
        {Chroma::YieldForm::AllButThread, 111},
        {Chroma::YieldForm::Safe, wxEVT_CATEGORY_UI | wxEVT_CATEGORY_SOCKET | wxEVT_CATEGORY_TIMER |
                                      wxEVT_CATEGORY_UNKNOWN | wxEVT_CATEGORY_CLIPBOARD},
        {Chroma::YieldForm::TimerOnly, wxEVT_CATEGORY_TIMER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.form));
        EXPECT_EQ(Chroma::YieldCategories(c.form), c.categories);
    }
}

}  // namespace
