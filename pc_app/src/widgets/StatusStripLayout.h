// Where the status strip draws its texts: a plain function of the strip's
// state and of measured text widths, so that the layout is checked without
// pixels and render only draws the list it returns.
#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "core/MainTab.h"

namespace Chroma {

// What the strip shows, as its setters left it, with the catalog texts it
// compares and formats with.
struct StatusStripState {
    MainTab mode = MainTabColor;
    int jeitaMode = 0;
    wxString channel = "-";
    wxString speed = "-";
    wxString syncLabel = "-";
    wxString syncValue;
    wxString status = "-";
    wxString fos = "-";
    wxString intTime;
    double first = 0.0;
    double second = 0.0;
    int statusKind = 0;  // 0 text, 1 one number, 2 two numbers
    int multiChannelOffset = 0;

    // Translated once by the strip.
    wxString speedFormat;  // "STATUS_LABEL_MEASURE_SPEED", one double
    wxString perfFormat;   // "STATUS_LABEL_MEASURE_PERF", one double
    wxString fosLabel;     // "STATUS_LABEL_FOS"
    // Translated at each drawing.
    wxString manualSyncLabel;       // "STATUS_SYNC_LABEL_MANUAL"
    wxString universalSyncLabel;    // "%s :" with "STATUS_SYNC_LABEL_UNIV"
    wxString fullIntegrationLabel;  // "STATUS_LABEL_INTEGRATION_MODE_FULL"
};

namespace StatusStrip {
constexpr int kWidth = 335;
// Kept free at the left and, before the edge lines, at the right.
constexpr int kLeftMargin = 4;
constexpr int kRightMargin = 3;
constexpr int kHeight = 56;
constexpr int kRow1 = 4;
constexpr int kRow2 = 21;
constexpr int kRow3 = 37;
}  // namespace StatusStrip

// What the strip measures of a text in its font: its width and its line's
// height and descent (a text that falls back to another font, as Japanese
// does, has a taller line than the strip's own font).
struct StatusStripMetrics {
    int width = 0;
    int height = 0;
    int descent = 0;
};

// One text with its top-left corner.
struct StatusStripText {
    wxString text;
    wxPoint at;
};

struct StatusStripLayout {
    // In drawing order; texts that would draw nothing are left out.
    std::vector<StatusStripText> texts;
    // The colour tab under the manual or universal sync label empties the
    // integration-time text (the strip keeps it empty).
    bool emptiesIntTime = false;
    // The drawing width: 335, or more when the texts need it.
    int width = StatusStrip::kWidth;
    // The drawing height: 56, or more when the three lines need it.
    int height = StatusStrip::kHeight;
};

// measure measures a text in the strip's font. The texts stand where the
// strip's distances from its right edge put them; a text that would run
// into the next one to its right in its row, or over the right edge, moves
// left just enough, and the texts left of it with it. When that takes a
// text past the left margin, the strip grows by the difference and every
// text moves right with its right edge.
// The texts of a row stand on one baseline. A row starts at its place or,
// when the line above it reaches further down, where that line ends: the
// strip's font is taller on GTK than the rows' places were drawn for, and a
// bracket of one row would otherwise touch the next row's and read as one
// bracket over two lines. Lines that then pass the bottom move up, to the
// top edge at most; what still does not fit grows the strip.
StatusStripLayout LayOutStatusStrip(const StatusStripState& state,
                                    const std::function<StatusStripMetrics(const wxString&)>& measure);

// A catalog format applied to one number: the text unchanged when its
// conversions do not take exactly one double.
wxString FormatStatusNumber(const wxString& format, double value);

}  // namespace Chroma
