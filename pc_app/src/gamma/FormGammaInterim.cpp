// The gamma window's run, as far as the window needs it before it is built:
// a start or a result does nothing, a close stores the settings, and a zero
// calibration is only recorded.
#include <wx/event.h>

#include "gamma/FormGamma.h"

namespace Chroma {

void FormGamma::OnMessage(wxThreadEvent&) {}

void FormGamma::OnStartGamma(wxMouseEvent& event) { event.Skip(); }

void FormGamma::OnClose(wxCloseEvent&)
{
    SaveAppConfig();
    Hide();
}

bool FormGamma::PerformZeroCal(bool relabel)
{
    zeroCalCalls.push_back(relabel);
    return true;
}

}  // namespace Chroma
