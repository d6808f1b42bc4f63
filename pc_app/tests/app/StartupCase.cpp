// One start of the program in a process of its own, for the start-up tests:
// VistrelApp is the application, the simulated instrument serves an
// emulated USB port (the process runs under umockdev-wrapper), message boxes
// and the instrument choice are answered here, and what the start showed is
// written to a report file once the toolkit has ended.
//
// Environment:
//   STARTUP_REPORT      the report file (required)
//   STARTUP_INSTRUMENT  "mx7": an MX-7 body with probes 1 and 2; "mx7single":
//                       one with probe 1 only; else none
//   STARTUP_FAULT       "open": the instrument refuses the start of the
//                       connection; "serial" or "model": it refuses that
//                       part of its identity once the connection is open
//   STARTUP_CHOICE      "cancel": the probe-selection window is cancelled;
//                       else its OK takes the probe it shows as current
//   STARTUP_CATALOGS    the catalog folder
//   STARTUP_PICTURES    the picture folder
// The arguments are the program's own command line.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "app/VistrelApp.h"
#include "core/CatalogStore.h"
#include "mainwindow/FormMain.h"
#include "mxsim/instrument_data.h"
#include "mxsim/mxsim.h"
#include "settings/FormSelectProbe.h"
#include "widgets/PictureStore.h"
#include "widgets/Seams.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxDeviceInfoPanel.h"

// One-time allocations of the font and message-bus libraries that GTK
// starts (never the project's own code).
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libdbus-1.so\n";
}

namespace {

std::string Env(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Utf8(const wxString& text) { return std::string(text.utf8_str()); }

// One line per value: tabs and line ends written as \t and \n.
std::string Escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

struct Report {
    std::vector<std::string> lines;
    void Add(const std::string& key, const std::string& value) { lines.push_back(key + "\t" + Escaped(value)); }
};

Report g_report;

// Answers the probe-selection window as a person would, from a timer that
// runs inside the window's modal loop: a press and release of OK or Cancel.
class ProbeWindowAnswer : public wxEvtHandler {
public:
    explicit ProbeWindowAnswer(bool cancel) : m_cancel(cancel)
    {
        m_timer.SetOwner(this);
        Bind(wxEVT_TIMER, &ProbeWindowAnswer::OnTimer, this);
        m_timer.Start(50);
    }

private:
    static void Send(wxWindow* button, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(button);
        event.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(event);
    }

    void OnTimer(wxTimerEvent&)
    {
        for (wxWindow* window : wxTopLevelWindows) {
            auto* probes = dynamic_cast<FormSelectProbe*>(window);
            if (probes == nullptr || !probes->IsModal() || !probes->IsShown())
                continue;
            // The rows that show a probe.
            wxGrid* grid = probes->GetProbeGrid();
            int offered = 0;
            for (int row = 0; row < grid->GetNumberRows(); ++row)
                if (grid->GetCellValue(row, FormSelectProbe::ColumnSerial) != "-")
                    ++offered;
            g_report.Add("choice offered", std::to_string(offered));
            wxWindow* button =
                probes->FindWindow(m_cancel ? FormSelectProbe::kCancelButtonId : FormSelectProbe::kOkButtonId);
            Send(button, wxEVT_LEFT_DOWN);
            Send(button, wxEVT_LEFT_UP);
            return;
        }
    }

    bool m_cancel;
    wxTimer m_timer;
};

class CaseApp : public VistrelApp {
public:
    bool OnInit() override
    {
        ProbeWindowAnswer answer(Env("STARTUP_CHOICE") == "cancel");
        const bool started = VistrelApp::OnInit();
        g_report.Add("started", started ? "yes" : "no");
        g_report.Add("windows after start", std::to_string(wxTopLevelWindows.GetCount()));
        if (started) {
            CallAfter([this] {
                Chroma::FormMain* window = MainWindow();
                g_report.Add("shown", window->IsShown() ? "yes" : "no");
                g_report.Add("title", Utf8(window->GetTitle()));
                g_report.Add("model", Utf8(window->deviceInfoPanel->GetDeviceTypeLabel()));
                g_report.Add("serial", Utf8(window->deviceInfoPanel->GetDeviceSerialNoLabel()));
                // The program's menu: Quit asks the window to close.
                wxCommandEvent quit(wxEVT_MENU, wxID_EXIT);
                window->GetEventHandler()->ProcessEvent(quit);
            });
        }
        return started;
    }
};

mxsim::Instrument SevenWithTwoProbes()
{
    return mxsim::Instrument::Body("12345678",
                                   {mxsim::Probe::Make(1, 810, "11111111"), mxsim::Probe::Make(2, 810, "22222222")});
}

mxsim::Instrument SevenWithOneProbe()
{
    return mxsim::Instrument::Body("12345678", {mxsim::Probe::Make(1, 810, "11111111")});
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string reportPath = Env("STARTUP_REPORT");
    if (reportPath.empty()) {
        std::fprintf(stderr, "startup_case: STARTUP_REPORT is not set\n");
        return 2;
    }

    std::unique_ptr<mxsim::Simulator> sim;
    std::unique_ptr<mxsim::UsbInstrument> usb;
    const std::string instrument = Env("STARTUP_INSTRUMENT");
    if (instrument == "mx7" || instrument == "mx7single") {
        sim = std::make_unique<mxsim::Simulator>(instrument == "mx7" ? SevenWithTwoProbes() : SevenWithOneProbe());
        const std::string fault = Env("STARTUP_FAULT");
        if (fault == "open") {
            // The search takes the instrument into remote mode with "COM,1";
            // the connection's start locks it with "COM,2".
            sim->InjectFor("COM,2", mxsim::Fault::Er(10), -1);
        } else if (fault == "serial" || fault == "model") {
            // The connection's start reads the serial number once, the
            // probe check once more; the start-up's reads come after them.
            // "serial": those are refused; "model": the model is refused
            // from the probe check's read of the serial number on.
            const std::string reply = sim->Evaluate("RPR").text;
            auto reads = std::make_shared<int>(0);
            sim->OnExact("RPR", [reply, reads, fault](mxsim::Context& context, const mxsim::Command&) {
                const int read = ++*reads;
                if (read >= 3 && fault == "serial")
                    return mxsim::Reply::Error(10);
                if (read == 2)
                    context.sim.InjectFor("IDO,1", mxsim::Fault::Er(10), -1);
                return mxsim::Reply::Raw(reply);
            });
        }
        mxsim::UsbDescription description;
        description.serial = "12345678";
        description.product = 0x6e31;
        usb = std::make_unique<mxsim::UsbInstrument>(*sim, description);
    }

    Chroma::Seams::SetBoxAnswer([](const Chroma::Seams::ShownBox& box) {
        std::string buttons;
        for (const wxString& label : box.buttons)
            buttons += (buttons.empty() ? "" : "|") + Utf8(label);
        g_report.Add("box", Utf8(box.kind) + "\t" + Utf8(box.title) + "\t" + Utf8(box.message) + "\t" + buttons);
        return 4;
    });
    if (!Env("STARTUP_CATALOGS").empty())
        Chroma::CatalogStore::SetFolder(wxString::FromUTF8(Env("STARTUP_CATALOGS").c_str()));
    if (!Env("STARTUP_PICTURES").empty())
        Chroma::PictureStore::SetFolder(wxString::FromUTF8(Env("STARTUP_PICTURES").c_str()));

    wxApp::SetInstance(new CaseApp);
    const int status = VistrelApp::ExitStatus(wxEntry(argc, argv));
    g_report.Add("assertions", wxTheAssertHandler != nullptr ? "on" : "off");
    if (sim) {
        std::string commands;
        for (const std::string& command : sim->Log().Commands())
            commands += (commands.empty() ? "" : " ") + command;
        g_report.Add("commands", commands);
    }
    g_report.Add("status", std::to_string(status));

    std::ofstream out(reportPath);
    for (const std::string& line : g_report.lines)
        out << line << "\n";
    usb.reset();
    sim.reset();
    return status;
}
