// The static event table of the drawn buttons: one table of the shared
// base holds the whole handler set in order, and every button class looks
// its events up there (which of them a class takes, its behaviour tests
// show).
#include <gtest/gtest.h>

#include <vector>

#include <wx/event.h>

#include "ButtonKit.h"
#include "widgets/DrawnButton.h"
#include "widgets/wxAboutButton.h"
#include "widgets/wxColorWinButton.h"
#include "widgets/wxControlButton.h"
#include "widgets/wxCustom2Button.h"
#include "widgets/wxCustomButton.h"
#include "widgets/wxCustomRangeButton.h"
#include "widgets/wxCustomSaveRangeButton.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxDownButton.h"
#include "widgets/wxExpandButton.h"
#include "widgets/wxIconButton.h"
#include "widgets/wxListDataButton.h"
#include "widgets/wxMainMeasureButton.h"
#include "widgets/wxManualButton.h"
#include "widgets/wxMeasureButton.h"
#include "widgets/wxOpenFileButton.h"
#include "widgets/wxScanBar.h"
#include "widgets/wxScanButton.h"
#include "widgets/wxSelectProbeButton.h"
#include "widgets/wxSubTabButton.h"
#include "widgets/wxTopTabButton.h"
#include "widgets/wxUpButton.h"

namespace {

using namespace ButtonKit;

// The table a class's events are looked up in (its own, or the nearest
// base's).
template <class T>
struct TablePeek : T {
    // The toolkit declares sm_eventTable as a protected static, so only a class derived from T can
    // take its address. Name lookup picks the nearest declaration: a class without a table of its
    // own yields its base's. Only the address is used, and no TablePeek object is ever created.
    static const wxEventTable* Table() { return &T::sm_eventTable; }
};

// Turns a handler number of the button kit into the toolkit's event type, so that the expected
// list can be compared with a real table. A number without a case gives wxEVT_NULL and shows up as
// a mismatch in that comparison.
wxEventType TypeOf(int handler)
{
    switch (handler) {
        case kEnter:
            return wxEVT_ENTER_WINDOW;
        case kLeftDown:
            return wxEVT_LEFT_DOWN;
        case kLeftUp:
            return wxEVT_LEFT_UP;
        case kRightDown:
            return wxEVT_RIGHT_DOWN;
        case kLeave:
            return wxEVT_LEAVE_WINDOW;
        case kKeyDown:
            return wxEVT_KEY_DOWN;
        case kKeyUp:
            return wxEVT_KEY_UP;
        case kWheel:
            return wxEVT_MOUSEWHEEL;
        case kKillFocus:
            return wxEVT_KILL_FOCUS;
        case kPaint:
            return wxEVT_PAINT;
        case kErase:
            return wxEVT_ERASE_BACKGROUND;
    }
    return wxEVT_NULL;
}

// Reads a table's event types in the order of its entries, leaving out those of the base tables it
// chains to. The walk has no length to go by: it ends at the closing entry, the one whose function
// is null.
std::vector<wxEventType> Entries(const wxEventTable* table)
{
    std::vector<wxEventType> types;
    for (const wxEventTableEntry* e = table->entries; e->m_fn != nullptr; ++e) {
        // wxID_ANY makes an entry apply whatever the window's id is. A failure here is only
        // recorded, and the walk goes on to return the full list.
        EXPECT_EQ(e->m_id, wxID_ANY);
        types.push_back(e->m_eventType);
    }
    return types;
}

TEST(ButtonEventTables, EveryClassUsesTheSharedTableOfTheWholeHandlerSet)
{
    // The address is kept as well as the content, since the loop below asks for this very table
    // and not for an equal one.
    const wxEventTable* shared = TablePeek<DrawnButton>::Table();
    std::vector<wxEventType> whole;
    // The order here is part of the expectation: moving an entry in the shared table needs the
    // same move in this list.
    for (int handler :
         {kEnter, kLeftDown, kLeftUp, kRightDown, kLeave, kKeyDown, kKeyUp, kWheel, kKillFocus, kPaint, kErase})
        whole.push_back(TypeOf(handler));
    // Comparing whole vectors catches a missing, an extra, a doubled and a misplaced entry alike.
    EXPECT_EQ(Entries(shared), whole);
    // It chains to the toolkit's window table.
    EXPECT_EQ(shared->baseTable, TablePeek<wxWindow>::Table());
    // Template arguments must be known at compile time, so the classes are written out here and
    // can't be taken from Members(). A new button class needs a row of its own.
    const struct {
        const char* name;
        const wxEventTable* table;
    } classes[] = {
        {"wxMainMeasureButton", TablePeek<wxMainMeasureButton>::Table()},
        {"wxControlButton", TablePeek<wxControlButton>::Table()},
        {"wxColorWinButton", TablePeek<wxColorWinButton>::Table()},
        {"wxSelectProbeButton", TablePeek<wxSelectProbeButton>::Table()},
        {"wxCustomButton", TablePeek<wxCustomButton>::Table()},
        {"wxCustomSaveRangeButton", TablePeek<wxCustomSaveRangeButton>::Table()},
        {"wxCustomRangeButton", TablePeek<wxCustomRangeButton>::Table()},
        {"wxCustom2Button", TablePeek<wxCustom2Button>::Table()},
        {"wxOpenFileButton", TablePeek<wxOpenFileButton>::Table()},
        {"wxScanButton", TablePeek<wxScanButton>::Table()},
        {"wxUpButton", TablePeek<wxUpButton>::Table()},
        {"wxDownButton", TablePeek<wxDownButton>::Table()},
        {"wxMeasureButton", TablePeek<wxMeasureButton>::Table()},
        {"wxTopTabButton", TablePeek<wxTopTabButton>::Table()},
        {"wxSubTabButton", TablePeek<wxSubTabButton>::Table()},
        {"wxDataTabButton", TablePeek<wxDataTabButton>::Table()},
        {"wxListDataButton", TablePeek<wxListDataButton>::Table()},
        {"wxIconButton", TablePeek<wxIconButton>::Table()},
        {"wxManualButton", TablePeek<wxManualButton>::Table()},
        {"wxAboutButton", TablePeek<wxAboutButton>::Table()},
        {"wxExpandButton", TablePeek<wxExpandButton>::Table()},
    };
    // Ties the list above to the kit's members, by number only: a member added there without a row
    // here stops the test before the loop.
    ASSERT_EQ(std::size(classes), Members().size());
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        // Pointers are compared, so a class that declared a table of its own would fail even if
        // that table held the same entries.
        EXPECT_EQ(c.table, shared);
    }
}

TEST(ButtonEventTables, DerivedClassesUseTheirBasesTable)
{
    // Each pair stays equal even if the second class got its own table, because the first would
    // then find that one. Only a table declared in the first class, or between the two, parts
    // them.
    EXPECT_EQ(TablePeek<wxScanButton>::Table(), TablePeek<wxOpenFileButton>::Table());
    EXPECT_EQ(TablePeek<wxManualButton>::Table(), TablePeek<wxIconButton>::Table());
    EXPECT_EQ(TablePeek<wxAboutButton>::Table(), TablePeek<wxIconButton>::Table());
    // The scan bar binds its paint handler itself.
    EXPECT_EQ(TablePeek<wxScanBar>::Table(), TablePeek<wxWindow>::Table());
}

}  // namespace
