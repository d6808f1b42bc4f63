// Memory-channel files against the simulated instrument: blocks saved byte
// for byte (golden files of both series), written back with exactly one
// CR, compared, and every refusal made before anything is sent.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "TreeBench.h"

namespace {

// A file that can't be opened comes back as an empty string, not as an error, so a caller that
// depends on the content has to check the length. Binary mode keeps each CR and NUL as it is on
// disk.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Truncating lets a test write one path again for each case. The stream closes on return, so the
// bytes are on file before the SDK opens it.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string Golden(const char* name) { return ReadFile(std::string(MX_OBJECT_TREE_DATA) + "/" + name); }

// A folder of its own per test, removed afterwards.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp replaces the X's in place, so the pattern must be a writable array. On failure
        // it returns null and the path stays empty, which the fixture's SetUp turns into a failed
        // test.
        char pattern[] = "/tmp/object_tree_files_XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir()
    {
        if (!path_.empty())
            std::system(("rm -rf '" + path_ + "'").c_str());
    }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A block of the series' length with the kind code c4 c3 at the
// fourth- and third-last place.
std::string Block(std::size_t length, char c4, char c3)
{
    // With length 10 and the code '0', '2' this gives "7777770277". The length must be at least 4,
    // or the unsigned subtraction below wraps round.
    std::string b(length, '7');
    b[length - 4] = c4;
    b[length - 3] = c3;
    return b;
}

// Bench and folder are made anew for each test. SetUp stops a test whose bench or folder failed,
// then selects output 1 only: probe 1 is the usable one, while the tests expect 412 for probe 2
// and 421 for the numbers 0 and 11.
class Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_BENCH(b);
        ASSERT_FALSE(dir.path().empty());
        b.SelectOutputs("1");
    }
    void Select(int channel)
    {
        ASSERT_EQ(0, b.memory->put_ChannelNO(channel)) << b.Dump();
        // Empties the command log, so that a later Sent() shows only what the call under test
        // sent, not the channel change.
        b.Clear();
    }
    void StoreBlock(int channel, const std::string& block)
    {
        // Reads the channel first and replaces only its block, so the channel's other stored
        // values stay as they were.
        mxsim::MemoryChannel ch = b.Stored(1, channel);
        ch.block = block;
        b.Store(1, channel, ch);
    }

    TreeBench b{mxsim::Instrument::ProbeType()};
    TempDir dir;
};

TEST_F(Files, ABlockIsSavedByteForByteAndWrittenBackUnchanged)
{
    const std::string golden = Golden("CH05.dat");
    // Also catches a missing golden file, which would be read as an empty string and make the
    // comparisons below meaningless.
    ASSERT_EQ(MXSDK2MemoryImpl::kBlockLength, golden.size());
    StoreBlock(5, golden);
    Select(5);
    const std::string path = dir / "CH05.dat";
    ASSERT_EQ(0, b.memory->CopyToFile(1, path.c_str())) << b.Dump();
    EXPECT_EQ("CDR,5,1,1\r", b.Sent());
    EXPECT_EQ(golden, ReadFile(path));

    // Another channel than the one saved, so the block found there at the end can only have come
    // from the write.
    Select(6);
    ASSERT_EQ(0, b.memory->CopyFromFile(1, path.c_str())) << b.Dump();
    // The block goes out unchanged with one CR behind it. The commands after it follow only a
    // write that the instrument accepted; after a refused CDW nothing more is sent.
    EXPECT_EQ("CDW,6,1,1," + golden + "\rSTR,0\rOPR,1\rTDR,6,1,0\rOPR,1\r", b.Sent());
    EXPECT_EQ(2, b.memory->GetFileDataKind());
    EXPECT_EQ(golden, b.Stored(1, 6).block);
}

// Builds its own bench because the fixture's instrument is of the other series. Here a file is the
// block plus a final CR, which has to be taken off before sending, as the command brings its own.
TEST(FilesMx9, TheSavedCrStaysInTheFileAndTheCommandEndsWithOneCr)
{
    TreeBench b(mxsim::Instrument::Mx9A());
    ASSERT_BENCH(b);
    TempDir dir;
    b.SelectOutputs("1");
    const std::string golden = Golden("CH05_MX9.dat");
    ASSERT_EQ(MXSDK2MemoryImpl::kBlockLengthMX9 + 1, golden.size());
    const std::string block = golden.substr(0, golden.size() - 1);
    mxsim::MemoryChannel ch;
    ch.block = block;
    b.Store(1, 5, ch);
    ASSERT_EQ(0, b.memory->put_ChannelNO(5));
    b.Clear();
    const std::string path = dir / "CH05.dat";
    ASSERT_EQ(0, b.memory->CopyToFile(1, path.c_str())) << b.Dump();
    EXPECT_EQ("CDR,5,1,2\r", b.Sent());
    EXPECT_EQ(golden, ReadFile(path));

    ASSERT_EQ(0, b.memory->put_ChannelNO(6));
    b.Clear();
    ASSERT_EQ(0, b.memory->CopyFromFile(1, path.c_str())) << b.Dump();
    const std::vector<std::string> sent = b.Commands();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ("CDW,6,2," + block, sent[0]);
    // Checked on the raw bytes, because the split command above is compared without its CR. A
    // second CR would put "\r\r" before STR,0 and the search would not return 0.
    EXPECT_EQ(0u, b.Sent().find("CDW,6,2," + block + "\rSTR,0\r")) << "one CR, no empty command after it";
    EXPECT_EQ(2, b.memory->GetFileDataKind());
    EXPECT_EQ(block, b.Stored(1, 6).block);

    // A file of the other series is not this instrument's block.
    WriteFile(dir / "mx7.dat", Golden("CH05.dat"));
    b.Clear();
    EXPECT_EQ(402, b.memory->CopyFromFile(1, (dir / "mx7.dat").c_str()));
    WriteFile(dir / "nocr.dat", block);
    // The final CR is required in this series: the right block without it is refused too, just as
    // an MX-7 file with an added CR is.
    EXPECT_EQ(402, b.memory->CopyFromFile(1, (dir / "nocr.dat").c_str()));
    EXPECT_EQ("", b.Sent());
}

TEST_F(Files, CheckingAFileAgainstTheChannel)
{
    Select(5);
    const std::string path = dir / "saved.dat";
    ASSERT_EQ(0, b.memory->CopyToFile(1, path.c_str()));
    const std::string saved = ReadFile(path);
    // A start value that no comparison here yields, so the 0 expected below proves that the result
    // was written.
    int result = 99;
    EXPECT_EQ(0, b.memory->CheckCalData(1, path.c_str(), &result));
    EXPECT_EQ(0, result);
    std::string changed = saved;
    // Picks whichever of the two letters isn't there already, so the character surely changes.
    changed.back() = changed.back() == 'E' ? 'F' : 'E';
    WriteFile(path, changed);
    // A difference is no error: the call still returns 0 and reports the mismatch through the
    // result alone.
    EXPECT_EQ(0, b.memory->CheckCalData(1, path.c_str(), &result));
    EXPECT_EQ(-2, result) << "only the last two characters differ";
    changed = saved;
    changed[100] = changed[100] == 'E' ? 'F' : 'E';
    WriteFile(path, changed);
    EXPECT_EQ(0, b.memory->CheckCalData(1, path.c_str(), &result));
    EXPECT_EQ(-1, result);
    // From here each call must fail before it reaches the instrument, which the single check at
    // the end confirms for all of them.
    b.Clear();
    EXPECT_EQ(402, b.memory->CheckCalData(1, nullptr, &result));
    EXPECT_EQ(421, b.memory->CheckCalData(11, path.c_str(), nullptr)) << "the probe is examined before the result";
    EXPECT_EQ(402, b.memory->CheckCalData(1, path.c_str(), nullptr));
    EXPECT_EQ(412, b.memory->CheckCalData(2, path.c_str(), &result));
    EXPECT_EQ(406, b.memory->CheckCalData(1, (dir / "missing.dat").c_str(), &result));
    EXPECT_EQ("", b.Sent());
}

TEST_F(Files, KindCodesFromTheLastCharacters)
{
    // Several pairs sit on either side of a limit: 0B is kind 11 but 0C unknown, 5F gives -2 but
    // 5G does not, and 61 gives -2 but 62 does not. Unknown pairs give -1.
    const struct {
        char c4, c3;
        int kind;
    } cases[] = {{'0', '0', 0},  {'0', '1', 1},  {'0', '2', 2},  {'0', 'A', 10}, {'0', 'B', 11},
                 {'6', '0', -2}, {'6', '1', -2}, {'5', 'A', -2}, {'5', 'F', -2}, {'5', 'G', -1},
                 {'6', '2', -1}, {'0', 'C', -1}, {'1', '0', -1}};
    const std::string path = dir / "kind.dat";
    for (const auto& c : cases) {
        // Seven characters, for example "xyz0Azz", where '0' is fourth from the end and 'A' third.
        // The call returns 0 for it, so reading into the buffer does not demand a full block.
        WriteFile(path, std::string("xyz") + c.c4 + c.c3 + "zz");
        std::string data;
        EXPECT_EQ(0, b.memory->CopyFromFileToBuffer(0, path.c_str(), &data));
        EXPECT_EQ(c.kind, b.memory->GetFileDataKind()) << c.c4 << c.c3;
    }
    // Three bytes have no fourth-last place, so there is no code to read.
    WriteFile(path, "0A\r");
    std::string data;
    EXPECT_EQ(402, b.memory->CopyFromFileToBuffer(0, path.c_str(), &data));
    EXPECT_EQ(-1, b.memory->GetFileDataKind());
}

TEST_F(Files, KindsTheChannelOrInstrumentCannotTakeAreRefused)
{
    const std::size_t n = MXSDK2MemoryImpl::kBlockLength;
    // Channel 0 is the stricter one: it refuses kind 10 and unknown codes, both of which channel 5
    // takes. Kind -2 depends on the instrument instead, as the step after the loop shows.
    const struct {
        const char* name;
        char c4, c3;
        int channel;
        int rc;
    } cases[] = {
        {"maker's kind to channel 0", '0', '0', 0, 0},   {"kind 10 to channel 0", '0', 'A', 0, 401},
        {"kind 10 to channel 5", '0', 'A', 5, 0},        {"kind -2 on an MX-7", '6', '1', 5, 401},
        {"unknown kind to channel 0", 'Z', 'Z', 0, 401}, {"unknown kind to channel 5", 'Z', 'Z', 5, 0},
    };
    const std::string path = dir / "kind.dat";
    for (const auto& c : cases) {
        Select(c.channel);
        const std::string block = Block(n, c.c4, c.c3);
        WriteFile(path, block);
        EXPECT_EQ(c.rc, b.memory->CopyFromFile(1, path.c_str())) << c.name;
        if (c.rc == 0) {
            // Only the start is compared, since an accepted write is followed by further commands.
            EXPECT_EQ(0u, b.Sent().find("CDW," + std::to_string(c.channel) + ",1,1," + block + "\r")) << c.name;
        } else {
            EXPECT_EQ("", b.Sent()) << c.name;
        }
    }
    b.memory->SetMX5(true);
    Select(5);
    WriteFile(path, Block(n, '6', '1'));
    EXPECT_EQ(0, b.memory->CopyFromFile(1, path.c_str())) << "an MX-5 takes kind -2";
}

TEST_F(Files, DamagedBlocksAreRefusedBeforeAnythingIsSent)
{
    Select(5);
    const std::size_t n = MXSDK2MemoryImpl::kBlockLength;
    // The code 02 is a kind that channel 5 takes, so each refusal below comes from the content or
    // the length and not from the kind.
    std::string withCr = Block(n, '0', '2');
    withCr[10] = '\r';
    std::string withCommand = Block(n - 9, '0', '2');
    // The inserted text is 9 characters long, two CRs and seven between them, which brings n - 9
    // back to n. A length check alone would let it through.
    withCommand.insert(100, "\rRST,0,2\r");  // of the right length, and it would send a reset
    std::string withLf = Block(n, '0', '2');
    withLf[500] = '\n';
    std::string withBlank = Block(n, '0', '2');
    withBlank[7] = ' ';
    std::string withSeparator = Block(n, '0', '2');
    withSeparator[8] = '_';
    std::string withNul = Block(n, '0', '2');
    withNul[9] = '\0';
    const struct {
        const char* name;
        std::string bytes;
        int rc;
    } cases[] = {
        {"three characters", "0A0", 402},
        {"a CR inside", withCr, 402},
        {"a command inside", withCommand, 402},
        {"a LF inside", withLf, 402},
        {"a blank inside", withBlank, 402},
        {"a separator inside", withSeparator, 402},
        {"a NUL inside", withNul, 402},
        {"one character short", Block(n - 1, '0', '2'), 402},
        {"one character long", Block(n + 1, '0', '2'), 402},
        {"a trailing CR on an MX-7", Block(n, '0', '2') + "\r", 402},
        {"far too long", std::string(100000, '7'), 402},
    };
    const std::string path = dir / "bad.dat";
    for (const auto& c : cases) {
        WriteFile(path, c.bytes);
        EXPECT_EQ(c.rc, b.memory->CopyFromFile(1, path.c_str())) << c.name;
    }
    EXPECT_EQ(406, b.memory->CopyFromFile(1, (dir / "missing.dat").c_str()));
    EXPECT_EQ(406, b.memory->CopyFromFile(1, dir.path().c_str())) << "a folder";
    EXPECT_EQ(402, b.memory->CopyFromFile(1, nullptr));
    EXPECT_EQ(421, b.memory->CopyFromFile(0, path.c_str()));
    EXPECT_EQ(412, b.memory->CopyFromFile(2, path.c_str()));
    // The log was last emptied by Select, so this one check covers every case above.
    EXPECT_EQ("", b.Sent());
}

TEST_F(Files, AFileThatCannotBeWrittenWholeIsAnError)
{
    Select(5);
    // On Linux /dev/full opens normally but refuses the data with "no space left", so the error
    // shows only when writing or flushing, not at opening.
    EXPECT_EQ(406, b.memory->CopyToFile(1, "/dev/full")) << "a short write";
    EXPECT_EQ(406, b.memory->CopyToFile(1, dir.path().c_str())) << "a folder";
    EXPECT_EQ(406, b.memory->CopyToFile(1, (dir / "no/such/folder.dat").c_str()));
    b.Clear();
    // The instrument's error 16 reaches the caller as 516.
    b.sim->InjectFor("CDR", mxsim::Fault::Er(16));
    const std::string path = dir / "never.dat";
    EXPECT_EQ(516, b.memory->CopyToFile(1, path.c_str()));
    EXPECT_FALSE(Exists(path)) << "a failed read creates no file";
    EXPECT_EQ(402, b.memory->CopyToFile(1, nullptr));
    EXPECT_EQ(421, b.memory->CopyToFile(11, path.c_str()));
    EXPECT_EQ(412, b.memory->CopyToFile(2, path.c_str()));
    // The one CDR belongs to the failed read; the three refusals after it sent nothing.
    EXPECT_EQ("CDR,5,1,1\r", b.Sent());
}

TEST_F(Files, AFailedWriteBackIsReturnedWithoutAStatusRead)
{
    Select(5);
    const std::string path = dir / "CH05.dat";
    WriteFile(path, Golden("CH05.dat"));
    b.sim->InjectFor("CDW", mxsim::Fault::Er(16));
    EXPECT_EQ(516, b.memory->CopyFromFile(1, path.c_str()));
    const std::vector<std::string> sent = b.Commands();
    // In the first test a successful write goes on with STR,0 and more. Here the error ends the
    // call after the CDW, so 516 is returned and not replaced by a later result.
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(0u, sent[0].find("CDW,5,1,1,"));
}

}  // namespace
