// The trend graphs of the JEITA/VESA and the FMA tab: one series against the
// measurement number, one scale, no legend.
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include "core/Formatter.h"
#include "graphs/TrendGeometry.h"
#include "graphs/TrendGraph.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

// The comparison is for the exact colour: a background that differs from Rev_Spectrum in one
// component gets the white line.
wxColour TrendGraph::FlickerSeriesColour(const wxColour& background)
{
    return background == BackColor::Rev_Spectrum ? CustomGraphColor::Black : CustomGraphColor::White;
}

wxBitmap TrendGraph::Draw(int width, int height, const std::vector<MX_SDK::JEITA_MeasureData>& results,
                          wxColour background)
{
    const int n = static_cast<int>(results.size());
    // Seven divisions of 10 dB.
    wxBitmap graph = Gridline(width, height, n, 7, 1, background);
    if (width < 1 || height < 1)
        return graph;

    // graph may share its pixels with the frame Gridline keeps. Selecting a shared bitmap gives it
    // pixels of its own, so the curve does not get into the kept frame.
    wxMemoryDC dc(graph);
    dc.SetBrush(wxBrush(Sub->Get_ForeColor(false, background), wxBRUSHSTYLE_SOLID));
    dc.SetFont(ScaleFont);
    const wxPen pen(FlickerSeriesColour(background), 2, wxPENSTYLE_SOLID);

    // These labels do not depend on the readings, so the axis title stands in the same place with
    // and without results.
    const std::vector<wxString> labels = TrendGeometry::JeitaLabels();
    if (n > 0) {
        std::vector<double> points;
        points.reserve(results.size());
        for (const MX_SDK::JEITA_MeasureData& r : results)
            points.push_back(TrendGeometry::JeitaPoint(r.getJEITA()));
        // JeitaPoint has already turned each reading into a plot height, so there are no limits to
        // apply here.
        Sub->LineTo(dc, pen, PixelRect, points, false);
        DrawScale(dc, labels, background, -10);
    }
    DrawLeftAxisTitle(dc, wxGetTranslation("GRAPH_DB_AXIS_LABEL"), labels);

    dc.SelectObject(wxNullBitmap);
    return graph;
}

wxBitmap TrendGraph::Draw(int width, int height, const std::vector<MX_SDK::FMA_MeasureData>& results,
                          wxColour background)
{
    const int n = static_cast<int>(results.size());
    wxBitmap graph = Gridline(width, height, n, 4, 1, background);
    if (width < 1 || height < 1)
        return graph;

    wxMemoryDC dc(graph);
    // Heavier on tall graphs.
    const wxPen pen(FlickerSeriesColour(background), height >= 351 ? 4 : 2, wxPENSTYLE_SOLID);
    dc.SetBrush(wxBrush(Sub->Get_ForeColor(false, background), wxBRUSHSTYLE_SOLID));
    dc.SetFont(ScaleFont);

    // They only place the axis title of an empty graph; with results the real labels replace them.
    std::vector<wxString> labels = TrendGeometry::FmaPlaceholderLabels();
    if (n > 0) {
        std::vector<double> values;
        values.reserve(results.size());
        for (const MX_SDK::FMA_MeasureData& r : results) {
            const double v = r.getFMA();
            values.push_back(Formatter::isInvalid_FMA(v) ? 0.0 : v);
        }
        // Taken after invalid readings have become 0, so they cannot raise the top. Line and
        // labels both use this one value and therefore agree: with a top of 20 a reading of 5 is
        // plotted at 0.25.
        const float top = TrendGeometry::FmaTop(values);
        for (double& v : values)
            v /= top;
        Sub->LineTo(dc, pen, PixelRect, values, false);
        labels = TrendGeometry::FmaLabels(top);
        DrawScale(dc, labels, background, -10);
    }
    DrawLeftAxisTitle(dc, wxGetTranslation("GRAPH_FMA_AXIS_LABEL"), labels);

    dc.SelectObject(wxNullBitmap);
    return graph;
}

}  // namespace Chroma
