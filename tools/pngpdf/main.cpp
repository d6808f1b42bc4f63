// pngpdf: turns an 8-bit RGB PNG into a one-page PDF whose page is the
// picture, one point a pixel, so that groff's PDF output can place it in the
// manual. The PNG's compressed rows are carried over as they are (a
// FlateDecode image with the PNG predictor); they are inflated once only to
// check that they hold the whole picture.
//
//   pngpdf IN.png OUT.pdf
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Picture {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::string rows;  // the concatenated IDAT data
};

std::uint32_t Be32(const std::string& bytes, std::size_t at)
{
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// True when the rows inflate to the whole picture and every row's filter
// type is one that PNG defines.
bool RowsAreWhole(const Picture& picture)
{
    const std::size_t stride = std::size_t(picture.width) * 3 + 1;
    const std::size_t expected = stride * picture.height;
    std::vector<unsigned char> out(expected + 1);
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(picture.rows.data()));
    z.avail_in = static_cast<uInt>(picture.rows.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = inflate(&z, Z_FINISH);
    const std::size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END || produced != expected)
        return false;
    for (std::size_t row = 0; row < picture.height; ++row) {
        if (out[row * stride] > 4)
            return false;
    }
    return true;
}

// Reads and checks the PNG; an empty text on success, else what is wrong.
std::string ReadPng(const std::string& path, Picture& picture)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "cannot open " + path;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 8 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0)
        return path + " is not a PNG file";
    bool header = false, end = false;
    for (std::size_t at = 8; !end;) {
        if (bytes.size() - at < 12)
            return path + " is cut short";
        const std::uint32_t length = Be32(bytes, at);
        if (length > bytes.size() - at - 12)
            return path + " is cut short";
        const std::string type = bytes.substr(at + 4, 4);
        const auto* typed = reinterpret_cast<const Bytef*>(bytes.data() + at + 4);
        if (crc32(0, typed, length + 4) != Be32(bytes, at + 8 + length))
            return path + ": the chunk " + type + " is damaged (CRC)";
        const std::string data = bytes.substr(at + 8, length);
        if (type == "IHDR") {
            if (length != 13)
                return path + ": bad IHDR";
            picture.width = Be32(data, 0);
            picture.height = Be32(data, 4);
            if (data[8] != 8 || data[9] != 2 || data[10] != 0 || data[11] != 0 || data[12] != 0)
                return path + " is not an 8-bit RGB PNG without interlace";
            if (picture.width == 0 || picture.height == 0 || picture.width > 16384 || picture.height > 16384)
                return path + ": unusable picture size";
            header = true;
        } else if (!header) {
            return path + ": IHDR is not the first chunk";
        } else if (type == "IDAT") {
            picture.rows += data;
        } else if (type == "IEND") {
            end = true;
        }
        at += 12 + length;
    }
    if (picture.rows.empty() || !RowsAreWhole(picture))
        return path + ": the picture's rows are incomplete or damaged";
    return std::string();
}

std::string Pdf(const Picture& picture)
{
    const std::string w = std::to_string(picture.width), h = std::to_string(picture.height);
    const std::string content = "q " + w + " 0 0 " + h + " 0 0 cm /Im1 Do Q\n";
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + w + " " + h +
            "] /Resources << /XObject << /Im1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + h +
            " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode"
            " /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns " +
            w + " >> /Length " + std::to_string(picture.rows.size()) + " >>\nstream\n" + picture.rows + "\nendstream",
        "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "endstream",
    };
    // The header line stays short: groff's reader takes a long first line
    // for a file of CR line ends.
    std::string pdf = "%PDF-1.4\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets) {
        char line[24];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        pdf += line;
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: pngpdf IN.png OUT.pdf\n");
        return 64;
    }
    Picture picture;
    const std::string error = ReadPng(argv[1], picture);
    if (!error.empty()) {
        std::fprintf(stderr, "pngpdf: %s\n", error.c_str());
        return 1;
    }
    const std::string out = argv[2];
    const std::string temporary = out + ".new";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << Pdf(picture);
        file.close();
        if (!file) {
            std::fprintf(stderr, "pngpdf: cannot write %s\n", temporary.c_str());
            std::remove(temporary.c_str());
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), out.c_str()) != 0) {
        std::fprintf(stderr, "pngpdf: cannot write %s\n", out.c_str());
        std::remove(temporary.c_str());
        return 1;
    }
    return 0;
}
