// The gamma window's exports: the result table to the clipboard or a CSV
// file, and either graph with its legend to the clipboard or an image file.
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include "core/FileUtils.h"
#include "export/DataManager.h"
#include "gamma/FormGamma.h"
#include "tabs/ListCommands.h"
#include "widgets/IconType.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomMessageBox.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

struct ZoomItems {
    int first;  // ids of 50, 100, 150, 200 %
};
// The index into this table and kZoomLabels is the distance of a menu id from the first id of its
// block, so both tables must keep the same order and length.
const double kZooms[4] = {50, 100, 150, 200};
const char* const kZoomLabels[4] = {"GRAPH_CONTEXT_50_PERCENT", "GRAPH_CONTEXT_100_PERCENT",
                                    "GRAPH_CONTEXT_150_PERCENT", "GRAPH_CONTEXT_200_PERCENT"};
// The four picture ids each open a block of four consecutive ids, one for each zoom: kClipBlack
// covers 6029 to 6032 and kClipWhite starts right behind it at 6033. A fifth zoom would make these
// two blocks collide, so the ids would have to move first.
constexpr int kClipBlack = 6029, kClipWhite = 6033, kClipTable = 6039, kFileTable = 6048, kFileBlack = 6054,
              kFileWhite = 6059;

// The menu is allocated here and goes to the parent that appends it as a submenu; that parent then
// deletes it.
wxMenu* ZoomMenu(int firstId)
{
    auto* menu = new wxMenu();
    for (int i = 0; i < 4; ++i)
        menu->Append(firstId + i, Tr(kZoomLabels[i]), wxString(), wxITEM_NORMAL);
    return menu;
}

}  // namespace

void FormGamma::ShowErrorMessage(wxString text, wxString title)
{
    wxCustomMessageBox box(this, text, title, IconType::Caution, Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190),
                           wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

// Must have run before the first right click, because OnImage_RightClick dereferences contextMenu
// without a check. It can run again to rebuild the menu, for instance with other translations.
void FormGamma::MakeContextMenu()
{
    auto* clipboardMenu = new wxMenu();
    clipboardMenu->Append(kClipTable, Tr("GRAPH_CONTEXT_DATA_EXCEL"), wxString(), wxITEM_NORMAL);
    clipboardMenu->AppendSubMenu(ZoomMenu(kClipBlack), Tr("GRAPH_CONTEXT_BLACK"));
    clipboardMenu->AppendSubMenu(ZoomMenu(kClipWhite), Tr("GRAPH_CONTEXT_WHITE"));
    auto* fileMenu = new wxMenu();
    fileMenu->Append(kFileTable, Tr("GRAPH_CONTEXT_DATA"), wxString(), wxITEM_NORMAL);
    fileMenu->AppendSubMenu(ZoomMenu(kFileBlack), Tr("GRAPH_CONTEXT_BLACK"));
    fileMenu->AppendSubMenu(ZoomMenu(kFileWhite), Tr("GRAPH_CONTEXT_WHITE"));
    // Deleting the old top menu takes its submenus with it; on the first call the pointer is null
    // and the delete does nothing.
    delete contextMenu;
    contextMenu = new wxMenu();
    contextMenu->AppendSubMenu(clipboardMenu, Tr("GRAPH_CONTEXT_CLIPBOARD"));
    contextMenu->AppendSubMenu(fileMenu, Tr("GRAPH_CONTEXT_FILE"));
    // One handler on the top menu: every item's command reaches it once.
    contextMenu->Bind(wxEVT_MENU, &FormGamma::OnMenu_Select, this);
}

// Both graphs share one menu, so the id of the clicked image has to be stored for toClip_img and
// toFile_img to know which graph to draw. A click from another id leaves the stored id as it was.
void FormGamma::OnImage_RightClick(wxMouseEvent& event)
{
    const int id = event.GetId();
    wxWindow* image = id == ID_IMAGE_GAMMA  ? static_cast<wxWindow*>(imageGamma)
                      : id == ID_IMAGE_DIFF ? static_cast<wxWindow*>(imageDiff)
                                            : nullptr;
    if (image == nullptr)
        return;
    // Kept here: the toolkit forgets the invoking window once the menu closes.
    menuImageId = id;
    // The mouse position is in screen coordinates, while the popup is placed relative to the
    // image.
    Seams::PopupMenu(image, *contextMenu, image->ScreenToClient(wxGetMousePosition()));
}

void FormGamma::OnMenu_Select(wxCommandEvent& event)
{
    const int id = event.GetId();
    // Valid only inside the range tests below, which keep the index between 0 and 3: id 6056 in
    // the block from 6054 gives index 2, a zoom of 150.
    const auto zoomOf = [](int id, int first) { return kZooms[id - first]; };
    if (id >= kClipBlack && id < kClipBlack + 4)
        toClip_img(true, zoomOf(id, kClipBlack));
    else if (id >= kClipWhite && id < kClipWhite + 4)
        toClip_img(false, zoomOf(id, kClipWhite));
    else if (id == kClipTable)
        toClip_CSV();
    else if (id == kFileTable)
        toFile_CSV();
    else if (id >= kFileBlack && id < kFileBlack + 4)
        toFile_img(true, zoomOf(id, kFileBlack));
    else if (id >= kFileWhite && id < kFileWhite + 4)
        toFile_img(false, zoomOf(id, kFileWhite));
}

// Looks at the curves held by the graph, not at the measured lists; one curve with points is
// enough for an export.
bool FormGamma::HasCurvePoints() const
{
    return !(gammaGraph->redValues.empty() && gammaGraph->greenValues.empty() && gammaGraph->blueValues.empty() &&
             gammaGraph->whiteValues.empty());
}

void FormGamma::ShowNoDataBox()
{
    wxCustomMessageBox box(this, Tr("MSG_ERR_NO_DATA"), Tr("MSG_TITLE_GAMMA_MEASUREMENT"), IconType::Caution,
                           Tr("MSG_CONF_OK"), wxString(), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
    ShowMessage(box);
}

// Without curve points the user gets the no-data box, with the buttons off while it is up.
// Otherwise the table is built from the graph's curves, the differences, the fitted gammas and the
// target.
void FormGamma::toClip_CSV()
{
    if (!HasCurvePoints()) {
        ButtonStatus(false);
        ShowNoDataBox();
        ButtonStatus(true);
        return;
    }
    // Tabs between the values let a spreadsheet split the pasted text into cells.
    wxString text = DataManager::PrepareGammaData(*gammaGraph, differences, gammaValues, targetGamma, false, "\t");
    // The clipboard is reached through the host, so a window that stands alone copies nothing.
    if (host == nullptr)
        return;
    host->AddToClipboardStringBuffer(text, true);
    host->SetClipboardTextData();
}

void FormGamma::toFile_CSV() { SaveTable(false); }

void FormGamma::OnSaveToCsvClick(wxMouseEvent& event)
{
    event.Skip();
    // Acts only when the button reads as pressed, and releases it before saving, so it is already
    // up while the file dialog is open.
    if (!btnSaveToCsv->IsPressedDown())
        return;
    btnSaveToCsv->SetPressed(false);
    SaveTable(true);
}

// Shared by the context menu, without the colour lists, and the save button, with them. The
// buttons go off first, so each way out (no data, a cancelled dialog, the end) has to turn them on
// again; a new early return needs the same call.
void FormGamma::SaveTable(bool withColourLists)
{
    ButtonStatus(false);
    if (!HasCurvePoints()) {
        ShowNoDataBox();
        ButtonStatus(true);
        return;
    }
    wxString wildcard = Tr("SAVE_GAMMA_FILE_FORMAT");
    FileUtils::FormatWildcard(wildcard);
    Seams::FileRequest request;
    request.save = true;
    request.message = Tr("SAVE_CSV_TITLE");
    request.file = Tr(withColourLists ? "SAVE_CSV_DEFAULT_FILENAME_GAMMA_COLOR" : "SAVE_CSV_DEFAULT_FILENAME_GAMMA");
    request.wildcard = wildcard;
    request.style = wxFD_OVERWRITE_PROMPT;
    // The flag covers just the time the chooser is open and is cleared before its answer is looked
    // at, so a cancel cannot leave it set.
    SetChildWindowOpen(true);
    wxString path;
    const bool chosen = Seams::ChooseFile(this, request, path);
    SetChildWindowOpen(false);
    if (!chosen) {
        ButtonStatus(true);
        return;
    }
    FileUtils::FormatExt(path, "csv");
    const wxString title = Tr("SAVE_CSV_TITLE");
    SaveFailure failure;
    ListSaveSteps steps;
    // The check and the writing step report into the same failure object, whose message is shown
    // below if the save does not succeed. The target is passed by reference, so the check may
    // alter it.
    steps.checkTarget = [&](wxString& target) { return FileUtils::CanSaveToFile(target, true, &failure); };
    // Runs the writer in place on the calling thread instead of handing it to another one.
    steps.runWriter = [](const std::function<bool()>& writer) { return writer(); };
    // The lists can be filled by a run's thread, so the writer works on copies taken one list at a
    // time, in the order red, green, blue, white.
    std::vector<std::vector<MX_SDK::ColorMeasureData>> lists;
    for (const auto& list : gammaData)
        lists.push_back(list.Copy());
    const ListSaveOutcome outcome = SaveListFile(
        path,
        [&](wxFile& file) {
            // A null pointer in place of the lists asks for the table without them.
            return DataManager::CsvSave(*gammaGraph, differences, withColourLists ? &lists : nullptr, gammaValues,
                                        targetGamma, &file);
        },
        steps, &failure);
    // A refused lock has a fixed text of its own; the other failures show the reason collected in
    // failure, and a successful save stays silent.
    if (outcome == ListSaveOutcome::LockRefused)
        ShowErrorMessage(Tr("MSG_ERR_PARALLEL_SAVING_ERROR"), title);
    else if (outcome != ListSaveOutcome::Saved)
        ShowErrorMessage(failure.Message(), title);
    ButtonStatus(true);
}

// Draws the graph afresh at the requested zoom and background instead of copying the picture on
// the screen, then adds the legend. Does nothing until a right click has stored the id of one of
// the two images.
void FormGamma::toClip_img(bool black, double zoom)
{
    if (menuImageId != ID_IMAGE_GAMMA && menuImageId != ID_IMAGE_DIFF)
        return;
    const wxColour background = black ? blackBgColor : whiteBgColor;
    wxBitmap composite;
    if (menuImageId == ID_IMAGE_GAMMA) {
        // With false the target curve is drawn as it stands and not recalculated.
        wxBitmap graph = DrawGammaCurve(background, zoom, false);
        composite = GetCombinedBitmap(gammaLegendPanel, graph, black);
    } else {
        wxBitmap graph = DrawDiffCurve(background, zoom);
        composite = GetDiffCombinedBitmap(gammaLegendPanel, graph);
    }
    if (host != nullptr)
        host->SetClipboardBitmapData(composite);
}

// Takes the same drawing path as toClip_img, but also picks a default file name for the graph and
// keeps the buttons off until the save has returned.
void FormGamma::toFile_img(bool black, double zoom)
{
    if (menuImageId != ID_IMAGE_GAMMA && menuImageId != ID_IMAGE_DIFF)
        return;
    const wxColour background = black ? blackBgColor : whiteBgColor;
    ButtonStatus(false);
    wxBitmap composite;
    wxString name;
    if (menuImageId == ID_IMAGE_GAMMA) {
        wxBitmap graph = DrawGammaCurve(background, zoom, false);
        composite = GetCombinedBitmap(gammaLegendPanel, graph, black);
        name = Tr("SAVE_IMG_DEFAULT_FILENAME_GAMMA_CURVE");
    } else {
        wxBitmap graph = DrawDiffCurve(background, zoom);
        composite = GetDiffCombinedBitmap(gammaLegendPanel, graph);
        name = Tr("SAVE_IMG_DEFAULT_FILENAME_GAMMA_DIFF");
    }
    DataManager::ImageSave(composite.ConvertToImage(), name, this);
    ButtonStatus(true);
}

}  // namespace Chroma
