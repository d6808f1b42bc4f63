// The waveform tab's last result as one delimited text (conditions and
// results, the series' statistics, the sample table), in the layout of the
// MX-9A (NewProbe) or of the other instruments (OldProbe), and the copy and
// save commands of the waveform, spectrum and VRR graphs' menus. GUI thread
// only: they read the session's stores while no measurement runs, and show
// the no-data box themselves.
#pragma once

#include <wx/string.h>

namespace Chroma {

class FormMain;

class WaveformExport {
public:
    explicit WaveformExport(FormMain& form) : m_form(form) {}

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

private:
    // False, after the no-data box, when there is nothing to write.
    bool HasWaveformResult();
    void ShowNoData(const char* titleKey);

    FormMain& m_form;
};

}  // namespace Chroma
