// A list of results that a worker appends to while the GUI thread reads,
// edits and clears it. Every call takes the list's own lock, so a reader
// always gets whole records and a length that matches them; no caller ever
// holds the lock. Past its capacity the list drops its oldest record.
//
// What must stay consistent with the records (the axes they were measured
// on, stores kept one per record) is the list's companion, under the same
// lock: Read and Update reach records and companion together.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <limits>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

#include <wx/debug.h>

namespace Chroma {

// A list with nothing beside its records.
struct NoCompanion {};

// One list's lock. A thread that takes it again while it holds it (a reader
// that calls back into its list) is a fault that is reported, never a
// wait: the call goes on under the hold it already has.
class ResultLock {
public:
    class Held {
    public:
        explicit Held(const ResultLock& lock) : m_lock(lock)
        {
            if (m_lock.m_holder.load() == std::this_thread::get_id()) {
                wxFAIL_MSG("a result list's lock is taken twice on one path");
                return;
            }
            m_lock.m_mutex.lock();
            m_lock.m_holder = std::this_thread::get_id();
            m_owns = true;
        }
        ~Held()
        {
            if (!m_owns)
                return;
            m_lock.m_holder = std::thread::id();
            m_lock.m_mutex.unlock();
        }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        const ResultLock& m_lock;
        bool m_owns = false;
    };

private:
    mutable std::mutex m_mutex;
    mutable std::atomic<std::thread::id> m_holder{};
};

template <class Record, class Companion = NoCompanion>
class ResultList {
public:
    // No capacity: the list keeps every record; its writers drop.
    static constexpr size_t kUnbounded = std::numeric_limits<size_t>::max();

    // A list keeps at least one record.
    explicit ResultList(size_t capacity = kUnbounded) : m_capacity(std::max<size_t>(capacity, 1)) {}
    ResultList(const ResultList&) = delete;
    ResultList& operator=(const ResultList&) = delete;

    size_t Capacity() const { return m_capacity; }

    // Appends record; returns the number of oldest records dropped for it.
    size_t Append(const Record& record)
    {
        const ResultLock::Held held(m_lock);
        size_t dropped = 0;
        while (m_records.size() >= m_capacity) {
            m_records.erase(m_records.begin());
            ++dropped;
        }
        m_records.push_back(record);
        return dropped;
    }

    // The whole list as it is at one moment.
    std::vector<Record> Copy() const
    {
        const ResultLock::Held held(m_lock);
        return m_records;
    }

    // Up to count records from first on; fewer (or none) past the end.
    std::vector<Record> Range(size_t first, size_t count) const
    {
        const ResultLock::Held held(m_lock);
        if (first >= m_records.size())
            return {};
        const size_t last = first + std::min(count, m_records.size() - first);
        return std::vector<Record>(m_records.begin() + static_cast<std::ptrdiff_t>(first),
                                   m_records.begin() + static_cast<std::ptrdiff_t>(last));
    }

    // Calls change on the record at index under the lock; false when there
    // is none. change must not call back into this list (a reported fault).
    template <class Change>
    bool Modify(size_t index, Change&& change)
    {
        const ResultLock::Held held(m_lock);
        if (index >= m_records.size())
            return false;
        change(m_records[index]);
        return true;
    }

    // Copies the newest record; false when there is none.
    bool Newest(Record& copy) const
    {
        const ResultLock::Held held(m_lock);
        if (m_records.empty())
            return false;
        copy = m_records.back();
        return true;
    }

    // Copies the record at index; false when there is none.
    bool At(size_t index, Record& copy) const
    {
        const ResultLock::Held held(m_lock);
        if (index >= m_records.size())
            return false;
        copy = m_records[index];
        return true;
    }

    // The companion as it is at one moment.
    Companion CopyCompanion() const
    {
        const ResultLock::Held held(m_lock);
        return m_companion;
    }

    // Calls reader with the records (and the companion) under the lock and
    // returns what it returns. reader must not call back into this list
    // (a reported fault).
    template <class Reader>
    decltype(auto) Read(Reader&& reader) const
    {
        const ResultLock::Held held(m_lock);
        if constexpr (std::is_same_v<Companion, NoCompanion>)
            return reader(m_records);
        else
            return reader(m_records, m_companion);
    }

    // As Read, with records and companion to change. The capacity is the
    // writer's to keep here.
    template <class Writer>
    decltype(auto) Update(Writer&& writer)
    {
        const ResultLock::Held held(m_lock);
        if constexpr (std::is_same_v<Companion, NoCompanion>)
            return writer(m_records);
        else
            return writer(m_records, m_companion);
    }

    // Removes the record at index; false when there is none.
    bool Erase(size_t index)
    {
        const ResultLock::Held held(m_lock);
        if (index >= m_records.size())
            return false;
        m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(index));
        return true;
    }

    // Clears the records; the companion stays.
    void Clear()
    {
        const ResultLock::Held held(m_lock);
        m_records.clear();
    }

    size_t Size() const
    {
        const ResultLock::Held held(m_lock);
        return m_records.size();
    }

    bool Empty() const { return Size() == 0; }

private:
    const size_t m_capacity;
    ResultLock m_lock;
    // A vector, so that a reader hands the records on as the writers and
    // graphs take them.
    std::vector<Record> m_records;
    Companion m_companion{};
};

// The sibling for a single value that a worker replaces while the GUI thread
// reads it: every call takes the value's own lock.
template <class Value>
class LockedValue {
public:
    LockedValue() = default;
    LockedValue(const LockedValue&) = delete;
    LockedValue& operator=(const LockedValue&) = delete;

    Value Copy() const { return m_held.CopyCompanion(); }

    // Calls reader with the value under the lock; reader must not call back
    // into this value.
    template <class Reader>
    decltype(auto) Read(Reader&& reader) const
    {
        return m_held.Read([&](const auto&, const Value& value) { return reader(value); });
    }

    template <class Writer>
    decltype(auto) Update(Writer&& writer)
    {
        return m_held.Update([&](auto&, Value& value) { return writer(value); });
    }

private:
    // The value is the companion of a list that never holds a record.
    ResultList<NoCompanion, Value> m_held;
};

}  // namespace Chroma
