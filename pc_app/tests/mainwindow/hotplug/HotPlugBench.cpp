/*
 * Builds the fixture the hot-plug tests share: it plugs simulated instruments in, lets the
 * selection fixture set up around them, and runs start-up to an opened and loaded window. Two
 * recorders watch that window. One notes each thread event before the window handles it, the other
 * answers each message box and notes the status, connection flag and gamma state at that moment.
 * Tests then wait on the disconnected state, which combines the window's status with the SDK
 * wrapper's own flags.
 */
#include "HotPlugBench.h"

#include <wx/intl.h>

#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/WaitUntil.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxStatusPanel.h"

namespace HotPlugBench {

EventRecord::EventRecord(wxEvtHandler* window) : m_window(window)
{
    // wxWidgets tries handlers bound later first, so entries and onArrival see the window as it
    // was before its own handler. Without Skip the event would stop here.
    window->Bind(wxEVT_THREAD, [this](wxThreadEvent& event) {
        entries.push_back({event.GetId(), event.GetExtraLong(), event.GetInt()});
        if (onArrival)
            onArrival(entries.back());
        event.Skip();
    });
}

int EventRecord::Count(int id) const
{
    int n = 0;
    for (const Entry& e : entries)
        n += e.id == id ? 1 : 0;
    return n;
}

BoxRecord::BoxRecord(Chroma::FormMain* window) : m_window(window)
{
    // The answer hook is global, so the former one is kept and the destructor puts it back.
    m_previous = Chroma::Seams::SetBoxAnswer([this](const Chroma::Seams::ShownBox& box) {
        shown.push_back({box, m_window->statusPanel->GetState().status, Settings::IsUIStatusConnected,
                         m_window->session().gammaThreadRunning.load()});
        return 4;
    });
}

BoxRecord::~BoxRecord() { Chroma::Seams::SetBoxAnswer(m_previous); }

mxsim::Instrument Body(const std::string& serial) { return SelectionBench::BodyWith(serial, {1}); }

std::vector<mxsim::Instrument> HotPlugTest::Present() { return {Body("10000001")}; }

void HotPlugTest::SetUp()
{
    ASSERT_TRUE(mxsim::UsbTestbed::InMockEnvironment()) << "run under umockdev-wrapper";
    for (const mxsim::Instrument& model : Present())
        Plug(model);
    SelectionFixture::SetUp();
}

void HotPlugTest::TearDown()
{
    if (m_window != nullptr) {
        // Worker threads end before the window is destroyed, or they could still reach it.
        m_window->WaitForRunningThreads();
        DestroyWindow();
    }
    MX_SDK::MXSDK::_pFrame = nullptr;
    if (m_rec)
        m_rec->Close(false, true, false);
    Settings::IsUIStatusConnected = false;
    SelectionFixture::TearDown();
}

void HotPlugTest::StartUp(std::vector<Answer> answers)
{
    SelectionBench::Person person(m_window, std::move(answers));
    ASSERT_TRUE(m_window->SelectDeviceOnStartup());
    EXPECT_TRUE(person.AllAnswered());
    ASSERT_TRUE(m_window->OnLoadMain());
    // The zero-calibration check the load queues is not these tests' own.
    TestSupport::ProcessPendingEvents();
    ASSERT_TRUE(m_rec->isDeviceConnected());
    ASSERT_FALSE(m_window->currentSerial.empty());
}

wxString HotPlugTest::Status() const { return m_window->statusPanel->GetState().status; }

bool HotPlugTest::IsDisconnected() const
{
    return Status() == wxGetTranslation("STATUS_LABEL_DISCONNECTED") && !m_rec->getIsOpen() &&
           !m_rec->isDeviceConnected() && m_window->isDeviceRemoved;
}

::testing::AssertionResult HotPlugTest::WaitForDisconnected()
{
    return TestSupport::WaitUntil([&] { return IsDisconnected(); }, "the disconnected state", std::chrono::seconds(20));
}

::testing::AssertionResult HotPlugTest::ShowOnScreen()
{
    m_window->SetSize(wxRect(wxPoint(0, 0), wxSize(1280, 730)));
    m_window->Show();
    m_window->Layout();
    return TestSupport::WaitUntil([&] { return m_window->measureButton->IsShownOnScreen(); },
                                  "the main window on the screen");
}

}  // namespace HotPlugBench
