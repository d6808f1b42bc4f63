// The probe that looks at the screen: patch windows made with Xlib on the
// test's X display (label gui), measured through the simulator's command
// path as a link hands it a command.
#include "mxsim/screen_probe.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using mxsim::DisplayModel;
using mxsim::ScreenProbe;

// A top-level window of one colour with a title.
class Patch {
public:
    Patch(Display* d, const std::string& title, int r, int g, int b, int x = 100) : m_display(d)
    {
        m_window = XCreateSimpleWindow(d, DefaultRootWindow(d), x, 100, 240, 160, 0, 0, Pixel(r, g, b));
        // As the toolkit names its windows: _NET_WM_NAME in UTF-8.
        XChangeProperty(d, m_window, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(title.data()),
                        static_cast<int>(title.size()));
        XMapRaised(d, m_window);
        XSync(d, False);
    }
    ~Patch()
    {
        XDestroyWindow(m_display, m_window);
        XSync(m_display, False);
    }
    void Colour(int r, int g, int b)
    {
        XSetWindowBackground(m_display, m_window, Pixel(r, g, b));
        XClearWindow(m_display, m_window);
        XSync(m_display, False);
    }
    void Hide()
    {
        XUnmapWindow(m_display, m_window);
        XSync(m_display, False);
    }

private:
    static unsigned long Pixel(int r, int g, int b)
    {
        return (static_cast<unsigned long>(r) << 16) | (static_cast<unsigned long>(g) << 8) |
               static_cast<unsigned long>(b);
    }
    Display* m_display;
    Window m_window;
};

std::string Xyz(const std::array<double, 3>& v)
{
    char b[96];
    std::snprintf(b, sizeof b, "OK00,P1,%.4f,%.4f,%.4f,0.12\r", v[0], v[1], v[2]);
    return b;
}

class ScreenProbeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_display = XOpenDisplay(nullptr);
        ASSERT_NE(m_display, nullptr) << "no X display: run under xvfb-run";
        ASSERT_EQ(DefaultDepth(m_display, DefaultScreen(m_display)), 24);
        m_model.gamma = 2.4;
        m_model.black = 0.5;
        m_model.peak = 200.0;
        m_probe = std::make_unique<ScreenProbe>(m_model);
        ASSERT_TRUE(m_probe->Ok());
        m_probe->Attach(m_sim);
    }
    void TearDown() override
    {
        m_probe.reset();
        if (m_display != nullptr)
            XCloseDisplay(m_display);
    }
    // What a link sends for a colour measurement.
    std::string Measure() { return m_sim.Handle("XYZ,1", mxsim::LinkKind::Serial, 1).text; }

    Display* m_display = nullptr;
    DisplayModel m_model;
    mxsim::Simulator m_sim;
    std::unique_ptr<ScreenProbe> m_probe;
};

const char kOwnLight[] = "OK00,P1,95.0470,100.0000,108.8830,0.12\r";

TEST_F(ScreenProbeTest, EachMeasurementSeesTheColourOfTheTopmostPatchWindowThroughTheModel)
{
    EXPECT_EQ(Measure(), kOwnLight) << "no patch window: the probe's own light";
    {
        Patch other(m_display, "Vistrel", 0, 255, 0);
        EXPECT_EQ(Measure(), kOwnLight) << "a window of another title is not looked at";
    }
    Patch patch(m_display, "Color Patch", 255, 0, 0);
    int rgb[3] = {0, 0, 0};
    ASSERT_TRUE(m_probe->PatchColour(rgb));
    EXPECT_EQ(rgb[0], 255);
    EXPECT_EQ(rgb[1], 0);
    EXPECT_EQ(Measure(), Xyz(m_model.Light(255, 0, 0)));
    patch.Colour(128, 64, 32);
    EXPECT_EQ(Measure(), Xyz(m_model.Light(128, 64, 32)));
    // The calibration measurements take in the light too.
    patch.Colour(0, 0, 255);
    m_sim.Update([](mxsim::Instrument& in) { in.settings["UCS"] = "1"; });
    char blue[96];
    const std::array<double, 3> b = m_model.Light(0, 0, 255);
    std::snprintf(blue, sizeof blue, "OK00,P1,0,0,0,0,0.12,0,%.4f,%.4f,%.4f\r", b[0], b[1], b[2]);
    EXPECT_EQ(m_sim.Handle("MBL,2", mxsim::LinkKind::Serial, 1).text, blue);
    // At a level the patch shows that level already: it is not scaled again.
    patch.Colour(128, 128, 128);
    char grey[96];
    const std::array<double, 3> g = m_model.Light(128, 128, 128);
    std::snprintf(grey, sizeof grey, "OK00,P1,0,0,0,0,0.12,0,%.4f,%.4f,%.4f\r", g[0], g[1], g[2]);
    EXPECT_EQ(m_sim.Handle("MWT,2,0,128", mxsim::LinkKind::Serial, 1).text, grey);
    patch.Colour(0, 0, 255);
    {
        // The window above the others is the one in front of the probe.
        Patch japanese(m_display, "\u30ab\u30e9\u30fc\u30d1\u30c3\u30c1", 255, 255, 255, 300);
        EXPECT_EQ(Measure(), Xyz(m_model.Light(255, 255, 255)));
    }
    EXPECT_EQ(Measure(), Xyz(m_model.Light(0, 0, 255)));
    // Once the patch has gone the probe has its own light again.
    patch.Hide();
    EXPECT_EQ(Measure(), kOwnLight);
    EXPECT_FALSE(m_probe->PatchColour(rgb));
}

TEST_F(ScreenProbeTest, CommandsThatMeasureNothingDoNotLookAtTheScreen)
{
    Patch patch(m_display, "Color Patch", 255, 0, 0);
    m_sim.Handle("STR,10", mxsim::LinkKind::Serial, 1);
    EXPECT_DOUBLE_EQ(m_sim.Snapshot().probes[0].light.Y, 100.0);
}

// The program's option: mxsim --display on emulated USB, asked by a shell.
TEST_F(ScreenProbeTest, TheProgramMeasuresThePatchOnTheDisplayItIsGiven)
{
    Patch patch(m_display, "Color Patch", 200, 100, 50);
    DisplayModel p3;
    std::string error;
    ASSERT_TRUE(DisplayModel::Parse("p3,gamma=2.6,black=0.2,peak=300", &p3, &error)) << error;
    std::string expected = Xyz(p3.Light(200, 100, 50));
    const std::string cmd = "env -u LD_PRELOAD -u UMOCKDEV_DIR " + std::string(MXSIM_EXE) +
                            " --display p3,gamma=2.6,black=0.2,peak=300 --usb product=6e31 -- sh -c '"
                            "exec 3<>/dev/ttyACM0; stty -F /dev/ttyACM0 raw -echo cstopb 38400; "
                            "printf \"XYZ,1\\r\" >&3; dd bs=1 count=" +
                            std::to_string(expected.size()) + " <&3 2>/dev/null'";
    FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, pipe)) > 0)
        out.append(buf, n);
    EXPECT_EQ(pclose(pipe), 0) << out;
    EXPECT_NE(out.find(expected), std::string::npos) << out;
}

// The titles it looks for are the program's, in both catalogs.
TEST(ScreenProbeTitles, AreTheCatalogsTitlesOfTheColourPatchWindow)
{
    for (const char* language : {"en", "ja"}) {
        std::ifstream in(std::string(VISTREL_CATALOGS) + "/" + language + ".po");
        ASSERT_TRUE(in) << language;
        std::stringstream text;
        text << in.rdbuf();
        const std::string po = text.str();
        for (const char* key : {"COLOR_TITLE", "MSG_USERCAL_CDW_TITLE_RUNNING"}) {
            const std::string id = std::string("msgid \"") + key + "\"\nmsgstr \"";
            const std::size_t at = po.find(id);
            ASSERT_NE(at, std::string::npos) << key;
            const std::size_t from = at + id.size();
            const std::string title = po.substr(from, po.find('"', from) - from);
            const auto& titles = ScreenProbe::PatchTitles();
            EXPECT_NE(std::find(titles.begin(), titles.end(), title), titles.end()) << language << " " << key;
        }
    }
}

}  // namespace
