// The check sequence when what it looks for does not come back: a body,
// five rescans, each with an empty pid file and followed by a second's
// pause, then false; a chosen probe, the message and the first probe left
// or none (label slow).
#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../widgets/runner/MainLoopKit.h"
#include "DevicesKit.h"
#include "settings/InfoPage.h"
#include "support/SeamAnswers.h"
#include "support/SettingsInfoPage.h"

namespace {

using DevicesKit::SettingsDevices;
using SelectionBench::BodyWith;
using SelectionBench::Text;

// Instrument version and serial, probe number, model, version and serial.
std::vector<std::string> Fields(Chroma::FormSetting* w)
{
    // The order of the ids is a contract: the probe test skips the first two entries and compares
    // the remaining four by position.
    std::vector<std::string> texts;
    for (int id : {Chroma::InfoPage::kInstrumentVersionId, Chroma::InfoPage::kInstrumentSerialId,
                   Chroma::InfoPage::kProbeNumberId, Chroma::InfoPage::kProbeTypeId, Chroma::InfoPage::kProbeVersionId,
                   Chroma::InfoPage::kProbeSerialId})
        texts.push_back(w->GetInfoPage().GetInfoText(id).ToStdString());
    return texts;
}

TEST_F(SettingsDevices, ABodyThatNeverComesBackFailsAfterFiveRescans)
{
    SelectionBench::Instrument& body = Plug(BodyWith("10000001", {1, 2}));
    Chroma::FormSetting* w = OpenOn("10000001", 1);
    RunnerKit::RunInMainLoop([&] {
        TestSupport::ChooseDevice(w, 0);
        m_rec->Close(false, false, true);
        body.usb->Unplug();
        // OpenOn has already searched once, so only the searches recorded from this index on
        // belong to the sequence.
        const size_t before = m_rec->Searches().size();
        DevicesKit::Record record = m_devices.front();
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(w->GetInfoPage().UnexpectedDeviceChangeCheckSequence(record));
        const auto took = std::chrono::steady_clock::now() - start;
        const auto searches = m_rec->Searches();
        // A failed ASSERT leaves only this lambda; it guards the loop below, while the checks
        // after the main loop still run.
        ASSERT_EQ(searches.size() - before, 5u);
        for (size_t i = before; i < searches.size(); ++i)
            EXPECT_EQ(searches[i].pidText, "") << "rescan " << i - before;
        // Only a lower bound, five pauses in all, so a slow machine cannot fail it.
        EXPECT_GE(took, std::chrono::milliseconds(5 * Chroma::InfoPage::kRescanPauseMs));
    });
    // The list shows what the last rescan found: nothing.
    EXPECT_TRUE(w->GetInfoPage().GetDeviceList().empty());
    EXPECT_FALSE(w->GetInfoPage().GetDeviceChoice()->IsEnabled());
}

TEST_F(SettingsDevices, AChosenProbeMissingAfterThePlugGivesTheFirstProbeOrNone)
{
    struct Case {
        const char* what;
        std::vector<int> left;
        int probeNo;
        const char* probeSerial;
        std::vector<std::string> probeFields;
    };
    // The numbers in left are the probes taken off the body, not those that stay: {3} from a body
    // with 1 and 3 leaves probe 1, and {1, 3} leaves none, hence -1 and dashes.
    const std::vector<Case> cases = {
        {"probe 3 gone, probe 1 left", {3}, 1, "11111111", {"01", "MX-P73", "Ver.1.75.0000", "11111111"}},
        {"no probe left", {1, 3}, -1, "", {"-", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases plug a body with the same serial, and DeviceIdIn returns the first match, so
        // the body of the previous case has to go first.
        m_instruments.clear();
        SelectionBench::Instrument& body = Plug(BodyWith("10000001", {1, 3}));
        Chroma::FormSetting* w = OpenOn("10000001", 3);
        EXPECT_EQ(w->GetInfoPage().GetChosenProbeSerial(), "33333333");
        TestSupport::AnsweredBoxes boxes({4});
        RunnerKit::RunInMainLoop([&] {
            TestSupport::ChooseDevice(w, 0);
            m_rec->Close(false, false, true);
            for (int number : c.left)
                RemoveProbe(body, number);
            DevicesKit::Record record = m_devices.front();
            EXPECT_FALSE(w->GetInfoPage().UnexpectedDeviceChangeCheckSequence(record));
        });
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Text("MSG_FAILED_TO_RECONNECT_PROBE_MISSING"));
        // OpenOn set this fixture member to 3 and the test never writes it again; 1 or -1 here
        // shows that the window updates its owner's variable as well as its own state.
        EXPECT_EQ(m_probeNo, c.probeNo);
        EXPECT_EQ(w->GetInfoPage().GetConnectedProbeNo(), c.probeNo);
        EXPECT_EQ(w->GetInfoPage().GetChosenProbeSerial(), c.probeSerial);
        const std::vector<std::string> fields = Fields(w);
        EXPECT_EQ(std::vector<std::string>(fields.begin() + 2, fields.end()), c.probeFields);
        // OpenOn overwrites m_settings in the next case and TearDown destroys only the last
        // window, so each case destroys its own; the null keeps TearDown from destroying it twice.
        m_settings->Destroy();
        m_settings = nullptr;
    }
}

}  // namespace
