// Drawing helpers shared by the program's own controls, and the kernel
// release that chooses the grid's compatibility drawing.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include "widgets/osxKernelVersion.h"

class wxPanel;

class wxCustomControlUtils {
public:
    // Height of the text in the font on the panel, plus 6 pixels of air.
    static int GetTextDisplayHeight(wxPanel* panel, const wxString& text, const wxFont& font);
    // Margin that centres a text of textHeight in a box of height with the
    // given border; 0 when the text does not fit.
    static int GetTextVAlignMargins(int height, int border, int textHeight);
    // Parses the kernel release "major.minor.patch"; numbers not read stay -1.
    static void GetKernelVersion(osxKernelVersion* version);
    // True for the drawing of current systems (kernel 18 and later).
    static bool NeedsCompatibilityFix();
    static bool isHighContrast();
    static bool isOSWindows7();

    // Replaces the release text that GetKernelVersion reads; nullptr gives
    // back the system's. For tests, which reach both label drawings so.
    static void SetKernelReleaseForTesting(const char* release);

    static bool isWin7;
};
