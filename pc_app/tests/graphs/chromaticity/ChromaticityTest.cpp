// The chromaticity diagrams: chart geometry and fonts, the fill of the
// locus, grid and wavelength labels, measured points, the sRGB triangle, the
// colour conversions and the records, with screenshots.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "GraphsTestSupport.h"
#include "core/ConstData.h"
#include "graphs/Chromaticity.h"
#include "graphs/ChromaticityGeometry.h"
#include "graphs/GraphFont.h"
#include "support/EnglishCatalog.h"
#include "widgets/GuiStyle.h"

namespace {

using Chroma::Chromaticity;
using Chroma::Rect;
using GraphsTest::Pixels;
namespace Geometry = Chroma::ChromaticityGeometry;

constexpr double kInf = std::numeric_limits<double>::infinity();
const wxColour kBlack(0, 0, 0), kWhite(255, 255, 255);

wxFont ChartFont(int size) { return Chroma::MakeGraphFont(size); }

wxBitmap Chart(Chromaticity& diagram, int size, bool uv, bool grid, bool labels, const wxColour& background = kBlack)
{
    Chroma::ColorSystem system = diagram.sRGB_D65;
    return diagram.CIE1931xyChart(Chroma::CIE1931_2Degree, system, 1.0, background, size, false, grid, labels, uv);
}

int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

class ChromaticityTest : public ::testing::Test {
protected:
    // A fresh x, y diagram, as a view starts with.
    Chromaticity diagram;
};

TEST_F(ChromaticityTest, ChartGeometryAndFonts)
{
    const struct {
        int size;
        bool uv;
        int left, top, right, bottom;
        int gridFont, wavelengthFont;
        double range;
    } cases[] = {
        {330, false, 33, 16, 313, 297, 13, 9, 0.85},
        {330, true, 33, 16, 313, 297, 13, 9, 0.7},
        {200, false, 20, 10, 190, 180, 10, 6, 0.85},
        {600, false, 60, 30, 570, 540, 24, 18, 0.85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << (c.uv ? " u'v'" : " x, y"));
        EXPECT_EQ(Geometry::GridFontSize(c.size), c.gridFont);
        EXPECT_EQ(Geometry::WavelengthFontSize(c.size), c.wavelengthFont);
        const wxBitmap chart = Chart(diagram, c.size, c.uv, true, false);
        ASSERT_EQ(chart.GetWidth(), c.size);
        EXPECT_EQ(chart.GetHeight(), c.size);
        EXPECT_EQ(chart.GetDepth(), 24);
        const Rect& r = diagram.FPixelRect;
        EXPECT_EQ(r.getLeft(), c.left);
        EXPECT_EQ(r.getTop(), c.top);
        EXPECT_EQ(r.getRight(), c.right);
        EXPECT_EQ(r.getBottom(), c.bottom);
        EXPECT_EQ(r.getWidth(), c.right - c.left);
        EXPECT_EQ(r.getHeight(), c.bottom - c.top);
        EXPECT_EQ(diagram._xMax, c.range);
        EXPECT_EQ(diagram._yMax, c.range);
        EXPECT_EQ(diagram.FRealRect.getRight(), c.range);
        EXPECT_EQ(diagram.FRealRect.getBottom(), c.range);
        EXPECT_EQ(diagram.FRealRect.getLeft(), 0.0);
        EXPECT_EQ(diagram.FRealRect.getTop(), 0.0);
        EXPECT_DOUBLE_EQ(diagram.FiDeltaOverxDelta, (c.right - c.left) / c.range);
        EXPECT_DOUBLE_EQ(diagram.FjDeltaOveryDelta, (c.bottom - c.top) / c.range);
        EXPECT_DOUBLE_EQ(diagram.FxDeltaOveriDelta * diagram.FiDeltaOverxDelta, 1.0);

        // Grid labels in the grid font where the chart's mapping puts them.
        const wxFont font = ChartFont(c.gridFont);
        const wxColour gray = Chroma::CustomColor::CustomGray2;
        const wxSize x5 = GraphsTest::TextExtent("0.5", font);
        wxPoint at = diagram.RealToPixel(0.5, c.uv ? -0.015 : -0.02);
        EXPECT_TRUE(GraphsTest::TextDrawnAt(chart, "0.5", font, wxPoint(at.x - x5.GetWidth() / 2, at.y), gray, kBlack));
        const wxSize y4 = GraphsTest::TextExtent("0.4", font);
        at = diagram.RealToPixel(0, 0.4);
        EXPECT_TRUE(GraphsTest::TextDrawnAt(chart, "0.4", font,
                                            wxPoint(at.x - y4.GetWidth(), at.y - y4.GetHeight() / 2), gray, kBlack));
    }
}

TEST_F(ChromaticityTest, GridRunsToTheRangeByTenths)
{
    const std::vector<double> xy = Geometry::GridValues(0.85), uv = Geometry::GridValues(0.7);
    ASSERT_EQ(xy.size(), 9u);  // 0.0 ... 0.8
    ASSERT_EQ(uv.size(), 7u);  // 0.0 ... 0.6
    EXPECT_NEAR(xy.back(), 0.8, 1e-12);
    EXPECT_NEAR(uv.back(), 0.6, 1e-12);

    const wxBitmap chart = Chart(diagram, 330, true, true, false);
    const Pixels px(chart);
    const wxColour gray = Chroma::CustomColor::CustomGray2;
    // The border closes the plot at the range, the last dotted line at 0.6.
    const wxPoint corner = diagram.RealToPixel(0.7, 0.7);
    for (int y = corner.y + 2; y < 290; y += 17)
        EXPECT_EQ(px.At(corner.x, y), gray) << "border row " << y;
    const int line = diagram.RealToPixel(0.6, 0).x;
    int dots = 0;
    for (int y = corner.y + 1; y < 297; ++y)
        dots += Distance(px.At(line, y), gray) <= 30 ? 1 : 0;
    EXPECT_GT(dots, 0);
    // No "0.7" label, and no "0.0" on the y axis.
    const wxFont font = ChartFont(13);
    const wxSize s = GraphsTest::TextExtent("0.7", font);
    const wxPoint at = diagram.RealToPixel(0.7, -0.015);
    EXPECT_FALSE(GraphsTest::TextDrawnAt(chart, "0.7", font, wxPoint(at.x - s.GetWidth() / 2, at.y), gray, kBlack));
}

TEST_F(ChromaticityTest, SpectralChromaticities)
{
    double x = 0, y = 0;
    Chromaticity::xyChromaticityCoordinates(Chroma::CIE1931_2Degree, 555, x, y, false);
    EXPECT_NEAR(x, 0.3374, 5e-5);
    EXPECT_NEAR(y, 0.6588, 5e-5);
    Chromaticity::xyChromaticityCoordinates(Chroma::CIE1931_2Degree, 555, x, y, true);
    EXPECT_NEAR(x, 0.1319, 5e-5);
    EXPECT_NEAR(y, 0.5795, 5e-5);
    // Outside the tables or for an unknown observer: (0, 0).
    for (const auto& c : {std::make_pair(0, 359), std::make_pair(0, 831), std::make_pair(1, 100),
                          std::make_pair(2, 555), std::make_pair(-1, 555)}) {
        x = y = 7;
        Chromaticity::xyChromaticityCoordinates(static_cast<Chroma::CIEStandardObserver>(c.first), c.second, x, y,
                                                false);
        EXPECT_EQ(x, 0.0) << c.first << " " << c.second;
        EXPECT_EQ(y, 0.0);
    }
}

TEST_F(ChromaticityTest, FillLeavesNoKeyColourAndColoursByTheRecord)
{
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "u'v'" : "x, y");
        const wxBitmap chart = Chart(diagram, 330, uv, false, false);
        const Pixels px(chart);
        const Rect r = diagram.FPixelRect;
        // Inside colours may saturate to pure red or blue; what may not be
        // left is a key pixel that was never computed. Every pixel of the
        // plot is background or SE_Origin's inside or edge colour there.
        int uncomputed = 0, insides = 0, edges = 0;
        for (int y = r.getTop(); y < r.getBottom(); ++y)
            for (int x = r.getLeft(); x < r.getRight(); ++x) {
                const wxColour c = px.At(x, y);
                if (c == kBlack)
                    continue;
                const std::vector<int> in = diagram.xytoRGB(diagram.SE_Origin, x, y, true);
                const std::vector<int> on = diagram.xytoRGB(diagram.SE_Origin, x, y, false);
                if (c == wxColour(in[0], in[1], in[2]))
                    ++insides;
                else if (c == wxColour(on[0], on[1], on[2]))
                    ++edges;
                else
                    ++uncomputed;
            }
        EXPECT_EQ(uncomputed, 0);
        EXPECT_GT(insides, 20000);
        EXPECT_GT(edges, 300);

        // Along a row: the first pixel of the locus has the edge colour, the
        // ones after it the inside colour, both of SE_Origin at that pixel.
        const int row = diagram.RealToPixel(0, 0.4).y;
        int first = -1;
        for (int x = r.getLeft(); x < r.getRight() && first < 0; ++x)
            if (px.At(x, row) != kBlack)
                first = x;
        ASSERT_GT(first, 0);
        const std::vector<int> edge = diagram.xytoRGB(diagram.SE_Origin, first, row, false);
        EXPECT_EQ(px.At(first, row), wxColour(edge[0], edge[1], edge[2]));
        const std::vector<int> inside = diagram.xytoRGB(diagram.SE_Origin, first + 5, row, true);
        EXPECT_EQ(px.At(first + 5, row), wxColour(inside[0], inside[1], inside[2]));
    }

    // By hand: pixel (136, 188) of the x, y chart is the chart point
    // (103 x 0.85 / 280, 0.85 - 172 x 0.85 / 281) = (0.3126786, 0.3297153);
    // inside: Y = 1.25 (0.33 exp(-d^2 / 0.02645) + y) with d the distance to
    // (0.3333, 0.3333), X = x / y Y, Z = (1 - x - y) / y Y; the CIE matrix
    // gives R, G, B = 0.68558, 0.84577, 0.88720, taken linearly and through
    // 255 v^2 (3 - 2 v): (195, 239, 246).
    const wxBitmap chart = Chart(diagram, 330, false, false, false);
    EXPECT_EQ(Pixels(chart).At(136, 188), wxColour(195, 239, 246));
    const std::vector<int> rgb = diagram.xytoRGB(diagram.SE_Origin, 136, 188, true);
    EXPECT_EQ(rgb, (std::vector<int>{195, 239, 246}));
}

TEST_F(ChromaticityTest, ARowIsColouredAsItsPointsOneByOne)
{
    // Rows of more points than one stretch of the row fill, inside and edge
    // points mixed, in the diagram's records and in sRGB_D65, whose curve
    // (unlike theirs) has a power part.
    Chromaticity uv;
    uv.Init(true);
    const struct {
        const char* name;
        Chroma::ColorSystem record;
    } records[] = {{"x, y", diagram.SE_Origin}, {"u'v'", uv.SE_Origin}, {"sRGB", diagram.sRGB_D65}};
    for (const auto& r : records) {
        SCOPED_TRACE(r.name);
        for (int n : {0, 1, 7, 256, 600}) {
            for (double y : {0.02, 0.33, 0.7}) {
                std::vector<double> xs;
                std::vector<unsigned char> inside;
                for (int i = 0; i < n; ++i) {
                    xs.push_back(0.001 + 0.8 * i / std::max(n, 1));
                    inside.push_back(i % 3 != 0 ? 1 : 0);
                }
                std::vector<unsigned char> rgb(3 * static_cast<std::size_t>(n) + 1, 77);
                Geometry::FillColours(r.record, xs.data(), y, inside.data(), n, rgb.data());
                for (int i = 0; i < n; ++i) {
                    int one[3];
                    Geometry::FillColour(r.record, xs[i], y, inside[i] != 0, one);
                    const std::size_t at = 3 * static_cast<std::size_t>(i);
                    ASSERT_EQ(std::vector<int>({rgb[at], rgb[at + 1], rgb[at + 2]}),
                              std::vector<int>({one[0], one[1], one[2]}))
                        << n << " points, y " << y << ", point " << i;
                }
                EXPECT_EQ(rgb.back(), 77) << "written past the row";
            }
        }
    }
    // By hand in sRGB_D65, through both parts of its curve: inside at
    // (0.3, 0.4) the channels are 0.80124, 1.10561, 0.86409 on the power
    // part; at (0.64, 0.33) green and blue fall on the linear part.
    const Chroma::ColorSystem srgb = diagram.sRGB_D65;
    const double xs[] = {0.3, 0.64};
    const unsigned char inside[] = {1, 1};
    unsigned char rgb[6];
    Geometry::FillColours(srgb, xs, 0.4, inside, 1, rgb);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{229, 255, 242}));
    Geometry::FillColours(srgb, xs + 1, 0.33, inside + 1, 1, rgb);
    EXPECT_EQ(std::vector<int>(rgb, rgb + 3), (std::vector<int>{255, 0, 0}));
}

TEST_F(ChromaticityTest, ChannelsRoundHalvesAwayFromZero)
{
    // Near each k + 1/2 of 255 v^2 (3 - 2 v), a few values either side
    // round as lround does.
    const auto curve = [](double v) { return 255 * v * v * (3 - 2 * v); };
    for (int k = 0; k < 255; ++k) {
        double low = 0, high = 1;
        for (int step = 0; step < 200; ++step) {
            const double mid = (low + high) / 2;
            (curve(mid) < k + 0.5 ? low : high) = mid;
        }
        double v = low;
        for (int i = 0; i < 4; ++i)
            v = std::nextafter(v, 0.0);
        for (int i = 0; i < 9; ++i, v = std::nextafter(v, 1.0))
            ASSERT_EQ(Geometry::ChannelTo255(v), std::lround(curve(v))) << "k " << k << ", v " << v;
    }
    EXPECT_EQ(Geometry::ChannelTo255(std::numeric_limits<double>::denorm_min()), 0);
    EXPECT_EQ(Geometry::ChannelTo255(std::nextafter(1.0, 0.0)), 255);
    EXPECT_EQ(Geometry::ChannelTo255(-0.0), 0);
    EXPECT_EQ(Geometry::ChannelTo255(kInf), 255);
    EXPECT_EQ(Geometry::ChannelTo255(-kInf), 0);
}

// A chart drawn as it was first built: the whole bitmap cleared to the
// background, the locus drawn in key colours without smoothing, then every
// key pixel coloured from its own chart point by the rule written out: the
// bell exp(-d^2 / w) of the distance d to the record's white point (w
// 0.02645 inside, 0.0008 on the edge), Y = g (a bell + y) (g, a 1.25, 0.33
// inside, 0.5, 0.05 on the edge), X = x / y Y, Z = (1 - x - y) / y Y, the
// record's matrix taken linearly, each channel through 255 v^2 (3 - 2 v) of
// v clamped to 0 ... 1, rounded half away from zero.
wxBitmap ChartAsFirstBuilt(Chromaticity& diagram, int size, bool uv, const wxColour& background)
{
    Chart(diagram, size, uv, false, false, background);  // the diagram's mapping for that size
    wxBitmap bitmap(size, size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        std::vector<wxPoint> locus;
        for (int nm = 360; nm <= 730; ++nm) {
            double x = 0, y = 0;
            Chromaticity::xyChromaticityCoordinates(Chroma::CIE1931_2Degree, nm, x, y, uv);
            locus.push_back(diagram.RealToPixel(x, y));
        }
        if (wxGraphicsContext* gc = dc.GetGraphicsContext())
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.SetPen(wxPen(wxColour(0, 0, 255), 1));
        dc.SetBrush(wxBrush(wxColour(255, 0, 0)));
        dc.DrawPolygon(static_cast<int>(locus.size()), locus.data(), 0, 0, wxODDEVEN_RULE);
    }
    wxImage image = bitmap.ConvertToImage();
    const Chroma::ColorSystem& r = diagram.SE_Origin;
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            const int red = image.GetRed(px, py), green = image.GetGreen(px, py), blue = image.GetBlue(px, py);
            const bool inside = red == 255 && green == 0 && blue == 0, edge = red == 0 && green == 0 && blue == 255;
            if (!inside && !edge)
                continue;
            double x = 0, y = 0;
            diagram.PixelToReal(px, py, x, y);
            const double d2 = (x - r.xWhite) * (x - r.xWhite) + (y - r.yWhite) * (y - r.yWhite);
            const double bell = std::exp(-d2 / (inside ? 0.02645 : 0.0008));
            const double Y = (inside ? 1.25 : 0.5) * ((inside ? 0.33 : 0.05) * bell + y);
            const double X = x / y * Y, Z = (1 - x - y) / y * Y;
            int rgb[3];
            for (int c = 0; c < 3; ++c) {
                const double v = std::clamp(
                    (r.xyzToRgb[c] * X + r.xyzToRgb[3 + c] * Y + r.xyzToRgb[6 + c] * Z) * r.linearSlope, 0.0, 1.0);
                rgb[c] = static_cast<int>(std::lround(255 * v * v * (3 - 2 * v)));
            }
            image.SetRGB(px, py, static_cast<unsigned char>(rgb[0]), static_cast<unsigned char>(rgb[1]),
                         static_cast<unsigned char>(rgb[2]));
        }
    return wxBitmap(image, 24);
}

// Charts of the sizes a zoom steps through, in both forms and on two
// backgrounds, against the chart as first built: every pixel the same
// within 1 of 255 in a channel (the bell is taken as a row's factor times
// a column's, which may round a channel the other way where it lies within
// a rounding error of a half).
TEST_F(ChromaticityTest, AChartOfEachZoomIsPaintedAsItWasFirstBuilt)
{
    const struct {
        int size;
        bool uv;
        wxColour background;
    } cases[] = {
        {100, false, kBlack},
        {330, true, kBlack},
        {495, false, wxColour(40, 40, 40)},
        {1650, false, kBlack},
        {1650, true, wxColour(255, 255, 255)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " px, " << (c.uv ? "u'v'" : "x, y") << ", background "
                                        << c.background.GetAsString(wxC2S_HTML_SYNTAX));
        Chromaticity drawn, reference;
        const wxBitmap chart = Chart(drawn, c.size, c.uv, false, false, c.background);
        const wxBitmap expected = ChartAsFirstBuilt(reference, c.size, c.uv, c.background);
        const wxRect whole(0, 0, c.size, c.size);
        const std::vector<wxPoint> differ = GraphsTest::DifferingPixels(chart, expected, whole, 1);
        const wxRect where = GraphsTest::Bounds(differ);
        EXPECT_TRUE(differ.empty()) << differ.size() << " pixels differ by more than 1, within (" << where.x << ", "
                                    << where.y << ") " << where.width << " x " << where.height;
        // The locus is there: most of the plot is coloured.
        EXPECT_GT(static_cast<int>(GraphsTest::DifferingPixels(
                                       chart, GraphsTest::FilledBitmap(c.size, c.size, c.background), whole, 0)
                                       .size()),
                  c.size * c.size / 5);
    }
}

TEST_F(ChromaticityTest, FillPassStaysInsideTheBitmap)
{
    // The first row rounds to one above the plot, outside the bitmap on the
    // smallest charts.
    for (int size : {1, 5, 12, 15, 19, 20, 33, 330}) {
        SCOPED_TRACE(size);
        const Rect plot = Geometry::PlotRect(size);
        const double range = 0.85;
        const Geometry::FillArea a =
            Geometry::FillPass(plot, range, plot.getWidth() / range, plot.getHeight() / range, size, size);
        EXPECT_GE(a.row0, 0);
        EXPECT_LE(a.row1, size);
        EXPECT_GE(a.column0, 0);
        EXPECT_LE(a.column1, size);
        EXPECT_GE(a.row0, plot.getTop() - 1);
        EXPECT_EQ(a.row1, std::min(size, plot.getBottom()));
        const wxBitmap chart = Chart(diagram, size, size % 2 == 0, true, true);
        EXPECT_EQ(chart.GetWidth(), size);
    }
    const Geometry::FillArea a = Geometry::FillPass(Rect(1, 0, 14, 13), 0.85, 13 / 0.85, 13 / 0.85, 15, 15);
    EXPECT_EQ(a.row0, 0);
    // No size at all: one pixel of background.
    for (int size : {0, -3}) {
        const wxBitmap chart = Chart(diagram, size, false, true, true, wxColour(0, 90, 0));
        ASSERT_TRUE(chart.IsOk());
        EXPECT_EQ(chart.GetWidth(), 1);
        EXPECT_EQ(Pixels(chart).At(0, 0), wxColour(0, 90, 0));
    }
}

TEST_F(ChromaticityTest, PointsInsideTheRangeOnly)
{
    const struct {
        int size;
        bool uv;
        double x, y;
        int radius;  // 0: nothing drawn
    } cases[] = {
        {330, false, 0.86, 0.3, 0},  {330, false, 0.85, 0.3, 3},     {330, false, 0.3, 0.85, 3},
        {330, false, -0.01, 0.3, 0}, {330, false, 0.3, -0.001, 0},   {330, true, 0.71, 0.3, 0},
        {330, true, 0.2, 0.45, 3},   {600, false, 0.3127, 0.329, 5}, {1000, false, 0.3, 0.3, 5},
        {150, false, 0.3, 0.3, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " (" << c.x << ", " << c.y << ")");
        const wxBitmap before = Chart(diagram, c.size, c.uv, true, true);
        wxBitmap chart = before.GetSubBitmap(wxRect(0, 0, c.size, c.size));
        diagram.DrawPoint(chart, c.x, c.y);
        const std::vector<wxPoint> changed =
            GraphsTest::DifferingPixels(before, chart, wxRect(0, 0, c.size, c.size), 0);
        if (c.radius == 0) {
            EXPECT_TRUE(changed.empty());
            continue;
        }
        const wxPoint p = diagram.RealToPixel(c.x, c.y);
        const wxRect b = GraphsTest::Bounds(changed);
        // A circle of 2r pixels across, centred on the point, white inside.
        EXPECT_GE(b.GetLeft(), p.x - c.radius - 1);
        EXPECT_LE(b.GetRight(), p.x + c.radius);
        EXPECT_GE(b.GetTop(), p.y - c.radius - 1);
        EXPECT_LE(b.GetBottom(), p.y + c.radius);
        EXPECT_GE(b.GetWidth(), 2 * c.radius - 1);
        if (c.radius >= 3) {
            EXPECT_TRUE(GraphsTest::Near(Pixels(chart).At(p.x, p.y), kWhite, 30));
        }
    }
}

// Many points on one drawing context, a point covered by a later one at
// its pixel left out, against the points drawn one by one. The pictures are
// the same but for the antialiased outlines that the one-by-one drawing went
// over again and again (and so made opaque): a pixel may differ, by any
// amount, only on the outline of the circle on top of it, r - 1 pixels or
// more from its centre; inside that circle and away from every
// circle the pictures agree exactly.
// The same chart asked for again is the kept one, pixel for pixel what a
// fresh diagram draws; points drawn on a returned chart stay off the kept
// one; a chart of another size, form or background is drawn anew, and the
// kept one's mapping comes back with it.
TEST_F(ChromaticityTest, TheSameChartAgainIsTheKeptOneUntouchedByItsPoints)
{
    const wxRect whole(0, 0, 330, 330);
    wxBitmap first = Chart(diagram, 330, false, true, true);
    const wxBitmap pristine = first.GetSubBitmap(whole);
    diagram.DrawPoint(first, 0.3127, 0.329);
    ASSERT_FALSE(GraphsTest::DifferingPixels(pristine, first, whole, 0).empty());

    const wxBitmap again = Chart(diagram, 330, false, true, true);
    EXPECT_TRUE(GraphsTest::DifferingPixels(pristine, again, whole, 0).empty());
    Chromaticity fresh;
    EXPECT_TRUE(GraphsTest::DifferingPixels(Chart(fresh, 330, false, true, true), again, whole, 0).empty());

    const wxBitmap uv = Chart(diagram, 330, true, true, true);
    EXPECT_EQ(diagram._xMax, 0.7);
    EXPECT_FALSE(GraphsTest::DifferingPixels(pristine, uv, whole, 0).empty());
    const wxBitmap grey = Chart(diagram, 330, false, true, true, wxColour(40, 40, 40));
    EXPECT_FALSE(GraphsTest::DifferingPixels(pristine, grey, whole, 0).empty());
    const wxBitmap larger = Chart(diagram, 331, false, true, true);
    EXPECT_EQ(larger.GetWidth(), 331);

    const wxBitmap back = Chart(diagram, 330, false, true, true);
    EXPECT_TRUE(GraphsTest::DifferingPixels(pristine, back, whole, 0).empty());
    EXPECT_EQ(diagram._xMax, 0.85);
    EXPECT_EQ(diagram.FPixelRect.getRight(), 313);
    EXPECT_EQ(diagram.RealToPixel(0.3127, 0.329), fresh.RealToPixel(0.3127, 0.329));
}

// Each view keeps its diagram: a chart of another size and form on another
// object moves neither this one's range, mapping nor records.
TEST_F(ChromaticityTest, TwoDiagramsKeepTheirOwnRangeAndMapping)
{
    wxBitmap xyChart = Chart(diagram, 330, false, false, false);
    const wxPoint corner = diagram.RealToPixel(0.8, 0.8);
    Chromaticity other;
    Chart(other, 600, true, false, false);
    ASSERT_NE(other.RealToPixel(0.8, 0.8), corner);
    EXPECT_EQ(other._xMax, 0.7);

    EXPECT_EQ(diagram._xMax, 0.85);
    EXPECT_EQ(diagram._yMax, 0.85);
    EXPECT_EQ(diagram.FPixelRect.getRight(), 313);
    EXPECT_EQ(diagram.FPixelRect.getBottom(), 297);
    EXPECT_EQ(diagram.RealToPixel(0.8, 0.8), corner);
    EXPECT_EQ(diagram.SE_Origin.xRed, diagram.CIE.xRed);
    EXPECT_DOUBLE_EQ(other.SE_Origin.xRed, 0.626401630988787);

    // Beyond the u'v' range, inside the x, y one: drawn at its place.
    diagram.DrawPoint(xyChart, 0.8, 0.8);
    const Pixels px(xyChart);
    EXPECT_TRUE(GraphsTest::Near(px.At(corner.x, corner.y), kWhite, 40));
}

TEST_F(ChromaticityTest, ManyPointsDrawAsTheyDoOneByOne)
{
    for (int size : {330, 1650}) {
        SCOPED_TRACE(testing::Message() << size);
        const wxBitmap chart = Chart(diagram, size, false, true, true);
        // A display drifting about its white point and back, so that each
        // pixel is reached again after its neighbours; and points that the
        // diagram leaves out.
        std::vector<wxRealPoint> points;
        for (int i = 0; i < 20000; ++i) {
            const double t = 2 * M_PI * i / 2500.0;
            points.emplace_back(0.3127 + 0.02 * std::sin(t) + 0.0004 * (i % 7), 0.329 + 0.015 * std::sin(2 * t));
        }
        for (const wxRealPoint& outside :
             {wxRealPoint(0.9, 0.3), wxRealPoint(0.3, -0.01), wxRealPoint(std::nan(""), 0.3), wxRealPoint(0.3, kInf)})
            points.insert(points.begin() + 5000, outside);
        points.emplace_back(0.1, 0.8);

        wxBitmap oneByOne = chart.GetSubBitmap(wxRect(0, 0, size, size));
        for (const wxRealPoint& p : points)
            if (std::isfinite(p.x) && std::isfinite(p.y))  // a point that is not finite draws nothing
                diagram.DrawPoint(oneByOne, p.x, p.y);
        wxBitmap together = chart.GetSubBitmap(wxRect(0, 0, size, size));
        diagram.DrawPoints(together, points);

        // The circles in drawing order, each at its last place in the list.
        std::vector<wxPoint> circles;
        std::set<std::pair<int, int>> seen;
        for (auto p = points.rbegin(); p != points.rend(); ++p) {
            if (!(p->x >= 0 && p->y >= 0 && p->x <= diagram._xMax && p->y <= diagram._yMax))
                continue;
            const wxPoint c = diagram.RealToPixel(p->x, p->y);
            if (seen.insert({c.x, c.y}).second)
                circles.insert(circles.begin(), c);
        }
        const double r = std::min(size / 100, 5);
        const Pixels a(oneByOne), b(together);
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (a.At(x, y) == b.At(x, y))
                    continue;
                ++differing;
                double distance = -1;  // from the centre of the circle on top
                for (auto c = circles.rbegin(); c != circles.rend() && distance < 0; ++c) {
                    const double d = std::hypot(x - c->x, y - c->y);
                    if (d <= r + 1.25)  // the outline's reach, antialiasing included
                        distance = d;
                }
                EXPECT_GE(distance, r - 1) << "at (" << x << ", " << y << ")";
            }
        EXPECT_LT(differing, static_cast<int>(circles.size() * 8 * r)) << "only outline pixels";
        const Pixels before(chart);
        for (const wxPoint& c : circles)
            EXPECT_NE(b.At(c.x, c.y), before.At(c.x, c.y)) << "a circle at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(ChromaticityTest, WavelengthTicksAndLabels)
{
    for (bool uv : {false, true}) {
        SCOPED_TRACE(uv ? "u'v'" : "x, y");
        const double range = uv ? 0.7 : 0.85;
        const std::vector<Geometry::WavelengthTick> ticks =
            Geometry::WavelengthTicks(Chroma::CIE1931_2Degree, uv, range);
        std::vector<int> nms;
        std::set<int> labelled;
        for (const auto& t : ticks) {
            nms.push_back(t.nm);
            if (t.labelled)
                labelled.insert(t.nm);
        }
        std::vector<int> expected = {420};
        for (int nm = 450; nm <= 630; nm += 5)
            expected.push_back(nm);
        expected.push_back(680);
        EXPECT_EQ(nms, expected);
        std::set<int> names = {420, 460, 470, 480, 490, 510, 530, 550, 570, 580, 590, 600, 610, 630, 680};
        if (!uv)
            names.insert({520, 540, 560});
        EXPECT_EQ(labelled, names);

        for (const auto& t : ticks) {
            SCOPED_TRACE(t.nm);
            double x = 0, y = 0;
            Chromaticity::xyChromaticityCoordinates(Chroma::CIE1931_2Degree, t.nm, x, y, uv);
            EXPECT_EQ(t.px, x);
            EXPECT_EQ(t.py, y);
            // Full length on the tens, half on the fives: 0.02 of the range.
            EXPECT_NEAR(std::hypot(t.tx - t.px, t.ty - t.py), 0.02 * range * (t.nm % 10 == 0 ? 1.0 : 0.5), 1e-12);
            // Outwards, away from the locus' middle.
            const double wx = uv ? 0.21 : 0.3333, wy = uv ? 0.47 : 0.3333;
            EXPECT_GT(std::hypot(t.tx - wx, t.ty - wy), std::hypot(t.px - wx, t.py - wy));
        }

        // Labels drawn beside their tick ends, by octant, in the 9-point font
        // and the inverse of the background.
        const wxBitmap chart = Chart(diagram, 330, uv, false, true);
        const wxFont font = ChartFont(9);
        for (const auto& t : ticks) {
            if (t.nm != 600 && t.nm != 480 && t.nm != 530)
                continue;
            SCOPED_TRACE(t.nm);
            const wxString text = wxString::Format("%d", t.nm);
            const wxSize size = GraphsTest::TextExtent(text, font);
            const wxPoint at = Geometry::AnnotationTopLeft(Geometry::AnnotationOctant(t.tx, t.ty, t.px, t.py),
                                                           diagram.RealToPixel(t.tx, t.ty), size);
            EXPECT_TRUE(GraphsTest::TextDrawnAt(chart, text, font, at, kWhite, kBlack, 0, true));
        }
    }
    // The label 680 of the x, y chart stands 5 pixels lower.
    const wxBitmap chart = Chart(diagram, 330, false, false, true);
    const std::vector<Geometry::WavelengthTick> ticks = Geometry::WavelengthTicks(Chroma::CIE1931_2Degree, false, 0.85);
    const Geometry::WavelengthTick& t = ticks.back();
    ASSERT_EQ(t.nm, 680);
    const wxFont font = ChartFont(9);
    const wxSize size = GraphsTest::TextExtent("680", font);
    wxPoint at = Geometry::AnnotationTopLeft(Geometry::AnnotationOctant(t.tx, t.ty, t.px, t.py),
                                             diagram.RealToPixel(t.tx, t.ty), size);
    at.y += 5;
    // The dotted grid line y = 0.2 runs through its lower part.
    EXPECT_TRUE(GraphsTest::TextDrawnAt(chart, "680", font, at, kWhite, kBlack, 0, true, 3));
}

TEST_F(ChromaticityTest, LabelPlacementByOctant)
{
    const wxSize text(20, 10);
    const wxPoint p(100, 50);
    // The direction from the locus point (x2, y2) to the tick end (x1, y1).
    const struct {
        double dx, dy;  // tick end minus locus point, in chart units (y up)
        int octant;
        wxPoint at;
    } cases[] = {
        {1, 0, 0, {100, 40}},  // right: raised by half the width
        {1, 1, 1, {100, 40}},   {0, 1, 2, {90, 40}},    {-1, 1, 3, {80, 40}},  {-1, 0, 4, {80, 45}},
        {-1, -1, 5, {80, 50}},  {0, -1, 6, {90, 50}},   {1, -1, 7, {100, 50}}, {1, -0.01, 8, {100, 40}},
        {1, 0.3, 0, {100, 40}}, {1, 0.5, 1, {100, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const int k = Geometry::AnnotationOctant(0.5 + c.dx, 0.5 + c.dy, 0.5, 0.5);
        EXPECT_EQ(k, c.octant);
        EXPECT_EQ(Geometry::AnnotationTopLeft(k, p, text), c.at);
    }
}

TEST_F(ChromaticityTest, TheSrgbTriangleTwice)
{
    wxBitmap chart = Chart(diagram, 330, false, false, false, kWhite);
    const wxBitmap before = chart.GetSubBitmap(wxRect(0, 0, 330, 330));
    diagram.ChromaticityDelta(chart);
    const Chroma::ColorSystem& s = diagram.sRGB_D65;
    const double corners[3][2] = {{s.xRed, s.yRed}, {s.xGreen, s.yGreen}, {s.xBlue, s.yBlue}};
    const Pixels px(chart), under(before);
    const wxColour magenta(255, 0, 255), cyan(0, 255, 255);
    // How far a pixel moved from what was under it towards a colour (1: all
    // the way), as a smoothed line of that colour moves it.
    auto towards = [&](int x, int y, const wxColour& target) {
        const wxColour a = under.At(x, y), b = px.At(x, y);
        const double d[3] = {double(target.Red() - a.Red()), double(target.Green() - a.Green()),
                             double(target.Blue() - a.Blue())};
        const double m[3] = {double(b.Red() - a.Red()), double(b.Green() - a.Green()), double(b.Blue() - a.Blue())};
        const double dd = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
        // Where the fill is that colour already, the pixel only has to stay so.
        if (dd < 900)
            return Distance(b, target) <= 30 ? 1.0 : 0.0;
        return (d[0] * m[0] + d[1] * m[1] + d[2] * m[2]) / dd;
    };
    // Cyan, drawn last, along every edge (through the corners' pixels mapped
    // back and again).
    for (int i = 0; i < 3; ++i) {
        const wxPoint a = diagram.RealToPixel(corners[i][0], corners[i][1]);
        const wxPoint b = diagram.RealToPixel(corners[(i + 1) % 3][0], corners[(i + 1) % 3][1]);
        for (double f : {0.25, 0.5, 0.75}) {
            const wxPoint m(static_cast<int>(a.x + f * (b.x - a.x)), static_cast<int>(a.y + f * (b.y - a.y)));
            double best = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    best = std::max(best, towards(m.x + dx, m.y + dy, cyan));
            EXPECT_GE(best, 0.6) << "edge " << i << " at " << f;
        }
    }
    // Every changed pixel went towards cyan or magenta and lies on an edge.
    int lines = 0;
    for (const wxPoint& p : GraphsTest::DifferingPixels(before, chart, wxRect(0, 0, 330, 330))) {
        lines += towards(p.x, p.y, cyan) > 0.3 || towards(p.x, p.y, magenta) > 0.3 ? 1 : 0;
        double nearest = 1e9;
        for (int i = 0; i < 3; ++i) {
            const wxPoint a = diagram.RealToPixel(corners[i][0], corners[i][1]);
            const wxPoint b = diagram.RealToPixel(corners[(i + 1) % 3][0], corners[(i + 1) % 3][1]);
            const double ex = b.x - a.x, ey = b.y - a.y;
            const double t = std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey), 0.0, 1.0);
            nearest = std::min(nearest, std::hypot(p.x - (a.x + t * ex), p.y - (a.y + t * ey)));
        }
        ASSERT_LE(nearest, 2.5) << p.x << ", " << p.y;
    }
    EXPECT_GT(lines, 400);
    EXPECT_EQ(diagram.RealToPixel(0.64, 0.33), wxPoint(243, 187));
}

TEST_F(ChromaticityTest, ColourConversions)
{
    const Chroma::ColorSystem srgb = diagram.sRGB_D65;
    // Columns (x, y, 1 - x - y) of the primaries: det 0.2241.
    const std::vector<double> white = Chromaticity::XYZtoRGB(srgb, 0.95047, 1.0, 1.08883);
    ASSERT_EQ(white.size(), 4u);
    EXPECT_NEAR(white[0], 0.2241, 1e-12);
    // P (r, g, b) gives back X, Y, Z.
    const double r = white[1], g = white[2], b = white[3];
    EXPECT_NEAR(0.64 * r + 0.3 * g + 0.15 * b, 0.95047, 1e-12);
    EXPECT_NEAR(0.33 * r + 0.6 * g + 0.06 * b, 1.0, 1e-12);
    EXPECT_NEAR(0.03 * r + 0.1 * g + 0.79 * b, 1.08883, 1e-12);
    const std::vector<double> red = Chromaticity::XYZtoRGB(srgb, 0.64, 0.33, 0.03);
    EXPECT_NEAR(red[1], 1.0, 1e-12);
    EXPECT_NEAR(red[2], 0.0, 1e-12);
    EXPECT_NEAR(red[3], 0.0, 1e-12);

    EXPECT_EQ(Chromaticity::XYZtoRGB(srgb, 0.64, 0.33, 0.03, 1.0), wxColour(255, 0, 0));
    EXPECT_EQ(Chromaticity::XYZtoRGB(srgb, 0.64, 0.33, 0.03, 0.5), wxColour(128, 0, 0));
    EXPECT_EQ(Chromaticity::XYZtoRGB(srgb, -1, -1, -1, 1.0), wxColour(0, 0, 0));
    EXPECT_EQ(Chromaticity::RGBtoColor(0.5, 0.25, 0, 1.0), wxColour(255, 128, 0));
    EXPECT_EQ(Chromaticity::RGBtoColor(2, -1, 0.5, 1.00005), wxColour(255, 0, 128));
    EXPECT_EQ(Chromaticity::RGBtoColor(1, 1, 1, 2.0), wxColour(255, 255, 255));
    EXPECT_EQ(Chromaticity::RGBtoColor(0, 0, 0, 1.0), wxColour(0, 0, 0));

    // The sRGB curve: 12.92 v up to 0.0031308, 1.055 v^(1/2.4) - 0.055 above.
    const struct {
        double x, y;
        wxColour colour;
    } points[] = {
        {0.3127, 0.329, {155, 155, 155}}, {0.64, 0.33, {255, 1, 0}},  // green 0.000163: linear part, 0.54
        {0.15, 0.06, {0, 0, 235}},        {0.3, 0.6, {0, 236, 0}},   {0.2, 0.1, {106, 42, 222}},
    };
    for (const auto& p : points)
        EXPECT_EQ(Chromaticity::xytoRGB(srgb, p.x, p.y), p.colour) << p.x << ", " << p.y;

    EXPECT_EQ(Chromaticity::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Chromaticity::Clamp(2.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Chromaticity::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_TRUE(Chromaticity::InsideGamut(0, 0.5, 1));
    EXPECT_FALSE(Chromaticity::InsideGamut(0.1, -0.001, 1));
    EXPECT_EQ(Geometry::ChannelTo255(0.5), 128);  // 127.5
    EXPECT_EQ(Geometry::ChannelTo255(1.2), 255);
    EXPECT_EQ(Geometry::ChannelTo255(-0.1), 0);
    EXPECT_EQ(Geometry::ChannelTo255(std::nan("")), 0);
}

TEST_F(ChromaticityTest, RecordsAndRangeOfEachForm)
{
    diagram.SE_Origin.linearThreshold = 5;
    diagram.Init(true);
    // The u'v' record's threshold is written as well.
    EXPECT_EQ(diagram.SE_Origin.linearThreshold, kInf);
    EXPECT_DOUBLE_EQ(diagram.SE_Origin.xRed, 0.626401630988787);
    EXPECT_DOUBLE_EQ(diagram.SE_Origin.xyzToRgb[0], 1.8655);
    EXPECT_DOUBLE_EQ(diagram.SE_Origin.linearSlope, 0.75);
    EXPECT_DOUBLE_EQ(diagram.SE_Origin.gamma, 0.9);
    EXPECT_EQ(diagram._xMax, 0.7);
    EXPECT_EQ(diagram.CIE1931xyRect.getWidth(), 0.7);
    EXPECT_EQ(diagram.CIE1931xyRect.getHeight(), 0.7);
    EXPECT_EQ(diagram.CIE1931xyRect.getTop(), 0.0);

    diagram.Init(false);
    EXPECT_EQ(diagram._xMax, 0.85);
    EXPECT_EQ(diagram._yMax, 0.85);
    EXPECT_EQ(diagram.CIE1931xyRect.getRight(), 0.85);
    EXPECT_EQ(diagram.SE_Origin.linearThreshold, kInf);
    EXPECT_DOUBLE_EQ(diagram.SE_Origin.gamma, 1 / 2.2);
    EXPECT_EQ(diagram.SE_Origin.xRed, diagram.CIE.xRed);
    EXPECT_EQ(std::memcmp(diagram.SE_Origin.xyzToRgb, diagram.CIE.xyzToRgb, sizeof(double) * 9), 0);
    EXPECT_DOUBLE_EQ(diagram.sRGB_D65.gamma, 1 / 2.4);
    EXPECT_DOUBLE_EQ(diagram.sRGB_D65.xWhite, 0.3127);
    EXPECT_DOUBLE_EQ(diagram.Apple.xyzToRgb[8], 1.0912975);
    EXPECT_DOUBLE_EQ(diagram.ITU_BT709.gammaOffset, -0.099);
    EXPECT_DOUBLE_EQ(diagram.AdobeRGB.linearSlope, 32.0);
    EXPECT_DOUBLE_EQ(diagram.NTSC.linearThreshold, 0.0);
    EXPECT_DOUBLE_EQ(diagram.PAL_SECAM.xGreen, 0.29);
    EXPECT_DOUBLE_EQ(diagram.sRGB_C.yWhite, 0.3162);

    // The mapping rounds down, and its inverse gives the pixel's corner.
    diagram.CreateAxis(Rect(33, 16, 313, 297), Chroma::RealRect(0, 0, 0.85, 0.85));
    EXPECT_EQ(diagram.RealToPixel(0, 0), wxPoint(33, 297));
    EXPECT_EQ(diagram.RealToPixel(0.85, 0.85), wxPoint(313, 16));
    EXPECT_EQ(diagram.RealToPixel(0.3127, 0.329), wxPoint(136, 188));
    double x = 0, y = 0;
    diagram.PixelToReal(313, 16, x, y);
    EXPECT_DOUBLE_EQ(x, 0.85);
    EXPECT_DOUBLE_EQ(y, 0.85);
}

TEST_F(ChromaticityTest, Screenshots)
{
    const TestSupport::EnglishCatalog english;
    const double xy[5][2] = {{0.3127, 0.329}, {0.64, 0.33}, {0.3, 0.6}, {0.15, 0.06}, {0.45, 0.41}};
    // Each result is a white point at its place on the chart.
    const auto expectPoints = [this](const wxBitmap& chart, const std::vector<wxRealPoint>& points) {
        const Pixels px(chart);
        for (const wxRealPoint& p : points) {
            const wxPoint at = diagram.RealToPixel(p.x, p.y);
            EXPECT_TRUE(GraphsTest::Near(px.At(at.x, at.y), kWhite, 40)) << p.x << ", " << p.y;
        }
    };
    std::vector<wxRealPoint> onXy, onUv;
    for (const auto& p : xy) {
        const double d = -2 * p[0] + 12 * p[1] + 3;
        onXy.emplace_back(p[0], p[1]);
        onUv.emplace_back(4 * p[0] / d, 9 * p[1] / d);
    }
    wxBitmap chart = Chart(diagram, 330, false, true, true);
    for (const wxRealPoint& p : onXy)
        diagram.DrawPoint(chart, p.x, p.y);
    expectPoints(chart, onXy);
    GraphsTest::WriteScreenshot(chart, "graphs_chromaticity_xy");
    wxBitmap uvChart = Chart(diagram, 330, true, true, true);
    for (const wxRealPoint& p : onUv)
        diagram.DrawPoint(uvChart, p.x, p.y);
    expectPoints(uvChart, onUv);
    GraphsTest::WriteScreenshot(uvChart, "graphs_chromaticity_uv");
    const wxBitmap bare = Chart(diagram, 330, false, true, true, kWhite);
    wxBitmap delta = bare.GetSubBitmap(wxRect(0, 0, 330, 330));
    diagram.ChromaticityDelta(delta);
    EXPECT_FALSE(GraphsTest::DifferingPixels(bare, delta, wxRect(0, 0, 330, 330)).empty()) << "no sRGB gamut drawn";
    GraphsTest::WriteScreenshot(delta, "graphs_chromaticity_srgb_white");
}

}  // namespace
