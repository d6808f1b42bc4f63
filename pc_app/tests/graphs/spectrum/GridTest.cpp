// The empty spectrum graphs: plot rectangle and font, the fixed and the
// shifted margins, the grid's divisions, the frame and the axis titles.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "SpectrumTestSupport.h"
#include "core/Settings.h"
#include "graphs/GraphFont.h"
#include "graphs/GraphGeometry.h"
#include "graphs/SpectrumGeometry.h"
#include "graphs/SpectrumGraph.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::Rect;
using Chroma::SpectrumGraph;
using GraphsTest::Pixels;
using SpectrumTest::Renderer;
namespace Geometry = Chroma::SpectrumGeometry;

// Draws bare spectrum grids through the shared Renderer() and checks them twice over: as numbers
// from the geometry functions and as pixels read back from the bitmap. Drawing a grid also sets
// the renderer's PixelRect, ScaleFont and the state behind Sub, so a test has to draw first and
// read these members afterwards, before another draw replaces them. The expected edges are worked
// out by hand, while rows and columns of single grid lines come from the same mapping functions
// that place the graph's contents.
const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxColour kCyan(0, 255, 255);

// Sets the global device flag for one scope and puts the former value back in the destructor, so
// the flag is restored even when a failed ASSERT leaves the test early.
class MX9A {
public:
    explicit MX9A(bool on) : m_saved(Settings::IsMX9ADevice) { Settings::IsMX9ADevice = on; }
    ~MX9A() { Settings::IsMX9ADevice = m_saved; }

private:
    bool m_saved;
};

// Width and height are compared apart from the edges because they are distances between edge
// pixels, not pixel counts: 380 - 64 = 316, although columns 64 to 380 are 317 pixels. The checks
// are EXPECTs, so one wrong edge doesn't hide the others.
void ExpectRect(const Rect& r, int left, int top, int right, int bottom, int width, int height)
{
    EXPECT_EQ(r.getLeft(), left);
    EXPECT_EQ(r.getTop(), top);
    EXPECT_EQ(r.getRight(), right);
    EXPECT_EQ(r.getBottom(), bottom);
    EXPECT_EQ(r.getWidth(), width);
    EXPECT_EQ(r.getHeight(), height);
}

TEST(SpectrumGrid, PlotRectangleAndFontOfTheFixedAndTheShiftedMargins)
{
    // 400 x 300: (64, 15, 380, 249); shifted by 35 % of 64 to 41 ... 357.
    // 7 x 234 / 100 = 16.38 is limited to 13 points.
    const struct {
        const char* what;
        bool svm, fixedScale, fullLeftMargin;
        int left, right;
    } cases[] = {
        {"fixed scale, full margin", false, true, true, 64, 380},
        {"fixed scale, shifted", false, true, false, 41, 357},
        {"zoomable: the full margin only goes with the fixed scale", false, false, true, 41, 357},
        {"zoomable, shifted", false, false, false, 41, 357},
        {"SVM: always shifted", true, false, false, 41, 357},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // GridlineSVM has no parameters for the scale or the margin, so the last two flags of the
        // SVM row have no effect here.
        const wxBitmap grid =
            c.svm ? Renderer().GridlineSVM(400, 300, Chroma::BackColor::Spectrum)
                  : Renderer().Gridline(400, 300, Chroma::BackColor::Spectrum, 1, c.fixedScale, c.fullLeftMargin);
        ASSERT_TRUE(grid.IsOk());
        EXPECT_EQ(grid.GetSize(), wxSize(400, 300));
        EXPECT_EQ(grid.GetDepth(), 24);
        // Taken as a copy after the draw, since the next case's draw sets the member again.
        const Rect r = Renderer().PixelRect;
        ExpectRect(r, c.left, 15, c.right, 249, 316, 234);
        EXPECT_EQ(Chroma::GraphFontSize(Renderer().ScaleFont.get()), 13);
        EXPECT_EQ(Renderer().ScaleFont->GetFaceName(), "Helvetica");
        EXPECT_EQ(Renderer().ScaleFont->GetWeight(), wxFONTWEIGHT_LIGHT);
        // Compares pointers: the drawing helper has to hold this very font object, not merely one
        // that looks the same.
        EXPECT_EQ(Renderer().Sub->getScaleFont(), Renderer().ScaleFont.get());
        EXPECT_EQ(Renderer().Sub->getFontColor().GetColour(), kWhite);

        // The frame stands on the rectangle's edges, with nothing just
        // outside them.
        const Pixels px(grid);
        // The middle is (222, 132) with the full margin. The probes below stand three pixels
        // beside it because ten vertical divisions put a grid line exactly on the centre column.
        const int midY = (r.getTop() + r.getBottom()) / 2, midX = (r.getLeft() + r.getRight()) / 2;
        // ASSERT ends the test at the first gap; with EXPECT a missing edge would report hundreds
        // of pixels.
        for (int y = r.getTop(); y <= r.getBottom(); ++y) {
            ASSERT_TRUE(SpectrumTest::Is(px, r.getLeft(), y, kWhite)) << "left edge, row " << y;
            ASSERT_TRUE(SpectrumTest::Is(px, r.getRight(), y, kWhite)) << "right edge, row " << y;
        }
        for (int x = r.getLeft(); x <= r.getRight(); ++x) {
            ASSERT_TRUE(SpectrumTest::Is(px, x, r.getTop(), kWhite)) << "top edge, column " << x;
            ASSERT_TRUE(SpectrumTest::Is(px, x, r.getBottom(), kWhite)) << "bottom edge, column " << x;
        }
        EXPECT_FALSE(px.Lit(r.getLeft() - 1, midY + 3));
        EXPECT_FALSE(px.Lit(r.getRight() + 1, midY + 3));
        EXPECT_FALSE(px.Lit(midX + 3, r.getTop() - 1));
        EXPECT_FALSE(px.Lit(midX + 3, r.getBottom() + 1));
    }
}

// The edges lie at 16 % and 95 % of the width and at 5 % and 83 % of the height, with fractions
// cut off. The font size is rounded to the nearest point instead, which is why 5.46 gives 5 but
// 10.92 gives 11.
TEST(SpectrumGrid, PlotAndFontFollowTheBitmapSize)
{
    const struct {
        int width, height;
        bool shift;
        int left, top, right, bottom, font;
    } cases[] = {
        // 7 x 78 / 100 = 5.46 gives 5 points; 32 x 0.65 = 20.8, 190 - 11.2 = 178.8.
        {200, 100, false, 32, 5, 190, 83, 5},
        {200, 100, true, 20, 5, 178, 83, 5},
        // 7 x 156 / 100 = 10.92 gives 11 points.
        {300, 200, false, 48, 10, 285, 166, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (c.shift ? " shifted" : ""));
        const Rect r = Geometry::PlotRect(c.width, c.height, c.shift);
        EXPECT_EQ(r.getLeft(), c.left);
        EXPECT_EQ(r.getTop(), c.top);
        EXPECT_EQ(r.getRight(), c.right);
        EXPECT_EQ(r.getBottom(), c.bottom);
        EXPECT_EQ(Geometry::FontSize(r.getHeight()), c.font);
    }
    // A control before its first layout: still a bitmap to show, and a
    // font of at least one point.
    const wxBitmap empty = Renderer().Gridline(0, 0, Chroma::BackColor::Spectrum, 1, false, false);
    // An ASSERT, because the size of an invalid bitmap can't be asked for in the next line.
    ASSERT_TRUE(empty.IsOk());
    EXPECT_EQ(empty.GetSize(), wxSize(1, 1));
    EXPECT_EQ(Geometry::FontSize(0), 1);
}

// The flicker circuit (1) has seven divisions except on the fixed scale of an MX-9A; the XYZ
// circuit (0) and SVM have ten. The table is checked against PowerXDivisions and again against the
// lines found in the drawn grid.
TEST(SpectrumGrid, SevenOrTenVerticalDivisionsWithTheFarLineDrawn)
{
    const struct {
        const char* what;
        bool svm;
        int circuit;
        bool fixedScale, mx9a;
        int divisions;
    } cases[] = {
        {"flicker circuit, zoomable", false, 1, false, false, 7},
        {"flicker circuit, zoomable, MX-9A", false, 1, false, true, 7},
        {"flicker circuit, fixed scale", false, 1, true, false, 7},
        {"flicker circuit, fixed scale, MX-9A", false, 1, true, true, 10},
        {"XYZ circuit, zoomable", false, 0, false, false, 10},
        {"XYZ circuit, fixed scale", false, 0, true, false, 10},
        {"SVM", true, 1, false, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gridline isn't told the model, so the global flag has to be set before the draw;
        // PowerXDivisions takes it as an argument.
        const MX9A model(c.mx9a);
        if (!c.svm) {
            EXPECT_EQ(Geometry::PowerXDivisions(c.circuit, c.fixedScale, c.mx9a), c.divisions);
        }
        const wxBitmap grid =
            c.svm ? Renderer().GridlineSVM(400, 300, Chroma::BackColor::Spectrum)
                  : Renderer().Gridline(400, 300, Chroma::BackColor::Spectrum, c.circuit, c.fixedScale, true);
        const Rect r = Renderer().PixelRect;
        const Pixels px(grid);

        // The sums of 1/7 and of 0.1 stay just below 1: the line at the
        // far edge is still drawn, on the frame's column.
        const std::vector<double> xs = Geometry::GridPositions(c.divisions);
        // Both edges count as positions, hence one more than the divisions. The loops below rely
        // on it when they leave out the first and the last.
        ASSERT_EQ(xs.size(), static_cast<size_t>(c.divisions) + 1);
        EXPECT_EQ(Chroma::GraphGeometry::Map(r, xs.back(), 0.0).x, r.getRight());

        // Dotted lines at the interior positions; nothing between them but
        // the crossings of the horizontal lines.
        auto litRows = [&](int column) {
            // Starts below the top edge and stops above the bottom edge, so the frame's own pixels
            // don't count as part of a grid line.
            int n = 0;
            for (int y = r.getTop() + 1; y < r.getBottom(); ++y)
                n += px.Lit(column, y) ? 1 : 0;
            return n;
        };
        // Leaves out the first and last position, where the solid frame would fail the test for
        // dots, and keeps xs[k + 1] inside the vector.
        for (size_t k = 1; k + 1 < xs.size(); ++k) {
            const int column = Chroma::GraphGeometry::Map(r, xs[k], 0.0).x;
            const int lit = litRows(column);
            // With a height of 234 a dotted line must light more than 58 and fewer than 175 rows,
            // which tells it from both a missing and a solid line.
            EXPECT_GT(lit, r.getHeight() / 4) << "line " << k;
            EXPECT_LT(lit, r.getHeight() * 3 / 4) << "line " << k << " is dotted";
            const int between = Chroma::GraphGeometry::Map(r, (xs[k] + xs[k + 1]) / 2, 0.0).x;
            // Six interior horizontal lines can cross this column; the limit of 8 leaves two
            // pixels to spare.
            EXPECT_LE(litRows(between), 8) << "between lines " << k << " and " << k + 1;
        }
        // Seven horizontal divisions whatever the graph.
        const std::vector<double> ys = Geometry::GridPositions(7);
        ASSERT_EQ(ys.size(), 8u);
        for (size_t k = 1; k + 1 < ys.size(); ++k) {
            const int row = SpectrumTest::Row(r, ys[k]);
            int lit = 0;
            for (int x = r.getLeft() + 1; x < r.getRight(); ++x)
                lit += px.Lit(x, row) ? 1 : 0;
            EXPECT_GT(lit, r.getWidth() / 4) << "row " << k;
        }
    }
}

// Predicts where both titles must stand from the plot rectangle and the text extents in the scale
// font, then counts cyan pixels inside those boxes and in the strips around the Y title.
TEST(SpectrumGrid, AxisTitlesInCyanBelowAndLeftOfThePlot)
{
    for (bool svm : {false, true}) {
        SCOPED_TRACE(svm ? "SVM" : "power");
        // Wide enough for the whole title to lie inside the bitmap.
        const wxBitmap grid = svm ? Renderer().GridlineSVM(1400, 500, Chroma::BackColor::Spectrum)
                                  : Renderer().Gridline(1400, 500, Chroma::BackColor::Spectrum, 1, true, true);
        const Rect r = Renderer().PixelRect;
        const Pixels px(grid);
        // The tolerance of 60 also accepts pixels near cyan, such as the smoothed edges of
        // letters. GetRight and GetBottom of a wxRect are its last pixels, so the loops include
        // them.
        auto cyanIn = [&](const wxRect& box) {
            int n = 0;
            for (int x = box.GetLeft(); x <= box.GetRight(); ++x)
                for (int y = box.GetTop(); y <= box.GetBottom(); ++y)
                    n += SpectrumTest::Is(px, x, y, kCyan, 60) ? 1 : 0;
            return n;
        };

        // No catalog in the test: the key itself is the title.
        const wxRect hertz = SpectrumTest::CentredTextBox(r, "GRAPH_HERTZ_AXIS_LABEL", 0.5, -0.12);
        EXPECT_GT(cyanIn(hertz), 20);

        // Upwards, centred on the plot's height, left of the widest number.
        const wxString yTitle = svm ? "WAVEFORM_SVM_AMPLITUDE_LABEL" : "GRAPH_DB_AXIS_LABEL";
        wxSize title, number;
        {
            // A memory DC needs a bitmap selected before it can measure text. Nothing is drawn, so
            // 8 x 8 is enough, and the block ends the DC before its bitmap.
            wxBitmap scratch(8, 8, 24);
            wxMemoryDC dc(scratch);
            dc.SetFont(Renderer().ScaleFont);
            title = dc.GetTextExtent(yTitle);
            number = dc.GetTextExtent("10.0000");
        }
        // The title is turned by 90 degrees, so its height takes up horizontal space. From the
        // plot leftwards come a gap of 4 % of the plot's width, the widest number and then the
        // title.
        const int x = static_cast<int>(r.getLeft() - (number.GetWidth() + title.GetHeight()) - 0.04 * r.getWidth());
        // This is the lower end of the title: the middle of the plot's height plus half the text's
        // length. The text runs upwards from here, so the box starts one text length higher.
        const int y = r.getTop() + title.GetWidth() / 2 + r.getHeight() / 2;
        const wxRect rotated(x, y - title.GetWidth(), title.GetHeight(), title.GetWidth());
        EXPECT_GT(cyanIn(rotated), 20);
        EXPECT_EQ(cyanIn(wxRect(0, 0, x - 1, grid.GetHeight())), 0) << "nothing left of the title";
        // The strip begins one column right of the title's box and ends at the column before the
        // frame's left edge.
        EXPECT_EQ(cyanIn(wxRect(x + title.GetHeight() + 1, 0, r.getLeft() - x - title.GetHeight() - 1, r.getBottom())),
                  0)
            << "nothing between the title and the plot";
    }
}

// Compares pixel counts rather than positions: a title cut off at the bitmap's edge or reaching
// into the plot loses pixels in the margin, so its count falls below that of the widest graph.
TEST(SpectrumGrid, TheYTitleStaysWholeInANarrowGraph)
{
    // The height fixes the font; the widest graph holds the whole title
    // left of the plot, and every narrower one the same pixels of it.
    struct Case {
        bool svm;
        bool fullLeftMargin;
    };
    for (const Case& c : {Case{false, true}, Case{false, false}, Case{true, false}}) {
        auto titlePixels = [&](int width) {
            const wxBitmap grid =
                c.svm ? Renderer().GridlineSVM(width, 500, Chroma::BackColor::Spectrum)
                      : Renderer().Gridline(width, 500, Chroma::BackColor::Spectrum, 1, true, c.fullLeftMargin);
            const Rect r = Renderer().PixelRect;
            const Pixels px(grid);
            int n = 0;
            // Stops before the frame's left edge, so parts of the title that run into the plot are
            // not counted.
            for (int x = 0; x < r.getLeft(); ++x)
                for (int y = r.getTop(); y <= r.getBottom(); ++y)
                    n += SpectrumTest::Is(px, x, y, kCyan, 60) ? 1 : 0;
            return n;
        };
        const int whole = titlePixels(1400);
        // Without this check a title missing at 1400 and at the narrower widths would pass, as 0
        // equals 0.
        ASSERT_GT(whole, 20);
        for (int width : {700, 400, 300}) {
            SCOPED_TRACE((c.svm ? "SVM " : "power ") + std::to_string(width) + (c.fullLeftMargin ? " full" : ""));
            EXPECT_EQ(titlePixels(width), whole) << "the Y title cut or over the plot";
        }
    }
}

// The reversed background swaps the colours: frame and font turn black. The probe at (5, 5) lies
// outside the plot, which starts at (64, 15), and has to match white exactly.
TEST(SpectrumGrid, WhiteBackgroundOfImageFiles)
{
    const wxBitmap grid = Renderer().Gridline(400, 300, Chroma::BackColor::Rev_Spectrum, 0, true, true);
    const Rect r = Renderer().PixelRect;
    const Pixels px(grid);
    EXPECT_TRUE(SpectrumTest::Is(px, 5, 5, kWhite, 0));
    EXPECT_TRUE(SpectrumTest::Is(px, r.getLeft(), (r.getTop() + r.getBottom()) / 2, kBlack));
    EXPECT_EQ(Renderer().Sub->getFontColor().GetColour(), kBlack);
}

TEST(SpectrumGrid, WidestStringInTheScaleFont)
{
    // The bitmap isn't needed; the draw is there to set ScaleFont for the calls below.
    Renderer().Gridline(400, 300, Chroma::BackColor::Spectrum, 1, true, true);
    wxBitmap scratch(8, 8, 24);
    wxMemoryDC dc(scratch);
    // Starts with a different font, so the check below shows that the call itself selects the
    // scale font into the DC.
    dc.SetFont(*wxNORMAL_FONT);
    std::vector<wxString> texts{"1", "-70.5", "200", "-70.5"};
    // The size is read as well as written, so a fresh search has to begin at (0, 0).
    wxSize widest(0, 0);
    Renderer().GetExtentsOfWidestString(dc, texts, widest);
    EXPECT_EQ(dc.GetFont(), Renderer().ScaleFont.get());
    EXPECT_EQ(widest, dc.GetTextExtent("-70.5"));
    // Only a wider text replaces what the size holds already.
    wxSize wide(1000, 3);
    // No text here is 1000 pixels wide, so the height of 3 stays as well: width and height are
    // replaced together or not at all.
    Renderer().GetExtentsOfWidestString(dc, texts, wide);
    EXPECT_EQ(wide, wxSize(1000, 3));
}

}  // namespace
