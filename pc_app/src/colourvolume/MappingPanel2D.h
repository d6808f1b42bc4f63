// The colour-volume window's 2-D cross-section view: the outlines where the
// reference and the measured volume cross a chosen height (red dashed and
// cyan), or at 0 % their footprints, on a square grid with axis values and
// a legend, drawn into one picture that a button saves.
//
// The lists and the settings stay the window's, which keeps them alive as
// long as the panel; outlines are computed only while the drawing flag is
// set. GUI thread only.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>

#include "colourvolume/ColorVolumeProperty.h"
#include "colourvolume/CrossSectionGeometry.h"
#include "colourvolume/MappingPanel.h"
#include "core/MeasureData.h"

class wxBoxSizer;
class wxCommandEvent;
class wxCustom2Button;
class wxCustomFrame;
class wxCustomGenericStaticBitmap;
class wxCustomLabel;
class wxCustomSpinCtrl;
class wxMemoryDC;
class wxMouseEvent;
class wxSizeEvent;

namespace Chroma {

class MappingPanel2D : public MappingPanel, public CrossSectionGeometry {
public:
    enum {
        ID_L_LABEL = 24008,
        ID_L_SPIN = 24018,
        ID_SAVE_IMAGE_BUTTON = 24023,
        ID_GRAPH_IMAGE = 24027,
    };
    // The legend's strip under the graph area.
    static constexpr int kLegendHeight = 56;
    // Below these the drawing's margins do not fit: the last image stays.
    static constexpr int kMinImageWidth = 120;
    static constexpr int kMinImageHeight = 176;

    // Where the parts of a w x h picture lie: the graph area's height, the
    // grid's half side R and sides, and the outlines' projection.
    struct GraphLayout {
        int graphHeight = 0;
        int R = 0;
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        double scale = 0;
        wxPoint origin;
    };
    static GraphLayout LayoutOf(int width, int height, bool lab);
    // One axis text of the picture: at the rectangle's corner when its size
    // is 0, else aligned in it (top-aligned).
    struct AxisText {
        wxString text;
        int fontSize = 0;
        wxRect where;
        int alignment = 0;
    };
    // The axis names and tick values of the current colour system.
    std::vector<AxisText> AxisTextsOf(const GraphLayout& layout) const;

    explicit MappingPanel2D(wxWindow* parent);
    ~MappingPanel2D() override;

    void SetData(std::vector<MX_SDK::ColorVolumeMeasureData>& data) { measData = &data; }
    void SetStdData(std::vector<MX_SDK::ColorVolumeMeasureData>& data) { stdData = &data; }
    // The geometry reads the same settings.
    void SetCVProps(ColorVolume::ColorVolumeProperty& props) { CrossSectionGeometry::SetCVProps(props); }
    void SetParentFrame(wxCustomFrame& frame) { parentFrame = &frame; }
    void SetParentPanel(wxPanel& panel) { parentPanel = &panel; }

    void Update2DGraph();
    // The level label follows the colour system; the image is not redrawn.
    void updateColorSystem();
    void SetEnabled(bool enable);
    void redraw2DGraph();
    wxBitmap generate2DGraph(int width, int height, bool drawOutlines);

    void OnLSpinTextChange(wxCommandEvent& event);
    void OnColorVolumeWindowSize(wxSizeEvent& event);
    void OnSave2DImage(wxMouseEvent& event);

    wxColour panelColour{50, 50, 50, 255};
    wxColour graphColour;
    std::vector<MX_SDK::ColorVolumeMeasureData>* stdData = nullptr;
    std::vector<MX_SDK::ColorVolumeMeasureData>* measData = nullptr;
    wxCustomFrame* parentFrame = nullptr;
    wxPanel* parentPanel = nullptr;
    std::vector<Vector2> stdCrossSection;
    std::vector<Vector2> measCrossSection;
    std::vector<Vector2> stdFootprint;
    std::vector<Vector2> measFootprint;
    wxPanel* basePanel = nullptr;
    wxPanel* outerPanel = nullptr;
    wxPanel* framePanel = nullptr;
    wxPanel* graphPanel = nullptr;
    wxBitmap graphBitmap;
    wxCustomGenericStaticBitmap* graphImage = nullptr;
    wxCustomLabel* lLabel = nullptr;
    wxCustomSpinCtrl* lSpin = nullptr;
    wxCustom2Button* saveImageButton = nullptr;
    wxBoxSizer* controlRow = nullptr;
    int cutPercent = 10;

private:
    bool LabSystem() const;
    void DrawGrid(wxMemoryDC& dc, const GraphLayout& layout) const;
    void DrawOutline(wxMemoryDC& dc, const std::vector<Vector2>& outline, const wxPen& pen,
                     const GraphLayout& layout) const;
    void DrawAxisTexts(wxMemoryDC& dc, const GraphLayout& layout) const;
    void DrawLegend(wxMemoryDC& dc, int width) const;
    // The picture's path through the chooser, false on a cancel.
    bool ChooseSavePath(wxString& path);
    void ShowFormatCaution();
};

}  // namespace Chroma
