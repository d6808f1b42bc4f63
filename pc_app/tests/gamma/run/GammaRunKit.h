// The gamma run as a user makes it: the gamma window opened from the main
// window on the simulated MX-7, the probe looking at a display model behind
// the colour patch window (BT.709 primaries at 100 cd/m2, gamma 2.2), the
// boxes answered through the seams.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DisplayRunKit.h"
#include "GammaStart.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "support/ModalScript.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxCustomGrid.h"

namespace gammarunkit {

using Chroma::FormGamma;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

using Shown = MeasurementTest::DisplayModel::Shown;

class GammaRun : public SubWindowsKit::DisplayRunTest {
protected:
    virtual mxsim::Instrument Body() { return MeasurementTest::Mx7Body(); }
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(Body(), false);
        Settings::PositionGammaColorWindow = wxDefaultPosition;
        WatchDisplayAndBoxes();
    }

    // The colour on the patch when the instrument received a command at t.
    wxColour ColourAt(double t) { return m_display->ColourAt(t); }
    // The colour measurements the instrument received, with their times.
    std::vector<double> MeasureTimes() { return MeasurementTest::DisplayModel::MeasureTimes(*m_sim); }

    // Opens the gamma window from the main window's button, runs the steps
    // inside its loop, then ends it.
    void InGammaWindow(const std::function<void(TestSupport::ModalScript&)>& steps,
                       std::chrono::seconds deadline = std::chrono::seconds(120))
    {
        bool opened = false;
        RunInMainLoop([&] {
            TestSupport::ModalScript script(deadline);
            script.WaitFor(
                [&] {
                    return m_window->gammaWindow != nullptr && m_window->gammaWindow->IsModal() &&
                           m_window->gammaWindow->colorWindow != nullptr;
                },
                "the gamma window with its colour window");
            script.Then([&] { opened = true; });
            steps(script);
            script.Then([&] {
                if (m_window->gammaWindow != nullptr && m_window->gammaWindow->IsModal())
                    m_window->gammaWindow->EndModal(16);
            });
            script.Start();
            Release(m_window->gammaButton);
            // A step that closed the window ended its loop before the steps
            // after it had their turn.
            EXPECT_TRUE(TestSupport::WaitUntil([&] { return script.Finished(); }, "the script's last steps"));
        });
        ASSERT_TRUE(opened);
    }
    // The window the steps act on, once it is open (the steps run later).
    FormGamma& Gamma() { return *m_gammaProxy(); }
    std::function<FormGamma*()> m_gammaProxy = [this] { return m_window->gammaWindow; };

    static void Select(FormGamma& w, std::array<bool, 4> colours, int toneIndex, const wxString& wait)
    {
        GammaStart::Select(w, colours, toneIndex, wait);
    }
    static void PressStart(FormGamma& w) { GammaStart::PressStart(w); }
    static bool RunOver(FormGamma& w) { return GammaStart::RunOver(w); }

    std::vector<wxString> Messages() const
    {
        std::vector<wxString> texts;
        for (const auto& b : m_boxes)
            texts.push_back(b.message);
        return texts;
    }
    int ColourRows() { return m_window->colourTab().colorDataGrid->GetNumberRows(); }
};

inline std::vector<int> Levels16()
{
    std::vector<int> levels{0};
    for (int i = 1; i <= 16; ++i)
        levels.push_back(16 * i - 1);
    return levels;
}

}  // namespace gammarunkit
