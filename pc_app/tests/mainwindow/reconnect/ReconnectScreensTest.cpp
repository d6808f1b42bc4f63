// The reconnection on the screen: the information box while the instrument
// is reopened (build/screens/mainwindow_reconnection_info.png), then the box
// that tells of another probe (build/screens/mainwindow_new_probe.png).
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <wx/timer.h>
#include <wx/toplevel.h>

#include "../../widgets/runner/MainLoopKit.h"
#include "ReconnectBench.h"
#include "mainwindow/FormMain.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/FormInfo.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxMainMeasureButton.h"

namespace {

using ReconnectBench::BodyWithProbes;
using ReconnectBench::ReconnectTest;

wxCustomMessageBox* ModalBox()
{
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* b = dynamic_cast<wxCustomMessageBox*>(w); b != nullptr && b->IsModal() && b->IsShownOnScreen())
            return b;
    return nullptr;
}

// Answers the real boxes in the order they come, from a timer that runs in
// every loop: the loss's box with OK, the question about the previous
// settings with No, and photographs the new-probe box before its OK.
class Person : public wxEvtHandler {
public:
    explicit Person(Chroma::FormMain* window) : m_window(window)
    {
        m_timer.SetOwner(this);
        Bind(wxEVT_TIMER, &Person::OnTimer, this);
        m_timer.Start(50);
    }
    int boxes = 0;
    bool infoShot = false;
    bool newProbeShot = false;
    bool infoCaptured = false;  // read on the GUI thread, or after WaitForInfoCaptured

    // On another thread: true once the information box was photographed.
    bool WaitForInfoCaptured(std::chrono::seconds deadline)
    {
        std::unique_lock<std::mutex> lock(m_capturedMutex);
        return m_capturedSignal.wait_for(lock, deadline, [&] { return infoCaptured; });
    }

private:
    void OnTimer(wxTimerEvent&)
    {
        if (!infoCaptured && m_window->reconnectInfoWindow != nullptr &&
            m_window->reconnectInfoWindow->IsShownOnScreen()) {
            // A few rounds for the server to map and paint it.
            if (++m_infoRounds < 6) {
                m_window->Refresh();
                m_window->Update();
                m_window->reconnectInfoWindow->Refresh();
                m_window->reconnectInfoWindow->Update();
                return;
            }
            infoShot = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                    "mainwindow_reconnection_info");
            {
                std::lock_guard<std::mutex> lock(m_capturedMutex);
                infoCaptured = true;
            }
            m_capturedSignal.notify_all();
            return;
        }
        wxCustomMessageBox* box = ModalBox();
        // A box on the stack may take the address of the one before: the
        // window's id tells them apart.
        if (box == nullptr || (box == m_last && box->GetId() == m_lastId))
            return;
        m_last = box;
        m_lastId = box->GetId();
        ++boxes;
        if (boxes == 2) {
            box->EndModal(16);
        } else if (boxes == 3) {
            m_window->Refresh();
            m_window->Update();
            box->Update();
            newProbeShot = TestSupport::WriteScreenshot(TestSupport::CaptureScreenArea(m_window->GetScreenRect()),
                                                        "mainwindow_new_probe");
            box->EndModal(4);
        } else {
            box->EndModal(4);
        }
    }
    Chroma::FormMain* m_window;
    wxCustomMessageBox* m_last = nullptr;
    wxWindowID m_lastId = wxID_NONE;
    int m_infoRounds = 0;
    wxTimer m_timer;
    std::mutex m_capturedMutex;
    std::condition_variable m_capturedSignal;
};

class Screens : public ReconnectTest {
protected:
    std::vector<mxsim::Instrument> Present() override { return {BodyWithProbes("10000001", {{1, "11111111"}})}; }
};

TEST_F(Screens, TheReconnectionBoxThenTheNewProbeBox)
{
    StartUp();
    ASSERT_TRUE(ShowOnScreen());
    Chroma::Seams::BoxAnswer previous = Chroma::Seams::SetBoxAnswer(nullptr);
    Person person(m_window);
    const size_t opensBefore = m_rec->Opens().size();
    // The reopen waits, on its own thread, until the box is photographed.
    m_rec->refuseOpen = [&](size_t n) {
        if (n == opensBefore + 1)
            person.WaitForInfoCaptured(std::chrono::seconds(20));
        return 0;
    };
    RunnerKit::RunInMainLoop([&] { Replug(BodyWithProbes("10000001", {{2, "22222222"}})); });
    m_rec->refuseOpen = nullptr;
    Chroma::Seams::SetBoxAnswer(previous);
    EXPECT_TRUE(person.infoCaptured) << "the information box was not seen during the reopen";
    EXPECT_TRUE(person.infoShot);
    EXPECT_EQ(person.boxes, 3) << "loss, question, new probe";
    EXPECT_TRUE(person.newProbeShot);
    EXPECT_EQ(m_window->selectedBodyProbeNo, 2);
}

}  // namespace
