// The static event table of each panel: its entries, in order, for any id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/event.h>

#include "widgets/wxBarSeparatorPanel.h"
#include "widgets/wxCustomProgressBar.h"
#include "widgets/wxCustomRoundedPanel.h"
#include "widgets/wxDeviceInfoPanel.h"
#include "widgets/wxGridPanel.h"
#include "widgets/wxRoundedPanel.h"
#include "widgets/wxShapeDrawnPanel.h"
#include "widgets/wxStatusBarSeparatorPanel.h"
#include "widgets/wxStatusPanel.h"
#include "widgets/wxTabPanelGrid.h"

namespace {

// The event table is a protected static member of wxWidgets classes. Deriving from the panel gives
// access to it, and since only the static function is used, no panel is ever created.
template <class T>
struct TablePeek : T {
    static const wxEventTable* Table() { return &T::sm_eventTable; }
};

template <class T>
std::vector<wxEventType> Entries()
{
    const wxEventTable* table = TablePeek<T>::Table();
    std::vector<wxEventType> types;
    // An entry without a handler function marks the end of the table. Only the class's own entries
    // are read; the link to the base class's table is not followed, so inherited handlers do not
    // appear.
    for (const wxEventTableEntry* e = table->entries; e->m_fn != nullptr; ++e) {
        EXPECT_EQ(e->m_id, wxID_ANY);
        EXPECT_EQ(e->m_lastId, wxID_ANY);
        EXPECT_EQ(e->m_callbackUserData, nullptr);
        types.push_back(e->m_eventType);
    }
    return types;
}

using Types = std::vector<wxEventType>;

// Comparing whole vectors catches a missing, extra, repeated or reordered entry. A panel that
// gains a handler in its static table needs its line here changed too.
TEST(PanelEventTables, EntriesInOrder)
{
    EXPECT_EQ(Entries<wxStatusPanel>(), Types({wxEVT_PAINT, wxEVT_ERASE_BACKGROUND}));
    EXPECT_EQ(Entries<wxDeviceInfoPanel>(), Types({wxEVT_PAINT, wxEVT_ERASE_BACKGROUND}));
    EXPECT_EQ(Entries<wxTabPanelGrid>(), Types({wxEVT_PAINT}));
    EXPECT_EQ(Entries<wxGridPanel>(), Types({wxEVT_PAINT, wxEVT_SIZE}));
    EXPECT_EQ(Entries<wxCustomRoundedPanel>(), Types({wxEVT_PAINT}));
    EXPECT_EQ(Entries<wxRoundedPanel>(), Types({wxEVT_PAINT}));
    EXPECT_EQ(Entries<wxBarSeparatorPanel>(), Types({wxEVT_PAINT}));
    EXPECT_EQ(Entries<wxStatusBarSeparatorPanel>(), Types({wxEVT_PAINT}));
    EXPECT_EQ(Entries<wxCustomProgressBar>(), Types({wxEVT_PAINT, wxEVT_SIZE}));
    EXPECT_EQ(Entries<wxShapeDrawnPanel>(), Types({wxEVT_PAINT}));
}

}  // namespace
