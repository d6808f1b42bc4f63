// The calibration window's tests over the main window on a simulated MX-7
// body or MX-9A with 100 channels: the wrapper with the orders the
// simulator cannot give, the fixture that builds and loads the window, and
// the coupling of the colour patch window to the simulated probe's light.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <wx/toplevel.h>

#include "SubWindowsKit.h"
#include "calibration/FormCalib.h"
#include "core/DisplayUtils.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mxsim/memory.h"
#include "widgets/FormColorWnd.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomMessageSpinBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxMeasureButton.h"

namespace CalibrationWindowKit {

using Chroma::FormCalib;
using Chroma::Seams::ShownBox;
using SubWindowsKit::RunInMainLoop;

// The wrapper with two orders the simulator cannot give: a probe number of
// the test's choosing, and the instrument leaving remote mode at the n-th
// remote-mode check of the reading.
class SteeredWrapper : public MX_SDK::MXSDK {
public:
    int getProbeNumber(int& number) override
    {
        const int rc = MXSDK::getProbeNumber(number);
        if (rc == 0 && forcedProbeNumber >= 0)
            number = forcedProbeNumber;
        return rc;
    }
    int CheckRemoteMode() override
    {
        if (++checks == leaveRemoteAtCheck && sim != nullptr)
            sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
        return MXSDK::CheckRemoteMode();
    }

    int getSyncMode(int& mode, double& value) override
    {
        const int rc = MXSDK::getSyncMode(mode, value);
        if (forcedSyncMode >= 0) {
            mode = forcedSyncMode;
            value = forcedSyncValue;
        }
        return rc;
    }

    int forcedProbeNumber = -1;
    int forcedSyncMode = -1;
    double forcedSyncValue = 0;
    std::atomic<int> checks{0};
    int leaveRemoteAtCheck = -1;
    mxsim::Simulator* sim = nullptr;
};

class CalibrationWindow : public SubWindowsKit::SubWindowTest {
protected:
    void SetUp() override
    {
        SubWindowTest::SetUp();
        // The class-wide and remembered state starts as in a new program.
        Settings::PositionCalibColorWindow = wxDefaultPosition;
        Settings::SizeCalibColorWindow = wxSize(690, 548);
        Settings::PositionCalibMessageBox = wxDefaultPosition;
        Settings::LastMonCalibColorWindow = 0;
        FormCalib::toneColor = 255;
        FormCalib::ND_Mode = false;
    }
    void TearDown() override
    {
        Chroma::FormColorWnd::SetShownColourObserverForTesting(nullptr);
        DisplayUtils::SetDisplaysForTesting(nullptr);
        if (m_calib != nullptr) {
            m_calib->Destroy();
            m_calib = nullptr;
            TestSupport::ProcessPendingEvents();
        }
        FormCalib::isMultiModeSelect = true;
        FormCalib::_tmpMode = -1;
        Settings::DateFormat = m_dateFormat;
        SubWindowTest::TearDown();
    }

    std::unique_ptr<MX_SDK::MXSDK> MakeWrapper() override { return std::make_unique<SteeredWrapper>(); }
    SteeredWrapper& Wrapper() { return static_cast<SteeredWrapper&>(*m_wrapper); }

    // The instrument with its 100 channels written, channel 5 selected.
    void OpenWithChannels(mxsim::Instrument instrument, bool mx9)
    {
        OpenAsAtStartUp(instrument, mx9);
        Wrapper().sim = m_sim.get();
        m_sim->Update([](mxsim::Instrument& in) {
            mxsim::Probe& p = *in.FindProbe(1);
            for (int channel = 0; channel < 100; ++channel) {
                mxsim::MemoryChannel ch = mxsim::ReadMemoryChannel(in, p, channel);
                ch.id = channel == 7 ? "" : "PANEL " + std::to_string(channel);
                ch.comment = "line " + std::to_string(channel);
                ch.calProbeSerial = 1000 + channel;
                ch.calMode = channel % 4;
                ch.colours[0] = {0.3127, 0.3290, 100.0};
                ch.date = {"2025", "03", "14", "09", "26", "53"};
                ch.ndData = channel == 6;
                mxsim::WriteMemoryChannel(p, channel, ch);
            }
            mxsim::MemoryChannel seven = mxsim::ReadMemoryChannel(in, p, 9);
            seven.calMode = 7;
            mxsim::WriteMemoryChannel(p, 9, seven);
        });
        ASSERT_EQ(m_wrapper->setMemoryChannelNo(5), 0);
        Settings::DateFormat = "%Y/%m/%d";
        ClearLog();
    }

    void EditChannel(int channel, const std::function<void(mxsim::MemoryChannel&)>& edit)
    {
        m_sim->Update([&](mxsim::Instrument& in) {
            mxsim::Probe& p = *in.FindProbe(1);
            mxsim::MemoryChannel ch = mxsim::ReadMemoryChannel(in, p, channel);
            edit(ch);
            mxsim::WriteMemoryChannel(p, channel, ch);
        });
    }

    // Builds the window over the main window as its command does.
    FormCalib* Build()
    {
        m_calib = new FormCalib(m_wrapper.get(), m_window);
        return m_calib;
    }
    bool Load()
    {
        bool loaded = false;
        RunInMainLoop([&] {
            loaded = Build()->FormCalib_Load();
            TestSupport::ProcessPendingEvents();
        });
        return loaded;
    }

    // A click on a grid row (-1: a column label).
    bool Click(int row, int col = 0)
    {
        wxCustomGrid* grid = m_calib->memoryDataList;
        const wxEventType type = row < 0 ? wxEVT_GRID_LABEL_LEFT_CLICK : wxEVT_GRID_SELECT_CELL;
        wxGridEvent click(grid->GetId(), type, grid, row, col);
        grid->GetEventHandler()->ProcessEvent(click);
        return click.IsAllowed();
    }

    std::string LastStarting(const std::string& prefix) const
    {
        const std::vector<std::string> found = CommandsStarting(prefix);
        return found.empty() ? std::string() : found.back();
    }

    // The simulated probe sees what the patch shows: a display whose white
    // is 200 cd/m2, its primaries those of sRGB (linear in the tone).
    void CoupleLightToPatch()
    {
        mxsim::Simulator* sim = m_sim.get();
        std::vector<wxColour>* shown = &m_shownColours;
        Chroma::FormColorWnd::SetShownColourObserverForTesting([sim, shown](const wxColour& colour) {
            shown->push_back(colour);
            const double r = colour.Red() / 255.0;
            const double g = colour.Green() / 255.0;
            const double b = colour.Blue() / 255.0;
            sim->Update([&](mxsim::Instrument& in) {
                mxsim::LightSource& light = in.FindProbe(1)->light;
                light.X = kPeakWhite * (0.4124 * r + 0.3576 * g + 0.1805 * b);
                light.Y = kPeakWhite * (0.2126 * r + 0.7152 * g + 0.0722 * b);
                light.Z = kPeakWhite * (0.0193 * r + 0.1192 * g + 0.9505 * b);
            });
        });
    }
    static constexpr double kPeakWhite = 200.0;

    // A display for the ND runs: each primary's full luminance scaled by
    // its gain, a black level under every patch, and the luminance the ND
    // filter takes (the simulator's percentage is Y against it).
    struct NdDisplay {
        double peak = 200.0;
        double red = 1.0, green = 1.0, blue = 1.0;
        double black = 0.5;
        double limit = 300.0;
        bool capOn = false;
        std::function<void(const wxColour&)> onShown;  // after the light follows
    };
    void CoupleNdDisplay(const NdDisplay& display)
    {
        m_ndDisplay = display;
        mxsim::Simulator* sim = m_sim.get();
        std::vector<wxColour>* shown = &m_shownColours;
        const NdDisplay* d = &m_ndDisplay;
        Chroma::FormColorWnd::SetShownColourObserverForTesting([sim, shown, d](const wxColour& colour) {
            shown->push_back(colour);
            const double r = d->peak * d->red * colour.Red() / 255.0;
            const double g = d->peak * d->green * colour.Green() / 255.0;
            const double b = d->peak * d->blue * colour.Blue() / 255.0;
            const double cap = d->capOn ? 0.0 : 1.0;
            const double X = cap * (0.4124 * r + 0.3576 * g + 0.1805 * b + 0.9505 * d->black);
            const double Y = cap * (0.2126 * r + 0.7152 * g + 0.0722 * b + d->black);
            const double Z = cap * (0.0193 * r + 0.1192 * g + 0.9505 * b + 1.089 * d->black);
            char ratio[32];
            std::snprintf(ratio, sizeof ratio, "%.3f", Y / d->limit * 100.0);
            sim->Update([&](mxsim::Instrument& in) {
                mxsim::LightSource& light = in.FindProbe(1)->light;
                light.X = X;
                light.Y = Y;
                light.Z = Z;
                in.settings["nd.ratio"] = ratio;
            });
            if (d->onShown)
                d->onShown(colour);
        });
    }
    NdDisplay m_ndDisplay;

    // A press and release of a drawn button of the window, as the mouse
    // makes it.
    static void Release(wxWindow* button)
    {
        if (auto* measure = dynamic_cast<wxMeasureButton*>(button))
            measure->SetPressed(true);
        else if (auto* plain = dynamic_cast<wxCustom2Button*>(button))
            plain->SetPressed(true);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(button);
        up.SetId(button->GetId());
        button->GetEventHandler()->ProcessEvent(up);
    }

    // The tone box while it exists (answered or running), else null.
    static wxCustomMessageSpinBox* ToneBox()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* box = dynamic_cast<wxCustomMessageSpinBox*>(window))
                return box;
        return nullptr;
    }

    FormCalib* m_calib = nullptr;
    wxString m_dateFormat = Settings::DateFormat;
    std::vector<wxColour> m_shownColours;
};

constexpr int kOk = 4;
constexpr int kCancel = 16;

// Answers each box with the code the test gives for it, and records it.
class BoxScript {
public:
    explicit BoxScript(std::function<int(const ShownBox&)> answer) : m_answer(std::move(answer))
    {
        m_previous = Chroma::Seams::SetBoxAnswer([this](const ShownBox& box) {
            shown.push_back(box);
            if (box.value != nullptr)
                offered.push_back(*box.value);
            return m_answer(box);
        });
    }
    ~BoxScript() { Chroma::Seams::SetBoxAnswer(std::move(m_previous)); }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    std::vector<wxString> Kinds() const
    {
        std::vector<wxString> kinds;
        for (const ShownBox& box : shown)
            kinds.push_back(box.kind);
        return kinds;
    }

    std::vector<ShownBox> shown;
    std::vector<int> offered;  // the tone boxes' values as shown

private:
    std::function<int(const ShownBox&)> m_answer;
    Chroma::Seams::BoxAnswer m_previous;
};

inline double Number(wxCustomTextCtrl* field)
{
    double value = std::numeric_limits<double>::quiet_NaN();
    field->GetValue().ToCDouble(&value);
    return value;
}

// The calibration tab's measurements and applies on a loaded window.
class CalibrationMeasure : public CalibrationWindow {
protected:
    // Loaded with channel 5 selected, the auto-calibration box as given.
    void LoadWith(const mxsim::Instrument& instrument, bool mx9, bool autoCalib)
    {
        OpenWithChannels(instrument, mx9);
        ASSERT_TRUE(Load()) << m_sim->Log().Dump();
        m_calib->autoCalibCheckBox->SetValue(autoCalib);
        ClearLog();
    }
    void PressMeasure(MX_SDK::ICIr colour)
    {
        // The buttons stand white, red, green, blue.
        static const size_t kButton[] = {1, 2, 3, 0};
        RunInMainLoop([&] { Release(m_calib->measureButtons[kButton[colour]]); });
    }
    void ExpectEnabledAfterThePress()
    {
        EXPECT_TRUE(m_calib->applyButton->IsEnabled());
        EXPECT_TRUE(m_calib->measureButtons[0]->IsEnabled());
        EXPECT_FALSE(m_calib->calibRunning);
        EXPECT_FALSE(m_calib->isMeasuring);
    }
    size_t IndexOf(const std::string& prefix) const
    {
        const std::vector<std::string> all = Commands();
        const auto it = std::find_if(all.begin(), all.end(),
                                     [&](const std::string& c) { return c.compare(0, prefix.size(), prefix) == 0; });
        return static_cast<size_t>(it - all.begin());
    }
    void SetProbe(const char* key, const char* value)
    {
        m_sim->Update([&](mxsim::Instrument& in) { in.FindProbe(1)->settings[key] = value; });
    }
    mxsim::MemoryChannel Channel(int channel)
    {
        mxsim::MemoryChannel ch;
        m_sim->Update([&](mxsim::Instrument& in) { ch = mxsim::ReadMemoryChannel(in, *in.FindProbe(1), channel); });
        return ch;
    }
    void SetInstrument(const char* key, const char* value)
    {
        m_sim->Update([&](mxsim::Instrument& in) { in.settings[key] = value; });
    }
    void PressApply()
    {
        RunInMainLoop([&] { Release(m_calib->applyButton); });
    }
    // The radio as a click selects it: itself on, its peer off, then its event.
    void ClickRadio(wxCustomRadioButton* radio)
    {
        RunInMainLoop([&] {
            radio->SetValue(true);
            wxCommandEvent event(wxEVT_RADIOBUTTON, radio->GetId());
            event.SetEventObject(radio);
            radio->GetEventHandler()->ProcessEvent(event);
        });
    }
    void ClickTab(wxListDataButton* tab)
    {
        RunInMainLoop([&] {
            wxMouseEvent down(wxEVT_LEFT_DOWN);
            down.SetEventObject(tab);
            down.SetId(tab->GetId());
            tab->GetEventHandler()->ProcessEvent(down);
        });
    }
};

}  // namespace CalibrationWindowKit
