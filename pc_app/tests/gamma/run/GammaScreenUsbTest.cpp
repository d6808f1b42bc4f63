// The gamma run measuring a display: the simulated probe reads the colour
// patch window off the screen (as `mxsim --display` does) and measures the
// simulator's display model, through the real gamma window and the SDK.
#include <memory>
#include <vector>

#include "GammaRunKit.h"
#include "ScreenLookKit.h"
#include "support/GuiEnvironment.h"
#include "widgets/wxCustomStaticText.h"

namespace {

// The initialiser runs during static initialisation, ahead of the test bodies in this file.
auto* const kGui = TestSupport::InstallGuiEnvironment("gamma_screen_usb_test");

using Chroma::FormGamma;
using gammarunkit::GammaRun;
using gammarunkit::Levels16;

class GammaOnScreen : public GammaRun {
protected:
    // The light comes from the screen alone.
    void OnColourShown(const wxColour&) override {}
    void TearDown() override
    {
        // The look was built on `*m_sim`, which comes from the base class, so it has to go before
        // the base teardown runs.
        m_look.reset();
        GammaRun::TearDown();
    }
    std::unique_ptr<SubWindowsKit::ScreenLook> m_look;
};

TEST_F(GammaOnScreen, SixteenTonesOnADisplayShowItsGammaForEveryColour)
{
    struct Case {
        double gamma, black;
        const char* shown;
    };
    for (const Case& c : {Case{2.2, 0.1, "2.20"}, Case{2.4, 0.5, "2.40"}}) {
        SCOPED_TRACE(c.shown);
        mxsim::DisplayModel display;
        display.gamma = c.gamma;
        display.black = c.black;
        // Assigning straight away would build the new look while the old one still existed,
        // putting two on the same simulator; the reset ends the first case's look beforehand.
        m_look.reset();
        m_look = std::make_unique<SubWindowsKit::ScreenLook>(*m_sim, display);
        ASSERT_TRUE(m_look->Ok());
        std::vector<wxString> labels;
        std::vector<size_t> tones;
        InGammaWindow([&](TestSupport::ModalScript& script) {
            script.WaitFor([&] { return m_look->Shows(Gamma().colorWindow); }, "the colour window on the screen");
            script.Then([&] {
                // All four colours with no wait; tone choice 0 is the 16 tone run, which gives 17
                // records per colour.
                Select(Gamma(), {true, true, true, true}, 0, "0");
                PressStart(Gamma());
            });
            // `RunOver` is also true before a run begins, so without this wait the next one could
            // pass at once and the labels would be read too early.
            script.WaitFor([&] { return Gamma().IsRunning(); }, "the run started");
            script.WaitFor([&] { return RunOver(Gamma()); }, "the end of the run");
            script.Then([&] {
                FormGamma& w = Gamma();
                for (auto* l : {w.labelGammaRed, w.labelGammaGreen, w.labelGammaBlue, w.labelGammaWhite})
                    labels.push_back(l->GetLabel());
                for (int colour = 0; colour < 4; ++colour)
                    tones.push_back(w.gammaData[colour].Size());
            });
        });
        EXPECT_EQ(tones, (std::vector<size_t>{17, 17, 17, 17}));
        EXPECT_EQ(labels, (std::vector<wxString>{c.shown, c.shown, c.shown, c.shown}));
        // Every level was measured as the display gives it.
        ASSERT_EQ(m_window->session().MeasList.Size() % 68, 0u);
        // One run adds 4 colours x 17 levels = 68 records, and the list may still hold earlier
        // ones, so only the last 68 are read. White is the fourth colour, so its records start 3 x
        // 17 = 51 into the run.
        const size_t first = m_window->session().MeasList.Size() - 68;
        for (size_t i = 0; i < 17; ++i) {
            const int level = Levels16()[i];
            const double expected = display.Light(level, level, level)[1];
            // The relative part scales with the light and the fixed part keeps room near black: an
            // expected 100 allows 0.0101, an expected 0.1 about 0.00011.
            EXPECT_NEAR(m_window->session().MeasList.Copy()[first + 51 + i].getY(), expected, 1e-4 + 1e-4 * expected)
                << "white at level " << level;
        }
    }
}

}  // namespace
