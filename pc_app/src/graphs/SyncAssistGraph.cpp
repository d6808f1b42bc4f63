// The rolling graph of a sync-assist scan.
#include <wx/dcmemory.h>
#include <wx/intl.h>

#include "graphs/TrendGraph.h"
#include "graphs/WeightingFactorGraph.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

// Gridline comes first because it sets PixelRect and ScaleFont, which the curve, labels and title
// then read. The curve and its labels share one top value, so they stay on the same scale.
wxBitmap TrendGraph::Draw_SyncAssist(int width, int height, std::vector<double>& values)
{
    namespace WF = WeightingFactorGeometry;
    const int n = static_cast<int>(values.size());
    const wxColour background = CustomColor::Black;
    // Measurement numbers only from three values on.
    wxBitmap graph = Gridline(width, height, n >= 3 ? n : 0, 4, 2, background);
    // Gridline has then returned a 1 x 1 bitmap, on which nothing should be drawn.
    if (width < 1 || height < 1)
        return graph;

    wxMemoryDC dc(graph);
    dc.SetFont(ScaleFont);
    // Without values these labels are only measured, to place the title; DrawScale runs only when
    // there is a curve.
    std::vector<wxString> labels{"0.10", "", "", "", ""};
    if (n > 0) {
        const wxPen pen(wxColour(0, 255, 255), WF::SyncAssistPenWidth(height), wxPENSTYLE_SOLID);
        dc.SetBrush(wxBrush(Sub->Get_ForeColor(false, background), wxBRUSHSTYLE_SOLID));
        std::vector<double> points = WF::SyncAssistValues(values);
        const double top = WF::SyncAssistTop(points);
        for (double& v : points)
            v /= top;
        // The points are by now fractions of the axis top, not percentages.
        Sub->LineTo(dc, pen, PixelRect, points, false);
        labels = WF::SyncAssistLabels(top);
        DrawScale(dc, labels, CustomColor::Black, -10);
    }

    wxSize widest(0, 0);
    GetExtentsOfWidestString(dc, labels, widest);
    const wxString title = wxGetTranslation("GRAPH_SYNC_ASSIST_AXIS_LABEL");
    const wxSize extent = dc.GetTextExtent(title);
    const int x =
        static_cast<int>(static_cast<float>(PixelRect.getLeft() - 2 * extent.GetHeight() - widest.GetWidth()));
    const int y =
        static_cast<int>(static_cast<float>(PixelRect.getTop() + extent.GetWidth() / 2 + PixelRect.getHeight() / 2));
    dc.SetTextForeground(wxColour(0, 255, 255));
    dc.DrawRotatedText(title, x, y, 90);

    // Releases the bitmap from the context before it is handed to the caller.
    dc.SelectObject(wxNullBitmap);
    return graph;
}

}  // namespace Chroma
