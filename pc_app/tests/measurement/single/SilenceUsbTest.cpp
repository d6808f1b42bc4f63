// A colour measurement the instrument never answers: the SDK's time-out
// (15 s) ends it with the time-out text, no row and the window idle.
#include <gtest/gtest.h>

#include <wx/intl.h>

#include "SingleKit.h"
#include "core/MXSDK.h"
#include "mainwindow/FormMain.h"
#include "support/GuiEnvironment.h"
#include "support/SeamAnswers.h"
#include "support/WaitUntil.h"

namespace {

auto* const kGui = TestSupport::InstallGuiEnvironment("measurement_silence_usb_test");

using Chroma::FormMain;

class SilenceUsb : public MeasurementTest::SimWindowTest {};

TEST_F(SilenceUsb, ASilentInstrumentGivesTheTimeOutTextNoRowAndAnIdleWindow)
{
    Open(MeasurementTest::Mx7Body(), false);
    MeasurementTest::SelectTab(m_window, Chroma::MainTabColor);
    for (const char* command : {"XYZ", "MES", "MSD"})
        m_sim->InjectFor(command, mxsim::Fault::Silence(), 1);
    TestSupport::AnsweredBoxes boxes({4});
    MeasurementTest::StartSingle(m_window);
    ASSERT_TRUE(TestSupport::WaitUntil(
        [&] { return !m_window->session().SingleFlg && m_window->session()._runningThreadCount == 0; },
        "the end of the silent run", std::chrono::seconds(60)));
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The SDK's text of a read time-out.
    wxString timeout;
    MX_SDK::MXSDK::GetSDKErrorMsg(215, timeout);
    EXPECT_EQ(boxes.shown[0].message, timeout);
    EXPECT_EQ(boxes.shown[0].title, wxGetTranslation("MSG_TITLE_APP"));
    EXPECT_TRUE(m_window->session().MeasList.Empty());
    EXPECT_EQ(m_window->colourTab().colorDataGrid->GetNumberRows(), 0);
    MeasurementTest::ExpectIdle(m_window);
}

}  // namespace
