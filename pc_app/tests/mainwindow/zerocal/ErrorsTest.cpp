// The measurement-error boxes of the main window, connected to the
// simulated body: the texts the window's state selects (the full tables
// are the error-text tests'), silence where the loss or the run speaks,
// and a posted text flagged as a disconnect notice.
#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/stattext.h>

#include "ZeroCalKit.h"
#include "core/CatalogFormat.h"
#include "core/MXSDK.h"
#include "core/Settings.h"
#include "mainwindow/FormMain.h"
#include "mainwindow/MeasurementErrorText.h"
#include "support/GuiEnvironment.h"
#include "support/ModalScript.h"
#include "support/SeamAnswers.h"
#include "widgets/FormInfo.h"
#include "widgets/IconType.h"
#include "widgets/wxCustomMessageBox.h"
#include "widgets/wxModalWindowManager.h"

namespace {

namespace MET = Chroma::MeasurementErrorText;
using Chroma::FormMain;

// Feeds SDK error codes to the main window and compares what it shows with texts built separately
// from the same catalogue and SDK. AnsweredBoxes replies to the message boxes and records their
// message, title, icon and buttons, while the last case drives a real modal box with a script. A
// case sets the window's state first (tab, circuit, voltage, flags) and then calls the reporting
// method, because that state selects the text or suppresses it. Settings::IsEXTVoltageSupported is
// static and outlives the window, so TearDown clears it.
class ErrorBoxes : public ZeroCalKit::UsbWindowTest {
protected:
    void TearDown() override
    {
        Settings::IsEXTVoltageSupported = false;
        UsbWindowTest::TearDown();
    }
};

// Turns GetSDKErrorMsg, which writes into an argument, into a value that can stand in a table's
// initialiser.
wxString SdkText(int code)
{
    wxString text;
    MX_SDK::MXSDK::GetSDKErrorMsg(code, text);
    return text;
}

TEST_F(ErrorBoxes, SdkErrorsOfARun)
{
    struct Case {
        int code;
        wxString text;
    };
    // Two sources of text: 553 has a catalogue entry of its own, while 410 shows the SDK's
    // message.
    const Case cases[] = {{553, wxGetTranslation("MSG_ERR_MEASURE_INVALID_PROBE_TYPE")}, {410, SdkText(410)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        TestSupport::AnsweredBoxes boxes({4});
        // Set beforehand so that the last check can see it being cleared. Unlike
        // DisplaySdkMeasureError, which stays silent while this flag is set, DisplayMeasureError
        // still shows its box.
        m_window->isMeasurementInterrupted = true;
        m_window->DisplayMeasureError(c.code);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, c.text);
        EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_APP"));
        EXPECT_EQ(boxes.shown[0].icon, static_cast<int>(Chroma::IconType::Caution));
        EXPECT_EQ(boxes.shown[0].buttons, (std::vector<wxString>{wxGetTranslation("MSG_CONF_OK")}));
        // No run flag was set: nothing else changes, the flag is cleared.
        EXPECT_FALSE(m_window->isMeasurementInterrupted);
    }
}

TEST_F(ErrorBoxes, TheCode20TextFollowsTabCircuitAndVoltage)
{
    struct Case {
        Chroma::MainTab tab;
        int circuit;
        int voltage;
        double upper;
    };
    // The upper limit depends on tab and circuit together: with circuit 1 it is 130 on the FMA tab
    // and 240 on the colour tab, but 400 on the VRR tab; with circuit 0 the FMA tab has 400 as
    // well. The lower limit is 0.5 throughout.
    const Case cases[] = {{Chroma::MainTabFMA, 1, 1, 130.0},
                          {Chroma::MainTabFMA, 0, 0, 400.0},
                          {Chroma::MainTabColor, 1, 1, 240.0},
                          {Chroma::MainTabVRR, 1, 0, 400.0}};
    Settings::IsEXTVoltageSupported = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tab << " " << c.circuit << " " << c.voltage);
        m_window->selectedTab = c.tab;
        m_window->conditions()._circuit = c.circuit;
        m_window->probeSetting.extVoltage = c.voltage;
        // Carries the same support flag and voltage that the window is given through Settings and
        // probeSetting, so both sides build the text from equal inputs.
        MET::ExtSyncSignal signal;
        signal.voltageSupported = true;
        signal.voltage = c.voltage;
        const wxString range = MET::GetER20MessageString(0.5, c.upper, false, signal);
        TestSupport::AnsweredBoxes boxes({4});
        m_window->DisplaySdkMeasureError(20);
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, range);
        wxString withLine;
        // With true as the last argument, the message gets an extra line in front of the range
        // text; the box above shows the range alone.
        m_window->GetMeasurementErrorMessage(20, withLine, true);
        EXPECT_EQ(withLine, MET::GetER20MessageString(0.5, c.upper, true, signal));
        EXPECT_TRUE(withLine.EndsWith("\n" + range));
        EXPECT_EQ(m_window->GetER20MessageString(0.5, c.upper, false), range);
    }
}

TEST_F(ErrorBoxes, SilenceWhereTheLossOrTheRunSpeaks)
{
    struct Case {
        const char* what;
        int code;
        bool removed;
        bool interrupted;
    };
    const Case cases[] = {
        {"code 0", 0, false, false}, {"instrument removed", 21, true, false}, {"run interrupted", 21, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_window->isDeviceRemoved = c.removed;
        m_window->isMeasurementInterrupted = c.interrupted;
        // No answers are prepared, because no box may appear.
        TestSupport::AnsweredBoxes none;
        m_window->DisplaySdkMeasureError(c.code);
        // With the instrument removed, the general error box has to stay silent as well, not only
        // the one for measurements.
        if (c.removed)
            m_window->DisplaySdkError(410);
        EXPECT_TRUE(none.shown.empty());
    }
    // Cleared so that neither flag can be what keeps the next call silent.
    m_window->isDeviceRemoved = false;
    m_window->isMeasurementInterrupted = false;
    // A per-measurement code outside a continuous or interval run.
    m_window->UpdateMeasureErrorCodeMessage(21);
}

// The texts of the information box's window, joined.
wxString InfoTexts(FormInfo* info)
{
    wxString all;
    // Looks at the direct children of the inner panel only; the bar after each text keeps
    // neighbouring labels from running together.
    for (wxWindow* child : info->GetInnerPanel()->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(child))
            all += text->GetLabel() + "|";
    return all;
}

TEST_F(ErrorBoxes, APerMeasurementCodeGoesIntoTheInformationBoxOfAContinuousOrIntervalRunOnly)
{
    m_window->selectedTab = Chroma::MainTabFMA;
    m_window->conditions()._circuit = 1;
    wxString expected;
    m_window->GetMeasurementErrorMessage(20, expected, true);
    // Asserted before use: an empty expected text would be contained in whatever the box shows,
    // and the checks below would mean nothing.
    ASSERT_TRUE(expected.StartsWith(Chroma::CatalogFormat::FormatInt("MSG_ERR_MEASURE_ERROR_CODE", 20) + "\n"));
    auto* info = new FormInfo(m_window, "run", wxSTAY_ON_TOP, wxSize(350, 100), true);
    m_window->infoWindow = info;
    struct Case {
        // A pointer, since an atomic cannot be copied into the table; the loop sets and clears the
        // session's own flag through it.
        std::atomic<bool>* flag;
        bool written;
    };
    const Case cases[] = {{&m_window->session().SingleFlg, false},
                          {&m_window->session().ContinueFlg, true},
                          {&m_window->session().IntervalFlg, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Empties the label, or the text written for the continuous run would still be there to
        // satisfy the interval run's check.
        info->SetMeasureErrorLabel(wxString());
        *c.flag = true;
        m_window->UpdateMeasureErrorCodeMessage(20);
        *c.flag = false;
        EXPECT_EQ(InfoTexts(info).Contains(expected), c.written) << InfoTexts(info);
    }
    // Cleared before the box is destroyed, so the window holds no pointer to it afterwards.
    m_window->infoWindow = nullptr;
    info->Destroy();
    // No information box: nothing, whatever runs.
    m_window->session().ContinueFlg = true;
    m_window->UpdateMeasureErrorCodeMessage(20);
    m_window->session().ContinueFlg = false;
}

TEST_F(ErrorBoxes, APostedTextWithMinus2StaysOpenWhenTheDisconnectSparesNotices)
{
    struct Case {
        long value;
        bool keptByCloseAllFalse;
    };
    const Case cases[] = {{-2, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        bool openAfterFirstClose = false;
        wxString shownText;
        TestSupport::ModalScript script;
        wxCustomMessageBox* box = nullptr;
        script
            .WaitFor(
                [&] {
                    for (wxWindow* w : wxTopLevelWindows)
                        if (auto* b = dynamic_cast<wxCustomMessageBox*>(w); b != nullptr && b->IsModal())
                            box = b;
                    return box != nullptr;
                },
                "the posted text's box")
            .Then([&] {
                wxModalWindowManager::CloseAll(false);
                openAfterFirstClose = box->IsShown();
                // A box that was spared has to be ended here, or the modal call would not return;
                // one that CloseAll has closed must not be ended again.
                if (openAfterFirstClose)
                    box->EndModal(4);
            });
        // Started before the box is opened: DisplaySdkErrorMessage returns only when its modal box
        // ends, so the steps have to run while it waits.
        script.Start();
        m_window->DisplaySdkErrorMessage("Posted text", c.value);
        EXPECT_TRUE(script.Finished());
        EXPECT_EQ(openAfterFirstClose, c.keptByCloseAllFalse);
    }
}

}  // namespace
