// The five measurement tabs of the main window; also the field set of the
// status strip. Plain ints in the settings and the view state.
#pragma once

namespace Chroma {

enum MainTab {
    MainTabColor = 0,
    MainTabJEITA = 1,
    MainTabFMA = 2,
    MainTabWaveform = 3,
    MainTabVRR = 4,
};

}  // namespace Chroma
