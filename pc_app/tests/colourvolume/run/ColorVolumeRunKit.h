// The colour-volume run as a user makes it: the window opened from the main
// window on the simulated MX-7 on emulated USB, the probe looking at the
// display model behind the colour patch window, the boxes answered through
// the seams, and the run's thread events recorded as the window gets them.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <wx/choice.h>

#include "DisplayRunKit.h"
#include "colourvolume/ColorVolumeSteps.h"
#include "colourvolume/FormColorVolume.h"
#include "colourvolume/MappingPanel3D.h"
#include "core/MXSDK.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "tabs/colour/ColourTab.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomTextCtrl.h"

namespace ColorVolumeRunKit {

using Chroma::FormColorVolume;
using SubWindowsKit::Release;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

inline void Choose(wxChoice* choice, int index)
{
    choice->SetSelection(index);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(index);
    choice->GetEventHandler()->ProcessEvent(event);
}

class RunTest : public SubWindowsKit::DisplayRunTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        OpenAsAtStartUp(MeasurementTest::Mx7Body(), false);
        Settings::PositionColorVolumeColorWindow = wxDefaultPosition;
        Settings::SizeColorVolumeColorWindow = wxSize(690, 548);
        WatchDisplayAndBoxes();
    }
    void OnColourShown(const wxColour& c) override
    {
        m_display->Show(c);
        ++m_coloursShown;
        if (m_onShown)
            m_onShown(m_coloursShown);
    }

    // Opens the window from the main window's button, runs the steps inside
    // its loop, then ends it.
    void InVolumeWindow(const std::function<void(TestSupport::ModalScript&)>& steps,
                        std::chrono::seconds deadline = std::chrono::seconds(120))
    {
        bool opened = false;
        RunInMainLoop([&] {
            TestSupport::ModalScript script(deadline);
            script.WaitFor([&] { return m_window->colorVolumeWindow != nullptr && Volume().IsModal(); },
                           "the colour-volume window");
            script.Then([&] {
                opened = true;
                // Ahead of the window's own handler, which it lets run.
                // The events of the last run the window handled; it ignores
                // those of earlier runs.
                Volume().Bind(wxEVT_THREAD, [this](wxThreadEvent& e) {
                    if (e.GetExtraLong() == Volume().runSerial) {
                        if (e.GetExtraLong() != m_kindsSerial)
                            m_kinds.clear();
                        m_kindsSerial = e.GetExtraLong();
                        m_kinds.push_back(e.GetId());
                    }
                    e.Skip();
                });
            });
            steps(script);
            script.Then([&] {
                if (m_window->colorVolumeWindow != nullptr)
                    m_window->colorVolumeWindow->EndModal(16);
            });
            script.Start();
            Release(m_window->colorVolumeButton);
            EXPECT_TRUE(script.Finished());
        });
        ASSERT_TRUE(opened);
    }
    FormColorVolume& Volume() { return *m_window->colorVolumeWindow; }

    void OpenPatch() { Release(Volume().colorWindowButton); }
    // The pattern row and the delay text, then a press of the measure button.
    void Start(int row, const wxString& delay)
    {
        FormColorVolume& w = Volume();
        w.patternChoice->SetSelection(row);
        w.delayText->ChangeValue(delay);
        m_serialAtStart = w.runSerial;
        // The first colour the start shows is colour 1.
        m_coloursShown = 0;
        Release(w.measureButton);
    }
    // Steps that start a run and wait until it has ended: its thread began
    // (the start's own yields run the script's steps too), then the window
    // is idle again.
    void StartAndAwaitEnd(TestSupport::ModalScript& script, int row, const wxString& delay)
    {
        script.Then([this, row, delay] { Start(row, delay); });
        AwaitStarted(script);
        AwaitIdle(script);
    }
    void AwaitStarted(TestSupport::ModalScript& script)
    {
        script.WaitFor([this] { return Volume().runSerial != m_serialAtStart; }, "the run's thread started");
    }
    void AwaitIdle(TestSupport::ModalScript& script)
    {
        script.WaitFor(
            [this] {
                return !Volume().isMeasuring && Volume().measureButton->GetLabel() == Tr("COLORVOLUME_START_BUTTON") &&
                       !m_kinds.empty() && m_kinds.back() != 0;
            },
            "the run's end handled");
    }

    int ColourRows() { return m_window->colourTab().colorDataGrid->GetNumberRows(); }
    size_t Measurements() { return MeasurementTest::DisplayModel::MeasureTimes(*m_sim).size(); }
    std::vector<wxString> TitlesShown() const
    {
        std::vector<wxString> titles;
        for (const auto& b : m_boxes)
            titles.push_back(b.title);
        return titles;
    }

    // Every measurement under the colour of its point's levels, with the
    // light the display model gives those levels.
    void ExpectMeasuredUnderOwnColours(const std::vector<MX_SDK::ColorVolumeMeasureData>& points,
                                       const std::vector<double>& times)
    {
        ASSERT_EQ(points.size(), times.size()) << "one measurement per point";
        for (size_t i = 0; i < points.size(); ++i) {
            const auto& p = points[i];
            const wxColour levels(p.red, p.green, p.blue);
            EXPECT_EQ(m_display->ColourAt(times[i]), levels) << "point " << i << " measured under another colour";
            double xyz[3];
            MeasurementTest::DisplayModel::Light(levels, 0.0, xyz);
            EXPECT_NEAR(p.getX(), xyz[0], 1e-3 + 1e-4 * xyz[0]) << "point " << i;
            EXPECT_NEAR(p.getY(), xyz[1], 1e-3 + 1e-4 * xyz[1]) << "point " << i;
            EXPECT_NEAR(p.getZ(), xyz[2], 1e-3 + 1e-4 * xyz[2]) << "point " << i;
        }
    }

    // The run ended stopped, and the one box shown is the SDK's text for
    // the failure that ended it.
    void ExpectStoppedWithSdkText(int failure)
    {
        ASSERT_FALSE(m_kinds.empty());
        EXPECT_EQ(m_kinds.back(), Chroma::ID_MSG_COLORVOLUME_STOPPED);
        EXPECT_NE(failure, 0);
        wxString expected;
        MX_SDK::MXSDK::GetSDKErrorMsg(failure, expected);
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].message, expected);
    }

    std::vector<int> m_kinds;
    // Called on the GUI thread with the number of colours shown so far, once
    // the colour is on the display and before the run may measure it.
    std::function<void(int shown)> m_onShown;
    int m_coloursShown = 0;
    long m_kindsSerial = -1;
    long m_serialAtStart = 0;
};

}  // namespace ColorVolumeRunKit
