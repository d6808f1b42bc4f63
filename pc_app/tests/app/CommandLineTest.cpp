// The command line: the three options compared whole in any case, the other
// arguments without effect, and every argument offered to the performance
// test's interval count and then its wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>

#include "core/CommandLine.h"
#include "core/PerformanceLog.h"
#include "core/Settings.h"

namespace {

using Chroma::PerfTest;

// A console application: the base library only.
wxAppConsole* App() { return wxAppConsole::GetInstance(); }

class CommandLineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_init = new wxInitializer; }
    static void TearDownTestSuite()
    {
        delete s_init;
        s_init = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(App(), nullptr);
        Settings::SetDefaults();
        CommandLine::deleteAppDataDirectory = false;
        PerfTest::testIntervalCount = 0;
        PerfTest::testIntervalWait = 0;
        PerfTest::PerfTestEnabled = false;
    }
    // Runs the parser over "Vistrel" followed by the arguments.
    void Parse(const std::vector<std::string>& arguments)
    {
        m_texts = {"Vistrel"};
        m_texts.insert(m_texts.end(), arguments.begin(), arguments.end());
        m_pointers.clear();
        for (std::string& text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
        App()->argc = static_cast<int>(m_texts.size());
        App()->argv.Init(App()->argc, m_pointers.data());
        CommandLine::ParseCommands();
    }

    static wxInitializer* s_init;
    std::vector<std::string> m_texts;
    std::vector<char*> m_pointers;
};

wxInitializer* CommandLineTest::s_init = nullptr;

struct OptionCase {
    std::vector<std::string> arguments;
    bool deleteFolder;
    bool brightnessUnit;
    bool svmFindPeak;
};

TEST_F(CommandLineTest, OptionsAreComparedWholeInAnyCase)
{
    const OptionCase cases[] = {
        {{}, false, false, true},
        {{"/d"}, true, false, true},
        {{"/D"}, true, false, true},
        {{"/u"}, false, true, true},
        {{"/U"}, false, true, true},
        {{"/svmfindpeakoff"}, false, false, false},
        {{"/SvmFindPeakOff"}, false, false, false},
        // Among other arguments, in any order, repeated.
        {{"-x", "file.csv", "/svmfindpeakoff", "42"}, false, false, false},
        {{"/u", "/svmfindpeakoff", "/u", "/d"}, true, true, false},
        // Only the whole argument counts.
        {{"/ufoo", "u", "/dd", "d", "/svmfindpeakoffx", "svmfindpeakoff", "/u ", " /d"}, false, false, true},
    };
    for (const OptionCase& c : cases) {
        SetUp();
        Parse(c.arguments);
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(CommandLine::deleteAppDataDirectory, c.deleteFolder) << shown;
        EXPECT_EQ(Settings::BrightnessUnitEnabled, c.brightnessUnit) << shown;
        EXPECT_EQ(Settings::IsSVMFindPeakModeEnabled, c.svmFindPeak) << shown;
    }
}

struct NumberCase {
    std::vector<std::string> arguments;
    long count;
    long wait;
    bool enabled;
};

TEST_F(CommandLineTest, NumbersGoToTheIntervalCountThenTheWait)
{
    const NumberCase cases[] = {
        {{"5"}, 5, 0, false},
        {{"5", "200"}, 5, 200, true},
        {{"/u", "7", "/d", "30", "99"}, 7, 30, true},
        // Whatever is no number is passed over; later numbers find both set.
        {{"x", "3", "y", "4", "5"}, 3, 4, true},
        {{"/u", "/d"}, 0, 0, false},
        {{"1.5", "2"}, 2, 0, false},
    };
    for (const NumberCase& c : cases) {
        SetUp();
        Parse(c.arguments);
        std::string shown;
        for (const std::string& a : c.arguments)
            shown += "[" + a + "]";
        EXPECT_EQ(PerfTest::GetIntervalCount(), c.count) << shown;
        EXPECT_EQ(PerfTest::GetIntervalWait(), c.wait) << shown;
        EXPECT_EQ(PerfTest::PerfTestEnabled, c.enabled) << shown;
    }
    // Numbers have no effect of their own on the options.
    EXPECT_FALSE(CommandLine::deleteAppDataDirectory);
}

TEST_F(CommandLineTest, TheProgramNameIsNoArgument)
{
    m_texts = {"/d"};
    m_pointers = {m_texts[0].data(), nullptr};
    App()->argc = 1;
    App()->argv.Init(1, m_pointers.data());
    CommandLine::ParseCommands();
    EXPECT_FALSE(CommandLine::deleteAppDataDirectory);
}

}  // namespace
