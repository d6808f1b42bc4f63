// Support of the graph tests: the toolkit runs as a GUI application on the
// test's display; bitmaps are probed pixel by pixel; caution boxes are
// answered through the graphs' message hook, never shown.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

namespace GraphsTest {

// A black 24-bit bitmap.
wxBitmap BlackBitmap(int width, int height);
// A 24-bit bitmap of one colour.
wxBitmap FilledBitmap(int width, int height, const wxColour& colour);

// Size of a text in a font, measured on a memory context as the graphs
// measure it.
wxSize TextExtent(const wxString& text, const wxFont& font);

// Pixel colours of a bitmap (no memory context may hold it).
class Pixels {
public:
    explicit Pixels(const wxBitmap& bitmap) : m_image(bitmap.ConvertToImage()) {}
    wxColour At(int x, int y) const
    {
        return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }
    // Any channel above 40: something was drawn there.
    bool Lit(int x, int y) const
    {
        return m_image.GetRed(x, y) > 40 || m_image.GetGreen(x, y) > 40 || m_image.GetBlue(x, y) > 40;
    }
    int LitCount() const;
    // Lit pixels inside the columns [x0, x1] (all rows).
    int LitInColumns(int x0, int x1) const;
    // Bounding box of the lit pixels; empty when none.
    wxRect LitBounds() const;
    int Width() const { return m_image.GetWidth(); }
    int Height() const { return m_image.GetHeight(); }

private:
    wxImage m_image;
};

// Colour close to the expected one within tol per channel.
::testing::AssertionResult Near(const wxColour& actual, const wxColour& expected, int tol);

// Whether the graph shows the text at a place: the text is drawn alone on a
// bitmap of the graph's background at the same place, and inside the
// text's box every pixel of its ink must match and no other pixel may have
// the text's colour. angle 0 (topLeft is the text's top-left corner) or 90
// (rotated to read upwards, anchored as wxDC::DrawRotatedText anchors it).
// inkOnly: only the ink is compared (where other drawing in the text's
// colour, such as a tick, may touch the text's box). crossings: how many
// pixels may differ where a line drawn over the text crosses it.
::testing::AssertionResult TextDrawnAt(const wxBitmap& graph, const wxString& text, const wxFont& font,
                                       const wxPoint& at, const wxColour& textColour, const wxColour& background,
                                       double angle = 0.0, bool inkOnly = false, int crossings = 0);

// Pixels of the region that differ between two bitmaps of one size by more
// than tol in a channel.
std::vector<wxPoint> DifferingPixels(const wxBitmap& a, const wxBitmap& b, const wxRect& region, int tol = 30);
// Bounding box of such pixels; empty when none.
wxRect Bounds(const std::vector<wxPoint>& points);

// Writes the bitmap as build/screens/<name>.png and returns the path.
std::string WriteScreenshot(const wxBitmap& bitmap, const std::string& name);

}  // namespace GraphsTest
