// The measurement-mode choice of the real window: a selection through the
// choice's own event enables the parameter fields of its mode and colours
// their labels; the package item comes and goes with the instrument kind,
// and withdrawing it while selected falls back to single mode.
#include <gtest/gtest.h>

#include <wx/choice.h>
#include <wx/intl.h>

#include "ButtonsKit.h"
#include "core/Settings.h"
#include "support/GuiEnvironment.h"
#include "widgets/GuiStyle.h"

namespace {

using ButtonsKit::Kind;
using Chroma::FormMain;

class MeasModeWindow : public ButtonsKit::ButtonsFixture {
protected:
    // As the user picks an item: the selection, then the choice's event.
    void Choose(int item)
    {
        w->measModeChoice->SetSelection(item);
        wxCommandEvent event(wxEVT_CHOICE, w->measModeChoice->GetId());
        event.SetEventObject(w->measModeChoice);
        event.SetInt(item);
        w->measModeChoice->GetEventHandler()->ProcessEvent(event);
    }
    void ExpectFields(bool text1, bool text2)
    {
        EXPECT_EQ(w->measParamText1->IsThisEnabled(), text1);
        EXPECT_EQ(w->measParamLabel1->GetForegroundColour(),
                  text1 ? Chroma::CustomColor::White : Chroma::CustomColor::CustomGray2);
        EXPECT_EQ(w->measParamText2->IsThisEnabled(), text2);
        EXPECT_EQ(w->measParamLabel2->GetForegroundColour(),
                  text2 ? Chroma::CustomColor::White : Chroma::CustomColor::CustomGray2);
    }
};

TEST_F(MeasModeWindow, EachModeEnablesItsFieldsAndPaintsTheirLabels)
{
    const struct {
        int mode;
        bool text1;
        bool text2;
    } cases[] = {
        {2, true, true},    // interval: count and seconds
        {0, false, false},  // single
        {3, true, false},   // package: the count alone
        {1, false, false},  // continuous
        {2, true, true},   {3, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Choose(c.mode);
        EXPECT_EQ(w->measMode, c.mode);
        ExpectFields(c.text1, c.text2);
    }
}

TEST_F(MeasModeWindow, TheIntervalPanelSwitchesBothFields)
{
    for (bool enable : {true, false, true}) {
        SCOPED_TRACE(enable);
        w->EnableIntervalPanel(enable);
        ExpectFields(enable, enable);
    }
}

TEST_F(MeasModeWindow, ThePackageItemFollowsTheInstrumentKind)
{
    const wxString package = wxGetTranslation("OVERALL_MEASUREMENT_PACKAGE");
    const struct {
        const char* name;
        Kind kind;
        bool withItem;  // the package item offered before
        int selected;
        bool enable;
        unsigned items;  // after
        int selection;   // after
    } cases[] = {
        {"a probe-type instrument while package is selected: single mode", Kind::MX7, true, 3, true, 3, 0},
        {"a box-type body, withdrawn while selected: single mode", Kind::Box, true, 3, false, 3, 0},
        {"withdrawn while interval is selected: interval stays", Kind::Box, true, 2, false, 3, 2},
        {"a box-type body, offered: the item comes back", Kind::Box, false, 1, true, 4, 1},
        {"offered twice: one item", Kind::Box, true, 1, true, 4, 1},
        {"a probe-type instrument is never offered it", Kind::MX7, false, 0, true, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetKind(c.kind);
        if (!c.withItem && w->measModeChoice->GetCount() == 4)
            w->measModeChoice->Delete(3);
        if (c.withItem && w->measModeChoice->GetCount() == 3)
            w->measModeChoice->Append(package);
        Choose(c.selected);

        w->EnablePackageMode(c.enable);
        ASSERT_EQ(w->measModeChoice->GetCount(), c.items);
        EXPECT_EQ(w->measModeChoice->GetSelection(), c.selection);
        EXPECT_EQ(w->measMode, c.selection);
        ExpectFields(c.selection >= 2, c.selection == 2);
        EXPECT_EQ(w->measModeChoice->GetString(2), wxGetTranslation("OVERALL_MEASUREMENT_INTERVAL"));
        if (c.items == 4) {
            EXPECT_EQ(w->measModeChoice->GetString(3), package);
        }
    }
}

}  // namespace
