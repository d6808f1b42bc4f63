// The colour tab's trend graph: the quantities of one display mode against
// the measurement number, on a left and (but for X, Y, Z) a right axis.
#include <algorithm>
#include <array>
#include <functional>

#include <wx/dcmemory.h>
#include <wx/intl.h>

#include "core/Formatter.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

using TrendGeometry::AxisLimits;
using Results = std::vector<MX_SDK::ColorMeasureData>;

// What an empty graph's labels would be: they only place the axis titles.
std::vector<wxString> PlaceholderLabels() { return {"10.0", " ", " "}; }

// A series is 2 wide unless told otherwise. _xyLv and _uv pass 4 for Lv, which they draw first, so
// its edges still show where a thinner curve runs over it.
wxPen SeriesPen(const wxColour& colour, int width = 2) { return wxPen(colour, width, wxPENSTYLE_SOLID); }

// The keys are looked up at each call, so a legend drawn after a change of language has the new
// texts. Their order is kept, because DrawLegend pairs each text with the pen of the same index.
std::vector<wxString> Translated(std::initializer_list<const char*> keys)
{
    std::vector<wxString> texts;
    for (const char* key : keys)
        texts.push_back(wxGetTranslation(key));
    return texts;
}

// The rule of a quantity: an invalid value counts as 0, and a negative one
// too where negativeIsZero says so.
struct Rule {
    // Asked of the copied value before its sign is looked at; true turns the value into 0 whatever
    // negativeIsZero says.
    bool (*invalid)(double);
    // With true a value of -0.2 becomes 0; with false it stays -0.2 and goes on like that to the
    // axis limits and the curve.
    bool negativeIsZero;
};

// Of every result, the quantities that get takes from it, after their rules.
// A record is large and tens of thousands of them are far from the cache:
// they are read in one pass that only copies the values, so that the loads
// of many records are under way at once, and the rules are applied to the
// copies afterwards.
template <std::size_t N, typename Get>
std::array<std::vector<double>, N> Read(const Results& results, Get get, const std::array<Rule, N>& rules)
{
    const std::size_t n = results.size();
    // The outer index is the quantity, in the order get returns them, the inner one the
    // measurement.
    std::array<std::vector<double>, N> values;
    // Sized up front, so the reading pass writes into place and never allocates.
    for (std::vector<double>& v : values)
        v.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::array<double, N> read = get(results[i]);
        for (std::size_t k = 0; k < N; ++k)
            values[k][i] = read[k];
    }
    // rules[k] belongs to the k-th value of get, so both must list the quantities in the same
    // order. A NaN is not less than 0: it becomes 0 only if the invalid test catches it.
    for (std::size_t k = 0; k < N; ++k)
        for (double& v : values[k])
            if (rules[k].invalid(v) || (rules[k].negativeIsZero && v < 0))
                v = 0.0;
    return values;
}

// The X fields of the scale belong to the left axis. automatic is called only when that axis
// scales itself, so custom limits save the search through the values. AxisLimits takes the maximum
// first, then the minimum.
AxisLimits LeftLimits(const AxisScale& scale, const std::function<AxisLimits()>& automatic)
{
    return scale.isAutoX ? automatic() : AxisLimits{scale.customMaxX, scale.customMinX};
}

// The Y1 fields belong to the right axis, which has a switch of its own: one axis can be custom
// while the other follows the values.
AxisLimits RightLimits(const AxisScale& scale, const std::function<AxisLimits()>& automatic)
{
    return scale.isAutoY1 ? automatic() : AxisLimits{scale.customMaxY1, scale.customMinY1};
}

// Hands the limits just drawn with back to the caller through scale. On a custom axis these are
// the custom limits, so the auto fields then hold those. An empty graph does not get here and
// leaves the fields as they were.
void KeepLeft(AxisScale& scale, const AxisLimits& limits)
{
    scale.autoMaxX = limits.max;
    scale.autoMinX = limits.min;
}

// XYZ has no right axis and does not call this, so in that mode the right fields keep the values
// they came with.
void KeepRight(AxisScale& scale, const AxisLimits& limits)
{
    scale.autoMaxY1 = limits.max;
    scale.autoMinY1 = limits.min;
}

// A series on its axis; flat puts every point at 0 (limits that cannot
// place the values).
void DrawSeries(TrendGraph& graph, wxDC& dc, const wxPen& pen, const std::vector<double>& values,
                const AxisLimits& limits, bool flat = false)
{
    // There are as many flat points as values, so each measurement keeps its place along the
    // number axis.
    const std::vector<double> points =
        flat ? std::vector<double>(values.size(), 0.0) : TrendGeometry::Normalised(values, limits);
    // PixelRect is the plot area the last Gridline call set, so a series must be drawn after the
    // Gridline call of its own graph.
    graph.Sub->LineTo(dc, pen, graph.PixelRect, points, false);
}

// Unit 0 picks the FL title, any other value the CDM one. Only the title depends on the unit here:
// the Lv values are plotted as they are read.
wxString LuminanceTitle(int unit)
{
    return wxGetTranslation(unit != 0 ? "GRAPH_BRIGHTNESS_UNIT_CDM_AXIS_LABEL" : "GRAPH_BRIGHTNESS_UNIT_FL_AXIS_LABEL");
}

}  // namespace

// Gridline has to come first: it sets PixelRect and ScaleFont, which the later steps draw with,
// and returns the frame with the number axis. The function of the mode then adds curves, scale
// labels, legend and titles to that bitmap; without results it adds the legend and the titles
// alone.
wxBitmap TrendGraph::Draw(int width, int height, const std::vector<MX_SDK::ColorMeasureData>& results,
                          wxColour background, tagDisplayModes mode, int unit, AxisScale& scale)
{
    wxBitmap graph = Gridline(width, height, static_cast<int>(results.size()), 4, 3, background);
    // For such a size Gridline returned a bitmap of 1 by 1. It leaves before KeepCanvas, so it
    // takes no place among the spares.
    if (width < 1 || height < 1)
        return graph;
    UseSpareCanvas(graph);
    switch (mode) {
        case DisplayMode_TcpDuv:
            _duvT(results, graph, background, scale);
            break;
        case DisplayMode_UV:
            _uv(unit, results, graph, background, scale);
            break;
        case DisplayMode_XYZ:
            XYZ(results, graph, background, scale);
            break;
        case DisplayMode_DominantWavelength:
            _ldPe(results, graph, background, scale);
            break;
        // A mode without a case of its own is drawn as Lv, x and y.
        default:
            _xyLv(unit, results, graph, background, scale);
            break;
    }
    // Must follow the mode function. Kept before it, the bitmap would have a second holder, the
    // memory DC would give graph pixels of its own on selecting it, and the list would be left
    // with a frame without curves.
    KeepCanvas(graph);
    return graph;
}

// A run's refresh draws the graph for every tick: a new bitmap each time
// was an allocation and two passes over its pixels (cleared, then copied
// from the frame), on fresh pages.
void TrendGraph::UseSpareCanvas(wxBitmap& graph)
{
    // Held only here: the drawing context draws on it as it is.
    if (graph.GetRefData()->GetRefCount() == 1)
        return;
    // A frame that shares its pixels with the one Gridline keeps gets this far. If no spare fits,
    // graph stays shared, and the memory DC of the mode function makes the copy instead.
    for (auto spare = m_spareCanvases.begin(); spare != m_spareCanvases.end(); ++spare) {
        // A count of 1 means that this list alone still holds the spare; one the caller still
        // shows counts higher and must not be painted over. Size and depth must match too, since
        // the spare takes the place of the frame.
        if (spare->GetRefData()->GetRefCount() != 1 || spare->GetSize() != graph.GetSize() ||
            spare->GetDepth() != graph.GetDepth())
            continue;
        // canvas keeps the pixels alive through the erase, and the erase makes it their sole
        // holder. Left in the list they would be shared, and selecting canvas into the DC would
        // allocate the very copy that is to be saved.
        wxBitmap canvas = *spare;
        m_spareCanvases.erase(spare);
        wxMemoryDC dc(canvas);
        // The frame is as large as the spare and covers the curves and texts of the earlier graph.
        dc.DrawBitmap(graph, 0, 0);
        // Released before it is handed on, because a bitmap can be selected into one DC at a time
        // and the mode function selects it next.
        dc.SelectObject(wxNullBitmap);
        graph = canvas;
        return;
    }
}

void TrendGraph::KeepCanvas(const wxBitmap& graph)
{
    // The one shown and the one shown before it.
    constexpr size_t kSpares = 2;
    // The entry shares its pixels with the bitmap Draw returns. Once the caller lets go of that
    // one the count falls back to 1, by which UseSpareCanvas knows that the spare is free.
    m_spareCanvases.push_back(graph);
    // The oldest is in front. After graphs A, B and C on bitmaps of their own the list is B, C. If
    // the caller then holds only C, a draw over a kept frame takes B, and the list ends as C, B.
    if (m_spareCanvases.size() > kSpares)
        m_spareCanvases.erase(m_spareCanvases.begin());
}

// The three series share the left axis, so their heights can be compared with each other.
void TrendGraph::XYZ(const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
                     AxisScale& scale)
{
    wxMemoryDC dc(graph);
    std::vector<wxPen> pens = {SeriesPen(CustomGraphColor::Sasquatch), SeriesPen(CustomGraphColor::DarkPastelGreen),
                               SeriesPen(CustomGraphColor::Cerulean)};
    std::vector<wxString> labels = PlaceholderLabels();
    if (!results.empty()) {
        // Negative values are plotted.
        const std::array<std::vector<double>, 3> series = Read<3>(
            results,
            [](const MX_SDK::ColorMeasureData& r) {
                // The order here is also that of the rules, the pens and the legend keys: a
                // quantity moved in one must be moved in the others.
                return std::array<double, 3>{r.getX(), r.getY(), r.getZ()};
            },
            {{{&Formatter::isInvalid_X, false}, {&Formatter::isInvalid_Y, false}, {&Formatter::isInvalid_Z, false}}});
        // The search starts at 0, so series without a positive value hand 0 to MagnifiedCeiling.
        // Maxima of 12.5, 30.1 and 8.0 hand it 30.1.
        const AxisLimits limits = LeftLimits(scale, [&] {
            double greatest = 0.0;
            for (const std::vector<double>& s : series)
                greatest = std::max(greatest, TrendGeometry::Greatest(s));
            return TrendGeometry::MagnifiedCeiling(greatest);
        });
        for (int i = 0; i < 3; ++i)
            DrawSeries(*this, dc, pens[i], series[i], limits);
        KeepLeft(scale, limits);
        labels = TrendGeometry::AxisLabels("%0.4F", limits);
        DrawScale(dc, labels, background);
    }
    DrawLegend(dc, Translated({"GRAPH_X_LABEL", "GRAPH_Y_LABEL", "GRAPH_Z_LABEL"}), pens, background);
    // Outside the branch for results, so an empty graph has its title too, placed by the width of
    // the placeholders, which are not drawn themselves.
    DrawLeftAxisTitle(dc, wxGetTranslation("GRAPH_X_Y_Z_AXIS_LABEL"), labels);
    dc.SelectObject(wxNullBitmap);
}

// Lv has the left axis to itself, while x and y share the right one.
void TrendGraph::_xyLv(int unit, const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph,
                       wxColour background, AxisScale& scale)
{
    wxMemoryDC dc(graph);
    std::vector<wxPen> pens = {SeriesPen(Sub->Get_ForeColor(false, background), 4),
                               SeriesPen(CustomGraphColor::DazzleRose), SeriesPen(CustomGraphColor::Malachite)};
    std::vector<wxString> left = PlaceholderLabels(), right = PlaceholderLabels();
    if (!results.empty()) {
        // A negative Lv is plotted (and clipped at the bottom edge).
        const std::array<std::vector<double>, 3> read = Read<3>(
            results,
            [](const MX_SDK::ColorMeasureData& r) {
                return std::array<double, 3>{r.getLv(), r.getsX(), r.getsY()};
            },
            {{{&Formatter::isInvalid_Lv, false}, {&Formatter::isInvalid_sX, true}, {&Formatter::isInvalid_sY, true}}});
        // Names for the columns of read; they are references, so read has to outlive them.
        const std::vector<double>&lv = read[0], &x = read[1], &y = read[2];
        const AxisLimits l =
            LeftLimits(scale, [&] { return TrendGeometry::MagnifiedCeiling(TrendGeometry::Greatest(lv)); });
        DrawSeries(*this, dc, pens[0], lv, l);
        KeepLeft(scale, l);
        left = TrendGeometry::AxisLabels("%0.4F", l);
        // One axis serves both curves, so the larger maximum decides: 0.31 for x and 0.33 for y
        // hand 0.33 to TenthCeiling.
        const AxisLimits r = RightLimits(scale, [&] {
            return TrendGeometry::TenthCeiling(std::max(TrendGeometry::Greatest(x), TrendGeometry::Greatest(y)));
        });
        DrawSeries(*this, dc, pens[1], x, r);
        DrawSeries(*this, dc, pens[2], y, r);
        KeepRight(scale, r);
        right = TrendGeometry::AxisLabels("%0.2F", r);
        DrawScale(dc, left, right, background);
    }
    DrawLegend(dc, Translated({"GRAPH_LV_LABEL", "GRAPH_LVX_LABEL", "GRAPH_LVY_LABEL"}), pens, background);
    DrawLeftAxisTitle(dc, LuminanceTitle(unit), left);
    DrawRightAxisTitle(dc, wxGetTranslation("GRAPH_LVX_LVY_AXIS_LABEL"), right);
    dc.SelectObject(wxNullBitmap);
}

// Built like _xyLv, except that a negative Lv counts as 0 here: a reading of -0.01 is plotted as
// 0, where _xyLv plots -0.01.
void TrendGraph::_uv(int unit, const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph,
                     wxColour background, AxisScale& scale)
{
    wxMemoryDC dc(graph);
    std::vector<wxPen> pens = {SeriesPen(Sub->Get_ForeColor(false, background), 4),
                               SeriesPen(CustomGraphColor::DazzleRose), SeriesPen(CustomGraphColor::Malachite)};
    std::vector<wxString> left = PlaceholderLabels(), right = PlaceholderLabels();
    if (!results.empty()) {
        const std::array<std::vector<double>, 3> read = Read<3>(
            results,
            [](const MX_SDK::ColorMeasureData& r) {
                return std::array<double, 3>{r.getLv(), r.getud(), r.getvd()};
            },
            {{{&Formatter::isInvalid_Lv, true}, {&Formatter::isInvalid_ud, true}, {&Formatter::isInvalid_vd, true}}});
        const std::vector<double>&lv = read[0], &u = read[1], &v = read[2];
        const AxisLimits l =
            LeftLimits(scale, [&] { return TrendGeometry::MagnifiedCeiling(TrendGeometry::Greatest(lv)); });
        DrawSeries(*this, dc, pens[0], lv, l);
        KeepLeft(scale, l);
        left = TrendGeometry::AxisLabels("%0.4F", l);
        const AxisLimits r = RightLimits(scale, [&] {
            return TrendGeometry::TenthCeiling(std::max(TrendGeometry::Greatest(u), TrendGeometry::Greatest(v)));
        });
        DrawSeries(*this, dc, pens[1], u, r);
        DrawSeries(*this, dc, pens[2], v, r);
        KeepRight(scale, r);
        right = TrendGeometry::AxisLabels("%0.2F", r);
        DrawScale(dc, left, right, background);
    }
    DrawLegend(dc, Translated({"GRAPH_LV_LABEL", "GRAPH_U_LABEL", "GRAPH_V_LABEL"}), pens, background);
    DrawLeftAxisTitle(dc, LuminanceTitle(unit), left);
    DrawRightAxisTitle(dc, wxGetTranslation("GRAPH_U_V_AXIS_LABEL"), right);
    dc.SelectObject(wxNullBitmap);
}

void TrendGraph::_duvT(const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
                       AxisScale& scale)
{
    wxMemoryDC dc(graph);
    std::vector<wxPen> pens = {SeriesPen(CustomGraphColor::DazzleRose), SeriesPen(CustomGraphColor::Malachite)};
    std::vector<wxString> left = PlaceholderLabels(), right = PlaceholderLabels();
    if (!results.empty()) {
        const std::array<std::vector<double>, 2> read =
            Read<2>(results,
                    [](const MX_SDK::ColorMeasureData& r) {
                        return std::array<double, 2>{r.getT(), r.getduv()};
                    },
                    {{{&Formatter::isInvalid_T, false}, {&Formatter::isInvalid_duv, false}}});
        const std::vector<double>&tcp = read[0], &duv = read[1];
        // The test below looks at the limits and not at the readings, so a custom maximum of 0
        // gives a flat line as well.
        const AxisLimits l = LeftLimits(scale, [&] { return TrendGeometry::TcpCeiling(TrendGeometry::Greatest(tcp)); });
        // No temperature scale without a positive maximum.
        DrawSeries(*this, dc, pens[0], tcp, l, !(l.max > 0));
        KeepLeft(scale, l);
        left = TrendGeometry::AxisLabels("%0.1F", l);
        // duv can lie on either side of 0, so the band is formed from both extremes: readings of
        // 0.004 and -0.012 hand over both numbers.
        const AxisLimits r = RightLimits(
            scale, [&] { return TrendGeometry::DuvBand(TrendGeometry::Greatest(duv), TrendGeometry::Least(duv)); });
        DrawSeries(*this, dc, pens[1], duv, r);
        KeepRight(scale, r);
        right = TrendGeometry::AxisLabels("%0.3F", r);
        DrawScale(dc, left, right, background);
    }
    DrawLegend(dc, Translated({"GRAPH_TCP_LABEL", "GRAPH_DUV_LABEL"}), pens, background);
    DrawLeftAxisTitle(dc, wxGetTranslation("GRAPH_TCP_K_AXIS_LABEL"), left);
    DrawRightAxisTitle(dc, wxGetTranslation("GRAPH_DUV_AXIS_LABEL"), right);
    dc.SelectObject(wxNullBitmap);
}

void TrendGraph::_ldPe(const std::vector<MX_SDK::ColorMeasureData>& results, wxBitmap& graph, wxColour background,
                       AxisScale& scale)
{
    wxMemoryDC dc(graph);
    std::vector<wxPen> pens = {SeriesPen(CustomGraphColor::DazzleRose), SeriesPen(CustomGraphColor::Malachite)};
    std::vector<wxString> left = PlaceholderLabels(), right = PlaceholderLabels();
    if (!results.empty()) {
        // Complementary (negative) wavelengths are plotted.
        const std::array<std::vector<double>, 2> read =
            Read<2>(results,
                    [](const MX_SDK::ColorMeasureData& r) {
                        return std::array<double, 2>{r.getld(), r.getPe()};
                    },
                    {{{&Formatter::isInvalid_ld, false}, {&Formatter::isInvalid_Pe, true}}});
        const std::vector<double>&ld = read[0], &pe = read[1];
        // An invalid wavelength is already 0 here: 520, an invalid reading and 530 are searched as
        // 520, 0, 530.
        const AxisLimits l = LeftLimits(scale, [&] {
            return TrendGeometry::WavelengthRange(TrendGeometry::Greatest(ld), TrendGeometry::Least(ld));
        });
        // Limits that are equal leave no span to place the values in, so the curve is drawn flat.
        DrawSeries(*this, dc, pens[0], ld, l, l.max - l.min == 0);
        KeepLeft(scale, l);
        left = TrendGeometry::AxisLabels("%0.1F", l);
        const AxisLimits r =
            RightLimits(scale, [&] { return TrendGeometry::PurityCeiling(TrendGeometry::Greatest(pe)); });
        DrawSeries(*this, dc, pens[1], pe, r, r.max == 0);
        KeepRight(scale, r);
        right = TrendGeometry::AxisLabels("%0.1F", r);
        DrawScale(dc, left, right, background);
    }
    DrawLegend(dc, Translated({"GRAPH_D_LABEL", "GRAPH_PE_LABEL"}), pens, background);
    DrawLeftAxisTitle(dc, wxGetTranslation("GRAPH_DW_NM_AXIS_LABEL"), left);
    DrawRightAxisTitle(dc, wxGetTranslation("GRAPH_PE_AXIS_LABEL"), right);
    dc.SelectObject(wxNullBitmap);
}

}  // namespace Chroma
