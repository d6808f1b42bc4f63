/*
 * Opens the colour-volume window on a real display, fills its measured list from a computed
 * display model and feeds back what the canvas draws. SetUp has to leave the canvas with a current
 * GL context before a frame can be read. A fill writes the records and then goes through Redraw,
 * which recalculates and updates the nodes. Choices and keys are delivered as events handled
 * before the call returns, so a test can check the result at once.
 */
#include "Panel3DFixture.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <wx/choice.h>
#include <wx/glcanvas.h>

#include "../support/GamutVolume.h"
#include "../support/VolumeRecords.h"
#include "support/GuiEnvironment.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustom2Button.h"

namespace panel3dtest {

namespace {

// Initialised with the program's static objects, so the GUI environment is installed before the
// first test starts.
auto* const kGui = TestSupport::InstallGuiEnvironment("colourvolume_panel3d_test");

int gAttributes[] = {WX_GL_RGBA, WX_GL_DOUBLEBUFFER, WX_GL_DEPTH_SIZE, 16, 0};

// BT.709 primaries at 100 cd/m2 (SMPTE RP 177 matrix).
constexpr double kRed[3] = {41.2391, 21.2639, 1.9331};
constexpr double kGreen[3] = {35.7584, 71.5169, 11.9195};
constexpr double kBlue[3] = {18.0481, 7.2192, 95.0532};

}  // namespace

LineCounts CountLines(const CanvasTest::Feedback& feedback)
{
    LineCounts counts;
    for (const auto& line : feedback.lines) {
        // Judged by the first vertex's alpha, with a margin for rounding; a line outside 0.49 to
        // 0.51 counts as opaque.
        if (std::abs(line[0].a - 0.5f) < 0.01f)
            ++counts.halfTransparent;
        else
            ++counts.opaque;
    }
    return counts;
}

void Panel3D::SetUp()
{
    // A test of the drawing needs a GL visual and context: without one it
    // fails, never skips.
    ASSERT_TRUE(wxGLCanvas::IsDisplaySupported(gAttributes))
        << "the X server offers no GLX visual with RGBA, double buffer and a 16-bit depth buffer";
    // Must be a writable array, as mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/cvpanel3dXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    m_dir = dir;
    // Loaded before the window is made, so that its labels are the English ones the tests compare.
    m_english = std::make_unique<TestSupport::EnglishCatalog>();
    // Held by a plain pointer and released through Destroy in TearDown. The window is given the
    // SDK object and the list of this fixture, so it must be gone before they are.
    m_window = new Chroma::FormColorVolume(nullptr, &m_sdk, m_points);
    m_panel = m_window->mapping3D;
    m_view = m_panel->sceneView;
    m_window->Show();
    m_window->SetSize(1135, 650);
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return m_view->IsShownOnScreen() && m_view->GetClientSize().x > 100 && m_view->MakeContextCurrent(); },
        "the 3-D canvas shown with its context current"));
}

void Panel3D::TearDown()
{
    // Still null when SetUp stopped at an earlier assertion, since TearDown runs even then.
    if (m_window != nullptr)
        m_window->Destroy();
    // Destroy may put off the deletion of a top-level window; handling the pending events lets it
    // finish while the fixture's members still exist.
    TestSupport::ProcessPendingEvents();
    m_english.reset();
    std::error_code ignored;
    // Gives back access a test may have taken away. A directory is changed before the iteration
    // steps into it, so its contents can be reached and removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir, ignored))
        ::chmod(entry.path().c_str(), 0700);
    std::filesystem::remove_all(m_dir, ignored);
}

void Panel3D::FillDisplayRun(ColorVolume::ColorPattern pattern)
{
    Chroma::FormColorVolume& w = *m_window;
    w.cvProps.colorPattern = ColorVolume::ColorPatternData(pattern, 0, 255);
    w.measData.clear();
    for (const ColorVolume::RGBClr& c : w.cvProps.colorPattern.mColorList) {
        // Level 128 gives (128 / 255) ^ 2.2 = 0.2195, so a grey of that level gets a luminance of
        // about 21.95.
        const double r = std::pow(c.r / 255.0, 2.2), g = std::pow(c.g / 255.0, 2.2), b = std::pow(c.b / 255.0, 2.2);
        double xyz[3];
        for (int k = 0; k < 3; ++k)
            xyz[k] = r * kRed[k] + g * kGreen[k] + b * kBlue[k];
        w.measData.push_back(volumetest::Record(int(c.r), int(c.g), int(c.b), xyz[0], xyz[1], xyz[2]));
    }
    // Matches the luminance of the model's white and must be set before the recalculation in
    // Redraw.
    w.maxLv = 100;
    Redraw();
}

void Panel3D::FillSrgbRun(ColorVolume::ColorPattern pattern)
{
    Chroma::FormColorVolume& w = *m_window;
    // Rows are X, Y and Z for a white of luminance 1, hence the factor 100 when the records are
    // made.
    const volumetest::Mat srgb = {{0.4124, 0.3576, 0.1805}, {0.2126, 0.7152, 0.0722}, {0.0193, 0.1192, 0.9505}};
    w.cvProps.colorPattern = ColorVolume::ColorPatternData(pattern, 0, 255);
    w.measData.clear();
    for (const ColorVolume::RGBClr& c : w.cvProps.colorPattern.mColorList) {
        const volumetest::Vec xyz = volumetest::Mul(
            srgb,
            {volumetest::SrgbDecode(int(c.r)), volumetest::SrgbDecode(int(c.g)), volumetest::SrgbDecode(int(c.b))});
        w.measData.push_back(
            volumetest::Record(int(c.r), int(c.g), int(c.b), 100 * xyz[0], 100 * xyz[1], 100 * xyz[2]));
    }
    w.maxLv = 100;
    Redraw();
}

void Panel3D::Redraw()
{
    // The order matters: the graph is updated last, from recalculated lists, and with the flag
    // set, as without it the nodes would keep their earlier points.
    m_window->RecalculateData();
    m_panel->SetDrawData(true);
    m_window->UpdateGraph();
}

void Panel3D::Choose(wxChoice* choice, int index)
{
    // SetSelection sends no event of its own, so the handler runs only through the event built
    // below.
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

void Panel3D::Key(int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    // Codes from WXK_START upward are special keys such as F4 and have no character, so only a key
    // like '8' gets one.
    if (keyCode < WXK_START)
        event.m_uniChar = keyCode;
    event.SetEventObject(m_view);
    m_view->GetEventHandler()->ProcessEvent(event);
}

void Panel3D::ZoomOut()
{
    // Each press moves the scene 10 units, 300 in all.
    for (int i = 0; i < 30; ++i)
        Key('8');
}

CanvasTest::Feedback Panel3D::FeedbackOfFrame()
{
    return CanvasTest::FeedbackOf(*m_view, [&](int width, int height) { m_view->DrawFrame(width, height); });
}

bool Panel3D::WindowEnabled() const
{
    return m_window->standardChoice->IsEnabled() && m_panel->plotAreaChoice->IsEnabled() &&
           m_panel->saveDataButton->IsEnabled() && m_panel->saveImageButton->IsEnabled();
}

std::string Panel3D::Read(const std::string& path)
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Panel3D::Write(const std::string& path, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes are in the file on
    // return.
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace panel3dtest
