// pngpdf against small PNG files made here: a good picture becomes a PDF
// whose image stream is the PNG's compressed rows and whose cross-reference
// table points at its objects; a damaged or unsupported file is refused and
// leaves no PDF.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

namespace {

namespace fs = std::filesystem;

// Builds small PNG files in memory, runs the pngpdf program on them through a shell and checks its
// exit status, its messages and the PDF it leaves. MakePng puts a file together from big-endian
// numbers, checksummed chunks and deflated rows, and keeps the compressed rows beside it so that
// the PDF's image stream can be compared byte for byte. Convert writes the PNG next to the wanted
// PDF and returns an Outcome. The fixture gives each test a directory and removes it afterwards.
std::string Be32(std::uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

std::string Chunk(const std::string& type, const std::string& data)
{
    // The CRC covers the type and the data but not the length, so these two are joined first.
    const std::string typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return Be32(static_cast<std::uint32_t>(data.size())) + typed + Be32(static_cast<std::uint32_t>(crc));
}

std::string Deflate(const std::string& raw)
{
    // compressBound gives the worst case; compress then stores the true length in size, and the
    // resize cuts off the unused zero bytes.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
             static_cast<uLong>(raw.size()));
    packed.resize(size);
    return packed;
}

// A PNG of `height` declared rows of `width` pixels, holding `rows` rows of
// data, each with filter type 1 (sub).
struct Png {
    std::string bytes;
    std::string idat;
};
// height goes only into the header and rows only into the data, so fewer rows than height gives a
// file with good checksums but an incomplete picture.
Png MakePng(std::uint32_t width, std::uint32_t height, int colourType, std::uint32_t rows)
{
    const int channels = colourType == 6 ? 4 : 3;
    std::string raw;
    for (std::uint32_t y = 0; y < rows; ++y) {
        // Each row starts with its filter byte: 5 RGB pixels make 1 + 15 = 16 bytes.
        raw += '\1';
        for (std::uint32_t x = 0; x < width * channels; ++x)
            raw += char(x * 7 + y);
    }
    Png png;
    png.idat = Deflate(raw);
    // Width and height, then bit depth, colour type, compression, filter and interlace: 4 + 4 + 5
    // = 13 bytes.
    const std::string header = Be32(width) + Be32(height) + std::string{8, char(colourType), 0, 0, 0};
    // The compressed rows split over two IDAT chunks, as encoders do.
    const std::size_t half = png.idat.size() / 2;
    png.bytes = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", png.idat.substr(0, half)) +
                Chunk("IDAT", png.idat.substr(half)) + Chunk("IEND", "");
    return png;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Outcome {
    // Stays -1 when the program could not be started or did not exit normally, which no test takes
    // for a result of pngpdf.
    int status = -1;
    std::string output;
};
Outcome Convert(const std::string& png, const fs::path& pdf)
{
    const fs::path in = pdf.string() + ".png";
    // The unnamed stream is closed at the end of this statement, so the file is complete before
    // the program reads it.
    std::ofstream(in, std::ios::binary) << png;
    const std::string command = std::string(PNGPDF_PROGRAM) + " '" + in.string() + "' '" + pdf.string() + "' 2>&1";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[256];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class PngPdf : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs at the same time out of each other's files.
        m_dir = fs::temp_directory_path() / ("pngpdf-" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    fs::path m_dir;
};

TEST_F(PngPdf, CarriesTheCompressedRowsIntoAOnePagePdf)
{
    const Png png = MakePng(5, 3, 2, 3);
    const fs::path pdf = m_dir / "picture.pdf";
    const Outcome run = Convert(png.bytes, pdf);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string text = ReadAll(pdf);
    ASSERT_EQ(text.compare(0, 9, "%PDF-1.4\n"), 0);
    EXPECT_NE(text.find("/MediaBox [0 0 5 3]"), std::string::npos) << text;
    EXPECT_NE(text.find("/Count 1 "), std::string::npos);
    EXPECT_NE(text.find("/Width 5 /Height 3 /ColorSpace /DeviceRGB"), std::string::npos);
    EXPECT_NE(text.find("/DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns 5 >>"),
              std::string::npos);

    // The image stream is both IDAT chunks' data, joined, unchanged.
    const std::string opening = "/Length " + std::to_string(png.idat.size()) + " >>\nstream\n";
    // The image is object 4 and the page content object 5, so the first match is the image stream.
    const auto at = text.find(opening);
    ASSERT_NE(at, std::string::npos) << text;
    EXPECT_EQ(text.substr(at + opening.size(), png.idat.size()), png.idat);

    // Every entry of the cross-reference table points at its object.
    const auto line = text.rfind("\nxref\n");
    ASSERT_NE(line, std::string::npos);
    const auto xref = line + 1;
    EXPECT_NE(text.find("startxref\n" + std::to_string(xref) + "\n%%EOF\n"), std::string::npos);
    // The free entry 0 ends in "65535 f" and does not match, so counting starts at object 1. Its
    // entry reads 0000000009, right after the 9-byte header line.
    const std::regex entry("(\\d{10}) 00000 n \n");
    int object = 0;
    for (auto it = std::sregex_iterator(text.begin() + xref, text.end(), entry); it != std::sregex_iterator(); ++it) {
        ++object;
        const std::string expected = std::to_string(object) + " 0 obj\n";
        EXPECT_EQ(text.compare(std::stoul((*it)[1]), expected.size(), expected), 0) << "object " << object;
    }
    EXPECT_EQ(object, 5);
}

TEST_F(PngPdf, RefusesWhatItCannotCarry)
{
    struct Case {
        const char* name;
        std::string png;
    };
    std::string damaged = MakePng(4, 2, 2, 2).bytes;
    // The last 12 bytes are IEND and the 4 before them the CRC of the second IDAT, so 20 from the
    // end is compressed data.
    damaged[damaged.size() - 20] ^= 0x5a;  // inside the second IDAT chunk
    // Rows missing passes every CRC and fails only on the inflated size, 26 bytes for 39. Cut
    // short keeps 40 bytes: signature and IHDR take 33, and the 7 left are fewer than the 12 any
    // chunk needs.
    const std::vector<Case> cases = {
        {"a damaged chunk", damaged},
        {"rows missing", MakePng(4, 3, 2, 2).bytes},
        {"RGB with alpha", MakePng(4, 2, 6, 2).bytes},
        {"cut short", MakePng(4, 2, 2, 2).bytes.substr(0, 40)},
        {"not a PNG", "GIF89a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path pdf = m_dir / "refused.pdf";
        const Outcome run = Convert(c.png, pdf);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.output.rfind("pngpdf: ", 0), 0u) << run.output;
        EXPECT_FALSE(fs::exists(pdf));
        // The program writes under this name first and renames it, so a refusal must not leave
        // this one either.
        EXPECT_FALSE(fs::exists(pdf.string() + ".new"));
    }
}

}  // namespace
