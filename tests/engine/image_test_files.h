// Picture files written by the tests themselves (libpng, libjpeg) into a scratch images folder,
// a configuration that finds them there, and a log captured into that folder.
#pragma once

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "config_temp_dir.h"
#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "support/test_config.h"

namespace testimg {

// Finds pictures in one folder; every other path is of no interest here.
class ImagesConfig final : public testsupport::TestConfig {
public:
    // The folder is set in the body because imagesFolder belongs to the base class, and an
    // initialiser list cannot name an inherited member.
    explicit ImagesConfig(std::string folder) { imagesFolder = std::move(folder); }
};

// Both writers take their pixels in this form and pick the channels they need: {10, 20, 30, 40}
// becomes the bytes 10 and 40 in a GrayAlpha PNG and just 10 in a gray JPEG.
struct Rgba {
    uint8_t r, g, b, a;
};

// Chooses colour type, bit depth and row layout in WritePng. Rgba and Interlaced take the default
// branches and lay out the same bytes; they differ in the Adam7 flag alone.
enum class PngKind { Rgba, Rgb, Gray, GrayAlpha, Palette, Rgba16, Interlaced };

// libpng requires that its error handler does not return, so this jumps back to the setjmp in
// WritePng, which cleans up and reports false. The message is dropped.
inline void PngThrow(png_structp png, png_const_charp) {
    longjmp(png_jmpbuf(png), 1);
}

// Writes w x h pixels (row after row) as a PNG of the given kind. Palette pictures keep the
// first 256 distinct colours with their alpha as tRNS.
inline bool WritePng(const std::string& path, int w, int h, const std::vector<Rgba>& pixels,
                     PngKind kind = PngKind::Rgba) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngThrow, nullptr);
    png_infop info = png_create_info_struct(png);
    // These three stand before setjmp, so they are still alive when an error jumps back there and
    // the return destroys them normally.
    std::vector<png_color> palette;
    std::vector<png_byte> trans;
    std::vector<std::vector<png_byte>> rows(static_cast<size_t>(h));
    // setjmp gives 0 when first passed and 1 after PngThrow. The failure branch frees both libpng
    // structures and closes the file, but whatever was already written stays on disk.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    // channels counts bytes per pixel rather than samples: Rgba16 has four samples of two bytes,
    // hence 8.
    int type = PNG_COLOR_TYPE_RGBA, depth = 8, channels = 4;
    switch (kind) {
    case PngKind::Rgb:
        type = PNG_COLOR_TYPE_RGB, channels = 3;
        break;
    case PngKind::Gray:
        type = PNG_COLOR_TYPE_GRAY, channels = 1;
        break;
    case PngKind::GrayAlpha:
        type = PNG_COLOR_TYPE_GRAY_ALPHA, channels = 2;
        break;
    case PngKind::Palette:
        type = PNG_COLOR_TYPE_PALETTE, channels = 1;
        break;
    case PngKind::Rgba16:
        depth = 16, channels = 8;
        break;
    default:
        break;
    }
    png_set_IHDR(png, info, w, h, depth, type,
                 kind == PngKind::Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    for (int y = 0; y < h; ++y) {
        std::vector<png_byte>& row = rows[static_cast<size_t>(y)];
        row.resize(static_cast<size_t>(w * channels));
        for (int x = 0; x < w; ++x) {
            // pixels must hold at least w * h entries. With w = 4, the pixel at x = 1, y = 2 is
            // entry 9.
            const Rgba& p = pixels[static_cast<size_t>(y * w + x)];
            png_byte* d = row.data() + x * channels;
            switch (kind) {
            case PngKind::Rgb:
                d[0] = p.r, d[1] = p.g, d[2] = p.b;
                break;
            case PngKind::Gray:
                d[0] = p.r;
                break;
            case PngKind::GrayAlpha:
                d[0] = p.r, d[1] = p.a;
                break;
            case PngKind::Palette: {
                // Linear search for the colour and its alpha together; trans runs parallel to
                // palette, so opaque red and half-transparent red take two entries. With 256
                // entries held, an unknown colour leaves i at 256, which narrows to index 0, the
                // first colour.
                size_t i = 0;
                while (i < palette.size() && !(palette[i].red == p.r && palette[i].green == p.g &&
                                               palette[i].blue == p.b && trans[i] == p.a))
                    ++i;
                if (i == palette.size() && i < 256) {
                    palette.push_back(png_color{p.r, p.g, p.b});
                    trans.push_back(p.a);
                }
                d[0] = static_cast<png_byte>(i);
                break;
            }
            case PngKind::Rgba16: {
                const uint8_t c[4] = {p.r, p.g, p.b, p.a};
                // PNG stores 16-bit samples high byte first, so 0x80 is written as 0x805A. The
                // filler low byte would show up in a loader that took the wrong half.
                for (int k = 0; k < 4; ++k)
                    d[2 * k] = c[k], d[2 * k + 1] = 0x5A; // low bytes are dropped on loading
                break;
            }
            default:
                d[0] = p.r, d[1] = p.g, d[2] = p.b, d[3] = p.a;
                break;
            }
        }
    }
    if (kind == PngKind::Palette) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        png_set_tRNS(png, info, trans.data(), static_cast<int>(trans.size()), nullptr);
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    // libpng keeps these pointers without copying the pixels, so rows and pointers must both live
    // until png_write_png has run.
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a write error that shows up this late still
    // turns the result into false.
    return std::fclose(f) == 0;
}

// A picture of one colour.
inline bool WriteSolidPng(const std::string& path, int w, int h, Rgba colour) {
    return WritePng(path, w, h, std::vector<Rgba>(static_cast<size_t>(w * h), colour));
}

// base has to stay the first member: libjpeg hands back a pointer to it, and JpegFailed casts that
// pointer to the whole struct to reach the jump buffer.
struct JpegThrow {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

inline void JpegFailed(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegThrow*>(cinfo->err)->jump, 1);
}

// Writes w x h RGB pixels (alpha ignored) as a baseline or progressive JPEG.
inline bool WriteJpeg(const std::string& path, int w, int h, const std::vector<Rgba>& pixels,
                      bool gray = false, bool progressive = false) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    jpeg_compress_struct cinfo;
    JpegThrow errors;
    // jpeg_std_error fills in every handler, so the own error_exit has to be set after it. The
    // standard one would end the whole test program.
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFailed;
    // Three samples per pixel are room enough for both modes; a gray picture uses the first w of
    // them.
    std::vector<JSAMPLE> row(static_cast<size_t>(w * 3));
    if (setjmp(errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::fclose(f);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, f);
    cinfo.image_width = static_cast<JDIMENSION>(w);
    cinfo.image_height = static_cast<JDIMENSION>(h);
    cinfo.input_components = gray ? 1 : 3;
    // The colour space has to be known before jpeg_set_defaults, which derives the file's own
    // colour space and its component settings from it.
    cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // Quality 100 keeps the loss small but not zero, so pixels loaded back may differ slightly
    // from those given.
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Rgba& p = pixels[static_cast<size_t>(y * w + x)];
            if (gray) {
                row[static_cast<size_t>(x)] = p.r;
            } else {
                row[static_cast<size_t>(3 * x)] = p.r;
                row[static_cast<size_t>(3 * x + 1)] = p.g;
                row[static_cast<size_t>(3 * x + 2)] = p.b;
            }
        }
        JSAMPROW rows[1] = {row.data()};
        // The compressor takes the samples during the call, so one row buffer serves the whole
        // picture.
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return std::fclose(f) == 0;
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    // The string carries its length, so zero bytes inside a picture survive, and a negative char
    // such as -1 becomes 255.
    const std::string text = ReadTextFile(path);
    return std::vector<uint8_t>(text.begin(), text.end());
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteTextFile(path, std::string(bytes.begin(), bytes.end()));
}

// A scratch images folder with its configuration and the log written into it without time
// stamps, so that a test can read back exactly the lines a load wrote.
class ImagesFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a fresh log object, so settings left by an earlier test are gone; the fields
        // below must therefore be set after it.
        DestroyLog();
        mwkLog* log = GetLog();
        log->fileName = dir_ / "log.txt";
        log->timeStamp = false;
        log->append = true;
    }
    void TearDown() override { DestroyLog(); }
    std::string Path(const std::string& name) const { return dir_ / name; }
    // What the log holds so far, with CR LF turned back into newlines.
    std::string Log() {
        // Closing first lets the file be read complete; the next message opens the log again.
        CloseLog(GetLog());
        std::string text = ReadTextFile(dir_ / "log.txt"), out;
        // A CR is dropped only when an LF follows it, so a lone CR, even as the last character,
        // stays visible to the test.
        for (size_t i = 0; i < text.size(); ++i)
            if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
        return out;
    }
    void ClearLog() {
        CloseLog(GetLog());
        WriteTextFile(dir_ / "log.txt", "");
    }

    // Must be declared before config_, whose initialiser already asks it for the path.
    TempDir dir_;
    ImagesConfig config_{dir_.Path()};
};

} // namespace testimg
