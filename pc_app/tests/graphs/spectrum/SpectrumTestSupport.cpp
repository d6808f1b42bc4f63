/*
 * Gives the spectrum tests one shared renderer and the means to read its drawings back as pixels.
 * Colour matching with a tolerance carries the column and row searches, which turn a drawn line
 * into a column and a top or bottom row. The expected positions come from the geometry functions
 * of the graphs, and text boxes are measured in the renderer's current scale font, so a test draws
 * first and measures afterwards. The overlay helpers build the picture and the colours that a half
 * transparent box should give.
 */
#include "SpectrumTestSupport.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/debug.h>

#include "graphs/GraphGeometry.h"
#include "graphs/SpectrumGraph.h"

namespace {

// A toolkit assertion fails the running test instead of opening a dialog:
// the drawings must raise none, also for empty sizes and missing data.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

// Registered during static initialisation, so the handler is in place before the first test draws.
// The test framework owns the environment object and deletes it.
class AssertionsFail : public ::testing::Environment {
public:
    void SetUp() override { wxSetAssertHandler(&FailOnAssert); }
};

::testing::Environment* const kAssertions = ::testing::AddGlobalTestEnvironment(new AssertionsFail);

}  // namespace

namespace SpectrumTest {

Chroma::SpectrumGraph& Renderer()
{
    // Never destroyed: its font and drawing object must not be released
    // after the toolkit has shut down.
    static Chroma::SpectrumGraph* renderer = new Chroma::SpectrumGraph;
    return *renderer;
}

// A position outside the bitmap matches no colour, so callers can probe past an edge without a
// check of their own.
bool Is(const GraphsTest::Pixels& px, int x, int y, const wxColour& colour, int tol)
{
    if (x < 0 || y < 0 || x >= px.Width() || y >= px.Height())
        return false;
    const wxColour c = px.At(x, y);
    return std::abs(c.Red() - colour.Red()) <= tol && std::abs(c.Green() - colour.Green()) <= tol &&
           std::abs(c.Blue() - colour.Blue()) <= tol;
}

int TopmostRow(const GraphsTest::Pixels& px, int column, const wxColour& colour)
{
    for (int y = 0; y < px.Height(); ++y)
        if (Is(px, column, y, colour, kLineTolerance))
            return y;
    return -1;
}

int LowestRow(const GraphsTest::Pixels& px, int column, const wxColour& colour)
{
    for (int y = px.Height() - 1; y >= 0; --y)
        if (Is(px, column, y, colour, kLineTolerance))
            return y;
    return -1;
}

int BarTop(const GraphsTest::Pixels& px, const Chroma::Rect& rect, int column, const wxColour& colour)
{
    // The walk starts one row above the bottom edge and ends at the first pixel of another colour,
    // so a separate mark higher in the same column does not count.
    int y = rect.getBottom() - 1;
    if (!Is(px, column, y, colour, kLineTolerance))
        return -1;
    while (y > 0 && Is(px, column, y - 1, colour, kLineTolerance))
        --y;
    return y;
}

std::vector<int> ColumnsWith(const GraphsTest::Pixels& px, const wxColour& colour)
{
    std::vector<int> columns;
    for (int x = 0; x < px.Width(); ++x)
        if (TopmostRow(px, x, colour) >= 0)
            columns.push_back(x);
    return columns;
}

int BarColumn(const Chroma::Rect& rect, double x)
{
    Chroma::GraphGeometry::PixelLine bar;
    if (!Chroma::GraphGeometry::SpectrumBar(rect, x, 0.0, x, 1.0, bar))
        return -1;
    return bar.from.x;
}

int Row(const Chroma::Rect& rect, double y) { return Chroma::GraphGeometry::Map(rect, 0.0, y).y; }

wxRect CentredTextBox(const Chroma::Rect& rect, const wxString& text, double x, double y)
{
    // The small bitmap is never shown; a memory DC needs one selected before it can measure text.
    wxBitmap scratch(8, 8, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(Renderer().ScaleFont);
    const wxSize extent = dc.GetTextExtent(text);
    const wxPoint at = Chroma::GraphGeometry::CentredTextTopLeft(rect, x, y, extent.GetWidth());
    return wxRect(at, extent);
}

wxRect AxisLabelBox(const Chroma::Rect& rect, const wxString& text, double xOffset, double y)
{
    wxBitmap scratch(8, 8, 24);
    wxMemoryDC dc(scratch);
    dc.SetFont(Renderer().ScaleFont);
    const wxSize extent = dc.GetTextExtent(text);
    const wxPoint at = Chroma::GraphGeometry::AxisLabelTopLeft(rect, xOffset, y, extent.GetWidth(), extent.GetHeight());
    return wxRect(at, extent);
}

int LitIn(const GraphsTest::Pixels& px, const wxRect& box)
{
    int count = 0;
    // The box is cut to the bitmap first, so a label partly outside counts its visible pixels and
    // one wholly outside gives 0.
    for (int x = std::max(0, box.GetLeft()); x <= std::min(px.Width() - 1, box.GetRight()); ++x)
        for (int y = std::max(0, box.GetTop()); y <= std::min(px.Height() - 1, box.GetBottom()); ++y)
            count += px.Lit(x, y) ? 1 : 0;
    return count;
}

wxBitmap Composite(const wxBitmap& graph, const wxBitmap& overlay)
{
    // Going through an image makes a real copy; drawing the overlay leaves the caller's graph as
    // it was.
    wxBitmap result(graph.ConvertToImage(), 24);
    wxMemoryDC dc(result);
    dc.DrawBitmap(overlay, 0, 0, true);
    dc.SelectObject(wxNullBitmap);
    return result;
}

wxColour HalfOver(const wxColour& fill, const wxColour& under)
{
    // Integer mix with rounding: 43 over 0 gives (5504 + 127) / 255 = 22.
    auto mix = [](int f, int u) { return (f * 128 + u * 127 + 127) / 255; };
    return wxColour(mix(fill.Red(), under.Red()), mix(fill.Green(), under.Green()), mix(fill.Blue(), under.Blue()));
}

}  // namespace SpectrumTest
