// The colour tab's chromaticity chart: the whole chart with its points in
// chromaBitmap, the part the control shows in chromaViewBitmap, the wheel
// zoom, the drag and the redraw from the grid's rows.
#include <algorithm>
#include <cmath>

#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "core/CatalogFormat.h"
#include "core/ConfigEnums.h"
#include "graphs/SetupCromaChart.h"
#include "measurement/TabHost.h"
#include "tabs/DataGrids.h"
#include "tabs/GraphMenus.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

namespace {

// The chart of a set-up, without points, on the tab's diagram object.
wxBitmap RenderChart(Chromaticity& diagram, const SetupCromaChart& setup, bool uv)
{
    // A copy, because setup is const and the chart call gets the colour system as a plain
    // variable.
    ColorSystem system = setup.m_colorSystem;
    return diagram.CIE1931xyChart(CIE1931_2Degree, system, setup.m_gamma, setup.m_backgroundColour, setup.m_size,
                                  setup.m_drawMode, setup.m_gridLine, setup.m_wavelengthValue, uv);
}

}  // namespace

bool ColourTab::IntervalOrContinuousRun() const
{
    // Narrower than AnyRun: single and package runs do not count. The tooltip code asks this one,
    // the right-click menu asks AnyRun.
    const MeasurementSession& session = m_host.session();
    return session.IntervalFlg || session.ContinueFlg;
}

bool ColourTab::AnyRun() const
{
    const MeasurementSession& session = m_host.session();
    return session.SingleFlg || session.ContinueFlg || session.IntervalFlg || session.PackageFlg;
}

// Nests a black panel in a grey one and puts the chart control in the black one. The first picture
// is always the xy chart at the base size, whatever the display mode, because the control needs a
// bitmap and a size before the layout runs.
void ColourTab::InitializeChromaChartPanel(wxPanel* parent, wxSizer* column)
{
    auto* frame = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    frame->SetBackgroundColour(CustomColor::CustomGray);
    auto* inner = new wxPanel(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
    inner->SetBackgroundColour(CustomColor::Black);
    SetupCromaChart first;
    first.m_size = chromaBaseSize;
    const wxBitmap picture = RenderChart(chromaticity, first, false);
    // The load draws the chart again at the control's size.
    chromaBitmap = picture;
    chromaViewBitmap = picture;
    img_Chroma = new wxCustomGenericStaticBitmap(inner, ID_CHROMA_CHART, picture, wxDefaultPosition, picture.GetSize(),
                                                 0, "img_Chroma");
    // Keeps the layout from stretching the control past its first picture.
    img_Chroma->SetMaxSize(picture.GetSize());
    m_host.GraphImages().push_back(img_Chroma);
    auto* innerSizer = new wxBoxSizer(wxVERTICAL);
    innerSizer->AddSpacer(10);
    innerSizer->Add(img_Chroma, 0, wxALIGN_CENTER_HORIZONTAL);
    inner->SetSizer(innerSizer);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    // The border of 1 lets the grey frame show as a thin line around the black panel.
    frameSizer->Add(inner, 1, wxEXPAND | wxALL, 1);
    frame->SetSizer(frameSizer);
    column->Add(frame, 1, wxEXPAND | wxTOP, 5);
}

// Must follow InitializeChromaChartPanel, which makes img_Chroma, and run once only: a second call
// would bind each handler again and, for example, zoom two steps per wheel event.
void ColourTab::SetUpChromaChart()
{
    chromaShift = wxPoint(0, 0);
    chromaLastShift = wxPoint(0, 0);
    chromaDragStart = wxPoint(0, 0);
    chromaDragging = false;
    const wxSize size = img_Chroma->GetSize();
    // At least 1 x 1, as a bitmap without width or height is not valid.
    chromaBitmap = wxBitmap(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1), 24);
    chromaViewBitmap = wxBitmap(std::max(size.GetWidth(), 1), std::max(size.GetHeight(), 1), 24);
    img_Chroma->Bind(wxEVT_MOUSEWHEEL, &ColourTab::img_Chroma_MouseWheel, this);
    img_Chroma->Bind(wxEVT_LEFT_DOWN, &ColourTab::img_Chroma_MouseDown, this);
    img_Chroma->Bind(wxEVT_LEFT_UP, &ColourTab::img_Chroma_MouseUp, this);
    // Leaving the control ends a drag like a release, since a button let go outside would not be
    // reported here and the chart would stick to the pointer on its return.
    img_Chroma->Bind(wxEVT_LEAVE_WINDOW, &ColourTab::img_Chroma_MouseUp, this);
    img_Chroma->Bind(wxEVT_MOTION, &ColourTab::img_Chroma_MouseMove, this);
    img_Chroma->Bind(wxEVT_LEFT_DCLICK, &ColourTab::img_Chroma_DoubleClick, this);
    img_Chroma->Bind(wxEVT_ENTER_WINDOW, &ColourTab::img_Chroma_Hover, this);
    img_Chroma->Bind(wxEVT_RIGHT_UP, &ColourTab::OnChroma_RightClick, this);
}

bool ColourTab::ChromaPointInRange(double a, double b) const
{
    // The limits themselves count as inside. The upper ones are read from the diagram object, the
    // lower ones are fixed for the class.
    return std::isfinite(a) && std::isfinite(b) && a >= Chromaticity::_xMin && a <= chromaticity._xMax &&
           b >= Chromaticity::_yMin && b <= chromaticity._yMax;
}

// Draws the chart afresh without points and forgets the plotted ones. Clearing the pending flag
// turns a ShowTemporaryPoint call still in the queue into one that does nothing.
void ColourTab::CIE1931xyChart(SetupCromaChart& setup)
{
    chromaBitmap = RenderChart(chromaticity, setup, m_host.ColorMode() == DisplayMode_UV);
    chromaPlottedPoints.clear();
    m_temporaryPointPending = false;
    ShiftDrawing(chromaBitmap, true);
}

void ColourTab::ReDraw_Chroma(SetupCromaChart setup, bool show)
{
    // While this is set, both DataOnChromaGraph forms return at once, so no point is added to the
    // list or bitmap being rebuilt.
    chromaRedrawing = true;
    const bool uv = m_host.ColorMode() == DisplayMode_UV;
    chromaBitmap = RenderChart(chromaticity, setup, uv);
    chromaPlottedPoints.clear();
    m_temporaryPointPending = false;
    if (colorDataGrid != nullptr) {
        const long n = m_host.session()._continueColorCurrentCount;
        const bool lastRunContinuous = m_host.ColorContinuousRun();
        // The columns of the two coordinates in the grid; they must follow its column order.
        const int colA = uv ? 6 : 3;
        const int colB = uv ? 7 : 4;
        const int rows = colorDataGrid->GetNumberRows();
        for (int i = 0; i < rows; ++i) {
            // With n = 5 and 8 rows, rows 0 to 3 are left out, row 4 is plotted, and rows 5 to 7
            // are plotted only if the last run was not continuous. With n = 0 every row is
            // plotted.
            const bool plot = n < 1 || i == n - 1 || (i >= n && !lastRunContinuous);
            if (!plot)
                continue;
            // The cells hold C-locale texts whatever the process' locale.
            double a = 0, b = 0;
            if (!colorDataGrid->GetCellValue(i, colA).ToCDouble(&a) ||
                !colorDataGrid->GetCellValue(i, colB).ToCDouble(&b))
                continue;
            // Points outside the chart are left out here, so DrawPoints gets only drawable ones.
            if (ChromaPointInRange(a, b))
                chromaPlottedPoints.emplace_back(a, b);
        }
        chromaticity.DrawPoints(chromaBitmap, chromaPlottedPoints);
    }
    ShiftDrawing(chromaBitmap, show);
    chromaRedrawing = false;
}

// Cuts the part at chromaShift out of source into a new view bitmap of the control's size. The
// limited shift is written back, so callers that copy it to chromaLastShift must do so after this
// call. With show false the view is renewed but the control keeps its picture.
void ColourTab::ShiftDrawing(const wxBitmap& source, bool show)
{
    if (img_Chroma == nullptr)
        return;
    const int w = img_Chroma->GetSize().GetWidth();
    const int h = img_Chroma->GetSize().GetHeight();
    const int sourceWidth = source.IsOk() ? source.GetWidth() : 0;
    const int sourceHeight = source.IsOk() ? source.GetHeight() : 0;
    // For a control 400 wide and a chart 800 wide, a shift of 500 becomes 400, the last full view.
    // For a chart 300 wide it becomes -100 here and 0 below.
    int x = std::max(chromaShift.x, 0);
    if (x + w > sourceWidth)
        x = sourceWidth - w;
    int y = std::max(chromaShift.y, 0);
    if (y + h > sourceHeight)
        y = sourceHeight - h;
    // A chart smaller than the control starts at its corner.
    x = std::max(x, 0);
    y = std::max(y, 0);
    chromaShift = wxPoint(x, y);
    if (w > 0 && h > 0) {
        wxBitmap view(w, h, 24);
        wxMemoryDC dc(view);
        dc.SetBackground(wxBrush(BackColor::Chroma));
        dc.Clear();
        // Where the chart ends before the control does, the rest keeps the background colour.
        const int copyWidth = std::min(w, sourceWidth - x);
        const int copyHeight = std::min(h, sourceHeight - y);
        if (copyWidth > 0 && copyHeight > 0) {
            wxMemoryDC from;
            from.SelectObjectAsSource(source);
            dc.Blit(0, 0, copyWidth, copyHeight, &from, x, y, wxCOPY, true);
        }
        // The view is released from the DC before it is kept, since a bitmap still selected into a
        // DC must not be used elsewhere.
        dc.SelectObject(wxNullBitmap);
        chromaViewBitmap = view;
    }
    // Painted with the next repaint: a run's points come faster than the
    // screen needs them.
    if (show) {
        img_Chroma->SetBitmap(chromaViewBitmap);
        img_Chroma->Refresh();
    }
}

void ColourTab::DataOnChromaGraph(double a, double b, bool temporary)
{
    if (chromaRedrawing)
        return;
    // Temporary points are listed too, although they are never drawn into chromaBitmap.
    if (ChromaPointInRange(a, b))
        chromaPlottedPoints.emplace_back(a, b);
    // A lasting point goes into chromaBitmap itself and stays until the next full render; a
    // temporary point still waiting is dropped.
    if (!temporary) {
        m_temporaryPointPending = false;
        chromaticity.DrawPoint(chromaBitmap, a, b);
        ShiftDrawing(chromaBitmap, true);
        return;
    }
    // A run's refresh hands over several points at once and only the newest
    // stays visible: it is drawn once, when the loop is next free.
    m_temporaryPoint = wxRealPoint(a, b);
    // One queued call serves all points until it runs: after three quick points only the third is
    // drawn.
    if (!m_temporaryPointPending) {
        m_temporaryPointPending = true;
        CallAfter(&ColourTab::ShowTemporaryPoint);
    }
}

// Draws the whole batch with one DrawPoints call and one new view. A batch with no point in range
// still drops the waiting temporary point and refreshes the view.
void ColourTab::DataOnChromaGraph(const std::vector<wxRealPoint>& points)
{
    if (chromaRedrawing || points.empty())
        return;
    std::vector<wxRealPoint> plotted;
    plotted.reserve(points.size());
    for (const wxRealPoint& p : points)
        if (ChromaPointInRange(p.x, p.y))
            plotted.push_back(p);
    chromaPlottedPoints.insert(chromaPlottedPoints.end(), plotted.begin(), plotted.end());
    m_temporaryPointPending = false;
    chromaticity.DrawPoints(chromaBitmap, plotted);
    ShiftDrawing(chromaBitmap, true);
}

void ColourTab::ShowTemporaryPoint()
{
    // The flag is down when a redraw or a lasting point came in between, or when an earlier queued
    // call has already drawn the point.
    if (!m_temporaryPointPending)
        return;
    m_temporaryPointPending = false;
    // On a copy: the next temporary point replaces this one.
    wxBitmap copy = chromaBitmap.GetSubBitmap(wxRect(0, 0, chromaBitmap.GetWidth(), chromaBitmap.GetHeight()));
    // The copy has pixels of its own through GetSubBitmap; a plain wxBitmap assignment would share
    // them with chromaBitmap.
    chromaticity.DrawPoint(copy, m_temporaryPoint.x, m_temporaryPoint.y);
    ShiftDrawing(copy, true);
}

void ColourTab::OnSelectRGB(wxCommandEvent&) {}

void ColourTab::SetChromaToolTip()
{
    img_Chroma->SetToolTip(CatalogFormat::FormatInt("CHROMA_TOOLTIP", m_host.ChromaZoomPercent()));
}

// Changes the zoom by one step and redraws so that the middle of the view stays in place. The zoom
// and the set-up are references into the host, so the new values also hold for later redraws, the
// drag test and the tooltip.
void ColourTab::img_Chroma_MouseWheel(wxMouseEvent& event)
{
    const int rotation = event.GetWheelRotation();
    if (rotation == 0) {
        event.Skip();
        return;
    }
    // One step per event, whatever the rotation's size.
    int& zoom = m_host.ChromaZoomPercent();
    if (rotation > 0 && zoom < kChromaZoomMax)
        zoom += kChromaZoomStep;
    else if (rotation < 0 && zoom > kChromaZoomMin)
        zoom -= kChromaZoomStep;
    SetupCromaChart& setup = m_host.ChromaChartSetup();
    // At the lowest zoom the chart returns to its base size and origin, whatever part was shown.
    if (zoom == kChromaZoomMin) {
        setup.m_size = chromaBaseSize;
        chromaShift = wxPoint(0, 0);
        ReDraw_Chroma(setup, true);
    } else {
        const int w = img_Chroma->GetSize().GetWidth();
        const int h = img_Chroma->GetSize().GetHeight();
        const int oldSize = std::max(setup.m_size, 1);
        // The middle of the view as a fraction of the old chart size. With w = 400, old size 400,
        // no shift and a new zoom of 200, cx is 200 / 400 = 0.5, newSize is 800 and the new x
        // shift is 400 - 200 = 200. Height is divided by the same size, as the set-up has one size
        // for both directions.
        const float cx = static_cast<float>(w / 2 + chromaLastShift.x) / static_cast<float>(oldSize);
        const float cy = static_cast<float>(h / 2 + chromaLastShift.y) / static_cast<float>(oldSize);
        const int newSize = w * zoom / 100;
        setup.m_size = newSize;
        chromaShift.x = static_cast<int>(static_cast<double>(static_cast<float>(newSize) * cx) + 0.5) - w / 2;
        chromaShift.y = static_cast<int>(static_cast<double>(static_cast<float>(newSize) * cy) + 0.5) - h / 2;
        ReDraw_Chroma(setup, true);
    }
    // Taken after the redraw, because ShiftDrawing may have limited the shift at the chart's edge.
    chromaLastShift = chromaShift;
    if (!IntervalOrContinuousRun())
        SetChromaToolTip();
}

void ColourTab::img_Chroma_MouseDown(wxMouseEvent& event)
{
    img_Chroma->SetFocus();
    chromaDragStart = event.GetPosition();
    chromaDragging = true;
}

void ColourTab::img_Chroma_MouseMove(wxMouseEvent& event)
{
    // At the lowest zoom a drag moves nothing.
    if (!chromaDragging || m_host.ChromaZoomPercent() <= kChromaZoomMin)
        return;
    const wxPoint at = event.GetPosition();
    // Counted from the start of the drag, not from the last move: with a last shift of (200, 50),
    // a start at (100, 100) and the pointer now at (70, 100), the shift is (230, 50), so the chart
    // follows the pointer to the left.
    chromaShift = chromaLastShift + chromaDragStart - at;
    ShiftDrawing(chromaBitmap, true);
}

void ColourTab::img_Chroma_MouseUp(wxMouseEvent& event)
{
    chromaDragging = false;
    // Also runs when the pointer merely leaves; without a drag the shift simply becomes the start
    // for the next one.
    chromaLastShift = chromaShift;
    event.Skip();
}

void ColourTab::img_Chroma_DoubleClick(wxMouseEvent&)
{
    // Size, shift and zoom are reset before ReDraw_Chroma, which gets the set-up by value.
    // chromaLastShift follows in img_Chroma_MouseUp, when the button is released or the pointer
    // leaves.
    m_host.ChromaChartSetup().m_size = chromaBaseSize;
    chromaShift = wxPoint(0, 0);
    m_host.ChromaZoomPercent() = kChromaZoomMin;
    ReDraw_Chroma(m_host.ChromaChartSetup(), true);
    if (!IntervalOrContinuousRun())
        SetChromaToolTip();
}

void ColourTab::img_Chroma_Hover(wxMouseEvent& event)
{
    // Renewed on each entry, so the text shows the current zoom and comes back after a run that
    // took it down.
    if (IntervalOrContinuousRun())
        img_Chroma->UnsetToolTip();
    else
        SetChromaToolTip();
    event.Skip();
}

void ColourTab::OnChroma_RightClick(wxMouseEvent&)
{
    // Never during a measurement.
    if (AnyRun())
        return;
    m_host.graphMenus().PopupChromaMenu(img_Chroma);
}

}  // namespace Chroma
