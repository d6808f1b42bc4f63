// The measurement settings of one probe as the main window last read them
// back from the instrument: a plain value, copied whole.
//
// The main window's GetDeviceSetting fills memory channel, averaging,
// sync, brightness unit, weighting factor, EXT voltage and integration mode;
// the multi-channel items are taken only by the settings dialog.
//
// The three operations send a record through the wrapper. They block on
// the instrument, so callers run them as tasks off the GUI thread; they
// touch nothing but the wrapper and the record.
#pragma once

#include "core/WaveformData.h"

namespace MX_SDK {
class MXSDK;
}

namespace Chroma {

class ProbeSetting {
public:
    // The settings dialog's settings tab.
    static constexpr int kSettingsTabId = 15029;

    int memoryChannelNo = 0;
    int averagingTimes = 1;
    double syncValue = 0.0;
    // At most 50 characters and the terminating zero; written through
    // SetMultiChannelList only.
    char multiChannelList[51] = {};
    bool multiChannelEnabled = false;
    int channelInterpolation = -1;
    int calibColorChannel = -1;
    int calibColor = -1;
    int settingsTabId = -1;
    bool useMultiChannelRange = false;
    int multiChannelRangeFrom = -1;
    int multiChannelRangeTo = -1;
    int syncMode = 0;
    int averagingMode = 1;
    int brightnessUnit = 1;  // 1 cd/m2, 0 fL
    MX_SDK::WeightingFactorData weightingFactor;
    int extVoltage = 0;
    int integrationMode = 0;

    // Whether the firmware of the probe used before the last reconnection
    // knew multi-channel calibration.
    static bool isOldProbeFWMultiCHSupport;

    // Takes a list of at most 50 characters; a longer one is refused and
    // the list held stays, never cut.
    bool SetMultiChannelList(const char* list);

    // Sync, averaging, then (withChannel) the channel items, the integration
    // mode and the EXT voltage; every result is ignored. Without
    // integration-time support the record's integration mode becomes 0.
    static void ApplyProbeSetting(MX_SDK::MXSDK* sdk, ProbeSetting& s, bool withChannel, bool isRestore);
    // The brightness unit; the wrapper's result.
    static int ApplyLuminanceSetting(MX_SDK::MXSDK* sdk, ProbeSetting& s);
    // The weighting factor (flag 1 the user file, 0 the built-in profile);
    // the wrapper's result.
    static int ApplyWeightingFactorSetting(MX_SDK::MXSDK* sdk, ProbeSetting& s);
};

}  // namespace Chroma
