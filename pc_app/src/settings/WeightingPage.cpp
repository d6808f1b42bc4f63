// The weighting-factor sub-tab: the original or a user profile, the preview
// of a file loaded into the instrument and the profile the instrument holds,
// each as gain and phase graphs; the file chooser and the load task.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "core/AppConfig.h"
#include "core/CatalogFormat.h"
#include "core/FileUtils.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "graphs/TrendGraph.h"
#include "settings/FormSetting.h"
#include "settings/SettingsHost.h"
#include "settings/WeightingPage.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/FormInfo.h"
#include "widgets/GuiStyle.h"
#include "widgets/RunAsyncAndYieldWhileWaiting.h"
#include "widgets/Seams.h"
#include "widgets/YieldEvents.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxModalWindowManager.h"
#include "widgets/wxOpenFileButton.h"

namespace Chroma {

namespace {

// GraphColumn and DrawWeightingGraphs both draw at this size, so a redrawn bitmap fits the place
// of the one it replaces.
constexpr int kGraphWidth = 568;
constexpr int kGraphHeight = 224;

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

wxStaticText* WfLabel(wxWindow* parent, const char* key)
{
    auto* label = new wxStaticText(parent, wxID_ANY, Tr(key), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    label->SetFont(Fonts::font_labels_wf);
    label->SetForegroundColour(*wxWHITE);
    return label;
}

wxPanel* BlackPanel(wxWindow* parent)
{
    auto* panel =
        new wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE, "panel");
    panel->SetBackgroundColour(*wxBLACK);
    panel->SetForegroundColour(*wxWHITE);
    return panel;
}

}  // namespace

// The load task: the file into the instrument, then its profile back.
bool WeightingPage::LoadWeightingFactorFile(MX_SDK::MXSDK* wrapper, const wxString& path,
                                            MX_SDK::WeightingFactorData& data)
{
    // The order is fixed: the file has to be in the instrument before its profile can be read
    // back, and the point count from the attributes sizes the data request. False does not mean an
    // unchanged instrument, since a read can fail after the file was accepted.
    if (wrapper->SetCustomFSF(path) != 0)
        return false;
    if (wrapper->GetFSFCustomAttribs(&data.startFrequency, &data.endFrequency, &data.step, &data.pointCount) != 0)
        return false;
    if (wrapper->GetFSFCustomData(data.pointCount, data.gain, data.phase) != 0)
        return false;
    // Set only after all three calls succeeded; on a failure data may be half filled, which is why
    // RunWeightingLoad passes a copy.
    data.flag = 1;
    data.filePath = path;
    return true;
}

// Builds two halves side by side, the preview on the left and the instrument's profile on the
// right, each with a path row above a graph column. The controls start without data;
// LoadWeightingFactorState and the load functions fill them.
WeightingPage::WeightingPage(FormSetting& frame, wxPanel* panel) : m_frame(frame)
{
    auto* mainPanel = BlackPanel(panel);
    auto* left = BlackPanel(mainPanel);
    auto* right = BlackPanel(mainPanel);

    auto* radioPanel = BlackPanel(left);
    wfOriginalRadio = new wxCustomRadioButton(radioPanel, 15021, Tr("SETTINGS_JEITA_ORIGINAL_RADIO"), wxDefaultPosition,
                                              wxDefaultSize, Tr("NAME_SETTINGS_WF_RADIO_DEFAULT"));
    wfUserRadio = new wxCustomRadioButton(radioPanel, 15022, Tr("SETTINGS_JEITA_USER_RADIO"), wxDefaultPosition,
                                          wxDefaultSize, Tr("NAME_SETTINGS_WF_RADIO_USER"));
    for (wxCustomRadioButton* radio : {wfOriginalRadio, wfUserRadio}) {
        radio->SetBackgroundColour(*wxBLACK);
        radio->SetForegroundColour(*wxWHITE);
        radio->Bind(wxEVT_RADIOBUTTON, &WeightingPage::OnJEITARdBtnClick, this);
    }
    // Each radio is told of the other, as the grouping is registered per button; OnJEITARdBtnClick
    // still clears the other one itself.
    wfOriginalRadio->AddToGroup(wfUserRadio);
    wfUserRadio->AddToGroup(wfOriginalRadio);
    auto* radioRow = new wxBoxSizer(wxHORIZONTAL);
    radioRow->Add(30, 1);
    radioRow->Add(wfOriginalRadio, 0, wxALIGN_CENTER_VERTICAL);
    radioRow->Add(15, 1);
    radioRow->Add(wfUserRadio, 0, wxALIGN_CENTER_VERTICAL);
    radioPanel->SetSizer(radioRow);

    auto* previewPanel = BlackPanel(left);
    wfPreviewPathText = new wxCustomTextCtrl(previewPanel, 15023, wxString(), wxDefaultPosition, wxSize(-1, 30),
                                             TEXT_STYLE_PATH, wxDefaultValidator, Fonts::font_text_default);
    wfLoadButton =
        new wxOpenFileButton(previewPanel, 15025, Tr("SETTINGS_JEITA_LOAD_BUTTON_LABEL"), *wxBLACK, wxSize(56, 42));
    // Bound to the mouse release and not to a button event, so the handler has to check the
    // pressed state and release the button itself.
    wfLoadButton->Bind(wxEVT_LEFT_UP, &WeightingPage::OnJEITALoadFileClick, this);
    auto* previewRow = new wxBoxSizer(wxHORIZONTAL);
    previewRow->Add(30, 1);
    previewRow->Add(WfLabel(previewPanel, "SETTINGS_WF_PREVIEW_DATA"), 0, wxALIGN_CENTER_VERTICAL);
    previewRow->Add(10, 1);
    previewRow->Add(wfPreviewPathText, 1, wxALIGN_CENTER_VERTICAL);
    previewRow->Add(7, 1);
    previewRow->Add(wfLoadButton, 0, wxALIGN_CENTER_VERTICAL);
    previewRow->Add(38, 1);
    previewPanel->SetSizer(previewRow);

    auto* previewGraphPanel = BlackPanel(left);
    wfPreviewGraphs = GraphColumn(previewGraphPanel, wfPreviewBitmaps);

    auto* leftSizer = new wxBoxSizer(wxVERTICAL);
    leftSizer->Add(radioPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    leftSizer->Add(previewPanel, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
    leftSizer->Add(previewGraphPanel, 0);
    left->SetSizer(leftSizer);

    auto* infoPanel = BlackPanel(right);
    auto* infoRow = new wxBoxSizer(wxHORIZONTAL);
    infoRow->Add(19, 1);
    infoRow->Add(WfLabel(infoPanel, "SETTINGS_WF_APPLY_INFO"), 0, wxTOP, 44);
    infoPanel->SetSizer(infoRow);

    auto* currentPanel = BlackPanel(right);
    wfCurrentPathText = new wxCustomTextCtrl(currentPanel, 15023, wxString(), wxDefaultPosition, wxSize(-1, 30),
                                             TEXT_STYLE_PATH_READONLY, wxDefaultValidator, Fonts::font_text_default);
    auto* currentRow = new wxBoxSizer(wxHORIZONTAL);
    currentRow->Add(19, 1);
    currentRow->Add(WfLabel(currentPanel, "SETTINGS_WF_SET_DATA"), 0, wxALIGN_CENTER_VERTICAL);
    currentRow->Add(10, 1);
    currentRow->Add(wfCurrentPathText, 1, wxTOP | wxBOTTOM, 18);
    currentRow->Add(25, 1);
    currentPanel->SetSizer(currentRow);

    auto* currentGraphPanel = BlackPanel(right);
    wfCurrentGraphs = GraphColumn(currentGraphPanel, wfCurrentBitmaps);

    auto* rightSizer = new wxBoxSizer(wxVERTICAL);
    rightSizer->Add(infoPanel, 1, wxEXPAND | wxRIGHT | wxTOP, 10);
    rightSizer->Add(currentPanel, 1, wxEXPAND | wxRIGHT | wxTOP, 10);
    rightSizer->Add(currentGraphPanel, 0);
    right->SetSizer(rightSizer);

    // A one-pixel line between the halves.
    auto* separator = new wxPanel(mainPanel, wxID_ANY, wxDefaultPosition, wxSize(1, 610));
    separator->SetBackgroundColour(CustomColor::CustomGray);
    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    // Equal proportions on both halves keep them the same width, with the separator in the middle.
    mainSizer->Add(left, 2, wxEXPAND);
    mainSizer->Add(12, 1);
    mainSizer->Add(separator, 0, wxTOP, 27);
    mainSizer->Add(12, 1);
    mainSizer->Add(right, 2, wxEXPAND);
    mainPanel->SetSizer(mainSizer);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(1, 10);
    sizer->Add(mainPanel, 0);
    sizer->AddStretchSpacer(1);
    panel->SetSizer(sizer);
}

// Fills the four slots in the order that ShowUserGraphs and DrawWeightingGraphs rely on: gain in 0
// and 1, phase in 2 and 3, with the user graph at the odd index of each pair. Slots 0 and 2 are
// drawn here once and not redrawn later.
wxBoxSizer* WeightingPage::GraphColumn(wxWindow* parent, std::array<wxCustomGenericStaticBitmap*, 4>& bitmaps)
{
    TrendGraph graph;
    std::vector<double> none;
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const wxBitmap drawn = i < 2 ? graph.Draw_Sensitivity(kGraphWidth, kGraphHeight, none, 0, 0, 0)
                                     : graph.Draw_Phase(kGraphWidth, kGraphHeight, none, 0, 0, 0);
        bitmaps[i] =
            new wxCustomGenericStaticBitmap(parent, 15026, drawn, wxDefaultPosition, wxDefaultSize, 0, "staticBitmap");
        column->Add(bitmaps[i], 1, wxEXPAND | wxTOP, 15);
    }
    bitmaps[1]->Bind(wxEVT_RIGHT_UP, &WeightingPage::OnJEITAGraphRightClick, this);
    // The column starts with the user graphs visible. The cast is needed because a plain 0 would
    // also match the overloads of Show that take a window or sizer pointer.
    column->Show(static_cast<size_t>(0), false);
    column->Show(static_cast<size_t>(2), false);
    parent->SetSizer(column);
    return column;
}

void WeightingPage::DrawWeightingGraphs(std::array<wxCustomGenericStaticBitmap*, 4>& bitmaps,
                                        MX_SDK::WeightingFactorData& data)
{
    TrendGraph graph;
    bitmaps[1]->SetBitmap(graph.Draw_Sensitivity(kGraphWidth, kGraphHeight, data.gain, data.startFrequency,
                                                 data.endFrequency, data.step));
    bitmaps[3]->SetBitmap(
        graph.Draw_Phase(kGraphWidth, kGraphHeight, data.phase, data.startFrequency, data.endFrequency, data.step));
}

// The current path field follows this switch too, although its graphs have their own in
// ToggleJEITADisplayCurrent.
void WeightingPage::ToggleJEITADisplay(bool on)
{
    wfPreviewPathText->Enable(on);
    wfCurrentPathText->Enable(on);
    wfLoadButton->SetEnabled(on);
    ShowUserGraphs(wfPreviewGraphs, on);
}

void WeightingPage::ToggleJEITADisplayCurrent(bool on) { ShowUserGraphs(wfCurrentGraphs, on); }

void WeightingPage::ShowUserGraphs(wxBoxSizer* graphs, bool user)
{
    // An item is shown when its oddness matches the choice: user shows 1 and 3 and hides 0 and 2,
    // original the reverse. Show alone does not move the items, so Layout has to follow.
    for (size_t i = 0; i < 4; ++i)
        graphs->Show(i, (i % 2 == 1) == user);
    graphs->Layout();
}

void WeightingPage::OnJEITARdBtnClick(wxCommandEvent& event)
{
    // Goes on only for the radio that has just been switched on; an event from one going off would
    // otherwise flip the page to the wrong profile.
    auto* source = dynamic_cast<wxCustomRadioButton*>(event.GetEventObject());
    if (source == nullptr || !source->GetValue())
        return;
    if (source == wfOriginalRadio) {
        wfUserRadio->SetValue(false);
        ToggleJEITADisplay(false);
        // This flag, not the radio's value, is what the confirm functions read, so it has to
        // change together with the radios. Only the original profile enables Apply here; for a
        // user profile the choice alone leaves that button as it was.
        wfUserSelected = false;
        if (!m_frame.GetApplyButton()->IsEnabled())
            m_frame.GetApplyButton()->SetEnabled(true);
    } else if (source == wfUserRadio) {
        wfOriginalRadio->SetValue(false);
        ToggleJEITADisplay(true);
        wfUserSelected = true;
    }
}

void WeightingPage::OnJEITAGraphRightClick(wxMouseEvent&)
{
    // Swallowed: a right click on a graph has no menu here.
}

// Splits the typed path into a start folder and a suggested file name for the chooser. An empty
// field skips the checks and leaves both empty; a path with an unusable folder ends in an error
// message before any chooser opens.
bool WeightingPage::GetJEITAFilePath(wxString& path)
{
    wxString folder, name;
    const wxString typed = wfPreviewPathText->GetValue();
    if (!typed.empty()) {
        wxFileName parsed(typed);
        // Without an extension or a trailing separator, wxFileName takes the last part for a file
        // name. It is read as a folder instead: /data/wf gives the folder /data/wf and no name,
        // while /data/wf.txt gives the folder /data and the name wf.txt. A file without an
        // extension is therefore treated as a folder too.
        if (!parsed.HasExt() && !typed.EndsWith(wxString(wxFileName::GetPathSeparator()))) {
            parsed = wxFileName::DirName(typed);
        }
        folder = parsed.GetPath();
        // A bare file name such as wf.txt has an empty folder and is refused here as well.
        if (folder.empty() || !wxFileName::DirExists(folder) || !wxFileName::IsDirReadable(folder)) {
            m_frame.ShowErrorMessage(Tr("MSG_SETTINGS_JEITA_ERR_INVALID_PATH"));
            return false;
        }
        if (parsed.HasName() || parsed.HasExt())
            name = parsed.GetFullName();
    }
    wxString wildcard = Tr("LOAD_SETTINGS_JEITA_FLICKER_FORMAT");
    FileUtils::FormatWildcard(wildcard);
    Seams::FileRequest request;
    request.message = Tr("LOAD_SETTINGS_JEITA_FLICKER_TITLE");
    request.folder = folder;
    request.file = name;
    request.wildcard = wildcard;
    request.style = wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR;
    // The window's buttons are off while the chooser is open and come back on whether or not a
    // file was chosen.
    m_frame.ButtonStatus(false, 0);
    const bool chosen = Seams::ChooseFile(&m_frame, request, path);
    m_frame.ButtonStatus(true, 0);
    return chosen;
}

bool WeightingPage::OpenFileSelectDialog()
{
    wxString path;
    // A cancelled chooser leaves the field as it was. On success the field carries the path
    // onward: the click handler reads it from there and gets no path from this function.
    if (!GetJEITAFilePath(path) || path.empty())
        return false;
    wfPreviewPathText->ChangeValue(path);
    wfPreviewPathText->SetInsertionPointEnd();
    return true;
}

// Runs the load on a worker while the GUI keeps handling events, so other handlers can run before
// this function returns. The buttons are therefore off and the child window is marked open during
// the wait, and both are put back on success and on failure.
bool WeightingPage::RunWeightingLoad(const wxString& path)
{
    FormInfo* info = new FormInfo(&m_frame, Tr("MSG_SETTINGS_LOADING_WF"), wxSTAY_ON_TOP, wxSize(350, 75), true);
    bool infoGone = false;
    // The information window may be destroyed during the wait. It reports that through this local
    // flag, so the pointer must not be used afterwards without testing the flag.
    info->SetClosedPtr(&infoGone);
    info->SetCloseProtection(true);
    m_frame.SetChildWindowOpen(true);
    info->SetLabel2(wxString());
    wxModalWindowManager::Add(info);
    m_frame.ButtonStatus(false, 0);
    info->Show();
    info->Update();
    // Lets the information window appear before the load begins.
    YieldEvents(YieldForm::Safe);

    MX_SDK::MXSDK* wrapper = m_frame.Sdk();
    // The worker writes into this copy, so a failed load leaves the page's profile untouched and
    // the GUI thread never reads a half-filled one.
    MX_SDK::WeightingFactorData loaded = loadedWeightingFactor;
    // Capturing the copy by reference holds only because the call waits for the worker's result
    // before the local goes out of scope; the path is captured by value. The task is a static
    // function, which keeps the page's controls out of its reach.
    const bool succeeded = RunAsyncAndYieldWhileWaiting(
        [wrapper, path, &loaded] { return LoadWeightingFactorFile(wrapper, path, loaded); });
    m_frame.ButtonStatus(true, 0);
    if (succeeded) {
        loadedWeightingFactor = loaded;
        DrawWeightingGraphs(wfPreviewBitmaps, loadedWeightingFactor);
    }
    // A disconnection may have closed every listed window meanwhile.
    if (!infoGone) {
        wxModalWindowManager::Remove(info);
        info->Destroy();
    }
    m_frame.SetChildWindowOpen(false);
    return succeeded;
}

void WeightingPage::JEITAAutoLoadFile()
{
    // Marked done before any check, so a start without a stored path, or one whose load fails,
    // counts as the one attempt too.
    Settings::IsWeightingFactorStartupDone = true;
    // Holds the stored path itself, despite the name; an empty one means there is nothing to load.
    // The path used below comes from the preview field, which has to be filled before this runs.
    if (Settings::IsWeightingFactorPath.empty())
        return;
    m_frame.ButtonStatus(false, 0);
    m_frame.EnableCloseButton(false);
    wfFileSelected = true;
    wfFileLoaded = false;
    const wxString path = wfPreviewPathText->GetValue();
    // 0 means that remote mode is gone. Buttons and close button stay off on this exit, as on the
    // same one in OnJEITALoadFileClick, where the main window closes this window.
    if (m_frame.Sdk()->CheckRemoteMode() == 0)
        return;
    // RunWeightingLoad switches the buttons off and on again, so the state is taken before it; the
    // failure branch uses it to put an Apply button that was off back to off.
    const bool applyWasOn = m_frame.GetApplyButton()->IsEnabled();
    wfFileLoaded = RunWeightingLoad(path);
    // A copy of the stored settings: the choice set in either branch takes effect only with the
    // SetSettingsWindowConfig call below.
    SettingsWindowConfig config = AppConfig::GetSettingsWindowConfig();
    if (wfFileLoaded) {
        // The load was not started from a radio, so the radios, the flag and the display are
        // brought to the user profile by hand, as OnJEITARdBtnClick would do.
        wfUserRadio->SetValue(true);
        wfOriginalRadio->SetValue(false);
        wfUserSelected = true;
        ToggleJEITADisplay(true);
        if (!m_frame.GetApplyButton()->IsEnabled()) {
            m_frame.applyWasEnabled = true;
            settingsApplied = false;
        }
        config.SetWeightingFactorSetting("USER");
    } else {
        m_frame.ShowErrorMessage(Tr("MSG_SETTINGS_LOADING_WF_FAIL"));
        // The stored choice falls back to the original profile, while the radios stay as they are.
        // The waveform tab's weighting sensitivity is reset as well, provided there is a main
        // window.
        config.SetWeightingFactorSetting("DEFAULT");
        if (!applyWasOn) {
            m_frame.GetApplyButton()->SetEnabled(false);
            m_frame.applyWasEnabled = false;
        }
        if (SettingsHost* main = m_frame.MainWindow())
            main->waveformTab().ResetWaveformSensitivityWF();
    }
    AppConfig::SetSettingsWindowConfig(config);
    m_frame.ButtonStatus(true, 0);
    m_frame.EnableCloseButton(true);
}

void WeightingPage::OnJEITALoadFileClick(wxMouseEvent& event)
{
    // A release without a preceding press on this button is passed on and starts nothing.
    if (!wfLoadButton->IsPressedDown()) {
        event.Skip();
        return;
    }
    // The event is not skipped from here on, so the button's pressed look has to be ended by hand.
    wfLoadButton->SetPressed(false);
    m_frame.ButtonStatus(false, 0);
    m_frame.EnableCloseButton(false);
    if (!OpenFileSelectDialog()) {
        m_frame.ButtonStatus(true, 0);
        m_frame.EnableCloseButton(true);
        return;
    }
    // Set before the load, so that a failure stays visible as attempted but not loaded. The
    // confirm functions treat that state differently from no attempt at all, for which both flags
    // are false.
    wfFileSelected = true;
    wfFileLoaded = false;
    const wxString path = wfPreviewPathText->GetValue();
    // Gone from remote mode: the wrapper has told the main window, which
    // closes this window.
    if (m_frame.Sdk()->CheckRemoteMode() == 0)
        return;

    wfFileLoaded = RunWeightingLoad(path);
    if (!wfFileLoaded) {
        // RunWeightingLoad has already switched the buttons on again, so they go off once more
        // while the message is open. Unlike the start-up load, a failure here does not touch the
        // stored choice.
        m_frame.ButtonStatus(false, 0);
        m_frame.ShowErrorMessage(Tr("MSG_SETTINGS_JEITA_ERR_SDK_SET_FLICKER_DATA"));
        m_frame.ButtonStatus(true, 0);
    } else if (!m_frame.GetApplyButton()->IsEnabled()) {
        m_frame.applyWasEnabled = true;
        // The file just loaded is in the instrument but not applied yet; ConfirmJEITASettings uses
        // this to decide whether a close has something to undo.
        settingsApplied = false;
    }
    m_frame.ButtonStatus(true, 0);
    m_frame.EnableCloseButton(true);
}

// Three outcomes: the instrument uses the original profile, it uses a user profile that is read
// back and drawn, or a call fails and is reported. After a failure the radios and graphs stay as
// they were.
void WeightingPage::LoadWeightingFactorState()
{
    bool custom = false;
    const int code = m_frame.Sdk()->IsFSFCustom(&custom);
    // A failed query counts as no user profile, so a later close will not try to restore one.
    wfCustomOnDevice = code == 0 && custom;
    if (code == 0 && !custom) {
        loadedWeightingFactor.flag = 0;
        wfOriginalRadio->SetValue(true);
        ToggleJEITADisplay(false);
        ToggleJEITADisplayCurrent(false);
        wfCurrentPathText->ChangeValue(wxString());
        wfCurrentPathText->Enable(false);
        return;
    }
    MX_SDK::WeightingFactorData& current = currentWeightingFactor;
    // Evaluated left to right, stopping at the first failure: nothing is read after a failed
    // query, and the data request needs the point count that the attributes call has just stored.
    if (code != 0 ||
        m_frame.Sdk()->GetFSFCustomAttribs(&current.startFrequency, &current.endFrequency, &current.step,
                                           &current.pointCount) != 0 ||
        m_frame.Sdk()->GetFSFCustomData(current.pointCount, current.gain, current.phase) != 0) {
        m_frame.ShowErrorMessage(Tr("MSG_SETTINGS_JEITA_ERR_SDK_GET_FLICKER_DATA"));
        return;
    }
    loadedWeightingFactor.flag = 1;
    wfUserRadio->SetValue(true);
    ToggleJEITADisplayCurrent(true);
    ToggleJEITADisplay(true);
    // No file has been loaded in this window yet, so the preview starts with the instrument's own
    // profile and both halves show the same curves.
    DrawWeightingGraphs(wfPreviewBitmaps, current);
    DrawWeightingGraphs(wfCurrentBitmaps, current);
    loadedWeightingFactor.startFrequency = current.startFrequency;
    loadedWeightingFactor.endFrequency = current.endFrequency;
    loadedWeightingFactor.step = current.step;
    loadedWeightingFactor.pointCount = current.pointCount;
    loadedWeightingFactor.gain = current.gain;
    // The calls above deliver only numbers, so the path shown for the current profile is taken
    // from the preview field.
    wfCurrentPathText->ChangeValue(wfPreviewPathText->GetValue());
    wfCurrentPathText->Enable(true);
}

void WeightingPage::ShowOriginalProfile()
{
    // Both tables go: the phase curve of the old user profile is not the
    // original one's.
    currentWeightingFactor.gain.clear();
    currentWeightingFactor.phase.clear();
    currentWeightingFactor.startFrequency = currentWeightingFactor.endFrequency = currentWeightingFactor.step = 0;
    // With empty tables and a zero range, the user graphs are drawn with the same arguments that
    // GraphColumn used at the start. Which graphs are visible does not change.
    DrawWeightingGraphs(wfPreviewBitmaps, currentWeightingFactor);
    DrawWeightingGraphs(wfCurrentBitmaps, currentWeightingFactor);
}

void WeightingPage::ButtonStatus(bool enable)
{
    // With the original profile selected, the path field and the load button are already off
    // through ToggleJEITADisplay and must stay off when the window enables its controls again.
    if (wfUserRadio->GetValue()) {
        wfPreviewPathText->Enable(enable);
        wfLoadButton->SetEnabled(enable);
    }
    wfOriginalRadio->Enable(enable);
    wfUserRadio->Enable(enable);
}

void WeightingPage::RelabelOriginalWeighting(bool vesa)
{
    wfOriginalRadio->SetLabel(Tr(vesa ? "SETTINGS_JEITA_ORIGINAL_RADIO_VESA" : "SETTINGS_JEITA_ORIGINAL_RADIO"));
    wfOriginalRadio->Refresh();
}

}  // namespace Chroma
