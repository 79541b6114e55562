/*
 * Draws a QR code with libqrencode and writes it as a PNG by hand with zlib. QrPng encodes the
 * text as 8-bit data at error level M and paints each dark module as a scale-by-scale black square
 * on a white canvas with a four-module margin. GreyPng then frames those pixels as the PNG
 * signature followed by IHDR, one IDAT and IEND chunks.
 */
#include "cloud/qr_png.h"

#include <qrencode.h>
#include <zlib.h>

#include <memory>
#include <vector>

namespace kestrin::cloud {

namespace {

constexpr int kQuietModules = 4;

// PNG stores lengths, sizes and CRCs most significant byte first.
void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The CRC covers the chunk type and data but not the length.
    std::string body = std::string(type, 4) + data;
    png += body;
    PutBigEndian(png, static_cast<std::uint32_t>(
                          crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// An 8-bit greyscale PNG of `size` x `size` pixels.
bool GreyPng(const std::vector<unsigned char>& pixels, int size, std::string& png) {
    std::string raw;
    raw.reserve(static_cast<std::size_t>(size) * (size + 1));
    for (int y = 0; y < size; ++y) {
        // Every PNG row starts with a filter byte; 0 means raw bytes follow, which makes raw
        // size*(size+1) bytes long.
        raw += '\0';  // filter: none
        raw.append(reinterpret_cast<const char*>(&pixels[static_cast<std::size_t>(y) * size]), size);
    }
    // compressBound is the worst case, so compress2 cannot run out of room; the buffer is then cut
    // to the real size.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);
    png = "\x89PNG\r\n\x1a\n";
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(size));
    PutBigEndian(header, static_cast<std::uint32_t>(size));
    header += std::string("\x08\x00\x00\x00\x00", 5);  // depth 8, greyscale, deflate, no filter, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    return true;
}

}  // namespace

Result QrPng(const std::string& text, int scale, std::string& png) {
    // Version 0 lets the library choose the smallest symbol that fits; the unique_ptr frees the
    // code with QRcode_free on every return.
    std::unique_ptr<QRcode, void (*)(QRcode*)> code(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M),
                                                    QRcode_free);
    if (!code) return Result::Fail("地址太长，无法生成二维码：" + text);
    // For example, a symbol 25 modules wide plus 8 quiet modules gives 33; at scale 10 that is 330
    // pixels square.
    int modules = code->width + 2 * kQuietModules;
    int size = modules * scale;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * size, 0xff);
    for (int y = 0; y < code->width; ++y)
        for (int x = 0; x < code->width; ++x) {
            // Only the lowest bit of a module byte marks it dark; pixels start white (0xff) and
            // dark squares are set to 0.
            if (!(code->data[y * code->width + x] & 1)) continue;
            for (int dy = 0; dy < scale; ++dy)
                for (int dx = 0; dx < scale; ++dx)
                    pixels[static_cast<std::size_t>((y + kQuietModules) * scale + dy) * size +
                           (x + kQuietModules) * scale + dx] = 0;
        }
    if (!GreyPng(pixels, size, png)) return Result::Fail("无法生成二维码图片");
    return Result::Ok();
}

}  // namespace kestrin::cloud
