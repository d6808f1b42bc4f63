// What the panel tests share: drawing a panel's render into a memory
// bitmap over a known fill, pixel comparisons, the pixels a text adds, a
// translation catalog for the strip's texts, and the count of real paints
// a window receives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/window.h>

namespace PanelKit {

// Not drawn by any panel: shows where a render leaves the bitmap alone.
const wxColour kUntouched(255, 0, 255);

// draw() on a W x H 24-bit bitmap filled with `fill` first.
wxImage RenderInto(const wxSize& size, const std::function<void(wxDC&)>& draw, const wxColour& fill = kUntouched);

template <class Panel>
wxImage Render(Panel* panel, const wxSize& size, const wxColour& fill = kUntouched)
{
    return RenderInto(
        size, [panel](wxDC& dc) { panel->render(dc); }, fill);
}

wxColour Pixel(const wxImage& image, int x, int y);
wxColour Pixel(const wxImage& image, const wxPoint& at);
int Distance(const wxColour& a, const wxColour& b);  // largest channel difference
std::string Name(const wxColour& c);

// Pixels that differ between two renderings.
struct Diff {
    wxRect box;  // bounding box, empty when nothing differs
    int count = 0;
    wxColour strongest;  // of `with`, farthest from `without`
};
Diff Difference(const wxImage& with, const wxImage& without);

wxSize TextExtent(const wxFont& font, const wxString& text);

// The two colours of a tile picture ("toptab_bg", "mesbottan_bg").
bool IsTileColour(const std::string& tile, const wxColour& c);

// A catalog in memory for the life of the object; an empty map installs
// none (every key shows itself).
class CatalogInUse {
public:
    explicit CatalogInUse(const std::map<std::string, std::string>& entries);
    ~CatalogInUse();
    CatalogInUse(const CatalogInUse&) = delete;
    CatalogInUse& operator=(const CatalogInUse&) = delete;

private:
    std::string m_mo;
};

// The strip's catalog texts as the tests use them.
const std::map<std::string, std::string>& StripCatalog();

// A shown frame, beyond the right edge of the screen, for tests that need
// real size events and paints but never read the screen.
class ShownFrame : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    wxFrame* m_frame = nullptr;
};

// Counts the paints that reach a window; its own handlers still run.
class PaintCounter {
public:
    explicit PaintCounter(wxWindow* window);
    int count() const { return *m_count; }

private:
    // Shared with the bound handler, which may outlive the counter.
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
};

// Counts the size events that reach a window; its own handlers still run.
class SizeCounter {
public:
    explicit SizeCounter(wxWindow* window);
    int count() const { return *m_count; }

private:
    std::shared_ptr<int> m_count = std::make_shared<int>(0);
};

// Resizes a window and waits until the toolkit has delivered the size.
::testing::AssertionResult Resize(wxWindow* window, const SizeCounter& sizes, const wxSize& size);

// Asks for a paint of `sentinel` and waits for it: every repaint asked for
// before on the same frame has been handled then.
::testing::AssertionResult Settle(wxWindow* sentinel, const PaintCounter& sentinelPaints);

// True when `window` gets no paint while a repaint of `sentinel` (on the
// same frame) is requested and handled: a repaint the window had asked for
// would have come with it.
::testing::AssertionResult NoPaintPending(const PaintCounter& window, wxWindow* sentinel,
                                          const PaintCounter& sentinelPaints);

}  // namespace PanelKit
