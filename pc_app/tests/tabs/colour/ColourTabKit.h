// The colour tab's window tests: the real main window, shown, on a
// simulated MX-7 body on emulated USB through the real SDK, with the English
// catalog loaded for its texts and screenshots.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <wx/image.h>

#include "SingleKit.h"
#include "core/Settings.h"
#include "graphs/Chromaticity.h"
#include "mainwindow/FormMain.h"
#include "support/EnglishCatalog.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomGrid.h"

namespace ColourTabTest {

using Chroma::ColourTab;

class ColourTabUsb : public MeasurementTest::SimWindowTest {
protected:
    void SetUp() override
    {
        SimWindowTest::SetUp();
        m_english = std::make_unique<TestSupport::EnglishCatalog>();
        Settings::DateFormat = "%Y/%m/%d";
    }
    void TearDown() override
    {
        SimWindowTest::TearDown();
        m_english.reset();
        Settings::BrightnessUnitEnabled = false;
    }
    ColourTab& Tab() { return m_window->colourTab(); }
    wxCustomGrid& Grid() { return *Tab().colorDataGrid; }
    // The window on the screen at a size that shows the whole tab.
    void OpenShown()
    {
        Open(MeasurementTest::Mx7Body(), false);
        m_window->SetSize(wxRect(0, 0, 1400, 800));
        m_window->Show();
        m_window->Layout();
        TestSupport::ProcessPendingEvents();
    }
    void Measure(int times)
    {
        for (int i = 0; i < times; ++i)
            ASSERT_TRUE(MeasurementTest::MeasureOnce(m_window)) << m_sim->Log().Dump();
        TestSupport::ProcessPendingEvents();
    }
    void Press(wxWindow* button)
    {
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(button);
        down.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(down);
    }
    void ChartMouse(wxEventType type, int x, int y, int rotation = 0)
    {
        wxMouseEvent event(type);
        event.SetEventObject(Tab().img_Chroma);
        event.SetId(Tab().img_Chroma->GetId());
        event.SetPosition(wxPoint(x, y));
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        Tab().img_Chroma->GetEventHandler()->ProcessEvent(event);
    }
    void Wheel(int notches)
    {
        for (int i = 0; i < std::abs(notches); ++i)
            ChartMouse(wxEVT_MOUSEWHEEL, 10, 10, notches > 0 ? 120 : -120);
    }
    wxSize ChartControl() const { return m_window->colourTab().img_Chroma->GetSize(); }
    // The colour of a chart pixel as the control shows it, the chart's
    // point (a, b) mapped by the chart's own mapping and shift.
    wxColour ShownAt(double a, double b)
    {
        const wxPoint p = Tab().chromaticity.RealToPixel(a, b) - Tab().chromaShift;
        wxImage shown = Tab().img_Chroma->GetBitmap().ConvertToImage();
        if (p.x < 0 || p.y < 0 || p.x >= shown.GetWidth() || p.y >= shown.GetHeight()) {
            ADD_FAILURE() << "(" << a << ", " << b << ") is not in the view";
            return wxNullColour;
        }
        return wxColour(shown.GetRed(p.x, p.y), shown.GetGreen(p.x, p.y), shown.GetBlue(p.x, p.y));
    }
    // The same pixel of the chart drawn without points.
    wxColour EmptyAt(double a, double b)
    {
        Chroma::Chromaticity fresh;
        Chroma::ColorSystem system = m_window->chromaChartSetup.m_colorSystem;
        const bool uv = m_window->colorMode == 5;
        wxImage empty =
            fresh
                .CIE1931xyChart(Chroma::CIE1931_2Degree, system, 1.0, m_window->chromaChartSetup.m_backgroundColour,
                                m_window->chromaChartSetup.m_size, false, true, true, uv)
                .ConvertToImage();
        const wxPoint p = fresh.RealToPixel(a, b);
        return wxColour(empty.GetRed(p.x, p.y), empty.GetGreen(p.x, p.y), empty.GetBlue(p.x, p.y));
    }
    void Shot(const std::string& name)
    {
        m_window->Raise();
        TestSupport::ProcessPendingEvents();
        const wxImage shot = TestSupport::CaptureScreenArea(wxRect(m_window->GetScreenPosition(), m_window->GetSize()));
        ASSERT_TRUE(shot.IsOk());
        EXPECT_TRUE(TestSupport::WriteScreenshot(shot, name));
    }

    std::unique_ptr<TestSupport::EnglishCatalog> m_english;
};

}  // namespace ColourTabTest
