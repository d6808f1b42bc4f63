/*
 * Renders drawing code into memory bitmaps, compares the pictures pixel by pixel, swaps the global
 * translations and waits for real paints and size events. Two renders of one size go to
 * Difference, which builds its box and strongest colour from Pixel and Distance. The counters bind
 * a handler that raises a shared count and passes the event on. Resize, Settle and NoPaintPending
 * read such a count before they act and then wait for it to rise, so they need a window that
 * really is on the screen, as ShownFrame provides.
 */
#include "PanelKit.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/translation.h>

#include "support/TestCatalog.h"
#include "support/WaitUntil.h"
#include "widgets/PictureStore.h"

namespace PanelKit {

wxImage RenderInto(const wxSize& size, const std::function<void(wxDC&)>& draw, const wxColour& fill)
{
    wxBitmap bitmap(size.GetWidth(), size.GetHeight(), 24);
    {
        // The inner block ends the life of the DC, which releases the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(fill));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

wxColour Pixel(const wxImage& image, const wxPoint& at) { return Pixel(image, at.x, at.y); }

int Distance(const wxColour& a, const wxColour& b)
{
    // The largest channel difference, not a sum: (10, 20, 30) against (13, 18, 30) gives 3. The
    // channels are widened to int before the subtraction, so a negative result is possible and abs
    // is needed.
    return std::max({std::abs(a.Red() - b.Red()), std::abs(a.Green() - b.Green()), std::abs(a.Blue() - b.Blue())});
}

std::string Name(const wxColour& c) { return c.GetAsString(wxC2S_CSS_SYNTAX).ToStdString(); }

Diff Difference(const wxImage& with, const wxImage& without)
{
    Diff diff;
    // Starts below any distance, so the first differing pixel is taken. Later ones must be
    // strictly farther, so among equals the first in row order stays.
    int strongest = -1;
    // The edges start inside out, so the first differing pixel sets all four. The loops follow the
    // size of `with`, and `without` must be at least as large.
    int left = with.GetWidth(), top = with.GetHeight(), right = -1, bottom = -1;
    for (int y = 0; y < with.GetHeight(); ++y) {
        for (int x = 0; x < with.GetWidth(); ++x) {
            const wxColour a = Pixel(with, x, y);
            const int d = Distance(a, Pixel(without, x, y));
            if (d == 0)
                continue;
            ++diff.count;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            if (d > strongest) {
                strongest = d;
                diff.strongest = a;
            }
        }
    }
    // Both corners belong to the box: pixels at (2, 3) and (5, 4) give x 2, y 3, width 4, height
    // 2. When nothing differs, the inside-out edges are left unused and the box stays empty.
    if (diff.count > 0)
        diff.box = wxRect(wxPoint(left, top), wxPoint(right, bottom));
    return diff;
}

wxSize TextExtent(const wxFont& font, const wxString& text)
{
    // The small bitmap only gives the DC something to draw on; the measured extent is not limited
    // to its 8 pixels.
    wxBitmap bitmap(8, 8, 24);
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    return dc.GetTextExtent(text);
}

bool IsTileColour(const std::string& tile, const wxColour& c)
{
    const wxImage picture = Chroma::PictureStore::Load(wxString::FromUTF8(tile)).ConvertToImage();
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            // One step of difference per channel is allowed, so a tile value of 100 also matches
            // 99 and 101.
            if (Distance(c, Pixel(picture, x, y)) <= 1)
                return true;
        }
    }
    return false;
}

CatalogInUse::CatalogInUse(const std::map<std::string, std::string>& entries)
{
    if (entries.empty()) {
        wxTranslations::Set(nullptr);
        return;
    }
    m_mo = testcatalog::BuildMo(entries);
    // The bare pointers have owners: the translations object takes over its loader, and Set takes
    // over the translations and deletes those installed before.
    auto* translations = new wxTranslations;
    translations->SetLoader(new testcatalog::MemoryLoader(m_mo));
    translations->SetLanguage("ja");
    EXPECT_TRUE(translations->AddCatalog("Vistrel"));
    wxTranslations::Set(translations);
}

// The translations are dropped while m_mo still exists, since members are destroyed after the
// destructor's body. Nothing is put back, so objects of this class must not be nested: the inner
// one would leave the outer without its catalog.
CatalogInUse::~CatalogInUse() { wxTranslations::Set(nullptr); }

const std::map<std::string, std::string>& StripCatalog()
{
    // Built once, on the first call, so the returned reference stays valid for the whole run.
    static const std::map<std::string, std::string> entries = {
        {"STATUS_LABEL_MEASURE_SPEED", "Time %.3f s"},
        {"STATUS_LABEL_MEASURE_PERF", "%.1f /s"},
        {"STATUS_LABEL_FOS", "FOS"},
        {"STATUS_SYNC_LABEL_MANUAL", "Manual"},
        {"STATUS_SYNC_LABEL_UNIV", "Univ"},
        {"STATUS_LABEL_INTEGRATION_MODE_FULL", "Full"},
    };
    return entries;
}

void ShownFrame::SetUp()
{
    // Right of the screen's edge: the frame gets its paints and size events
    // there, and never covers another test's window or the pointer.
    m_frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(2000, 100), wxSize(500, 300));
    m_frame->Show();
    // A fatal failure here makes the test framework skip the test body, but TearDown still runs
    // and destroys the frame.
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_frame->IsShownOnScreen(); }, "the frame on the screen"));
}

void ShownFrame::TearDown()
{
    // Destroy only schedules the deletion of a frame; handling the pending events completes it
    // before the next test.
    m_frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

PaintCounter::PaintCounter(wxWindow* window)
{
    window->Bind(wxEVT_PAINT, [count = m_count](wxPaintEvent& event) {
        ++*count;
        // Without Skip the event would stop here, and the window's own paint handler would not
        // run.
        event.Skip();
    });
}

SizeCounter::SizeCounter(wxWindow* window)
{
    window->Bind(wxEVT_SIZE, [count = m_count](wxSizeEvent& event) {
        ++*count;
        event.Skip();
    });
}

::testing::AssertionResult Resize(wxWindow* window, const SizeCounter& sizes, const wxSize& size)
{
    // Read before SetSize, because the event may arrive during that call. The wait asks for a new
    // event and the exact size, so an event for another size does not end it.
    const int before = sizes.count();
    window->SetSize(size);
    return TestSupport::WaitUntil([&] { return sizes.count() > before && window->GetSize() == size; },
                                  "the size event");
}

::testing::AssertionResult Settle(wxWindow* sentinel, const PaintCounter& sentinelPaints)
{
    const int before = sentinelPaints.count();
    sentinel->Refresh();
    const ::testing::AssertionResult painted =
        TestSupport::WaitUntil([&] { return sentinelPaints.count() > before; }, "the sentinel's paint");
    // Handles what is still queued after the sentinel's paint, so the caller starts its own check
    // from a quiet state.
    TestSupport::ProcessPendingEvents();
    return painted;
}

::testing::AssertionResult NoPaintPending(const PaintCounter& window, wxWindow* sentinel,
                                          const PaintCounter& sentinelPaints)
{
    // Both counts are taken before the repaint is requested, so a paint that comes at any time
    // from here on is noticed.
    const int before = window.count();
    const int sentinelBefore = sentinelPaints.count();
    sentinel->Refresh();
    const ::testing::AssertionResult painted =
        TestSupport::WaitUntil([&] { return sentinelPaints.count() > sentinelBefore; }, "the sentinel's paint");
    // If the sentinel was never painted, the silence of the window proves nothing, so the failed
    // wait is reported instead.
    if (!painted)
        return painted;
    TestSupport::ProcessPendingEvents();
    // A count that goes from 3 to 5 is reported as painted 2 times.
    if (window.count() != before)
        return ::testing::AssertionFailure() << "the window was painted " << window.count() - before << " times";
    return ::testing::AssertionSuccess();
}

}  // namespace PanelKit
