/*
 * Turns a 16-bit 5-6-5 frame into an 8-bit RGB PNG file. WritePng checks the frame and owns the
 * file, while Encode drives libpng row by row. A libpng error leaves its text in the shared sink
 * and jumps back into Encode, and WritePng then removes the partial file and reports the reason.
 */
#include "platform/headless/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace plat {
namespace {

struct PngErrorSink {
    std::string message;
};

// libpng requires that an error handler never return, so the message is copied out first and the
// jump ends the call.
void OnPngError(png_structp png, png_const_charp message) {
    if (auto* sink = static_cast<PngErrorSink*>(png_get_error_ptr(png)))
        sink->message = message ? message : "PNG error";
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Everything libpng may jump out of, kept apart from locals that setjmp could clobber.
bool Encode(FILE* file, const FrameView& frame, PngErrorSink* sink) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, OnPngError, OnPngWarning);
    if (!png) {
        sink->message = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        sink->message = "out of memory";
        return false;
    }
    // Made before setjmp, so a later jump stays within its lifetime and the normal return frees
    // it.
    std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width),
                 static_cast<png_uint_32>(frame.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const auto* base = reinterpret_cast<const unsigned char*>(frame.pixels);
    for (int y = 0; y < frame.height; ++y) {
        const auto* src =
            reinterpret_cast<const uint16_t*>(base + static_cast<size_t>(y) * frame.pitchBytes);
        png_byte* out = row.data();
        for (int x = 0; x < frame.width; ++x) {
            const unsigned p = src[x];
            // The top bits are repeated below so that full intensity reaches 255: red 31 gives 248
            // | 7 = 255, where the shift alone would stop at 248. Red 16 gives 128 | 4 = 132.
            const unsigned r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
            *out++ = static_cast<png_byte>((r << 3) | (r >> 2));
            *out++ = static_cast<png_byte>((g << 2) | (g >> 4));
            *out++ = static_cast<png_byte>((b << 3) | (b >> 2));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool WritePng(const std::string& path, const FrameView& frame, std::string* error) {
    auto fail = [error](const std::string& reason) {
        if (error) *error = reason;
        return false;
    };
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 ||
        frame.pitchBytes < frame.width * 2)
        return fail("no frame to write");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail("cannot create " + path);
    PngErrorSink sink;
    bool ok = Encode(file, frame, &sink);
    // Buffered bytes may fail to reach the disk only here, so both results count. Both calls run
    // even after a failed encode, which keeps the file from staying open.
    const bool flushed = std::fflush(file) == 0;
    const bool closed = std::fclose(file) == 0;
    if (ok && !(flushed && closed)) {
        sink.message = "write failed";
        ok = false;
    }
    if (!ok) {
        std::remove(path.c_str());
        return fail(sink.message.empty() ? std::string("write failed") : sink.message);
    }
    return true;
}

} // namespace plat
