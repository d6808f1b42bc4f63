/*
 * Turns the sync mode and sync frequency of one JEITA record into texts for its waveform file. A
 * switch on the mode fills a struct whose strings start empty, so a mode sets just the parts it
 * has and the rest stay blank. Numbers pass through one helper that rounds them and prints them
 * with two decimals.
 */
#include "JeitaWaveformSyncTexts.h"

#include <cmath>
#include <cstdint>

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"

namespace Chroma {

namespace {

// `rounding` may be coarser than the two printed digits: 16.683 rounded to 1 place prints as
// "16.70".
wxString TwoDecimals(double v, std::uint16_t rounding)
{
    if (!std::isfinite(v))
        return Formatter::InvalidText;
    return CLocalePrintf("%.2F", Formatter::RoundToNthDecPlace(v, rounding));
}

}  // namespace

JeitaWaveformSyncTexts JeitaWaveformSyncTexts::Of(const MX_SDK::JEITA_MeasureData& record)
{
    JeitaWaveformSyncTexts texts;
    const double f = record.getFreqFromSync();
    switch (record.getSyncMode()) {
        case 0:
            texts.name = CatalogFormat::Translate("SETTINGS_SYNC_NTSC_RADIO");
            break;
        case 1:
            texts.name = CatalogFormat::Translate("SETTINGS_SYNC_PAL_RADIO");
            break;
        case 2:
            texts.name = CatalogFormat::Translate("SETTINGS_SYNC_EXT_RADIO");
            texts.value = TwoDecimals(f, 2);
            texts.unit = CatalogFormat::Translate("JEITA_DATA_FREQ_UNIT_LABEL");
            break;
        case 3:
            texts.name = CatalogFormat::Translate("SETTINGS_SYNC_UNIV_RADIO");
            break;
        case 4:
            texts.name = CatalogFormat::Translate("SETTINGS_SYNC_INT_RADIO");
            texts.value = TwoDecimals(f, 2);
            texts.unit = CatalogFormat::Translate("JEITA_DATA_SYNC_INT_FREQ_UNIT");
            break;
        case 5:
            texts.name = CatalogFormat::Translate("SETTINGS_SYNC_MANUAL_RADIO");
            // This test must precede the division: an infinite f would give a period of 0.00, and
            // a NaN would fail f > 0 and leave the value blank.
            if (!std::isfinite(f))
                texts.value = Formatter::InvalidText;
            else if (f > 0)
                texts.value = TwoDecimals(1.0 / f * 1000.0, 1);
            texts.unit = CatalogFormat::Translate("SETTINGS_SYNC_MANUAL_MSEC_LABEL");
            break;
        default:
            break;
    }
    return texts;
}

}  // namespace Chroma
