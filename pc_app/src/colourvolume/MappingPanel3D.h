// The colour-volume window's middle view: the measured volume (filled) and
// the reference volume (half-transparent outlines) in the 3-D canvas, with
// the axes and grid of the current colour system, a choice of which volume
// is shown, and saves of the measured data and of a picture of the view.
//
// The panel borrows the window's two lists and its settings; it owns only
// its controls. GUI thread only.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/image.h>

#include "colourvolume/ColorVolumeProperty.h"
#include "colourvolume/MappingPanel.h"
#include "colourvolume/SceneGraph.h"
#include "core/MeasureData.h"

class wxBoxSizer;
class wxChoice;
class wxCustom2Button;
class wxCustomFrame;
class wxCustomStaticText;

namespace Chroma {

class FormColorVolume;
class SceneView;

class MappingPanel3D : public MappingPanel {
public:
    enum {
        ID_PLOT_AREA_LABEL = 24007,
        ID_PLOT_AREA_CHOICE = 24012,
        ID_SAVE_DATA_BUTTON = 24021,
        ID_SAVE_IMAGE_BUTTON = 24022,
    };
    // Plot-area entries.
    enum { PLOT_BOTH = 0, PLOT_MEASUREMENT = 1, PLOT_REFERENCE = 2 };

    explicit MappingPanel3D(wxWindow* parent);
    ~MappingPanel3D() override = default;

    void SetData(std::vector<MX_SDK::ColorVolumeMeasureData>& data) { measData = &data; }
    void SetStdData(std::vector<MX_SDK::ColorVolumeMeasureData>& data) { stdData = &data; }
    void SetCVProps(ColorVolume::ColorVolumeProperty& props) { cvProps = &props; }
    void SetParentFrame(wxCustomFrame& frame) { parentFrame = &frame; }

    // Rebuilds both volumes while drawData is set, then the axes and grid.
    void Update3DGraph();
    void UpdateMeasVolumeData();
    // The node's vertices, colours and triangles from the list; a triangle
    // with a vertex that is not finite or not on the mesh is left out.
    void UpdateVolumeData(std::vector<MX_SDK::ColorVolumeMeasureData>* list, SceneNode* node);
    // Heights stretched to 0..H (flat when all finite heights are equal);
    // chromaticities 0..1 mapped onto -128..128.
    void TransformPointsForDrawing(std::vector<Vector3<float>>& points);
    void UpdateAxisGrid();
    void SetEnabled(bool enable);
    // The measured records in the pattern's output order; false unless they
    // map one to one onto the pattern.
    bool GetOutputMeasData(std::vector<MX_SDK::ColorVolumeMeasureData>& out);

    // The picture a save writes: (client width - 10) x (client height - 60),
    // at least 1 x 1, drawn into a frame-buffer object and upright; an
    // invalid image when the canvas cannot draw.
    wxImage RenderPicture();
    wxSize PictureSize() const;

    void OnPaintModeSelected(wxCommandEvent& event);
    void OnSaveData(wxMouseEvent& event);
    void OnSave3DImage(wxMouseEvent& event);
    void OnColorVolumeWindowSize(wxSizeEvent& event);

    std::vector<wxString> plotAreaNames;
    SceneView* sceneView = nullptr;
    wxWindow* parentWindow = nullptr;
    wxColour panelColour;
    wxColour graphColour;
    std::vector<MX_SDK::ColorVolumeMeasureData>* stdData = nullptr;
    std::vector<MX_SDK::ColorVolumeMeasureData>* measData = nullptr;
    ColorVolume::ColorVolumeProperty* cvProps = nullptr;
    wxCustomFrame* parentFrame = nullptr;
    wxBoxSizer* baseSizer = nullptr;
    wxBoxSizer* panelSizer = nullptr;
    wxBoxSizer* controlRow = nullptr;
    wxBoxSizer* outerSizer = nullptr;
    wxBoxSizer* frameSizer = nullptr;
    wxPanel* basePanel = nullptr;
    wxPanel* outerPanel = nullptr;
    wxPanel* framePanel = nullptr;
    wxCustom2Button* saveDataButton = nullptr;
    wxCustom2Button* saveImageButton = nullptr;
    wxCustomStaticText* plotAreaLabel = nullptr;
    wxChoice* plotAreaChoice = nullptr;
    bool chromaticityAxesCentred = false;

private:
    // The window of a save whose button was clicked (released while
    // pressed), else null.
    FormColorVolume* ClickedSaveWindow(wxCustom2Button& button);
    void InitializeMappingPanel(wxWindow* panel);
    void Initialize3DPanel(wxWindow* panel);
    void InitializeControls(wxWindow* panel);
    void LayoutMappingPanel(wxWindow* panel);
};

}  // namespace Chroma
