// The display a probe looks at in the window tests: the colour patch
// window's colour becomes the simulated probes' light through the
// simulator's display model (mxsim/display.h: BT.709 at 100 cd/m2, gamma
// 2.2, the black level given), and every colour shown is kept with the
// simulator's time, so that a test can tell which colour was on the screen
// when a command arrived.
//
// Set as FormColorWnd's shown-colour observer; Show runs on the GUI thread,
// the queries on any.
#pragma once

#include <array>
#include <mutex>
#include <string>
#include <vector>

#include <wx/colour.h>

#include "mxsim/mxsim.h"

namespace MeasurementTest {

class DisplayModel {
public:
    struct Shown {
        double seconds;
        wxColour colour;
    };

    explicit DisplayModel(mxsim::Simulator& sim, double black = 0.0) : m_sim(sim), m_black(black) {}

    // The light of the patch colour c: X, Y, Z in cd/m2.
    static void Light(const wxColour& c, double black, double xyz[3])
    {
        mxsim::DisplayModel display;
        display.black = black;
        const std::array<double, 3> light = display.Light(c.Red(), c.Green(), c.Blue());
        for (int k = 0; k < 3; ++k)
            xyz[k] = light[static_cast<size_t>(k)];
    }

    void Show(const wxColour& c)
    {
        double xyz[3];
        Light(c, m_black, xyz);
        m_sim.Update([&](mxsim::Instrument& in) {
            for (mxsim::Probe& p : in.probes) {
                p.light.X = xyz[0];
                p.light.Y = xyz[1];
                p.light.Z = xyz[2];
            }
        });
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shown.push_back({m_sim.Seconds(), c});
    }

    // The colour on the patch at simulator time t.
    wxColour ColourAt(double t) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        wxColour colour;
        for (const Shown& s : m_shown)
            if (s.seconds <= t)
                colour = s.colour;
        return colour;
    }
    std::vector<Shown> AllShown() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_shown;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_shown.clear();
    }

    // The times of the colour measurements the instrument received.
    static std::vector<double> MeasureTimes(const mxsim::Simulator& sim)
    {
        std::vector<double> times;
        for (const mxsim::TranscriptEntry& e : sim.Log().Entries())
            if (e.direction == mxsim::TranscriptEntry::Direction::In && IsColourMeasurement(e.text))
                times.push_back(e.seconds);
        return times;
    }
    static bool IsColourMeasurement(const std::string& text)
    {
        return text.rfind("MES,", 0) == 0 || text.rfind("XYZ,", 0) == 0 || text.rfind("MSD,", 0) == 0;
    }

private:
    mxsim::Simulator& m_sim;
    double m_black;
    mutable std::mutex m_mutex;
    std::vector<Shown> m_shown;
};

}  // namespace MeasurementTest
