// What the views take of a result list: copies made under the list's
// lock, so that no grid or graph is filled while a worker holds the lock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <wx/datetime.h>

#include "core/MeasureData.h"
#include "core/WaveformData.h"
#include "measurement/ResultList.h"
#include "widgets/wxCustomGrid.h"

namespace Chroma {

// Milliseconds from start to end (0 when either is not set).
inline long MeasurementSpeed(const wxDateTime& start, const wxDateTime& end)
{
    if (!start.IsValid() || !end.IsValid())
        return 0;
    return (end - start).GetMilliseconds().ToLong();
}

// A result's measuring time in seconds, as the status strip shows it.
inline double MeasuringSeconds(const MX_SDK::MeasureData& record)
{
    return MeasurementSpeed(record.getStartMeasureTime(), record.getEndMeasureTime()) / 1000.0;
}

// A grid's rows; 0 for a grid not made.
inline size_t GridRowCount(wxCustomGrid* grid)
{
    return grid == nullptr ? 0 : static_cast<size_t>(grid->GetNumberRows());
}

// Copies the newest result when the list holds more results than shown.
template <class Record, class Companion>
bool NewestResult(const ResultList<Record, Companion>& results, size_t shown, Record& copy)
{
    return results.Read([&](const std::vector<Record>& list, const auto&...) {
        if (list.empty() || shown >= list.size())
            return false;
        copy = list.back();
        return true;
    });
}

// Copies the results [from, to) that the list holds.
template <class Record, class Companion>
std::vector<Record> CopyRange(const ResultList<Record, Companion>& results, long from, long to)
{
    const size_t begin = static_cast<size_t>(std::max(0L, from));
    const size_t end = static_cast<size_t>(std::max(0L, to));
    return begin < end ? results.Range(begin, end - begin) : std::vector<Record>();
}

// Entry index of the list; false when the list does not hold it (list and
// grid out of step).
template <class Record, class Companion>
bool CopyEntry(const ResultList<Record, Companion>& results, long index, Record& copy)
{
    return index >= 0 && results.At(static_cast<size_t>(index), copy);
}

// The results of list beyond the rows the grid shows, in order.
template <class Record, class Companion>
std::vector<Record> NewResults(const ResultList<Record, Companion>& results, wxCustomGrid* grid)
{
    return results.Range(GridRowCount(grid), ResultList<Record, Companion>::kUnbounded);
}

// The measuring time of the newest result that a continuous run of count
// results kept; false when it kept none.
template <class Record>
bool NewestKeptSeconds(const std::vector<Record>& kept, long count, double& seconds)
{
    seconds = 0.0;
    if (count < 1 || kept.empty())
        return false;
    seconds = MeasuringSeconds(kept[std::min(static_cast<size_t>(count), kept.size()) - 1]);
    return true;
}

// The samples of one series of a waveform, or null when it has none.
inline const std::vector<double>* SeriesOf(const MX_SDK::WaveformData& data, int key)
{
    const auto found = data.data.find(key);
    return found == data.data.end() ? nullptr : &found->second;
}

// Redraws of the grid wait until every new row is in.
class GridBatch {
public:
    explicit GridBatch(wxCustomGrid* grid) : m_grid(grid)
    {
        if (m_grid != nullptr)
            m_grid->BeginBatch();
    }
    ~GridBatch()
    {
        if (m_grid != nullptr)
            m_grid->EndBatch();
    }
    GridBatch(const GridBatch&) = delete;
    GridBatch& operator=(const GridBatch&) = delete;

private:
    wxCustomGrid* m_grid;
};

}  // namespace Chroma
