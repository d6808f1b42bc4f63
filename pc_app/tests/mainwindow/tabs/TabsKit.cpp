#include "TabsKit.h"

#include <cstdlib>
#include <fstream>

#include "core/AppConfig.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"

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
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(button);
    down.SetId(button->GetId());
    button->GetEventHandler()->ProcessEvent(down);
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
