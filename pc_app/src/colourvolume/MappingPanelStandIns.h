// Stand-in views of the colour-volume window until the 3-D mapping and 2-D
// cross-section panels exist: they take the window's lists and settings and
// draw nothing.
#pragma once

#include <vector>

#include "colourvolume/ColorVolumeProperty.h"
#include "colourvolume/MappingPanel.h"
#include "core/MeasureData.h"

namespace Chroma {

class FormColorVolume;

class MappingPanelStandIn : public MappingPanel {
public:
    explicit MappingPanelStandIn(wxWindow* parent) : MappingPanel(parent) { SetBackgroundColour(wxColour(35, 35, 35)); }

    void SetData(std::vector<MX_SDK::ColorVolumeMeasureData>& data) { measData = &data; }
    void SetStdData(std::vector<MX_SDK::ColorVolumeMeasureData>& data) { stdData = &data; }
    void SetCVProps(ColorVolume::ColorVolumeProperty& props) { cvProps = &props; }
    void SetParentFrame(FormColorVolume& frame) { parentFrame = &frame; }
    void SetEnabled(bool) {}

protected:
    std::vector<MX_SDK::ColorVolumeMeasureData>* measData = nullptr;
    std::vector<MX_SDK::ColorVolumeMeasureData>* stdData = nullptr;
    ColorVolume::ColorVolumeProperty* cvProps = nullptr;
    FormColorVolume* parentFrame = nullptr;
};

}  // namespace Chroma
