/*
 * Gives window tests a shown frame, drawings in memory whose pixels can be read back, and a
 * repaint that waits for real paint events. Two file-level initialisers do the setup before main
 * runs: one installs the GUI environment, the other registers the assertion handler. The fixture
 * builds on the shown frame, puts two grids in it, and passes a step to one and then the other so
 * that their states can be compared.
 */
#include "GridTestKit.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/GuiStyle.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("widgets_grid_test");

// A toolkit assertion fails the running test instead of opening a dialog:
// several tests show that an operation draws no complaint.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE() << "toolkit assertion at " << file << ":" << line << " in " << func << ": " << cond << " " << msg;
}

class AssertionsFail : public ::testing::Environment {
public:
    void SetUp() override { wxSetAssertHandler(&FailOnAssert); }
};

// Googletest takes ownership of the environment and deletes it, so the pointer is kept just to
// make the registration run at static initialisation.
auto* const kAssertions = ::testing::AddGlobalTestEnvironment(new AssertionsFail);

}  // namespace

namespace gridtest {

wxFrame* NewShownFrame(const wxSize& clientSize)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "grid", wxPoint(40, 40), wxDefaultSize);
    frame->SetClientSize(clientSize);
    frame->Show();
    EXPECT_TRUE(TestSupport::WaitUntil([frame]() { return frame->IsShownOnScreen(); }, "the frame on the screen"));
    TestSupport::ProcessPendingEvents();
    return frame;
}

wxImage Render(const wxSize& size, const wxColour& background, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(size, 24);
    {
        // The inner block ends the DC before the conversion: a bitmap must not be read while it is
        // still selected into a memory DC.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(background));
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

void RepaintAndWait(const std::vector<wxWindow*>& windows)
{
    // Shared, because the handlers stay bound after this function returns and a later paint still
    // writes its flag.
    auto painted = std::make_shared<std::vector<bool>>(windows.size(), false);
    for (size_t i = 0; i < windows.size(); ++i) {
        windows[i]->Bind(wxEVT_PAINT, [painted, i](wxPaintEvent& e) {
            (*painted)[i] = true;
            // Without Skip the event would stop here and the window's own paint handler would not
            // draw.
            e.Skip();
        });
        windows[i]->Refresh();
    }
    EXPECT_TRUE(TestSupport::WaitUntil(
        [painted]() {
            for (bool p : *painted)
                if (!p)
                    return false;
            return true;
        },
        "the windows' repaint"));
    TestSupport::ProcessPendingEvents();
}

void TwoGrids::SetUp()
{
    m_frame = NewShownFrame(wxSize(900, 400));
    // The grids cover x 0 to 440 and 450 to 890 of the 900 pixel client area, so neither hides the
    // other.
    for (auto [grid, x] : {std::make_pair(&m_tested, 0), std::make_pair(&m_reference, 450)})
        *grid = new wxCustomGrid(m_frame, wxID_ANY, wxPoint(x, 0), wxSize(440, 400), wxBORDER_NONE, "grid", "No.",
                                 Chroma::Fonts::font_grid, false, true);
}

void TwoGrids::TearDown()
{
    // Destroy may put off the deletion, and handling the pending events completes it; the grids go
    // with the frame as its children.
    m_frame->Destroy();
    TestSupport::ProcessPendingEvents();
}

void TwoGrids::Both(const std::function<void(wxCustomGrid&)>& step)
{
    step(*m_tested);
    step(*m_reference);
}

}  // namespace gridtest
