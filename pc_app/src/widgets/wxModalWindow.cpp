/*
 * Runs an event loop of its own around a frame. ShowModal() shows the window, disables the others
 * if asked to, and blocks in the loop; EndModal() or a Show(false) schedules the loop's exit,
 * after which ShowModal() returns m_returnCode. The window owns its disabler and its loop, and
 * ReleaseModalState() frees what is left of them.
 */
#include "widgets/wxModalWindow.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "widgets/WindowOrdering.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustomWindowDisabler.h"

wxModalWindow::wxModalWindow() { Init(); }

wxModalWindow::wxModalWindow(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxCustomFrame(parent, id, title, pos, size, style, name)
{
    Init();
    Bind(wxEVT_CLOSE_WINDOW, &wxModalWindow::OnClose, this);
}

wxModalWindow::~wxModalWindow() { ReleaseModalState(); }

void wxModalWindow::Init()
{
    m_windowDisabler = nullptr;
    m_eventLoop = nullptr;
    m_modal = false;
    m_returnCode = 0;
    m_disablesOtherWindows = true;
    m_safeYieldOnce = false;
}

int wxModalWindow::ShowModal()
{
    if (m_modal)
        return m_returnCode;
    if (GetParent() == nullptr && wxTheApp != nullptr) {
        wxWindow* top = wxTheApp->GetTopWindow();
        // This window can itself be the top window; it must not become its own modal parent.
        m_orphanParent = top != this ? top : nullptr;
    }
    Show(true);
    if (m_safeYieldOnce) {
        Chroma::YieldEventsWithWindowsDisabled();
        m_safeYieldOnce = false;
    }
    m_modal = true;
    if (m_disablesOtherWindows)
        m_windowDisabler = new wxCustomWindowDisabler(this);
    // A second modal run uses the loop of the first again.
    if (m_eventLoop == nullptr)
        m_eventLoop = new wxEventLoop;
    m_eventLoop->Run();
    return m_returnCode;
}

void wxModalWindow::EndModal(int code)
{
    m_returnCode = code;
    if (!m_modal)
        return;
    // Cleared before Show(false), which calls EndModal(kHiddenCode) while the flag is set and
    // would overwrite the code just stored.
    m_modal = false;
    m_eventLoop->ScheduleExit(0);
    Show(false);
}

bool wxModalWindow::Show(bool show)
{
    if (show) {
        const bool result = wxCustomFrame::Show(true);
        Chroma::WindowOrdering& ordering = Chroma::WindowOrdering::Get();
        if (ordering.IsApplicationActive()) {
            // Shown windows are raised in list order, so the last one, if shown, ends on top and
            // is the only one to take the focus.
            wxWindow* newest = wxTopLevelWindows.IsEmpty() ? nullptr : wxTopLevelWindows.GetLast()->GetData();
            for (wxWindow* window : wxTopLevelWindows) {
                if (!ordering.IsShown(window))
                    continue;
                if (window == newest)
                    ordering.RaiseAndFocus(window);
                else
                    ordering.Raise(window);
            }
        } else {
            ordering.SetNormalLevel(this);
        }
        return result;
    }
    // The other windows are enabled before this one hides; with none enabled, the platform could
    // activate another program's window.
    if (m_disablesOtherWindows && m_windowDisabler != nullptr) {
        delete m_windowDisabler;
        m_windowDisabler = nullptr;
    }
    // EndModal() clears m_modal and calls Show(false) again, so the recursion stops after one
    // level.
    if (m_modal)
        EndModal(kHiddenCode);
    return wxCustomFrame::Show(false);
}

void wxModalWindow::ReleaseModalState()
{
    // Both pointers are nulled after the delete, so the destructor can run this again after
    // Destroy().
    delete m_windowDisabler;
    m_windowDisabler = nullptr;
    delete m_eventLoop;
    m_eventLoop = nullptr;
}

bool wxModalWindow::Destroy()
{
    ReleaseModalState();
    return wxCustomFrame::Destroy();
}

bool wxModalWindow::IsDisconnect() { return false; }

void wxModalWindow::CustomClose(int code)
{
    m_returnCode = code;
    Show(false);
}

wxWindow* wxModalWindow::GetModalParent() const
{
    if (wxWindow* parent = GetParent())
        return parent;
    return m_orphanParent.get();
}

// Not skipping the event keeps the toolkit's default close handler, which destroys the frame, from
// running.
void wxModalWindow::OnClose(wxCloseEvent&) { Show(false); }
