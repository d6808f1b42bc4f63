// The colour-volume window: construction, layout, enabling, the reference
// standard, the colour patch window, closing and destruction.
#include "colourvolume/FormColorVolume.h"

#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "colourvolume/MappingPanel2D.h"
#include "colourvolume/MappingPanel3D.h"
#include "core/FileUtils.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "widgets/FormColorWnd.h"
#include "widgets/Seams.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxGridPanel.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return wxGetTranslation(key); }

constexpr int kAnswerNo = 16;
constexpr int kAnswerOther = 5101;

}  // namespace

FormColorVolume::FormColorVolume(SubWindowHost* mainWindow, MX_SDK::MXSDK* wrapper,
                                 ResultList<MX_SDK::ColorVolumeMeasureData>& list)
    : wxModalWindow(mainWindow != nullptr ? mainWindow->HostWindow() : nullptr, wxID_ANY, Tr("COLORVOLUME_TITLE"),
                    wxDefaultPosition, wxSize(1135, 650),
                    wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMAXIMIZE_BOX | wxCLOSE_BOX | wxCLIP_CHILDREN |
                        wxFRAME_FLOAT_ON_PARENT,
                    "modalwindow"),
      wxThreadHelper(wxTHREAD_JOINABLE),
      points(list),
      sdk(wrapper),
      host(mainWindow)
{
    // The views start empty: what an earlier window's run left is not this
    // window's.
    points.Clear();
    // GetStandard uses the selected index directly as a StandardType, so the built-in names have
    // to stand in the order of that enum, with the user-defined entry after them.
    standardNames = {Tr("COLORVOLUME_REFERENCE_BT2020"), Tr("COLORVOLUME_REFERENCE_BT709"),
                     Tr("COLORVOLUME_REFERENCE_DCIP3"), Tr("COLORVOLUME_REFERENCE_USER_DEFINED")};
    colorSystemNames = {Tr("COLORVOLUME_COLOR_SYSTEM_LAB"), Tr("COLORVOLUME_COLOR_SYSTEM_YXY"),
                        Tr("COLORVOLUME_COLOR_SYSTEM_YUV")};
    whitePointNames = {Tr("COLORVOLUME_WHITE_POINT_D50"), Tr("COLORVOLUME_WHITE_POINT_D65")};
    normalizationNames = {Tr("COLORVOLUME_NORMALIZATION_RELATIVE"), Tr("COLORVOLUME_NORMALIZATION_USER_DEFINED")};
    if (host != nullptr)
        luminanceUnit = host->GetLuminanceUnit();
    SetMinSize(wxSize(1135, 650));
    // The controls have to exist before GetStandard reads the standard's choice, and the standard
    // has to be set before the recalculation and the first drawing.
    InitializeComponent(this);
    SetMessageBoxLastPositionStorage(Settings::PositionColorVolumeMessageBox);
    GetStandard();
    RecalculateStandardData();
    UpdateGraph();
    // Bound only after the set-up, so these handlers do not run on a half-built window.
    Bind(wxEVT_THREAD, &FormColorVolume::OnMeasThreadUpdate, this);
    Bind(wxEVT_CLOSE_WINDOW, &FormColorVolume::OnClose, this);
    Bind(wxEVT_SIZE, &FormColorVolume::OnColorVolumeWindowSize, this);
}

// wxThreadHelper's own destructor would kill a live thread after the
// members it uses are gone: stop and join it here first.
FormColorVolume::~FormColorVolume()
{
    // The thread is joined before the colour window goes and before any member is destroyed.
    // Dismissing the window here also saves its position and size if no close event came first.
    StopAndJoinThread();
    if (colorWindow != nullptr)
        DismissColorWindow();
}

void FormColorVolume::InitializeComponent(wxWindow* parent)
{
    const long style = wxTAB_TRAVERSAL | wxNO_BORDER;
    mainPanel = new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    mainPanel->SetBackgroundColour(wxColour(50, 50, 50));
    contentPanel = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    contentPanel->SetBackgroundColour(*wxBLACK);
    contentPanel->SetForegroundColour(*wxWHITE);
    mainSizer = new wxBoxSizer(wxVERTICAL);
    contentSizer = new wxBoxSizer(wxVERTICAL);
    panelRowSizer = new wxBoxSizer(wxHORIZONTAL);

    settingsPanel = new wxPanel(contentPanel, wxID_ANY, wxDefaultPosition, wxDefaultSize, style);
    InitializeSettings(settingsPanel);

    mapping3D = new MappingPanel3D(contentPanel);
    mapping3D->SetData(measData);
    mapping3D->SetStdData(stdData);
    mapping3D->SetCVProps(cvProps);
    mapping3D->SetParentFrame(*this);
    mapping2D = new MappingPanel2D(contentPanel);
    mapping2D->SetData(measData);
    mapping2D->SetStdData(stdData);
    mapping2D->SetCVProps(cvProps);
    mapping2D->SetParentFrame(*this);
    mapping2D->SetParentPanel(*contentPanel);

    auto* closePanel = new wxGridPanel(contentPanel, wxID_ANY, wxDefaultPosition, wxSize(60, 60));
    InitializeClosePanel(closePanel, false);

    // The settings panel keeps its own width, and the two views share the remaining width 3 to 2:
    // of 1000 spare pixels about 600 go to the 3-D view and 400 to the 2-D view.
    panelRowSizer->Add(settingsPanel, 0, wxEXPAND | wxALL, 5);
    panelRowSizer->Add(mapping3D, 3, wxEXPAND | wxALL, 5);
    panelRowSizer->Add(mapping2D, 2, wxEXPAND | wxALL, 5);
    contentSizer->Add(panelRowSizer, 1, wxEXPAND);
    contentSizer->Add(closePanel, 0, wxEXPAND);
    contentPanel->SetSizer(contentSizer);
    // The 1-pixel border lets the grey of mainPanel show as a frame around the black content.
    mainSizer->Add(contentPanel, 1, wxEXPAND | wxALL, 1);
    mainPanel->SetSizer(mainSizer);
    Centre(wxBOTH);
}

void FormColorVolume::OnColorVolumeWindowSize(wxSizeEvent& event)
{
    if (mapping2D != nullptr)
        mapping2D->Update2DGraph();
    // Passes the event on, so that wxWidgets still lays out the frame's contents for the new size.
    event.Skip();
}

// Locks or releases the window as a whole, for example around a dialog. Controls that need the
// instrument are released only while a device is connected, so calling this with true does not
// enable everything.
void FormColorVolume::ButtonStatus(bool enable)
{
    for (wxChoice* choice : {standardChoice, whitePointChoice, colorSystemChoice, normalizationChoice})
        choice->Enable(enable);
    EnableNormControls(enable);
    const bool connected = sdk != nullptr && sdk->isDeviceConnected();
    patternChoice->Enable(connected && enable);
    delayText->Enable(connected && enable);
    measureButton->SetEnabled(connected && enable);
    // While the colour window is open, its own close button follows the lock and the button that
    // opens it is left alone, having been disabled on opening.
    if (!connected)
        colorWindowButton->SetEnabled(false);
    else if (ColorWindowOpen())
        colorWindow->EnableCloseButton(enable);
    else
        colorWindowButton->SetEnabled(enable);
    mapping3D->SetEnabled(enable);
    mapping2D->SetEnabled(enable);
    EnableCloseButton(enable);
}

// Returns true when the selected standard itself was applied, false when an earlier one had to
// stand in. A built-in entry applies at once; any other entry asks for a file.
bool FormColorVolume::GetStandard()
{
    const int selection = standardChoice->GetSelection();
    if (selection >= ColorVolume::BT2020 && selection <= ColorVolume::DCI_P3) {
        userStandardLoaded = false;
        // Remembers only built-in standards, so the fallback below never needs a file.
        prevStandard = selection;
        cvProps.standard.SetType(static_cast<ColorVolume::StandardType>(selection));
        return true;
    }
    if (GetUserStandard()) {
        userStandardLoaded = true;
        // Kept as a full copy, since a cancelled or failed load later on has to bring back the
        // standard's data and not just its type.
        lastUserStandard = cvProps.standard;
        return true;
    }
    if (lastUserStandard.has_value()) {
        // The user standard loaded last stays in force under its entry.
        cvProps.standard = *lastUserStandard;
        userStandardLoaded = true;
        RecalculateStandardData();
        UpdateGraph();
        return false;
    }
    // No user standard has ever been loaded, so the selection goes back to the last built-in entry
    // and the type is set to match it.
    standardChoice->SetSelection(prevStandard);
    cvProps.standard.SetType(static_cast<ColorVolume::StandardType>(prevStandard));
    return false;
}

// Asks for a file and loads it. The controls are locked meanwhile and released on each way out,
// whether the user cancels, the load fails or it succeeds.
bool FormColorVolume::GetUserStandard()
{
    ButtonStatus(false);
    wxString wildcard = Tr("LOAD_COLORVOLUME_STANDARD_FORMAT");
    FileUtils::FormatWildcard(wildcard);
    Seams::FileRequest request;
    request.message = Tr("LOAD_TXT_TITLE");
    request.wildcard = wildcard;
    request.style = wxFD_FILE_MUST_EXIST;
    wxString path;
    // Set only around the file dialog and reset before the result is looked at, so a cancel cannot
    // leave the flag set.
    SetChildWindowOpen(true);
    const bool chosen = Seams::ChooseFile(this, request, path);
    SetChildWindowOpen(false);
    if (!chosen) {
        ButtonStatus(true);
        return false;
    }
    // Loaded into a copy first, so that the type becomes USER only with
    // the file's data.
    ColorVolume::Standard loaded = cvProps.standard;
    loaded.SetType(ColorVolume::USER);
    const bool ok = loaded.LoadUserDefinedFile(path);
    if (ok)
        cvProps.standard = loaded;
    else
        DisplayErrorMessage(Tr("MSG_ERR_COLORVOLUME_STANDARD_INVALID"), Tr("COLORVOLUME_DIALOG_TITLE"));
    ButtonStatus(true);
    return ok;
}

void FormColorVolume::OnColorWindowOpenButtonClick(wxMouseEvent&)
{
    if (!colorWindowButton->IsPressedDown())
        return;
    // Releases the button before the next test, so it does not stay down when a window is already
    // open.
    colorWindowButton->SetPressed(false);
    if (ColorWindowOpen())
        return;
    const wxPoint remembered = Settings::PositionColorVolumeColorWindow;
    const wxSize rememberedSize = Settings::SizeColorVolumeColorWindow;
    const int style = wxDEFAULT_FRAME_STYLE | wxCLIP_CHILDREN | wxSTAY_ON_TOP;
    colorWindow = new FormColorWnd(this, Tr("COLOR_TITLE"), wxSize(690, 548), style);
    // The close event comes to this window's handler, which does not skip it. The colour window is
    // therefore destroyed by DismissColorWindow and not by the default handling.
    colorWindow->Bind(wxEVT_CLOSE_WINDOW, &FormColorVolume::OnColorWndClose, this);
    colorWindow->SetWindowStyle(style);
    wxPoint position = remembered;
    // The default position means that none has been remembered, so a usable one is looked up.
    if (remembered == wxDefaultPosition)
        Settings::GetUsableTopLeftPoint(&position);
    colorWindow->Move(position);
    colorWindow->SetSize(rememberedSize);
    colorWindow->Display();
    // Stays disabled while the colour window is open; OnColorWndClose enables it again if a device
    // is connected.
    colorWindowButton->SetEnabled(false);
}

// Requires an open window. The geometry is read before Destroy, and the pointer is cleared so that
// later tests see no window. Destroy defers the deletion of a top-level window, so this can be
// called from that window's own close handler.
void FormColorVolume::DismissColorWindow()
{
    Settings::PositionColorVolumeColorWindow = colorWindow->GetPosition();
    Settings::SizeColorVolumeColorWindow = colorWindow->GetSize();
    colorWindow->Destroy();
    colorWindow = nullptr;
}

void FormColorVolume::OnColorWndClose(wxCloseEvent&)
{
    if (colorWindow == nullptr)
        return;
    DismissColorWindow();
    if (sdk != nullptr && sdk->isDeviceConnected())
        colorWindowButton->SetEnabled(true);
}

// A joinable thread that has ended keeps its object, so a non-null pointer alone does not mean
// that a run is active.
bool FormColorVolume::ThreadAlive()
{
    wxThread* thread = GetThread();
    return thread != nullptr && thread->IsAlive();
}

void FormColorVolume::StopAndJoinThread()
{
    wxThread* thread = GetThread();
    // A joinable thread may be waited for only once, and GetThread can still return one that has
    // been joined. joinedThread makes a second call, such as the destructor's after OnClose, do
    // nothing.
    if (thread == nullptr || thread == joinedThread)
        return;
    // Ends the run's wait for the next colour to be shown.
    colorReady = true;
    // Delete asks a live thread to end and waits for it; one that has already ended only needs the
    // join. The blocking wait dispatches no events, so no other handler runs in between, and a
    // measurement under way holds up the GUI until it returns.
    if (thread->IsAlive())
        thread->Delete(nullptr, wxTHREAD_WAIT_BLOCK);
    else
        thread->Wait();
    joinedThread = thread;
}

void FormColorVolume::OnClose(wxCloseEvent& event)
{
    // A waiting thread would never end on a plain join: refuse what can be
    // refused, stop the rest first.
    if (isMeasuring || ThreadAlive()) {
        if (event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    // A live thread gets here only when the close cannot be refused; otherwise this joins a
    // finished one.
    StopAndJoinThread();
    // The question is put only if there is data to lose and the answer can still stop the close.
    if (!measData.empty() && event.CanVeto()) {
        ButtonStatus(false);
        wxCustomMessageBox box(this, Tr("MSG_MEASUREMENT_CLOSE_COLORVOLUME_MODE"),
                               Tr("MSG_TITLE_COLORVOLUME_MEASUREMENT"), IconType::Warning, Tr("MSG_CONF_YES"),
                               Tr("MSG_CONF_NO"), wxSize(400, 190), wxCAPTION | wxSTAY_ON_TOP);
        if (Settings::PositionColorVolumeMessageBox != wxDefaultPosition)
            box.Move(Settings::PositionColorVolumeMessageBox);
        const int answer = ShowMessage(box);
        // Saved before the answer is examined, so the box's position is remembered whether or not
        // the window closes.
        Settings::PositionColorVolumeMessageBox = box.GetPosition();
        ButtonStatus(true);
        // Either of these answers keeps the window and its data; any other result lets the close
        // go on.
        if (answer == kAnswerNo || answer == kAnswerOther) {
            event.Veto();
            return;
        }
    }
    if (colorWindow != nullptr)
        DismissColorWindow();
    // The window is only hidden here. The event is not skipped, so the default handling does not
    // destroy it either.
    Show(false);
}

// Despite the name, the close can be refused: false allows a veto, so a running measurement or the
// user's answer can keep the window open. The result is then false.
bool FormColorVolume::ForceCloseWindow() { return Close(false); }

// Returns the settings with a user-defined normalisation value in cd/m2. When the unit calls for
// it, the value is converted from foot-lamberts, so 100 becomes about 343. Only the copy is
// scaled, so repeated calls do not multiply the stored value again.
ColorVolume::ColorVolumeProperty FormColorVolume::TristimulusProperty() const
{
    ColorVolume::ColorVolumeProperty property = cvProps;
    if (luminanceUnit == 0 && property.normType == 1)
        property.normValue *= kFootLambertToCdm2;
    return property;
}

}  // namespace Chroma
