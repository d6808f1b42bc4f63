// The waveform tab's last result as one delimited text (conditions and
// results, the series' statistics, the sample table), in the layout of the
// MX-9A (NewProbe) or of the other instruments (OldProbe), and the copy and
// save commands of the waveform, spectrum and VRR graphs' menus. GUI thread
// only: they read the session's stores while no measurement runs, and show
// the no-data box themselves.
#pragma once

#include <functional>

#include <wx/string.h>

class wxFile;

namespace Chroma {

class TabHost;

class WaveformExport {
public:
    explicit WaveformExport(TabHost& host) : m_host(host) {}

    // separator between cells ("\t" for the clipboard); csv: numbers in the
    // user's decimal mark and the weighting file's name quoted. An empty
    // text, after the no-data box, when there is no valid last result.
    wxString WaveformPrepareDataNewProbe(wxString separator, bool csv);
    wxString WaveformPrepareDataOldProbe(wxString separator, bool csv);

    // The graphs' menu commands: the copies leave the clipboard as it was
    // when there is no data, the saves make no file then.
    void WaveformCSV_Clip();
    void SpectrumCSV_Clip();
    void WaveformCSV_File();
    void VRRCSV_File();
    void SpectrumCSV_File();

    // The longest VRR measurement time in seconds (three decimals, rounded
    // down) at a sampling frequency in Hz.
    static double GetMeasurementTimeUpperBoundFromSamplingFrequency(double samplingFrequency);

    // The file steps of the saves, by the window's save protocol: the
    // chooser with defaultName, the lock, the in-use check, then write on
    // the open file, on this thread. Every way out gives the controls and
    // the title-bar buttons back; a failed write is told, never reported as
    // saved. False when nothing was saved.
    bool SaveToChosenFile(const wxString& defaultName, const std::function<bool(wxFile&)>& write);
    // The same for a writer that the user can cancel: cancelled tells after
    // the writer whether that happened (ListSaveSteps::cancelled).
    bool SaveToChosenFile(const wxString& defaultName, const std::function<bool()>& cancelled,
                          const std::function<bool(wxFile&)>& write);

private:
    // False, after the no-data box, when there is nothing to write.
    bool HasWaveformResult();
    void ShowNoData(const char* titleKey);
    // The shown VRR record's text; false when no valid record is shown.
    bool ShownVRRText(const wxString& separator, bool csv, wxString& text);
    // The last waveform result's spectrum text (the SVM one for an SVM
    // filter on an MX-9A); false when that spectrum is empty.
    bool HasSpectrum();
    void ToClipboard(wxString text);

    TabHost& m_host;
};

}  // namespace Chroma
