/*
 * Keeps plain pointers to windows in one list behind one mutex and closes them as a batch.
 * CloseAll() calls each window through its stored pointer, so a window has to be removed before it
 * is destroyed.
 */
#include "widgets/wxModalWindowManager.h"

#include <algorithm>

#include <wx/thread.h>

#include "widgets/wxModalWindow.h"

namespace {

std::vector<wxModalWindow*>& Dialogs()
{
    // Built at the first call, so the list is ready even for a caller that runs during static
    // initialisation.
    static std::vector<wxModalWindow*> dialogs;
    return dialogs;
}

wxMutex& ListMutex()
{
    static wxMutex mutex;
    return mutex;
}

}  // namespace

void wxModalWindowManager::Add(wxModalWindow* window)
{
    wxMutexLocker lock(ListMutex());
    Dialogs().push_back(window);
}

bool wxModalWindowManager::Remove(wxModalWindow* window)
{
    wxMutexLocker lock(ListMutex());
    std::vector<wxModalWindow*>& dialogs = Dialogs();
    const auto found = std::find(dialogs.begin(), dialogs.end(), window);
    if (found == dialogs.end())
        return false;
    dialogs.erase(found);
    return true;
}

void wxModalWindowManager::CloseAll(bool all)
{
    std::vector<wxModalWindow*> listed;
    {
        wxMutexLocker lock(ListMutex());
        // The swap leaves the shared list empty: a Remove() called from CustomClose returns false
        // and cannot disturb the loop below.
        listed.swap(Dialogs());
    }
    for (auto it = listed.rbegin(); it != listed.rend(); ++it) {
        wxModalWindow* window = *it;
        if (!all && window->IsDisconnect())
            continue;
        if (window->IsShown())
            window->CustomClose(16);
    }
}

int wxModalWindowManager::DialogCount()
{
    wxMutexLocker lock(ListMutex());
    return static_cast<int>(Dialogs().size());
}
