/*
 * Measures text for the controls and derives the choice of drawing from a kernel release text.
 * GetKernelVersion parses that text afresh on each call, so an override takes effect from the next
 * NeedsCompatibilityFix.
 */
#include "widgets/wxCustomControlUtils.h"

#include <cstdio>
#include <optional>
#include <string>

#include <wx/dcclient.h>
#include <wx/panel.h>

bool wxCustomControlUtils::isWin7 = false;

namespace {

// Linux has no Darwin kernel release. The controls take the drawing of
// current systems, which the release of macOS 10.14 (Darwin 18) selects.
constexpr char kCurrentSystemsRelease[] = "18.0.0";

// A static inside the function is built on first use, so it does not depend on the order in which
// other globals are set up.
std::optional<std::string>& ReleaseOverride()
{
    static std::optional<std::string> release;
    return release;
}

}  // namespace

int wxCustomControlUtils::GetTextDisplayHeight(wxPanel* panel, const wxString& text, const wxFont& font)
{
    wxClientDC dc(panel);
    dc.SetFont(font);
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(text, &width, &height);
    return height + 6;
}

int wxCustomControlUtils::GetTextVAlignMargins(int height, int border, int textHeight)
{
    // A height of 30 with a border of 2 and text 18 high gives (30 - 18 - 4) / 2 = 4.
    const int margin = (height - textHeight - 2 * border) / 2;
    return margin < 0 ? 0 : margin;
}

void wxCustomControlUtils::GetKernelVersion(osxKernelVersion* version)
{
    if (version == nullptr)
        return;
    char buffer[256] = {};
    const std::string& release = ReleaseOverride() ? *ReleaseOverride() : std::string(kCurrentSystemsRelease);
    // copy writes no terminator; the zeroed buffer and the spared last byte provide it.
    release.copy(buffer, sizeof buffer - 1);
    // sscanf leaves unmatched numbers untouched, so "18.2" gives 18, 2 and -1.
    version->major = version->minor = version->patch = -1;
    std::sscanf(buffer, "%hd.%hd.%hd", &version->major, &version->minor, &version->patch);
}

bool wxCustomControlUtils::NeedsCompatibilityFix()
{
    osxKernelVersion version;
    GetKernelVersion(&version);
    // An unreadable release leaves major at -1 and so gives false.
    return version.major >= 18;
}

bool wxCustomControlUtils::isHighContrast() { return false; }

bool wxCustomControlUtils::isOSWindows7() { return isWin7; }

void wxCustomControlUtils::SetKernelReleaseForTesting(const char* release)
{
    if (release == nullptr)
        ReleaseOverride().reset();
    else
        ReleaseOverride() = std::string(release);
}
