// Dotted grid lines written into the image against the same lines dashed
// by cairo, on backgrounds that hold every channel value.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include "GraphsTestSupport.h"
#include "graphs/DottedLine.h"
#include "widgets/GuiStyle.h"

namespace {

constexpr int kSize = 300;

// Every red, green and blue value in each row and column, mixed so that
// neighbouring pixels differ.
wxBitmap Background()
{
    wxBitmap bitmap(kSize, kSize, 24);
    wxNativePixelData data(bitmap);
    wxNativePixelData::Iterator p(data);
    for (int y = 0; y < kSize; ++y) {
        p.MoveTo(data, 0, y);
        for (int x = 0; x < kSize; ++x, ++p) {
            p.Red() = static_cast<unsigned char>(x + 3 * y);
            p.Green() = static_cast<unsigned char>(7 * x + y);
            p.Blue() = static_cast<unsigned char>((x * y + 11 * x) ^ y);
        }
    }
    return bitmap;
}

struct Line {
    wxPoint from, to;
};

// The lines on a fresh background, through DrawDottedLine or through the
// context's own DrawLine; wrote counts the lines written into the image,
// bounds is the context's bounding box after them.
wxBitmap Drawn(const std::vector<Line>& lines, const wxPen& pen, bool direct, int& wrote, wxRect& bounds,
               bool clipped = false)
{
    wxBitmap bitmap = Background();
    wrote = 0;
    wxMemoryDC dc(bitmap);
    if (clipped)
        dc.SetClippingRegion(20, 20, 200, 200);
    for (const Line& l : lines) {
        if (direct) {
            wrote += Chroma::DrawDottedLine(dc, pen, l.from, l.to) ? 1 : 0;
        } else {
            dc.SetPen(pen);
            dc.DrawLine(l.from, l.to);
        }
    }
    bounds = wxRect(wxPoint(dc.MinX(), dc.MinY()), wxPoint(dc.MaxX(), dc.MaxY()));
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

::testing::AssertionResult SamePixels(const wxBitmap& a, const wxBitmap& b)
{
    const wxImage ia = a.ConvertToImage(), ib = b.ConvertToImage();
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            for (int c = 0; c < 3; ++c) {
                const unsigned char va = ia.GetData()[3 * (y * kSize + x) + c];
                const unsigned char vb = ib.GetData()[3 * (y * kSize + x) + c];
                if (va != vb)
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") channel " << c << ": "
                                                         << int(va) << " written, " << int(vb) << " by cairo";
            }
    return ::testing::AssertionSuccess();
}

// Up, down, left and right, every length from 0 to 13 (each way a line
// can end within its dash pattern), long lines, lines on the bitmap's
// edges and lines that cross, in the grid's gray and in other colours.
TEST(DottedLine, WrittenDotsAreWhatCairoDashes)
{
    std::vector<Line> lines;
    for (int length = 0; length <= 13; ++length) {
        const int at = 4 + 9 * length;
        lines.push_back({{at, 60}, {at, 60 - length}});
        lines.push_back({{at + 4, 70}, {at + 4, 70 + length}});
        lines.push_back({{10, 100 + 5 * length}, {10 + length, 100 + 5 * length}});
        lines.push_back({{60, 102 + 5 * length}, {60 - length, 102 + 5 * length}});
    }
    lines.push_back({{150, 298}, {150, 1}});
    lines.push_back({{0, 299}, {0, 0}});
    lines.push_back({{299, 0}, {299, 299}});
    lines.push_back({{0, 250}, {299, 250}});
    lines.push_back({{3, 0}, {297, 0}});
    lines.push_back({{120, 180}, {290, 180}});
    lines.push_back({{200, 290}, {200, 150}});
    lines.push_back({{201, 290}, {201, 150}});
    const wxColour colours[] = {Chroma::CustomColor::CustomGray2, wxColour(255, 255, 255), wxColour(0, 0, 0),
                                wxColour(251, 4, 128)};
    for (const wxColour& colour : colours) {
        SCOPED_TRACE(colour.GetAsString().ToStdString());
        const wxPen pen(colour, 1, wxPENSTYLE_DOT);
        int wrote = 0, unused = 0;
        wxRect bounds, cairoBounds;
        const wxBitmap direct = Drawn(lines, pen, true, wrote, bounds);
        EXPECT_EQ(wrote, static_cast<int>(lines.size())) << "every line written into the image";
        EXPECT_TRUE(SamePixels(direct, Drawn(lines, pen, false, unused, cairoBounds)));
        EXPECT_EQ(bounds, cairoBounds);
    }
    // The context's bounding box grows as with its own line, each way.
    const wxPen pen(Chroma::CustomColor::CustomGray2, 1, wxPENSTYLE_DOT);
    for (const Line& l : {Line{{40, 50}, {40, 10}}, Line{{30, 20}, {90, 20}}}) {
        int wrote = 0, unused = 0;
        wxRect bounds, cairoBounds;
        Drawn({l}, pen, true, wrote, bounds);
        Drawn({l}, pen, false, unused, cairoBounds);
        EXPECT_EQ(bounds, cairoBounds);
    }
}

// What is not a plain dotted line on a plain image is left to the
// context, and looks as it always did.
TEST(DottedLine, OtherLinesArePassedToTheContext)
{
    const wxColour gray = Chroma::CustomColor::CustomGray2;
    const struct {
        const char* what;
        std::vector<Line> lines;
        wxPen pen;
        bool clipped;
    } cases[] = {
        {"slanting", {{{10, 10}, {200, 120}}}, wxPen(gray, 1, wxPENSTYLE_DOT), false},
        {"past the edge", {{{50, 10}, {50, 300}}, {{-1, 40}, {100, 40}}}, wxPen(gray, 1, wxPENSTYLE_DOT), false},
        {"clipped", {{{50, 10}, {50, 280}}}, wxPen(gray, 1, wxPENSTYLE_DOT), true},
        {"two pixels wide", {{{50, 10}, {50, 280}}}, wxPen(gray, 2, wxPENSTYLE_DOT), false},
        {"solid", {{{50, 10}, {50, 280}}}, wxPen(gray, 1, wxPENSTYLE_SOLID), false},
        {"short dashes", {{{50, 10}, {50, 280}}}, wxPen(gray, 1, wxPENSTYLE_SHORT_DASH), false},
        {"translucent", {{{50, 10}, {50, 280}}}, wxPen(wxColour(100, 100, 100, 128), 1, wxPENSTYLE_DOT), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int wrote = 0, unused = 0;
        wxRect bounds;
        const wxBitmap direct = Drawn(c.lines, c.pen, true, wrote, bounds, c.clipped);
        EXPECT_EQ(wrote, 0);
        EXPECT_TRUE(SamePixels(direct, Drawn(c.lines, c.pen, false, unused, bounds, c.clipped)));
    }
}

}  // namespace
