// A drawing context that records every line, ellipse and text drawn on it
// and still draws them on the memory context it wraps (through the same
// cairo path as the product's memory contexts). It can also fail on a
// chosen line, as a drawing that raises an exception would.
#pragma once

#include <cstddef>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

namespace GraphsTest {

struct RecordedLine {
    wxPoint from;
    wxPoint to;
    bool Vertical() const { return from.x == to.x; }
};

inline bool operator==(const RecordedLine& a, const RecordedLine& b) { return a.from == b.from && a.to == b.to; }

inline std::ostream& operator<<(std::ostream& out, const RecordedLine& line)
{
    return out << "(" << line.from.x << "," << line.from.y << ")-(" << line.to.x << "," << line.to.y << ")";
}

struct RecordedText {
    wxString text;
    wxPoint at;
    double angle = 0.0;  // 0 for unrotated text
};

struct Recording {
    std::vector<RecordedLine> lines;
    std::vector<wxRect> ellipses;
    std::vector<RecordedText> texts;
    // Throw std::runtime_error(failText) when line number failAt (from 1)
    // is about to be drawn; 0: never.
    std::size_t failAt = 0;
    std::string failText;
};

class RecordingDC : public wxDC {
public:
    // The memory context must hold a bitmap and outlive this one.
    RecordingDC(wxMemoryDC& target, Recording& recording);
};

// Per pixel column: the number of vertical lines standing in it and the
// number of other lines ending in it.
struct ColumnCount {
    int verticals = 0;
    int segments = 0;
};
std::map<int, ColumnCount> CountPerColumn(const std::vector<RecordedLine>& lines);

}  // namespace GraphsTest
