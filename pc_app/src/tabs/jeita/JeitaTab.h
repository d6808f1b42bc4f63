// The JEITA/VESA tab's view: its current values, the list and its columns
// the user resized, the spectrum and waveform graph images with their
// pictures, the trend copy, and the JEITA conditions the tab sets. The main
// window owns one and builds it into its panels; everything here runs on
// the GUI thread.
#pragma once

#include <vector>

#include <wx/bitmap.h>
#include <wx/event.h>
#include <wx/gdicmn.h>

#include "core/FlickerMeasureData.h"
#include "graphs/AxisScale.h"
#include "graphs/SpectrumGraph.h"

class wxCustomGrid;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;

namespace Chroma {

class FormMain;

// An event handler, so that what its controls bind to it ends with it.
class JeitaTab : public wxEvtHandler {
public:
    explicit JeitaTab(FormMain& form);

    // ---- Built by the window tree ----------------------------------------
    void InitializeCenterLeftJEITATab(wxPanel* panel);
    void InitializeJEITAListTrend(wxPanel* panel);

    // ---- Services the load and the instrument state call --------------------
    void MakeContextMenuGraph();
    void UpdateJEITADataList(int mode);
    void SetJEITASpeedCmb(double value);
    // The JEITA mode radio buttons (0 frequency resolution, 1 fixed
    // frequency).
    void SetJEITAModeRadios(int mode);
    void update_JEITA_Checked(bool fixedFrequency, bool silent, bool keep);
    // Relabels the tab and its texts for the flicker standard in force.
    void UpdateForFlickerStandard();
    void RedrawJeitaGraphs();
    // Applies the fixed JEITA target frequency on the MX-9 series; false
    // when the instrument refused it (said in a box on the JEITA tab unless
    // silent).
    bool FixedFreqSelected(bool silent);

    // ---- List, current values and graphs ------------------------------------
    void Add_DataGrid_JEITA(const MX_SDK::JEITA_MeasureData& data, bool refresh);
    void Clear_JEITAData();
    void DataDisplay_JEITA(MX_SDK::JEITA_MeasureData& data);
    void TrendGraphCopyThenSet_JEITA(long n);
    void ResetSizeChanged_JeitaDataList();
    void DataGridView_JEITA_UpdateSettings();
    void toSpectrumGraphView();
    void toJeitaNormalView();
    wxSize JeitaSpectrumImageSize() const;
    void SetJeitaSpectrumImage(const wxBitmap& image);
    wxSize JeitaWaveformImageSize() const;
    void SetJeitaWaveformImage(const wxBitmap& image);

    wxCustomGrid* jeitaDataGrid = nullptr;
    // Columns of the list that the user resized.
    std::vector<bool> jeitaColumnResized = std::vector<bool>(2858, false);
    // Current-value texts, "----" while there is none.
    std::vector<wxStaticText*> jeitaValueTexts;
    // Trend copy taken under the list's mutex.
    std::vector<MX_SDK::JEITA_MeasureData> jeitaTrendCopy;
    // The images a continuous run drew last, and the waveform graph's scale.
    wxBitmap jeitaSpectrumImage, jeitaWaveformImage;
    AxisScale jeitaWaveformAxisScale;
    // The spectrum and waveform pictures the interval refresh draws into,
    // and their waveform graph's scale; null until the tab makes them.
    wxStaticBitmap* jeitaSpectrumPicture = nullptr;
    wxStaticBitmap* jeitaWaveformPicture = nullptr;
    AxisScale jeitaWaveformScale;
    // Draws this tab's spectrum.
    SpectrumGraph spectrumGraph;

private:
    FormMain& m_form;
};

}  // namespace Chroma
