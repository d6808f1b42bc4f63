// What the simulated instrument sent on a link. It records its bytes just
// after sending them, so they may show a moment after the reply was read.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "mxsim/mxsim.h"

namespace simtest {

inline std::string SentWire(const mxsim::Simulator& sim, mxsim::LinkKind link, size_t size)
{
    std::string wire;
    for (int i = 0; i < 200; ++i) {
        wire = sim.Log().Wire(mxsim::TranscriptEntry::Direction::Out, link);
        if (wire.size() >= size)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return wire;
}

}  // namespace simtest
