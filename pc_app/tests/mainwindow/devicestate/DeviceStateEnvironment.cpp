// The toolkit's base library and a catalog of known texts, started once for
// every test of the program: the status texts are asserted as the user
// reads them, with the catalog's formats filled in.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "../../support/TestCatalog.h"

namespace {

// Each key is a message id and each value is the text a test expects or the format it is filled
// into. A static inside the function is built on the first call, so the table is ready when the
// initializer of kEnvironment asks for it before main.
const std::map<std::string, std::string>& Texts()
{
    // The formats decide the expected texts: CH%02d turns channel 7 into CH07, and %.2fms turns
    // 16.667 into 16.67ms. The three MSG_TITLE entries differ on purpose in having no conversion,
    // %s and %d, because the series change test needs one title of each kind.
    static const std::map<std::string, std::string> texts = {
        {"", "Content-Type: text/plain; charset=UTF-8\n"},
        {"STATUS_SYNC_LABEL_NTSC", "NTSC"},
        {"STATUS_SYNC_LABEL_NTSC_NUM", " (59.94Hz)"},
        {"STATUS_SYNC_LABEL_PAL", "PAL"},
        {"STATUS_SYNC_LABEL_PAL_NUM", " (50.00Hz)"},
        {"STATUS_SYNC_LABEL_EXT", "EXT"},
        {"STATUS_SYNC_LABEL_UNIV", "UNIV"},
        {"STATUS_SYNC_LABEL_INT", "INT "},
        {"STATUS_SYNC_LABEL_INT_NUM", "%.2fHz"},
        {"STATUS_SYNC_LABEL_MANUAL", "MANUAL "},
        {"STATUS_SYNC_LABEL_MANUAL_NUM", "%.2fms"},
        {"STATUS_SPEED_LABEL_SLOW", "Slow"},
        {"STATUS_SPEED_LABEL_FAST", "Fast"},
        {"STATUS_SPEED_LABEL_LTD_AUTO", "Ltd. auto"},
        {"STATUS_SPEED_LABEL_AUTO", "Auto"},
        {"STATUS_CHANNEL_LABEL", "CH%02d"},
        {"STATUS_LABEL_INTEGRATION_MODE_FULL", "Full"},
        {"STATUS_LABEL_INTEGRATION_MODE_HALF", "Half"},
        {"STATUS_LABEL_FOS_FLICKER", "Flicker"},
        {"STATUS_LABEL_FOS_XYZ", "XYZ"},
        {"VRR_7_DEVICE_FLICKER_OUTPUT_SENSOR", "VRR sensor"},
        {"STATUS_DEVICE_TYPE_LABEL", "Model: %s"},
        {"STATUS_DEVICE_SERIAL_NO_LABEL", "Serial No.: %s"},
        {"STATUS_PROBE_NO_LABEL", "P%d"},
        {"STATUS_PROBE_TYPE_LABEL", "Type: %s"},
        {"STATUS_PROBE_SERIAL_NO_LABEL", "S/N %s"},
        {"SETTINGS_PROBE_TYPE_NAME_802", "Probe 802"},
        {"MSG_CONF_JEITA_DEVICE_CHANGED_CLEAR", "Clear JEITA?"},
        {"MSG_CONF_VESA_DEVICE_CHANGED_CLEAR", "Clear VESA?"},
        {"MSG_CONF_WAVEFORM_DEVICE_CHANGED_CLEAR", "Clear waveform?"},
        {"MSG_TITLE_MEASUREMENT_JEITA", "JEITA measurement"},
        {"MSG_TITLE_MEASUREMENT_VESA", "VESA: %s"},
        {"MSG_TITLE_WAVEFORM_MEASUREMENT", "Waveform %d"},
        {"SETTINGS_PROBE_TYPE_NAME_MX9_9A", "MX-9A"},
    };
    return texts;
}

// Initializing this constant registers the environment before main runs, and GoogleTest needs it
// registered before RUN_ALL_TESTS. GoogleTest takes ownership of the object, so nothing here
// deletes it.
const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new testcatalog::CatalogEnvironment(Texts()));

}  // namespace
