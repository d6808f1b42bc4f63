// The replies that the instrument sends by itself in trigger mode, between
// the SDK's reply-listener thread, which offers them, and the GUI thread,
// which shows them in the console. At most kLimit entries are shown and
// pending together: the reply that reaches the limit is still taken and
// marks the store full; later ones are dropped until the next run.
//
// Thread-safe; needs no display.
#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace Chroma {

class TriggerReplyStore {
public:
    static constexpr std::size_t kLimit = 100;

    enum class Offered { Dropped, Stored, StoredAndFull };

    // Listener thread.
    Offered Offer(std::string reply);

    // GUI thread. The entries the console shows now; called with every
    // change of them, so that Offer counts what is really shown.
    void SetShown(std::size_t count);
    // The pending replies that fit below the limit, in order, counted as
    // shown; the pending rest is dropped.
    std::vector<std::string> TakeFitting();
    void DropPending();
    // A new run: neither full nor noticed.
    void ResetRun();
    bool IsFull() const;
    // True once per run, when the store is full and the notice was not
    // shown yet.
    bool TakeLimitNotice();

    std::size_t Shown() const;
    std::size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_pending;
    std::size_t m_shown = 0;
    bool m_full = false;
    bool m_noticeShown = false;
};

}  // namespace Chroma
