// The base of the colour-volume window's 3-D and 2-D views: a borderless
// panel whose one state is whether the two volumes may be drawn.
#pragma once

#include <wx/panel.h>

namespace Chroma {

class MappingPanel : public wxPanel {
public:
    explicit MappingPanel(wxWindow* parent)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER, "panel")
    {
    }

    // Set only after a complete run whose two lists fit the pattern's mesh.
    void SetDrawData(bool draw) { drawData = draw; }
    bool GetDrawData() const { return drawData; }

protected:
    bool drawData = false;
};

}  // namespace Chroma
