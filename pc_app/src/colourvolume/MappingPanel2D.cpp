/*
 * Turns two measurement lists into one picture of grid, outlines, axis texts and legend, and shows
 * it in a static bitmap. Lists, settings and frame arrive through the setters; from then on a size
 * change, a new level in the spin field or Update2DGraph leads to redraw2DGraph, which renews the
 * stored outlines and has generate2DGraph draw them. LayoutOf supplies the geometry that the grid,
 * the outlines and the axis texts share. Saving draws a fresh picture from the same stored
 * outlines, so it shows what the last redraw computed.
 */
#include "colourvolume/MappingPanel2D.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "colourvolume/FormColorVolume.h"
#include "core/FileUtils.h"
#include "export/ImageFile.h"
#include "graphs/GraphFont.h"
#include "widgets/GuiStyle.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomFrame.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomLabel.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomSpinCtrl.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

// Size of the picture made in the constructor, before the layout and a parent frame give a real
// one.
constexpr int kFirstWidth = 312;
constexpr int kFirstHeight = 476;

// The value of one axis tick with the given number of decimals.
wxString Tick(double value, int decimals) { return wxString::Format(wxString::Format("%%.%df", decimals), value); }

}  // namespace

// Works from the centre of the area above the legend and keeps 60 pixels free on either side of
// the shorter dimension. A 312 x 476 Lab picture has a graph height of 420, R = 312 / 2 - 60 = 96,
// sides at x 60 and 252 and at y 114 and 306, and its origin at (156, 210) with scale 96. A
// shorter dimension of 120 gives R = 0 and a smaller one a negative R, hence the minimum sizes
// that redraw2DGraph tests.
MappingPanel2D::GraphLayout MappingPanel2D::LayoutOf(int width, int height, bool lab)
{
    GraphLayout g;
    const int w = width;
    const int gh = height - kLegendHeight;
    g.graphHeight = gh;
    g.R = (gh > w ? w / 2 : gh / 2) - 60;
    g.left = w / 2 - g.R;
    g.right = w / 2 + g.R;
    g.top = gh / 2 - g.R;
    g.bottom = gh / 2 + g.R;
    if (lab) {
        g.origin = wxPoint(w / 2, gh / 2);
        g.scale = std::min(w, gh) * 0.5 - 60;
    } else {
        // The chromaticity outlines span 30 pixels less than the grid.
        const int s = gh < w ? gh - 120 : w - 120;
        // The origin is the grid's lower left corner, where both axes read 0: at 312 x 476, s is
        // 192, the origin (60, 306) and the scale 162.
        g.origin = wxPoint(w / 2 - s / 2, gh / 2 + s / 2);
        g.scale = s - 30;
    }
    return g;
}

// The first picture is drawn here, before SetCVProps can have been called, so it depends on
// LabSystem having an answer for null settings.
MappingPanel2D::MappingPanel2D(wxWindow* parent) : MappingPanel(parent), graphColour(CustomColor::Black)
{
    SetBackgroundColour(panelColour);
    const long style = wxTAB_TRAVERSAL | wxNO_BORDER;
    basePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    basePanel->SetBackgroundColour(graphColour);

    // The frame lines are background colour showing through 1-pixel sizer borders: outerPanel's
    // grey appears as a thin line round the black framePanel. Changing a border or a colour here
    // changes the visible frame.
    outerPanel = new wxPanel(basePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    outerPanel->SetBackgroundColour(panelColour);
    framePanel = new wxPanel(outerPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    framePanel->SetBackgroundColour(graphColour);
    graphPanel = new wxPanel(framePanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    graphPanel->Update();
    graphPanel->SetSize(kFirstWidth, kFirstHeight);
    graphBitmap = generate2DGraph(kFirstWidth, kFirstHeight, false);
    graphImage = new wxCustomGenericStaticBitmap(graphPanel, ID_GRAPH_IMAGE, graphBitmap, wxDefaultPosition,
                                                 wxDefaultSize, 0, "staticBitmap");
    graphImage->SetBitmap(graphBitmap);
    auto* frameSizer = new wxBoxSizer(wxHORIZONTAL);
    frameSizer->Add(graphPanel, 1, wxEXPAND | wxALL, 1);
    framePanel->SetSizer(frameSizer);
    auto* outerSizer = new wxBoxSizer(wxHORIZONTAL);
    outerSizer->Add(framePanel, 1, wxEXPAND | wxALL, 1);
    outerPanel->SetSizer(outerSizer);
    // The handler uses lLabel, which is still null here, so nothing that resizes graphPanel may
    // come between this line and the label's creation.
    graphPanel->Bind(wxEVT_SIZE, &MappingPanel2D::OnColorVolumeWindowSize, this);

    lLabel = new wxCustomLabel(basePanel, ID_L_LABEL, Tr("COLORVOLUME_DATA_L"), Fonts::font_labels_small);
    lSpin = new wxCustomSpinCtrl(basePanel, ID_L_SPIN, wxDefaultPosition, wxSize(75, 25), 0, 100, cutPercent,
                                 Fonts::font_normal_spinctrl, "%d");
    // Its own size only: the field's Fit would also fit its parent.
    lSpin->wxWindow::Fit();
    // Listens to the inner text field, so an edit can redraw the picture while the user is still
    // typing.
    lSpin->GetTextCtrl()->Bind(wxEVT_TEXT, &MappingPanel2D::OnLSpinTextChange, this);
    saveImageButton = new wxCustom2Button(basePanel, ID_SAVE_IMAGE_BUTTON, Tr("COLORVOLUME_SAVE_2D_IMAGE_BUTTON"),
                                          *wxBLACK, wxSize(112, 42));
    saveImageButton->Bind(wxEVT_LEFT_UP, &MappingPanel2D::OnSave2DImage, this);
    controlRow = new wxBoxSizer(wxHORIZONTAL);
    controlRow->AddSpacer(5);
    controlRow->Add(lLabel, 0, wxTOP, 11);
    controlRow->AddSpacer(5);
    controlRow->Add(lSpin, 0, wxTOP, 8);
    controlRow->AddStretchSpacer(1);
    controlRow->Add(saveImageButton, 0, wxRIGHT, 5);

    auto* baseSizer = new wxBoxSizer(wxVERTICAL);
    baseSizer->Add(outerPanel, 1, wxEXPAND | wxALL, 5);
    baseSizer->Add(controlRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    basePanel->SetSizer(baseSizer);
    auto* panelSizer = new wxBoxSizer(wxHORIZONTAL);
    panelSizer->Add(basePanel, 1, wxEXPAND | wxALL, 1);
    SetSizer(panelSizer);
}

// Nothing to free: wxWidgets deletes child windows with their parent and a sizer with its window,
// and the lists and frames are borrowed pointers.
MappingPanel2D::~MappingPanel2D() = default;

// Without settings the answer is Lab. AxisTextsOf relies on this, as it dereferences cvProps once
// the answer is false.
bool MappingPanel2D::LabSystem() const
{
    return cvProps == nullptr || cvProps->colorSystem.GetType() == ColorVolume::LAB;
}

void MappingPanel2D::Update2DGraph()
{
    if (measData != nullptr && cvProps != nullptr)
        redraw2DGraph();
}

void MappingPanel2D::updateColorSystem()
{
    lLabel->SetLabel(Tr(LabSystem() ? "COLORVOLUME_DATA_L" : "COLORVOLUME_DATA_Y"));
    Refresh();
    Update();
}

void MappingPanel2D::SetEnabled(bool enable)
{
    lSpin->Enable(enable);
    saveImageButton->SetEnabled(enable);
}

// Computes the outlines, then replaces the shown picture. The width comes from the parent frame
// and not from graphPanel: a frame 1200 wide gives (1200 - 288) * 0.37 = 337.44, so 337 pixels,
// and a frame narrower than 613 falls below the minimum of 120. The outlines are computed before
// that size test, so a later save finds current lists even when the picture on screen was not
// replaced.
void MappingPanel2D::redraw2DGraph()
{
    if (parentFrame == nullptr)
        return;
    const int width = TruncateToInt((parentFrame->GetSize().GetWidth() - 288) * 0.37);
    const int height = graphPanel->GetSize().GetHeight();

    double level = kLevelNotFixed;
    std::vector<Vector3<float>> points;
    bool drawOutlines = false;
    if (stdData != nullptr && cvProps != nullptr && drawData)
        drawOutlines = ComputeOutlines(*stdData, cutPercent, level, points, stdFootprint, stdCrossSection);
    // Emptied even when nothing is computed below, so measured outlines of an earlier run do not
    // linger in the lists.
    measCrossSection.clear();
    measFootprint.clear();
    // When this call runs, its result replaces the one for the reference list, so the measured
    // list decides whether outlines are drawn.
    if (measData != nullptr && cvProps != nullptr && drawData)
        drawOutlines = ComputeOutlines(*measData, cutPercent, level, points, measFootprint, measCrossSection);

    // Below the margins the drawing has no room: the last image stays.
    if (width < kMinImageWidth || height < kMinImageHeight)
        return;
    graphImage->SetBitmap(generate2DGraph(width, height, drawOutlines));
    graphPanel->Refresh();
    graphPanel->Update();
}

// Draws the graph area and the legend into bitmaps of their own and joins them, so graph content
// cannot spill into the legend strip. A 312 x 476 picture is a 312 x 420 graph with the legend
// placed at y = 420. The raised minimum height of 57 leaves the graph bitmap at least one pixel
// high.
wxBitmap MappingPanel2D::generate2DGraph(int width, int height, bool drawOutlines)
{
    // Never a bitmap below 1 x 1.
    const int w = std::max(width, 1);
    const int h = std::max(height, kLegendHeight + 1);
    const GraphLayout layout = LayoutOf(w, h, LabSystem());
    const int gh = layout.graphHeight;

    wxBitmap result(w, h, 24);
    wxBitmap graph(w, gh, 24);
    wxBitmap legend(w, kLegendHeight, 24);
    {
        // The block ends the DC's life and so releases the bitmap; a bitmap should not stay
        // selected in one DC while another draws it.
        wxMemoryDC dc(graph);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        DrawGrid(dc, layout);
        // Level 0 draws the footprints, 1 to 99 the cross-sections, and 100 leaves the grid empty.
        if (drawOutlines && cutPercent != 100) {
            const bool footprints = cutPercent == 0;
            DrawOutline(dc, footprints ? stdFootprint : stdCrossSection,
                        wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_LONG_DASH), layout);
            DrawOutline(dc, footprints ? measFootprint : measCrossSection,
                        wxPen(CustomColor::Cyan, 1, wxPENSTYLE_SOLID), layout);
        }
        DrawAxisTexts(dc, layout);
    }
    {
        wxMemoryDC dc(legend);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        DrawLegend(dc, w);
    }
    {
        wxMemoryDC dc(result);
        dc.DrawBitmap(graph, 0, 0);
        dc.DrawBitmap(legend, 0, gh);
    }
    return result;
}

void MappingPanel2D::DrawGrid(wxMemoryDC& dc, const GraphLayout& g) const
{
    const wxColour grey(127, 127, 127);
    const wxPen border(grey, 2, wxPENSTYLE_SOLID);
    const wxPen inner(grey, 1, wxPENSTYLE_DOT);
    for (int i = 0; i <= 10; ++i) {
        dc.SetPen(i == 0 || i == 10 ? border : inner);
        // Multiplying before dividing puts the last line exactly on the edge: with R = 96, i = 10
        // gives 1920 / 10 = 192, while 10 * (192 / 10) would stop at 190.
        const int step = i * 2 * g.R / 10;
        dc.DrawLine(g.left, g.top + step, g.right, g.top + step);
        dc.DrawLine(g.left + step, g.top, g.left + step, g.bottom);
    }
}

// Joins neighbouring points and, through the modulo, the last one back to the first, so the list
// must not repeat its first point to be closed. Fractions are dropped before the projection:
// coordinates given as raw chromaticities between 0 and 1 would collapse onto 0.
void MappingPanel2D::DrawOutline(wxMemoryDC& dc, const std::vector<Vector2>& outline, const wxPen& pen,
                                 const GraphLayout& g) const
{
    if (outline.size() < 2)
        return;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        wxPoint to(TruncateToInt(b.x), TruncateToInt(b.y));
        drawGraphPoints(dc, wxPoint(TruncateToInt(a.x), TruncateToInt(a.y)), to, pen, g.scale, g.origin);
    }
}

// The end values stand for the grid's edges and the middle value for its centre line, so they must
// agree with the scale the outlines are projected with. The boxes beside the vertical axis start
// 60 pixels left of the grid and are 58 wide, which ends the right-aligned numbers 2 pixels before
// it.
std::vector<MappingPanel2D::AxisText> MappingPanel2D::AxisTextsOf(const GraphLayout& g) const
{
    const bool lab = LabSystem();
    const double low = lab ? -150 : 0;
    const double high = lab ? 150 : 1;
    const double centre = lab ? 0 : 0.5;
    const char* verticalName = "COLORVOLUME_DATA_B";
    const char* horizontalName = "COLORVOLUME_DATA_A";
    if (!lab && cvProps->colorSystem.GetType() == ColorVolume::YXY) {
        verticalName = "COLORVOLUME_DATA_SY";
        horizontalName = "COLORVOLUME_DATA_SX";
    } else if (!lab) {
        verticalName = "COLORVOLUME_DATA_DV";
        horizontalName = "COLORVOLUME_DATA_DU";
    }
    const int d = lab ? 15 : 8;
    const int gh = g.graphHeight;
    const int side = 2 * g.R;
    const int top = wxALIGN_TOP;
    const int centred = wxALIGN_CENTRE_HORIZONTAL | top;
    const int right = wxALIGN_RIGHT | top;
    // One box serves both end values, one aligned left and one right, and overhangs the grid so
    // that they sit roughly under its corners. In Lab with left = 60 and R = 96 it runs from x =
    // 45 to 267, 15 pixels past either side.
    const wxRect ticks(g.left - d, g.bottom + 3, side + 2 * d + (lab ? 0 : 1), 100);
    return {
        {Tr(verticalName), 12, wxRect(g.left - 50, gh / 2 - 10, 0, 0), 0},
        {Tr(horizontalName), 12, wxRect(g.left, g.bottom + 30, side, 100), centred},
        {Tick(centre, 1), 8, wxRect(g.left - 60, gh / 2 - 7, 58, 60), right},
        {Tick(low, 1), 8, wxRect(g.left - 60, g.bottom - 12, 58, 60), right},
        {Tick(high, 1), 8, wxRect(g.left - 60, g.top - 8, 58, 60), right},
        {Tick(centre, 1), 8, wxRect(g.left, g.bottom + 3, side, 100), centred},
        {Tick(low, 1), 8, ticks, wxALIGN_LEFT | top},
        {Tick(high, 1), 8, ticks, right},
    };
}

void MappingPanel2D::DrawAxisTexts(wxMemoryDC& dc, const GraphLayout& layout) const
{
    dc.SetTextForeground(*wxWHITE);
    for (const AxisText& t : AxisTextsOf(layout)) {
        dc.SetFont(MakeGraphFont(t.fontSize));
        if (t.where.GetSize() == wxSize(0, 0))
            dc.DrawText(t.text, t.where.GetPosition());
        else
            dc.DrawLabel(t.text, t.where, t.alignment);
    }
}

// The dashes are four separate 6-pixel lines. At w = 312 they start at 204, 216, 228 and 240, and
// the last ends at 246, level with the end of the solid line below.
void MappingPanel2D::DrawLegend(wxMemoryDC& dc, int w) const
{
    dc.SetPen(wxPen(wxColour(255, 0, 0), 1, wxPENSTYLE_SOLID));
    for (int x = w - 108; x <= w - 72; x += 12)
        dc.DrawLine(x, 20, x + 6, 20);
    dc.SetTextForeground(*wxWHITE);
    dc.SetFont(MakeGraphFont(10));
    dc.DrawText(Tr("COLORVOLUME_DATA_STANDARD"), w - 58, 10);
    dc.DrawText(Tr("COLORVOLUME_DATA_RESULT"), w - 58, 30);
    dc.SetPen(wxPen(CustomColor::Cyan, 1, wxPENSTYLE_SOLID));
    dc.DrawLine(w - 108, 40, w - 66, 40);
}

// The level is stored before the redraw, which reads it from cutPercent. An edit that leaves the
// number unchanged, such as a leading zero, draws nothing.
void MappingPanel2D::OnLSpinTextChange(wxCommandEvent&)
{
    const int value = lSpin->GetValue();
    const int previous = cutPercent;
    cutPercent = value;
    if (value != previous && measData != nullptr && cvProps != nullptr)
        redraw2DGraph();
}

void MappingPanel2D::OnColorVolumeWindowSize(wxSizeEvent& event)
{
    // Skipping lets the sizer of the resized panel handle the event too.
    event.Skip();
    if (measData != nullptr && cvProps != nullptr)
        redraw2DGraph();
    lLabel->Refresh();
}

// Needs a parent frame; OnSave2DImage has checked it by its cast before calling.
bool MappingPanel2D::ChooseSavePath(wxString& path)
{
    Seams::FileRequest request;
    request.save = true;
    request.message = Tr("SAVE_IMG_TITLE");
    request.file = Tr("SAVE_IMG_DEFAULT_FILENAME_COLORVOLUME_COLOR_2D");
    request.wildcard = Tr("SAVE_IMG_FILE_FORMAT");
    FileUtils::FormatWildcard(request.wildcard);
    request.style = wxFD_OVERWRITE_PROMPT;
    parentFrame->SetChildWindowOpen(true);
    const bool chosen = ChooseImagePath(this, request, path);
    // Reset before the result is looked at, so a cancel clears the flag as well.
    parentFrame->SetChildWindowOpen(false);
    return chosen;
}

// Blocks until the box is closed, so the caller enables the window only after that.
void MappingPanel2D::ShowFormatCaution()
{
    wxCustomMessageBox box(this, Tr("MSG_ERR_IMG_FORMAT"), Tr("MSG_SAVE_GRAPH_TITLE"), IconType::Caution,
                           Tr("MSG_CONF_OK"), wxEmptyString, wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    box.ShowModal();
}

// Once the window has been disabled, each way out has to enable it again; a new early return needs
// the same call.
void MappingPanel2D::OnSave2DImage(wxMouseEvent&)
{
    // A release whose press did not begin on this button is ignored.
    if (!saveImageButton->IsPressedDown())
        return;
    saveImageButton->SetPressed(false);
    auto* window = dynamic_cast<FormColorVolume*>(parentFrame);
    if (window == nullptr)
        return;
    window->SetEnabled(false);
    wxString path;
    if (!ChooseSavePath(path)) {
        window->SetEnabled(true);
        return;
    }
    // The extension first and a check that writes nothing: a refused save
    // leaves an existing file as it was.
    const wxBitmapType format = ImageFileFormat(wxFileName(path).GetExt());
    if (format == wxBITMAP_TYPE_INVALID) {
        ShowFormatCaution();
        window->SetEnabled(true);
        return;
    }
    const wxSize size = graphPanel->GetSize();
    SaveFailure failure;
    // The picture is generated only if the path check passes, and whichever step fails fills in
    // the failure shown below. It is drawn anew at the panel's present size, which can differ from
    // the width used on screen.
    const bool saved = FileUtils::CanSaveToFile(path, false, &failure) &&
                       WriteImageFile(generate2DGraph(size.GetWidth(), size.GetHeight(), drawData).ConvertToImage(),
                                      path, format, &failure);
    if (!saved)
        parentFrame->DisplayErrorMessage(failure.Message(), Tr("SAVE_IMG_TITLE"));
    window->SetEnabled(true);
}

}  // namespace Chroma
