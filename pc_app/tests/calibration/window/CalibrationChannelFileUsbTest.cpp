// The selected channel copied to a file and back against the simulated
// instrument: the save dialog's default name and refused names, the
// extension rules, a save over each kind of target, a load that refreshes
// the channel's row and texts, a file the SDK refuses, and the buttons
// without an instrument.
#include <optional>
#include <string>
#include <vector>

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "CalibrationWindowKit.h"
#include "mxtest/SaveTargets.h"
#include "support/SeamAnswers.h"

namespace {

using CalibrationWindowKit::BoxScript;
using CalibrationWindowKit::CalibrationMeasure;
using CalibrationWindowKit::kOk;
using Chroma::FormCalib;
using Chroma::Seams::ShownBox;
using SubWindowsKit::RunInMainLoop;
using SubWindowsKit::Tr;

// Gives each test an empty folder for its channel files and removes it afterwards, so no test
// finds a file left by another.
class ChannelFile : public CalibrationMeasure {
protected:
    void SetUp() override
    {
        CalibrationMeasure::SetUp();
        // The process number keeps test programs that run side by side out of each other's
        // folders.
        m_dir = wxString::Format("%s/vistrel-channels-%lu", wxFileName::GetTempDir(), wxGetProcessId());
        // Removes what an interrupted run with the same process number may have left. Tests of one
        // process use the same path one after another.
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
        ASSERT_TRUE(wxFileName::Mkdir(m_dir, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    }
    void TearDown() override
    {
        // The folder goes first and the base class last, the reverse of SetUp.
        wxFileName::Rmdir(m_dir, wxPATH_RMDIR_RECURSIVE);
        CalibrationMeasure::TearDown();
    }
    wxString In(const char* name) const { return m_dir + "/" + name; }
    void Select(int channel)
    {
        RunInMainLoop([&] { EXPECT_TRUE(Click(channel)); });
    }

    wxString m_dir;
};

// Answers the save dialog twice, first with a name holding a colon, then with a .txt name. The
// first brings a message and a new dialog, the second a saved file.
TEST_F(ChannelFile, TheSaveProposesTheChannelsNameAsksAgainAfterARefusedOneAndWritesDat)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    Select(7);
    TestSupport::AnsweredFiles files({In("bad:name.dat"), In("panel.txt")});
    BoxScript boxes([](const ShownBox&) { return kOk; });
    RunInMainLoop([&] { Release(m_calib->saveChannelButton); });
    ASSERT_EQ(files.requests.size(), 2u);
    // Both dialogs propose the channel's own name, so the refused name is not offered again.
    for (const Chroma::Seams::FileRequest& request : files.requests) {
        EXPECT_TRUE(request.save);
        EXPECT_EQ(request.file, "CH07.dat");
        EXPECT_EQ(request.message, Tr("SAVE_DAT_TITLE"));
    }
    EXPECT_EQ(files.requests[1].folder, m_dir) << "the chosen folder stays";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_SAVE_FILENAME_INVALID"));
    // The given extension is replaced, not added to: panel.txt becomes panel.dat and not
    // panel.txt.dat.
    EXPECT_TRUE(wxFileExists(In("panel.dat"))) << "saved under the channel file's extension";
    EXPECT_FALSE(wxFileExists(In("panel.txt")));
    EXPECT_TRUE(m_calib->applyButton->IsEnabled());
    EXPECT_FALSE(m_calib->IsChildWindowOpen());
}

TEST_F(ChannelFile, ALoadOfADatFileRefreshesTheRowAndTheTextsAndOtherExtensionsAreRefused)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    Select(7);
    {
        TestSupport::AnsweredFiles files({In("seven.dat")});
        RunInMainLoop([&] { Release(m_calib->saveChannelButton); });
        ASSERT_TRUE(wxFileExists(In("seven.dat")));
    }
    // The upper-case name shows that the extension is accepted whatever its case.
    ASSERT_TRUE(wxRenameFile(In("seven.dat"), In("SEVEN.DAT")));
    // The copy has the same bytes under another extension, so its refusal below can come from the
    // name alone.
    ASSERT_TRUE(wxCopyFile(In("SEVEN.DAT"), In("seven.txt")));
    // The instrument's channel changes behind the window's back.
    EditChannel(7, [](mxsim::MemoryChannel& ch) {
        // Changed after the file was saved. The window can show this comment after the load only
        // if it reads the channel back, since neither the file nor the typed text holds it.
        ch.comment = "changed";
        ch.calMode = 1;
    });
    // Kept to show that the row did not already read single point, which would make the later
    // check of this cell worthless.
    const wxString kindBefore = m_calib->memoryDataList->GetCellValue(7, FormCalib::COL_CAL_MODE);
    m_calib->commentField->ChangeValue("typed");
    {
        TestSupport::AnsweredFiles files({In("seven.txt")});
        BoxScript boxes([](const ShownBox&) { return kOk; });
        RunInMainLoop([&] { Release(m_calib->loadChannelButton); });
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].message, Tr("MSG_ERR_CALIBRATION_FILE"));
        EXPECT_EQ(boxes.shown[0].title, Tr("USERCAL_TITLE"));
        EXPECT_EQ(m_calib->commentField->GetValue(), "typed") << "nothing loaded";
    }
    // From here on the log holds the accepted load alone, so a CDW command found later belongs to
    // it.
    ClearLog();
    {
        TestSupport::AnsweredFiles files({In("SEVEN.DAT")});
        BoxScript boxes([](const ShownBox&) { return kOk; });
        RunInMainLoop([&] { Release(m_calib->loadChannelButton); });
        EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? wxString() : boxes.shown[0].message);
        ASSERT_EQ(files.requests.size(), 1u);
        EXPECT_FALSE(files.requests[0].save);
        EXPECT_EQ(files.requests[0].message, Tr("LOAD_DAT_TITLE"));
    }
    EXPECT_FALSE(CommandsStarting("CDW").empty()) << "the file went to the instrument";
    // The row is read back from the instrument, no longer the one loaded
    // with the window.
    EXPECT_NE(kindBefore, Tr("USERCAL_TABLE_CALMODE_SINGLE_POINT"));
    EXPECT_EQ(m_calib->memoryDataList->GetCellValue(7, FormCalib::COL_CAL_MODE),
              Tr("USERCAL_TABLE_CALMODE_SINGLE_POINT"));
    EXPECT_EQ(m_calib->memoryDataList->GetCellValue(7, FormCalib::COL_COMMENT).Trim(), "changed");
    // The file holds the calibration; the texts are the channel's as read
    // back, in place of what was typed.
    EXPECT_EQ(m_calib->commentField->GetValue(), "changed");
    // Channel 7 has no ID of its own, so the field goes back to the placeholder.
    EXPECT_EQ(m_calib->idField->GetValue(), "<CH07>");
    EXPECT_EQ(m_calib->selectedChannel, 7);
    EXPECT_FALSE(FormCalib::isMultiModeSelect);
    EXPECT_TRUE(m_calib->applyButton->IsEnabled());
}

// Loads a file with the right extension and the wrong content, so it passes the window's check of
// the name and is turned down later.
TEST_F(ChannelFile, ADamagedFileIsRefusedByTheSdkAndChangesNothing)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    Select(9);
    {
        // The inner block closes the file, so its text is on disk before the load opens it.
        wxFile file(In("damaged.dat"), wxFile::write);
        ASSERT_TRUE(file.Write(wxString("this is no channel file\r\n")));
    }
    const wxString kind = m_calib->memoryDataList->GetCellValue(9, FormCalib::COL_CAL_MODE);
    TestSupport::AnsweredFiles files({In("damaged.dat")});
    BoxScript boxes([](const ShownBox&) { return kOk; });
    RunInMainLoop([&] { Release(m_calib->loadChannelButton); });
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].message.rfind(Tr("MSG_ERR_USERCAL_LOAD_MEMORY_DATA_FAILED"), 0), 0u);
    // The message starts with the catalogue text and must be longer than it, which proves that a
    // reason follows without fixing its wording.
    EXPECT_GT(boxes.shown[0].message.length(), Tr("MSG_ERR_USERCAL_LOAD_MEMORY_DATA_FAILED").length())
        << "with the SDK's reason";
    EXPECT_EQ(boxes.shown[0].title, Tr("MSG_TITLE_APP"));
    EXPECT_EQ(m_calib->memoryDataList->GetCellValue(9, FormCalib::COL_CAL_MODE), kind);
    EXPECT_EQ(Channel(9).calMode, 7) << "channel 9 as it was";
    EXPECT_TRUE(m_calib->applyButton->IsEnabled());
}

// The channel over each kind of target: a file, a link or a hard link is
// replaced, not written through; anything else leaves what is there byte
// for byte and the message names the file.
TEST_F(ChannelFile, ASaveReplacesWhatIsThereWholeOrLeavesItAndNamesTheFile)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    Select(7);
    // Saves the channel once under normal conditions; these bytes are the standard for the targets
    // below.
    const std::string channel = (m_dir + "/reference.dat").utf8_string();
    {
        TestSupport::AnsweredFiles files({wxString::FromUTF8(channel)});
        RunInMainLoop([&] { Release(m_calib->saveChannelButton); });
    }
    const std::string bytes = mxtest::ReadBytes(channel);
    // An empty reference would make the comparison with the saved files meaningless.
    ASSERT_FALSE(bytes.empty());
    for (const mxtest::TargetCase& c : mxtest::TargetCases()) {
        // A channel file that fits shows nothing of a full file system.
        if (c.kind == mxtest::TargetKind::FullDisk && bytes.size() <= mxtest::kWriteLimit)
            continue;
        SCOPED_TRACE(c.what);
        // Each kind gets its own folder named by its number, since the targets share the file name
        // CH07.dat.
        const wxString folder = m_dir + "/" + std::to_string(static_cast<int>(c.kind));
        ASSERT_TRUE(wxFileName::Mkdir(folder));
        mxtest::SaveTarget target(folder.utf8_string(), c.kind, "CH07.dat");
        ASSERT_TRUE(target.IsOk());
        TestSupport::AnsweredFiles files({wxString::FromUTF8(target.Path())});
        BoxScript boxes([](const ShownBox&) { return kOk; });
        // BeginSave and EndSave enclose the window's save and nothing else. The checks come after
        // EndSave, when the target is no longer held in its state for the save.
        ASSERT_TRUE(target.BeginSave());
        RunInMainLoop([&] { Release(m_calib->saveChannelButton); });
        target.EndSave();
        // Checked before the outcomes part, as the controls must come back after a failed save
        // too.
        EXPECT_TRUE(m_calib->applyButton->IsEnabled());
        if (c.saves) {
            EXPECT_TRUE(boxes.shown.empty()) << (boxes.shown.empty() ? wxString() : boxes.shown[0].message);
            target.ExpectSaved(bytes);
            continue;
        }
        target.ExpectUntouched();
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].message.StartsWith(Tr("MSG_ERR_USERCAL_SAVE_MEMORY_DATA_FAILED")));
        // The full path must appear in the message, so the user can tell which file was not
        // written.
        EXPECT_NE(boxes.shown[0].message.Find(wxString::FromUTF8(target.Path())), wxNOT_FOUND)
            << boxes.shown[0].message;
    }
}

// Presses each button with the device marked as disconnected. Neither may open a file dialog, but
// they differ in the state they leave the controls in.
TEST_F(ChannelFile, WithoutTheInstrumentTheSaveGivesTheControlsBackAndTheLoadDoesNot)
{
    LoadWith(MeasurementTest::Mx7Body(), false, false);
    const struct {
        const char* name;
        bool save;
        bool enabledAfter;
    } cases[] = {{"save", true, true}, {"load", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_wrapper->setDeviceConnected(false);
        // Holds no answers, because a request for a file is itself the failure here.
        TestSupport::AnsweredFiles files;
        RunInMainLoop([&] { Release(c.save ? m_calib->saveChannelButton : m_calib->loadChannelButton); });
        EXPECT_TRUE(files.requests.empty()) << "no dialog";
        EXPECT_EQ(m_calib->applyButton->IsEnabled(), c.enabledAfter);
        m_wrapper->setDeviceConnected(true);
        // The load leaves the controls disabled, so they are enabled by hand once the device is
        // marked as connected again.
        m_calib->ButtonStatus(true);
    }
}

}  // namespace
