// Zero calibration of a set of three instruments: shutters, the dated
// command, the retry without the date after ER10, and the shutters opened
// again whatever failed.
#include <algorithm>

#include "RootBench.h"

namespace {

using namespace rootbench;

bool StartsWith(const std::string& text, const std::string& start) { return text.compare(0, start.size(), start) == 0; }

// The calibration commands an instrument received ("DMT" and "ZRC"), the
// dated form shortened to its first field and "date".
std::vector<std::string> Calibration(const Instrument& in)
{
    std::vector<std::string> seen;
    for (const std::string& c : in.Commands()) {
        if (StartsWith(c, "ZRC,") && c.size() > 5)
            seen.push_back(c.substr(0, 5) + ",date");
        else if (StartsWith(c, "ZRC") || StartsWith(c, "DMT"))
            seen.push_back(c);
    }
    return seen;
}

class CalZeroSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(b.ConnectBodies(3));
        set = b.Set();
        for (auto& in : b.instruments)
            in->Clear();
    }
    Bench b;
    MXSDK2MxsImpl* set = nullptr;
};

TEST_F(CalZeroSet, DatedCommandAndTheRetryWithoutTheDateAfterER10)
{
    b.instruments[1]->sim->InjectFor("ZRC,0,*", mxsim::Fault::Er(10), 1);
    EXPECT_EQ(set->CalZero(), 0);
    const std::vector<std::string> plain = {"DMT,1,0", "ZRC,0,date", "DMT,1,1"};
    const std::vector<std::string> retried = {"DMT,1,0", "ZRC,0,date", "ZRC,0", "DMT,1,1"};
    EXPECT_EQ(Calibration(*b.instruments[0]), plain);
    EXPECT_EQ(Calibration(*b.instruments[1]), retried);
    EXPECT_EQ(Calibration(*b.instruments[2]), plain);
    // The dated command carries today's date and the time.
    const std::string dated = b.instruments[0]->Commands()[1];
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char today[64];
    std::snprintf(today, sizeof today, "ZRC,0,%04d,%02d,%02d,", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    EXPECT_TRUE(StartsWith(dated, today)) << dated;
}

TEST_F(CalZeroSet, ShutterFlagChoosesTheStepsAndTheCommandsFirstField)
{
    EXPECT_EQ(set->CalZero(true), 0);
    for (auto& in : b.instruments)
        EXPECT_EQ(Calibration(*in), std::vector<std::string>{"ZRC,0,date"});
    for (auto& in : b.instruments)
        in->Clear();
    b.instruments[2]->sim->InjectFor("ZRC,1,*", mxsim::Fault::Er(10), 1);
    EXPECT_EQ(set->CalZero(false), 0);
    EXPECT_EQ(Calibration(*b.instruments[0]), (std::vector<std::string>{"DMT,1,0", "ZRC,1,date", "DMT,1,1"}));
    EXPECT_EQ(Calibration(*b.instruments[2]), (std::vector<std::string>{"DMT,1,0", "ZRC,1,date", "ZRC,1", "DMT,1,1"}));
}

// A failed step wins over a failed reply; every shutter is opened again.
TEST_F(CalZeroSet, FailuresAreReportedInOrderAndTheShuttersOpenedAgain)
{
    b.instruments[0]->sim->InjectFor("ZRC", mxsim::Fault::Er(20), 1);
    EXPECT_EQ(set->CalZero(), 520);
    for (auto& in : b.instruments)
        EXPECT_EQ(Calibration(*in).back(), "DMT,1,1");
    for (auto& in : b.instruments)
        in->Clear();
    b.instruments[0]->sim->InjectFor("ZRC", mxsim::Fault::Er(20), 1);
    b.instruments[2]->sim->InjectFor("DMT,1,0", mxsim::Fault::Er(13), 1);
    EXPECT_EQ(set->CalZero(), 513);
    for (auto& in : b.instruments)
        EXPECT_EQ(Calibration(*in).back(), "DMT,1,1");
}

}  // namespace
