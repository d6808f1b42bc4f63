// The About window: the program's picture, its version, the rights line and
// the legal warning, with the frame's close button below. The main window
// runs it modally and destroys it afterwards. GUI thread only.
#pragma once

#include <wx/bitmap.h>

#include "widgets/wxModalWindow.h"

class wxBoxSizer;
class wxKeyEvent;
class wxGenericStaticBitmap;
class wxGridPanel;
class wxPanel;
class wxStaticText;

namespace Chroma {

class FormAbout : public wxModalWindow {
public:
    static constexpr int kVersionId = 21001;
    static constexpr int kRightsId = 21002;
    static constexpr int kWarningId = 21003;
    static constexpr int kWarningWrapWidth = 350;
    // The least distance of the version text from the window's sides.
    static constexpr int kVersionMargin = 4;

    // 572 x 456, titled "ABOUT_TITLE", centred on the parent; version is
    // the program's version text.
    FormAbout(wxWindow* parent, wxString version);
    ~FormAbout() override;

    wxPanel* GetInnerPanel() const { return m_innerPanel; }
    wxGenericStaticBitmap* GetPictureControl() const { return m_picture; }

private:
    // Escape closes the window as its close button does.
    void OnKey(wxKeyEvent& event);

    wxPanel* m_outerPanel = nullptr;
    wxPanel* m_middlePanel = nullptr;
    wxPanel* m_innerPanel = nullptr;
    wxGridPanel* m_closeButtonPanel = nullptr;
    wxBitmap m_pictureImage;
    wxGenericStaticBitmap* m_picture = nullptr;
    wxStaticText* m_versionText = nullptr;
    wxStaticText* m_rightsText = nullptr;
    wxStaticText* m_warningText = nullptr;
};

}  // namespace Chroma
