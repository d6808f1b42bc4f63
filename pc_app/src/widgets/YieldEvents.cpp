/*
 * Turns a form into a mask of wxEventCategory bits and passes it to the main loop's YieldFor, once
 * the thread and the loop have been checked.
 */
#include "widgets/YieldEvents.h"

#include <wx/app.h>
#include <wx/event.h>
#include <wx/evtloop.h>
#include <wx/thread.h>
#include <wx/utils.h>

namespace Chroma {

long YieldCategories(YieldForm form)
{
    switch (form) {
        case YieldForm::AllButThread:
            return wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_THREAD;
        case YieldForm::Safe:
            return wxEVT_CATEGORY_ALL & ~wxEVT_CATEGORY_THREAD & ~wxEVT_CATEGORY_USER_INPUT;
        case YieldForm::TimerOnly:
            return wxEVT_CATEGORY_TIMER;
    }
    return 0;
}

bool YieldEvents(YieldForm form)
{
    if (wxTheApp == nullptr || !wxThread::IsMain())
        return false;
    wxEventLoopBase* mainLoop = wxTheApp->GetMainLoop();
    if (mainLoop == nullptr)
        return false;
    return mainLoop->YieldFor(YieldCategories(form));
}

bool YieldEventsWithWindowsDisabled()
{
    // Null exempts no window, so the caller's own top-level window is disabled too; the cast picks
    // the pointer constructor over the one taking bool.
    wxWindowDisabler disabler(static_cast<wxWindow*>(nullptr));
    return YieldEvents(YieldForm::AllButThread);
}

}  // namespace Chroma
