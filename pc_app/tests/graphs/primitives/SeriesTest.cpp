// Series drawing: clipping to the plot, lone points, gaps at values that are
// not finite, column merging, and failures shown in the caution box.
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/intl.h>

#include "GraphsTestSupport.h"
#include "RecordingDC.h"
#include "graphs/GraphGeometry.h"
#include "graphs/PaintSub.h"
#include "support/SeamAnswers.h"
#include "widgets/IconType.h"

namespace {

using Chroma::Rect;
using GraphsTest::Pixels;
using GraphsTest::RecordedLine;
using GraphsTest::Recording;
using GraphsTest::RecordingDC;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
const std::vector<double> kEvenly;

// A plot of 100 x 100 pixels on a black bitmap.
class SeriesTest : public ::testing::Test {
protected:
    wxBitmap m_bitmap = GraphsTest::BlackBitmap(130, 140);
    Rect m_rect{10, 20, 110, 120};
    wxPen m_pen{wxColour(255, 200, 0), 1};
    Chroma::PaintSub m_sub;

    // Drawn on a plain memory context, as the renderers do.
    Pixels Draw(const std::vector<double>& ys, const std::vector<double>& xs, bool allowOutside)
    {
        {
            wxMemoryDC dc(m_bitmap);
            m_sub.LineTo(dc, m_pen, m_rect, ys, xs, allowOutside);
        }
        return Pixels(m_bitmap);
    }
    // The lines from[i] to to[i] stroked in the pen on a black bitmap of
    // 440 x 240, as the context strokes lines it is given apart.
    wxBitmap StrokedApart(const std::vector<wxPoint2DDouble>& from, const std::vector<wxPoint2DDouble>& to)
    {
        wxBitmap bitmap = GraphsTest::BlackBitmap(440, 240);
        wxMemoryDC dc(bitmap);
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        EXPECT_NE(gc, nullptr);
        if (gc != nullptr) {
            gc->SetPen(m_pen);
            gc->StrokeLines(from.size(), from.data(), to.data());
        }
        dc.SelectObject(wxNullBitmap);
        return bitmap;
    }
    // Drawn on the recording context.
    Recording Record(const std::vector<double>& ys, const std::vector<double>& xs, bool allowOutside,
                     Recording recording = Recording())
    {
        wxMemoryDC target(m_bitmap);
        {
            RecordingDC dc(target, recording);
            if (xs.empty())
                m_sub.LineTo(dc, m_pen, m_rect, ys, allowOutside);
            else
                m_sub.LineTo(dc, m_pen, m_rect, ys, xs, allowOutside);
            EXPECT_EQ(dc.GetPen().GetColour(), m_pen.GetColour());
        }
        target.SelectObject(wxNullBitmap);
        return recording;
    }
};

TEST_F(SeriesTest, EmptySeriesDrawsNothing)
{
    EXPECT_EQ(Draw({}, kEvenly, false).LitCount(), 0);
    const Recording r = Record({}, kEvenly, false);
    EXPECT_TRUE(r.lines.empty());
    EXPECT_TRUE(r.ellipses.empty());
}

TEST_F(SeriesTest, LoneValueInsideIsAFourPixelDot)
{
    const struct {
        std::vector<double> xs;
        bool allowOutside;
        wxPoint centre;
    } cases[] = {
        {{}, false, {11, 70}},     // left edge, one pixel inside
        {{}, true, {10, 70}},      // on the left edge
        {{0.3}, false, {40, 70}},  // at its own x
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "centre " << c.centre.x << "," << c.centre.y);
        m_bitmap = GraphsTest::BlackBitmap(130, 140);
        const Recording r = Record({0.5}, c.xs, c.allowOutside);
        ASSERT_EQ(r.ellipses.size(), 1u);
        EXPECT_EQ(r.ellipses[0], wxRect(c.centre.x - 2, c.centre.y - 2, 4, 4));
        EXPECT_TRUE(r.lines.empty());

        m_bitmap = GraphsTest::BlackBitmap(130, 140);
        const Pixels px = Draw({0.5}, c.xs, c.allowOutside);
        // Filled in the pen's colour, nothing beyond its 4 x 4 box.
        EXPECT_TRUE(GraphsTest::Near(px.At(c.centre.x, c.centre.y), m_pen.GetColour(), 40));
        EXPECT_TRUE(GraphsTest::Near(px.At(c.centre.x - 1, c.centre.y - 1), m_pen.GetColour(), 40));
        const wxRect lit = px.LitBounds();
        EXPECT_GE(lit.GetLeft(), c.centre.x - 3);
        EXPECT_LE(lit.GetRight(), c.centre.x + 3);
        EXPECT_GE(lit.GetTop(), c.centre.y - 3);
        EXPECT_LE(lit.GetBottom(), c.centre.y + 3);
    }
}

TEST_F(SeriesTest, LoneValueOutsideOrNotFiniteDrawsNothing)
{
    const struct {
        double y;
        std::vector<double> xs;
    } cases[] = {{1.5, {}}, {-0.1, {}}, {kNaN, {}}, {kInf, {}}, {-kInf, {}}, {0.5, {1.2}}, {0.5, {kNaN}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y);
        m_bitmap = GraphsTest::BlackBitmap(130, 140);
        EXPECT_EQ(Draw({c.y}, c.xs, false).LitCount(), 0);
        EXPECT_TRUE(Record({c.y}, c.xs, true).ellipses.empty());
    }
}

TEST_F(SeriesTest, TwoValuesOutsideDrawNothingBetweenThem)
{
    const struct {
        std::vector<double> ys, xs;
    } cases[] = {
        {{1.2, 1.8}, {}},
        {{1.3, 1.1}, {0.2, 0.7}},
        {{-0.5, -0.1}, {0.1, 0.9}},
        {{0.5, 0.5}, {1.2, 1.9}},
    };
    for (const auto& c : cases) {
        for (bool allowOutside : {false, true}) {
            m_bitmap = GraphsTest::BlackBitmap(130, 140);
            EXPECT_EQ(Draw(c.ys, c.xs, allowOutside).LitCount(), 0) << c.ys[0] << ", " << c.ys[1];
            EXPECT_TRUE(Record(c.ys, c.xs, allowOutside).lines.empty());
        }
    }
}

TEST_F(SeriesTest, SegmentsEndWhereTheyCrossTheBorder)
{
    const struct {
        std::vector<double> ys, xs;
        bool allowOutside;
        RecordedLine line;
    } cases[] = {
        // 0.5 then 1.5: crosses 1 at x = 0.5; one pixel below the top edge
        // when clamped, on it otherwise.
        {{0.5, 1.5}, {}, false, {{11, 70}, {60, 21}}},
        {{0.5, 1.5}, {}, true, {{10, 70}, {60, 20}}},
        {{0.2, 1.4}, {0.1, 0.7}, false, {{20, 100}, {60, 21}}},
        // Coming back from above: starts where it crosses the top edge.
        {{1.5, 0.5}, {}, false, {{60, 21}, {109, 70}}},
        // Leaving through the bottom.
        {{0.5, -0.5}, {}, true, {{10, 70}, {60, 120}}},
        // Leaving through the right side, entering through the left.
        {{0.5, 1.0}, {0.5, 1.5}, false, {{60, 70}, {109, 45}}},
        {{0.0, 1.0}, {-1.0, 1.0}, false, {{11, 70}, {109, 21}}},
        {{0.0, 1.0}, {-1.0, 1.0}, true, {{10, 70}, {110, 20}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.line << (c.allowOutside ? " outside allowed" : " clamped"));
        m_bitmap = GraphsTest::BlackBitmap(130, 140);
        const Recording r = Record(c.ys, c.xs, c.allowOutside);
        ASSERT_EQ(r.lines.size(), 1u);
        EXPECT_EQ(r.lines[0], c.line);
    }

    // The pixels of 0.5 then 1.5 reach the row below the top edge, not the edge.
    m_bitmap = GraphsTest::BlackBitmap(130, 140);
    EXPECT_EQ(Draw({0.5, 1.5}, kEvenly, false).LitBounds().GetTop(), 21);
    m_bitmap = GraphsTest::BlackBitmap(130, 140);
    EXPECT_EQ(Draw({0.5, 1.5}, kEvenly, true).LitBounds().GetTop(), 20);
}

TEST_F(SeriesTest, ValuesThatAreNotFiniteLeaveGaps)
{
    // x at 0, 0.25, 0.5, 0.75, 1: the lines around the middle point go.
    const RecordedLine first{{11, 100}, {35, 80}};
    const RecordedLine last{{85, 60}, {109, 40}};
    const struct {
        std::vector<double> ys, xs;
    } cases[] = {
        {{0.2, 0.4, kNaN, 0.6, 0.8}, {}},
        {{0.2, 0.4, kInf, 0.6, 0.8}, {}},
        {{0.2, 0.4, -kInf, 0.6, 0.8}, {}},
        {{0.2, 0.4, 0.5, 0.6, 0.8}, {0.0, 0.25, kNaN, 0.75, 1.0}},
        {{0.2, 0.4, 0.5, 0.6, 0.8}, {0.0, 0.25, kInf, 0.75, 1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "middle y " << c.ys[2] << (c.xs.empty() ? "" : " with an x not finite"));
        m_bitmap = GraphsTest::BlackBitmap(130, 140);
        const Recording r = Record(c.ys, c.xs, false);
        ASSERT_EQ(r.lines.size(), 2u);
        EXPECT_EQ(r.lines[0], first);
        EXPECT_EQ(r.lines[1], last);
        const Pixels px(m_bitmap);
        EXPECT_EQ(px.LitInColumns(38, 82), 0);
        EXPECT_GT(px.LitInColumns(20, 30), 0);
        EXPECT_GT(px.LitInColumns(90, 100), 0);
    }

    // Next to an infinite value nothing is drawn at all: no line runs to
    // the top edge, no dot.
    m_bitmap = GraphsTest::BlackBitmap(130, 140);
    EXPECT_EQ(Draw({0.2, kInf, 0.6}, kEvenly, false).LitCount(), 0);
    m_bitmap = GraphsTest::BlackBitmap(130, 140);
    EXPECT_EQ(Draw({kNaN, 0.3, kNaN, 0.3}, {0.0, 0.3, 0.5, 0.9}, true).LitCount(), 0);
}

TEST_F(SeriesTest, ManyPointsDrawOneRunAndOneSegmentPerColumn)
{
    std::vector<double> ys(1000);
    for (std::size_t i = 0; i < ys.size(); ++i)
        ys[i] = 0.5 + 0.4 * std::sin(6 * M_PI * i / 999.0) + 0.05 * (static_cast<int>(i * 7919 % 13) - 6) / 6.0;
    const Recording r = Record(ys, kEvenly, false);

    const auto columns = GraphsTest::CountPerColumn(r.lines);
    for (const auto& [column, count] : columns) {
        EXPECT_LE(count.verticals, 1) << "column " << column;
        EXPECT_LE(count.segments, 1) << "column " << column;
    }
    // Every column of the plot is reached, the series is drawn through.
    for (int column = 12; column <= 109; ++column)
        EXPECT_EQ(columns.count(column), 1u) << "column " << column;
    EXPECT_LE(r.lines.size(), 2u * 100u);

    // The last column's run is drawn too: from the lowest to the highest
    // pixel of the points that fall into it.
    int lowest = 1 << 20, highest = -1;
    for (std::size_t i = 0; i < ys.size(); ++i) {
        const wxPoint p = Chroma::GraphGeometry::MapClamped(m_rect, i / 999.0, ys[i], false);
        if (p.x == 109) {
            lowest = std::min(lowest, p.y);
            highest = std::max(highest, p.y);
        }
    }
    ASSERT_LT(lowest, highest);
    bool found = false;
    for (const RecordedLine& line : r.lines)
        found = found || (line.from == wxPoint(109, lowest) && line.to == wxPoint(109, highest));
    EXPECT_TRUE(found) << "no run " << lowest << ".." << highest << " in the last column";
}

TEST_F(SeriesTest, AWaveformOf262144PointsDrawsAboutTwoLinesPerColumn)
{
    m_bitmap = GraphsTest::BlackBitmap(1100, 400);
    m_rect = Rect(50, 20, 1050, 380);
    const std::size_t n = 262144;
    std::vector<double> ys(n), xs(n);
    for (std::size_t i = 0; i < n; ++i) {
        xs[i] = static_cast<double>(i) / (n - 1);
        ys[i] =
            0.5 + 0.45 * std::sin(2 * M_PI * 50 * xs[i]) + 0.02 * (static_cast<int>(i * 2654435761u % 17) - 8) / 8.0;
    }
    const Recording r = Record(ys, xs, false);
    const auto columns = GraphsTest::CountPerColumn(r.lines);
    for (const auto& [column, count] : columns) {
        EXPECT_LE(count.verticals, 1) << "column " << column;
        EXPECT_LE(count.segments, 1) << "column " << column;
    }
    EXPECT_GE(r.lines.size(), 1900u);
    EXPECT_LE(r.lines.size(), 2000u);
    RecordProperty("lines", static_cast<int>(r.lines.size()));
}

// A series drawn as the graphs draw it against all the lines of its column
// merging stroked as one path. The stroke joins short lines that meet and
// leaves out steps that the runs beside them cover: the pixels are those of
// all the lines, within the shade (8 of 255) by which cairo's round joins
// and round caps edge a pixel differently.
TEST_F(SeriesTest, AStrokeCoversThePixelsOfAllItsLines)
{
    m_rect = Rect(20, 20, 420, 220);
    auto noise = [](std::size_t i) { return (static_cast<int>(i * 2654435761u % 101) - 50) / 50.0; };
    auto series = [&](std::size_t n, double amplitude, double spread) {
        std::vector<double> ys(n);
        for (std::size_t i = 0; i < n; ++i)
            ys[i] = 0.5 + amplitude * std::sin(2 * M_PI * i / n) + spread * noise(i);
        return ys;
    };
    const struct {
        const char* name;
        std::vector<double> ys;
    } data[] = {
        {"noisy, many points a column", series(40000, 0.2, 0.1)},
        {"smooth, many points a column", series(40000, 0.3, 0.003)},
        {"a point or two a column", series(900, 0.3, 0.02)},
        {"few points, long lines", series(12, 0.4, 0.1)},
        {"leaving the plot", series(20000, 0.6, 0.05)},
    };
    for (const auto& d : data)
        for (int width : {1, 2, 3, 4}) {
            SCOPED_TRACE(testing::Message() << d.name << ", width " << width);
            m_pen = wxPen(wxColour(255, 68, 230), width);
            m_bitmap = GraphsTest::BlackBitmap(440, 240);
            Draw(d.ys, kEvenly, false);
            const wxBitmap drawn = m_bitmap;

            Chroma::GraphGeometry::Series lines;
            Chroma::GraphGeometry::BuildSeries(m_rect, d.ys, kEvenly, false, lines);
            ASSERT_GE(lines.lines.size(), 2u);
            std::vector<wxPoint2DDouble> from, to;
            for (const Chroma::GraphGeometry::PixelLine& l : lines.lines) {
                from.emplace_back(l.from.x, l.from.y);
                to.emplace_back(l.to.x, l.to.y);
            }
            const wxBitmap all = StrokedApart(from, to);
            const wxRect everything(0, 0, 440, 240);
            EXPECT_GT(Pixels(drawn).LitCount(), 400);
            const std::vector<wxPoint> differ = GraphsTest::DifferingPixels(drawn, all, everything, 8);
            const wxRect where = GraphsTest::Bounds(differ);
            EXPECT_TRUE(differ.empty()) << differ.size() << " pixels within (" << where.x << ", " << where.y << ") "
                                        << where.width << " x " << where.height;
        }
}

// The reduction written out from its rule: per pixel column, in drawing
// order, the first, lowest, highest and last point. A column's run joins
// its lowest and highest pixel (where they differ); a step joins a column's
// last point to the next column's first. A point that is not finite ends
// the stretch: no step runs over it. For points inside the plot.
std::vector<RecordedLine> ReducedByColumn(const Rect& rect, const std::vector<double>& ys)
{
    struct Column {
        wxPoint first, last;
        int lowest, highest;
    };
    std::vector<RecordedLine> lines;
    std::vector<Column> stretch;
    auto endStretch = [&] {
        for (std::size_t c = 0; c < stretch.size(); ++c) {
            const Column& column = stretch[c];
            if (column.lowest != column.highest)
                lines.push_back({{column.first.x, column.lowest}, {column.first.x, column.highest}});
            if (c + 1 < stretch.size())
                lines.push_back({column.last, stretch[c + 1].first});
        }
        stretch.clear();
    };
    const std::size_t n = ys.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (!std::isfinite(ys[i])) {
            endStretch();
            continue;
        }
        const double x = n == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(n - 1);
        const wxPoint p = Chroma::GraphGeometry::MapClamped(rect, x, ys[i], false);
        if (stretch.empty() || stretch.back().first.x != p.x) {
            stretch.push_back({p, p, p.y, p.y});
        } else {
            Column& column = stretch.back();
            column.last = p;
            column.lowest = std::min(column.lowest, p.y);
            column.highest = std::max(column.highest, p.y);
        }
    }
    endStretch();
    return lines;
}

double Noise(std::size_t i) { return (static_cast<int>(i * 2654435761u % 101) - 50) / 50.0; }

// Noise about a slow sine, n points.
std::vector<double> NoisySine(std::size_t n, double amplitude, double spread)
{
    std::vector<double> ys(n);
    for (std::size_t i = 0; i < n; ++i)
        ys[i] = 0.5 + amplitude * std::sin(2 * M_PI * i / n) + spread * Noise(i);
    return ys;
}

// A square wave between 0.15 and 0.85 that jumps from one point to the next,
// a little noise on both levels.
std::vector<double> SquareWave(std::size_t n, std::size_t periods)
{
    std::vector<double> ys(n);
    for (std::size_t i = 0; i < n; ++i)
        ys[i] = ((i * 2 * periods / n) % 2 == 0 ? 0.15 : 0.85) + 0.01 * Noise(i);
    return ys;
}

TEST(SeriesReduction, EachColumnKeepsItsFirstLowestHighestAndLastPoint)
{
    const Rect rect(10, 20, 110, 120);  // 100 x 100 pixels
    std::vector<double> gaps = NoisySine(20000, 0.3, 0.1);
    for (std::size_t i : {0u, 5000u, 5001u, 12345u, 19999u})
        gaps[i] = kNaN;
    gaps[7000] = kInf;
    std::vector<double> edges(400);
    for (std::size_t i = 0; i < edges.size(); ++i)
        edges[i] = i % 2 == 0 ? 0.0 : 1.0;
    const struct {
        const char* name;
        std::vector<double> ys;
    } cases[] = {
        {"noise, 200 points a column", NoisySine(20000, 0.3, 0.2)},
        {"square wave with sharp edges", SquareWave(20000, 7)},
        {"zoomed in, fewer points than columns", NoisySine(37, 0.4, 0.05)},
        {"gaps at values that are not finite", gaps},
        {"points on the plot's edges", edges},
        {"two points", {0.25, 0.75}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Chroma::GraphGeometry::Series series;
        Chroma::GraphGeometry::BuildSeries(rect, c.ys, kEvenly, false, series);
        std::vector<RecordedLine> lines;
        for (const Chroma::GraphGeometry::PixelLine& l : series.lines)
            lines.push_back({l.from, l.to});
        const std::vector<RecordedLine> expected = ReducedByColumn(rect, c.ys);
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(lines, expected);
        EXPECT_FALSE(series.hasDot);
        // The edge columns are the ones just inside the plot.
        for (const RecordedLine& l : lines)
            for (const wxPoint& p : {l.from, l.to}) {
                EXPECT_GE(p.x, 11);
                EXPECT_LE(p.x, 109);
                EXPECT_GE(p.y, 21);
                EXPECT_LE(p.y, 119);
            }
    }
    // A dense series reaches both edge columns, full height on the edges.
    Chroma::GraphGeometry::Series series;
    Chroma::GraphGeometry::BuildSeries(rect, edges, kEvenly, false, series);
    ASSERT_FALSE(series.lines.empty());
    EXPECT_EQ(series.lines.front().from, wxPoint(11, 21));
    EXPECT_EQ(series.lines.front().to, wxPoint(11, 119));
    EXPECT_EQ(series.lines.back().to.x, 109);

    // No point draws nothing; one is a dot, no line.
    Chroma::GraphGeometry::BuildSeries(rect, {}, kEvenly, false, series);
    EXPECT_TRUE(series.lines.empty());
    EXPECT_FALSE(series.hasDot);
    Chroma::GraphGeometry::BuildSeries(rect, {0.5}, kEvenly, false, series);
    EXPECT_TRUE(series.lines.empty());
    EXPECT_TRUE(series.hasDot);
}

// A series drawn as the graphs draw it, from its reduction, against every
// one of its segments stroked: the same pixels are lit, and no channel
// differs by more than 3 of 255, the shade by which cairo edges an
// antialiased pixel differently with other lines around it.
TEST_F(SeriesTest, TheReducedSeriesLightsThePixelsOfAllItsSegments)
{
    m_rect = Rect(20, 20, 420, 220);
    const struct {
        const char* name;
        std::vector<double> ys;
    } data[] = {
        {"noise, 50 points a column", NoisySine(20000, 0.25, 0.2)},
        {"square wave with sharp edges", SquareWave(20000, 9)},
        {"zoomed in, fewer points than columns", NoisySine(150, 0.4, 0.05)},
    };
    const wxPen pens[] = {
        wxPen(wxColour(255, 68, 230), 1),       // the waveform's
        wxPen(wxColour(255, 68, 230, 128), 1),  // translucent
        wxPen(wxColour(90, 200, 255), 2),
    };
    for (const auto& d : data)
        for (const wxPen& pen : pens) {
            SCOPED_TRACE(testing::Message() << d.name << ", width " << pen.GetWidth() << ", alpha "
                                            << static_cast<int>(pen.GetColour().Alpha()));
            m_pen = pen;
            m_bitmap = GraphsTest::BlackBitmap(440, 240);
            Draw(d.ys, kEvenly, false);
            const wxBitmap drawn = m_bitmap;

            std::vector<wxPoint2DDouble> from, to;
            for (std::size_t i = 0; i + 1 < d.ys.size(); ++i) {
                const double n = static_cast<double>(d.ys.size() - 1);
                const wxPoint a = Chroma::GraphGeometry::MapClamped(m_rect, i / n, d.ys[i], false);
                const wxPoint b = Chroma::GraphGeometry::MapClamped(m_rect, (i + 1) / n, d.ys[i + 1], false);
                from.emplace_back(a.x, a.y);
                to.emplace_back(b.x, b.y);
            }
            const wxBitmap all = StrokedApart(from, to);
            const wxImage a = drawn.ConvertToImage(), b = all.ConvertToImage();
            int lit = 0;
            std::vector<wxPoint> litInOneOnly;
            for (int y = 0; y < a.GetHeight(); ++y)
                for (int x = 0; x < a.GetWidth(); ++x) {
                    const bool inA = a.GetRed(x, y) != 0 || a.GetGreen(x, y) != 0 || a.GetBlue(x, y) != 0;
                    const bool inB = b.GetRed(x, y) != 0 || b.GetGreen(x, y) != 0 || b.GetBlue(x, y) != 0;
                    lit += inA;
                    if (inA != inB)
                        litInOneOnly.emplace_back(x, y);
                }
            EXPECT_GT(lit, 300);
            const wxRect where = GraphsTest::Bounds(litInOneOnly);
            EXPECT_TRUE(litInOneOnly.empty()) << litInOneOnly.size() << " pixels lit in one only, within (" << where.x
                                              << ", " << where.y << ") " << where.width << " x " << where.height;
            const std::vector<wxPoint> differ = GraphsTest::DifferingPixels(drawn, all, wxRect(0, 0, 440, 240), 3);
            const wxRect at = GraphsTest::Bounds(differ);
            EXPECT_TRUE(differ.empty()) << differ.size() << " pixels differ by more than 3, within (" << at.x << ", "
                                        << at.y << ") " << at.width << " x " << at.height;
        }
}

// Waveforms of the waveform graph's size, 262144 points in a plot 1000
// pixels wide, drawn as the graphs draw them against all the lines of their
// column merging stroked as one path: the same pixels lit, and no channel
// off by more than 3 of 255.
TEST_F(SeriesTest, ADenseWaveformPaintsThePixelsOfItsLinesStrokedTogether)
{
    constexpr std::size_t n = 262144;
    m_rect = Rect(50, 20, 1050, 380);
    auto sine = [](double periods, double noise) {
        std::vector<double> ys(n);
        for (std::size_t i = 0; i < n; ++i)
            ys[i] = 0.5 + 0.45 * std::sin(2 * M_PI * periods * i / (n - 1.0)) + noise * Noise(i);
        return ys;
    };
    std::vector<double> gaps = sine(7, 0.05);
    for (std::size_t start : {1000u, 70000u, 70500u, 200000u})
        for (std::size_t i = start; i < start + 300; ++i)
            gaps[i] = kNaN;
    const struct {
        const char* name;
        std::vector<double> ys;
    } data[] = {
        {"steep sine with noise", sine(50, 0.02)},
        {"pure sine", sine(3, 0.0)},
        {"noise", sine(0, 0.3)},
        {"square wave", SquareWave(n, 12)},
        {"gaps at values that are not finite", gaps},
    };
    const wxPen pens[] = {
        wxPen(wxColour(247, 180, 198), 1),                                        // the waveform's
        wxPen(wxColour(255, 68, 230), 1), wxPen(wxColour(255, 68, 230, 128), 1),  // translucent
    };
    for (const auto& d : data)
        for (const wxPen& pen : pens) {
            SCOPED_TRACE(testing::Message() << d.name << ", pen " << pen.GetColour().GetAsString(wxC2S_HTML_SYNTAX)
                                            << " alpha " << static_cast<int>(pen.GetColour().Alpha()));
            m_pen = pen;
            m_bitmap = GraphsTest::BlackBitmap(1100, 400);
            Draw(d.ys, kEvenly, false);
            const wxBitmap drawn = m_bitmap;

            Chroma::GraphGeometry::Series lines;
            Chroma::GraphGeometry::BuildSeries(m_rect, d.ys, kEvenly, false, lines);
            wxBitmap together = GraphsTest::BlackBitmap(1100, 400);
            {
                wxMemoryDC dc(together);
                wxGraphicsContext* gc = dc.GetGraphicsContext();
                ASSERT_NE(gc, nullptr);
                gc->SetPen(m_pen);
                wxGraphicsPath path = gc->CreatePath();
                for (const Chroma::GraphGeometry::PixelLine& l : lines.lines) {
                    path.MoveToPoint(l.from.x, l.from.y);
                    path.AddLineToPoint(l.to.x, l.to.y);
                }
                gc->StrokePath(path);
            }
            const wxRect everything(0, 0, 1100, 400);
            EXPECT_GT(Pixels(drawn).LitCount(), 2000);
            const std::vector<wxPoint> litInOne = GraphsTest::DifferingPixels(drawn, together, everything, 0);
            std::vector<wxPoint> litInOneOnly;
            const Pixels a(drawn), b(together);
            for (const wxPoint& p : litInOne)
                if ((a.At(p.x, p.y) == *wxBLACK) != (b.At(p.x, p.y) == *wxBLACK))
                    litInOneOnly.push_back(p);
            const wxRect where = GraphsTest::Bounds(litInOneOnly);
            EXPECT_TRUE(litInOneOnly.empty()) << litInOneOnly.size() << " pixels lit in one only, within (" << where.x
                                              << ", " << where.y << ") " << where.width << " x " << where.height;
            const std::vector<wxPoint> differ = GraphsTest::DifferingPixels(drawn, together, everything, 3);
            const wxRect at = GraphsTest::Bounds(differ);
            EXPECT_TRUE(differ.empty()) << differ.size() << " pixels differ by more than 3, within (" << at.x << ", "
                                        << at.y << ") " << at.width << " x " << at.height;
        }
}

// The runs of a dense series are filled apart from its stroke: afterwards
// the context draws in the DC's own brush and pen again.
TEST_F(SeriesTest, ADenseSeriesLeavesTheContextsBrushAndPenAsTheDcHasThem)
{
    const wxColour blue(0, 0, 255);
    {
        wxMemoryDC dc(m_bitmap);
        dc.SetBrush(wxBrush(blue));
        m_sub.LineTo(dc, m_pen, m_rect, SquareWave(5000, 4), kEvenly, false);
        // Beside the plot: a filled box, then a line, neither set again.
        dc.DrawRectangle(112, 30, 16, 16);
        dc.DrawLine(115, 80, 125, 80);
    }
    const Pixels px(m_bitmap);
    EXPECT_TRUE(GraphsTest::Near(px.At(120, 38), blue, 0));
    EXPECT_TRUE(GraphsTest::Near(px.At(120, 80), m_pen.GetColour(), 40));
}

TEST_F(SeriesTest, AFailingDrawingIsShownAndEndsTheCall)
{
    TestSupport::AnsweredBoxes boxes({4, 4, 4});
    Recording failing;
    failing.failAt = 3;
    failing.failText = "cairo gave up";
    const Recording r = Record({0.1, 0.9, 0.1, 0.9, 0.1}, kEvenly, false, failing);
    EXPECT_EQ(r.lines.size(), 2u);  // the rest of the series is not drawn
    ASSERT_EQ(boxes.shown.size(), 1u);
    // A caution box of the program with its one button.
    const Chroma::Seams::ShownBox& box = boxes.shown[0];
    EXPECT_EQ(box.kind, "wxCustomMessageBox");
    EXPECT_EQ(box.message, "cairo gave up");
    EXPECT_EQ(box.title, wxGetTranslation("MSG_TITLE_APP"));
    EXPECT_EQ(box.icon, static_cast<int>(Chroma::IconType::Caution));
    EXPECT_EQ(box.buttons, std::vector<wxString>{wxGetTranslation("MSG_CONF_OK")});

    // The single line and the spectrum bar alike.
    failing.failAt = 1;
    failing.failText = "no surface";
    wxMemoryDC target(m_bitmap);
    {
        Recording single = failing;
        RecordingDC dc(target, single);
        m_sub.LineTo(dc, m_pen, m_rect, 0.0, 0.0, 1.0, 1.0);
        m_sub.LineTo_Spectrum(dc, m_pen, m_rect, 0.5, 0.0, 0.5, 1.0);
        EXPECT_TRUE(single.lines.empty());
    }
    ASSERT_EQ(boxes.shown.size(), 3u);
    EXPECT_EQ(boxes.shown[1].message, "no surface");
    EXPECT_EQ(boxes.shown[2].message, "no surface");
}

TEST_F(SeriesTest, SingleLineIsUnclampedAndSkipsCoordinatesThatAreNotFinite)
{
    wxMemoryDC target(m_bitmap);
    Recording r;
    {
        RecordingDC dc(target, r);
        m_sub.LineTo(dc, m_pen, m_rect, -0.1, 0.5, 1.2, 1.0);
        m_sub.LineTo(dc, m_pen, m_rect, 0.0, kNaN, 1.0, 1.0);
        m_sub.LineTo(dc, m_pen, m_rect, 0.0, 0.0, kInf, 1.0);
    }
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(r.lines[0], (RecordedLine{{0, 70}, {130, 20}}));
}

}  // namespace
