/*
 * Chooses the texts that describe the connected instrument and its probe, and sorts probe type
 * numbers into the effects they have on the window. Most functions map a mode number or flag to a
 * catalog key, which is then translated or filled with a value; a few fixed placeholders bypass
 * the catalog. Each result depends on the arguments and the catalog, so no call has to come before
 * another. The probe type tests build on each other: IsFlickerProbeType excludes what
 * IsColorOnlyProbeType accepts, and ClassifyProbeType uses both.
 */
#include "mainwindow/DeviceStatusTexts.h"

#include "core/CLocalePrintf.h"
#include "core/CatalogFormat.h"
#include "core/Formatter.h"

namespace Chroma {

namespace {

wxString Tr(const char* key) { return CatalogFormat::Translate(key); }

// A box title that takes the selected tab's title only where a catalog
// gives it one text conversion; the program's catalogs give these titles
// none, so the plain title shows and they are no formats of the program.
wxString TitleWithTab(const char* titleKey, const wxString& selectedTabString)
{
    return CatalogFormat::FormatText(titleKey, selectedTabString);
}

// Mode 4 has no name here and takes the default branch of SyncModeText, as does any other unlisted
// number.
constexpr int kSyncNTSC = 0;
constexpr int kSyncPAL = 1;
constexpr int kSyncEXT = 2;
constexpr int kSyncUNIV = 3;
constexpr int kSyncMANUAL = 5;

}  // namespace

// In EXT mode each result is accepted, errors included. In the other modes only 0 and the ER20
// reply pass.
bool DeviceStatusTexts::IsSyncReadAccepted(int result, int mode)
{
    return result == 0 || result == kSyncReplyER20 || mode == kSyncEXT;
}

// Returns the label and its value text. The frequency is used only for MANUAL and for the default
// INT branch; NTSC and PAL take their number from the catalog, and EXT has an empty value.
DeviceStatusTexts::SyncText DeviceStatusTexts::SyncModeText(int mode, double frequency)
{
    switch (mode) {
        case kSyncNTSC:
            return {Tr("STATUS_SYNC_LABEL_NTSC"), Tr("STATUS_SYNC_LABEL_NTSC_NUM")};
        case kSyncPAL:
            return {Tr("STATUS_SYNC_LABEL_PAL"), Tr("STATUS_SYNC_LABEL_PAL_NUM")};
        case kSyncEXT:
            return {Tr("STATUS_SYNC_LABEL_EXT"), wxString()};
        case kSyncUNIV:
            // The colon is added here, not in the catalog, and the value is a fixed text that
            // ignores the frequency argument. The temporary string and its UTF-8 buffer live until
            // the whole expression ends, so the pointer stays valid during formatting.
            return {CLocalePrintf("%s :", static_cast<const char*>(Tr("STATUS_SYNC_LABEL_UNIV").utf8_str())),
                    "10.00[Hz]"};
        case kSyncMANUAL:
            return {Tr("STATUS_SYNC_LABEL_MANUAL"),
                    CatalogFormat::FormatDouble("STATUS_SYNC_LABEL_MANUAL_NUM", frequency)};
        default:
            return {Tr("STATUS_SYNC_LABEL_INT"), CatalogFormat::FormatDouble("STATUS_SYNC_LABEL_INT_NUM", frequency)};
    }
}

wxString DeviceStatusTexts::SpeedText(int averagingMode, int syncMode)
{
    // Checked before the averaging mode, so manual sync shows dashes whatever speed is set.
    if (syncMode == kSyncMANUAL)
        return "----";
    switch (averagingMode) {
        case 0:
            return Tr("STATUS_SPEED_LABEL_SLOW");
        case 1:
            return Tr("STATUS_SPEED_LABEL_FAST");
        case 2:
            return Tr("STATUS_SPEED_LABEL_LTD_AUTO");
        // Catches each averaging mode other than 0, 1 and 2, so an unexpected number also reads as
        // AUTO.
        default:
            return Tr("STATUS_SPEED_LABEL_AUTO");
    }
}

wxString DeviceStatusTexts::ChannelText(int channel)
{
    // Only the upper end is checked; a lower number, negative ones included, is formatted as it
    // stands.
    if (channel >= kFirstChannelWithoutNumber)
        return "CH--";
    return CatalogFormat::FormatInt("STATUS_CHANNEL_LABEL", channel);
}

wxString DeviceStatusTexts::IntegrationText(int integrationMode)
{
    return integrationMode == 1 ? Tr("STATUS_LABEL_INTEGRATION_MODE_HALF") : Tr("STATUS_LABEL_INTEGRATION_MODE_FULL");
}

wxString DeviceStatusTexts::FlickerOutputSensorText(MainTab selectedTab, bool vrrSupported, bool mx9Series, int circuit)
{
    // On the VRR tab this text replaces the circuit text, whichever circuit is active. Elsewhere
    // only circuit 1 reads as flicker, and any other number reads as XYZ.
    if (selectedTab == MainTabVRR && vrrSupported && !mx9Series)
        return Tr("VRR_7_DEVICE_FLICKER_OUTPUT_SENSOR");
    return circuit == 1 ? Tr("STATUS_LABEL_FOS_FLICKER") : Tr("STATUS_LABEL_FOS_XYZ");
}

wxString DeviceStatusTexts::DeviceTypeText(const wxString& type)
{
    return CatalogFormat::FormatText("STATUS_DEVICE_TYPE_LABEL", type);
}

wxString DeviceStatusTexts::DeviceSerialText(const wxString& serial)
{
    return CatalogFormat::FormatText("STATUS_DEVICE_SERIAL_NO_LABEL", serial);
}

// A missing selection (-1) matters only with two or more probes. For a displayed body that has its
// probe, a count of 1 with -1 gives false, while a count of 2 with -1 gives true.
bool DeviceStatusTexts::ShowsNoProbe(bool displayProbeBody, bool bodyWithoutProbe, int probeCount,
                                     int selectedBodyProbeNo)
{
    return !displayProbeBody || bodyWithoutProbe || probeCount == 0 || (probeCount >= 2 && selectedBodyProbeNo == -1);
}

DeviceStatusTexts::ProbeTexts DeviceStatusTexts::NoProbeTexts() { return {"-", "-", "-"}; }

DeviceStatusTexts::ProbeTexts DeviceStatusTexts::ProbeButtonTexts(int probeNumber, int probeType,
                                                                  const wxString& probeSerial, bool mx9Series)
{
    return {CatalogFormat::FormatInt("STATUS_PROBE_NO_LABEL", probeNumber),
            CatalogFormat::FormatText("STATUS_PROBE_TYPE_LABEL", Formatter::getProbeTypeName(probeType, mx9Series)),
            CatalogFormat::FormatText("STATUS_PROBE_SERIAL_NO_LABEL", probeSerial)};
}

// Only circuit 0 with waveform support gets the second list. The numbers are cast without a check,
// so they must stay in step with tagDisplayModes.
std::array<tagDisplayModes, 4> DeviceStatusTexts::CircuitDisplayModes(int circuit, bool waveformSupported)
{
    auto mode = [](int m) { return static_cast<tagDisplayModes>(m); };
    if (circuit != 0 || !waveformSupported)
        return {mode(14), mode(10), mode(8), mode(6)};
    return {mode(15), mode(13), mode(12), mode(11)};
}

DeviceStatusTexts::BoxTexts DeviceStatusTexts::JEITASeriesChangeBox(const wxString& flickerStandard,
                                                                    const wxString& selectedTabString)
{
    // The match is exact and case-sensitive; any other standard, an empty one included, gets the
    // JEITA texts.
    if (flickerStandard == "VESA")
        return {Tr("MSG_CONF_VESA_DEVICE_CHANGED_CLEAR"),
                TitleWithTab("MSG_TITLE_MEASUREMENT_VESA", selectedTabString)};
    return {Tr("MSG_CONF_JEITA_DEVICE_CHANGED_CLEAR"), TitleWithTab("MSG_TITLE_MEASUREMENT_JEITA", selectedTabString)};
}

DeviceStatusTexts::BoxTexts DeviceStatusTexts::WaveformSeriesChangeBox(const wxString& selectedTabString)
{
    return {Tr("MSG_CONF_WAVEFORM_DEVICE_CHANGED_CLEAR"),
            TitleWithTab("MSG_TITLE_WAVEFORM_MEASUREMENT", selectedTabString)};
}

bool DeviceStatusTexts::IsColorOnlyProbeType(int type)
{
    return type == 800 || type == 801 || type == 808 || type == 809 || type == 820 || (type >= 840 && type <= 889);
}

// Covers what the colour-only test leaves of 800 to 899: 802 to 807, 810 to 819, 821 to 839 and
// 890 to 899. A type added to that test drops out of this one by itself.
bool DeviceStatusTexts::IsFlickerProbeType(int type)
{
    return type >= 800 && type <= 899 && !IsColorOnlyProbeType(type);
}

// The first matching branch decides, so for the MX9 series the type number is not looked at there.
// Fields that no branch sets keep their defaults.
DeviceStatusTexts::ProbeTypeEffects DeviceStatusTexts::ClassifyProbeType(int type, bool mx9Series,
                                                                         bool waveformSupported, bool displayProbeBody,
                                                                         int averagingMode)
{
    ProbeTypeEffects effects;
    if (mx9Series) {
        effects.normalProbeTypeConnected = true;
    } else if (IsColorOnlyProbeType(type)) {
        effects.colorOnlyProbe = true;
        effects.circuit = 0;
        effects.updateWaveformSettings = true;
        // The flicker tab survives a colour-only probe only when waveforms are supported and no
        // probe body is displayed.
        effects.disableFlickerTab = displayProbeBody || !waveformSupported;
    } else if (IsFlickerProbeType(type)) {
        effects.normalProbeTypeConnected = true;
        // With waveform support a flicker probe leaves the circuit field alone; without it,
        // circuit 1 is set and the waveform tab goes.
        if (!waveformSupported) {
            effects.circuit = 1;
            effects.disableWaveformTab = true;
        }
    } else if (displayProbeBody) {
        effects.bodyOnlyState = true;
    }
    // Evaluated after the branches and for each series: type 801 with averaging mode 4 gives true,
    // type 808 with mode 4 gives false.
    effects.averagingModeToThree = (type == 800 || type == 801) && averagingMode == 4;
    return effects;
}

}  // namespace Chroma
