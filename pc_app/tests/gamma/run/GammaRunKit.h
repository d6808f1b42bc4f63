// The gamma run as a user makes it: the gamma window opened from the main
// window on the simulated MX-7, the probe looking at a display model behind
// the colour patch window (BT.709 primaries at 100 cd/m2, gamma 2.2), the
// boxes answered through the seams.
#pragma once

#include <array>
#include <cmath>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "GammaStart.h"
#include "SubWindowsKit.h"
#include "core/Settings.h"
#include "gamma/FormGamma.h"
#include "support/ModalScript.h"
#include "support/SeamAnswers.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxCustomGrid.h"

namespace gammarunkit {

using Chroma::FormGamma;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

struct Shown {
    double seconds;
    wxColour colour;
};

class GammaRun : public SubWindowsKit::SubWindowTest {
protected:
    virtual mxsim::Instrument Body() { return MeasurementTest::Mx7Body(); }
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(Body(), false);
        Settings::PositionGammaColorWindow = wxDefaultPosition;
        Chroma::FormColorWnd::SetShownColourObserverForTesting([this](const wxColour& c) { ShowOnDisplay(c); });
        Chroma::Seams::SetBoxAnswer([this](const Chroma::Seams::ShownBox& box) {
            m_boxes.push_back(box);
            return m_answer ? m_answer(box) : 4;
        });
    }
    void TearDown() override
    {
        Chroma::FormColorWnd::SetShownColourObserverForTesting(nullptr);
        Chroma::Seams::SetBoxAnswer(nullptr);
        SubWindowTest::TearDown();
    }

    // The display model: the light the probe sees from the patch's colour.
    void ShowOnDisplay(const wxColour& c)
    {
        static const double primaries[3][3] = {
            {41.2391, 21.2639, 1.9331}, {35.7584, 71.5169, 11.9195}, {18.0481, 7.2192, 95.0532}};
        const double drive[3] = {c.Red() / 255.0, c.Green() / 255.0, c.Blue() / 255.0};
        double xyz[3] = {m_black, m_black, m_black};
        for (int ch = 0; ch < 3; ++ch)
            for (int k = 0; k < 3; ++k)
                xyz[k] += std::pow(drive[ch], 2.2) * primaries[ch][k];
        m_sim->Update([&](mxsim::Instrument& in) {
            for (mxsim::Probe& p : in.probes) {
                p.light.X = xyz[0];
                p.light.Y = xyz[1];
                p.light.Z = xyz[2];
            }
        });
        std::lock_guard<std::mutex> lock(m_shownMutex);
        m_shown.push_back({m_sim->Seconds(), c});
    }

    // The colour on the patch when the instrument received a command at t.
    wxColour ColourAt(double t)
    {
        std::lock_guard<std::mutex> lock(m_shownMutex);
        wxColour colour;
        for (const Shown& s : m_shown)
            if (s.seconds <= t)
                colour = s.colour;
        return colour;
    }

    // The colour measurements the instrument received, with their times.
    std::vector<double> MeasureTimes()
    {
        std::vector<double> times;
        for (const mxsim::TranscriptEntry& e : m_sim->Log().Entries())
            if (e.direction == mxsim::TranscriptEntry::Direction::In && IsColourMeasurement(e.text))
                times.push_back(e.seconds);
        return times;
    }
    static bool IsColourMeasurement(const std::string& text)
    {
        return text.rfind("MES,", 0) == 0 || text.rfind("XYZ,", 0) == 0 || text.rfind("MSD,", 0) == 0;
    }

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
                if (m_window->gammaWindow != nullptr)
                    m_window->gammaWindow->EndModal(16);
            });
            script.Start();
            Release(m_window->gammaButton);
            EXPECT_TRUE(script.Finished());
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

    std::vector<Chroma::Seams::ShownBox> m_boxes;
    std::function<int(const Chroma::Seams::ShownBox&)> m_answer;
    double m_black = 0.0;
    std::mutex m_shownMutex;
    std::vector<Shown> m_shown;
};

inline std::vector<int> Levels16()
{
    std::vector<int> levels{0};
    for (int i = 1; i <= 16; ++i)
        levels.push_back(16 * i - 1);
    return levels;
}

}  // namespace gammarunkit
