// Hand-made VRR results for the VRR tab's tests, handed to the window as a
// measurement's finish hands them over.
#pragma once

#include <string>

#include "mainwindow/FormMain.h"

namespace VrrResults {

// The oldest dropped at 100, the record and its samples appended and shown,
// the graph entry drawn, the row and the current values written.
inline void Add(Chroma::FormMain& window, const MX_SDK::VRR_MeasureData& record, const MX_SDK::VRRData& samples)
{
    Chroma::MeasurementSession& session = window.session();
    session.VRRList.Update([&](auto& vrrs, auto& vrrStores) {
        if (vrrs.size() == 100) {
            vrrs.erase(vrrs.begin());
            vrrStores.trends.erase(vrrStores.trends.begin());
            ++vrrStores.graphHistoryDrops;
        }
        vrrs.push_back(record);
        vrrStores.trends.push_back(samples);
        session._currentVRRSelection = static_cast<int>(vrrs.size()) - 1;
    });
    window.TrimVRRGraphHistory();
    window.vrrTab().RedrawVRRGraphs(true, false);
    window.vrrTab().UpdateVRRRangeButton();
    window.vrrTab().Update_DataGrid_VRR();
    window.vrrTab().DataDisplay_VRR(session._currentVRRSelection);
}

// A valid record of 4000 Hz, 1 s and a 0.15 s window.
inline MX_SDK::VRR_MeasureData Record(int n)
{
    MX_SDK::VRR_MeasureData record;
    record.samplingFreq = 4000.0;
    record.measureTime = 1.0;
    record.trendInterval = 0.15;
    record.vrrMax = 60;
    record.vrrMin = 10;
    record.vrrAve = 35;
    record.waveform.maximum[1] = 10;
    record.waveform.minimum[1] = 1;
    record.waveform.average[1] = 5.5;
    record.text = "comment " + std::to_string(n);
    return record;
}

// n samples step seconds apart, raw and weighted 1 to n, and a trend of
// n - 4 values 10, 20, ... that begins at the fifth sample.
inline MX_SDK::VRRData Samples(int n = 10, double step = 0.001)
{
    MX_SDK::VRRData samples;
    for (int i = 0; i < n; ++i) {
        samples.time.push_back(i * step);
        samples.filtered.data[MX_SDK::kLuminanceSeries].push_back(i + 1.0);
        samples.raw.data[MX_SDK::kLuminanceSeries].push_back(i + 1.0);
    }
    for (int i = 0; i + 4 < n; ++i)
        samples.trend.push_back(10.0 * (i + 1));
    return samples;
}

}  // namespace VrrResults
