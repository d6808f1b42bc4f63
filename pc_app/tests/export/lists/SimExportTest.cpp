// A colour and a JEITA record measured through the SDK wrapper against the
// simulated instrument, written into their list files and read back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../../core/wrapper/Wrap2Bench.h"
#include "../support/ExportTestSupport.h"
#include "export/DataManager.h"

namespace {

using Chroma::DataManager;
using exporttest::CheckListFile;
using exporttest::ListShape;
using exporttest::Utf8;

// Both tests take one path: a bench opens the SDK wrapper on a simulated instrument, a measurement
// fills a record, CsvSave writes it, and CheckListFile splits the bytes into rows and fields. The
// fields are then compared with the raw cell texts and with the record's own values.
class SimExportTest : public exporttest::ExportSettingsTest {};

TEST_F(SimExportTest, MeasuredColourRecordWrittenAndReadBack)
{
    wrapbench::Bench b(wrapbench::OneProbeBody(), wrapbench::Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    std::vector<MX_SDK::ColorMeasureData> list(2);
    // By reference, so that Measure fills the records inside the list.
    for (MX_SDK::ColorMeasureData& d : list) {
        long ms = 0;
        ASSERT_EQ(b.sdk->Measure(d, ms), 0) << b.Dump();
    }
    // The comma and the quotes would split this field if the writer did not quote it.
    list[1].setComment("second, \"measured\"");
    const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, f); });
    const ListShape shape = CheckListFile(bytes, '.', 8);
    ASSERT_EQ(shape.rows.size(), 2u);
    // The file's row number is field 0, so raw column 8 is field 9. No replacement of the mark is
    // needed here, as the file is read with ".".
    for (int row = 0; row < 2; ++row) {
        // Every cell but the row number is the record's raw cell text.
        for (int col = 0; col < 21; ++col)
            EXPECT_EQ(shape.rows[row].fields[col + 1], Utf8(DataManager::GetRawDataValue(list, row, col)))
                << "row " << row << " col " << col;
    }
    // D65 at 100 cd/m2, read back at full precision.
    EXPECT_NEAR(std::stod(shape.rows[0].fields[1]), 95.047, 1e-4);
    EXPECT_NEAR(std::stod(shape.rows[0].fields[6]), 100.0, 1e-4);
    // Compared with the record itself and not with a nominal value, hence the tighter tolerance.
    EXPECT_NEAR(std::stod(shape.rows[0].fields[9]), list[0].getT(), 1e-9);
}

TEST_F(SimExportTest, MeasuredJeitaRecordWrittenAndReadBack)
{
    mxsim::Instrument in = wrapbench::ProbeInstrument("Ver.1.75.0000");
    in.probes[0].settings["jeitaCircuit"] = "1";
    in.probes[0].settings["jeitaAdcRes"] = "1.0";
    in.probes[0].settings["jeitaAdcCode"] = "10";
    in.probes[0].light.modulation = mxsim::Modulation::Sine(10.0, 0.1);
    wrapbench::Bench b(in, wrapbench::Link::Tcp);
    ASSERT_EQ(b.Open(), 0) << b.Dump();
    ASSERT_EQ(b.sdk->setDisplayMode(wrap2::kJeitaAdc), 0) << b.Dump();
    // One frequency list serves the spectrum query, the file's titles and the comparison below,
    // which keeps their indexes in step.
    std::vector<double> freqs;
    ASSERT_EQ(b.sdk->getValidJEITASpectrumFrequency(freqs, 0, false), 0) << b.Dump();
    // An empty list would let the loop over the frequencies pass without checking a cell.
    ASSERT_FALSE(freqs.empty());
    MX_SDK::JEITA_MeasureData d;
    long ms = 0;
    ASSERT_EQ(b.sdk->FlickerJEITA(d, ms), 0) << b.Dump();
    ASSERT_EQ(b.sdk->getSpectrum(d, freqs), 0) << b.Dump();
    // What the measuring thread stores: the method and circuit in force.
    d.setListMode(0);
    // Method 0 and circuit 1 are also the arguments given to CsvSave below.
    d.setCircuit(1);
    std::vector<MX_SDK::JEITA_MeasureData> list{d};
    SetMark(",");
    const std::string bytes = Written([&](wxFile* f) { return DataManager::CsvSave(list, freqs, 0, 1, f); });
    const ListShape shape = CheckListFile(bytes, ',', 5);
    // Seven fields besides the frequencies: row number and JEITA value before them, then error,
    // weighting, date, time and comment. A single entry means a single table.
    ASSERT_EQ(shape.headerFields, std::vector<size_t>{freqs.size() + 7});
    ASSERT_EQ(shape.rows.size(), 1u);
    const std::vector<std::string>& f = shape.rows[0].fields;
    // std::stod in the C locale stops at a comma and would read "-35,25" as -35, so the mark is
    // turned back into "." on a copy.
    auto number = [](std::string text) {
        for (char& c : text)
            c = c == ',' ? '.' : c;
        return std::stod(text);
    };
    EXPECT_NEAR(number(f[1]), d.getJEITA(), 1e-9);
    size_t peak = 0;
    for (size_t i = 0; i < freqs.size(); ++i) {
        // Frequency i is raw column i + 1, after the JEITA value, and field i + 2, after the row
        // number as well.
        const wxString raw = DataManager::GetRawDataValue(list, 0, static_cast<int>(i) + 1);
        wxString localised = raw;
        // The raw text keeps ".", the file has ",".
        localised.Replace(".", ",");
        EXPECT_EQ(f[i + 2], Utf8(localised)) << freqs[i];
        if (std::fabs(freqs[i] - 10.0) < 1e-9)
            peak = i;
    }
    // The 10 Hz line of the sine is the JEITA value.
    EXPECT_NEAR(number(f[peak + 2]), d.getJEITA(), 1e-9);
    EXPECT_EQ(f[freqs.size() + 3], "JEITA");
}

}  // namespace
