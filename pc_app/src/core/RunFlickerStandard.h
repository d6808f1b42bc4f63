// The flicker standard a measuring worker's run was started with. While a
// worker holds one, what the SDK wrapper and the records read of the
// standard on that thread is the run's, not the settings, which the GUI
// thread may change during the run. Other threads read the settings.
#pragma once

#include <wx/string.h>

#include "core/Settings.h"

namespace MX_SDK {

class RunFlickerStandard {
public:
    explicit RunFlickerStandard(const wxString& standard) : m_previous(s_current)
    {
        s_current = standard == "VESA" ? kVesa : kJeita;
    }
    ~RunFlickerStandard() { s_current = m_previous; }
    RunFlickerStandard(const RunFlickerStandard&) = delete;
    RunFlickerStandard& operator=(const RunFlickerStandard&) = delete;

    // True when the standard in force on this thread is VESA.
    static bool IsVesa() { return s_current == kNone ? Settings::FlickerStandards == "VESA" : s_current == kVesa; }
    // "JEITA" or "VESA" as in force on this thread.
    static wxString Name()
    {
        return s_current == kNone ? Settings::FlickerStandards : wxString(IsVesa() ? "VESA" : "JEITA");
    }

private:
    enum : int { kNone = -1, kJeita = 0, kVesa = 1 };
    static inline thread_local int s_current = kNone;
    int m_previous;
};

}  // namespace MX_SDK
