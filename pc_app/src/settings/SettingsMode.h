// What a Chroma::FormSetting window is opened for.
#pragma once

namespace Chroma {

enum SettingsMode : int {
    SettingsMode_Settings = 0,         // the settings dialog
    SettingsMode_DeviceSelection = 1,  // the device-selection window
};

}  // namespace Chroma
