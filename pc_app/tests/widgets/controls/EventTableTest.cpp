// The static event table of each control: its entries in order, each for
// any id, chained to the base class's table.
#include <gtest/gtest.h>

#include <vector>

#include <wx/event.h>

#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGenericStaticBitmap.h"
#include "widgets/wxCustomOwnerDrawnComboBox.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomRadioButtonExtended.h"
#include "widgets/wxCustomStaticText.h"

namespace {

template <class T>
struct TablePeek : T {
    static const wxEventTable* Table() { return &T::sm_eventTable; }
};

template <class Base>
struct BaseTablePeek : Base {
    static const wxEventTable* Table() { return &Base::sm_eventTable; }
};

std::vector<wxEventType> Entries(const wxEventTable* table)
{
    std::vector<wxEventType> types;
    for (const wxEventTableEntry* e = table->entries; e->m_fn != nullptr; ++e) {
        EXPECT_EQ(e->m_id, wxID_ANY);
        EXPECT_EQ(e->m_lastId, wxID_ANY);
        EXPECT_EQ(e->m_callbackUserData, nullptr);
        types.push_back(e->m_eventType);
    }
    return types;
}

TEST(ControlEventTables, EachClassHasItsEntriesInOrder)
{
    const struct {
        const char* name;
        const wxEventTable* table;
        const wxEventTable* base;
        std::vector<wxEventType> entries;
    } classes[] = {
        {"wxCustomCheckBox",
         TablePeek<wxCustomCheckBox>::Table(),
         BaseTablePeek<wxWindow>::Table(),
         {wxEVT_ERASE_BACKGROUND, wxEVT_PAINT, wxEVT_LEFT_DOWN, wxEVT_LEFT_DCLICK}},
        {"wxCustomRadioButton",
         TablePeek<wxCustomRadioButton>::Table(),
         BaseTablePeek<wxWindow>::Table(),
         {wxEVT_ERASE_BACKGROUND, wxEVT_PAINT, wxEVT_LEFT_DOWN}},
        {"wxCustomRadioButtonExtended",
         TablePeek<wxCustomRadioButtonExtended>::Table(),
         BaseTablePeek<wxWindow>::Table(),
         {wxEVT_ERASE_BACKGROUND, wxEVT_PAINT, wxEVT_LEFT_DOWN}},
        {"wxCustomStaticText",
         TablePeek<wxCustomStaticText>::Table(),
         BaseTablePeek<wxStaticText>::Table(),
         {wxEVT_LEFT_DOWN, wxEVT_ERASE_BACKGROUND}},
        // Two left-down entries, the second reached when the first skips;
        // after the five entries the end of a drag by a lost capture.
        {"wxCustomGenericStaticBitmap",
         TablePeek<wxCustomGenericStaticBitmap>::Table(),
         BaseTablePeek<wxGenericStaticBitmap>::Table(),
         {wxEVT_LEFT_DOWN, wxEVT_ERASE_BACKGROUND, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION,
          wxEVT_MOUSE_CAPTURE_LOST}},
    };
    for (const auto& c : classes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Entries(c.table), c.entries);
        EXPECT_EQ(c.table->baseTable, c.base);
    }
}

// The combo box binds its handlers when it is made and has no table of its
// own.
TEST(ControlEventTables, ComboBoxUsesItsBasesTable)
{
    EXPECT_EQ(TablePeek<wxCustomOwnerDrawnComboBox>::Table(), BaseTablePeek<wxOwnerDrawnComboBox>::Table());
}

}  // namespace
