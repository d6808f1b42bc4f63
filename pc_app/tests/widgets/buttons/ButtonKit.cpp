/*
 * Builds a table of drawn button classes and lets tests treat them all as plain wxWindow pointers,
 * with the concrete type hidden in the function objects of each row. A test usually takes a row
 * from Members or Find, makes a button with create, changes its state through the row's functions
 * or Send, and draws it into an image with Render. The image is then judged by its pixels:
 * DrawnPicture names the state picture, and Difference isolates the label so that its place and
 * colour can be checked. The table and the loaded pictures are built on first use and kept for the
 * rest of the run. A row's functions must only be given buttons of that row's class.
 */
#include "ButtonKit.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <wx/dcmemory.h>
#include <wx/event.h>

#include "widgets/GuiStyle.h"
#include "widgets/PictureStore.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxColorWinButton.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxCustomSaveRangeButton.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxDownButton.h"
#include "widgets/wxExpandButton.h"
#include "widgets/wxIconButton.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxMeasureButton.h"
#include "widgets/wxOpenFileButton.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"
#include "widgets/wxUpButton.h"

namespace ButtonKit {

namespace {

using Chroma::CustomColor;
using Chroma::Fonts;

// The four traits below ask at compile time whether a class offers a method. The general template
// says false, and the specialisation is chosen only when the call inside void_t compiles. An
// inherited method counts, while a private one does not.
template <class T, class = void>
struct HasSetPressed : std::false_type {
};
template <class T>
struct HasSetPressed<T, std::void_t<decltype(std::declval<T&>().SetPressed(true))>> : std::true_type {
};

template <class T, class = void>
struct HasIsPressedDown : std::false_type {
};
template <class T>
struct HasIsPressedDown<T, std::void_t<decltype(std::declval<T&>().IsPressedDown())>> : std::true_type {
};

// The button classes spell this method in two ways, so each spelling has its own trait. Make maps
// both to the single isSelected function of a row.
template <class T, class = void>
struct HasLowerIsSelected : std::false_type {
};
template <class T>
struct HasLowerIsSelected<T, std::void_t<decltype(std::declval<T&>().isSelected())>> : std::true_type {
};

template <class T, class = void>
struct HasUpperIsSelected : std::false_type {
};
template <class T>
struct HasUpperIsSelected<T, std::void_t<decltype(std::declval<T&>().IsSelected())>> : std::true_type {
};

// Table C's "IsPressedDown" column, checked where the classes are declared.
static_assert(HasIsPressedDown<wxCustom2Button>::value && HasIsPressedDown<wxScanButton>::value);
// These checks stop the build when a class gains or loses one of the methods, since Make would
// otherwise fill or drop the row's function without notice.
static_assert(!HasIsPressedDown<wxUpButton>::value && !HasIsPressedDown<wxDownButton>::value);
static_assert(!HasIsPressedDown<wxTopTabButton>::value && !HasIsPressedDown<wxIconButton>::value);
// Without SetPressed the setPressed function of the wxSubTabButton row stays empty, which agrees
// with its PressRule::None.
static_assert(!HasIsPressedDown<wxExpandButton>::value && !HasSetPressed<wxSubTabButton>::value);

// T is known only here, so each lambda casts the wxWindow pointer back to T itself. The
// static_cast checks nothing at run time: handing a row's function a button of another class is
// undefined behaviour. Operations that T lacks leave their function empty, and calling an empty
// one throws std::bad_function_call.
template <class T>
Member Make(std::string name, std::function<T*(wxWindow*)> create, bool withSetLabel)
{
    Member m;
    m.name = std::move(name);
    // The lambda keeps its own copy of create, because the row outlives this call. Returning
    // wxWindow* converts the pointer to the base, which the casts below reverse.
    m.create = [create](wxWindow* parent) -> wxWindow* { return create(parent); };
    m.render = [](wxWindow* w, wxDC& dc) { static_cast<T*>(w)->render(dc); };
    m.setEnabled = [](wxWindow* w, bool on) { static_cast<T*>(w)->SetEnabled(on); };
    // The branch has to be if constexpr: for a class without the method its body would not
    // compile, and here it is discarded instead.
    if constexpr (HasSetPressed<T>::value)
        m.setPressed = [](wxWindow* w, bool on) { static_cast<T*>(w)->SetPressed(on); };
    if constexpr (HasIsPressedDown<T>::value) {
        m.isPressedDown = [](wxWindow* w) { return static_cast<T*>(w)->IsPressedDown(); };
        m.hasIsPressedDown = true;
    }
    if constexpr (HasLowerIsSelected<T>::value)
        m.isSelected = [](wxWindow* w) { return static_cast<T*>(w)->isSelected(); };
    // Runs after the lower-case check, so for a class with both spellings IsSelected would be the
    // one kept.
    if constexpr (HasUpperIsSelected<T>::value)
        m.isSelected = [](wxWindow* w) { return static_cast<T*>(w)->IsSelected(); };
    // For wxSelectProbeButton setLabel stays empty whatever withSetLabel says. RenderWithLabel
    // sets its three texts through their own setters instead.
    if constexpr (!std::is_same_v<T, wxSelectProbeButton>) {
        if (withSetLabel)
            m.setLabel = [](wxWindow* w, const wxString& label) { static_cast<T*>(w)->SetLabel(label); };
    }
    return m;
}

// The lists follow the order of the Handler enum, and this one holds all of its entries. They are
// objects with run-time initialisation, so Members must not be called from a static initialiser in
// another source file, where they may not exist yet.
const std::vector<int> kAll = {kEnter, kLeftDown, kLeftUp,    kRightDown, kLeave, kKeyDown,
                               kKeyUp, kWheel,    kKillFocus, kPaint,     kErase};
const std::vector<int> kAllButKillFocus = {kEnter,   kLeftDown, kLeftUp, kRightDown, kLeave,
                                           kKeyDown, kKeyUp,    kWheel,  kPaint,     kErase};
// Tabs take no enter, leave, left up or kill focus, so the pointer moving over them reaches no
// handler of their own. The icon list below adds only left up.
const std::vector<int> kTabs = {kLeftDown, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase};
const std::vector<int> kIcons = {kLeftDown, kLeftUp, kRightDown, kKeyDown, kKeyUp, kWheel, kPaint, kErase};
const std::vector<int> kExpand = {kLeftDown, kPaint};

// A row that skips this call keeps four empty names. DrawnPicture passes over empty names, so it
// reports "" for such a row.
void Pictures(Member& m, const std::string& normal, const std::string& pressed, const std::string& hover,
              const std::string& disabled, wxPoint at = wxPoint(0, 0))
{
    m.normal = normal;
    m.pressed = pressed;
    m.hover = hover;
    m.disabled = disabled;
    m.pictureAt = at;
}

// The font is stored as a function and fetched at each use, so a row follows the current value in
// Fonts. The colours are copied when the table is built and do not follow later changes.
void Text(Member& m, Label label, std::function<wxFont()> font, wxColour normal, wxColour pressed, wxColour disabled)
{
    m.label = label;
    m.font = std::move(font);
    m.textNormal = normal;
    m.textPressed = pressed;
    m.textDisabled = disabled;
}

void Rules(Member& m, std::vector<int> handlers, EnableRule enableRule, PressRule pressRule)
{
    m.handlers = std::move(handlers);
    m.enableRule = enableRule;
    m.pressRule = pressRule;
}

// Each row sits in its own block so that the name m can be reused. The order of the blocks is the
// order callers see in Members.
std::vector<Member> BuildMembers()
{
    // Captured by value in the create functions, because they are called long after this function
    // has returned and a reference would dangle.
    const wxColour bg(0, 0, 0);
    const wxColour white = CustomColor::White, blue = CustomColor::DeepSkyBlue, gray = CustomColor::CustomGray,
                   gray2 = CustomColor::CustomGray2;
    auto fontDefault = [] { return Fonts::font_default; };
    std::vector<Member> all;

    {
        Member m = Make<wxMainMeasureButton>(
            "wxMainMeasureButton",
            [](wxWindow* p) { return new wxMainMeasureButton(p, wxID_ANY, "Measure", wxSize(148, 60), "measure"); },
            true);
        Rules(m, kAll, EnableRule::TakingFocus, PressRule::ClearingHover);
        // The picture is drawn at (10, 5) inside the window, so DrawnPicture has to look there:
        // for a picture 50 pixels high it reads the window pixel (10 + 4, 5 + 25) = (14, 30).
        Pictures(m, "mesbottan_t", "mesbottan_s", "mesbottan_mo", "mesbottan_g", wxPoint(10, 5));
        // The three looks share one colour, so for this button only the picture tells the states
        // apart, not the label.
        Text(
            m, Label::AfterSymbol, [] { return Fonts::font_measure_bold; }, gray, gray, gray);
        all.push_back(m);
    }
    {
        // Larger than its pictures, so that the label shows centred on the
        // picture rather than on the window.
        Member m = Make<wxControlButton>(
            "wxControlButton",
            [bg](wxWindow* p) { return new wxControlButton(p, wxID_ANY, "Ctl", "control", bg, wxSize(120, 64)); },
            true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointerAndFocus);
        Pictures(m, "bottan_95x52_t", "bottan_95x52_s", "bottan_95x52_mo", "bottan_95x52_g");
        Text(m, Label::CentredOnPicture, fontDefault, white, blue, gray);
        all.push_back(m);
    }
    {
        Member m = Make<wxColorWinButton>(
            "wxColorWinButton",
            [bg](wxWindow* p) { return new wxColorWinButton(p, wxID_ANY, "Show", bg, wxSize(130, 54)); }, true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointerAndFocus);
        Pictures(m, "button_130x54_t", "button_130x54_s", "button_130x54_mo", "button_130x54_g");
        Text(m, Label::RightOfSwatch, fontDefault, white, blue, gray);
        all.push_back(m);
    }
    {
        Member m = Make<wxSelectProbeButton>(
            "wxSelectProbeButton",
            [bg](wxWindow* p) { return new wxSelectProbeButton(p, wxID_ANY, bg, wxSize(148, 56)); }, false);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointerAndFocus);
        // Normal and disabled share both the picture and the white text, so a rendering cannot
        // show which of the two states was drawn.
        Pictures(m, "probebutton_148x56_t", "probebutton_148x56_s", "probebutton_148x56_mo", "probebutton_148x56_t");
        Text(
            m, Label::ProbeTexts, [] { return Fonts::font_status; }, white, blue, white);
        all.push_back(m);
    }
    {
        Member m = Make<wxCustomButton>(
            "wxCustomButton",
            [bg](wxWindow* p) { return new wxCustomButton(p, wxID_ANY, "Copy", "copy", bg, wxSize(100, 44)); }, true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointer);
        Pictures(m, "bottan_100x44_t", "bottan_100x44_s", "bottan_100x44_mo", "bottan_100x44_g");
        Text(m, Label::Centred, fontDefault, white, blue, gray);
        all.push_back(m);
    }
    {
        Member m = Make<wxCustomSaveRangeButton>(
            "wxCustomSaveRangeButton",
            [bg](wxWindow* p) { return new wxCustomSaveRangeButton(p, wxID_ANY, "Save", "save", bg, wxSize(170, 40)); },
            true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointer);
        // The disabled look reuses the normal picture, and only the label colour, gray2 against
        // white, tells them apart.
        Pictures(m, "button_170x40_t", "button_170x40_s", "button_170x40_mo", "button_170x40_t");
        Text(m, Label::Centred, fontDefault, white, blue, gray2);
        all.push_back(m);
    }
    {
        Member m = Make<wxCustomRangeButton>(
            "wxCustomRangeButton",
            [bg](wxWindow* p) { return new wxCustomRangeButton(p, wxID_ANY, "R1", "range", bg, wxSize(60, 30)); },
            true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointer);
        // By selection only: a new chip is grey in every state.
        Pictures(m, "range_button_grey", "range_button_grey", "range_button_grey", "range_button_grey");
        Text(
            m, Label::Centred, [] { return Fonts::font_labels2; }, white, white, white);
        all.push_back(m);
    }
    {
        Member m = Make<wxCustom2Button>(
            "wxCustom2Button",
            [bg](wxWindow* p) { return new wxCustom2Button(p, wxID_ANY, "OK", bg, wxSize(112, 42)); }, true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointerAndFocus);
        Pictures(m, "bottan_112x42_t", "bottan_112x42_s", "bottan_112x42_mo", "bottan_112x42_g");
        Text(m, Label::Centred, fontDefault, white, blue, gray);
        all.push_back(m);
    }
    {
        Member m = Make<wxOpenFileButton>(
            "wxOpenFileButton",
            [bg](wxWindow* p) { return new wxOpenFileButton(p, wxID_ANY, "...", bg, wxSize(56, 42)); }, true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointerAndFocus);
        Pictures(m, "button_56x42_t", "button_56x42_s", "button_56x42_mo", "button_56x42_g");
        Text(m, Label::Centred, fontDefault, white, blue, gray);
        all.push_back(m);
    }
    {
        Member m = Make<wxScanButton>(
            "wxScanButton", [bg](wxWindow* p) { return new wxScanButton(p, wxID_ANY, "Scan", bg, wxSize(56, 32)); },
            true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointerAndFocus);
        Pictures(m, "button_56x32_t", "button_56x32_s", "button_56x32_mo", "button_56x32_g");
        Text(m, Label::Centred, fontDefault, white, blue, gray);
        all.push_back(m);
    }
    {
        Member m = Make<wxUpButton>(
            "wxUpButton", [bg](wxWindow* p) { return new wxUpButton(p, wxID_ANY, "up", bg, wxSize(54, 54)); }, true);
        // No Text call follows, so label stays None and the row has no font; ExpectedLabelRect
        // needs a font and does not apply to it.
        Rules(m, kAllButKillFocus, EnableRule::KeepingHover, PressRule::KeepingHover);
        Pictures(m, "color_white_up_t", "color_white_up_s", "color_white_up_mo", "color_white_up_g");
        all.push_back(m);
    }
    {
        Member m = Make<wxDownButton>(
            "wxDownButton", [bg](wxWindow* p) { return new wxDownButton(p, wxID_ANY, "down", bg, wxSize(54, 54)); },
            true);
        Rules(m, kAllButKillFocus, EnableRule::KeepingHover, PressRule::KeepingHover);
        Pictures(m, "color_black_down_t", "color_black_down_s", "color_black_down_mo", "color_black_down_g");
        all.push_back(m);
    }
    {
        Member m = Make<wxMeasureButton>(
            "wxMeasureButton",
            [bg](wxWindow* p) { return new wxMeasureButton(p, wxID_ANY, "Measure", bg, wxSize(112, 42)); }, true);
        Rules(m, kAll, EnableRule::KeepingFocus, PressRule::ThenHoverFromPointerAndFocus);
        Pictures(m, "bottan_112x42_t", "bottan_112x42_s", "bottan_112x42_mo", "bottan_112x42_g");
        all.push_back(m);
    }
    {
        Member m = Make<wxTopTabButton>(
            "wxTopTabButton",
            [bg](wxWindow* p) { return new wxTopTabButton(p, wxID_ANY, "Colour", bg, wxTopTabButton::STYLE_NORMAL); },
            true);
        Rules(m, kTabs, EnableRule::KeepingHover, PressRule::KeepingHover);
        // Only the pressed look has a picture of its own. Hover and disabled repeat the normal
        // name, so DrawnPicture returns that same name for all three.
        Pictures(m, "toptab130x56_t", "toptab130x56_s", "toptab130x56_t", "toptab130x56_t");
        Text(m, Label::Centred, fontDefault, white, blue, gray2);
        all.push_back(m);
    }
    {
        Member m = Make<wxSubTabButton>(
            "wxSubTabButton",
            [bg](wxWindow* p) {
                return new wxSubTabButton(p, wxID_ANY, "Probe", wxColour(20, 20, 60), wxColour(70, 20, 20));
            },
            true);
        Rules(m, kTabs, EnableRule::KeepingHover, PressRule::None);
        Text(m, Label::Centred, fontDefault, white, blue, gray2);
        // A left down is expected to select this tab without giving it the pressed look. The row
        // has no pictures either, so the selection has to be read from the button and not from
        // DrawnPicture.
        m.pressShowsPressed = false;
        m.pressSelects = true;
        all.push_back(m);
    }
    {
        Member m = Make<wxDataTabButton>(
            "wxDataTabButton", [bg](wxWindow* p) { return new wxDataTabButton(p, wxID_ANY, "xy", bg, wxSize(84, 36)); },
            true);
        Rules(m, kTabs, EnableRule::KeepingHover, PressRule::KeepingHover);
        Pictures(m, "currentdata_tab_t", "currentdata_tab_s", "currentdata_tab_t", "currentdata_tab_t");
        Text(m, Label::Centred, fontDefault, white, blue, gray2);
        // Set in addition to pressShowsPressed, which keeps its default of true: one left down
        // both shows the pressed look and selects the tab.
        m.pressSelects = true;
        all.push_back(m);
    }
    {
        Member m = Make<wxListDataButton>(
            "wxListDataButton",
            [bg](wxWindow* p) { return new wxListDataButton(p, wxID_ANY, "List", 1, bg, wxSize(124, 46)); }, true);
        Rules(m, kTabs, EnableRule::KeepingHover, PressRule::LookOnly);
        Pictures(m, "listdata_tab_middle_t", "listdata_tab_s", "listdata_tab_middle_t", "listdata_tab_middle_t");
        Text(
            m, Label::Centred, [] { return Fonts::font_labels; }, white, blue, gray2);
        m.pressSelects = true;
        all.push_back(m);
    }
    {
        // Its own pictures are empty: only the tile shows.
        Member m = Make<wxIconButton>(
            "wxIconButton", [bg](wxWindow* p) { return new wxIconButton(p, wxID_ANY, "icon", bg, wxSize(56, 56)); },
            true);
        Rules(m, kIcons, EnableRule::LookOnly, PressRule::KeepingHover);
        all.push_back(m);
    }
    {
        Member m = Make<wxManualButton>(
            "wxManualButton", [](wxWindow* p) { return new wxManualButton(p, wxID_ANY); }, true);
        Rules(m, kIcons, EnableRule::LookOnly, PressRule::KeepingHover);
        Pictures(m, "top_icon_help_t", "top_icon_help_s", "top_icon_help_t", "top_icon_help_t", wxPoint(14, 14));
        all.push_back(m);
    }
    {
        Member m = Make<wxAboutButton>(
            "wxAboutButton", [](wxWindow* p) { return new wxAboutButton(p, wxID_ANY); }, true);
        Rules(m, kIcons, EnableRule::LookOnly, PressRule::KeepingHover);
        Pictures(m, "top_icon_about_t", "top_icon_about_s", "top_icon_about_t", "top_icon_about_t", wxPoint(14, 14));
        all.push_back(m);
    }
    {
        Member m = Make<wxExpandButton>(
            "wxExpandButton",
            [bg](wxWindow* p) { return new wxExpandButton(p, wxID_ANY, "expand", bg, wxSize(26, 26)); }, true);
        Rules(m, kExpand, EnableRule::KeepingHover, PressRule::KeepingHover);
        Pictures(m, "currentdata_icon_popup_t", "currentdata_icon_popup_s", "currentdata_icon_popup_t",
                 "currentdata_icon_popup_t");
        // A left down is not expected to change the look here, although the row names a pressed
        // picture and a press rule.
        m.pressShowsPressed = false;
        all.push_back(m);
    }
    return all;
}

// Loads a picture once and hands out the stored image. The reference stays good while further
// pictures are added, because a std::map does not move its elements. Nothing locks the cache, so
// calls belong on one thread.
const wxImage& PictureImage(const std::string& name)
{
    static std::map<std::string, wxImage> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, Chroma::PictureStore::Load(name).ConvertToImage()).first;
    return it->second;
}

}  // namespace

bool Member::Binds(int handler) const { return std::find(handlers.begin(), handlers.end(), handler) != handlers.end(); }

wxSize Member::DrawingSize(wxWindow* button) const { return button->GetSize(); }

// The table is built on the first call and never changes afterwards, so references to its rows,
// such as those from Find, stay valid until the program ends.
const std::vector<Member>& Members()
{
    static const std::vector<Member> members = BuildMembers();
    return members;
}

// Compares the exact name, case included. An unknown name throws, so a misspelt one fails at once
// and no null has to be checked by callers.
const Member& Find(const std::string& name)
{
    for (const Member& m : Members()) {
        if (m.name == name)
            return m;
    }
    throw std::invalid_argument("no member " + name);
}

// Calls the button's own drawing code directly, with no paint event and no need for the window to
// be on screen. The bitmap takes the button's current size, which must not be zero. It is not
// cleared first, so only pixels that render paints have a defined value.
wxImage Render(const Member& member, wxWindow* button)
{
    const wxSize size = button->GetSize();
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
        // The inner block ends the life of the memory DC before the bitmap is converted. While a
        // DC still has the bitmap selected, its pixels may not be readable or complete on every
        // platform.
        wxMemoryDC dc(bitmap);
        member.render(button, dc);
    }
    return bitmap.ConvertToImage();
}

// The new label stays on the button afterwards. Rendering once with a text and once with an empty
// one gives the two images that Difference needs to isolate the label.
wxImage RenderWithLabel(const Member& member, wxWindow* button, const wxString& label)
{
    if (member.label == Label::ProbeTexts) {
        auto* probe = static_cast<wxSelectProbeButton*>(button);
        probe->SetProbeNoLabel(label);
        probe->SetProbeTypeLabel(label);
        probe->SetProbeSerialNoLabel(label);
    } else {
        member.setLabel(button, label);
    }
    return Render(member, button);
}

// The point must lie inside the image; callers check that first. Transparency is ignored, so only
// red, green and blue are compared.
wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The channels are widened to int before subtracting, so a negative result does not wrap. For
// (255, 255, 255) and (250, 255, 240) the differences are 5, 0 and 15, and the result is 15.
int Distance(const wxColour& a, const wxColour& b)
{
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

wxPoint PictureProbe(const wxSize& pictureSize) { return wxPoint(4, pictureSize.GetHeight() / 2); }

// The first matching candidate wins, so the order matters when two pictures have nearly the same
// colour at the probe. Only one pixel is compared, so pictures that differ elsewhere alone cannot
// be told apart.
std::string DrawnPicture(const wxImage& image, const wxPoint& origin, const std::vector<std::string>& candidates)
{
    for (const std::string& name : candidates) {
        if (name.empty())
            continue;
        const wxImage& picture = PictureImage(name);
        const wxPoint probe = PictureProbe(picture.GetSize());
        const wxPoint at = origin + probe;
        // A picture whose probe falls outside the rendering is skipped, since reading that pixel
        // would be out of range.
        if (at.x < 0 || at.y < 0 || at.x >= image.GetWidth() || at.y >= image.GetHeight())
            continue;
        // Each channel may be off by 2: (100, 100, 100) matches (102, 99, 100) but not (103, 100,
        // 100).
        if (Distance(Pixel(image, at.x, at.y), Pixel(picture, probe.x, probe.y)) <= 2)
            return name;
    }
    return "";
}

std::string DrawnPicture(const Member& member, const wxImage& image)
{
    return DrawnPicture(image, member.pictureAt, {member.normal, member.pressed, member.hover, member.disabled});
}

// Walks every pixel of the first image and reads the same place in the second, so the second must
// be at least as large. Any difference counts, with no tolerance, unlike in DrawnPicture.
Diff Difference(const wxImage& with, const wxImage& without)
{
    Diff diff;
    int strongest = -1;
    // The limits start inverted, beyond the far edges and at -1, so the first differing pixel sets
    // all four.
    int left = with.GetWidth(), top = with.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < with.GetHeight(); ++y) {
        for (int x = 0; x < with.GetWidth(); ++x) {
            const wxColour a = Pixel(with, x, y), b = Pixel(without, x, y);
            const int d = Distance(a, b);
            if (d == 0)
                continue;
            ++diff.count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            // Only a larger distance replaces the colour, so among equals the first one from the
            // top left is kept.
            if (d > strongest) {
                strongest = d;
                diff.strongest = a;
            }
        }
    }
    // With no difference the limits are still inverted, so the box is left empty. The two-point
    // wxRect includes both corners: (12, 7) to (20, 15) gives a box 9 wide and 9 high.
    if (diff.count > 0)
        diff.box = wxRect(wxPoint(left, top), wxPoint(right, bottom));
    return diff;
}

// The small bitmap only gives the DC something to work on; its size does not limit the measured
// text.
wxSize TextExtent(const wxFont& font, const wxString& text)
{
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    return wxSize(w, h);
}

// Needs a row with a font, since the text is measured before the placement rule is chosen. The
// result is where the text cell should be; the pixels found by Difference can fill less of it, as
// glyphs rarely reach every edge.
wxRect ExpectedLabelRect(const Member& member, wxWindow* button, const wxString& label)
{
    const wxSize drawing = member.DrawingSize(button);
    const wxSize text = TextExtent(member.font(), label);
    // Whole-number division drops the half pixel: a drawing 44 high and a text 15 high give 29 / 2
    // = 14. A text taller than the drawing gives a negative start.
    const int y = (drawing.GetHeight() - text.GetHeight()) / 2;
    switch (member.label) {
        case Label::Centred:
            return wxRect(wxPoint((drawing.GetWidth() - text.GetWidth()) / 2, y), text);
        case Label::CentredOnPicture: {
            // The picture is widened for a label that needs more room.
            wxSize picture = PictureImage(member.normal).GetSize();
            // The width comes from the button because it may exceed that of the stored picture;
            // the height stays the picture's. For any other class the cast gives null and the
            // picture's own width is used.
            if (auto* control = dynamic_cast<wxControlButton*>(button))
                picture.SetWidth(control->PictureWidth());
            return wxRect(
                wxPoint((picture.GetWidth() - text.GetWidth()) / 2, (picture.GetHeight() - text.GetHeight()) / 2),
                text);
        }
        case Label::RightOfSwatch:
            // The text is centred in what remains right of the first 44 pixels, then moved 4 to
            // the left. A drawing 130 wide with a text 40 wide gives 44 + 46 / 2 - 4 = 63.
            return wxRect(wxPoint(44 + (drawing.GetWidth() - 44 - text.GetWidth()) / 2 - 4, y), text);
        case Label::AfterSymbol: {
            wxBitmap bitmap(8, 8, 24);
            wxMemoryDC dc(bitmap);
            dc.SetFont(Fonts::font_default);
            // The character width is taken from font_default and not from the label's own font, so
            // the two must not be merged. A character 8 wide puts the text at x = 56.
            return wxRect(wxPoint(dc.GetCharWidth() + 48, y), text);
        }
        case Label::ProbeTexts:
        case Label::None:
            break;
    }
    return wxRect();
}

// Hands the event straight to the button's handler chain and returns when it has been processed,
// with no queue and no real input. A handler that calls Skip lets the search go on, so the result
// can then be false.
bool Send(wxWindow* button, int handler)
{
    wxEvtHandler* target = button->GetEventHandler();
    auto mouse = [&](wxEventType type) {
        wxMouseEvent event(type);
        event.SetEventObject(button);
        event.SetId(button->GetId());
        event.SetPosition(wxPoint(4, 4));
        // Only a left down reports the button as held; at left up it has already been released.
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        if (type == wxEVT_MOUSEWHEEL) {
            // Rotation equal to delta stands for one full wheel step.
            event.m_wheelRotation = 120;
            event.m_wheelDelta = 120;
        }
        return target->ProcessEvent(event);
    };
    switch (handler) {
        case kEnter:
            return mouse(wxEVT_ENTER_WINDOW);
        case kLeftDown:
            return mouse(wxEVT_LEFT_DOWN);
        case kLeftUp:
            return mouse(wxEVT_LEFT_UP);
        case kRightDown:
            return mouse(wxEVT_RIGHT_DOWN);
        case kLeave:
            return mouse(wxEVT_LEAVE_WINDOW);
        case kWheel:
            return mouse(wxEVT_MOUSEWHEEL);
        case kKeyDown:
        case kKeyUp: {
            // Space and Return would activate a native button.
            wxKeyEvent event(handler == kKeyDown ? wxEVT_KEY_DOWN : wxEVT_KEY_UP);
            event.SetEventObject(button);
            event.m_keyCode = WXK_SPACE;
            return target->ProcessEvent(event);
        }
        case kKillFocus: {
            wxFocusEvent event(wxEVT_KILL_FOCUS, button->GetId());
            event.SetEventObject(button);
            return target->ProcessEvent(event);
        }
        case kErase: {
            // The event carries no DC, so a handler that asks it for one gets null.
            wxEraseEvent event(button->GetId(), nullptr);
            event.SetEventObject(button);
            return target->ProcessEvent(event);
        }
        // kPaint ends up here and throws, though every handler list contains it. A loop over a
        // row's handlers has to leave it out and check drawing through Render.
        default:
            break;
    }
    throw std::invalid_argument("no event to send for this handler");
}

}  // namespace ButtonKit
