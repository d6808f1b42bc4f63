// One application object for the whole test program, on the display that
// the test command provides, and the helpers of GraphsTestSupport.h.
#include <algorithm>
#include <cstdlib>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/init.h>

#include "GraphsTestSupport.h"
#include "graphs/GraphMessageStandIn.h"

namespace GraphsTest {

namespace {

// Starts the toolkit once before the first test, ends it after the last, and supplies the bitmap,
// pixel, message and screenshot helpers the tests share. The application object does nothing but
// report a successful start, which is enough to make fonts, bitmaps and contexts usable. While the
// environment is up, a caution box fails the running test unless a MessageRecorder is collecting
// the texts.
class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void FailOnMessage(const wxString& text) { ADD_FAILURE() << "unexpected caution box: " << text.utf8_str().data(); }

class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // GTK's accessibility bridge keeps a D-Bus buffer to the end.
        setenv("NO_AT_BRIDGE", "1", 1);
        // Set before wxEntryStart, which then uses this object as the application; wxEntryCleanup
        // deletes it.
        wxApp::SetInstance(new TestApp);
        // Static, so that the argument strings outlive this call.
        static char name[] = "graphs_primitives_test";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        // Without a display the assertion returns from SetUp, and none of the steps that need a
        // running toolkit follow.
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display for the GUI tests";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // Screenshots are saved and loaded as PNG, which needs its handler registered.
        wxInitAllImageHandlers();
        Chroma::GraphMessageStandIn::SetHandler(&FailOnMessage);
    }
    void TearDown() override
    {
        Chroma::GraphMessageStandIn::SetHandler(nullptr);
        // OnExit needs the application object, so it comes before the cleanup that destroys it.
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// The initialiser registers the environment before main runs its tests; the test framework owns
// the object and deletes it.
const ::testing::Environment* const kEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

}  // namespace

wxBitmap BlackBitmap(int width, int height)
{
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

int Pixels::LitCount() const { return LitInColumns(0, Width() - 1); }

int Pixels::LitInColumns(int x0, int x1) const
{
    int count = 0;
    // Clamping keeps Lit within the bitmap whatever range the caller gives.
    for (int x = std::max(0, x0); x <= std::min(Width() - 1, x1); ++x)
        for (int y = 0; y < Height(); ++y)
            count += Lit(x, y) ? 1 : 0;
    return count;
}

wxRect Pixels::LitBounds() const
{
    int x0 = Width(), y0 = Height(), x1 = -1, y1 = -1;
    for (int x = 0; x < Width(); ++x)
        for (int y = 0; y < Height(); ++y)
            if (Lit(x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // The rectangle includes both corner pixels, so one lit pixel gives 1 x 1; with nothing lit it
    // is empty.
    return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

::testing::AssertionResult Near(const wxColour& actual, const wxColour& expected, int tol)
{
    if (std::abs(actual.Red() - expected.Red()) <= tol && std::abs(actual.Green() - expected.Green()) <= tol &&
        std::abs(actual.Blue() - expected.Blue()) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << int(actual.Red()) << ", " << int(actual.Green()) << ", "
                                         << int(actual.Blue()) << "), expected (" << int(expected.Red()) << ", "
                                         << int(expected.Green()) << ", " << int(expected.Blue()) << ") within " << tol;
}

MessageRecorder::MessageRecorder()
{
    // Replaces the failing handler, so expected boxes are only collected, in the order they come.
    Chroma::GraphMessageStandIn::SetHandler([this](const wxString& text) { m_texts.push_back(text); });
}

MessageRecorder::~MessageRecorder() { Chroma::GraphMessageStandIn::SetHandler(&FailOnMessage); }

std::string WriteScreenshot(const wxBitmap& bitmap, const std::string& name)
{
    const wxString dir = wxString::FromUTF8(GRAPHS_SCREENS_DIR);
    // Creates missing parent directories too and accepts a directory that is already there.
    wxFileName::Mkdir(dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = wxFileName(dir, wxString::FromUTF8(name) + ".png").GetFullPath();
    // A failed save marks the test as failed but does not end it; the path is returned either way.
    EXPECT_TRUE(bitmap.SaveFile(path, wxBITMAP_TYPE_PNG)) << path.utf8_str().data();
    return std::string(path.utf8_str());
}

}  // namespace GraphsTest
