// The colour list and the JEITA/VESA list (frequency resolution, 100
// spectrum columns) written with 40000 rows each, the most a data grid
// holds, into a file of a temporary folder.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <wx/file.h>
#include <wx/init.h>

#include "core/Formatter.h"
#include "core/Settings.h"
#include "export/DataManager.h"

namespace {

// Times DataManager::CsvSave on two synthetic lists, one of colour records and one of JEITA
// records that each carry a spectrum. Each benchmark starts the toolkit, builds its list and
// creates its temporary file before the timed loop, so the figures cover opening, writing and
// closing the file. Values are computed from the row index, which keeps the input the same from
// run to run.
constexpr int kRows = 40000;
constexpr int kSpectrum = 100;

// The toolkit's base library, once for the process.
void StartToolkit()
{
    // Built on the first call and kept until the process exits, so both benchmarks and repeated
    // calls share one initialisation.
    static wxInitializer initializer;
    Settings::LocalizedDecimalMark = ".";
    Settings::DateFormat = "%Y/%m/%d";
}

class TempFile {
public:
    TempFile()
    {
        char pattern[] = "/tmp/export-bench-XXXXXX";
        // mkstemp fills in the X's and creates the file; only the name is kept, as the benchmarks
        // reopen the path themselves.
        const int fd = mkstemp(pattern);
        if (fd >= 0)
            close(fd);
        m_path = pattern;
    }
    ~TempFile() { unlink(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

std::vector<MX_SDK::ColorMeasureData> ColourList()
{
    std::vector<MX_SDK::ColorMeasureData> list(kRows);
    const wxDateTime start(static_cast<time_t>(1772668800));
    for (int i = 0; i < kRows; ++i) {
        MX_SDK::ColorMeasureData& d = list[static_cast<size_t>(i)];
        // X + Y + Z is 303.93 in row 0, which gives x = 0.3127, y = 0.3290, u' = 0.1978 and v' =
        // 0.4683 below.
        const double X = 95.047 + i * 1e-4, Y = 100.0 + i * 1e-4, Z = 108.883 - i * 1e-4;
        d.setX(X);
        d.setY(Y);
        d.setZ(Z);
        d.setsX(X / (X + Y + Z));
        d.setsY(Y / (X + Y + Z));
        d.setLv(Y);
        d.setud(4 * X / (X + 15 * Y + 3 * Z));
        d.setvd(9 * Y / (X + 15 * Y + 3 * Z));
        d.setT(6503.8 + i * 1e-3);
        d.setduv(0.00321);
        d.setld(478.5);
        d.setPe(2.5);
        d.setdT(0.12);
        d.setSyncMode(0);
        d.setAveragingMode(1);
        d.setAveragingTimes(1);
        d.setIntegrationTime(0);
        d.setComment(wxString::Format("measurement %d", i));
        // One second a row: the last is 39999 s, or 11:06:39, after the start.
        d.setDate(start + wxTimeSpan(0, 0, i));
    }
    return list;
}

std::vector<MX_SDK::JEITA_MeasureData> JeitaList(std::vector<double>& freqs)
{
    freqs.clear();
    for (int i = 0; i < kSpectrum; ++i)
        freqs.push_back(0.5 + 0.5 * i);
    std::vector<MX_SDK::JEITA_MeasureData> list;
    list.reserve(kRows);
    const wxDateTime start(static_cast<time_t>(1772668800));
    for (int i = 0; i < kRows; ++i) {
        MX_SDK::JEITA_MeasureData d(0);
        d.setListMode(0);
        d.setCircuit(1);
        d.setJEITA(-35.456789 + i * 1e-5);
        std::vector<double>& s = d.getSpectrum();
        // Row 0 falls from -59.6667 at k = 0 to -59.9902 at k = 99.
        for (int k = 0; k < kSpectrum; ++k)
            s.push_back(-60.0 + 1.0 / (k + 3) + i * 1e-6);
        d.setComment(wxString::Format("measurement %d", i));
        d.setDate(start + wxTimeSpan(0, 0, i));
        list.push_back(std::move(d));
    }
    return list;
}

void BM_ColourList40000(benchmark::State& state)
{
    StartToolkit();
    std::vector<MX_SDK::ColorMeasureData> list = ColourList();
    TempFile target;
    for (auto _ : state) {
        // Opening for writing truncates, so each pass rewrites the file instead of appending to
        // it.
        wxFile file(target.Path(), wxFile::write);
        if (!Chroma::DataManager::CsvSave(list, &file))
            state.SkipWithError("the colour list was not written");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ColourList40000)->Unit(benchmark::kMillisecond);

void BM_JeitaList40000Of100Frequencies(benchmark::State& state)
{
    StartToolkit();
    // Matches the 0.5 step of the frequencies JeitaList makes.
    Chroma::Formatter::SetJEITASpeedPrecision(0.5);
    std::vector<double> freqs;
    std::vector<MX_SDK::JEITA_MeasureData> list = JeitaList(freqs);
    TempFile target;
    for (auto _ : state) {
        wxFile file(target.Path(), wxFile::write);
        if (!Chroma::DataManager::CsvSave(list, freqs, 0, 1, &file))
            state.SkipWithError("the JEITA list was not written");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_JeitaList40000Of100Frequencies)->Unit(benchmark::kMillisecond);

}  // namespace
