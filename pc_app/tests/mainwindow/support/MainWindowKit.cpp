/*
 * Gives a test one window and takes it down in a fixed order. Build hands the window the given
 * wrapper, or else the fake made in SetUp. A test may call DestroyWindow itself, since the later
 * call from TearDown then finds no window and returns.
 */
#include "MainWindowKit.h"

#include <wx/app.h>
#include <wx/panel.h>

#include "support/WaitUntil.h"

namespace MainWindowTest {

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion " << cond.utf8_str() << " (" << msg.utf8_str() << ") in " << func.utf8_str()
                  << " at " << file.utf8_str() << ":" << line;
}

}  // namespace

void WindowFixture::SetUp()
{
    m_previousAssertHandler = wxSetAssertHandler(FailOnAssert);
    m_sdk = std::make_unique<FakeMXSDK>();
}

void WindowFixture::TearDown()
{
    // The window goes before the wrapper it was built on, and the handler is restored last, so
    // that an assertion during destruction still fails the test.
    DestroyWindow();
    m_sdk.reset();
    wxSetAssertHandler(m_previousAssertHandler);
}

Chroma::FormMain* WindowFixture::Build(MX_SDK::MXSDK* sdk)
{
    // The toolkit frees the frame, so the pointer is not an owning one; destroy a first window
    // before building a second.
    m_window = new Chroma::FormMain(sdk != nullptr ? *sdk : *m_sdk, "1.0.0", wxSize(1280, 730));
    m_window->Move(2000, 100);
    return m_window;
}

void WindowFixture::DestroyWindow()
{
    if (m_window == nullptr)
        return;
    m_window->Destroy();
    m_window = nullptr;
    // The toolkit deletes destroyed frames when it is idle.
    wxTheApp->ProcessIdle();
    TestSupport::ProcessPendingEvents();
}

void WindowFixture::ShowAt(const wxSize& size)
{
    m_window->SetSize(wxRect(wxPoint(2000, 100), size));
    m_window->Show();
    m_window->Layout();
    TestSupport::ProcessPendingEvents();
}

wxPoint PositionInMainPanel(Chroma::FormMain* window, wxWindow* child)
{
    return window->mainPanel->ScreenToClient(child->GetScreenPosition());
}

}  // namespace MainWindowTest
