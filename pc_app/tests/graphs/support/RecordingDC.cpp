/*
 * Records what painting code draws while still drawing it. Each overridden primitive appends its
 * arguments to the caller's Recording and then passes them on to wxGCDCImpl. The Recording is held
 * by reference, so it must outlive the context. CountPerColumn afterwards condenses the recorded
 * lines for comparison.
 */
#include "RecordingDC.h"

#include <stdexcept>

#include <wx/dcgraph.h>

namespace GraphsTest {

namespace {

class RecordingImpl : public wxGCDCImpl {
public:
    RecordingImpl(wxDC* owner, const wxMemoryDC& target, Recording& recording)
        : wxGCDCImpl(owner, target), m_recording(recording)
    {
    }

    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override
    {
        // The size plus one is the number of the line about to be drawn. With failAt 3 the throw
        // comes when two lines are recorded, and the third is neither recorded nor drawn.
        if (m_recording.failAt != 0 && m_recording.lines.size() + 1 == m_recording.failAt)
            throw std::runtime_error(m_recording.failText);
        m_recording.lines.push_back({wxPoint(x1, y1), wxPoint(x2, y2)});
        wxGCDCImpl::DoDrawLine(x1, y1, x2, y2);
    }
    // Without a graphics context of its own to draw on, the painting draws
    // each line through DoDrawLine, where it is recorded.
    wxGraphicsContext* GetGraphicsContext() const override { return nullptr; }
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord w, wxCoord h) override
    {
        m_recording.ellipses.emplace_back(x, y, w, h);
        wxGCDCImpl::DoDrawEllipse(x, y, w, h);
    }
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override
    {
        m_recording.texts.push_back({text, wxPoint(x, y), 0.0});
        wxGCDCImpl::DoDrawText(text, x, y);
    }
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override
    {
        m_recording.texts.push_back({text, wxPoint(x, y), angle});
        wxGCDCImpl::DoDrawRotatedText(text, x, y, angle);
    }

private:
    Recording& m_recording;
};

}  // namespace

// The wxDC base takes ownership of the implementation and deletes it.
RecordingDC::RecordingDC(wxMemoryDC& target, Recording& recording) : wxDC(new RecordingImpl(this, target, recording)) {}

std::map<int, ColumnCount> CountPerColumn(const std::vector<RecordedLine>& lines)
{
    std::map<int, ColumnCount> columns;
    for (const RecordedLine& line : lines) {
        // A sloping line counts where it ends: (3,5)-(4,9) adds a segment to column 4 and nothing
        // to column 3. Columns without either kind get no entry.
        if (line.Vertical())
            ++columns[line.from.x].verticals;
        else
            ++columns[line.to.x].segments;
    }
    return columns;
}

}  // namespace GraphsTest
