#include "support/GuiEnvironment.h"

#include <stdlib.h>

#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/window.h>

#include "widgets/LinuxWindowOrdering.h"
#include "widgets/PictureStore.h"

// One-time allocations of the font and message-bus libraries that GTK
// starts (never the project's own code).
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace TestSupport {

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// Without a window manager a raise sets the X server's input focus, and so
// takes it from the program of another test that relies on its focus or
// pointer. Only the programs holding that lock (their tests say so in
// MX_TEST_X_FOCUS) raise for real; the others keep the focus inside their
// own windows.
class KeepFocusInside : public Chroma::LinuxWindowOrdering {
public:
    void Raise(wxWindow*) override {}
    void RaiseAndFocus(wxWindow* window) override
    {
        if (window != nullptr && IsApplicationActive())
            window->SetFocus();
    }
};

}  // namespace

GuiEnvironment::GuiEnvironment(std::string programName) : m_programName(std::move(programName)) {}

void GuiEnvironment::SetUp()
{
    // The bridge would reach for a session bus that the test server lacks
    // and keeps a buffer to the end.
    ::setenv("NO_AT_BRIDGE", "1", 1);
    wxApp::SetInstance(new TestApp);
    static std::vector<char> name;
    name.assign(m_programName.begin(), m_programName.end());
    name.push_back('\0');
    static char* argv[] = {name.data(), nullptr};
    int argc = 1;
    ASSERT_TRUE(wxEntryStart(argc, argv)) << "no X display (run under xvfb-run)";
    ASSERT_TRUE(wxTheApp->CallOnInit());
    Chroma::PictureStore::SetFolder(wxString::FromUTF8(TestImageFolder()));
    if (::getenv("MX_TEST_X_FOCUS") == nullptr)
        Chroma::WindowOrdering::Replace(std::make_unique<KeepFocusInside>());
}

void GuiEnvironment::TearDown()
{
    Chroma::PictureStore::SetFolder(wxString());
    Chroma::WindowOrdering::Replace(nullptr);
    wxTheApp->OnExit();
    wxEntryCleanup();
}

::testing::Environment* InstallGuiEnvironment(const std::string& programName)
{
    return ::testing::AddGlobalTestEnvironment(new GuiEnvironment(programName));
}

std::string TestImageFolder() { return VISTREL_TEST_IMAGE_DIR; }

}  // namespace TestSupport
