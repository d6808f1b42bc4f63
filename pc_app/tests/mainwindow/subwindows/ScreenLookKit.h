// The simulated probe looking at the real screen, as `mxsim --display`
// does: the colour at the centre of the colour patch window, read back from
// the X server at each measurement, measured on the simulator's display
// model. A sub-window test that uses it lets the patch's shown-colour
// observer leave the probe's light alone.
#pragma once

#include <wx/colour.h>

#include "mxsim/screen_probe.h"
#include "widgets/FormColorWnd.h"

namespace SubWindowsKit {

class ScreenLook {
public:
    // The simulator must outlive this.
    ScreenLook(mxsim::Simulator& sim, const mxsim::DisplayModel& model) : m_probe(model)
    {
        if (m_probe.Ok())
            m_probe.Attach(sim);
    }
    bool Ok() const { return m_probe.Ok(); }
    // The screen shows the patch's colour at its centre: the window is
    // mapped, on top and painted.
    bool Shows(const Chroma::FormColorWnd* patch)
    {
        int rgb[3];
        return patch != nullptr && m_probe.PatchColour(rgb) &&
               wxColour(static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                        static_cast<unsigned char>(rgb[2])) == patch->GetShownColour();
    }

private:
    mxsim::ScreenProbe m_probe;
};

}  // namespace SubWindowsKit
