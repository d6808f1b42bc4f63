// manualpdf against small sources made here: lines join into paragraphs
// (with no space where Japanese text meets), the catalog's texts stand for
// their keys, and the PDF's text reads back through pdftotext; a source the
// tool cannot set as asked fails with the reason and leaves no PDF.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Drives programs through the shell and judges them by exit status and printed text. The fixture
// gives each test a fresh temporary folder holding a small catalog; Make writes the source there
// and runs the tool in it through RunCommand. One test follows a good source into a PDF and
// inspects that with further commands, while the other runs a table of bad sources in one shared
// folder.
struct Outcome {
    int status = -1;
    std::string output;
};

// The redirection binds to the last command of an && list, so for Make it is the tool's error
// stream that joins the output. If the pipe cannot be opened, the status stays -1.
Outcome RunCommand(const std::string& command)
{
    Outcome run;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    // Reads to the end before pclose, so a child with much to print is not cut off. Appending by
    // count keeps zero bytes too.
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: an exit with 1 arrives as 256 on Linux and
    // is unpacked to 1 here.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class ManualPdfTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process's number too: another tree's run of the same test may
        // be using the same folder name at the same time.
        m_dir = fs::temp_directory_path() /
                ("manualpdf-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                 std::to_string(getpid()));
        // A reused process number could find an old folder, and a stale out.pdf in it would upset
        // the checks that no PDF exists.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The temporary stream closes at the end of the statement, so the catalog is complete
        // before the tool runs. PLAIN has no %s and FORMAT has one, which the refusal cases rely
        // on.
        std::ofstream(m_dir / "texts.po") << "msgid \"\"\nmsgstr \"\"\n\"Language: ja\\n\"\n\n"
                                             "msgid \"PLAIN\"\nmsgstr \"測定\"\n\n"
                                             "msgid \"FORMAT\"\nmsgstr \"ポート %s を\"\n\"開けません。\"\n";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The tool run on the source; its exit status and what it printed.
    Outcome Make(const std::string& source, const std::string& options = "--catalog texts.po")
    {
        std::ofstream(m_dir / "manual.txt") << source;
        // Running inside the folder lets relative names work and keeps messages short, as in
        // "manual.txt:5:". The options go in unquoted, so the shell splits them into words.
        return RunCommand("cd '" + m_dir.string() + "' && " + MANUALPDF_PROGRAM + " " + options +
                          " manual.txt out.pdf");
    }
    fs::path Pdf() const { return m_dir / "out.pdf"; }

    fs::path m_dir;
};

const std::string kJapanese = ".pdf-title 説明書 {PLAIN}\n.language ja\n.font IPAexGothic 10.5\n.mono Nimbus Mono PS\n";

TEST_F(ManualPdfTool, SetsJoinedLinesAndTheCatalogsTextsIntoAPdfWhoseTextReadsBack)
{
    const Outcome made = Make(kJapanese +
                              ".title Vistrel\n"
                              ".h1 はじめに\n"
                              "日本語の文は\n"
                              "空白なしで続きます。\n"
                              "\n"
                              "English lines\n"
                              "join with a space, <tt>/dev/ttyACM0</tt> too.\n"
                              ".item 1.\n"
                              "<b>{PLAIN}</b>ボタン：{FORMAT /dev/ttyACM0}\n");
    ASSERT_EQ(made.status, 0) << made.output;
    EXPECT_EQ(made.output, "");
    EXPECT_FALSE(fs::exists(Pdf().string() + ".new"));

    const Outcome text = RunCommand(std::string(PDFTOTEXT_PROGRAM) + " -enc UTF-8 '" + Pdf().string() + "' -");
    ASSERT_EQ(text.status, 0) << text.output;
    // The newline ending each string requires the text to end its line there. The heading's "1. "
    // is not in the source.
    for (const char* line :
         {"Vistrel\n", "1. はじめに\n", "日本語の文は空白なしで続きます。\n",
          "English lines join with a space, /dev/ttyACM0 too.\n", "測定ボタン：ポート /dev/ttyACM0 を開けません。\n"})
        EXPECT_NE(text.output.find(line), std::string::npos) << "no line " << line << " in:\n" << text.output;
    const Outcome info = RunCommand(std::string(PDFINFO_PROGRAM) + " '" + Pdf().string() + "'");
    EXPECT_NE(info.output.find("Title:           説明書 測定\n"), std::string::npos) << info.output;
    // Set in the fonts the source names, embedded.
    const Outcome fonts = RunCommand(std::string(PDFFONTS_PROGRAM) + " '" + Pdf().string() + "'");
    // The plus sign ends the tag that precedes the name of an embedded font subset.
    EXPECT_NE(fonts.output.find("+IPAexGothic"), std::string::npos) << fonts.output;
    EXPECT_NE(fonts.output.find("+NimbusMonoPS-Regular"), std::string::npos) << fonts.output;
}

TEST_F(ManualPdfTool, RefusesWhatItCannotSetAsAskedAndLeavesNoPdf)
{
    const std::string english = ".font Nimbus Roman 11\n.mono Nimbus Mono PS\n";
    struct Case {
        const char* name;
        std::string source;
        std::string options;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a key the catalog lacks", kJapanese + "{NO_SUCH_KEY}\n", "--catalog texts.po",
         "manual.txt:5: the catalog has no text for NO_SUCH_KEY"},
        {"a key without a catalog", english + "{PLAIN}\n", "", "manual.txt:3: {PLAIN} needs a catalog"},
        {"a format key given no value", kJapanese + "{FORMAT}\n", "--catalog texts.po", "FORMAT takes a value"},
        {"a value for a key without %s", kJapanese + "{PLAIN x}\n", "--catalog texts.po",
         "PLAIN's text has no single %s"},
        {"a missing catalog", kJapanese, "--catalog none.po", "cannot open the catalog none.po"},
        {"a font that is not installed", ".font No Such Family 11\n.mono Nimbus Mono PS\nText.\n", "",
         "the font family \"No Such Family\" is not installed"},
        // Japanese in a manual whose fonts have no Japanese: the fallback
        // font would set it, which is not the manual's.
        {"Japanese in Latin fonts", english + "A line with 日本語.\n", "", "\"日本語\" is set in"},
        {"markup that does not parse", english + "\n<b>not closed\n", "", "manual.txt:4: "},
        {"an unknown directive", english + ".frobnicate\n", "", "manual.txt:3: unknown directive .frobnicate"},
        {"a picture not given", english + ".picture\n", "", ".picture without a picture"},
        {"a picture that is not a PNG", english + ".picture\n", "--picture manual.txt", "cannot read the picture"},
        {"no fonts named", "Text.\n", "", ".font and .mono are needed"},
        {"an empty heading", english + ".h1\n\nText.\n", "", "manual.txt:3: a block without text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome made = Make(c.source, c.options);
        // Exactly 1 tells a refusal from the shell's 127 for a program not found and from
        // RunCommand's -1.
        EXPECT_EQ(made.status, 1);
        EXPECT_NE(made.output.find("manualpdf: "), std::string::npos) << made.output;
        EXPECT_NE(made.output.find(c.message), std::string::npos) << made.output;
        // The cases share one folder, so a PDF left by one would also fail those after it.
        EXPECT_FALSE(fs::exists(Pdf()));
        EXPECT_FALSE(fs::exists(Pdf().string() + ".new"));
    }
}

}  // namespace
