// What the views take of a result list: copies made under the list's
// mutex, so that no grid or graph is filled while a worker holds the lock.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include <wx/datetime.h>
#include <wx/thread.h>

#include "core/MeasureData.h"
#include "core/WaveformData.h"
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
template <class Record>
bool NewestResult(wxMutex& mutex, const std::vector<Record>& list, size_t shown, Record& copy)
{
    wxMutexLocker lock(mutex);
    if (list.empty() || shown >= list.size())
        return false;
    copy = list.back();
    return true;
}

// Copies the results [from, to) that the list holds.
template <class Record>
std::vector<Record> CopyRange(wxMutex& mutex, const std::vector<Record>& list, long from, long to)
{
    wxMutexLocker lock(mutex);
    const size_t begin = static_cast<size_t>(std::max(0L, from));
    const size_t end = std::min(list.size(), static_cast<size_t>(std::max(0L, to)));
    return begin < end ? std::vector<Record>(list.begin() + static_cast<std::ptrdiff_t>(begin),
                                             list.begin() + static_cast<std::ptrdiff_t>(end))
                       : std::vector<Record>();
}

template <class Record>
size_t SizeOf(wxMutex& mutex, const std::vector<Record>& list)
{
    wxMutexLocker lock(mutex);
    return list.size();
}

// The results of a list after the worker has ended.
template <class Record>
std::vector<Record> Kept(wxMutex& mutex, const std::vector<Record>& list)
{
    wxMutexLocker lock(mutex);
    return list;
}

// Entry index of the list; false when the list does not hold it (list and
// grid out of step).
template <class Record>
bool CopyEntry(wxMutex& mutex, const std::vector<Record>& list, long index, Record& copy)
{
    wxMutexLocker lock(mutex);
    if (index < 0 || static_cast<size_t>(index) >= list.size())
        return false;
    copy = list[static_cast<size_t>(index)];
    return true;
}

// The results of list beyond the rows the grid shows, in order.
template <class Record>
std::vector<Record> NewResults(wxMutex& mutex, const std::vector<Record>& list, wxCustomGrid* grid)
{
    const size_t rows = GridRowCount(grid);
    wxMutexLocker lock(mutex);
    if (rows >= list.size())
        return {};
    return std::vector<Record>(list.begin() + static_cast<std::ptrdiff_t>(rows), list.end());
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
