/*
 * Sends a stored probe setting to the instrument through the SDK wrapper. ApplyProbeSetting passes
 * sync and averaging, then channel items on request, then what Settings marks as supported.
 * Luminance unit and weighting factor have their own calls, which return the SDK's result.
 */
#include "core/ProbeSetting.h"

#include <cstring>

#include "core/MXSDK.h"
#include "core/Settings.h"

namespace Chroma {

namespace {

// The channel items only the settings dialog's settings tab takes.
void ApplyChannelItems(MX_SDK::MXSDK* sdk, const ProbeSetting& s)
{
    sdk->setMemoryChannelNo(s.memoryChannelNo);
    if (s.multiChannelEnabled && sdk->IsVersionFirmwareMultiCHSupported()) {
        if (s.useMultiChannelRange)
            sdk->SetMultiChannel(s.multiChannelRangeFrom, s.multiChannelRangeTo);
        else
            sdk->SetMultiChannel(s.multiChannelList);
    }
    // Both fields must be set: -1 in either one sends nothing.
    if (s.calibColorChannel != -1 && s.calibColor != -1)
        sdk->SetMultiCalibColor(s.calibColorChannel, s.calibColor);
    if (s.channelInterpolation != -1)
        sdk->SetChannelInterpolation(s.channelInterpolation);
}

}  // namespace

bool ProbeSetting::isOldProbeFWMultiCHSupport = false;

bool ProbeSetting::SetMultiChannelList(const char* list)
{
    if (list == nullptr)
        return false;
    const size_t length = strnlen(list, sizeof multiChannelList);
    // strnlen returns the full buffer size when it finds no terminator, so a list without room for
    // one is refused and the old list stays.
    if (length >= sizeof multiChannelList)
        return false;
    std::memcpy(multiChannelList, list, length);
    multiChannelList[length] = '\0';
    return true;
}

void ProbeSetting::ApplyProbeSetting(MX_SDK::MXSDK* sdk, ProbeSetting& s, bool withChannel, bool isRestore)
{
    sdk->setSyncMode(s.syncMode, s.syncValue);
    sdk->setAveragingMode(s.averagingMode);
    sdk->setAveragingTimes(s.averagingTimes);
    // With the flag false, a restore sends just the memory channel, whatever settingsTabId holds;
    // with it true, a restore must pass the tab test too.
    if (withChannel) {
        // An older firmware knew only the memory channel.
        if (isRestore && !isOldProbeFWMultiCHSupport)
            sdk->setMemoryChannelNo(s.memoryChannelNo);
        else if (s.settingsTabId == kSettingsTabId)
            ApplyChannelItems(sdk, s);
    }
    // Without support the caller's record changes as well: its integrationMode becomes 0.
    if (Settings::IsIntegrationTimeSupported)
        sdk->setIntegrationMode(s.integrationMode);
    else
        s.integrationMode = 0;
    if (Settings::IsEXTVoltageSupported && s.syncMode == 2)
        sdk->setExtVoltage(s.extVoltage);
}

int ProbeSetting::ApplyLuminanceSetting(MX_SDK::MXSDK* sdk, ProbeSetting& s)
{
    return sdk->setBrightnessUnit(s.brightnessUnit);
}

int ProbeSetting::ApplyWeightingFactorSetting(MX_SDK::MXSDK* sdk, ProbeSetting& s)
{
    return sdk->SetWeightingFactorData(s.weightingFactor);
}

}  // namespace Chroma
