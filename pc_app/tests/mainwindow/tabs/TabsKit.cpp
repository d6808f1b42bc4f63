/*
 * Fixtures that open the main window on a simulated instrument, and helpers that drive it and read
 * back the commands it sent. The program's switches are static and outlive a window, so set-up and
 * tear-down both reset them around the base fixture's work. The parameterized fixture first
 * installs a language, then picks the instrument from its parameter. The command filters read one
 * log, which is cleared at the end of set-up.
 */
#include "TabsKit.h"

#include <cstdlib>
#include <fstream>

#include <wx/translation.h>

#include "core/AppConfig.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/WaitUntil.h"

namespace TabsKit {

void ResetSwitches()
{
    Settings::IsShutterClose = false;
    Settings::IsWeightingFactorStartup = false;
    Settings::IsWeightingFactorStartupDone = false;
    Settings::IsWeightingFactorPath = wxString();
    Settings::FlickerStandards = "JEITA";
    Settings::IsBoxTypeDeviceWithoutProbeConnected = false;
}

void Mx7Window::SetUp()
{
    ResetSwitches();
    UsbWindowTest::SetUp();
    // A fatal assertion in the base leaves only the base's own SetUp, so the failure has to be
    // asked for here.
    if (HasFatalFailure())
        return;
    ClearLog();
}

void Mx7Window::TearDown()
{
    UsbWindowTest::TearDown();
    ResetSwitches();
    AppConfig::ResetForTesting(wxString());
}

mxsim::Instrument Mx7Window::MakeInstrument()
{
    mxsim::Instrument in = mxsim::Instrument::ProbeType(810, "20000002");
    in.version = "Ver.1.75.0000";
    return in;
}

mxsim::Instrument Mx9Window::MakeInstrument() { return mxsim::Instrument::Mx9A("90000009"); }

void Mx7Window::ClickTab(wxTopTabButton* button)
{
    // ProcessEvent runs the handlers before it returns, so their direct effects can be checked
    // right after the call.
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(button);
    down.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(down);
}

void Mx7Window::ShowFrame(const wxSize& size)
{
    m_window->SetSize(wxRect(wxPoint(0, 0), size));
    m_window->Show();
    m_window->Layout();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->IsShownOnScreen() && m_window->GetSize() == size; },
                                       "the frame at its size"));
    // GTK allocates the children's new sizes in its next layout pass.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return LaidOut(); }, "the main panel laid out at its size"));
    TestSupport::ProcessPendingEvents();
}

bool Mx7Window::LaidOut() const
{
    const wxSize panel = m_window->mainPanel->GetSize();
    // GetRight is the last pixel inside the rectangle: in a panel 1000 wide, a row that reaches
    // the edge ends at 999.
    return m_window->measureButtonPanel->GetRect().GetRight() == panel.x - 1 &&
           m_window->tabPanel->GetSize().x == panel.x;
}

std::vector<std::string> Mx7Window::CommandsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& c : Commands())
        if (c.rfind(prefix, 0) == 0)
            found.push_back(c);
    return found;
}

std::vector<std::string> Mx7Window::InstrumentSettings() const
{
    std::vector<std::string> found;
    for (const std::string& c : Commands())
        if (c.rfind("IDO", 0) != 0 && c.rfind("Require", 0) != 0 && c.rfind("STR", 0) != 0)
            found.push_back(c);
    return found;
}

void PrintTo(const WindowSetup& setup, std::ostream* out) { *out << setup.name; }

const WindowSetup kWindowSetups[4] = {{"en", false, "EnglishMx7"},
                                      {"en", true, "EnglishMx9A"},
                                      {"ja", false, "JapaneseMx7"},
                                      {"ja", true, "JapaneseMx9A"}};

std::string WindowSetupName(const ::testing::TestParamInfo<WindowSetup>& info) { return info.param.name; }

mxsim::Instrument SetupWindow::MakeInstrument()
{
    // The qualified names bypass virtual dispatch; an unqualified call would come back to this
    // override without end.
    return GetParam().mx9 ? Mx9Window::MakeInstrument() : Mx7Window::MakeInstrument();
}

void SetupWindow::SetUp()
{
    // The window takes its texts when it is built.
    ASSERT_TRUE(UseTexts(CatalogDir(), GetParam().language));
    Mx9Window::SetUp();
}

void SetupWindow::TearDown()
{
    Mx9Window::TearDown();
    wxTranslations::Set(nullptr);
}

::testing::AssertionResult UseTexts(const char* catalogDir, const char* language)
{
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(catalogDir);
    auto* translations = new wxTranslations;
    translations->SetLanguage(language);
    // Set takes ownership, so a failed AddCatalog below leaks nothing.
    wxTranslations::Set(translations);
    // With wxLANGUAGE_UNKNOWN no language passes for that of the message ids, so English needs its
    // catalog file too.
    if (!translations->AddCatalog("Vistrel", wxLANGUAGE_UNKNOWN))
        return ::testing::AssertionFailure() << "no " << language << " catalog in " << catalogDir;
    return ::testing::AssertionSuccess();
}

std::string WriteWeightingFile(const std::string& name, bool damaged)
{
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::string path = std::string(home != nullptr ? home : "/tmp") + "/" + name;
    std::ofstream out(path, std::ios::binary);
    if (damaged)
        out << "0.01\tthree\n0.01\t1.0\n";
    else
        out << "0.01\t0.03\t0.01\t3\n0.01\t1.0\t0.0\n0.02\t0.5\t0.0\n0.03\t0.25\t0.0\n";
    return path;
}

}  // namespace TabsKit
