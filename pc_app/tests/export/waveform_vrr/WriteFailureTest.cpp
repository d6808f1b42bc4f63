// Writes that cannot reach the file are reported by the spectrum, JEITA
// waveform and VRR list writers (the shared suite in
// support/WriteFailureTests.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include <wx/wfstream.h>

#include "../support/WriteFailureTests.h"
#include "WaveformVrrSupport.h"
#include "export/DataManager.h"

// At the top level, so that the test names carry the writers' name.
struct WaveformWriters {
    using Fixture = wvtest::WriterTest;

    // One writer of each kind, each with about `size` values.
    static std::vector<exporttest::Writer> Make(size_t size)
    {
        using Chroma::DataManager;
        auto freqs = std::make_shared<std::vector<double>>();
        std::vector<double> spectrum;
        for (size_t i = 0; i < size; ++i) {
            freqs->push_back(0.5 * static_cast<double>(i + 1));
            spectrum.push_back(-40.0 - 1e-3 * static_cast<double>(i));
        }
        auto flicker = std::make_shared<MX_SDK::Waveform_MeasureData>(wvtest::Waveform(-30.5, spectrum));
        auto svm = std::make_shared<MX_SDK::Waveform_MeasureData>(wvtest::Svm(7, 0, size));
        auto samples = std::make_shared<std::vector<double>>(spectrum);
        auto list = std::make_shared<std::vector<MX_SDK::VRR_MeasureData>>(3, wvtest::Vrr());
        auto data = std::make_shared<std::vector<MX_SDK::VRRData>>(3, wvtest::Store(size, size / 2));
        return {
            {"flicker spectrum", [=](wxFile* f) { return DataManager::CsvSave(*flicker, *freqs, f); }},
            {"SVM spectrum",
             [=](wxFile* f) {
                 Settings::IsMX9ADevice = true;
                 const bool ok = DataManager::CsvSave(*svm, *freqs, f);
                 Settings::IsMX9ADevice = false;
                 return ok;
             }},
            {"JEITA waveform", [=](wxFile* f) { return DataManager::CsvSave(*samples, 0.5f, f); }},
            {"JEITA fixed waveform",
             [=](wxFile* f) { return DataManager::CsvSave(*samples, 2.0, "EXT", "60.00", "Hz", f); }},
            {"VRR list",
             [=](wxFile* f) {
                 if (f == nullptr)
                     return false;  // the list writer takes a stream, never a null one
                 wxFileOutputStream out(*f);
                 return DataManager::CsvSave(*list, *data, ",", out);
             }},
        };
    }
};

namespace exporttest {

INSTANTIATE_TYPED_TEST_SUITE_P(WaveformWriteFailureTest, WriteFailureTest, ::testing::Types<WaveformWriters>);

}  // namespace exporttest
