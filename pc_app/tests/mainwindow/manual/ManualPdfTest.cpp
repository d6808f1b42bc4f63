// The manual in the build tree: the name the Help button asks for is found
// beside the executable, and the file is a PDF of a few pages whose one
// image holds the main window's picture, pixel for pixel.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "core/Settings.h"
#include "mainwindow/ManualLocation.h"

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

unsigned Be32(const std::string& bytes, std::size_t at)
{
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

// The zlib stream inflated; empty when it does not inflate whole.
std::string Inflate(const std::string& packed, std::size_t expected)
{
    std::string out(expected + 1, '\0');
    uLongf size = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(packed.data()),
                   static_cast<uLong>(packed.size())) != Z_OK)
        return std::string();
    out.resize(size);
    return out;
}

// The PNG's rows as stored (each with its filter byte), inflated.
std::string PngRows(const std::string& png, unsigned& width, unsigned& height)
{
    width = Be32(png, 16);
    height = Be32(png, 20);
    std::string idat;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const unsigned length = Be32(png, at);
        if (png.compare(at + 4, 4, "IDAT") == 0)
            idat += png.substr(at + 8, length);
        at += 12 + length;
    }
    return Inflate(idat, std::size_t(width * 3 + 1) * height);
}

// The value of an integer key in a dictionary text; -1 when absent.
long Key(const std::string& dictionary, const std::string& key)
{
    std::smatch m;
    if (!std::regex_search(dictionary, m, std::regex("/" + key + "\\s+(\\d+)")))
        return -1;
    return std::stol(m[1]);
}

TEST(Manual, TheHelpButtonsFileIsThePdfWithTheMainWindowsPicture)
{
    Settings::ActualLanguageID = wxLANGUAGE_ENGLISH_US;
    const wxString path =
        Chroma::ManualLocation::FindIn(Settings::GetPathToFile(Settings::MANUAL), PROGRAM_BIN_DIR, wxString());
    ASSERT_FALSE(path.empty()) << "no " << Settings::GetPathToFile(Settings::MANUAL) << " in " << PROGRAM_BIN_DIR;
    const std::string pdf = ReadAll(path.ToStdString());
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_NE(pdf.find("%%EOF", pdf.size() - 16), std::string::npos);

    // A short manual of some pages, as many page objects as the page tree
    // counts.
    const std::regex page("/Type\\s*/Page[\\s>/]");
    const auto pages = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator());
    const auto tree = pdf.find("/Type /Pages");
    ASSERT_NE(tree, std::string::npos);
    const std::string treeObject =
        pdf.substr(pdf.rfind(" obj", tree), pdf.find("endobj", tree) - pdf.rfind(" obj", tree));
    EXPECT_EQ(Key(treeObject, "Count"), pages);
    EXPECT_GE(pages, 2);
    EXPECT_LE(pages, 8);

    // The one image: the picture's size, and its rows those of the PNG.
    const auto image = pdf.find("/Subtype /Image");
    ASSERT_NE(image, std::string::npos) << "the manual holds no picture";
    EXPECT_EQ(pdf.find("/Subtype /Image", image + 1), std::string::npos);
    const auto begin = pdf.rfind(" obj", image);
    const auto open = pdf.find("stream\n", image);
    ASSERT_NE(open, std::string::npos);
    const std::string dictionary = pdf.substr(begin, open - begin);
    unsigned width = 0, height = 0;
    const std::string rows = PngRows(ReadAll(MANUAL_PICTURE), width, height);
    ASSERT_FALSE(rows.empty()) << MANUAL_PICTURE;
    EXPECT_EQ(Key(dictionary, "Width"), long(width));
    EXPECT_EQ(Key(dictionary, "Height"), long(height));
    EXPECT_EQ(Key(dictionary, "Predictor"), 15);
    EXPECT_NE(dictionary.find("/FlateDecode"), std::string::npos);
    const long length = Key(dictionary, "Length");
    ASSERT_GT(length, 0);
    EXPECT_TRUE(Inflate(pdf.substr(open + 7, length), rows.size()) == rows) << "the image's rows are not the picture's";
}

}  // namespace
