/*
 * Answers questions about window placement from a list of displays that is taken anew on each
 * request, or from a fixed list set for tests. A display number is an index into that list, so it
 * holds only while the set of displays stays the same. The lookups that take a list as argument do
 * plain rectangle arithmetic and need no GUI, and the other methods pass them the current list.
 */
#include "DisplayUtils.h"

#include <memory>

#include <wx/app.h>
#include <wx/display.h>

namespace {

// A null pointer means that the real displays are asked; a list that is set but empty stands for a
// machine without displays.
std::unique_ptr<std::vector<DisplayInfo>>& FixedDisplays()
{
    static std::unique_ptr<std::vector<DisplayInfo>> fixed;
    return fixed;
}

}  // namespace

std::vector<DisplayInfo> DisplayUtils::GetDisplays()
{
    if (FixedDisplays())
        return *FixedDisplays();
    std::vector<DisplayInfo> list;
    // Without a started GUI toolkit there is no display to ask.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app || !app->IsGUI())
        return list;
    const unsigned count = wxDisplay::GetCount();
    list.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        const wxDisplay display(i);
        DisplayInfo info;
        info.geometry = display.GetGeometry();
        info.clientArea = display.GetClientArea();
        info.primary = display.IsPrimary();
        list.push_back(info);
    }
    return list;
}

void DisplayUtils::SetDisplaysForTesting(const std::vector<DisplayInfo>* displays)
{
    // The list is copied, so the caller's vector may go away afterwards.
    if (displays)
        FixedDisplays().reset(new std::vector<DisplayInfo>(*displays));
    else
        FixedDisplays().reset();
}

wxRect DisplayUtils::ClientAreaOf(const std::vector<DisplayInfo>& displays, int n)
{
    if (displays.empty())
        return wxRect();
    // A number outside the list, such as that of a display since unplugged, falls back to the
    // first display.
    if (n < 0 || static_cast<size_t>(n) >= displays.size())
        n = 0;
    return displays[static_cast<size_t>(n)].clientArea;
}

int DisplayUtils::GetPrimaryDisplay()
{
    const std::vector<DisplayInfo> displays = GetDisplays();
    for (size_t i = 0; i < displays.size(); ++i) {
        if (displays[i].primary)
            return static_cast<int>(i);
    }
    // Zero also comes back when no display is flagged or the list is empty, so it does not prove
    // that a display exists.
    return 0;
}

int DisplayUtils::FindDisplayContaining(const std::vector<DisplayInfo>& displays, const wxPoint& pos)
{
    for (size_t i = 0; i < displays.size(); ++i) {
        if (displays[i].geometry.Contains(pos))
            return static_cast<int>(i);
    }
    return -1;
}

int DisplayUtils::FindDisplayHolding(const std::vector<DisplayInfo>& displays, const wxRect& rect)
{
    int best = -1;
    long long bestArea = 0;
    for (size_t i = 0; i < displays.size(); ++i) {
        const wxRect common = displays[i].geometry.Intersect(rect);
        // Widened before multiplying, so that large areas cannot overflow int.
        const long long area = static_cast<long long>(common.width) * common.height;
        // Both sides are tested because two negative ones would give a positive product. The
        // strict comparison leaves a tie with the lower index, and a rectangle that overlaps no
        // display gives -1.
        if (common.width > 0 && common.height > 0 && area > bestArea) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best;
}

wxRect DisplayUtils::GetClientArea(int n) { return ClientAreaOf(GetDisplays(), n); }

wxPoint DisplayUtils::GetPositionToCenterWindow(wxSize size, int n)
{
    const wxRect area = ClientAreaOf(GetDisplays(), n);
    // For an area at x = 1920 that is 1920 wide, a window 800 wide goes to 1920 + 960 - 400 =
    // 2480.
    return wxPoint(area.x + area.width / 2 - size.GetWidth() / 2, area.y + area.height / 2 - size.GetHeight() / 2);
}

wxPoint DisplayUtils::GetClientTopLeftOfDisplay(int n) { return ClientAreaOf(GetDisplays(), n).GetTopLeft(); }

wxPoint DisplayUtils::GetCenterOfDisplay(int n)
{
    const wxRect area = ClientAreaOf(GetDisplays(), n);
    return wxPoint(area.width / 2, area.height / 2);
}

bool DisplayUtils::IsOutofDisplayArea(const wxSize* size, const wxPoint* pos, int n, int& primary)
{
    const std::vector<DisplayInfo> displays = GetDisplays();
    if (displays.empty() || !size || !pos)
        return true;

    // The display under the window's top left corner takes precedence; n counts only when that
    // corner is on no display, and the first display stands in when n is not valid either.
    int reference = FindDisplayContaining(displays, *pos);
    if (reference < 0)
        reference = n;
    if (reference < 0 || static_cast<size_t>(reference) >= displays.size())
        reference = 0;
    const wxRect area = displays[static_cast<size_t>(reference)].clientArea;

    // Output for the caller: primary is written only when a display is flagged and keeps its value
    // otherwise, as it does on the early return above, so it needs a value beforehand.
    for (size_t i = 0; i < displays.size(); ++i) {
        if (displays[i].primary)
            primary = static_cast<int>(i);
    }

    // For an area of 1920 x 1040 at 0, 0 and a window 800 wide, x from -790 to 1909 and y up to
    // 1039 count as inside, which keeps a strip of at least 10 pixels in reach at either side.
    return pos->x < area.x - size->GetWidth() + 10 || pos->x > area.x + area.width - 11 ||
           pos->y > area.y + area.height - 1;
}

wxSize DisplayUtils::GetScreenResolution(int n)
{
    const std::vector<DisplayInfo> displays = GetDisplays();
    if (displays.empty())
        return wxSize(0, 0);
    size_t index = 0;
    // Unlike in ClientAreaOf, a number past the end takes the last display; a negative one takes
    // the first.
    if (n >= 0)
        index = static_cast<size_t>(n) < displays.size() ? static_cast<size_t>(n) : displays.size() - 1;
    return displays[index].geometry.GetSize();
}
