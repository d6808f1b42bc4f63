// Writes that cannot reach the file are reported by the colour, FMA, JEITA
// and prepared-text list writers (the shared suite in
// support/WriteFailureTests.h).
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <vector>

#include "../support/WriteFailureTests.h"
#include "ListRecords.h"
#include "export/DataManager.h"

// At the top level, so that the test names carry the writers' name.
struct ListWriters {
    using Fixture = exporttest::ExportSettingsTest;

    // One writer of each kind, each with a list of `rows` records.
    static std::vector<exporttest::Writer> Make(size_t rows)
    {
        using Chroma::DataManager;
        using namespace listrecords;
        auto colour = std::make_shared<std::vector<MX_SDK::ColorMeasureData>>();
        auto fma = std::make_shared<std::vector<MX_SDK::FMA_MeasureData>>();
        auto jeita = std::make_shared<std::vector<MX_SDK::JEITA_MeasureData>>();
        auto freqs = std::make_shared<std::vector<double>>(Frequencies(1, 1, 30));
        for (size_t i = 0; i < rows; ++i) {
            colour->push_back(Colour(95.047, 100, 108.883));
            fma->push_back(FmaCases()[1]);
            jeita->push_back(Resolution(30, -30));
        }
        auto text = std::make_shared<wxString>();
        for (size_t i = 0; i < rows; ++i)
            *text << "prepared line " << i << "\n";
        return {
            {"colour", [=](wxFile* f) { return DataManager::CsvSave(*colour, f); }},
            {"fma", [=](wxFile* f) { return DataManager::CsvSave(*fma, f); }},
            {"jeita", [=](wxFile* f) { return DataManager::CsvSave(*jeita, *freqs, 0, 1, f); }},
            {"text", [=](wxFile* f) { return DataManager::CsvSave(*text, f); }},
        };
    }
};

namespace exporttest {

INSTANTIATE_TYPED_TEST_SUITE_P(WriteFailureTest, WriteFailureTest, ::testing::Types<ListWriters>);

}  // namespace exporttest
