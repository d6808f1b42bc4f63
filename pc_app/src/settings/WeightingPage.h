// The settings window's weighting-factor page: the original or a user
// profile of the flicker weighting, a user file loaded into the instrument
// and its gain and phase graphs beside the profile the instrument uses.
// The page owns its controls, the two profiles, the load flags and the
// questions that reconcile them with the instrument; the window (its frame)
// applies them with the other pages.
//
// GUI thread only; the file's load runs on a worker that touches no
// window.
#pragma once

#include <array>

#include <wx/event.h>
#include <wx/string.h>

#include "core/WaveformData.h"

class wxBoxSizer;
class wxCustomGenericStaticBitmap;
class wxCustomRadioButton;
class wxCustomTextCtrl;
class wxOpenFileButton;
class wxPanel;
class wxWindow;

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class FormSetting;

class WeightingPage : public wxEvtHandler {
public:
    // Builds the page's controls in panel.
    WeightingPage(FormSetting& frame, wxPanel* panel);
    WeightingPage(const WeightingPage&) = delete;
    WeightingPage& operator=(const WeightingPage&) = delete;

    void OnJEITARdBtnClick(wxCommandEvent& event);
    void OnJEITALoadFileClick(wxMouseEvent& event);
    void OnJEITAGraphRightClick(wxMouseEvent& event);
    // The preview's path field, load button and user graphs (on) or the
    // original profile's graphs; the current pair shown likewise.
    void ToggleJEITADisplay(bool on);
    void ToggleJEITADisplayCurrent(bool on);
    // The chooser for a weighting-factor file, starting in the folder the
    // preview path names; false without a file (an unusable folder is
    // said so and asks nothing).
    bool GetJEITAFilePath(wxString& path);
    bool OpenFileSelectDialog();
    // The worker task: the file into the instrument as its user profile,
    // then the profile read back into data; true when all three succeeded.
    static bool LoadWeightingFactorFile(MX_SDK::MXSDK* wrapper, const wxString& path,
                                        MX_SDK::WeightingFactorData& data);
    // The start-up load of the stored user file, once per process, when the
    // page is first shown.
    void JEITAAutoLoadFile();
    // The information window and the load task; on success the preview
    // graphs show the file.
    bool RunWeightingLoad(const wxString& path);
    // The instrument's profile into the page (part of the load).
    void LoadWeightingFactorState();
    // The original radio's label under VESA or JEITA.
    void RelabelOriginalWeighting(bool vesa);
    // After an apply of the original profile: no user tables are left to
    // show.
    void ShowOriginalProfile();
    // The window's enabling rules for the page's controls.
    void ButtonStatus(bool enable);
    wxCustomRadioButton* GetWfRadio(bool user) const { return user ? wfUserRadio : wfOriginalRadio; }
    wxCustomTextCtrl* GetWfPreviewPathText() const { return wfPreviewPathText; }
    wxOpenFileButton* GetWfLoadButton() const { return wfLoadButton; }
    wxBoxSizer* GetWfGraphs(bool preview) const { return preview ? wfPreviewGraphs : wfCurrentGraphs; }
    const MX_SDK::WeightingFactorData& GetLoadedWeightingFactor() const { return loadedWeightingFactor; }

    // The weighting-factor flags. wfFileSelected: a load was attempted in
    // this window (the logic's "file loaded"); wfFileLoaded: that load
    // succeeded (the logic's "load succeeded"); settingsApplied: the file
    // shown has been applied (one member for the page's "file applied").
    bool wfUserSelected = false;
    bool wfFileSelected = false;
    bool wfFileLoaded = false;
    bool settingsApplied = false;
    // The instrument used a user profile when the settings were loaded.
    bool wfCustomOnDevice = false;
    // The profile the instrument used when the window loaded, put back by a
    // close without an apply; and the one the window would apply.
    MX_SDK::WeightingFactorData currentWeightingFactor;
    MX_SDK::WeightingFactorData loadedWeightingFactor;
    // The file of the last apply (empty for the original profile), and the
    // user's agreement to go back to it.
    wxString wfAppliedPath;
    bool wfRevertConfirmed = false;

    // ---- reconciling with the instrument (WeightingPageConfirm.cpp) ----
    // Before an apply: the user profile chosen without a file loaded asks
    // first; the original profile is selected in the instrument at once.
    bool ConfirmWeightingFactorChoice();
    // Reconciles the instrument's weighting factor on a close without an
    // apply; false keeps the window open.
    bool ConfirmJEITASettings();
    // The profile the instrument used at load back into it; a refusal is
    // said.
    bool RestoreDeviceWeightingFactor();

private:
    // Each graph column holds the original gain, user gain, original phase
    // and user phase graphs.
    wxBoxSizer* GraphColumn(wxWindow* parent, std::array<wxCustomGenericStaticBitmap*, 4>& bitmaps);
    // Items 1 and 3 (user gain and phase) from the profile.
    static void DrawWeightingGraphs(std::array<wxCustomGenericStaticBitmap*, 4>& bitmaps,
                                    MX_SDK::WeightingFactorData& data);
    static void ShowUserGraphs(wxBoxSizer* graphs, bool user);

    FormSetting& m_frame;
    wxCustomRadioButton* wfOriginalRadio = nullptr;
    wxCustomRadioButton* wfUserRadio = nullptr;
    wxCustomTextCtrl* wfPreviewPathText = nullptr;
    wxOpenFileButton* wfLoadButton = nullptr;
    wxCustomTextCtrl* wfCurrentPathText = nullptr;
    wxBoxSizer* wfPreviewGraphs = nullptr;
    wxBoxSizer* wfCurrentGraphs = nullptr;
    std::array<wxCustomGenericStaticBitmap*, 4> wfPreviewBitmaps{};
    std::array<wxCustomGenericStaticBitmap*, 4> wfCurrentBitmaps{};
};

}  // namespace Chroma
