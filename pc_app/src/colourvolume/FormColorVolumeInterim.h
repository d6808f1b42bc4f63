// Placeholder views of the colour-volume window until the 3-D mapping and
// 2-D cross-section panels exist: they take the window's lists and settings
// and draw nothing.
#pragma once

#include <vector>

#include <wx/panel.h>

#include "colourvolume/ColorVolumeProperty.h"
#include "core/MeasureData.h"

namespace Chroma {

// Gives the two views a common base that stores pointers to the window's lists, settings and
// frame, while their enabling and redraw calls have empty bodies. The window can therefore wire up
// and call both views in the usual way, and nothing is painted from the data.
class FormColorVolume;

class MappingPanelPlaceholder : public wxPanel {
public:
    explicit MappingPanelPlaceholder(wxWindow* parent);

    // Keeps the address and makes no copy, so the list must outlive the panel; later changes to
    // its contents need no second call.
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

class MappingPanel3D : public MappingPanelPlaceholder {
public:
    using MappingPanelPlaceholder::MappingPanelPlaceholder;
    void Update3DGraph() {}
};

class MappingPanel2D : public MappingPanelPlaceholder {
public:
    using MappingPanelPlaceholder::MappingPanelPlaceholder;
    void SetParentPanel(wxPanel& panel) { parentPanel = &panel; }
    void Update2DGraph() {}
    void updateColorSystem() {}

private:
    wxPanel* parentPanel = nullptr;
};

}  // namespace Chroma
