#include "widgets/StatusStripLayout.h"

#include <algorithm>
#include <map>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"

namespace Chroma {

namespace {

constexpr int W = StatusStrip::kWidth;
// Row 1 stands 20 pixels further left than the distances it shares with
// rows 2 and 3.
constexpr int kRow1Shift = 20;

const wxString kOpen = "[";
const wxString kClose = "]";
const wxString kColon = ": ";
const wxString kNone = "----";

// Moves texts left so that none runs into its right neighbour in its row
// or over the right edge, then widens the strip for what went past the
// left margin.
void ResolveOverlaps(StatusStripLayout& layout, const std::function<int(const wxString&)>& textWidth)
{
    std::map<int, std::vector<size_t>> rows;
    for (size_t i = 0; i < layout.texts.size(); ++i)
        rows[layout.texts[i].at.y].push_back(i);
    int leftmost = StatusStrip::kLeftMargin;
    for (auto& [y, row] : rows) {
        std::stable_sort(row.begin(), row.end(),
                         [&](size_t a, size_t b) { return layout.texts[a].at.x > layout.texts[b].at.x; });
        int limit = W - StatusStrip::kRightMargin;
        for (size_t i : row) {
            StatusStripText& t = layout.texts[i];
            t.at.x = std::min(t.at.x, limit - textWidth(t.text));
            limit = t.at.x;
            leftmost = std::min(leftmost, t.at.x);
        }
    }
    const int grow = StatusStrip::kLeftMargin - leftmost;
    layout.width = W + grow;
    for (StatusStripText& t : layout.texts)
        t.at.x += grow;
}

// Gives each row the line its texts need, on one baseline, the rows one
// below the other (see the header).
void StackRows(StatusStripLayout& layout, const std::function<StatusStripMetrics(const wxString&)>& measure)
{
    const int places[] = {StatusStrip::kRow1, StatusStrip::kRow2, StatusStrip::kRow3};
    // Every row is at least a line of the strip's own font, shown or not,
    // so that a row does not move with what another shows.
    const StatusStripMetrics own = measure(kOpen);
    struct Line {
        int ascent, descent, top;
    };
    std::vector<Line> lines;
    for (int place : places) {
        Line line{own.height - own.descent, own.descent, place};
        for (const StatusStripText& t : layout.texts)
            if (t.at.y == place) {
                const StatusStripMetrics m = measure(t.text);
                line.ascent = std::max(line.ascent, m.height - m.descent);
                line.descent = std::max(line.descent, m.descent);
            }
        if (!lines.empty())
            line.top = std::max(place, lines.back().top + lines.back().ascent + lines.back().descent);
        lines.push_back(line);
    }
    const int bottom = lines.back().top + lines.back().ascent + lines.back().descent;
    const int up = std::clamp(bottom - StatusStrip::kHeight, 0, lines.front().top);
    layout.height = std::max(StatusStrip::kHeight, bottom - up);
    for (StatusStripText& t : layout.texts)
        for (size_t row = 0; row < lines.size(); ++row)
            if (t.at.y == places[row]) {
                const StatusStripMetrics m = measure(t.text);
                t.at.y = lines[row].top - up + lines[row].ascent - (m.height - m.descent);
                break;
            }
}

}  // namespace

wxString FormatStatusNumber(const wxString& format, double value)
{
    if (!CatalogFormat::Matches(format, {CatalogFormat::Arg::Double}))
        return format;
    const wxScopedCharBuffer utf8 = format.utf8_str();
    return CLocalePrintf(utf8.data(), value);
}

StatusStripLayout LayOutStatusStrip(const StatusStripState& s,
                                    const std::function<StatusStripMetrics(const wxString&)>& measure)
{
    const auto textWidth = [&measure](const wxString& text) { return measure(text).width; };
    StatusStripLayout layout;
    auto put = [&](const wxString& text, int x, int y) {
        if (!text.empty())
            layout.texts.push_back({text, wxPoint(x, y)});
    };
    auto centredOn = [&](const wxString& text, int distance) { return W - textWidth(text) / 2 - distance; };

    // Row 1: channel, speed in brackets, sync mode in brackets.
    const int y1 = StatusStrip::kRow1;
    put(s.channel, W - 50 - s.multiChannelOffset, y1);
    put(kOpen, W - (136 + kRow1Shift), y1);
    put(kClose, W - (65 + kRow1Shift), y1);
    const wxString speed = s.mode == MainTabColor && !s.syncLabel.empty() ? s.speed : kNone;
    put(speed, centredOn(speed, 99 + kRow1Shift), y1);
    put(kOpen, W - (296 + kRow1Shift), y1);
    put(kClose, W - (151 + kRow1Shift), y1);
    if (s.mode == MainTabVRR || (s.mode == MainTabJEITA && s.jeitaMode == 0) || s.syncLabel.empty()) {
        put(kNone, centredOn(kNone, 223), y1);
    } else if (s.mode == MainTabJEITA && s.jeitaMode == 1) {
        put(s.syncLabel, W - 291, y1);
        put(s.syncValue, W - textWidth(s.syncValue) - 151 - 2, y1);
    } else {
        put(s.syncLabel, W - (291 + kRow1Shift), y1);
        put(s.syncValue, W - textWidth(s.syncValue) - (151 + kRow1Shift) - 2, y1);
    }

    // Row 2: the integration time in the colour tab, the flicker output
    // sensor in brackets in the others.
    const int y2 = StatusStrip::kRow2;
    if (s.mode != MainTabColor) {
        put(kOpen, W - 296, y2);
        put(kClose, W - 18, y2);
        put(s.fosLabel, W - 291, y2);
        put(kColon + s.fos, W - 136, y2);
    } else {
        layout.emptiesIntTime = s.syncLabel == s.manualSyncLabel || s.syncLabel == s.universalSyncLabel;
        const wxString intTime = layout.emptiesIntTime ? wxString() : s.intTime;
        const int shift = intTime.empty() ? 0 : (intTime == s.fullIntegrationLabel ? 43 : 49);
        put(intTime, W - 136 + shift, y2);
    }

    // Row 3: the status value.
    const int y3 = StatusStrip::kRow3;
    if (s.statusKind == 1 || s.statusKind == 2) {
        put(kOpen, W - 296, y3);
        put(kClose, W - 18, y3);
        put(FormatStatusNumber(s.speedFormat, s.first), W - 291, y3);
        if (s.statusKind == 2)
            put(FormatStatusNumber(s.perfFormat, s.second), W - 136, y3);
    } else {
        put(s.status, W - textWidth(s.status) - 15, y3);
    }
    ResolveOverlaps(layout, textWidth);
    StackRows(layout, measure);
    return layout;
}

}  // namespace Chroma
