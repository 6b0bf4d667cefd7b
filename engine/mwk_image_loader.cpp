#include "engine/mwk_image_loader.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "engine/mwk_config.h"
#include "engine/mwk_log.h"
#include "platform/files.h"

namespace {

// A progressive JPEG may repeat scans without end; no honest picture needs this many.
constexpr int kMaxJpegScans = 500;

// libjpeg's working memory: a progressive picture of the most pixels we take keeps all its
// coefficients, some 100 MiB; past this the decoder fails rather than grow.
constexpr long kMaxJpegWorkBytes = 256L << 20;

// The most one chunk of a PNG may hold (the picture data excepted, which libpng measures by the
// picture's size): text and metadata chunks of our pictures are a few bytes long.
constexpr png_alloc_size_t kMaxPngChunkBytes = png_alloc_size_t{8} << 20;

// Deflate never gives more than 1032 bytes for one it reads (a 258-byte copy in two bits).
constexpr int64_t kMostDeflateRatio = 1032;

uint16_t To565(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | b >> 3);
}

bool SizeAllowed(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

std::unique_ptr<mwkSurface> EmptySurface(bool withAlpha) {
    return std::unique_ptr<mwkSurface>(new (std::nothrow) mwkSurface(0, 0, withAlpha));
}

// Writes RGB(A) rows into a surface of the wanted kind. The rows come in one after another.
class SurfaceWriter {
public:
    SurfaceWriter(int32_t width, int32_t height, bool withAlpha)
        : surface_(new (std::nothrow) mwkSurface(width, height, withAlpha)) {
        kit_ = surface_ ? (withAlpha ? surface_->GetAlphaSurface() : surface_->GetPlainSurface())
                        : nullptr;
        // A surface that could not get its pixels comes back 0 x 0.
        if (!kit_ || kit_->Width() != width || kit_->Height() != height || !kit_->Lock(&lock_))
            kit_ = nullptr;
    }
    ~SurfaceWriter() {
        if (kit_) kit_->Unlock();
    }
    bool Ok() const { return kit_ != nullptr; }

    // channels is 3 (RGB, opaque) or 4 (RGBA).
    void PutRow(int32_t y, const uint8_t* row, int channels) {
        uint16_t* d = lock_.pixels + int64_t{y} * (lock_.pitchBytes / 2);
        const bool alpha = lock_.layout == eLayoutAlpha;
        for (int32_t x = 0; x < lock_.width; ++x, row += channels) {
            const uint16_t colour = To565(row[0], row[1], row[2]);
            if (alpha) {
                d[2 * x] = channels == 4 ? row[3] : 255;
                d[2 * x + 1] = colour;
            } else {
                d[x] = colour;
            }
        }
    }

    std::unique_ptr<mwkSurface> Take() {
        if (kit_) kit_->Unlock();
        kit_ = nullptr;
        return std::move(surface_);
    }

private:
    std::unique_ptr<mwkSurface> surface_;
    mwkKitSurface* kit_ = nullptr;
    mwkSurfaceLock lock_;
};

// libpng and libjpeg report fatal errors by calling back; we leave the decoder through a jump.
// All state that outlives the jump lives in a job record reached through a pointer, never in
// the jumping function's own variables.
struct DecodeJob {
    DecodeJob(const uint8_t* fileData, size_t fileSize, bool alpha)
        : data(fileData), size(fileSize), withAlpha(alpha) {}

    // The picture's writer; false, the job out of memory, when it could not be made.
    bool StartPicture(uint32_t width, uint32_t height) {
        writer.reset(new (std::nothrow) SurfaceWriter(static_cast<int32_t>(width),
                                                      static_cast<int32_t>(height), withAlpha));
        if (writer && writer->Ok()) return true;
        result = kLoadOutOfMemory;
        return false;
    }
    // Every row written.
    void Finish() {
        surface = writer->Take();
        result = kLoadOk;
    }
    uint32_t Deliver(std::unique_ptr<mwkSurface>* out) {
        if (result != kLoadOk) return result;
        *out = std::move(surface);
        return kLoadOk;
    }

    const uint8_t* data;
    size_t size;
    bool withAlpha;
    uint32_t result = kLoadInvalidBitmap;
    std::unique_ptr<SurfaceWriter> writer;
    std::unique_ptr<mwkSurface> surface;
};

struct PngJob : DecodeJob {
    using DecodeJob::DecodeJob;
    size_t offset = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;
};

void PngFail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// libpng only warns of a chunk longer than the chunk limit, and then allocates and clears all
// the bytes it claims: a picture with such a chunk is refused instead, before any of that.
void PngWarning(png_structp png, png_const_charp message) {
    if (message && std::strstr(message, "chunk data is too large")) png_error(png, message);
}

void PngRead(png_structp png, png_bytep out, png_size_t length) {
    auto* job = static_cast<PngJob*>(png_get_io_ptr(png));
    // A file that ends early is damaged: stop rather than make up the rest.
    if (length > job->size - job->offset) png_error(png, "truncated");
    std::memcpy(out, job->data + job->offset, length);
    job->offset += length;
}

// Not inlined: the jump target's frame holds nothing but the pointers it was given.
__attribute__((noinline)) void RunPng(PngJob* job, png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return;
    png_set_chunk_malloc_max(png, kMaxPngChunkBytes);
    // Texts, profiles and other metadata are never looked at: skipped unread, so that none of
    // them is inflated or kept (compressed text can grow a thousandfold).
    static const png_byte kUnusedChunks[] = "tEXt\0zTXt\0iTXt\0sPLT\0pCAL\0sCAL\0iCCP\0eXIf";
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks,
                                static_cast<int>(sizeof(kUnusedChunks) / 5));
    png_set_read_fn(png, job, PngRead);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!SizeAllowed(width, height)) {
        job->result = kLoadOutOfMemory;
        return;
    }
    // A file too short to hold the pixels it claims is damaged: refused before the picture's
    // memory is set aside.
    const int64_t bitsPerPixel =
        int64_t{png_get_bit_depth(png, info)} * png_get_channels(png, info);
    if (int64_t{width} * height * bitsPerPixel / 8 >
        static_cast<int64_t>(job->size) * kMostDeflateRatio)
        return;
    // Every kind of PNG becomes 8-bit RGBA: palettes and grey expanded, tRNS as alpha, 16-bit
    // samples cut to their high byte. No gamma is applied.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const size_t stride = size_t{width} * 4;
    if (png_get_rowbytes(png, info) != stride || png_get_channels(png, info) != 4) return;
    if (!job->StartPicture(width, height)) return;
    // Interlaced pictures come in several passes over the whole image.
    const size_t keptRows = passes > 1 ? height : 1;
    job->pixels.resize(stride * keptRows);
    job->rows.resize(keptRows);
    for (size_t y = 0; y < keptRows; ++y)
        job->rows[y] = job->pixels.data() + stride * y;
    if (passes > 1) {
        png_read_image(png, job->rows.data());
        for (png_uint_32 y = 0; y < height; ++y)
            job->writer->PutRow(static_cast<int32_t>(y), job->rows[y], 4);
    } else {
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, job->rows[0], nullptr);
            job->writer->PutRow(static_cast<int32_t>(y), job->rows[0], 4);
        }
    }
    png_read_end(png, nullptr);
    job->Finish();
}

uint32_t DecodePng(const uint8_t* data, size_t size, bool withAlpha,
                   std::unique_ptr<mwkSurface>* out) {
    PngJob job(data, size, withAlpha);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngFail, PngWarning);
    if (!png) return kLoadOutOfMemory;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return kLoadOutOfMemory;
    }
    try {
        RunPng(&job, png, info);
    } catch (const std::bad_alloc&) {
        job.result = kLoadOutOfMemory;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return job.Deliver(out);
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    bool warned = false;
    bool decoding = false; // past the header and its size check
};

struct JpegJob : DecodeJob {
    using DecodeJob::DecodeJob;
    std::vector<uint8_t> row;
};

void JpegFail(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

void JpegMessage(j_common_ptr cinfo, int level) {
    // Warnings (level -1) mean damaged data, a premature end above all: the picture is refused,
    // and once decoding has begun at once, not after all the rows it claims are made up from
    // data that is not there.
    if (level >= 0) return;
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    errors->warned = true;
    if (errors->decoding) std::longjmp(errors->jump, 1);
}

void JpegProgress(j_common_ptr cinfo) {
    if (!cinfo->is_decompressor) return;
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans)
        std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1);
}

__attribute__((noinline)) void RunJpeg(JpegJob* job, jpeg_decompress_struct* cinfo,
                                       JpegErrors* errors) {
    if (setjmp(errors->jump)) return;
    jpeg_create_decompress(cinfo);
    jpeg_mem_src(cinfo, job->data, static_cast<unsigned long>(job->size));
    if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return;
    if (!SizeAllowed(cinfo->image_width, cinfo->image_height)) {
        job->result = kLoadOutOfMemory;
        return;
    }
    if (errors->warned) return;
    errors->decoding = true;
    cinfo->out_color_space = JCS_RGB;
    cinfo->mem->max_memory_to_use = kMaxJpegWorkBytes;
    jpeg_start_decompress(cinfo);
    if (cinfo->output_components != 3 ||
        static_cast<int64_t>(cinfo->output_width) != cinfo->image_width ||
        static_cast<int64_t>(cinfo->output_height) != cinfo->image_height)
        return;
    job->row.resize(size_t{cinfo->output_width} * 3);
    // The picture is made once its first row has come: a file that holds no picture data is
    // refused before the memory of all the rows it claims is set aside.
    do {
        JSAMPROW rows[1] = {job->row.data()};
        const JDIMENSION y = cinfo->output_scanline;
        if (jpeg_read_scanlines(cinfo, rows, 1) != 1) return;
        if (!job->writer && !job->StartPicture(cinfo->output_width, cinfo->output_height)) return;
        job->writer->PutRow(static_cast<int32_t>(y), job->row.data(), 3);
    } while (cinfo->output_scanline < cinfo->output_height);
    jpeg_finish_decompress(cinfo);
    job->Finish();
}

uint32_t DecodeJpeg(const uint8_t* data, size_t size, bool withAlpha,
                    std::unique_ptr<mwkSurface>* out) {
    JpegJob job(data, size, withAlpha);
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof(cinfo));
    JpegErrors errors;
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JpegFail;
    errors.base.emit_message = JpegMessage;
    jpeg_progress_mgr progress;
    std::memset(&progress, 0, sizeof(progress));
    progress.progress_monitor = JpegProgress;
    cinfo.progress = &progress;
    try {
        RunJpeg(&job, &cinfo, &errors);
    } catch (const std::bad_alloc&) {
        job.result = kLoadOutOfMemory;
    }
    jpeg_destroy_decompress(&cinfo);
    return job.Deliver(out);
}

const char* ImagePath(const char* fileName) {
    mwkConfig* config = GetConfig();
    return config ? config->GetImagePath(fileName) : nullptr;
}

} // namespace

bool mwkIsPngName(const char* fileName) {
    if (!fileName) return false;
    const size_t n = std::strlen(fileName);
    if (n < 3) return false;
    auto is = [](char c, char lower) { return c == lower || c == lower - 'a' + 'A'; };
    return is(fileName[n - 3], 'p') && is(fileName[n - 2], 'n') && is(fileName[n - 1], 'g');
}

uint32_t mwkDecodePicture(const uint8_t* data, size_t size, bool withAlpha,
                          std::unique_ptr<mwkSurface>* out) {
    if (!out) return kLoadInvalidBitmap;
    uint32_t result = kLoadInvalidBitmap;
    std::unique_ptr<mwkSurface> decoded;
    static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (data && size >= 8 && std::memcmp(data, kPngSignature, 8) == 0)
        result = DecodePng(data, size, withAlpha, &decoded);
    else if (data && size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        result = DecodeJpeg(data, size, withAlpha, &decoded);
    if (result != kLoadOk || !decoded) {
        *out = EmptySurface(withAlpha);
        return result == kLoadOk ? kLoadOutOfMemory : result;
    }
    *out = std::move(decoded);
    return kLoadOk;
}

std::unique_ptr<mwkSurface> mwkLoadSurface(const char* fileName) {
    if (!fileName || !fileName[0]) return EmptySurface(false);
    const bool png = mwkIsPngName(fileName);
    // The path comes in a shared buffer that the next path request overwrites.
    const char* shared = ImagePath(fileName);
    const std::string path = shared ? shared : "";
    std::vector<uint8_t> bytes;
    uint32_t result = kLoadBitmapNotFound;
    std::unique_ptr<mwkSurface> surface;
    plat::FileError error;
    if (!path.empty() && plat::ReadWholeFile(path, kMaxPictureFileBytes, bytes, &error))
        result = mwkDecodePicture(bytes.data(), bytes.size(), png, &surface);
    else if (error.TooLarge())
        result = kLoadOutOfMemory;
    if (!surface) surface = EmptySurface(png);

    mwkLog* log = GetLog();
    LogMessage(log, " Loading Graphic -> %s", fileName);
    switch (result) {
    case kLoadOk:
        LogMessage(log, " - Success!\n");
        break;
    case kLoadBitmapNotFound:
        LogMessage(log, "  - Error: BITMAPNOTFOUND: The specified bitmap could not be found");
        break;
    case kLoadInvalidBitmap:
        LogMessage(log, "  - Error: INVALIDBITMAP: The bitmap file could not be parsed.");
        break;
    default:
        LogMessage(log, "  - Error: %x", result);
        break;
    }
    if (result != kLoadOk) LogMessage(log, " ");
    return surface;
}

bool FileExistsInImages(const char* fileName) {
    const char* path = ImagePath(fileName ? fileName : "");
    return path && path[0] && plat::CanOpenForReading(path);
}
