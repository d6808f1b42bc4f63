#include "mxsim/trigger.h"

#include "families.h"

namespace mxsim {

bool TriggerModeOn(Simulator& sim)
{
    return sim.Update([](Instrument& in) {
        auto it = in.settings.find("TMS");
        return it != in.settings.end() && it->second == "1";
    });
}

int FireTrigger(Simulator& sim, int count)
{
    int sent = 0;
    for (int i = 0; i < count; ++i) {
        const bool ok = sim.Update([&sim](Instrument& in) {
            auto it = in.settings.find("TMS");
            if (it == in.settings.end() || it->second != "1")
                return false;
            in.settings.erase("trigger.armed");
            Context c{in, sim};
            const Reply lines = MeasureOutputProbes(c);
            return !lines.text.empty() && sim.SendUnprompted(lines.text) > 0;
        });
        if (!ok)
            break;
        ++sent;
    }
    return sent;
}

}  // namespace mxsim
