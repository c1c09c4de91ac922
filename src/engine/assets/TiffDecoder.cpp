// libtiff reads through callbacks over a memory buffer. Its RGBA reader hands back premultiplied
// pixels whatever the file's alpha kind, so they are divided back out here. libtiff's own
// messages are silenced: a bad picture is the caller's one log line.
#include "engine/assets/TiffDecoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>

namespace eng {

namespace {

// Larger pictures are refused rather than allocated (64 megapixels).
constexpr uint64_t kMaxPixels = 64ull << 20;

// The read position libtiff moves through the callbacks below. It only views the caller's bytes,
// so both must outlive the TIFF handle; `at` never passes the end.
struct Reader {
    std::string_view bytes;
    uint64_t at = 0;
};

tmsize_t readProc(thandle_t handle, void* buffer, tmsize_t size) {
    auto* reader = static_cast<Reader*>(handle);
    // Zero at the end of the buffer, and a short count just before it, is how libtiff learns that
    // a file is truncated.
    if (size <= 0 || reader->at >= reader->bytes.size()) return 0;
    uint64_t count = std::min<uint64_t>(static_cast<uint64_t>(size), reader->bytes.size() - reader->at);
    std::memcpy(buffer, reader->bytes.data() + reader->at, count);
    reader->at += count;
    return static_cast<tmsize_t>(count);
}

tmsize_t writeProc(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence) {
    auto* reader = static_cast<Reader*>(handle);
    // SEEK_SET starts from 0. The offset is unsigned, so a backward seek relies on wraparound:
    // from 100, an offset of -20 arrives as 2^64 - 20 and the sum comes to 80. A seek to before
    // the start wraps to a huge target and is refused below, leaving the position as it was.
    uint64_t base = whence == SEEK_CUR ? reader->at : whence == SEEK_END ? reader->bytes.size() : 0;
    uint64_t target = base + offset;
    if (target > reader->bytes.size()) return static_cast<toff_t>(-1);
    reader->at = target;
    return target;
}

int closeProc(thandle_t) {
    return 0;
}
toff_t sizeProc(thandle_t handle) {
    return static_cast<Reader*>(handle)->bytes.size();
}
// Zero tells libtiff that there is no mapping, so it goes through readProc.
int mapProc(thandle_t, void**, toff_t*) {
    return 0;
}
void unmapProc(thandle_t, void*, toff_t) {}

void silenceLibtiff() {
    // The handlers are global to the process and decoding can happen on more than one thread, so
    // they are set exactly once.
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

} // namespace

bool TiffDecoder::looksLikeTiff(std::string_view bytes) {
    if (bytes.size() < 4) return false;
    bool little = bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 42 && bytes[3] == 0;
    bool big = bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 42;
    bool bigTiffLittle = bytes[0] == 'I' && bytes[1] == 'I' && bytes[2] == 43 && bytes[3] == 0;
    bool bigTiffBig = bytes[0] == 'M' && bytes[1] == 'M' && bytes[2] == 0 && bytes[3] == 43;
    return little || big || bigTiffLittle || bigTiffBig;
}

bool TiffDecoder::decode(std::string_view bytes, bool withPixels, int& width, int& height,
                         std::vector<uint8_t>& rgba) {
    if (!looksLikeTiff(bytes)) return false;
    silenceLibtiff();
    Reader reader{bytes, 0};
    TIFF* tiff = TIFFClientOpen("picture", "rm", &reader, readProc, writeProc, seekProc, closeProc, sizeProc,
                                mapProc, unmapProc);
    if (!tiff) return false;
    uint32_t w = 0;
    uint32_t h = 0;
    // The product is taken in 64 bits: 65536 x 65536 would wrap to 0 in 32 and pass the cap.
    bool ok = TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w) == 1 &&
              TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h) == 1 && w > 0 && h > 0 &&
              static_cast<uint64_t>(w) * h <= kMaxPixels &&
              w <= static_cast<uint32_t>(std::numeric_limits<int>::max()) &&
              h <= static_cast<uint32_t>(std::numeric_limits<int>::max());
    if (ok && withPixels) {
        std::vector<uint32_t> raster(static_cast<size_t>(w) * h);
        // Asks for rows from the top, as libtiff's plain RGBA reader starts at the bottom.
        ok = TIFFReadRGBAImageOriented(tiff, w, h, raster.data(), ORIENTATION_TOPLEFT, 0) == 1;
        if (ok) {
            rgba.resize(raster.size() * 4);
            for (size_t i = 0; i < raster.size(); ++i) {
                uint32_t pixel = raster[i];
                uint32_t a = TIFFGetA(pixel);
                uint8_t* out = &rgba[i * 4];
                for (int c = 0; c < 3; ++c) {
                    uint32_t value = c == 0 ? TIFFGetR(pixel) : c == 1 ? TIFFGetG(pixel) : TIFFGetB(pixel);
                    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
                    // 128. Alpha 0 would divide by zero, and a colour above its alpha would exceed
                    // 255.
                    out[c] =
                        static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, (value * 255 + a / 2) / a));
                }
                out[3] = static_cast<uint8_t>(a);
            }
        }
    }
    // Closed on success and failure alike, while `reader` still exists. The size is written only
    // on success.
    TIFFClose(tiff);
    if (!ok) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace eng
