/*
 * Turns the measured and the reference list into coloured triangle meshes in a 3-D scene and saves
 * the data or a picture of the scene. Update3DGraph is the usual entry: UpdateVolumeData converts
 * records to points, scales them and fills a scene node, then UpdateAxisGrid shows the axes of the
 * current colour system and repaints. Positions in a list double as vertex numbers, so list,
 * points and mesh must keep the same order. Both save handlers disable the window first, ask for a
 * path, check it, and write last.
 */
#include "colourvolume/MappingPanel3D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "colourvolume/ColorVolumeConnectionInfo.h"
#include "colourvolume/FormColorVolume.h"
#include "colourvolume/SceneView.h"
#include "core/FileUtils.h"
#include "export/DataManager.h"
#include "export/ImageFile.h"
#include "widgets/FieldFit.h"
#include "widgets/GuiStyle.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomStaticText.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

// The zero ends the list, and WX_GL_DEPTH_SIZE takes the number after it as its value, so these
// two entries must stay together.
int gCanvasAttributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

constexpr long kPanelStyle = wxTAB_TRAVERSAL | wxNO_BORDER;

// One infinite or NaN coordinate is enough to reject the point.
bool Finite(const Vector3<float>& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The point of a record before scaling: (a*, b*, L*), (x, y, Y) or (u', v', Y).
Vector3<float> PointOf(const MX_SDK::ColorVolumeMeasureData& d, ColorVolume::ColorSystemType system)
{
    switch (system) {
        case ColorVolume::LAB:
            return Vector3<float>(float(d.a), float(d.b), float(d.L));
        case ColorVolume::YXY:
            return Vector3<float>(float(d.getsX()), float(d.getsY()), float(d.getY()));
        case ColorVolume::YUV:
            return Vector3<float>(float(d.getud()), float(d.getvd()), float(d.getY()));
    }
    // Reached by a value outside the three systems; such records all land on the origin.
    return Vector3<float>(0, 0, 0);
}

// The window is disabled while a save asks and writes, and enabled again
// on every way out.
class DisabledWhileSaving {
public:
    // The guard lasts until the handler returns, so error messages shown on the way out still
    // appear over a disabled window.
    explicit DisabledWhileSaving(FormColorVolume& window) : m_window(window) { m_window.SetEnabled(false); }
    ~DisabledWhileSaving() { m_window.SetEnabled(true); }
    // A copy would enable the window when it is destroyed, while the save is still running.
    DisabledWhileSaving(const DisabledWhileSaving&) = delete;
    DisabledWhileSaving& operator=(const DisabledWhileSaving&) = delete;

private:
    FormColorVolume& m_window;
};

}  // namespace

// The names and colours must be set in the initialiser list, because the call in the body already
// builds the controls from them. The order of the names matters too: a name's position becomes the
// choice's index, which OnPaintModeSelected compares with the PLOT_ constants.
MappingPanel3D::MappingPanel3D(wxWindow* parent)
    : MappingPanel(parent),
      plotAreaNames{Tr("COLORVOLUME_PLOT_AREA_BOTH"), Tr("COLORVOLUME_PLOT_AREA_MEASUREMENT"),
                    Tr("COLORVOLUME_PLOT_AREA_REFERENCE")},
      parentWindow(parent),
      panelColour(50, 50, 50, 255),
      graphColour(CustomColor::Black)
{
    InitializeMappingPanel(this);
}

// LayoutMappingPanel comes last of the three steps, since it places outerPanel and controlRow,
// which the other two create.
void MappingPanel3D::InitializeMappingPanel(wxWindow* panel)
{
    panel->SetBackgroundColour(panelColour);
    basePanel = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    basePanel->SetBackgroundColour(graphColour);
    Initialize3DPanel(basePanel);
    InitializeControls(basePanel);
    LayoutMappingPanel(basePanel);
    panelSizer = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(basePanel, 1, wxEXPAND | wxALL, 1);
    panel->SetSizer(panelSizer);
    // The new scene's chromaticity axes have not been shifted yet; UpdateAxisGrid does that once
    // and then sets the flag.
    chromaticityAxesCentred = false;
}

void MappingPanel3D::Initialize3DPanel(wxWindow* panel)
{
    outerPanel = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    outerPanel->SetBackgroundColour(panelColour);
    framePanel = new wxPanel(outerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, kPanelStyle, "panel");
    framePanel->SetBackgroundColour(graphColour);
    sceneView = new SceneView(framePanel, gCanvasAttributes);
    frameSizer = new wxBoxSizer(wxHORIZONTAL);
    frameSizer->Add(sceneView, 1, wxEXPAND | wxALL, 1);
    framePanel->SetSizer(frameSizer);
    // UpdateVolumeData writes the indices in groups of three, one group for a separate triangle.
    sceneView->standardVolumeNode->topology = TRIANGLE_LIST;
    outerSizer = new wxBoxSizer(wxHORIZONTAL);
    outerSizer->Add(framePanel, 1, wxEXPAND | wxALL, 1);
    outerPanel->SetSizer(outerSizer);
    // The handler uses plotAreaChoice, which InitializeControls creates later, so framePanel must
    // not be resized before then.
    framePanel->Bind(wxEVT_SIZE, &MappingPanel3D::OnColorVolumeWindowSize, this);
}

void MappingPanel3D::InitializeControls(wxWindow* panel)
{
    plotAreaLabel = new wxCustomStaticText(panel, ID_PLOT_AREA_LABEL, Tr("COLORVOLUME_PLOT_AREA_LABEL"),
                                           wxDefaultPosition, wxDefaultSize, 0, "staticText");
    plotAreaLabel->SetFont(Fonts::font_labels_small);
    plotAreaChoice = new wxChoice(panel, ID_PLOT_AREA_CHOICE, wxDefaultPosition, wxSize(125, 25), 0, nullptr, 0,
                                  wxDefaultValidator, "choice");
    for (const wxString& name : plotAreaNames)
        plotAreaChoice->Append(name);
    plotAreaChoice->SetFont(Fonts::font_labels);
    // SetSelection sends no choice event, so the nodes' visibility is not touched here.
    plotAreaChoice->SetSelection(PLOT_BOTH);
    // Comes after the names and the font, as both affect the width the field needs.
    FieldFit::FitChoice(plotAreaChoice);
    plotAreaChoice->Bind(wxEVT_CHOICE, &MappingPanel3D::OnPaintModeSelected, this);

    saveDataButton = new wxCustom2Button(panel, ID_SAVE_DATA_BUTTON, Tr("COLORVOLUME_SAVE_3D_DATA_BUTTON"), *wxBLACK,
                                         wxSize(112, 42));
    saveImageButton = new wxCustom2Button(panel, ID_SAVE_IMAGE_BUTTON, Tr("COLORVOLUME_SAVE_3D_IMAGE_BUTTON"), *wxBLACK,
                                          wxSize(112, 42));
    saveDataButton->Bind(wxEVT_LEFT_UP, &MappingPanel3D::OnSaveData, this);
    saveImageButton->Bind(wxEVT_LEFT_UP, &MappingPanel3D::OnSave3DImage, this);

    controlRow = new wxBoxSizer(wxHORIZONTAL);
    controlRow->AddSpacer(5);
    controlRow->Add(plotAreaLabel, 0, wxTOP, 11);
    controlRow->AddSpacer(5);
    controlRow->Add(plotAreaChoice, 0, wxTOP, 8);
    controlRow->AddStretchSpacer(1);
    controlRow->Add(saveDataButton, 0, wxRIGHT, 10);
    controlRow->Add(saveImageButton, 0, wxRIGHT, 5);
}

void MappingPanel3D::LayoutMappingPanel(wxWindow* panel)
{
    baseSizer = new wxBoxSizer(wxVERTICAL);
    baseSizer->Add(outerPanel, 1, wxEXPAND | wxALL, 5);
    baseSizer->Add(controlRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    panel->SetSizer(baseSizer);
}

void MappingPanel3D::OnColorVolumeWindowSize(wxSizeEvent& event)
{
    event.Skip();
    plotAreaChoice->Refresh(true);
}

// Hides the volume that was not chosen: the measurement entry shows the measured node and hides
// the reference node, and the first entry shows both. With nothing selected the index is -1, and
// both nodes stay as they are.
void MappingPanel3D::OnPaintModeSelected(wxCommandEvent& event)
{
    const int selection = plotAreaChoice->GetSelection();
    if (selection >= PLOT_BOTH && selection <= PLOT_REFERENCE) {
        sceneView->measuredVolumeNode->SetVisible(selection != PLOT_REFERENCE);
        sceneView->standardVolumeNode->SetVisible(selection != PLOT_MEASUREMENT);
    }
    Update3DGraph();
    event.Skip();
}

// Without the drawing flag the nodes keep their present contents and just the axes and the grid
// are brought up to date. UpdateAxisGrid has to come last, because its refresh is what puts the
// new vertices on screen.
void MappingPanel3D::Update3DGraph()
{
    if (drawData) {
        if (measData != nullptr && cvProps != nullptr && sceneView != nullptr)
            UpdateVolumeData(measData, sceneView->measuredVolumeNode);
        if (stdData != nullptr && cvProps != nullptr && sceneView != nullptr)
            UpdateVolumeData(stdData, sceneView->standardVolumeNode);
    }
    UpdateAxisGrid();
}

// Unlike Update3DGraph, this ignores the drawing flag and requests no repaint; the new vertices
// show at the next one.
void MappingPanel3D::UpdateMeasVolumeData()
{
    if (sceneView != nullptr)
        UpdateVolumeData(measData, sceneView->measuredVolumeNode);
}

// Rebuilds one node from a list. The node is emptied first, so an empty list leaves nothing of the
// former volume behind. Invalid points stay among the vertices, because dropping one would shift
// the numbers of those after it, and the triangles refer to records by position.
void MappingPanel3D::UpdateVolumeData(std::vector<MX_SDK::ColorVolumeMeasureData>* list, SceneNode* node)
{
    if (list == nullptr || cvProps == nullptr || sceneView == nullptr || node == nullptr)
        return;
    node->vertices.clear();
    node->colors.clear();
    node->indices.clear();
    std::vector<Vector3<float>> points;
    points.reserve(list->size());
    for (const MX_SDK::ColorVolumeMeasureData& d : *list)
        points.push_back(PointOf(d, cvProps->colorSystem.GetType()));
    TransformPointsForDrawing(points);
    if (points.empty())
        return;
    node->vertices = points;
    // Colour levels from 0 to 255 become 0 to 1, so 51 gives 0.2. The colours follow the list's
    // order, like the vertices.
    for (const MX_SDK::ColorVolumeMeasureData& d : *list)
        node->colors.emplace_back(d.red / 255.0f, d.green / 255.0f, d.blue / 255.0f);
    // A mesh needs at least two steps along an edge; below that the node keeps its points and
    // colours but has no triangles. The test also keeps a negative number from turning into a huge
    // unsigned one.
    const int n = cvProps->colorPattern.GetColorPatternN();
    if (n < 2)
        return;
    const ColorVolume::ColorVolumeConnectionInfo mesh(static_cast<unsigned>(n), list);
    std::vector<std::size_t> triangles;
    mesh.getTriangleIndices(1, triangles);
    // A triangle that reaches a vertex off the mesh or not finite (an
    // invalid measurement) is left out; the rest of the volume is drawn.
    auto usable = [&](std::size_t i) { return i < points.size() && Finite(points[i]); };
    // Comparing t + 2 with the size copes with an empty list, where size - 2 would wrap round, and
    // passes over an incomplete last group. The finite test works on the scaled points because the
    // scaling leaves an invalid height invalid.
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        if (usable(triangles[t]) && usable(triangles[t + 1]) && usable(triangles[t + 2]))
            node->indices.insert(node->indices.end(), {triangles[t], triangles[t + 1], triangles[t + 2]});
}

// Brings the points into the scene's units. Lab keeps a* and b* as they are, while chromaticities
// are centred on 0.5 and stretched by 256: x = 0.25 becomes -64 and x = 0.75 becomes 64. Heights
// are spread from 0 to the chosen height, so with a range of 20 to 220 and a height of 100, a
// value of 70 becomes 50 * 100 / 200 = 25.
void MappingPanel3D::TransformPointsForDrawing(std::vector<Vector3<float>>& points)
{
    if (cvProps == nullptr)
        return;
    // The height range of the finite points only: one invalid measurement
    // must not flatten or blow up the rest.
    double zMin = std::numeric_limits<double>::infinity();
    // The limits start the wrong way round so that the first finite point replaces both.
    double zMax = -std::numeric_limits<double>::infinity();
    for (const Vector3<float>& p : points)
        if (Finite(p)) {
            zMin = std::min(zMin, double(p.z));
            zMax = std::max(zMax, double(p.z));
        }
    double height = 100;
    // The lower bound of 1 keeps a zero or negative norm value from flattening the volume or
    // turning it upside down.
    if (cvProps->normType == 1)
        height = std::max(1.0, cvProps->normValue);
    const ColorVolume::ColorSystemType system = cvProps->colorSystem.GetType();
    const bool chromaticity = system == ColorVolume::YXY || system == ColorVolume::YUV;
    const double scale = chromaticity ? 256 : 1;
    const double offset = chromaticity ? 0.5 : 0;
    // All heights equal: no vertical scale exists, the volume lies flat.
    const bool flat = !(zMax > zMin);
    for (Vector3<float>& p : points) {
        p.x = float((double(p.x) - offset) * scale);
        p.y = float((double(p.y) - offset) * scale);
        if (!std::isfinite(p.z))
            continue;
        p.z = flat ? 0.0f : float((double(p.z) - zMin) * height / (zMax - zMin));
    }
}

// Shows the axes and the grid that belong to the colour system, as far as the view's own switches
// allow them, and sets exactly one mode flag. A system outside the three leaves the nodes alone,
// but the view is still repainted.
void MappingPanel3D::UpdateAxisGrid()
{
    if (cvProps == nullptr || sceneView == nullptr)
        return;
    SceneView& view = *sceneView;
    const ColorVolume::ColorSystemType system = cvProps->colorSystem.GetType();
    if (system == ColorVolume::LAB || system == ColorVolume::YXY || system == ColorVolume::YUV) {
        const bool lab = system == ColorVolume::LAB;
        const bool xy = system == ColorVolume::YXY;
        const bool uv = system == ColorVolume::YUV;
        view.labAxesNode->SetVisible(lab && view.axesShown);
        view.xyAxesNode->SetVisible(xy && view.axesShown);
        view.uvAxesNode->SetVisible(uv && view.axesShown);
        view.labGridNode->SetVisible(lab && view.gridShown);
        view.chromaticityGridNode->SetVisible(!lab && view.gridShown);
        view.labMode = lab;
        view.xyMode = xy;
        view.uvMode = uv;
        // The shift matches TransformPointsForDrawing, which draws chromaticity 0 at -128 and 0.5
        // at 0. It changes the vertices themselves, so it may happen just once: a second pass
        // would move the axes another 128 units away from the volume. All three nodes move
        // together, so a later change between the two chromaticity systems needs no further shift.
        if (!lab && !chromaticityAxesCentred) {
            for (SceneNode* node : {view.xyAxesNode, view.uvAxesNode, view.chromaticityGridNode})
                for (Vector3<float>& v : node->vertices) {
                    v.x -= 128;
                    v.y -= 128;
                }
            chromaticityAxesCentred = true;
        }
    }
    view.Refresh(true);
}

// The scene view is not among the controls switched here.
void MappingPanel3D::SetEnabled(bool enable)
{
    saveDataButton->SetEnabled(enable);
    saveImageButton->SetEnabled(enable);
    plotAreaLabel->Enable(enable);
    plotAreaChoice->Enable(enable);
}

// Reorders the measurements into the output pattern's order by looking up each pattern colour by
// its red, green and blue levels and copying the first match. Colours without a measurement are
// skipped, so the result is true only if the counts agree: 7 matches for 8 records give false,
// with the 7 left in out. An empty measured list can pass the comparison, which is why OnSaveData
// rejects it beforehand.
bool MappingPanel3D::GetOutputMeasData(std::vector<MX_SDK::ColorVolumeMeasureData>& out)
{
    out.clear();
    if (measData == nullptr || cvProps == nullptr)
        return false;
    for (const ColorVolume::RGBClr& colour : cvProps->colorPattern.GetOutputPattern()) {
        const auto found = std::find_if(measData->begin(), measData->end(), [&](const auto& d) {
            return d.red == int(colour.r) && d.green == int(colour.g) && d.blue == int(colour.b);
        });
        if (found != measData->end())
            out.push_back(*found);
    }
    return out.size() == measData->size();
}

// Null means there is nothing to do, either because the release did not follow a press on this
// button or because the parent is not the colour-volume window. The pressed state is cleared
// before a dialog can open, so the button does not stay down behind it.
FormColorVolume* MappingPanel3D::ClickedSaveWindow(wxCustom2Button& button)
{
    if (!button.IsPressedDown())
        return nullptr;
    button.SetPressed(false);
    return dynamic_cast<FormColorVolume*>(parentFrame);
}

void MappingPanel3D::OnSaveData(wxMouseEvent&)
{
    FormColorVolume* window = ClickedSaveWindow(*saveDataButton);
    if (window == nullptr)
        return;
    const DisabledWhileSaving disabled(*window);
    if (measData == nullptr || measData->empty() || cvProps == nullptr) {
        window->DisplayErrorMessage(Tr("MSG_ERR_NO_DATA"), Tr("COLORVOLUME_DIALOG_TITLE"));
        return;
    }
    const wxString title = Tr("SAVE_COLORVOLUME_TITLE");
    Seams::FileRequest request;
    request.save = true;
    request.message = title;
    request.file = Tr("SAVE_CSV_DEFAULT_FILENAME_COLORVOLUME_COLOR");
    request.wildcard = Tr("SAVE_COLORVOLUME_DATA_FILE_FORMAT");
    FileUtils::FormatWildcard(request.wildcard);
    request.style = wxFD_OVERWRITE_PROMPT;
    wxString path;
    window->SetChildWindowOpen(true);
    const bool chosen = Seams::ChooseFile(this, request, path);
    // Cleared before the cancel test, so the flag does not stay set when no file is chosen.
    window->SetChildWindowOpen(false);
    if (!chosen)
        return;
    // Both checks change nothing on disk: a refused save leaves an
    // existing file as it was.
    std::vector<MX_SDK::ColorVolumeMeasureData> out;
    if (!GetOutputMeasData(out)) {
        window->DisplayErrorMessage(Tr("MSG_ERR_SAVE_FILE_DATA_ERROR"), title);
        return;
    }
    SaveFailure failure;
    if (!FileUtils::CanSaveToFile(path, false, &failure)) {
        window->DisplayErrorMessage(failure.Message(), title);
        return;
    }
    // The file name's extension alone chooses the form: a folder's name
    // never does.
    const bool csv = wxFileName(path).GetExt().IsSameAs("csv", false);
    const bool written =
        csv ? DataManager::CsvSave(out, *cvProps, path, &failure) : DataManager::TxtSave(out, *cvProps, path, &failure);
    if (!written)
        window->DisplayErrorMessage(failure.Message(), title);
}

// Runs in the same order as OnSaveData, but renders the picture last, when the format and the path
// have both been accepted.
void MappingPanel3D::OnSave3DImage(wxMouseEvent&)
{
    FormColorVolume* window = ClickedSaveWindow(*saveImageButton);
    if (window == nullptr)
        return;
    const DisabledWhileSaving disabled(*window);
    wxString path;
    window->SetChildWindowOpen(true);
    const bool chosen =
        ChooseImagePath(this, ImageSaveRequest(Tr("SAVE_IMG_DEFAULT_FILENAME_COLORVOLUME_COLOR")), path);
    window->SetChildWindowOpen(false);
    if (!chosen)
        return;
    // The extension and the path are checked before anything is written.
    const wxBitmapType format = ImageFileFormat(wxFileName(path).GetExt());
    if (format == wxBITMAP_TYPE_INVALID) {
        window->DisplayErrorMessage(Tr("MSG_ERR_IMG_FORMAT"), Tr("MSG_SAVE_GRAPH_TITLE"));
        return;
    }
    const wxString title = Tr("SAVE_IMG_TITLE");
    SaveFailure failure;
    if (!FileUtils::CanSaveToFile(path, false, &failure)) {
        window->DisplayErrorMessage(failure.Message(), title);
        return;
    }
    // wxImage can write a format only while its handler is registered; the test avoids registering
    // them all again on later saves.
    if (wxImage::FindHandler(format) == nullptr)
        wxInitAllImageHandlers();
    if (!WriteImageFile(RenderPicture(), path, format, &failure))
        window->DisplayErrorMessage(failure.Message(), title);
}

// Takes 10 pixels off the panel's width and 60 off its height, so an 800 x 600 panel gives 790 x
// 540. A panel smaller than these margins still gives at least 1 x 1.
wxSize MappingPanel3D::PictureSize() const
{
    const wxSize client = GetClientSize();
    return wxSize(std::max(1, client.GetWidth() - 10), std::max(1, client.GetHeight() - 60));
}

// The scene is drawn again off screen, so windows covering the panel do not appear in the picture.
// Without a scene the returned image is an invalid one.
wxImage MappingPanel3D::RenderPicture()
{
    if (sceneView == nullptr)
        return wxImage();
    const wxSize size = PictureSize();
    return sceneView->DrawFrameOffScreen(size.GetWidth(), size.GetHeight());
}

}  // namespace Chroma
