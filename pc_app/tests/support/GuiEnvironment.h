// The toolkit of a window test program: one application object on the X
// display that the test command provides (xvfb-run, 24-bit screen), GTK's
// accessibility bridge off, the program's style objects made, and the
// picture store reading the build tree's pictures.
//
// One line in a test source installs it for the whole program:
//     static auto* const kGui = TestSupport::InstallGuiEnvironment("my_test");
// The support also gives LeakSanitizer the suppressions for the one-time
// allocations of fontconfig and D-Bus that GTK makes; a test program that
// links it defines no __lsan_default_suppressions of its own.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace TestSupport {

class GuiEnvironment : public ::testing::Environment {
public:
    explicit GuiEnvironment(std::string programName);
    void SetUp() override;
    void TearDown() override;

private:
    std::string m_programName;
};

::testing::Environment* InstallGuiEnvironment(const std::string& programName);

// The build tree's copy of the pictures (bin/images).
std::string TestImageFolder();

}  // namespace TestSupport
