/*
 * Writes and reads 8-bit palette pictures through libpng. The two public functions open the file,
 * own the message string and report the outcome; the encoder and decoder beneath them do the
 * libpng calls. That string is handed to libpng as its error pointer, so a failure deep inside the
 * library stores its text there and jumps back to the setjmp of the running encoder or decoder,
 * which frees the libpng structs and returns false.
 */
#include "platform/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Closes the file on every way out of the public functions. unique_ptr does not call it for null,
// so a failed fopen is fine.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// libpng requires that an error handler never returns. The text is copied first because the jump
// abandons the frames that raised the error.
void OnPngError(png_structp png, png_const_charp message) {
    *static_cast<std::string*>(png_get_error_ptr(png)) = message;
    std::longjmp(png_jmpbuf(png), 1);
}

// Left empty to replace libpng's default handler, which prints warnings to stderr.
void OnPngWarning(png_structp, png_const_charp) {}

// The libpng parts live in their own frames: a libpng error longjmps back to
// setjmp, so nothing here may be modified after it or need a destructor.
bool EncodePng(FILE* file, int width, int height, const u8* pixels, int pitch, const png_color* colours,
               std::string& error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failed creations, since info stays null when png is null; the destroy call
    // accepts a null struct.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours, 256);
    png_write_info(png, info);
    // Rows start `pitch` bytes apart, which may be more than `width`: with pitch 640, row 3 starts
    // at byte 1920. The wider type keeps the product from overflowing int.
    for (int y = 0; y < height; y++) png_write_row(png, pixels + static_cast<std::ptrdiff_t>(y) * pitch);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool DecodePng(FILE* file, const char* path, Png8& result, std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, OnPngError, OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = std::string(path) + " is not an 8-bit palette picture";
        return false;
    }
    // Spreads 1, 2 and 4-bit pixels to one byte each, so a 10-pixel row stored in 5 bytes at 4
    // bits fills 10 bytes, which the width by height buffer relies on. It must be asked for before
    // png_read_update_info.
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    png_read_update_info(png, info);

    result.width = static_cast<int>(png_get_image_width(png, info));
    result.height = static_cast<int>(png_get_image_height(png, info));
    result.pixels.resize(static_cast<std::size_t>(result.width) * static_cast<std::size_t>(result.height));
    png_colorp colours = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &colours, &count)) {
        // A palette may hold fewer than 256 colours; the entries past `count` are left as they
        // were. Colour 2 lands in bytes 6 to 8.
        for (int i = 0; i < count && i < 256; i++) {
            result.palette[i * 3] = colours[i].red;
            result.palette[i * 3 + 1] = colours[i].green;
            result.palette[i * 3 + 2] = colours[i].blue;
        }
    }
    for (int y = 0; y < result.height; y++)
        png_read_row(png, result.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(result.width),
                     nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool WritePng8(const char* path, int width, int height, const u8* pixels, int pitch,
               const u8 palette[768], std::string* error) {
    std::string message;
    bool ok = false;
    // Checked before fopen, because opening for writing would already empty an existing file.
    if (width <= 0 || height <= 0) {
        message = "empty picture";
    } else if (FilePtr file(std::fopen(path, "wb")); !file) {
        message = std::string("cannot create ") + path + ": " + std::strerror(errno);
    } else {
        png_color colours[256];
        for (int i = 0; i < 256; i++) colours[i] = {palette[i * 3], palette[i * 3 + 1], palette[i * 3 + 2]};
        ok = EncodePng(file.get(), width, height, pixels, pitch, colours, message);
    }
    if (!ok && error) *error = message;
    return ok;
}

bool ReadPng8(const char* path, Png8* out, std::string* error) {
    std::string message;
    Png8 result;
    bool ok = false;
    if (FilePtr file(std::fopen(path, "rb")); !file)
        message = std::string("cannot open ") + path + ": " + std::strerror(errno);
    else
        ok = DecodePng(file.get(), path, result, message);
    // The picture is decoded into a local and moved out only on success, so a failed read leaves
    // `*out` untouched. `error` may be null and is written only on failure.
    if (ok)
        *out = std::move(result);
    else if (error)
        *error = message;
    return ok;
}
