// Disables every other shown program frame, with its title-bar buttons,
// while a modal window runs; the destructor enables them again and gives
// each the title-bar state it had. Frames that were disabled, hidden or
// are no program frames are left as they were.
#pragma once

#include <wx/window.h>

class wxCustomWindowDisabler {
public:
    explicit wxCustomWindowDisabler(wxWindow* skip);
    ~wxCustomWindowDisabler();

    wxCustomWindowDisabler(const wxCustomWindowDisabler&) = delete;
    wxCustomWindowDisabler& operator=(const wxCustomWindowDisabler&) = delete;

    void DoDisable(wxWindow* skip);

private:
    // Compared by address only: a window in it may be gone by now.
    wxWindowList* m_untouchedWindows = nullptr;
    bool m_disabled = false;
};
