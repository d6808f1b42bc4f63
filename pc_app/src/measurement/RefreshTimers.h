// The refresh timers of a run fire once and are armed again only when their
// handler is done. A periodic timer whose handler takes longer than its
// period is always due: the loop then never has a pass without it, and a
// yield inside another handler (a click, a stop) would never return.
#pragma once

#include <wx/timer.h>

namespace Chroma {

// Arms the timer for one more firing, unless the run's refresh has been
// stopped meanwhile (on false) or something has armed it already.
inline void RearmRefresh(wxTimer* timer, bool on, int milliseconds)
{
    if (on && timer != nullptr && !timer->IsRunning())
        timer->StartOnce(milliseconds);
}

}  // namespace Chroma
