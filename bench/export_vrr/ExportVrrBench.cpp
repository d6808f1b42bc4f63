// The VRR list file of 100 records (the most the VRR tab keeps) of 10000
// samples each, written into a file of a temporary folder. Beside the time,
// the process's peak resident memory is reported: before the first save
// (the list itself) and after the last, so that their difference is what
// the writer added.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <wx/file.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include "core/Settings.h"
#include "export/DataManager.h"

namespace {

// Times DataManager::CsvSave on a list of VRR records with their sample series, and reports memory
// and file size beside the time. MakeList fills two parallel vectors, the records and their
// series, which the save takes together. The list is built before the first memory reading and the
// timed loop, so neither the time nor the later growth in memory includes building it.
constexpr size_t kRecords = 100;
constexpr size_t kSamples = 10000;

void StartToolkit()
{
    static wxInitializer initializer;
    Settings::LocalizedDecimalMark = ".";
    Settings::DateFormat = "%Y/%m/%d";
}

class TempFile {
public:
    TempFile()
    {
        char pattern[] = "/tmp/export-bench-XXXXXX";
        const int fd = mkstemp(pattern);
        // The descriptor is not needed: each pass opens the path anew, and the destructor removes
        // the file by name.
        if (fd >= 0)
            close(fd);
        m_path = pattern;
    }
    ~TempFile() { unlink(m_path.c_str()); }
    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// The kernel keeps a high-water mark that does not fall when memory is freed, so a save that fits
// below the earlier peak adds nothing.
double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Appends to both vectors in step: list[j] and data[j] are the same record.
void MakeList(std::vector<MX_SDK::VRR_MeasureData>& list, std::vector<MX_SDK::VRRData>& data)
{
    const wxDateTime start(static_cast<time_t>(1772668800));
    for (size_t j = 0; j < kRecords; ++j) {
        MX_SDK::VRR_MeasureData r;
        r.vrrMax = 12.3456 + j * 1e-3;
        r.vrrMin = 0.5;
        r.vrrAve = 3.14159;
        r.samplingFreq = 3000;
        r.measureTime = 3.333;
        r.trendInterval = 0.15;
        r.waveform.circuit = 0;
        r.waveform.weightingFilter = 2;
        r.waveform.maximum[MX_SDK::kLuminanceSeries] = 10.25;
        r.waveform.minimum[MX_SDK::kLuminanceSeries] = 10.0;
        r.waveform.average[MX_SDK::kLuminanceSeries] = 10.125;
        r.waveform.setDate(start + wxTimeSpan(0, 0, static_cast<long>(j)));
        r.text = wxString::Format("measurement %zu", j);
        list.push_back(r);

        MX_SDK::VRRData s;
        std::vector<double>& original = s.raw.data[MX_SDK::kLuminanceSeries];
        std::vector<double>& weighted = s.filtered.data[MX_SDK::kLuminanceSeries];
        for (size_t i = 0; i < kSamples; ++i) {
            s.time.push_back(static_cast<double>(i) / 3000.0);
            // The remainders vary the digits from sample to sample and shift with the record: for
            // j = 0, i = 14 gives 98 % 97 = 1, so 100.123456789.
            original.push_back(100.0 + 0.123456789 * static_cast<double>((i * 7 + j) % 97));
            weighted.push_back(10.0 + 0.0123456789 * static_cast<double>((i * 5 + j) % 89));
        }
        // The trend is 450 values shorter than the series, which equals trendInterval times
        // samplingFreq, 0.15 * 3000; 9550 remain.
        for (size_t k = 0; k < kSamples - 450; ++k)
            s.trend.push_back(1.0 + 1e-4 * static_cast<double>(k));
        data.push_back(std::move(s));
    }
}

void BM_VrrList100RecordsOf10000Samples(benchmark::State& state)
{
    StartToolkit();
    std::vector<MX_SDK::VRR_MeasureData> list;
    std::vector<MX_SDK::VRRData> data;
    MakeList(list, data);
    TempFile target;
    const double before = PeakResidentMiB();
    for (auto _ : state) {
        // Both are static and outlive a save, so they are reset to give each pass the same start.
        Chroma::DataManager::sIsThreadCancelled = false;
        Chroma::DataManager::csvSaveProgress_ProcessedItems = 0;
        wxFile file(target.Path(), wxFile::write);
        // The stream writes through file without owning it; declared second, it is destroyed
        // first, while the file is still open.
        wxFileOutputStream out(file);
        if (!Chroma::DataManager::CsvSave(list, data, ",", out))
            state.SkipWithError("the VRR list was not written");
    }
    state.counters["peak_rss_before_MiB"] = before;
    state.counters["peak_rss_after_MiB"] = PeakResidentMiB();
    // Read after the loop, once the last pass has closed the file; it is the size of one save.
    state.counters["file_MiB"] = static_cast<double>(wxFile(target.Path()).Length()) / (1024.0 * 1024.0);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kRecords * kSamples));
}
BENCHMARK(BM_VrrList100RecordsOf10000Samples)->Unit(benchmark::kMillisecond);

}  // namespace
