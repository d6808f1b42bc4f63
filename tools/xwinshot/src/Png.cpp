/*
 * Turns an RGB picture into a PNG and saves it. The rows are compressed by zlib into one block,
 * which is joined with the header and end marker as chunks in a memory buffer. The path is opened
 * last, so a malformed picture or failed compression leaves an existing file untouched.
 */
#include "xwinshot/xwinshot.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <memory>

namespace xwinshot {

namespace {

// Most significant byte first, as PNG wants: 0x01020304 is appended as 01 02 03 04.
void Put32(std::vector<unsigned char>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    Put32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so the start is taken after the length
    // is written.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

bool WritePng(const std::string& path, const Image& image)
{
    if (image.Empty() || image.rgb.size() != static_cast<size_t>(image.width) * image.height * 3)
        return false;
    // Each row starts with filter type 0 (none).
    std::vector<unsigned char> raw;
    raw.reserve(image.rgb.size() + image.height);
    const size_t stride = static_cast<size_t>(image.width) * 3;
    for (int row = 0; row < image.height; ++row) {
        raw.push_back(0);
        raw.insert(raw.end(), image.rgb.begin() + row * stride, image.rgb.begin() + (row + 1) * stride);
    }
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    Put32(header, static_cast<std::uint32_t>(image.width));
    Put32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter set, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!out)
        return false;
    if (std::fwrite(file.data(), 1, file.size(), out.get()) != file.size())
        return false;
    // fclose flushes buffered bytes and can fail; release() lets its result be checked without a
    // second close.
    return std::fclose(out.release()) == 0;
}

}  // namespace xwinshot
