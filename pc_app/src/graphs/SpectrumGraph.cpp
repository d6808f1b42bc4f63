#include "graphs/SpectrumGraph.h"

#include <wx/module.h>

namespace Chroma {

namespace {

wxFont MakeNullFont() { return wxFont(); }

PaintSub MakeSub() { return PaintSub(); }

// Releases the statics' toolkit objects before the toolkit shuts down.
class SpectrumGraphStaticsModule : public wxModule {
public:
    bool OnInit() override { return true; }
    void OnExit() override
    {
        SpectrumGraph::_ScaleFont.Release();
        SpectrumGraph::_Sub.Release();
    }

private:
    wxDECLARE_DYNAMIC_CLASS(SpectrumGraphStaticsModule);
};

wxIMPLEMENT_DYNAMIC_CLASS(SpectrumGraphStaticsModule, wxModule);

}  // namespace

_Rect SpectrumGraph::_PixelRect;
FirstUse<wxFont> SpectrumGraph::_ScaleFont(&MakeNullFont);
FirstUse<PaintSub> SpectrumGraph::_Sub(&MakeSub);

}  // namespace Chroma
