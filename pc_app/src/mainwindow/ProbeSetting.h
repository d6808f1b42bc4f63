// The measurement settings of one probe as the main window last read them
// back from the instrument: a plain value, copied whole.
//
// The main window's GetDeviceSetting fills memory channel, averaging,
// sync, brightness unit, weighting factor, EXT voltage and integration mode;
// the multi-channel items are taken only by the settings dialog.
#pragma once

#include "core/WaveformData.h"

namespace Chroma {

class ProbeSetting {
public:
    // The settings dialog's settings tab.
    static constexpr int kSettingsTabId = 15029;

    int memoryChannelNo = 0;
    int averagingTimes = 1;
    double syncValue = 0.0;
    // At most 50 characters and the terminating zero.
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
};

}  // namespace Chroma
