// The toolkit of a window test program: one application object on an X
// server of the program's own (Xvfb, 1920x1080, 24-bit), so that no other
// test's windows show on its screen or in its screen captures; GTK's
// accessibility bridge off, the program's style objects made, and the
// picture store reading the build tree's pictures.
//
// One line in a test source installs it for the whole program:
//     static auto* const kGui = TestSupport::InstallGuiEnvironment("my_test");
// The support also gives LeakSanitizer the suppressions for the one-time
// allocations of fontconfig and D-Bus that GTK makes; a test program that
// links it defines no __lsan_default_suppressions of its own.
#pragma once

#include <sys/types.h>

#include <string>

#include <gtest/gtest.h>

namespace TestSupport {

class GuiEnvironment : public ::testing::Environment {
public:
    explicit GuiEnvironment(std::string programName);
    ~GuiEnvironment() override;
    void SetUp() override;
    void TearDown() override;

private:
    ::testing::AssertionResult StartOwnScreen();
    void StopOwnScreen();

    std::string m_programName;
    pid_t m_server = -1;
};

::testing::Environment* InstallGuiEnvironment(const std::string& programName);

// The build tree's copy of the pictures (bin/images).
std::string TestImageFolder();

}  // namespace TestSupport
