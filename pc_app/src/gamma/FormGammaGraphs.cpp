// The gamma window's two graphs, their composite pictures with a drawn
// legend, and the graph area's small handlers.
#include <functional>

#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "gamma/FormGamma.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomStaticText.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

// A requested zoom of 50 draws at 100 and is halved afterwards.
int DrawingZoom(double zoom) { return zoom == 50 ? 100 : static_cast<int>(zoom); }

// Second half of the zoom of 50: the picture drawn at 100 is scaled to half its width and height.
// Other zooms pass through unchanged, so callers can wrap every result in it.
wxBitmap Halved(const wxBitmap& bitmap, double zoom)
{
    if (zoom != 50)
        return bitmap;
    return FormGamma::ResizePicture(bitmap.GetWidth() / 2, bitmap.GetHeight() / 2, bitmap);
}

// The legend's width at the graph's height, in the panel's proportions;
// 0 for a panel without height.
int LegendWidth(const wxSize& panel, int graphHeight)
{
    if (panel.y <= 0 || panel.x <= 0)
        return 0;
    // A panel of 240 x 300 beside a graph 600 high gives a legend 480 wide.
    return static_cast<int>(static_cast<double>(graphHeight) * panel.x / panel.y);
}

// Puts the graph on the left and the legend on the right of one bitmap. The legend is first drawn
// at the panel's own size and then scaled to the graph's height, so drawLegend can use fixed pixel
// positions at every zoom.
wxBitmap Composite(const wxBitmap& graph, const wxSize& panel, const std::function<void(wxDC&)>& drawLegend)
{
    const int gw = graph.GetWidth(), gh = graph.GetHeight();
    const int lw = LegendWidth(panel, gh);
    // A bitmap needs a positive size, hence at least 1 x 1 even for an empty graph.
    wxBitmap result(std::max(gw + lw, 1), std::max(gh, 1));
    {
        // The block ends this device context before the bitmap is selected into another one below;
        // a bitmap can be in only one at a time.
        wxMemoryDC dc(result);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.DrawBitmap(graph, 0, 0);
    }
    if (lw <= 0 || gh <= 0)
        return result;
    wxBitmap legend(panel.x, panel.y);
    {
        // Here too the context must be gone before ResizePicture reads the legend's pixels.
        wxMemoryDC dc(legend);
        dc.SetBackground(wxBrush(CustomColor::CustomGray));
        dc.Clear();
        dc.SetTextForeground(*wxWHITE);
        wxPen bar(wxColour(86, 86, 86), 3, wxPENSTYLE_SOLID);
        bar.SetCap(wxCAP_PROJECTING);
        dc.SetPen(bar);
        dc.DrawLine(10, 10, 10, 25);
        dc.SetFont(Fonts::font_labels2);
        // The callback starts with white text, the label font and the title bar already set; pens,
        // brushes and fonts it changes are its own concern.
        drawLegend(dc);
    }
    const wxBitmap scaled = FormGamma::ResizePicture(lw, gh, legend);
    wxMemoryDC dc(result);
    dc.DrawBitmap(scaled, gw, 0);
    return result;
}

}  // namespace

// Works on an image converted from the source, so the caller's bitmap keeps its size. Sides below
// 1 are raised to 1, since rescaling needs positive sizes.
wxBitmap FormGamma::ResizePicture(int width, int height, wxBitmap source)
{
    wxImage image = source.ConvertToImage();
    image.Rescale(std::max(width, 1), std::max(height, 1), wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image, -1, 1.0);
}

// Layers the grid, the ticked colours that have results, and the target line on top, then halves
// the picture if the zoom asks for it.
wxBitmap FormGamma::DrawGammaCurve(wxColour background, double zoom, bool rebuildTarget)
{
    const int z = DrawingZoom(zoom);
    const wxSize size = GetImageSize(z, gammaGraphRatio);
    wxBitmap bitmap = gammaGraph->Gridline(size.x, size.y, background, z, false);
    // While a run's worker exists, the colour curves are left out and the target curve is not
    // recalculated, even if rebuildTarget is true; the grid and an already calculated target line
    // are still drawn.
    if (!threadRunning) {
        const wxCustomCheckBox* checks[4] = {checkRed, checkGreen, checkBlue, checkWhite};
        for (int i = 0; i < 4; ++i)
            if (!gammaData[static_cast<size_t>(i)].Empty() && checks[i]->GetValue())
                gammaGraph->DrawDotDisplay(bitmap, static_cast<MX_SDK::ICIr>(i), background);
        if (rebuildTarget)
            Calc_GammaCurve(targetGamma, 256, gammaGraph->targetCurve);
    }
    if (!gammaGraph->targetCurve.empty() && checkTarget->GetValue())
        gammaGraph->DrawSingleLine(bitmap, 256);
    return Halved(bitmap, zoom);
}

// Shows one colour at a time, the one chosen in choiceGammaColor, with a line for each ticked
// component x, y and z.
wxBitmap FormGamma::DrawDiffCurve(wxColour background, double zoom)
{
    const bool dots = checkDiffPoints->GetValue();
    const int selected = choiceGammaColor->GetSelection();
    const int z = DrawingZoom(zoom);
    const wxSize size = GetImageSize(z, diffGraphRatio);
    wxBitmap bitmap = gammaGraph->Gridline_Difference(size.x, size.y, background, diffRange, z, false, 0);
    // With nothing chosen the selection is -1, and the choice may also name a colour that has no
    // differences yet; in both cases just the grid is returned.
    if (selected >= 0 && selected < static_cast<int>(differences.size())) {
        MX_SDK::DifferenceData& d = differences[static_cast<size_t>(selected)];
        // The position in this array is also the channel number passed to DrawDifferenceLine, so
        // it must match the order of the check boxes below.
        std::vector<double>* series[3] = {&d.diffX, &d.diffY, &d.diffZ};
        const wxCustomCheckBox* checks[3] = {checkDiffX, checkDiffY, checkDiffZ};
        for (int channel = 0; channel < 3; ++channel)
            if (checks[channel]->GetValue() && !series[channel]->empty())
                gammaGraph->DrawDifferenceLine(bitmap, *series[channel], diffRange, channel, blackBgColor, dots);
    }
    return Halved(bitmap, zoom);
}

// The legend is redrawn from the live controls, so the picture shows the ticks and gamma values
// the window has at that moment.
wxBitmap FormGamma::GetCombinedBitmap(wxPanel* legendPanel, wxBitmap& graph, bool darkBackground)
{
    const wxCustomCheckBox* checks[4] = {checkRed, checkGreen, checkBlue, checkWhite};
    const wxCustomStaticText* values[4] = {labelGammaRed, labelGammaGreen, labelGammaBlue, labelGammaWhite};
    // White's dot turns black when the export has a light background.
    const wxColour dots[4] = {wxColour(255, 0, 0), wxColour(0, 255, 0), wxColour(0, 0, 255),
                              darkBackground ? *wxWHITE : *wxBLACK};
    const char* letters[4] = {"R", "G", "B", "W"};
    return Composite(graph, legendPanel->GetSize(), [&](wxDC& dc) {
        dc.DrawText(Tr("GAMMA_CURVE_LABEL"), 15, 10);
        for (int i = 0; i < 4; ++i) {
            // The rows' base lines are 67, 97, 127 and 157, which puts the check boxes at 40, 70,
            // 100 and 130, above the target row at 180.
            const int y = 67 + 30 * i;
            DrawCheckbox(dc, 10, y - 27, checks[i]->GetValue(), 15);
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(dots[i]));
            dc.DrawEllipse(35, y - 24, 8, 8);
            dc.DrawText(letters[i], 64, y - 29);
            dc.DrawText(": " + values[i]->GetLabel(), 113, y - 29);
        }
        DrawCheckbox(dc, 10, 180, checkTarget->GetValue(), 15);
        dc.SetPen(wxPen(*wxWHITE, 1));
        dc.DrawLine(35, 187, 55, 187);
        dc.DrawText("Target", 65, 180);
        dc.DrawText(wxString::Format(": %.2f", targetGamma), 113, 180);
    });
}

wxBitmap FormGamma::GetDiffCombinedBitmap(wxPanel* legendPanel, wxBitmap& graph)
{
    const wxCustomCheckBox* checks[3] = {checkDiffX, checkDiffY, checkDiffZ};
    const wxColour lines[3] = {wxColour(255, 0, 0), wxColour(0, 255, 0), wxColour(0, 0, 255)};
    const char* letters[3] = {"x", "y", "z"};
    return Composite(graph, legendPanel->GetSize(), [&](wxDC& dc) {
        dc.DrawText(Tr("GAMMA_DIFFERENCE_LABEL"), 15, 10);
        for (int i = 0; i < 3; ++i) {
            // The three rows start at 50, 90 and 130.
            const int y0 = 50 + 40 * i;
            DrawCheckbox(dc, 10, y0, checks[i]->GetValue(), 20);
            dc.SetPen(wxPen(lines[i], 3));
            dc.DrawLine(40, y0 + 10, 60, y0 + 10);
            dc.SetPen(wxPen(*wxWHITE, 2));
            // These three lines form a small triangle, the delta sign in front of the letter.
            dc.DrawLine(65, y0 + 15, 70, y0 + 5);
            dc.DrawLine(70, y0 + 5, 75, y0 + 15);
            dc.DrawLine(65, y0 + 15, 75, y0 + 15);
            dc.DrawText(letters[i], 77, y0 + 2);
        }
        wxPen separator(wxColour(86, 86, 86), 2, wxPENSTYLE_SOLID);
        separator.SetCap(wxCAP_PROJECTING);
        dc.SetPen(separator);
        dc.DrawLine(90, 50, 90, 150);
        // The colour's name has a font of its own; the label font is put back for the text after
        // it.
        dc.SetFont(Fonts::font_labels3);
        dc.DrawText(choiceGammaColor->GetStringSelection(), 100, 55);
        dc.SetFont(Fonts::font_labels2);
        DrawCheckbox(dc, 100, 110, checkDiffPoints->GetValue(), 20);
        dc.DrawText("Dot display", 125, 115);
    });
}

// A change of a check box needs only a redraw: the target curve is kept as it is, since its gamma
// has not changed. The layout is renewed because the image may have a new size.
void FormGamma::check_DrawSelect_Click(wxCommandEvent&)
{
    imageGamma->SetBitmap(DrawGammaCurve(blackBgColor, 100, false));
    gammaGraphSizer->Layout();
}

void FormGamma::check_DrawSelect2_Click(wxCommandEvent&)
{
    imageDiff->SetBitmap(DrawDiffCurve(blackBgColor, 100));
    diffGraphSizer->Layout();
}

// One handler paints the round colour samples of several panels and tells them apart by their ids;
// an id not listed gets red.
void FormGamma::OnPaint(wxPaintEvent& event)
{
    auto* panel = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (panel == nullptr)
        return;
    // A paint handler has to create a wxPaintDC, which marks the area as painted; without it
    // Windows keeps sending paint events.
    wxPaintDC dc(panel);
    wxColour colour(255, 0, 0);
    switch (panel->GetId()) {
        case 18039:
            colour = wxColour(0, 255, 0);
            break;
        case 18040:
            colour = wxColour(0, 0, 255);
            break;
        case 18041:
            colour = *wxWHITE;
            break;
    }
    dc.SetBrush(wxBrush(colour));
    dc.SetPen(wxPen(CustomColor::CustomGray, 2));
    dc.DrawEllipse(0, 0, 10, 10);
}

void FormGamma::OnGraphHover(wxMouseEvent& event)
{
    if (auto* image = dynamic_cast<wxWindow*>(event.GetEventObject()))
        image->SetToolTip(Tr("GRAPH_TOOLTIP_SAVE_IMAGE"));
    // Skipping lets the image's other mouse handling see the event as well.
    event.Skip();
}

}  // namespace Chroma
