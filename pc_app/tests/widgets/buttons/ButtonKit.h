// The drawn buttons as the tests see them: one row per member with its
// handler set, enable and press rules, pictures and label placement, and
// the pixel helpers that tell from a rendering which picture and which
// label colour were drawn.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

namespace ButtonKit {

// Entries of the buttons' shared handler set, in table order.
enum Handler {
    kEnter = 1,
    kLeftDown,
    kLeftUp,
    kRightDown,
    kLeave,
    kKeyDown,
    kKeyUp,
    kWheel,
    kKillFocus,
    kPaint,
    kErase,
};

enum class Label {
    None,              // draws no label
    Centred,           // centred in the drawing size
    CentredOnPicture,  // centred on the normal picture (wxControlButton)
    RightOfSwatch,     // centred right of the swatch frame, 4 pixels left
    AfterSymbol,       // x = one font_default character + 48, centred vertically
    ProbeTexts,        // the probe selector's three texts
};

// The ButtonState rule behind SetEnabled and SetPressed.
enum class EnableRule { TakingFocus, KeepingFocus, KeepingHover, LookOnly };
enum class PressRule {
    None,
    ClearingHover,
    ThenHoverFromPointerAndFocus,
    ThenHoverFromPointer,
    KeepingHover,
    LookOnly
};

struct Member {
    std::string name;
    // A new button on parent (the drawing size is the size given here).
    std::function<wxWindow*(wxWindow* parent)> create;
    std::vector<int> handlers;  // the events its handlers take, in table order
    EnableRule enableRule = EnableRule::KeepingHover;
    PressRule pressRule = PressRule::None;
    bool hasIsPressedDown = false;
    // State pictures: normal, pressed, hover, disabled (names), and where
    // the picture is drawn.
    std::string normal, pressed, hover, disabled;
    wxPoint pictureAt;
    Label label = Label::None;
    std::function<wxFont()> font;
    // Label colours by look; disabled is the member's own.
    wxColour textNormal, textPressed, textDisabled;
    // A press (left down) sets the pressed look; the tabs that set selected
    // at once report it through isSelected().
    bool pressShowsPressed = true;
    bool pressSelects = false;

    // Uniform access; a missing operation is empty.
    std::function<void(wxWindow*, bool)> setEnabled, setPressed;
    std::function<bool(wxWindow*)> isPressedDown, isSelected;
    std::function<void(wxWindow*, const wxString&)> setLabel;
    std::function<void(wxWindow*, wxDC&)> render;

    bool Binds(int handler) const;
    wxSize DrawingSize(wxWindow* button) const;
};

// All twenty-one members, in the order of the handler table.
const std::vector<Member>& Members();
const Member& Find(const std::string& name);

// --- rendering and pixels

wxImage Render(const Member& member, wxWindow* button);
// Render with the label (or the probe texts) replaced.
wxImage RenderWithLabel(const Member& member, wxWindow* button, const wxString& label);

wxColour Pixel(const wxImage& image, int x, int y);
int Distance(const wxColour& a, const wxColour& b);  // largest channel difference

// The picture (of candidates) whose pixel at pictureProbe shows at
// origin + pictureProbe in image; "" when none matches. The probe sits
// left of centre, clear of labels and icons.
std::string DrawnPicture(const wxImage& image, const wxPoint& origin, const std::vector<std::string>& candidates);
std::string DrawnPicture(const Member& member, const wxImage& image);
wxPoint PictureProbe(const wxSize& pictureSize);

// Pixels that differ between two renderings (the label's own pixels).
struct Diff {
    wxRect box;  // bounding box, empty when nothing differs
    int count = 0;
    // The differing pixel of `with` farthest from the one of `without`: the
    // text colour itself where a glyph covers the pixel fully.
    wxColour strongest;
};
Diff Difference(const wxImage& with, const wxImage& without);

// The label's rectangle by the member's placement rule, measured in its
// font on a memory context.
wxRect ExpectedLabelRect(const Member& member, wxWindow* button, const wxString& label);
wxSize TextExtent(const wxFont& font, const wxString& text);

// Sends the button one of its own events; true when a handler took it.
bool Send(wxWindow* button, int handler);

}  // namespace ButtonKit
