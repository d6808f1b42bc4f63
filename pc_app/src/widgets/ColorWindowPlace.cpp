/*
 * Works out the screen rectangle for a colour patch window by integer geometry alone, with no
 * state kept between calls. Choose is the entry point: it hands back the remembered rectangle when
 * that can stay, and otherwise finds the owner's display and passes its client area to Beside.
 * Beside cuts that area into four bands around the owner, picks one band and then places the
 * window inside it.
 */
#include "widgets/ColorWindowPlace.h"

#include <algorithm>

namespace Chroma {
namespace ColorWindowPlace {

namespace {

// Moves start back so that length fits between low and high where it can.
int Within(int start, int length, int low, int high) { return std::max(low, std::min(start, high - length)); }

}  // namespace

std::optional<wxRect> Beside(const wxRect& owner, const wxSize& size, const wxRect& usable, const wxSize& smallest)
{
    // Right and bottom here are left plus width and top plus height, one past the last pixel,
    // unlike wxRect::GetRight and GetBottom. With a usable area from 0 to 1920 and an owner at 100
    // that is 800 wide, the right band starts at 908 and is 1012 wide.
    const int usableRight = usable.GetLeft() + usable.GetWidth();
    const int usableBottom = usable.GetTop() + usable.GetHeight();
    const int ownerRight = owner.GetLeft() + owner.GetWidth();
    const int ownerBottom = owner.GetTop() + owner.GetHeight();
    // The free band on each side: right, left, below, above.
    const wxRect bands[] = {
        wxRect(ownerRight + kGap, usable.GetTop(), usableRight - ownerRight - kGap, usable.GetHeight()),
        wxRect(usable.GetLeft(), usable.GetTop(), owner.GetLeft() - kGap - usable.GetLeft(), usable.GetHeight()),
        wxRect(usable.GetLeft(), ownerBottom + kGap, usable.GetWidth(), usableBottom - ownerBottom - kGap),
        wxRect(usable.GetLeft(), usable.GetTop(), usable.GetWidth(), owner.GetTop() - kGap - usable.GetTop()),
    };
    int chosen = -1;
    long long room = 0;
    for (int i = 0; i < 4; ++i) {
        // A band may have a negative width or height: an owner flush with the right edge leaves
        // -8. The minimum carries that through, and the test against smallest drops the band.
        const wxSize fits(std::min(size.GetWidth(), bands[i].GetWidth()),
                          std::min(size.GetHeight(), bands[i].GetHeight()));
        if (fits.GetWidth() < smallest.GetWidth() || fits.GetHeight() < smallest.GetHeight())
            continue;
        if (fits == size) {
            chosen = i;
            break;
        }
        const long long area = static_cast<long long>(fits.GetWidth()) * fits.GetHeight();
        // Strictly greater, so of two sides with equal area the earlier one stays.
        if (area > room) {
            chosen = i;
            room = area;
        }
    }
    if (chosen < 0)
        return std::nullopt;
    const wxRect& band = bands[chosen];
    const wxSize fits(std::min(size.GetWidth(), band.GetWidth()), std::min(size.GetHeight(), band.GetHeight()));
    const int bandRight = band.GetLeft() + band.GetWidth();
    const int bandBottom = band.GetTop() + band.GetHeight();
    wxPoint at;
    switch (chosen) {
        case 0:  // right: against the owner
            // With an owner top of 900, a height of 300 and a band from 0 to 1080, the window
            // starts at 780.
            at = wxPoint(band.GetLeft(), Within(owner.GetTop(), fits.GetHeight(), band.GetTop(), bandBottom));
            break;
        case 1:  // left: against the owner
            at = wxPoint(bandRight - fits.GetWidth(),
                         Within(owner.GetTop(), fits.GetHeight(), band.GetTop(), bandBottom));
            break;
        case 2:  // below
            at = wxPoint(Within(owner.GetLeft(), fits.GetWidth(), band.GetLeft(), bandRight), band.GetTop());
            break;
        default:  // above
            at = wxPoint(Within(owner.GetLeft(), fits.GetWidth(), band.GetLeft(), bandRight),
                         bandBottom - fits.GetHeight());
            break;
    }
    return wxRect(at, fits);
}

wxRect Choose(const wxRect& owner, const wxRect& remembered, const wxSize& smallest,
              const std::vector<DisplayInfo>& displays)
{
    // The test for an empty list also protects the fallback to display 0 below.
    if (!remembered.Intersects(owner) || displays.empty())
        return remembered;
    int display = DisplayUtils::FindDisplayHolding(displays, owner);
    if (display < 0)
        display = 0;
    const std::optional<wxRect> beside =
        Beside(owner, remembered.GetSize(), displays[static_cast<size_t>(display)].clientArea, smallest);
    return beside ? *beside : remembered;
}

}  // namespace ColorWindowPlace
}  // namespace Chroma
