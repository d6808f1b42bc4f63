/*
 * Lets the simulated probes see the colour at the centre of a patch window on an X display. Attach
 * gives the simulator a hook; each call of it runs State::Look, which reads the pixel, turns it
 * into X, Y, Z with the display model and writes that into every probe. The probes' own lights are
 * saved when a patch first appears and put back when it is gone. One mutex guards the X connection
 * and this saved state.
 */
#include "mxsim/screen_probe.h"

#include "xwinshot/xwinshot.h"

#include <map>
#include <mutex>

namespace mxsim {

struct ScreenProbe::State {
    DisplayModel model;
    std::mutex mutex;  // one Xlib connection, one thread at a time
    std::unique_ptr<xwinshot::Screen> screen;
    // The probes' lights from before a patch window appeared.
    bool looking = false;
    std::map<int, LightSource> own;

    // The caller must hold the mutex. On false rgb is untouched. Of several matching windows the
    // last in the list is read.
    bool Colour(int rgb[3])
    {
        if (!screen->Ok())
            return false;
        const std::vector<unsigned long> windows = screen->WindowsTitled(PatchTitles());
        unsigned char pixel[3];
        if (windows.empty() || !screen->CentrePixel(windows.back(), pixel))
            return false;
        for (int k = 0; k < 3; ++k)
            rgb[k] = pixel[k];
        return true;
    }

    void Look(Simulator& sim)
    {
        std::lock_guard<std::mutex> lock(mutex);
        int rgb[3];
        const bool patch = Colour(rgb);
        // No patch now and none before: the lights are the probes' own and must stay as they are.
        if (!patch && !looking)
            return;
        const std::array<double, 3> xyz = patch ? model.Light(rgb[0], rgb[1], rgb[2]) : std::array<double, 3>{};
        sim.Update([&](Instrument& in) {
            for (Probe& p : in.probes) {
                if (!patch) {
                    // The whole saved light returns, replacing any change made to it meanwhile. A
                    // probe without a saved one keeps what it has.
                    const auto it = own.find(p.number);
                    if (it != own.end())
                        p.light = it->second;
                    p.settings.erase("lightFromScreen");
                    continue;
                }
                p.settings["lightFromScreen"] = "1";
                // Saved only on the first look with a patch; later the light is already the
                // screen's.
                if (!looking)
                    own[p.number] = p.light;
                p.light.X = xyz[0];
                p.light.Y = xyz[1];
                p.light.Z = xyz[2];
            }
        });
        looking = patch;
        if (!patch)
            own.clear();
    }
};

const std::vector<std::string>& ScreenProbe::PatchTitles()
{
    // The last two literals have no comma between them and join, so there are four titles.
    static const std::vector<std::string> titles = {
        "Color Patch", "Measuring... do not move the window", "\u30ab\u30e9\u30fc\u30d1\u30c3\u30c1",
        "\u6e2c\u5b9a\u4e2d... "
        "\u30a6\u30a3\u30f3\u30c9\u30a6\u3092\u52d5\u304b\u3055\u306a\u3044\u3067\u304f\u3060\u3055\u3044"};
    return titles;
}

ScreenProbe::ScreenProbe(const DisplayModel& model, const char* displayName) : m_state(std::make_shared<State>())
{
    m_state->model = model;
    m_state->screen = std::make_unique<xwinshot::Screen>(displayName);
}

ScreenProbe::~ScreenProbe()
{
    if (m_sim != nullptr)
        m_sim->SetLookHook(nullptr);
}

bool ScreenProbe::Ok() const { return m_state->screen->Ok(); }

bool ScreenProbe::PatchColour(int rgb[3])
{
    std::lock_guard<std::mutex> lock(m_state->mutex);
    return m_state->Colour(rgb);
}

// sim must outlive this object, whose destructor takes the hook out again.
void ScreenProbe::Attach(Simulator& sim)
{
    m_sim = &sim;
    // The hook keeps the state alive while a link's thread runs it.
    std::shared_ptr<State> state = m_state;
    sim.SetLookHook([state, &sim] { state->Look(sim); });
}

}  // namespace mxsim
