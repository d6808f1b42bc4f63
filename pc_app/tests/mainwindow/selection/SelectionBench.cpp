#include "SelectionBench.h"

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/toplevel.h>
#include <wx/translation.h>

#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSelectProbe.h"
#include "settings/FormSetting.h"
#include "support/GridClick.h"
#include "support/GuiEnvironment.h"
#include "support/SettingsInfoPage.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomGrid.h"

namespace {

// The per-user data folder of the process and the English catalog.
class SelectionEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char pattern[] = "/tmp/mainwindow-selection-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_home = pattern;
        ::setenv("XDG_DATA_HOME", m_home.c_str(), 1);
        std::filesystem::create_directories(m_home + "/ZAVRIK/Vistrel");
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(CATALOG_BUILD_DIR);
        auto* translations = new wxTranslations;
        translations->SetLanguage("en");
        ASSERT_TRUE(translations->AddCatalog("Vistrel")) << CATALOG_BUILD_DIR;
        // The translations object belongs to wxWidgets from here on, so nothing in this class
        // deletes it.
        wxTranslations::Set(translations);
    }
    void TearDown() override
    {
        wxTranslations::Set(nullptr);
        // With an error code remove_all reports trouble without throwing, so a folder that cannot
        // be removed does not fail the run.
        std::error_code ignored;
        std::filesystem::remove_all(m_home, ignored);
    }

private:
    std::string m_home;
};

auto* const kGui = TestSupport::InstallGuiEnvironment("mainwindow_selection_test");
// Runs while the program loads, before main. gtest takes ownership of the environment and sets it
// up before the first test.
auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new SelectionEnvironment);

// A file that cannot be opened gives an empty string and no error.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Calls the handlers directly and returns when they have run, with no real pointer or window focus
// involved.
void Send(wxWindow* window, wxEventType type)
{
    wxMouseEvent event(type);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->ProcessEvent(event);
}

void Click(wxWindow* button)
{
    Send(button, wxEVT_LEFT_DOWN);
    Send(button, wxEVT_LEFT_UP);
}

// The grid rows of the probe-selection window that show a probe, in row
// (probe-number) order.
std::vector<int> ProbeRows(FormSelectProbe* window)
{
    std::vector<int> rows;
    wxGrid* grid = window->GetProbeGrid();
    // A row without a probe shows "-". With serials in rows 1 and 3 only, the result is {1, 3}.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        if (grid->GetCellValue(row, FormSelectProbe::ColumnSerial) != "-")
            rows.push_back(row);
    return rows;
}

// Entry i belongs to entry i of ProbeRows, which lets a position found in this list serve as an
// index into that one.
std::vector<std::string> ProbeSerials(FormSelectProbe* window)
{
    std::vector<std::string> serials;
    for (int row : ProbeRows(window))
        serials.push_back(window->GetProbeGrid()->GetCellValue(row, FormSelectProbe::ColumnSerial).ToStdString());
    return serials;
}

}  // namespace

namespace SelectionBench {

// The lock is held only around the log, never during the hooks or the real open. A hook may
// therefore call Opens() without blocking on the same mutex.
int RecordingSdk::Open(long long deviceId, int probeNo)
{
    size_t number = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        number = m_opens.size() + 1;
    }
    // A nonzero code replaces the real open completely, yet it is logged like any other result.
    // The call is not in the log yet when this hook runs.
    const int refused = refuseOpen ? refuseOpen(number) : 0;
    const int rc = refused != 0 ? refused : MX_SDK::MXSDK::Open(deviceId, probeNo);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_opens.push_back({deviceId, probeNo, rc});
        number = m_opens.size();
    }
    if (afterOpen)
        afterOpen(number);
    return rc;
}

int RecordingSdk::getMxSerialNo(wxString& text)
{
    // The real return code is kept even when the text is blanked, so the caller sees a successful
    // read of an empty serial.
    const int rc = MX_SDK::MXSDK::getMxSerialNo(text);
    if (blankSerial)
        text.clear();
    return rc;
}

void RecordingSdk::Close(bool inBackground, bool force, bool keepChannelIds)
{
    MX_SDK::MXSDK::Close(inBackground, force, keepChannelIds);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Logged after the real close has returned, and only the force argument is kept.
        m_closes.push_back(force);
    }
    if (afterClose)
        afterClose();
}

int RecordingSdk::GetAllDevices(std::vector<Record>& bodies, std::vector<Record>& probes, size_t& bodyCount)
{
    // The search task starts after the window has set up what it shows
    // meanwhile, and the GUI thread only waits until it ends: reading the
    // window's state here races with nothing.
    Search search;
    search.at = std::chrono::steady_clock::now();
    search.pidText = ReadFile(Settings::PCAppConfigFilePath);
    // A null window, or one of another type, makes the cast null and leaves the flag false.
    auto* frame = dynamic_cast<wxCustomFrame*>(window);
    search.childWindowOpen = frame != nullptr && frame->IsChildWindowOpen();
    search.infoShown = false;
    for (wxWindow* top : wxTopLevelWindows) {
        auto* info = dynamic_cast<FormInfo*>(top);
        // Information windows that exist but are hidden do not count as shown.
        if (info == nullptr || !info->IsShown())
            continue;
        search.infoShown = true;
        if (wxWindow* text = info->FindWindow(FormInfo::kMessageId))
            search.infoMessage = text->GetLabel().utf8_string();
        if (wxWindow* text = info->FindWindow(FormInfo::kSecondLineId))
            search.infoSecondLine = text->GetLabel().utf8_string();
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_searches.push_back(search);
    }
    // A search made to fail is still logged, and its outputs are emptied so the caller gets no
    // leftovers along with the error code.
    if (failSearch != 0) {
        bodies.clear();
        probes.clear();
        bodyCount = 0;
        return failSearch;
    }
    return MX_SDK::MXSDK::GetAllDevices(bodies, probes, bodyCount);
}

int RecordingSdk::IMx_Command(const wxString& command, wxString& reply)
{
    const int rc = MX_SDK::MXSDK::IMx_Command(command, reply);
    // The command really runs first; only the reply to this one command can be rewritten by the
    // test.
    if (command == "STR,10" && probeListReply)
        reply = probeListReply(reply);
    return rc;
}

std::vector<RecordingSdk::OpenCall> RecordingSdk::Opens() const
{
    // Returns a copy made under the lock, so the caller can go through it while another thread
    // adds calls.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_opens;
}

std::vector<bool> RecordingSdk::Closes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_closes;
}

std::vector<RecordingSdk::Search> RecordingSdk::Searches() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_searches;
}

mxsim::Instrument BodyWith(const std::string& serial, const std::vector<int>& probeNumbers)
{
    std::vector<mxsim::Probe> probes;
    // The serial is the number's last digit eight times: 3 gives 33333333, and 12 gives 22222222,
    // the same as 2.
    for (int n : probeNumbers)
        probes.push_back(mxsim::Probe::Make(n, 810, std::string(8, static_cast<char>('0' + n % 10))));
    mxsim::Instrument in = mxsim::Instrument::Body(serial, probes);
    if (!probeNumbers.empty()) {
        // The first number listed becomes both the display probe and the only output probe.
        in.displayProbe = probeNumbers.front();
        in.outputProbes = {probeNumbers.front()};
    }
    return in;
}

Person::Person(Chroma::FormMain* window, std::vector<Answer> answers) : m_window(window), m_answers(std::move(answers))
{
    m_timer.SetOwner(this);
    Bind(wxEVT_TIMER, &Person::OnTimer, this);
    // Timer events are also delivered inside a modal window's loop, which is how a window can be
    // answered while ShowModal blocks the code that opened it.
    m_timer.Start(30);
}

Person::~Person() { m_timer.Stop(); }

void Person::OnTimer(wxTimerEvent&)
{
    wxModalWindow* shown = nullptr;
    Answer::Kind kind = Answer::Device;
    if (m_window->settingsWindow != nullptr && m_window->settingsWindow->IsModal() &&
        m_window->settingsWindow->IsShown()) {
        shown = m_window->settingsWindow;
    } else if (m_window->selectProbeWindow != nullptr && m_window->selectProbeWindow->IsModal() &&
               m_window->selectProbeWindow->IsShown()) {
        shown = m_window->selectProbeWindow;
        kind = Answer::Probe;
    }
    // A window stays up for some ticks after its answer, so the pointer of the last one answered
    // prevents a second answer.
    if (shown == nullptr || shown == m_lastAnswered)
        return;
    m_lastAnswered = shown;
    if (kind == Answer::Device)
        deviceWindows.push_back(TestSupport::ListedSerials(m_window->settingsWindow));
    else
        probeWindows.push_back(ProbeSerials(m_window->selectProbeWindow));
    if (m_next >= m_answers.size() || m_answers[m_next].kind != kind) {
        // Closes the unexpected window after noting the failure, because a modal window left open
        // would hang the test.
        ADD_FAILURE() << "an unexpected " << (kind == Answer::Device ? "device" : "probe") << "-selection window";
        shown->EndModal(16);
        return;
    }
    // Copied and counted before any click, since a click can open the next modal window, whose
    // loop lets the timer tick again.
    Answer answer = m_answers[m_next++];
    if (answer.serial != nullptr) {
        const std::vector<std::string>& shownRows = kind == Answer::Device ? deviceWindows.back() : probeWindows.back();
        const auto it = std::find(shownRows.begin(), shownRows.end(), answer.serial);
        EXPECT_NE(it, shownRows.end()) << answer.serial << " is not listed";
        // A serial that is not listed becomes -1, which cancels the window below.
        answer.row = it == shownRows.end() ? -1 : static_cast<int>(it - shownRows.begin());
    }
    if (answer.before)
        answer.before(shown);
    if (kind == Answer::Device) {
        Chroma::FormSetting* w = m_window->settingsWindow;
        if (answer.row < 0) {
            Click(w->FindWindow(Chroma::FormSetting::kCancelButtonId));
            return;
        }
        TestSupport::ChooseListedRow(w, answer.row);
        Click(w->FindWindow(Chroma::FormSetting::kOkButtonId));
        return;
    }
    FormSelectProbe* w = m_window->selectProbeWindow;
    if (answer.row < 0) {
        Click(w->FindWindow(FormSelectProbe::kCancelButtonId));
        return;
    }
    // The row of that probe; a row past the probes: the first row without
    // one. A click on the row already chosen would take it back.
    const std::vector<int> probeRows = ProbeRows(w);
    int gridRow = -1;
    // The answer's row counts probes and not grid rows: with probes in rows 1 and 3, answer 1
    // means grid row 3.
    if (answer.row < static_cast<int>(probeRows.size())) {
        gridRow = probeRows[static_cast<size_t>(answer.row)];
    } else {
        for (int row = 0; row < FormSelectProbe::kRows && gridRow < 0; ++row)
            if (std::find(probeRows.begin(), probeRows.end(), row) == probeRows.end())
                gridRow = row;
    }
    if (gridRow >= 0 && gridRow != w->GetSelectedRow())
        TestSupport::ClickGridCell(w->GetProbeGrid(), gridRow, FormSelectProbe::ColumnSerial);
    Click(w->FindWindow(FormSelectProbe::kOkButtonId));
}

void SelectionFixture::SetUp()
{
    WindowFixture::SetUp();
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    m_rec = std::make_unique<RecordingSdk>();
    Build(m_rec.get());
    // Set only after Build has made the window, so a search during the build cannot look into it
    // through this pointer.
    m_rec->window = m_window;
}

void SelectionFixture::TearDown()
{
    // The window goes first because it still uses the SDK, and the simulated instruments last
    // because the SDK may still hold one open.
    WindowFixture::TearDown();
    m_rec.reset();
    m_instruments.clear();
}

Instrument& SelectionFixture::Plug(const mxsim::Instrument& model)
{
    // Entries stay in the list after an unplug, so port, device and tty numbers are not used twice
    // in a test. The first instrument gets port 1, device 2 and tty 0, the second port 2, device 3
    // and tty 1.
    const int index = static_cast<int>(m_instruments.size());
    auto instrument = std::make_unique<Instrument>();
    instrument->sim = std::make_unique<mxsim::Simulator>(model);
    mxsim::UsbDescription d;
    d.serial = model.serial;
    d.product = model.family == mxsim::Family::MX9 ? 0x6e32 : 0x6e31;
    d.portPath = std::to_string(index + 1);
    d.devnum = index + 2;
    d.ttyIndex = index;
    // The USB side is built on a reference to the simulator. Holding both through pointers keeps
    // their addresses, and the returned reference, valid as the list grows.
    instrument->usb = std::make_unique<mxsim::UsbInstrument>(*instrument->sim, d);
    m_instruments.push_back(std::move(instrument));
    return *m_instruments.back();
}

std::string SelectionFixture::PidText() const
{
    EXPECT_TRUE(std::filesystem::exists(Settings::PCAppConfigFilePath)) << Settings::PCAppConfigFilePath;
    return ReadFile(Settings::PCAppConfigFilePath);
}

long long SelectionFixture::DeviceIdOf(const std::string& serial) const
{
    // Compares at most 8 characters, because a full serial field need not end in a zero. The first
    // match wins, and -1 means no such device.
    for (const Record& r : m_window->DeviceDataList)
        if (serial == std::string(r.serialNo, strnlen(r.serialNo, 8)))
            return r.deviceID;
    return -1;
}

wxString Text(const char* key)
{
    const wxString text = wxGetTranslation(key);
    // An untranslated key comes back unchanged, which is noted as a failure. It has to be EXPECT,
    // because ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(text, key) << "no catalog text";
    return text;
}

}  // namespace SelectionBench
