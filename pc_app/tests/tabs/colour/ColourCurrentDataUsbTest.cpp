// The colour tab's current-data panel in the real main window against a
// simulated instrument on emulated USB through the real SDK: the five
// display modes in both units, the name that follows the sign of the
// dominant wavelength, what a mode change sends, the guard against a click
// during the relabel, the panel after deleted rows, and the large-value
// display.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/intl.h>

#include "ColourTabKit.h"
#include "ContinuousKit.h"
#include "ZeroCalKit.h"
#include "core/Formatter.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "widgets/FormLargeDisplay.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxDataTabButton.h"
#include "widgets/wxExpandButton.h"
#include "widgets/wxStatusPanel.h"

namespace {

using Chroma::Formatter;
using Chroma::FormMain;
using ColourTabTest::ColourTabUsb;
using Record = MX_SDK::ColorMeasureData;

// A key that begins with a space marks a label that is meant to be blank: it gives a single space
// and is not looked up in the catalog.
wxString Tr(const char* key) { return key[0] == ' ' ? wxString(" ") : wxGetTranslation(key); }

// Reads the three rows of labels from the window itself, so the tests compare what the panel
// displays and not what a record holds. Index 0 is the first row in values, names and units alike.
class CurrentData : public ColourTabUsb {
protected:
    // The index is the button's place in colorModeButtons, not the display mode: buttons 0, 1, 2,
    // 3 and 4 select modes 0, 7, 5, 1 and 9.
    void Click(int index) { MeasurementTest::ClickColourModeButton(m_window, index); }
    std::array<wxString, 3> Values() const
    {
        const auto& labels = m_window->colourTab().colorValueLabels;
        return {labels[0]->GetLabel(), labels[1]->GetLabel(), labels[2]->GetLabel()};
    }
    std::array<wxString, 3> Names() const
    {
        const auto& labels = m_window->colourTab().colorNameLabels;
        return {labels[0]->GetLabel(), labels[1]->GetLabel(), labels[2]->GetLabel()};
    }
    std::array<wxString, 3> Units() const
    {
        const auto& labels = m_window->colourTab().colorUnitLabels;
        return {labels[0]->GetLabel(), labels[1]->GetLabel(), labels[2]->GetLabel()};
    }
    // Changes only the light in front of probe 1; a Measure has to follow before a record is made
    // from it.
    void Light(double X, double Y, double Z)
    {
        m_sim->Update([&](mxsim::Instrument& in) {
            in.FindProbe(1)->light.X = X;
            in.FindProbe(1)->light.Y = Y;
            in.FindProbe(1)->light.Z = Z;
        });
    }
    // Unit 1 is cd/m2 and 0 is fL. The wrapper takes the unit first and the window is then told to
    // follow; the last check shows that it did. A failed ASSERT here leaves this helper only, not
    // the test that called it.
    void SetUnit(int unit)
    {
        Settings::BrightnessUnitEnabled = true;
        ASSERT_EQ(m_wrapper->setBrightnessUnit(unit), 0);
        m_window->UpdateForLuminanceUnit();
        ASSERT_EQ(m_window->GetLuminanceUnit(), unit);
    }
};

// Goes through a table of the five modes once for each unit and compares the whole panel with it
// after every click.
TEST_F(CurrentData, EachModeShowsItsValuesNamesAndUnitsInBothUnits)
{
    OpenShown();
    Measure(1);
    // One row of the table: the button to click, the mode it must give, and the texts expected
    // from top to bottom. Only the first unit label has two forms, as only that one depends on the
    // luminance unit.
    struct Mode {
        int button;
        int mode;
        std::array<std::function<wxString(const Record&)>, 3> values;
        std::array<const char*, 3> names;
        const char* unitCdm;
        const char* unitFl;
        const char* unit2;
        const char* unit3;
    };
    // The buttons come in the order 1, 0, 2, 3, 4 and then 1 again for the second unit, so no
    // click falls on the button selected just before it. Such a click would change nothing and
    // prove nothing.
    const Mode modes[] = {
        {1,
         7,
         {[](const Record& d) { return Formatter::getX(d); }, [](const Record& d) { return Formatter::getY(d); },
          [](const Record& d) { return Formatter::getZ(d); }},
         {"COLOR_DATA_XYZ_TAB_X_LABEL", "COLOR_DATA_XYZ_TAB_Y_LABEL", "COLOR_DATA_XYZ_TAB_Z_LABEL"},
         " ",
         " ",
         " ",
         " "},
        {0,
         0,
         {[](const Record& d) { return Formatter::getLv(d); }, [](const Record& d) { return Formatter::getsX(d); },
          [](const Record& d) { return Formatter::getsY(d); }},
         {"COLOR_DATA_LV_XY_TAB_LV_LABEL", "COLOR_DATA_LV_XY_TAB_X_LABEL", "COLOR_DATA_LV_XY_TAB_Y_LABEL"},
         "COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_CDM_LABEL",
         "COLOR_DATA_LV_XY_TAB_BRIGHTNESS_UNIT_FL_LABEL",
         " ",
         " "},
        {2,
         5,
         {[](const Record& d) { return Formatter::getLv(d); }, [](const Record& d) { return Formatter::getud(d); },
          [](const Record& d) { return Formatter::getvd(d); }},
         {"COLOR_DATA_LV_UV_TAB_LV_LABEL", "COLOR_DATA_LV_UV_TAB_U_LABEL", "COLOR_DATA_LV_UV_TAB_V_LABEL"},
         "COLOR_DATA_LV_UV_TAB_BRIGHTNESS_UNIT_CDM_LABEL",
         "COLOR_DATA_LV_UV_TAB_BRIGHTNESS_UNIT_FL_LABEL",
         " ",
         " "},
        {3,
         1,
         {[](const Record& d) { return Formatter::getLv(d); }, [](const Record& d) { return Formatter::getT(d); },
          [](const Record& d) { return Formatter::getduv(d); }},
         {"COLOR_DATA_LV_DUV_TCP_TAB_LV_LABEL", "COLOR_DATA_LV_DUV_TCP_TAB_TCP_LABEL",
          "COLOR_DATA_LV_DUV_TCP_TAB_DUV_LABEL"},
         "COLOR_DATA_LV_DUV_TCP_TAB_BRIGHTNESS_UNIT_CDM_LABEL",
         "COLOR_DATA_LV_DUV_TCP_TAB_BRIGHTNESS_UNIT_FL_LABEL",
         "COLOR_DATA_LV_DUV_TCP_TAB_DIST_LABEL",
         " "},
        {4,
         9,
         {[](const Record& d) { return Formatter::getLv(d); }, [](const Record& d) { return Formatter::getld(d); },
          [](const Record& d) { return Formatter::getPe(d); }},
         {"COLOR_DATA_LV_DPE_LV_LABEL", "COLOR_DATA_LV_DPE_D_LABEL", "COLOR_DATA_LV_DPE_PE_LABEL"},
         "COLOR_DATA_LV_DPE_BRIGHTNESS_UNIT_CDM_LABEL",
         "COLOR_DATA_LV_DPE_BRIGHTNESS_UNIT_FL_LABEL",
         "COLOR_DATA_LV_DPE_DIST_LABEL",
         "COLOR_DATA_LV_DPE_PERCENT_LABEL"},
    };
    for (int unit : {1, 0}) {
        SetUnit(unit);
        for (const Mode& m : modes) {
            SCOPED_TRACE("unit " + std::to_string(unit) + " mode " + std::to_string(m.mode));
            Click(m.button);
            ASSERT_EQ(m_window->colorMode, m.mode);
            // Checks all the buttons and not just the clicked one, so a button that stayed
            // selected from the mode before is caught too.
            for (size_t b = 0; b < Tab().colorModeButtons.size(); ++b)
                EXPECT_EQ(Tab().colorModeButtons[b]->isSelected(), static_cast<int>(b) == m.button);
            // The expected texts are made from the record after the unit was set, because the
            // Formatter's luminance text follows the current unit.
            const Record newest = m_window->session().MeasList.Copy().back();
            const std::array<wxString, 3> values = Values();
            const std::array<wxString, 3> names = Names();
            const std::array<wxString, 3> units = Units();
            for (size_t i = 0; i < 3; ++i) {
                EXPECT_EQ(values[i], m.values[i](newest)) << i;
                EXPECT_EQ(names[i], Tr(m.names[i])) << i;
            }
            // In the XYZ mode both forms are blank, so there the label must stay a single space in
            // either unit.
            EXPECT_EQ(units[0], Tr(unit == 1 ? m.unitCdm : m.unitFl));
            EXPECT_EQ(units[1], Tr(m.unit2));
            EXPECT_EQ(units[2], Tr(m.unit3));
        }
    }
    Click(3);
    Shot("colour_current_data_modes");
}

// The mode is selected before the measurements, so the name has to change with a new result and
// not with a click.
TEST_F(CurrentData, InModeNineTheSecondNameFollowsTheSignOfTheDominantWavelength)
{
    OpenShown();
    Click(4);
    // A purple light has a complementary wavelength, shown negative.
    Light(60.0, 30.0, 90.0);
    // With x = X / (X + Y + Z) this light lies at 60 / 180 = 0.333 and 30 / 180 = 0.167, in the
    // purples, where no single wavelength matches the hue.
    Measure(1);
    // The sign decides which name is right, so a record that did not come out negative ends the
    // test here instead of failing on the name.
    ASSERT_LT(m_window->session().MeasList.Copy().back().getld(), 0.0);
    EXPECT_EQ(Names()[1], Tr("COLOR_DATA_LV_DPE_C_LABEL"));
    EXPECT_EQ(Values()[1], Formatter::getld(m_window->session().MeasList.Copy().back()));
    // The large-value display beside the window mirrors it.
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    // Calls the handler directly; the press through the button's own event chain is covered by the
    // test of the large-value display.
    Tab().OnExpand_Click(press);
    ASSERT_NE(m_window->largeDisplay, nullptr);
    // Placed relative to the main window's right edge. The capture below takes the smallest
    // rectangle that holds both windows.
    m_window->largeDisplay->Move(m_window->GetScreenRect().GetRight() - 940, 100);
    TestSupport::ProcessPendingEvents();
    EXPECT_EQ(m_window->largeDisplay->GetCaption(Chroma::FormLargeDisplay::X)->GetLabel(),
              Tr("COLOR_DATA_LV_DPE_C_LABEL"));
    const wxRect both = m_window->GetScreenRect().Union(m_window->largeDisplay->GetScreenRect());
    // The capture takes what the screen shows, so the display is raised and the pending events are
    // handled before it.
    m_window->largeDisplay->Raise();
    TestSupport::ProcessPendingEvents();
    const wxImage shot = TestSupport::CaptureScreenArea(both);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_TRUE(TestSupport::WriteScreenshot(shot, "colour_large_display"));

    // A green one: the dominant wavelength.
    Light(30.0, 60.0, 10.0);
    // The light is now at x = 0.3 and y = 0.6. The large display is still open, so this one result
    // has to turn the name in both windows from the complementary to the dominant wavelength.
    Measure(1);
    ASSERT_GT(m_window->session().MeasList.Copy().back().getld(), 0.0);
    EXPECT_EQ(Names()[1], Tr("COLOR_DATA_LV_DPE_D_LABEL"));
    EXPECT_EQ(m_window->largeDisplay->GetCaption(Chroma::FormLargeDisplay::X)->GetLabel(),
              Tr("COLOR_DATA_LV_DPE_D_LABEL"));
}

// Follows two effects of a click separately: the commands in the simulated instrument's log and
// the replacement of the chart's bitmap.
TEST_F(CurrentData, AModeChangeSendsTheModeOnlyWhileIdleAndRedrawsTheChartOnlyBetweenDiagrams)
{
    // In the main loop: the remote-mode check asks the instrument there.
    ZeroCalKit::RunInMainLoop([&] {
        OpenShown();
        Measure(1);
        // Idle: the display mode goes to the instrument.
        ClearLog();
        Click(1);
        // The whole list is compared, so a mode sent twice fails as well as one not sent.
        EXPECT_EQ(CommandsStarting("MDS"), std::vector<std::string>{"MDS,7"}) << m_sim->Log().Dump();

        // 7 to 1 keeps the chart, 1 to 5 draws the u', v' diagram, 5 to 0 the x, y one.
        struct Step {
            int button;
            bool redrawn;
        };
        // Brings the window to mode 1 first, so that the first step below is a real change, from 1
        // to 7.
        Click(3);
        // IsSameAs compares the shared bitmap data and not the pixels. The copy in before keeps
        // the old data alive, so any newly made bitmap counts as redrawn, even one that looks the
        // same.
        for (const Step& step : {Step{1, false}, Step{3, false}, Step{2, true}, Step{0, true}}) {
            SCOPED_TRACE(step.button);
            const wxBitmap before = Tab().chromaBitmap;
            Click(step.button);
            EXPECT_EQ(!Tab().chromaBitmap.IsSameAs(before), step.redrawn);
        }
        // The last step ended in mode 0, whose x, y diagram reaches to 0.85 on its horizontal
        // axis; the u', v' diagram ends at 0.7.
        EXPECT_DOUBLE_EQ(Tab().chromaticity._xMax, 0.85);

        // A click on the selected mode changes nothing and sends nothing.
        ClearLog();
        // Button 0 is already selected, as the last step above clicked it.
        Click(0);
        EXPECT_TRUE(CommandsStarting("MDS").empty());

        // Out of remote mode the click changes nothing.
        TestSupport::AnsweredBoxes boxes({4, 4, 4});
        // Only the instrument leaves remote mode here. The window is not told, and has to find out
        // by asking when the click comes.
        m_sim->Update([](mxsim::Instrument& in) { in.remoteMode = 0; });
        ClearLog();
        Click(1);
        EXPECT_EQ(m_window->colorMode, 0);
        EXPECT_TRUE(Tab().colorModeButtons[0]->isSelected());
        EXPECT_TRUE(CommandsStarting("MDS").empty());
        // The question in the log shows that the click was refused because of the instrument's
        // answer, and not dropped before the check.
        EXPECT_FALSE(CommandsStarting("Require").empty()) << m_sim->Log().Dump();
        // The lost remote mode's own notice, answered here.
        TestSupport::ProcessPendingEvents();
    });
}

// Nests a second click inside the first: a paint handler on the buttons delivers it while the
// relabel is still under way.
TEST_F(CurrentData, AClickDuringTheRelabelIsIgnored)
{
    // In the main loop: the relabel's yield lets input through there.
    ZeroCalKit::RunInMainLoop([&] {
        OpenShown();
        Measure(1);
        // A press on another button while the first click's relabel lets the
        // input through: delivered from a paint inside that relabel.
        bool delivered = false;
        wxDataTabButton* second = Tab().colorModeButtons[2];
        // Skip lets the button paint itself as usual. The processing flag picks out a paint that
        // comes during the relabel, and delivered is set before the click, so a paint caused by
        // that click cannot start another one.
        auto press = [&](wxPaintEvent& event) {
            event.Skip();
            if (delivered || !m_window->_colorModeLabelProcessing)
                return;
            delivered = true;
            Click(2);
        };
        // Bound to every button, since it does not matter which of them is painted first during
        // the relabel.
        for (wxDataTabButton* button : Tab().colorModeButtons)
            button->Bind(wxEVT_PAINT, press);
        Click(1);
        // Removed before the first ASSERT, which could leave the lambda while the buttons still
        // hold a handler that refers to its local variables. Unbind finds a functor by its
        // address, so it needs the same press object that was bound.
        for (wxDataTabButton* button : Tab().colorModeButtons)
            button->Unbind(wxEVT_PAINT, press);
        // Without a delivered click the checks below would hold for the wrong reason.
        ASSERT_TRUE(delivered) << "no paint came during the relabel";
        // 7 belongs to button 1, the outer click; had the nested one been accepted, button 2 would
        // have given 5.
        EXPECT_EQ(m_window->colorMode, 7);
        EXPECT_TRUE(Tab().colorModeButtons[1]->isSelected());
        EXPECT_FALSE(second->isSelected());
        EXPECT_FALSE(m_window->_colorModeLabelProcessing);
    });
}

// Covers both ways to have nothing newer to show: a list that was never filled and one whose rows
// were deleted.
TEST_F(CurrentData, WithoutRowsTheValuesStayBlankAndDeletedRowsLeaveTheLastOneShown)
{
    OpenShown();
    // An empty list: names, units and buttons change, values stay "----".
    Click(1);
    EXPECT_EQ(Names()[0], Tr("COLOR_DATA_XYZ_TAB_X_LABEL"));
    EXPECT_EQ(Values(), (std::array<wxString, 3>{"----", "----", "----"}));
    Click(0);
    m_sim->Update([](mxsim::Instrument& in) { in.settings["measure.lightStep"] = "10"; });
    Measure(3);
    // Copied before the deletion. Of the rows 0, 1 and 2 the last one goes, so index 1 becomes the
    // newest.
    const Record second = m_window->session().MeasList.Copy()[1];
    Tab().colorDataGrid->DeleteRows(2, 1);
    Tab().UpdateCurrentData_Color();
    EXPECT_EQ(Values(),
              (std::array<wxString, 3>{Formatter::getLv(second), Formatter::getsX(second), Formatter::getsY(second)}));
    // The gamma window keeps its own status text.
    Tab().colorDataGrid->DeleteRows(0, 2);
    // The grid is empty now, and an update then sets the status to ready, as the end of this test
    // shows. With the gamma flag set, the same call must leave the text alone.
    m_window->SetStatus("gamma");
    m_window->isGammaWindowOpen = true;
    Tab().UpdateCurrentData_Color();
    EXPECT_EQ(m_window->statusPanel->GetState().status, "gamma");
    m_window->isGammaWindowOpen = false;
    // The same call on the same empty list, with only the flag changed, so the difference in the
    // status comes from the flag.
    Tab().UpdateCurrentData_Color();
    EXPECT_EQ(Values(), (std::array<wxString, 3>{"----", "----", "----"}));
    EXPECT_EQ(m_window->statusPanel->GetState().status, Tr("STATUS_LABEL_READY"));
}

// Runs one full cycle of opening, following and closing for each way to close the display, then
// tries to open it with the instrument gone.
TEST_F(CurrentData, TheLargeValueDisplayOpensOnceMirrorsAndClosesEachWay)
{
    OpenShown();
    Measure(1);
    // The event carries the button as its object and the button's id, and goes through its event
    // handler, so it takes the path of a real press.
    auto expand = [&] {
        wxMouseEvent press(wxEVT_LEFT_DOWN);
        press.SetEventObject(Tab().expandButton);
        press.SetId(Tab().expandButton->GetId());
        Tab().expandButton->GetEventHandler()->ProcessEvent(press);
    };
    // Compares the display with the panel's labels and not with the Formatter, so it can be used
    // after any change of result or mode. The display's rows are numbered from the top like the
    // labels.
    auto mirrored = [&] {
        const Chroma::FormLargeDisplay& d = *m_window->largeDisplay;
        using Row = Chroma::FormLargeDisplay::Row;
        for (int i = 0; i < 3; ++i) {
            const Row row = static_cast<Row>(i);
            EXPECT_EQ(d.GetValueText(row)->GetLabel(), Values()[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(d.GetCaption(row)->GetLabel(), Names()[static_cast<size_t>(i)]) << i;
            EXPECT_EQ(d.GetUnit(row)->GetLabel(), Units()[static_cast<size_t>(i)]) << i;
        }
    };
    // Three ways to close it; each leaves the expand button released.
    const std::vector<std::function<void()>> closes = {
        [&] {
            // Dismiss does not promise a closed window on return, so this way has to wait for the
            // pointer to be cleared. The other two are checked directly after the call.
            m_window->largeDisplay->Dismiss();
            ASSERT_TRUE(TestSupport::WaitUntil([&] { return m_window->largeDisplay == nullptr; }, "event 6114"));
        },
        [&] { m_window->largeDisplay->Close(); },
        [&] { Tab().CloseColorEnlargedDataWindow(); },
    };
    for (size_t way = 0; way < closes.size(); ++way) {
        SCOPED_TRACE(way);
        expand();
        // Kept to recognise the same window after the second press; it is not used once the
        // display has been closed.
        Chroma::FormLargeDisplay* display = m_window->largeDisplay;
        ASSERT_NE(display, nullptr);
        EXPECT_TRUE(m_window->isLargeDisplayShown);
        EXPECT_TRUE(Tab().expandButton->isPressed());
        expand();
        EXPECT_EQ(m_window->largeDisplay, display) << "opened twice";
        mirrored();
        // A new result and a mode change reach it.
        Measure(1);
        mirrored();
        // Each pass clicks a different button from the one before, so the click changes the mode
        // and the display has something to follow.
        const int buttons[] = {1, 0, 2};
        Click(buttons[way]);
        mirrored();
        // Done in the pass that closes with Close, so the same call is seen refused with the flag
        // set and then accepted below with it cleared.
        if (way == 1) {
            // Refused while a child window is open.
            m_window->SetChildWindowOpen(true);
            m_window->largeDisplay->Close();
            EXPECT_EQ(m_window->largeDisplay, display);
            m_window->SetChildWindowOpen(false);
        }
        closes[way]();
        EXPECT_EQ(m_window->largeDisplay, nullptr);
        EXPECT_FALSE(m_window->isLargeDisplayShown);
        EXPECT_FALSE(Tab().expandButton->isPressed());
        // Lets the toolkit finish with the closed window before the next pass opens another.
        TestSupport::ProcessPendingEvents();
    }

    // Not opened while the screen shows an instrument the wrapper has lost.
    // As an unplug leaves the wrapper before the window has heard of it.
    m_wrapper->setDeviceConnected(false);
    // The window must still believe in the connection; otherwise the refusal below could come from
    // its own state and not from the wrapper's.
    ASSERT_TRUE(Settings::IsUIStatusConnected);
    expand();
    EXPECT_EQ(m_window->largeDisplay, nullptr);
    // A refused press must not leave the button looking pressed either.
    EXPECT_FALSE(Tab().expandButton->isPressed());
}

}  // namespace
