// The left column of the waveform tab in both layouts, on the real main
// window against a simulated MX-7 and MX-9A on emulated USB, in the
// program's English texts: what each layout's builder leaves, the field
// limits and paste rule, the space hidden controls keep, the wheel over the
// choices and fields, the weighted-data grid's clicks, the aliases
// following the connected model, and the screenshots
// build/screens/waveform_panels_mx7.png and
// build/screens/waveform_panels_mx9a.png.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/translation.h>
#include <wx/valnum.h>

#include "TabsKit.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"
#include "tabs/waveform/WaveformTab.h"
#include "widgets/GuiStyle.h"
#include "widgets/wxCustomCheckBox.h"
#include "widgets/wxCustomGrid.h"
#include "widgets/wxCustomRadioButton.h"
#include "widgets/wxCustomStaticText.h"
#include "widgets/wxCustomTextCtrl.h"
#include "widgets/wxTopTabButton.h"

namespace {

// Examines the controls of the waveform tab's left column through two sources: layouts built
// afresh into host panels, which show what the builders alone leave, and the window's own tab,
// which has been through the load and follows the connected instrument. The fixtures install the
// texts, start the window and, for the MX-7, can swap the emulated instrument. Free helpers send
// made-up wheel, key and paste events straight to a control's event handler and read from the
// outcome whether the control's own rule took them. Builder tests get their tab from Fresh() and
// the others from Tab(), so the two must not be mixed up when a test is extended.
auto* const kGui = TestSupport::InstallGuiEnvironment("tabs_waveform_panels_test");

using Chroma::FormMain;
using Chroma::WaveformTab;

// The window built with the English catalog, as a person reads it.
template <class Base>
class English : public Base {
protected:
    // The catalog has to be in place before the base fixture sets up the window, because labels
    // take their translation when they are built. A failed assertion here also ends the set-up
    // before the base part, and GoogleTest then leaves out the test body but still calls
    // TearDown().
    void SetUp() override
    {
        ASSERT_TRUE(ZeroCalKit::UseEnglishTexts(CATALOG_BUILD_DIR));
        Base::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp(): the base fixture goes down with the catalog still
        // installed. wxTranslations::Set deletes the object it replaces, so the next test starts
        // without translations.
        Base::TearDown();
        wxTranslations::Set(nullptr);
    }
    WaveformTab& Tab() { return this->m_window->waveformTab(); }

    ::testing::AssertionResult ScreenshotOfTheTab(const std::string& name)
    {
        // AssertionResult converts to bool, so a failure is handed on with its own message and the
        // caller's EXPECT_TRUE prints the reason.
        if (::testing::AssertionResult shown = ZeroCalKit::ShowOnScreen(this->m_window); !shown)
            return shown;
        this->ClickTab(this->m_window->waveformTabButton);
        if (this->m_window->GetSelectedTab() != Chroma::MainTabWaveform)
            return ::testing::AssertionFailure() << "the waveform tab is not selected";
        // Both layouts live in the tab as separate panels. The series flag decides which one must
        // be visible, and the other one is then checked to be hidden, so a picture with both or
        // with the wrong one cannot pass.
        wxPanel* shown = Settings::IsMX9ADevice ? this->m_window->waveformCurrentDataNewProbePanel
                                                : this->m_window->waveformCurrentDataOldProbePanel;
        wxPanel* other = Settings::IsMX9ADevice ? this->m_window->waveformCurrentDataOldProbePanel
                                                : this->m_window->waveformCurrentDataNewProbePanel;
        if (!TestSupport::WaitUntil([&] { return shown->IsShownOnScreen(); }, "the layout's panel on the screen"))
            return ::testing::AssertionFailure() << "the layout of the model is not shown";
        if (other->IsShownOnScreen())
            return ::testing::AssertionFailure() << "the other layout shows too";
        // Refresh marks the window as needing paint and Update paints it at once; the remaining
        // events are then worked off before the capture, so the picture does not show an older
        // state.
        this->m_window->Refresh();
        this->m_window->Update();
        TestSupport::ProcessPendingEvents();
        return TestSupport::WriteScreenshot(TestSupport::CaptureWindow(this->m_window), name);
    }
};

class Mx7Waveform : public English<TabsKit::Mx7Window> {
protected:
    // Runs before the window is torn down, since the hosts are children of that window and the
    // fresh tab was built on it. Both steps do nothing in a test that never called Fresh().
    void TearDown() override
    {
        // The fresh layouts' controls go before the view they are bound to.
        for (wxPanel* host : m_hosts)
            host->Destroy();
        m_hosts.clear();
        m_fresh.reset();
        English<TabsKit::Mx7Window>::TearDown();
    }

    // Both layouts as their builders leave them, built again into host
    // panels of the window for the circuit given, without the load that
    // follows in the window.
    WaveformTab& Fresh(int circuit)
    {
        // A second call in the same test starts by removing the controls of the first, so
        // references and control pointers taken from an earlier call are dead afterwards.
        // Destroy() on a child window deletes it at once, which is why the list of raw pointers is
        // emptied right behind the loop.
        for (wxPanel* host : m_hosts)
            host->Destroy();
        m_hosts.clear();
        // Set before the tab is made and the builders run, because the sampling frequency and its
        // caption depend on the circuit at that moment. The value goes back to 1 below, whatever
        // circuit was asked for.
        m_window->conditions()._circuit = circuit;
        m_fresh = std::make_unique<WaveformTab>(*m_window);
        for (int i = 0; i < 2; ++i) {
            // The hosts stand side by side: 450 wide at x = 0 and x = 460, so 10 pixels stay free
            // between them. Index 0 takes the older layout and index 1 the MX-9A's, an order that
            // a test relies on when it asks which host a sensor button belongs to.
            m_hosts.push_back(new wxPanel(m_window, wxID_ANY, wxPoint(i * 460, 0), wxSize(450, 1000)));
            if (i == 0)
                m_fresh->InitializeCenterLeftWaveformTabOldProbe(m_hosts.back());
            else
                m_fresh->InitializeCenterLeftWaveformTabNewProbe(m_hosts.back());
        }
        m_window->conditions()._circuit = 1;
        return *m_fresh;
    }

    // Another instrument on the emulated USB port, examined by the same
    // window as a new one (what a reconnection makes of it).
    void Replace(const mxsim::Instrument& instrument)
    {
        // Background work must have ended before the connection it may use is closed. After that
        // the USB side goes before the simulator, because it was created on a reference to it.
        m_window->WaitForRunningThreads();
        m_wrapper->Close(false, false, false);
        m_usb.reset();
        m_sim = std::make_unique<mxsim::Simulator>(instrument);
        mxsim::UsbDescription description;
        description.serial = instrument.serial;
        // The product number follows the family: MX9 gets its own, and any other family the second
        // one.
        description.product = instrument.family == mxsim::Family::MX9 ? 0x6e32 : 0x6e31;
        m_usb = std::make_unique<mxsim::UsbInstrument>(*m_sim, description);
        std::vector<MX_SDK::tagMXSDK2DeviceDataExpanded> bodies, probes;
        size_t count = 0;
        // The assertions in this helper end just the helper, not the test that called it. Callers
        // therefore have to ask HasFatalFailure() before they go on, or they would test a window
        // with no instrument.
        ASSERT_EQ(m_wrapper->GetAllDevices(bodies, probes, count), 0);
        ASSERT_FALSE(bodies.empty()) << "the emulated instrument was not found";
        ASSERT_EQ(m_wrapper->Open(bodies.front().deviceID, 1), 0) << m_sim->Log().Dump();
        // Probe number and serial are told to the window first, then UpdateDeviceState() examines
        // the instrument with them. That last step is what makes the series flag and the layout
        // follow the new model.
        m_window->selectedBodyProbeNo = 1;
        m_window->SetCurrentSerial(wxString::FromUTF8(instrument.serial.c_str()));
        ASSERT_TRUE(m_window->UpdateDeviceState(false, true)) << m_sim->Log().Dump();
    }

    // Null until the first Fresh(). A tab apart from the window's own, so changes made to its
    // controls do not show in Tab().
    std::unique_ptr<WaveformTab> m_fresh;
    // Not owning: the window is the parent of these panels. The list exists so they can be
    // destroyed earlier than the window, ahead of m_fresh.
    std::vector<wxPanel*> m_hosts;
};

class Mx9Waveform : public English<TabsKit::Mx9Window> {};

// An MX-9A whose series the program knew before it built the window.
class Mx9KnownBefore : public Mx9Waveform {
protected:
    void SetUp() override
    {
        // The flag is global and is set ahead of the window, so the window meets an instrument of
        // the series it already assumes and sees no change of series. TearDown() resets it after
        // the window has gone, or the tests that follow in this process would begin as MX-9A.
        Settings::IsMX9ADevice = true;
        Mx9Waveform::SetUp();
    }
    void TearDown() override
    {
        Mx9Waveform::TearDown();
        Settings::IsMX9ADevice = false;
    }
};

// A wheel turn over the window; true when it was passed on to the control.
bool Turn(wxWindow* over, int rotation)
{
    // The event goes directly to the window's handler, so neither focus, mouse position nor
    // visibility matters. With a delta of 120, a rotation of 120 is one notch away from the user
    // and 9 is a small part of one.
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = rotation;
    wheel.m_wheelDelta = 120;
    wheel.m_linesPerAction = 3;
    wheel.SetEventObject(over);
    wheel.SetId(over->GetId());
    over->GetEventHandler()->ProcessEvent(wheel);
    // The skipped mark is set by a handler that passes the event on. It is also unset when no
    // handler ran, so false alone does not prove that a wheel rule exists; the caller has to look
    // at the scroll position as well.
    return wheel.GetSkipped();
}

// A printable key at the end of the field's text; true when the field lets
// it through.
bool KeyAccepted(wxCustomTextCtrl* field)
{
    // Putting the insertion point at the end also drops a selection. Otherwise the key would count
    // as replacing selected text, and a full field could rightly take it.
    field->SetInsertionPointEnd();
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = '1';
    key.m_uniChar = '1';
    key.SetEventObject(field->GetTextCtrl());
    key.SetId(field->GetTextCtrl()->GetId());
    // ProcessEvent returns true when a handler kept the event for itself, which here means the key
    // was refused. A handler that skips it, or none at all, leaves it to the control, hence the
    // negation.
    return !field->GetTextCtrl()->GetEventHandler()->ProcessEvent(key);
}

// A paste of that text into the field; true when the field lets it through.
bool PasteAccepted(wxCustomTextCtrl* field, const wxString& text)
{
    EXPECT_TRUE(wxTheClipboard->Open());
    // The clipboard takes over the data object, so it must not be deleted here. The text replaces
    // whatever the clipboard held.
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    wxClipboardTextEvent paste(wxEVT_TEXT_PASTE, field->GetTextCtrl()->GetId());
    paste.SetEventObject(field->GetTextCtrl());
    // As with keys, a handled event means refused. The event merely asks the field's check;
    // sending it does not itself insert the text.
    return !field->GetTextCtrl()->GetEventHandler()->ProcessEvent(paste);
}

unsigned ValidatorMin(wxCustomTextCtrl* field)
{
    // The cast yields null both for a missing validator and for one of another number type. The
    // fallback 12345 equals neither of the minimums the tests expect, 0 and 1, so the comparison
    // fails too instead of matching by chance.
    auto* rule = dynamic_cast<wxIntegerValidator<unsigned int>*>(field->GetTextCtrl()->GetValidator());
    EXPECT_NE(rule, nullptr);
    return rule != nullptr ? rule->GetMin() : 12345u;
}

TEST_F(Mx7Waveform, EachLayoutStartsOnItsFirstEntriesWithEmptyValues)
{
    WaveformTab& t = Fresh(1);
    // One row per layout, checked by the same loop. The counts fit a list that doubles from 64:
    // seven doublings reach 8192 as the eighth entry, and twelve reach 262144 as the thirteenth.
    // The loop checks the count, the selected first entry and the last one, not those between.
    const struct {
        const char* name;
        wxChoice* numbers;
        size_t numberCount;
        const char* lastNumber;
        wxChoice* weightings;
        size_t weightingCount;
        wxCustomCheckBox* sync;
        std::vector<wxCustomStaticText*> values;
    } layouts[] = {
        {"older series",
         t.waveformSamplingNumberChoiceOldProbe,
         8,
         "8192",
         t.waveformWeightingChoiceOldProbe,
         6,
         t.waveformSyncModeCheckOldProbe,
         {t.waveformFlickerValueOldProbe, t.waveformDetectedFreqValueOldProbe, t.waveformMaxValue, t.waveformMinValue,
          t.waveformAveValue, t.waveformDepthValueOldProbe, t.waveformModulationDepthValueOldProbe}},
        {"MX-9A",
         t.waveformSamplingNumberChoiceNewProbe,
         13,
         "262144",
         t.waveformWeightingChoiceNewProbe,
         8,
         t.waveformSyncModeCheckNewProbe,
         {t.waveformFlickerValueNewProbe, t.waveformDetectedFreqValueNewProbe, t.waveformDepthValueNewProbe,
          t.waveformModulationDepthValueNewProbe, t.waveformSvmValue}},
    };
    for (const auto& l : layouts) {
        SCOPED_TRACE(l.name);
        ASSERT_EQ(l.numbers->GetCount(), l.numberCount);
        EXPECT_EQ(l.numbers->GetStringSelection(), "64");
        EXPECT_EQ(l.numbers->GetString(static_cast<unsigned>(l.numberCount - 1)), l.lastNumber);
        ASSERT_EQ(l.weightings->GetCount(), l.weightingCount);
        EXPECT_EQ(l.weightings->GetSelection(), 0);
        EXPECT_EQ(l.weightings->GetString(0), wxGetTranslation("WAVEFORM_DATA_NONE_LABEL"));
        // The user entry has index 5 in both choices. The position matters because a weighting
        // code is used as the index of its entry; the MX-9A's two additional entries follow at 6
        // and 7.
        EXPECT_EQ(l.weightings->GetString(5), wxGetTranslation("WAVEFORM_DATA_USER_LABEL"));
        EXPECT_FALSE(l.sync->GetValue());
        for (wxCustomStaticText* value : l.values)
            EXPECT_EQ(value->GetLabel(), "----");
    }
    EXPECT_EQ(t.waveformWeightingChoiceNewProbe->GetString(6), wxGetTranslation("WAVEFORM_DATA_CIE_TN_006_2016_LABEL"));
    EXPECT_EQ(t.waveformWeightingChoiceNewProbe->GetString(7), wxGetTranslation("WAVEFORM_DATA_CIE_249_2022_LABEL"));

    // The older layout alone chooses the sensor, none before the settings.
    for (wxCustomRadioButton* radio : t.WaveformSensorRadios()) {
        ASSERT_NE(radio, nullptr);
        EXPECT_FALSE(radio->GetValue());
        EXPECT_TRUE(m_hosts[0]->IsDescendant(radio));
    }
    t.waveformSensorZRadio->SetValue(true);
    EXPECT_FALSE(t.waveformSensorXRadio->GetValue());
    EXPECT_FALSE(t.waveformSensorYRadio->GetValue());
    for (wxCustomStaticText* unit : {t.waveformMaxUnit, t.waveformMinUnit, t.waveformAveUnit})
        EXPECT_EQ(unit->GetLabel(), "");
    EXPECT_EQ(t.waveformIntervalText->GetValue(), "1");

    // The low-pass and user-file fields start hidden and disabled.
    for (wxCustomTextCtrl* field : {t.waveformLowPassTextOldProbe, t.waveformLowPassTextNewProbe,
                                    t.waveformUserFileTextOldProbe, t.waveformUserFileTextNewProbe}) {
        // IsShown() and IsThisEnabled() read the field's own state and not that of its parents, so
        // the host panel cannot influence the result.
        EXPECT_FALSE(field->IsShown());
        EXPECT_FALSE(field->IsThisEnabled());
    }
    EXPECT_EQ(t.waveformLowPassTextOldProbe->GetValue(), "200");

    // The older layout's depth warning is shown, black on its black panel;
    // the MX-9A's is hidden.
    EXPECT_TRUE(t.waveformDepthWarningOldProbe->IsShown());
    EXPECT_EQ(t.waveformDepthWarningOldProbe->GetForegroundColour(), Chroma::CustomColor::Black);
    EXPECT_EQ(t.waveformDepthWarningOldProbe->GetParent()->GetBackgroundColour(), Chroma::CustomColor::Black);
    EXPECT_FALSE(t.waveformDepthWarningNewProbe->IsShown());
    EXPECT_FALSE(t.waveformSvmWarningLabel->IsShown());

    // The MX-9A's SVM row: hidden, last in the column below a stretchable
    // space.
    for (wxWindow* svm : std::vector<wxWindow*>{t.waveformSvmCaption, t.waveformSvmAsterisk, t.waveformSvmValue})
        EXPECT_FALSE(svm->IsShown());
    // The value's parent is the panel of the whole row, and the sizer that contains this panel is
    // the column itself.
    wxWindow* svmRow = t.waveformSvmValue->GetParent();
    const wxSizerItemList& column = svmRow->GetContainingSizer()->GetChildren();
    // Stepping back two from the end needs at least two items, so this check must stay ahead of
    // it. The spacer's proportion of 1 lets it take the free height and push the SVM row to the
    // bottom.
    ASSERT_GE(column.size(), 2u);
    EXPECT_EQ(column.back()->GetWindow(), svmRow);
    wxSizerItem* beforeLast = *std::prev(column.end(), 2);
    EXPECT_TRUE(beforeLast->IsSpacer());
    EXPECT_EQ(beforeLast->GetProportion(), 1);
}

TEST_F(Mx7Waveform, TheSamplingFrequencyAndItsCaptionFollowTheCircuit)
{
    const struct {
        int circuit;
        const char* caption;
        const char* value;
    } cases[] = {
        {1, "WAVEFORM_DATA_FREQUENCY_FLICKER_LABEL", "20000.0"},
        {0, "WAVEFORM_DATA_FREQUENCY_XYZ_LABEL", "3000.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("circuit " + std::to_string(c.circuit));
        // The layouts are built again in each round, as the circuit is set ahead of the builders.
        // Circuit 1 must give 20000.0 with the flicker caption, circuit 0 gives 3000.0 with the
        // XYZ caption.
        WaveformTab& t = Fresh(c.circuit);
        EXPECT_EQ(t.waveformFrequencyLabel->GetLabel(), wxGetTranslation(c.caption));
        EXPECT_EQ(t.waveformSamplingFreqText->GetValue(), c.value);
    }
}

TEST_F(Mx7Waveform, FieldsRefuseTextBeyondTheirLengthAndPastedNumbersOutOfRange)
{
    WaveformTab& t = Fresh(1);
    const struct {
        const char* name;
        wxCustomTextCtrl* field;
        size_t limit;
    } limits[] = {
        {"interval", t.waveformIntervalText, 3},
        {"older low-pass", t.waveformLowPassTextOldProbe, 4},
        {"MX-9A low-pass", t.waveformLowPassTextNewProbe, 4},
        {"sampling frequency", t.waveformSamplingFreqText, 9},
    };
    for (const auto& c : limits) {
        SCOPED_TRACE(c.name);
        // Both sides of the limit are tried. With the interval's limit of 3, "11" still takes a
        // digit and "111" refuses it.
        c.field->ChangeValue(wxString(c.limit - 1, '1'));
        EXPECT_TRUE(KeyAccepted(c.field));
        c.field->ChangeValue(wxString(c.limit, '1'));
        EXPECT_FALSE(KeyAccepted(c.field));
    }
    // An interval of zero is ruled out by its validator, while a low-pass value of 0 is within the
    // range.
    EXPECT_EQ(ValidatorMin(t.waveformIntervalText), 1u);
    EXPECT_EQ(ValidatorMin(t.waveformLowPassTextOldProbe), 0u);
    EXPECT_EQ(ValidatorMin(t.waveformLowPassTextNewProbe), 0u);

    // Pasting is judged by value, not by the typing limit of 9 characters: "99999999.9" has ten
    // characters and passes, whereas "100000000" has nine and is refused for its size. The upper
    // end lies at 99999999.9, so 99999999.95 is just over it; negative numbers and text that is no
    // number fail as well.
    const struct {
        const char* clipboard;
        bool accepted;
    } pastes[] = {
        {"0", true},     {"99999999.9", true}, {"5000.5", true}, {"100000000", false}, {"99999999.95", false},
        {"-0.1", false}, {"20k", false},       {"", false},
    };
    wxCustomTextCtrl* frequency = t.waveformSamplingFreqText;
    // A known text of seven characters, short of the field's limit. Each round must find it
    // unchanged, accepted or not.
    frequency->ChangeValue("20000.0");
    for (const auto& c : pastes) {
        SCOPED_TRACE(std::string("paste \"") + c.clipboard + "\"");
        EXPECT_EQ(PasteAccepted(frequency, c.clipboard), c.accepted);
        EXPECT_EQ(frequency->GetValue(), "20000.0") << "nothing is pasted by the check itself";
    }
}

TEST_F(Mx7Waveform, HiddenConditionControlsKeepTheirSpaceOnlyInTheMx9aLayout)
{
    WaveformTab& t = Fresh(1);
    // CalcMin works out the row's minimum from its items anew. A hidden item adds nothing unless
    // its sizer entry reserves space for it, so a change of this width tells the two kinds of
    // entry apart.
    auto rowWidth = [](wxWindow* inRow) { return inRow->GetContainingSizer()->CalcMin().x; };

    // Older series: the low-pass field and its unit give up their space.
    wxWindow* olderPanel = t.waveformLowPassTextOldProbe->GetParent();
    // Measured with the field and unit still hidden; the same row must become wider once they are
    // shown.
    const int olderHidden = rowWidth(t.waveformLowPassTextOldProbe);
    t.waveformLowPassTextOldProbe->Show();
    t.waveformLowPassUnitOldProbe->Show();
    olderPanel->Layout();
    EXPECT_GT(rowWidth(t.waveformLowPassTextOldProbe), olderHidden);

    // MX-9A: the asterisk, the low-pass field and "[Hz]" keep theirs, so
    // showing them moves nothing in the row.
    EXPECT_EQ(t.waveformLowPassUnitNewProbe->GetLabel(), "[Hz]");
    wxWindow* panel = t.waveformWeightingChoiceNewProbe->GetParent();
    // Laid out once before measuring, so that the stored positions are settled ones and a later
    // difference can come from showing the controls alone.
    panel->Layout();
    const int hidden = rowWidth(t.waveformWeightingChoiceNewProbe);
    const wxPoint choiceAt = t.waveformWeightingChoiceNewProbe->GetPosition();
    const wxPoint fieldAt = t.waveformLowPassTextNewProbe->GetPosition();
    const wxPoint unitAt = t.waveformLowPassUnitNewProbe->GetPosition();
    for (wxWindow* shown : std::vector<wxWindow*>{t.waveformWeightingAsteriskNewProbe, t.waveformLowPassTextNewProbe,
                                                  t.waveformLowPassUnitNewProbe})
        shown->Show();
    panel->Layout();
    EXPECT_EQ(rowWidth(t.waveformWeightingChoiceNewProbe), hidden);
    EXPECT_EQ(t.waveformWeightingChoiceNewProbe->GetPosition(), choiceAt);
    EXPECT_EQ(t.waveformLowPassTextNewProbe->GetPosition(), fieldAt);
    EXPECT_EQ(t.waveformLowPassUnitNewProbe->GetPosition(), unitAt);
    // The left edge of the choice must lie beyond the right edge of the asterisk, so the two do
    // not overlap.
    EXPECT_GT(t.waveformWeightingChoiceNewProbe->GetPosition().x,
              t.waveformWeightingAsteriskNewProbe->GetPosition().x + t.waveformWeightingAsteriskNewProbe->GetSize().x)
        << "the asterisk stands before the choice";
}

TEST_F(Mx7Waveform, TheWeightedDataGridNamesItsSeriesAndStatisticsWithEmptyValues)
{
    wxCustomGrid* grid = Fresh(1).waveformWeightedDataGrid;
    ASSERT_EQ(grid->GetNumberRows(), 4);
    ASSERT_EQ(grid->GetNumberCols(), 6);
    // The grid's built-in labels have size 0. Row 0 and column 0 are ordinary cells that serve as
    // captions, which makes 4 rows out of three statistics and 6 columns out of five series.
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(grid->GetColLabelSize(), 0);
    const char* const series[] = {"WAVEFORM_CURRENT_DATA_X_LABEL", "WAVEFORM_CURRENT_DATA_Y_LABEL",
                                  "WAVEFORM_CURRENT_DATA_Z_LABEL", "WAVEFORM_CURRENT_DATA_X_LOW_LABEL",
                                  "WAVEFORM_CURRENT_DATA_Y_LOW_LABEL"};
    const char* const statistics[] = {"WAVEFORM_DATA_MAX_LABEL", "WAVEFORM_DATA_MIN_LABEL", "WAVEFORM_DATA_AVE_LABEL"};
    for (int c = 1; c <= 5; ++c) {
        // Column c belongs to series c - 1, so column 2 is Y, series 1. The tests of the results
        // count on the same shift.
        EXPECT_EQ(grid->GetCellValue(0, c), wxGetTranslation(series[c - 1]));
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(grid->GetCellValue(r, c), "") << r << ", " << c;
    }
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid->GetCellValue(r, 0), wxGetTranslation(statistics[r - 1]));
}

TEST_F(Mx7Waveform, AWheelNotchOverAChoiceOrFieldScrollsTheDataPanel)
{
    // A small window, so that the content does not fit and the data panel gets a vertical scroll
    // bar; without one there would be nothing to scroll.
    ShowAt(wxSize(720, 500));
    ClickTab(m_window->waveformTabButton);
    wxScrolledWindow* data = m_window->mainScrolledWindow;
    ASSERT_TRUE(TestSupport::WaitUntil([&] { return data->HasScrollbar(wxVERTICAL); }, "the vertical scroll bar"));
    auto viewY = [&] {
        int x = 0, y = 0;
        // The view start is counted in scroll units, not in pixels, the same units that Scroll()
        // takes.
        data->GetViewStart(&x, &y);
        return y;
    };
    WaveformTab& t = Tab();
    // The MX-9A's controls are tried although an MX-7 is connected, which works because Turn()
    // addresses the handler directly. For the custom text fields the inner text control is the one
    // that receives the wheel.
    const struct {
        const char* name;
        wxWindow* over;
    } controls[] = {
        {"older sampling number", t.waveformSamplingNumberChoiceOldProbe},
        {"older weighting", t.waveformWeightingChoiceOldProbe},
        {"interval", t.waveformIntervalText->GetTextCtrl()},
        {"older low-pass", t.waveformLowPassTextOldProbe->GetTextCtrl()},
        {"MX-9A sampling number", t.waveformSamplingNumberChoiceNewProbe},
        {"MX-9A weighting", t.waveformWeightingChoiceNewProbe},
        {"MX-9A low-pass", t.waveformLowPassTextNewProbe->GetTextCtrl()},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        // Starts far enough from the top that the upward move is not cut short: one notch takes
        // the view from 30 to 18, twelve units. The partial turn of 9 must leave it at 18.
        data->Scroll(0, 30);
        ASSERT_EQ(viewY(), 30);
        EXPECT_FALSE(Turn(c.over, 120)) << "a notch scrolls the panel instead";
        EXPECT_EQ(viewY(), 18);
        EXPECT_TRUE(Turn(c.over, 9)) << "a small turn stays with the control";
        EXPECT_EQ(viewY(), 18);
    }
    // The sampling-frequency field has no wheel rule.
    data->Scroll(0, 30);
    // The result of Turn() is not used here; the unchanged view position is what shows that no
    // scrolling took place.
    Turn(t.waveformSamplingFreqText->GetTextCtrl(), 120);
    EXPECT_EQ(viewY(), 30);
}

TEST_F(Mx7Waveform, TheAliasesFollowTheConnectedModel)
{
    WaveformTab& t = Tab();
    // Holds functions instead of pointers, because the alias members are pointed at other controls
    // when the model changes. Calling them reads the current target, where a stored pointer would
    // keep the first one.
    struct Alias {
        const char* name;
        std::function<wxWindow*()> alias, older, mx9;
    };
    const Alias aliases[] = {
        {"sampling number", [&] { return t.waveformSamplingNumberCmb; },
         [&] { return t.waveformSamplingNumberChoiceOldProbe; },
         [&] { return t.waveformSamplingNumberChoiceNewProbe; }},
        {"sync mode", [&] { return t.waveformSyncCheckBox; }, [&] { return t.waveformSyncModeCheckOldProbe; },
         [&] { return t.waveformSyncModeCheckNewProbe; }},
        {"weighting", [&] { return t.waveformWeightingFactorCmb; }, [&] { return t.waveformWeightingChoiceOldProbe; },
         [&] { return t.waveformWeightingChoiceNewProbe; }},
        {"low-pass", [&] { return t.waveformLowPassText; }, [&] { return t.waveformLowPassTextOldProbe; },
         [&] { return t.waveformLowPassTextNewProbe; }},
        {"flicker caption", [&] { return t.waveformFlickerCaption; }, [&] { return t.waveformFlickerCaptionOldProbe; },
         [&] { return t.waveformFlickerCaptionNewProbe; }},
    };
    auto expectLayout = [&](bool mx9, const char* when) {
        for (const Alias& a : aliases) {
            // Without the null checks, an alias and a control that are both null would count as
            // equal.
            ASSERT_NE(a.older(), nullptr) << a.name;
            ASSERT_NE(a.mx9(), nullptr) << a.name;
            EXPECT_EQ(a.alias(), mx9 ? a.mx9() : a.older()) << a.name << " " << when;
        }
    };
    ASSERT_FALSE(Settings::IsMX9ADevice);
    expectLayout(false, "after the start");

    Replace(mxsim::Instrument::Mx9A("90000009"));
    // Needed because a failed assertion within Replace() returns to this point and does not stop
    // the test.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(Settings::IsMX9ADevice);
    expectLayout(true, "after an MX-9A");

    // The way back is tested too, with the fixture's own MX-7, since an alias could follow the
    // first change and then stay on the MX-9A layout.
    Replace(MakeInstrument());
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_FALSE(Settings::IsMX9ADevice);
    expectLayout(false, "after an MX-7 again");
}

TEST_F(Mx7Waveform, AWeightingCodeSelectsOnlyAnEntryTheLayoutsChoiceHolds)
{
    WaveformTab& t = Tab();
    // The older choice has six entries, 0 to 5, so codes 6 and 7 fall back to entry 0; the MX-9A's
    // has eight, so 7 is kept while 9 and -1 fall back. The fallback reaches the stored condition
    // as well as the selection.
    const struct {
        bool mx9Layout;
        int code, selected, stored;
    } cases[] = {
        {false, 3, 3, 3}, {false, 6, 0, 0}, {false, 7, 0, 0}, {false, 9, 0, 0},
        {true, 7, 7, 7},  {true, 9, 0, 0},  {true, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.mx9Layout ? "MX-9A " : "older ") << c.code);
        // Moves the aliases to the layout without another instrument, so the next call acts on
        // that layout's choice.
        t.SelectWaveformLayout(c.mx9Layout);
        // The condition starts at 3, so a stored 0 or 7 must have been written by the call below.
        m_window->conditions().WaveformFilterSelected = 3;
        t.SetWaveformWeightingFactorCmb(c.code);
        EXPECT_EQ(t.waveformWeightingFactorCmb->GetSelection(), c.selected);
        EXPECT_EQ(m_window->conditions().WaveformFilterSelected, c.stored);
    }
    // Leaves the window with the layout that fits its MX-7 and no weighting before it is torn
    // down.
    t.SelectWaveformLayout(false);
    m_window->conditions().WaveformFilterSelected = 0;
}

TEST_F(Mx7Waveform, ScreenshotOfTheOlderLayout)
{
    EXPECT_TRUE(Tab().originalDataCheck->GetValue());
    EXPECT_TRUE(Tab().weightedDataCheck->GetValue());
    EXPECT_TRUE(ScreenshotOfTheTab("waveform_panels_mx7"));
}

TEST_F(Mx9Waveform, OnlyTheYCurvesAreDrawnAtFirst)
{
    const std::vector<wxCustomCheckBox*>& boxes = Tab().waveformChannelChecks;
    ASSERT_EQ(boxes.size(), 10u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Ten boxes with consecutive ids from 14024 to 14033, in pairs for the five series. i / 2
        // is the series, so boxes 2 and 3 give 1, which is Y, and must be the ticked ones.
        EXPECT_EQ(boxes[i]->GetId(), 14024 + static_cast<int>(i));
        EXPECT_EQ(boxes[i]->GetValue(), i / 2 == 1) << "box " << i;
    }
}

TEST_F(Mx9Waveform, TheWeightedDataGridTakesNoClickWhileTheTabIsShown)
{
    wxCustomGrid* grid = Tab().waveformWeightedDataGrid;
    // Sends a made-up click on row 1, column 2 to the grid. True means that a handler kept it and
    // did not skip it, so the grid's default action stays out.
    auto consumed = [&](wxEventType type) {
        wxGridEvent click(grid->GetId(), type, grid, 1, 2);
        return grid->GetEventHandler()->ProcessEvent(click);
    };
    ClickTab(m_window->waveformTabButton);
    ASSERT_EQ(m_window->GetSelectedTab(), Chroma::MainTabWaveform);
    EXPECT_TRUE(consumed(wxEVT_GRID_CELL_LEFT_CLICK)) << "the grid's own selection must not run";
    EXPECT_TRUE(consumed(wxEVT_GRID_CELL_RIGHT_CLICK)) << "no menu";
    EXPECT_FALSE(grid->IsSelection());
    // The same click is let through once another tab is selected, so the rule hangs on the
    // selected tab and not on the grid alone.
    ClickTab(m_window->colorTabButton);
    EXPECT_FALSE(consumed(wxEVT_GRID_CELL_LEFT_CLICK));
}

TEST_F(Mx9KnownBefore, TheLoadPointsTheAliasesAtTheMx9aLayoutWithoutAChangeOfSeries)
{
    // Here the aliases must come out right from the load itself, as no change of series takes
    // place that could move them afterwards.
    WaveformTab& t = Tab();
    EXPECT_EQ(t.waveformSamplingNumberCmb, t.waveformSamplingNumberChoiceNewProbe);
    EXPECT_EQ(t.waveformSyncCheckBox, t.waveformSyncModeCheckNewProbe);
    EXPECT_EQ(t.waveformWeightingFactorCmb, t.waveformWeightingChoiceNewProbe);
    EXPECT_EQ(t.waveformLowPassText, t.waveformLowPassTextNewProbe);
    EXPECT_EQ(t.waveformFlickerCaption, t.waveformFlickerCaptionNewProbe);
}

TEST_F(Mx9Waveform, ScreenshotOfTheMx9aLayout)
{
    // Checked first because ScreenshotOfTheTab() picks the expected panel by this flag; with the
    // flag unset it would accept a picture of the older layout under the MX-9A's name.
    ASSERT_TRUE(Settings::IsMX9ADevice);
    EXPECT_EQ(Tab().waveformSamplingNumberCmb, Tab().waveformSamplingNumberChoiceNewProbe);
    EXPECT_TRUE(ScreenshotOfTheTab("waveform_panels_mx9a"));
}

}  // namespace
