#include "graphics/iff.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/paths.h"

namespace {

constexpr int kRunSlack = 128;  // a ByteRun1 run may end up to 128 bytes past the count asked for
constexpr int kChunkSearchEnd = 15950;

// The file a picture is read from, remembering whether it ran out.
struct IffFile {
    FILE* file = nullptr;
    bool ended = false;

    int Next() {
        const int c = std::getc(file);
        if (c == EOF) ended = true;
        return c == EOF ? 0 : c;
    }
    void Read(u8* dest, int count) {
        const std::size_t got = std::fread(dest, 1, static_cast<std::size_t>(count), file);
        if (got < static_cast<std::size_t>(count)) {
            std::memset(dest + got, 0, static_cast<std::size_t>(count) - got);
            ended = true;
        }
    }
};

int FindIffChunk(const u8* data, const char tag[4]) {
    for (int at = 0; at <= kChunkSearchEnd; at++)
        if (std::memcmp(data + at, tag, 4) == 0) return at;
    return -1;
}

int BigEndian16(const u8* p) { return p[0] << 8 | p[1]; }

// Fills `dest` with at least `count` unpacked bytes; the last run is not
// cut, so up to kRunSlack more bytes may land after them.
void UnpackByteRun1(u8* dest, IffFile& in, int count) {
    int done = 0;
    while (done < count && !in.ended) {
        const int n = static_cast<i8>(in.Next());
        if (n >= 0) {
            in.Read(dest + done, n + 1);
            done += n + 1;
        } else {
            const u8 value = static_cast<u8>(in.Next());
            std::memset(dest + done, value, static_cast<std::size_t>(1 - n));
            done += 1 - n;
        }
    }
}

void ReadRow(u8* dest, IffFile& in, int count, bool compressed) {
    if (compressed)
        UnpackByteRun1(dest, in, count);
    else
        in.Read(dest, count);
}

u32 FormOf(const IffImage* image) { return image->flags >> IFF_FORM_SHIFT & 0xF; }
u32 KindOf(const IffImage* image) { return image->flags >> IFF_KIND_SHIFT & 0xF; }
bool Compressed(const IffImage* image) { return image->flags & IFF_FLAG_COMPRESSED; }

// Plane rows per picture row in the file: an .LBM adds its mask plane, a
// brush (.BBM) holds exactly `planes`.
int FilePlanes(const IffImage* image) {
    const bool mask = KindOf(image) == IFF_KIND_LBM && (image->flags & IFF_FLAG_MASKING);
    return image->planes + (mask ? 1 : 0);
}

// Opens the picture: a plain name in the data folder whatever its letter
// case, a name with a folder as it stands.
FILE* OpenPicture(const char* name) {
    if (std::strchr(name, '/')) return std::fopen(name, "rb");
    char path[4096];
    if (!FindDataFile(name, path, sizeof path)) return nullptr;
    return std::fopen(path, "rb");
}

long FileSize(FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return -1;
    const long size = std::ftell(f);
    std::rewind(f);
    return size;
}

int ReadIffHeader(IffImage* image, const char* open_name) {
    for (char* c = image->name; *c; c++) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));

    const char* slash = std::strrchr(image->name, '/');
    const char* dot = std::strchr(slash ? slash + 1 : image->name, '.');
    if (!dot) return IFF_ILLEGAL_NAME;
    u32 kind;
    if (std::strncmp(dot, ".LBM", 4) == 0)
        kind = IFF_KIND_LBM;
    else if (std::strncmp(dot, ".BBM", 4) == 0)
        kind = IFF_KIND_BBM;
    else
        return IFF_ILLEGAL_NAME;

    image->flags &= ~(IFF_FLAG_MASKING | 0x2u | IFF_FLAG_COMPRESSED | 0xFF0u);
    image->flags |= kind << IFF_KIND_SHIFT;
    image->body_offset = 0;

    FILE* f = OpenPicture(open_name);
    if (!f) return IFF_CANNOT_OPEN;
    // Zeros past the searched area: a palette or header found near its end
    // reads them instead of bytes from beyond the buffer.
    static u8 header[IFF_HEADER_BYTES + 768];
    std::memset(header, 0, sizeof header);
    // A file shorter than the searched area simply leaves zeros.
    (void)std::fread(header, 1, IFF_HEADER_BYTES, f);
    std::fclose(f);

    const int bmhd = FindIffChunk(header, "BMHD");
    if (bmhd < 0) return IFF_NO_BMHD;
    image->bmhd_offset = static_cast<i16>(bmhd + 8);
    const int body = FindIffChunk(header, "BODY");
    if (body < 0) return IFF_NO_BODY;
    image->body_offset = static_cast<i16>(body + 8);
    const int cmap = FindIffChunk(header, "CMAP");
    if (cmap >= 0) {
        image->cmap_offset = static_cast<i16>(cmap + 8);
        // The whole palette is taken whatever the chunk says its length is.
        std::memcpy(image->palette, header + cmap + 8, 768);
    } else {
        image->cmap_offset = -1;
    }

    const u32 form = std::memcmp(header + 8, "ILBM", 4) == 0 ? IFF_FORM_ILBM : IFF_FORM_PBM;
    image->flags |= form << IFF_FORM_SHIFT;

    const u8* bmhd_data = header + image->bmhd_offset;
    image->width = BigEndian16(bmhd_data);
    image->height = BigEndian16(bmhd_data + 2);
    image->planes = bmhd_data[8];
    if (bmhd_data[9]) image->flags |= IFF_FLAG_MASKING;
    if (bmhd_data[10]) image->flags |= IFF_FLAG_COMPRESSED;
    image->stride = (image->width + 3) & ~3;
    if (image->stride < 8) image->stride = 8;
    return IFF_OK;
}

// The work areas are fixed; a picture too wide for them is refused before
// anything is read.
int CheckSize(const IffImage* image) {
    if (image->height <= 0) return IFF_BAD_HEIGHT;
    if (image->width <= 0) return IFF_BAD_WIDTH;
    if (FormOf(image) == IFF_FORM_PBM) return ((image->width + 1) & ~1) <= IFF_ROW_BYTES ? IFF_OK : IFF_BAD_WIDTH;

    const int plane_bytes = (image->width + 15) / 16 * 2;
    const int file_planes = FilePlanes(image);
    // An .LBM keeps its ninth buffer for the mask; a brush may use all nine.
    const int most = KindOf(image) == IFF_KIND_LBM ? IFF_PLANE_BUFFERS - 1 : IFF_PLANE_BUFFERS;
    if (file_planes > most) return IFF_ILLEGAL_NAME;
    if (plane_bytes > IFF_PLANE_ROW_BYTES || plane_bytes * file_planes > IFF_ROW_BYTES) return IFF_BAD_WIDTH;
    return IFF_OK;
}

// The BODY must start inside the file.
int SeekBody(const IffImage* image, IffFile& in) {
    const long size = FileSize(in.file);
    if (size < image->body_offset || std::fseek(in.file, image->body_offset, SEEK_SET) != 0) return IFF_SEEK_ERROR;
    return IFF_OK;
}

u8* PixelRow(IffImage* image, int y) { return image->pixels + static_cast<std::ptrdiff_t>(y) * image->stride; }

int ReadPbmBody(IffImage* image, IffFile& in) {
    static u8 row[IFF_ROW_BYTES + kRunSlack];
    const int row_bytes = (image->width + 1) & ~1;
    for (int y = 0; y < image->height; y++) {
        ReadRow(row, in, row_bytes, Compressed(image));
        if (in.ended) return IFF_TRUNCATED;
        std::memcpy(PixelRow(image, y), row, static_cast<std::size_t>(image->width));
    }
    return IFF_OK;
}

// Each file row holds `file_planes` plane rows; the first `planes` of them
// are the colour bits, lowest first. A mask plane is read and ignored.
int ReadIlbmBody(IffImage* image, IffFile& in) {
    static u8 work[IFF_ROW_BYTES + kRunSlack];
    const int plane_bytes = (image->width + 15) / 16 * 2;
    const int file_planes = FilePlanes(image);
    for (int y = 0; y < image->height; y++) {
        for (int p = 0; p < file_planes; p++) ReadRow(work + p * plane_bytes, in, plane_bytes, Compressed(image));
        if (in.ended) return IFF_TRUNCATED;
        u8* out = PixelRow(image, y);
        for (int x = 0; x < image->width; x++) {
            const int byte = x >> 3;
            const int shift = 7 - (x & 7);
            unsigned pixel = 0;
            for (int p = 0; p < image->planes; p++) pixel |= ((work[p * plane_bytes + byte] >> shift) & 1u) << p;
            out[x] = static_cast<u8>(pixel);
        }
    }
    return IFF_OK;
}

int ReadBody(IffImage* image, const char* open_name) {
    IffFile in;
    in.file = OpenPicture(open_name);
    if (!in.file) return IFF_CANNOT_OPEN;
    int code = SeekBody(image, in);
    if (code == IFF_OK) code = FormOf(image) == IFF_FORM_PBM ? ReadPbmBody(image, in) : ReadIlbmBody(image, in);
    std::fclose(in.file);
    return code;
}

}  // namespace

int LoadIffImage(IffImage* image, const char* file_name) {
    if (file_name) {
        std::strncpy(image->name, file_name, sizeof image->name - 1);
        image->name[sizeof image->name - 1] = 0;
    }
    // The record keeps the name in capitals; the file is opened under the
    // name as given, since our file names are case-sensitive.
    char open_name[sizeof image->name];
    std::memcpy(open_name, image->name, sizeof open_name);

    int code = ReadIffHeader(image, open_name);
    if (code != IFF_OK) return code;
    code = CheckSize(image);
    if (code != IFF_OK) return code;

    std::free(image->pixels);
    const std::size_t row_bytes = (static_cast<std::size_t>(image->stride) + 15) & ~static_cast<std::size_t>(15);
    image->pixels = static_cast<u8*>(std::malloc(row_bytes * static_cast<std::size_t>(image->height)));
    if (!image->pixels) return IFF_NO_MEMORY;

    return ReadBody(image, open_name);
}

void FreeIffImage(IffImage* image) {
    std::free(image->pixels);
    std::memset(image, 0, sizeof *image);
}

const char* IffErrorText(int code) {
    switch (code) {
        case IFF_OK: return "Operation performed successfully";
        case IFF_ILLEGAL_NAME: return "Illegal filename";
        case IFF_NO_MEMORY: return "Low memory - cannot allocate";
        case IFF_CANNOT_OPEN: return "Cannot open file";
        case IFF_NO_BMHD: return "IFF file has no BMHD chunk";
        case IFF_NO_BODY: return "IFF file has no BODY chunk";
        case IFF_BAD_WIDTH: return "Bitmap file has invalid width";
        case IFF_BAD_HEIGHT: return "Bitmap file has invalid height";
        case IFF_SEEK_ERROR: return "File seek error";
        case IFF_TRUNCATED: return "IFF file is truncated";
        default: return "Unknown error";
    }
}
