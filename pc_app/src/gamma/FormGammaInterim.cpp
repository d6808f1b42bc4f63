// The gamma window's run, graph drawing and export, as far as the window
// needs them before they are built: the graphs are their empty grids at the
// window's size, a start or a result does nothing, a close stores the
// settings, and a zero calibration is only recorded.
#include <wx/event.h>

#include "gamma/FormGamma.h"
#include "widgets/GuiStyle.h"

namespace Chroma {

wxBitmap FormGamma::DrawGammaCurve(wxColour background, int zoom, bool)
{
    const wxSize size = GetImageSize(zoom, gammaGraphRatio);
    return gammaGraph->Gridline(size.x, size.y, background == blackBgColor ? BackColor::Gamma : background, zoom,
                                false);
}

wxBitmap FormGamma::DrawDiffCurve(wxColour background, int zoom)
{
    const wxSize size = GetImageSize(zoom, diffGraphRatio);
    return gammaGraph->Gridline_Difference(size.x, size.y, background, diffRange, zoom, false, 0);
}

void FormGamma::MakeContextMenu() {}

void FormGamma::OnMessage(wxThreadEvent&) {}

void FormGamma::OnStartGamma(wxMouseEvent& event) { event.Skip(); }

void FormGamma::OnClose(wxCloseEvent&)
{
    SaveAppConfig();
    Hide();
}

bool FormGamma::PerformZeroCal(bool relabel)
{
    zeroCalCalls.push_back(relabel);
    return true;
}

void FormGamma::OnSaveToCsvClick(wxMouseEvent& event) { event.Skip(); }
void FormGamma::OnImage_RightClick(wxMouseEvent& event) { event.Skip(); }
void FormGamma::OnGraphHover(wxMouseEvent& event) { event.Skip(); }
void FormGamma::check_DrawSelect_Click(wxCommandEvent& event) { event.Skip(); }
void FormGamma::check_DrawSelect2_Click(wxCommandEvent& event) { event.Skip(); }
void FormGamma::OnPaint(wxPaintEvent& event) { event.Skip(); }

}  // namespace Chroma
