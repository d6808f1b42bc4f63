/*
 * Turns measured tones into normalised channel curves and paints them, or their deviations, over a
 * grid on a bitmap. The XYZto methods store the curves and the shared tone levels; a grid method
 * then sets the plot rectangle, font size and label colour, and the drawing methods map their
 * points through that rectangle. Each normalising call overwrites the tone levels, and the fits
 * use whichever were stored last. So the order is normalise, grid, draw. Each bitmap is released
 * from its device context before it is handed on.
 */
#include "graphs/GammaGraph.h"

#include <algorithm>

#include <wx/dcmemory.h>

#include "core/Formatter.h"
#include "graphs/GammaGeometry.h"
#include "graphs/GraphFont.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

namespace {

enum class Component { X, Y, Z };

// An invalid reading becomes 0 instead of being dropped, so each value keeps the index that pairs
// it with its tone level. That 0 also takes part in the normalising: 10, invalid, 30 becomes 0.33,
// 0, 1.
std::vector<double> Measured(const std::vector<MX_SDK::ColorMeasureData>& tones, Component c)
{
    std::vector<double> values;
    values.reserve(tones.size());
    for (const MX_SDK::ColorMeasureData& t : tones) {
        double v = 0.0;
        bool invalid = false;
        switch (c) {
            case Component::X:
                v = t.getX();
                invalid = Formatter::isInvalid_X(v);
                break;
            case Component::Y:
                v = t.getY();
                invalid = Formatter::isInvalid_Y(v);
                break;
            case Component::Z:
                v = t.getZ();
                invalid = Formatter::isInvalid_Z(v);
                break;
        }
        values.push_back(invalid ? 0.0 : v);
    }
    return values;
}

}  // namespace

// PrepareGrid later changes fontSize and the scale font in sub but not labelFont, so the tone
// labels of both grids keep the size set here.
GammaGraph::GammaGraph() : fontSize(12), labelFont(MakeGraphFont(12)) {}

void GammaGraph::XYZtoR(std::vector<MX_SDK::ColorMeasureData>& tones)
{
    redValues = GammaGeometry::Normalised(Measured(tones, Component::X));
    toneSteps = GammaGeometry::ToneSteps(static_cast<int>(tones.size()));
}

void GammaGraph::XYZtoG(std::vector<MX_SDK::ColorMeasureData>& tones)
{
    greenValues = GammaGeometry::Normalised(Measured(tones, Component::Y));
    toneSteps = GammaGeometry::ToneSteps(static_cast<int>(tones.size()));
}

void GammaGraph::XYZtoB(std::vector<MX_SDK::ColorMeasureData>& tones)
{
    blueValues = GammaGeometry::Normalised(Measured(tones, Component::Z));
    toneSteps = GammaGeometry::ToneSteps(static_cast<int>(tones.size()));
}

void GammaGraph::XYZtoW(std::vector<MX_SDK::ColorMeasureData>& tones)
{
    // White reads the same component as green, but from its own list and scaled to its own span,
    // so the two curves are not comparable in absolute level.
    whiteValues = GammaGeometry::Normalised(Measured(tones, Component::Y));
    toneSteps = GammaGeometry::ToneSteps(static_cast<int>(tones.size()));
}

void GammaGraph::XYZtoRGBW(std::vector<std::vector<MX_SDK::ColorMeasureData>>& tones)
{
    // Stands in for a list that is not there, so a short outer vector empties the remaining
    // channels instead of being read past its end.
    std::vector<MX_SDK::ColorMeasureData> none;
    auto list = [&](std::size_t i) -> std::vector<MX_SDK::ColorMeasureData>& {
        return i < tones.size() ? tones[i] : none;
    };
    XYZtoR(list(0));
    XYZtoG(list(1));
    XYZtoB(list(2));
    XYZtoW(list(3));
    const std::size_t longest = std::max({redValues.size(), greenValues.size(), blueValues.size(), whiteValues.size()});
    // Each call above left the tone levels for its own list, the last being white. With lengths 5,
    // 5, 5 and 0 they would now be empty and no channel could be fitted; the longest, 5, restores
    // them. A shorter channel is fitted over the part it has.
    toneSteps = GammaGeometry::ToneSteps(static_cast<int>(longest));
}

// With the tone levels gone too, a difference drawn before the next normalising shows its dots at
// most, because the fit needs two steps.
void GammaGraph::ClearGammaCurveData()
{
    redValues.clear();
    greenValues.clear();
    blueValues.clear();
    whiteValues.clear();
    toneSteps.clear();
}

// Callers pass ICIr values as plain ints, so these numbers have to agree with that enumeration.
// The reference is to the member itself, not a copy.
std::vector<double>& GammaGraph::Curve(int channel)
{
    switch (channel) {
        case 1:
            return greenValues;
        case 2:
            return blueValues;
        case 3:
            return whiteValues;
        default:
            return redValues;
    }
}

wxColour GammaGraph::ChannelColour(int channel, const wxColour& background)
{
    switch (channel) {
        case 1:
            return wxColour(0, 255, 0);
        case 2:
            return wxColour(0, 0, 255);
        case 3:
            return sub.Get_ForeColor(true, background);
        default:
            return wxColour(255, 0, 0);
    }
}

wxBitmap GammaGraph::PrepareGrid(int width, int height, const wxColour& background, int scalePercent)
{
    fontSize = GammaGeometry::FontSize(width, scalePercent);
    sub.setScaleFont(MakeGraphFont(fontSize));
    // The grid methods read this colour back from sub for their label text, so it must be set
    // before they draw.
    sub.setFontColor(wxBrush(sub.Get_ForeColor(false, background), wxBRUSHSTYLE_SOLID));

    // A bitmap needs at least one pixel each way to be valid; a zero or negative size still yields
    // a usable one.
    wxBitmap bitmap(std::max(width, 1), std::max(height, 1), 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    // A bitmap may be selected into only one device context at a time, and the caller selects it
    // again to draw the grid.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap GammaGraph::Gridline(int width, int height, wxColour background, int scalePercent, bool)
{
    // Stored before the size check, because the later dot and curve drawings map through this
    // rectangle.
    gammaRect = GammaGeometry::GammaRect(width, height);
    wxBitmap bitmap = PrepareGrid(width, height, background, scalePercent);
    // Besides leaving nothing to draw, a height of 0 would be a divisor in the label position
    // below.
    if (width < 1 || height < 1)
        return bitmap;

    wxMemoryDC dc(bitmap);
    const wxColour inverted = sub.Get_ForeColor(true, background);
    const wxColour text = sub.getFontColor().GetColour();
    const wxPen grid(inverted, 1, wxPENSTYLE_DOT);

    // Tone levels above the plot.
    const double labelY = 1.0 + 2.0 * fontSize / height;
    for (int i = 0; i <= 4; ++i) {
        const double x = 0.25 * i;
        sub.LineTo(dc, grid, gammaRect, x, 0.0, x, 1.0);
        // The lines stand at quarters of the width and read 0, 63, 127, 191 and 255; the formula
        // would give -1 for the first, hence its own case.
        const wxString label = i == 0 ? wxString("0") : wxString::Format("%d", 64 * i - 1);
        sub.DrawString_H(dc, label, gammaRect, x, labelY, text, labelFont);
    }
    // Six rows of 0.2, accumulated as the labels read.
    for (double y = 0.0; y <= 1.0; y += 0.2) {
        // The sums run 0.2, 0.4, 0.6000000000000001, 0.8, 1.0, so the last one still passes the
        // loop test and the top row is drawn. A step whose sum overshot 1.0 would lose that row.
        sub.LineTo(dc, grid, gammaRect, 0.0, y, 1.0, y);
        sub.DrawString_V(dc, wxString::Format("%0.1f", y), gammaRect, -5, y == 0.0 ? -0.007 : y, text);
    }

    // Drawn after the dotted lines, so the solid frame covers those that fall on the plot's edges.
    const wxPen frame(inverted, 1, wxPENSTYLE_SOLID);
    sub.LineTo(dc, frame, gammaRect, 0.0, 0.0, 0.0, 1.0);
    sub.LineTo(dc, frame, gammaRect, 1.0, 0.0, 1.0, 1.0);
    sub.LineTo(dc, frame, gammaRect, 0.0, 0.0, 1.0, 0.0);
    sub.LineTo(dc, frame, gammaRect, 0.0, 1.0, 1.0, 1.0);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void GammaGraph::DrawDotDisplay(wxBitmap& bitmap, MX_SDK::ICIr channel, wxColour background)
{
    const std::vector<double>& values = Curve(channel);
    if (values.empty())
        return;
    const wxColour colour = ChannelColour(channel, background);
    sub.DrawCircle(bitmap, gammaRect, values, wxPen(colour, 1, wxPENSTYLE_SOLID), wxBrush(colour, wxBRUSHSTYLE_SOLID));
}

void GammaGraph::DrawSingleLine(wxBitmap& bitmap, int)
{
    // The target curve is not computed in this class; until its owner fills it, the bitmap stays
    // as it is.
    if (targetCurve.empty() || !bitmap.IsOk())
        return;
    wxMemoryDC dc(bitmap);
    sub.LineTo(dc, wxPen(wxColour(192, 192, 192), 2, wxPENSTYLE_SOLID), gammaRect, targetCurve, true);
    dc.SelectObject(wxNullBitmap);
}

wxBitmap GammaGraph::Gridline_Difference(int width, int height, wxColour background, double range, int scalePercent,
                                         bool, int)
{
    diffRect = GammaGeometry::DiffRect(width, height);
    // One decimal only: a range of 0.24 reads 0.2, while the points are still scaled by 0.24.
    const wxString top = wxString::Format("%0.1F", range);
    const wxString bottom = wxString::Format("%0.1F", -range);
    wxBitmap bitmap = PrepareGrid(width, height, background, scalePercent);
    if (width < 1 || height < 1)
        return bitmap;

    wxMemoryDC dc(bitmap);
    const wxColour text = sub.getFontColor().GetColour();
    const wxPen grid(sub.Get_ForeColor(true, background), 1, wxPENSTYLE_DOT);
    // Tone levels below the plot.
    for (int i = 0; i <= 4; ++i) {
        const double x = 0.25 * i;
        sub.LineTo(dc, grid, diffRect, x, 0.0, x, 1.0);
        const wxString label = i == 0 ? wxString("0") : wxString::Format("%d", 64 * i - 1);
        sub.DrawString_H(dc, label, diffRect, x, -0.04, text, labelFont);
    }
    // The middle row, 0.5, is where DifferencePoint puts a difference of 0. With range 1 the rows
    // stand for -1, -0.5, 0, 0.5 and 1, and only the outer two and the middle one are labelled.
    for (int k = 0; k <= 4; ++k) {
        const double y = 0.25 * k;
        sub.LineTo(dc, grid, diffRect, 0.0, y, 1.0, y);
    }
    sub.DrawString_V(dc, bottom, diffRect, -5, -0.007, text);
    sub.DrawString_V(dc, "0.0", diffRect, -5, 0.5, text);
    sub.DrawString_V(dc, top, diffRect, -5, 1.0, text);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

void GammaGraph::DrawDifferenceLine(wxBitmap& bitmap, std::vector<double>& differences, double range, int channel,
                                    wxColour background, bool drawDots)
{
    if (differences.empty() || !bitmap.IsOk())
        return;
    const wxColour colour = ChannelColour(channel, background);
    std::vector<double> points;
    points.reserve(differences.size());
    for (double d : differences)
        points.push_back(GammaGeometry::DifferencePoint(d, range));

    GammaGeometry::Fit fit;
    // Fits the fractions rather than the raw differences, so the result can be drawn without
    // another conversion. The tone levels come from the latest normalising, which must match these
    // differences in order and number.
    const bool fitted = GammaGeometry::FitCurve(toneSteps, points, fit);
    if (drawDots)
        sub.DrawCircle(bitmap, diffRect, points, wxPen(colour, 1, wxPENSTYLE_SOLID),
                       wxBrush(colour, wxBRUSHSTYLE_SOLID));
    // Any dots are already on the bitmap, so a series too short to fit still shows its points.
    if (!fitted)
        return;
    wxMemoryDC dc(bitmap);
    sub.LineTo(dc, wxPen(colour, 2, wxPENSTYLE_SOLID), diffRect, fit.ys, fit.xs, false);
    dc.SelectObject(wxNullBitmap);
}

wxBitmap GammaGraph::DrawSmoothLine(int width, int height, std::vector<std::vector<MX_SDK::ColorMeasureData>>& tones,
                                    wxColour background)
{
    // Replaces all four stored curves, so dots drawn on the returned grid afterwards show these
    // tones. No curve is painted here.
    XYZtoRGBW(tones);
    return Gridline(width, height, background, 100, false);
}

wxBitmap GammaGraph::DrawSingleLine(int width, int height, MX_SDK::ICIr channel, wxColour background)
{
    wxBitmap bitmap = Gridline(width, height, background, 100, false);
    wxColour line, dot;
    // Line and dots get different shades, so the fit stays distinguishable from the measurements
    // it runs through. An unlisted channel is drawn as red, as Curve also resolves it.
    switch (channel) {
        case MX_SDK::ICIr_Green:
            line = CustomColor::LimeGreen;
            dot = wxColour(0, 255, 0);
            break;
        case MX_SDK::ICIr_Blue:
            line = CustomColor::DeepSkyBlue;
            dot = wxColour(0, 0, 255);
            break;
        case MX_SDK::ICIr_White:
            line = sub.Get_ForeColor(false, background);
            dot = CustomColor::LightYellow;
            break;
        default:
            line = CustomColor::OrangeRed;
            dot = wxColour(255, 0, 0);
            break;
    }
    const std::vector<double>& values = Curve(channel);
    if (values.empty() || width < 1 || height < 1)
        return bitmap;

    GammaGeometry::Fit fit;
    const bool fitted = GammaGeometry::FitCurve(toneSteps, values, fit);
    // The dots go first because this call takes the bitmap itself, which must not be selected into
    // the context opened below; the fitted line then lies over them.
    sub.DrawCircle(bitmap, gammaRect, values, wxPen(dot, 1, wxPENSTYLE_SOLID), wxBrush(dot, wxBRUSHSTYLE_SOLID));
    if (fitted) {
        wxMemoryDC dc(bitmap);
        sub.LineTo(dc, wxPen(line, 2, wxPENSTYLE_SOLID), gammaRect, fit.ys, fit.xs, true);
        dc.SelectObject(wxNullBitmap);
    }
    return bitmap;
}

void GammaGraph::DrawLegend(wxDC& dc, std::vector<std::wstring> labels, wxString title, std::vector<wxPen>& pens,
                            wxColour background, int a, int b)
{
    const wxFont savedFont = dc.GetFont();
    const wxColour savedText = dc.GetTextForeground();
    dc.SetFont(MakeGraphFont(fontSize));
    const wxSize xx = dc.GetTextExtent("XX");
    const int w = xx.GetWidth(), h = xx.GetHeight();
    // Places the left end of the strokes, counting back from a. With a = 600, b = 100 and XX 20
    // wide, e is 520: the stroke runs to 540 and the label starts at 550, leaving it 50 pixels up
    // to a.
    const int e = a - 30 * b / 100 - w / 2 - w - b / 5;
    int t = b / 5 + w / 2;
    const int advance = static_cast<int>(1.2 * h);
    if (!title.empty()) {
        dc.DrawText(title, e, t);
        t += advance;
    }
    for (std::size_t k = 0; k < pens.size(); ++k) {
        // The fourth pen is the white channel's, whose colour depends on the background. It is
        // replaced in the caller's own vector, so the change outlives this call.
        if (k == 3)
            pens[k] = wxPen(sub.Get_ForeColor(true, background), b / 50, wxPENSTYLE_SOLID);
        dc.SetPen(pens[k]);
        // The stroke sits at half the text height, level with the middle of its label.
        dc.DrawLine(e, t + h / 2, e + b / 5, t + h / 2);
        // Pens decide the number of rows: one without a label still gets its stroke and its row,
        // and surplus labels are not drawn.
        if (k < labels.size())
            dc.DrawText(wxString(labels[k]), e + b / 5 + b / 10, t);
        t += advance;
    }
    dc.SetFont(savedFont);
    dc.SetTextForeground(savedText);
}

}  // namespace Chroma
