// A list of results that a worker appends to while the GUI thread reads,
// edits and clears it. Every call takes the list's own lock, so a reader
// always gets whole records and a length that matches them; no caller ever
// holds the lock. Past its capacity the list drops its oldest record.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

namespace Chroma {

template <class Record>
class ResultList {
public:
    // A list keeps at least one record.
    explicit ResultList(size_t capacity) : m_capacity(std::max<size_t>(capacity, 1)) {}
    ResultList(const ResultList&) = delete;
    ResultList& operator=(const ResultList&) = delete;

    size_t Capacity() const { return m_capacity; }

    // Appends record; returns the number of oldest records dropped for it.
    size_t Append(const Record& record)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t dropped = 0;
        while (m_records.size() >= m_capacity) {
            m_records.pop_front();
            ++dropped;
        }
        m_records.push_back(record);
        return dropped;
    }

    // The whole list as it is at one moment.
    std::vector<Record> Copy() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return std::vector<Record>(m_records.begin(), m_records.end());
    }

    // Up to count records from first on; fewer (or none) past the end.
    std::vector<Record> Range(size_t first, size_t count) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (first >= m_records.size())
            return {};
        const size_t last = first + std::min(count, m_records.size() - first);
        return std::vector<Record>(m_records.begin() + static_cast<std::ptrdiff_t>(first),
                                   m_records.begin() + static_cast<std::ptrdiff_t>(last));
    }

    // Calls change on the record at index under the lock; false when there
    // is none. change must not call back into this list.
    template <class Change>
    bool Modify(size_t index, Change&& change)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index >= m_records.size())
            return false;
        change(m_records[index]);
        return true;
    }

    // Removes the record at index; false when there is none.
    bool Erase(size_t index)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (index >= m_records.size())
            return false;
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_records.clear();
    }

    size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_records.size();
    }

    bool Empty() const { return Size() == 0; }

private:
    const size_t m_capacity;
    mutable std::mutex m_mutex;
    std::deque<Record> m_records;
};

}  // namespace Chroma
