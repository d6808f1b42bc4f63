/*
 * Counts shown and pending replies against one limit under a single mutex: Offer queues replies on
 * one side, SetShown and TakeFitting keep the shown count on the other. Full is sticky, so
 * lowering the shown count does not reopen the store; only ResetRun does, and it leaves the
 * pending replies and the shown count alone.
 */
#include "settings/TriggerReplyStore.h"

#include <utility>

namespace Chroma {

TriggerReplyStore::Offered TriggerReplyStore::Offer(std::string reply)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_full || m_noticeShown || m_shown + m_pending.size() >= kLimit)
        return Offered::Dropped;
    m_pending.push_back(std::move(reply));
    if (m_shown + m_pending.size() >= kLimit) {
        m_full = true;
        return Offered::StoredAndFull;
    }
    return Offered::Stored;
}

void TriggerReplyStore::SetShown(std::size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_shown = count;
}

std::vector<std::string> TriggerReplyStore::TakeFitting()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::string> taken;
    // The comparison keeps the unsigned subtraction from wrapping when SetShown reported more than
    // the limit. SetShown can also shrink the room after replies were queued: 98 shown and 5
    // pending take 2, drop 3 and end at 100.
    const std::size_t room = m_shown < kLimit ? kLimit - m_shown : 0;
    const std::size_t count = m_pending.size() < room ? m_pending.size() : room;
    taken.assign(std::make_move_iterator(m_pending.begin()),
                 std::make_move_iterator(m_pending.begin() + static_cast<std::ptrdiff_t>(count)));
    m_pending.clear();
    m_shown += count;
    return taken;
}

void TriggerReplyStore::DropPending()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.clear();
}

void TriggerReplyStore::ResetRun()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_full = false;
    m_noticeShown = false;
}

bool TriggerReplyStore::IsFull() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_full;
}

bool TriggerReplyStore::TakeLimitNotice()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_full || m_noticeShown)
        return false;
    m_noticeShown = true;
    return true;
}

std::size_t TriggerReplyStore::Shown() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
}

std::size_t TriggerReplyStore::Pending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending.size();
}

}  // namespace Chroma
