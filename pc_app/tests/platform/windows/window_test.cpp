// Raising the program's windows on a real display (label gui).
#include "platform/WxObjcIF.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

// One-time allocations of the font and message-bus libraries that GTK
// starts (never the project's own code).
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace {

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static char name[] = "platform_window_test";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new wxApp);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display";
    }
    void TearDown() override { wxEntryCleanup(); }
};

const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

TEST(BringToFrontTest, RaisesShownWindowsOnly)
{
    EXPECT_FALSE(WxObjcIF::BringToFront(nullptr));
    wxFrame* hidden = new wxFrame(nullptr, wxID_ANY, "hidden");
    EXPECT_FALSE(WxObjcIF::BringToFront(hidden));
    EXPECT_FALSE(hidden->IsShown());

    // Right of the screen, over no other test's window.
    wxFrame* shown = new wxFrame(nullptr, wxID_ANY, "shown", wxPoint(2000, 40));
    shown->Show();
    wxTheApp->Yield();
    EXPECT_TRUE(WxObjcIF::BringToFront(shown));
    EXPECT_TRUE(shown->IsShown());
    hidden->Destroy();
    shown->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace
