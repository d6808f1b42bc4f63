// Where a colour patch window opens so that it covers none of the window it
// serves (the gamma or the user-calibration window), whose controls the
// user still needs while the patch shows: where the user last put it when
// that covers none of the window, else beside the window on the display
// that holds most of it. Plain geometry, in screen coordinates.
#pragma once

#include <optional>
#include <vector>

#include <wx/gdicmn.h>

#include "core/DisplayUtils.h"

namespace Chroma {
namespace ColorWindowPlace {

// Room kept between the two windows, for frames the toolkit can only guess.
constexpr int kGap = 8;

// A place for a window of `size` beside `owner` inside `usable` that keeps
// kGap from it: the first side (right, left, below, above) where the whole
// window fits, else the side with the most room, the window shrunk to that
// room but not below `smallest`. Along the side the window starts level
// with the owner's top (or left) edge, moved back into `usable` where it
// would stick out. Nothing when no side has room for `smallest`.
std::optional<wxRect> Beside(const wxRect& owner, const wxSize& size, const wxRect& usable, const wxSize& smallest);

// The patch window's place: `remembered` when it covers none of `owner`,
// else Beside on the client area of the display that holds most of the
// owner (the first display when it lies on none); `remembered` too when
// there is no room beside.
wxRect Choose(const wxRect& owner, const wxRect& remembered, const wxSize& smallest,
              const std::vector<DisplayInfo>& displays);

}  // namespace ColorWindowPlace
}  // namespace Chroma
