/*
 * A command-line tool that inspects the game's IFF pictures, converts them to and from PNG, draws
 * their collision lists and enlarges PNGs. RunLbmTool picks the command by its name and argument
 * count and passes the output streams on. Commands that read an IFF go through Load and must free
 * the image it fills; those that read a PNG use ReadPng8. They return 0 on success, 1 when a file
 * can't be read, used or written, and 2 for bad usage.
 */
#include "lbmtool.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "collision_lines.h"
#include "common/iff_write.h"
#include "common/palette.h"
#include "graphics/iff.h"
#include "platform/number_text.h"
#include "platform/png_file.h"

namespace {

constexpr const char* kUsage =
    "usage: lbmtool info FILE\n"
    "       lbmtool png FILE OUT.png\n"
    "       lbmtool lbm IN.png OUT.lbm\n"
    "       lbmtool lines FILE OUT.png\n"
    "       lbmtool scale N IN.png OUT.png\n";

// The reader takes a bare name as a data-folder file; a path given on the
// command line always means that path.
std::string AsPath(const char* name) {
    // So "pic.lbm" becomes "./pic.lbm", while "art/pic.lbm" is passed on unchanged.
    return std::strchr(name, '/') ? std::string(name) : std::string("./") + name;
}

// On success the caller owns the image and has to call FreeIffImage. On failure it is already
// freed and the message printed, so the caller just returns.
bool Load(const char* name, IffImage* image, std::FILE* err) {
    *image = IffImage{};
    int code = LoadIffImage(image, AsPath(name).c_str());
    if (code == IFF_OK) return true;
    std::fprintf(err, "lbmtool: %s: %s\n", name, IffErrorText(code));
    FreeIffImage(image);
    return false;
}

int Info(const char* name, std::FILE* out, std::FILE* err) {
    IffImage image;
    if (!Load(name, &image, err)) return 1;
    // The form is packed into four bits of the flags and has to be shifted down before it is
    // compared.
    u32 form = (image.flags >> IFF_FORM_SHIFT) & 0xF;
    std::fprintf(out, "%s\n", name);
    std::fprintf(out, "  form         %s\n", form == IFF_FORM_ILBM ? "ILBM (bit planes)" : "PBM (one byte a pixel)");
    std::fprintf(out, "  size         %d x %d\n", image.width, image.height);
    std::fprintf(out, "  planes       %d\n", image.planes);
    std::fprintf(out, "  compression  %s\n", (image.flags & IFF_FLAG_COMPRESSED) ? "ByteRun1" : "none");
    std::fprintf(out, "  masking      %s\n", (image.flags & IFF_FLAG_MASKING) ? "yes" : "no");
    std::fprintf(out, "  BMHD at      %d\n", image.bmhd_offset);
    // A negative offset marks a picture without a colour map.
    if (image.cmap_offset >= 0) std::fprintf(out, "  CMAP at      %d\n", image.cmap_offset);
    else std::fprintf(out, "  CMAP         none\n");
    std::fprintf(out, "  BODY at      %d\n", image.body_offset);
    FreeIffImage(&image);
    return 0;
}

int ToPng(const char* name, const char* png, std::FILE* err) {
    IffImage image;
    if (!Load(name, &image, err)) return 1;
    std::string error;
    // The result is kept so that the image is freed on both outcomes before the message is
    // printed.
    bool ok = WritePng8(png, image.width, image.height, image.pixels, image.stride, image.palette, &error);
    FreeIffImage(&image);
    if (!ok) std::fprintf(err, "lbmtool: %s\n", error.c_str());
    return ok ? 0 : 1;
}

bool EndsWithLbm(const char* name) {
    size_t n = std::strlen(name);
    if (n < 4) return false;
    const char* ext = name + n - 4;
    // Setting bit 0x20 turns an ASCII capital into its small letter ('L' 0x4C becomes 0x6C), so
    // .LBM and .Lbm pass too. The dot is compared as it is.
    return ext[0] == '.' && (ext[1] | 0x20) == 'l' && (ext[2] | 0x20) == 'b' && (ext[3] | 0x20) == 'm';
}

int FromPng(const char* png, const char* name, std::FILE* err) {
    // The name is checked before the PNG is opened, so a bad one costs no work and leaves no file.
    if (!EndsWithLbm(name)) {
        std::fprintf(err, "lbmtool: %s: the game reads only names ending in .lbm\n", name);
        return 1;
    }
    Png8 image;
    std::string error;
    if (!ReadPng8(png, &image, &error)) {
        std::fprintf(err, "lbmtool: %s\n", error.c_str());
        return 1;
    }
    if (image.width > IFF_ROW_BYTES) {
        std::fprintf(err, "lbmtool: %s: %d pixels wide; the game reads rows of at most %d\n", png, image.width, IFF_ROW_BYTES);
        return 1;
    }
    // This only points into `image`, which must therefore stay alive until the file is written.
    // The plane and mask settings keep their defaults because they apply to ILBM alone.
    IffPicture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels = image.pixels.data();
    picture.pitch = image.width;
    picture.palette = image.palette;
    if (!WriteIffFile(name, picture, IffForm::Pbm, IffPacking::ByteRun1, &error)) {
        std::fprintf(err, "lbmtool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

// Each list value drawn over both columns (or rows) the list stands for.
int Lines(const char* name, const char* png, std::FILE* out, std::FILE* err) {
    IffImage image;
    if (!Load(name, &image, err)) return 1;
    const int w = image.width, h = image.height;
    std::vector<u8> packed(static_cast<size_t>(w) * h);
    // Rows in the loaded image are `stride` bytes apart, but ReadLineLists is given only a width
    // and height, so the rows are first copied together without gaps.
    for (int y = 0; y < h; ++y) std::memcpy(&packed[static_cast<size_t>(y) * w], image.pixels + static_cast<size_t>(y) * image.stride, w);
    FreeIffImage(&image);
    LineLists lists = ReadLineLists(packed.data(), w, h);
    std::vector<u8> picture(packed.size(), pal::kBlack);
    // Points outside the picture are dropped. This also covers an odd width: with 5 columns, entry
    // 2 stands for columns 4 and 5, and only 4 exists.
    auto put = [&](int x, int y, u8 c) {
        if (x >= 0 && y >= 0 && x < w && y < h) picture[static_cast<size_t>(y) * w + x] = c;
    };
    size_t floors = 0, ceilings = 0, walls = 0;
    // Entry k stands for columns 2k and 2k + 1, so entry 10 is drawn at 20 and 21. The ceilings
    // share this index, which relies on both lists having the same number of entries.
    for (size_t k = 0; k < lists.floors.size(); ++k) {
        int x = static_cast<int>(k) * 2;
        for (u16 v : lists.floors[k]) {
            // A floor value carries its row and its flags in one number, so the flags are masked
            // off before plotting. The low flag is tested first and decides the colour if both are
            // set.
            u8 c = (v & kLowFlag) ? pal::kBlue.Lightest() : (v & kHeavyFlag) ? pal::kPurple.Lightest() : pal::kGreen.Lightest();
            put(x, v & kValueMask, c);
            put(x + 1, v & kValueMask, c);
            ++floors;
        }
        for (u16 v : lists.ceilings[k]) {
            put(x, v, pal::kRed.Lightest());
            put(x + 1, v, pal::kRed.Lightest());
            ++ceilings;
        }
    }
    // Walls are the other way round: the entry gives a pair of rows and the value gives the
    // column.
    for (size_t k = 0; k < lists.walls.size(); ++k) {
        int y = static_cast<int>(k) * 2;
        for (u16 v : lists.walls[k]) {
            u8 c = (v & kDoorFlag) ? pal::kTextOrange : pal::kGold.Lightest();
            put(v & kValueMask, y, c);
            put(v & kValueMask, y + 1, c);
            ++walls;
        }
    }
    std::string error;
    // The lines were drawn in the game palette's indices, so that palette is saved with them and
    // not the one from the input picture.
    if (!WritePng8(png, w, h, picture.data(), w, pal::GamePalette().data(), &error)) {
        std::fprintf(err, "lbmtool: %s\n", error.c_str());
        return 1;
    }
    std::fprintf(out, "%s: %zu floor, %zu ceiling and %zu wall values\n", name, floors, ceilings, walls);
    return 0;
}

// Every pixel as an N x N block: crisp enlargements of the game's pictures.
int Scale(const char* factor, const char* in, const char* out, std::FILE* err) {
    const int n = LeadingInt(factor);
    // The upper limit keeps the output in bounds, as a factor of 16 already means 256 times the
    // pixels. A bad factor counts as wrong usage, hence 2.
    if (n < 1 || n > 16) {
        std::fprintf(err, "lbmtool: scale %s: give a whole factor from 1 to 16\n", factor);
        return 2;
    }
    Png8 image;
    std::string error;
    if (!ReadPng8(in, &image, &error)) {
        std::fprintf(err, "lbmtool: %s\n", error.c_str());
        return 1;
    }
    const int w = image.width * n, h = image.height * n;
    std::vector<u8> big(static_cast<size_t>(w) * h);
    // Dividing the output position by n finds its source pixel: with n = 3, columns 6 to 8 all
    // read source column 2. Indices are copied unblended, so the input's palette still fits.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            big[static_cast<size_t>(y) * w + x] = image.pixels[static_cast<size_t>(y / n) * image.width + x / n];
    if (!WritePng8(out, w, h, big.data(), w, image.palette, &error)) {
        std::fprintf(err, "lbmtool: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace

// argc includes the program and command names, so info with its one file needs 3. An unknown
// command or a wrong count falls through to the usage text.
int RunLbmTool(int argc, const char* const* argv, std::FILE* out, std::FILE* err) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "info" && argc == 3) return Info(argv[2], out, err);
    if (command == "png" && argc == 4) return ToPng(argv[2], argv[3], err);
    if (command == "lbm" && argc == 4) return FromPng(argv[2], argv[3], err);
    if (command == "lines" && argc == 4) return Lines(argv[2], argv[3], out, err);
    if (command == "scale" && argc == 5) return Scale(argv[2], argv[3], argv[4], err);
    std::fputs(kUsage, err);
    return 2;
}
