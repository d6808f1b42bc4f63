/*
 * Disables the program's shown custom frames for as long as an object lives and enables frames
 * again in the destructor, while m_untouchedWindows holds the windows the destructor must pass
 * over.
 */
#include "widgets/wxCustomWindowDisabler.h"

#include <wx/toplevel.h>

#include "widgets/WindowOrdering.h"
#include "widgets/wxCustomFrame.h"

wxCustomWindowDisabler::wxCustomWindowDisabler(wxWindow* skip) : m_disabled(true) { DoDisable(skip); }

void wxCustomWindowDisabler::DoDisable(wxWindow* skip)
{
    delete m_untouchedWindows;
    m_untouchedWindows = nullptr;
    Chroma::WindowOrdering& ordering = Chroma::WindowOrdering::Get();
    for (wxWindow* window : wxTopLevelWindows) {
        if (window == skip)
            continue;
        auto* frame = dynamic_cast<wxCustomFrame*>(window);
        if (frame != nullptr && frame->IsEnabled() && ordering.IsShown(frame) && !frame->IsBeingDeleted()) {
            // Must precede the calls below, which change the very button states that
            // RestoreWindowBtnState brings back.
            frame->SaveWindowBtnState();
            frame->Enable(false);
            frame->EnableCloseButton(false);
            frame->EnableMaximizeButton(false);
            frame->EnableMinimizeButton(false);
            continue;
        }
        if (m_untouchedWindows == nullptr)
            m_untouchedWindows = new wxWindowList;
        // Frames that are already disabled land here too. With nested disablers, the inner one
        // therefore leaves the outer one's frames disabled when it ends.
        m_untouchedWindows->Append(window);
    }
}

wxCustomWindowDisabler::~wxCustomWindowDisabler()
{
    if (!m_disabled)
        return;
    Chroma::WindowOrdering& ordering = Chroma::WindowOrdering::Get();
    for (wxWindow* window : wxTopLevelWindows) {
        if (m_untouchedWindows != nullptr && m_untouchedWindows->Find(window) != nullptr)
            continue;
        auto* frame = dynamic_cast<wxCustomFrame*>(window);
        if (frame != nullptr && !frame->IsBeingDeleted() && ordering.IsShown(frame)) {
            frame->Enable(true);
            frame->RestoreWindowBtnState();
        }
    }
    // Frees only the list; the windows in it are not owned.
    delete m_untouchedWindows;
}
