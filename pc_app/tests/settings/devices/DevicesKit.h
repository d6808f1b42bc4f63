// The settings window over the recording wrapper on the real SDK and
// simulated instruments on emulated USB: one search fills its lists, the
// instrument is opened as the main window leaves it, and the window is
// built on the hidden main window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../../mainwindow/selection/SelectionBench.h"
#include "../../widgets/runner/MainLoopKit.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "settings/FormSetting.h"

namespace DevicesKit {

using SelectionBench::Record;

class SettingsDevices : public SelectionBench::SelectionFixture {
protected:
    void TearDown() override
    {
        if (m_settings != nullptr)
            m_settings->Destroy();
        m_settings = nullptr;
        SelectionBench::SelectionFixture::TearDown();
    }
    // One search into the window's lists.
    void Search()
    {
        size_t count = 0;
        m_devices.clear();
        m_probes.clear();
        ASSERT_EQ(m_rec->GetAllDevices(m_devices, m_probes, count), 0);
    }
    // Opens the body with that serial on the probe, then the window.
    Chroma::FormSetting* OpenOn(const std::string& serial, int probeNo,
                                Chroma::SettingsMode mode = Chroma::SettingsMode_Settings)
    {
        Search();
        m_deviceId = DeviceIdIn(serial);
        m_probeNo = probeNo;
        EXPECT_EQ(m_rec->Open(m_deviceId, m_probeNo), 0);
        m_settings = new Chroma::FormSetting(m_rec.get(), m_window, m_devices, m_probes, m_deviceId, m_probeNo,
                                             m_probeSerial, mode);
        return m_settings;
    }
    // Opens the instrument as the main window does (its flags examined),
    // then the window, and loads; a failed load fails the test unless
    // loaded is given.
    Chroma::FormSetting* OpenAndLoad(const std::string& serial, int probeNo, bool* loaded = nullptr)
    {
        Chroma::FormSetting* w = OpenOn(serial, probeNo);
        Settings::IsUIStatusConnected = true;
        m_window->selectedBodyProbeNo = probeNo;
        m_window->UpdateDeviceState(false, true);
        bool ok = false;
        RunnerKit::RunInMainLoop([&] { ok = w->OnLoadSetting(); });
        if (loaded != nullptr)
            *loaded = ok;
        else
            EXPECT_TRUE(ok) << "the load";
        return w;
    }
    long long DeviceIdIn(const std::string& serial) const
    {
        for (const Record& d : m_devices)
            if (MX_SDK::SerialBytes(d.serialNo) == serial)
                return d.deviceID;
        return -1;
    }
    // Drops the probe of that number from the simulated body.
    static void RemoveProbe(SelectionBench::Instrument& body, int number)
    {
        body.sim->Update([number](mxsim::Instrument& in) {
            for (auto it = in.probes.begin(); it != in.probes.end(); ++it)
                if (it->number == number) {
                    in.probes.erase(it);
                    break;
                }
            return 0;
        });
    }

    std::vector<Record> m_devices, m_probes;
    Chroma::FormSetting* m_settings = nullptr;
    long long m_deviceId = -1;
    int m_probeNo = -1;
    wxString m_probeSerial;
};

}  // namespace DevicesKit
