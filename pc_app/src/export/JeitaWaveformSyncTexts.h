// The three texts that describe the synchronisation of a fixed-frequency
// JEITA measurement in its waveform file: the sync mode's name, its value
// and the value's unit, after the sync mode of the JEITA record.
#pragma once

#include <wx/string.h>

#include "core/FlickerMeasureData.h"

namespace Chroma {

struct JeitaWaveformSyncTexts {
    wxString name;   // translated name of the sync mode; empty for an unknown mode
    wxString value;  // "." as decimal point; empty when the mode has no value
    wxString unit;   // translated unit of the value; empty when the mode has none

    // NTSC, PAL and UNIV: the name alone. EXT and INT: the frequency from
    // the sync signal, two decimals, in Hz. MANUAL: the period 1000 / f in
    // ms, rounded to one decimal and printed with two (no value unless f is
    // positive). A frequency that is not finite gives "----".
    static JeitaWaveformSyncTexts Of(const MX_SDK::JEITA_MeasureData& record);
};

}  // namespace Chroma
