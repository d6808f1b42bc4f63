// The simulated probe looking at the screen (library mxsimscreen, built
// where X11 is): at each command at which the instrument takes in its light
// (TakesLight, display.h), the colour at the centre of the program's colour
// patch window, found on the X display by its title, becomes the light of
// every probe through the display model (and Probe::settings
// "lightFromScreen" is "1": a calibration measurement at a level then takes
// the light as it is, the patch shows the level). While no patch window is
// on the screen the probes keep the light they had before one appeared.
#pragma once

#include "mxsim/display.h"
#include "mxsim/engine.h"

#include <memory>
#include <string>
#include <vector>

namespace mxsim {

class ScreenProbe {
public:
    // The titles of the program's colour patch window, in its catalogs
    // ("COLOR_TITLE" and the title it has while an automatic calibration
    // measures), English and Japanese.
    static const std::vector<std::string>& PatchTitles();

    // Opens the display of $DISPLAY unless one is named.
    explicit ScreenProbe(const DisplayModel& model, const char* displayName = nullptr);
    // Detaches from the simulator.
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    // Whether the display could be opened.
    bool Ok() const;
    // The colour at the centre of the topmost patch window; false when none
    // is on the screen.
    bool PatchColour(int rgb[3]);
    // From now on sim's probes look at the screen before each measurement.
    void Attach(Simulator& sim);

    struct State;

private:
    std::shared_ptr<State> m_state;
    Simulator* m_sim = nullptr;
};

}  // namespace mxsim
