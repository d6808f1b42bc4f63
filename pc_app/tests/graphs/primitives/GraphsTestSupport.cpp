// The graph tests' helpers; the toolkit itself is the shared window test
// support's.
#include "GraphsTestSupport.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcmemory.h>

#include "graphs/GraphMessageStandIn.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"

namespace GraphsTest {

namespace {

// Supplies black bitmaps, pixel counts and bounds, colour comparison and screenshots to the graph
// tests, and decides what happens to a caution box. The default handler turns its text into a test
// failure; a MessageRecorder swaps in one that collects the texts for as long as it lives, then
// puts the failing one back.
void FailOnMessage(const wxString& text) { ADD_FAILURE() << "unexpected caution box: " << text.utf8_str().data(); }

// No caution box is ever shown: outside a MessageRecorder one fails the test.
class MessageEnvironment : public ::testing::Environment {
public:
    void SetUp() override { Chroma::GraphMessageStandIn::SetHandler(&FailOnMessage); }
    void TearDown() override { Chroma::GraphMessageStandIn::SetHandler(nullptr); }
};

::testing::Environment* const kGui = TestSupport::InstallGuiEnvironment("graphs_primitives_test");
::testing::Environment* const kMessages = ::testing::AddGlobalTestEnvironment(new MessageEnvironment);

}  // namespace

wxBitmap BlackBitmap(int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    // Releases the bitmap so that the caller can select it into a context of its own.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

int Pixels::LitCount() const { return LitInColumns(0, Width() - 1); }

// Both ends are included and cut to the bitmap: -5 to 3 reads columns 0 to 3. A range that is
// empty after that counts 0.
int Pixels::LitInColumns(int x0, int x1) const
{
    int count = 0;
    for (int x = std::max(0, x0); x <= std::min(Width() - 1, x1); ++x)
        for (int y = 0; y < Height(); ++y)
            count += Lit(x, y) ? 1 : 0;
    return count;
}

wxRect Pixels::LitBounds() const
{
    // The bounds start inside out, so the first lit pixel sets all four; x1 still at -1 means none
    // was lit.
    int x0 = Width(), y0 = Height(), x1 = -1, y1 = -1;
    for (int x = 0; x < Width(); ++x)
        for (int y = 0; y < Height(); ++y)
            if (Lit(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

::testing::AssertionResult Near(const wxColour& actual, const wxColour& expected, int tol)
{
    // The tolerance is inclusive and holds for each channel alone; alpha is not compared.
    if (std::abs(actual.Red() - expected.Red()) <= tol && std::abs(actual.Green() - expected.Green()) <= tol &&
        std::abs(actual.Blue() - expected.Blue()) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(actual.Red()) << ", " << int(actual.Green()) << ", "
                                         << int(actual.Blue()) << "), expected (" << int(expected.Red()) << ", "
                                         << int(expected.Green()) << ", " << int(expected.Blue()) << ") within " << tol;
}

MessageRecorder::MessageRecorder()
{
    Chroma::GraphMessageStandIn::SetHandler([this](const wxString& text) { m_texts.push_back(text); });
}

// The handler holds this object's address, so it must be replaced here. It is always the failing
// one that comes back, even if another recorder was active before.
MessageRecorder::~MessageRecorder() { Chroma::GraphMessageStandIn::SetHandler(&FailOnMessage); }

std::string WriteScreenshot(const wxBitmap& bitmap, const std::string& name)
{
    EXPECT_TRUE(TestSupport::WriteScreenshot(bitmap.ConvertToImage(), name));
    return TestSupport::ScreenshotPath(name);
}

}  // namespace GraphsTest
