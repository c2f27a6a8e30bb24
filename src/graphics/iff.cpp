#include "graphics/iff.h"

#include <strings.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/whole_file.h"

namespace {

constexpr int kRunSlack = 128;  // a ByteRun1 run may end up to 128 bytes past the count asked for
constexpr int kChunkSearchEnd = 15950;

// The bytes of a picture file, read front to back, remembering whether
// they ran out. Past the end every byte reads as 0.
struct IffFile {
    const u8* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;
    bool ended = false;

    std::size_t Left() const { return size - at; }
    int Next() {
        if (at >= size) {
            ended = true;
            return 0;
        }
        return data[at++];
    }
    void Read(u8* dest, int count) {
        const std::size_t want = static_cast<std::size_t>(count);
        const std::size_t got = want < Left() ? want : Left();
        if (got) std::memcpy(dest, data + at, got);
        at += got;
        if (got < want) {
            std::memset(dest + got, 0, want - got);
            ended = true;
        }
    }
};

// Jumps from one place holding the tag's first letter to the next: a
// four-byte compare at each of the 16 000 places took longer than
// reading the rest of a small picture.
int FindIffChunk(const u8* data, const char tag[4]) {
    const u8* const end = data + kChunkSearchEnd + 1;
    for (const u8* at = data; at < end; at++) {
        at = static_cast<const u8*>(std::memchr(at, tag[0], static_cast<std::size_t>(end - at)));
        if (!at) return -1;
        if (std::memcmp(at, tag, 4) == 0) return static_cast<int>(at - data);
    }
    return -1;
}

int BigEndian16(const u8* p) { return p[0] << 8 | p[1]; }

// Runs are copied in whole chunks, so a run may write up to a chunk less
// one byte past its end (and past the slack above); the work areas leave
// room for that, and later runs or rows write over it.
constexpr int kChunk = 16;
constexpr int kWorkSlack = kRunSlack + kChunk;

// A run of a level picture is five or six bytes: what a run costs is the
// loop, not the copy. This one reads without looking for the file's end,
// so the caller makes sure the file holds every byte it may read: at most
// two for every byte written (a one-byte literal takes two), and the last
// run read in whole chunks.
void UnpackByteRun1Unchecked(u8* dest, IffFile& in, int count) {
    const u8* src = in.data + in.at;
    int done = 0;
    while (done < count) {
        const int n = static_cast<i8>(*src++);
        if (n >= 0) {
            const int length = n + 1;
            for (int i = 0; i < length; i += kChunk) std::memcpy(dest + done + i, src + i, kChunk);
            src += length;
            done += length;
        } else {
            const int length = 1 - n;
            const u64 fill = *src++ * 0x0101010101010101ull;
            for (int i = 0; i < length; i += kChunk) {
                std::memcpy(dest + done + i, &fill, sizeof fill);
                std::memcpy(dest + done + i + sizeof fill, &fill, sizeof fill);
            }
            done += length;
        }
    }
    in.at = static_cast<std::size_t>(src - in.data);
}

// Fills `dest` with at least `count` unpacked bytes; the last run is not
// cut, so up to kRunSlack more bytes may land after them.
void UnpackByteRun1(u8* dest, IffFile& in, int count) {
    if (in.Left() >= 2 * static_cast<std::size_t>(count + kRunSlack) + kChunk) {
        UnpackByteRun1Unchecked(dest, in, count);
        return;
    }
    // Near the end of the file every byte is counted.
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

// The code for a picture file that could not be read.
int ReadFailure(FileReadResult result) {
    switch (result) {
        case FILE_READ_FOLDER:
        case FILE_READ_NOT_REGULAR: return IFF_NOT_A_FILE;
        case FILE_READ_TOO_BIG: return IFF_FILE_TOO_BIG;
        default: return IFF_CANNOT_OPEN;
    }
}

// The kind the name gives: the four characters from the first dot of the
// file's own name are ".LBM" or ".BBM" in any letter case; else 0.
u32 IffNameKind(const char* name) {
    const char* slash = std::strrchr(name, '/');
    const char* dot = std::strchr(slash ? slash + 1 : name, '.');
    if (!dot) return 0;
    if (strncasecmp(dot, ".LBM", 4) == 0) return IFF_KIND_LBM;
    if (strncasecmp(dot, ".BBM", 4) == 0) return IFF_KIND_BBM;
    return 0;
}

int ReadIffHeader(IffImage* image, const IffFile& file) {
    for (char* c = image->name; *c; c++) *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));

    const u32 kind = IffNameKind(image->name);
    if (!kind) return IFF_ILLEGAL_NAME;

    image->flags &= ~(IFF_FLAG_MASKING | 0x2u | IFF_FLAG_COMPRESSED | 0xFF0u);
    image->flags |= kind << IFF_KIND_SHIFT;
    image->body_offset = 0;

    // Zeros past the searched area: a palette or header found near its end
    // reads them instead of bytes from beyond the buffer. A file shorter
    // than the searched area simply leaves zeros.
    static u8 header[IFF_HEADER_BYTES + 768];
    std::memset(header, 0, sizeof header);
    if (file.size) std::memcpy(header, file.data, file.size < IFF_HEADER_BYTES ? file.size : IFF_HEADER_BYTES);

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
int FitsWorkAreas(const IffImage* image) {
    if (FormOf(image) == IFF_FORM_PBM) return ((image->width + 1) & ~1) <= IFF_ROW_BYTES ? IFF_OK : IFF_BAD_WIDTH;

    // With no planes there is nothing to read, whatever size is claimed.
    if (image->planes == 0) return IFF_NO_PLANES;
    const int plane_bytes = (image->width + 15) / 16 * 2;
    const int file_planes = FilePlanes(image);
    // An .LBM keeps its ninth buffer for the mask; a brush may use all nine.
    const int most = KindOf(image) == IFF_KIND_LBM ? IFF_PLANE_BUFFERS - 1 : IFF_PLANE_BUFFERS;
    if (file_planes > most) return IFF_ILLEGAL_NAME;
    if (plane_bytes > IFF_PLANE_ROW_BYTES || plane_bytes * file_planes > IFF_ROW_BYTES) return IFF_BAD_WIDTH;
    return IFF_OK;
}

// Then the size: no picture the game uses comes near the cap, and a
// damaged header claiming more is refused before anything is allocated.
int CheckSize(const IffImage* image) {
    if (image->height <= 0) return IFF_BAD_HEIGHT;
    if (image->width <= 0) return IFF_BAD_WIDTH;
    const int fits = FitsWorkAreas(image);
    if (fits != IFF_OK) return fits;
    if (static_cast<i64>(image->width) * image->height > IFF_MAX_PIXELS) return IFF_TOO_LARGE;
    return IFF_OK;
}

// The fewest bytes one row takes in the file: raw rows as they are, a
// packed row at least two bytes for every run of up to 129.
std::size_t LeastRowBytes(int count, bool compressed) {
    return compressed ? static_cast<std::size_t>((count + 128) / 129 * 2) : static_cast<std::size_t>(count);
}

// The BODY must start inside the file and leave room for every row, so a
// damaged header never makes us allocate for rows the file cannot hold.
int CheckBody(const IffImage* image, const IffFile& in) {
    if (in.size < static_cast<std::size_t>(image->body_offset)) return IFF_SEEK_ERROR;
    std::size_t per_row;
    if (FormOf(image) == IFF_FORM_PBM) {
        per_row = LeastRowBytes((image->width + 1) & ~1, Compressed(image));
    } else {
        const int plane_bytes = (image->width + 15) / 16 * 2;
        per_row = LeastRowBytes(plane_bytes, Compressed(image)) * static_cast<std::size_t>(FilePlanes(image));
    }
    const std::size_t body_bytes = in.size - static_cast<std::size_t>(image->body_offset);
    return body_bytes / per_row < static_cast<std::size_t>(image->height) ? IFF_TRUNCATED : IFF_OK;
}

// Where the rows go: into the image's pixels, or one by one to a taker.
struct RowSink {
    IffImage* image;
    IffRowTaker take;
    void* context;

    u8* Row(int y, u8* scratch) const {
        return take ? scratch : image->pixels + static_cast<std::ptrdiff_t>(y) * image->stride;
    }
    void Done(int y, const u8* row) const {
        if (take) take(context, y, row);
    }
};

int ReadPbmBody(const RowSink& sink, IffFile& in) {
    static u8 row[IFF_ROW_BYTES + kWorkSlack];
    IffImage* image = sink.image;
    const int row_bytes = (image->width + 1) & ~1;
    for (int y = 0; y < image->height; y++) {
        ReadRow(row, in, row_bytes, Compressed(image));
        if (in.ended) return IFF_TRUNCATED;
        if (sink.take)
            sink.Done(y, row);
        else
            std::memcpy(sink.Row(y, row), row, static_cast<std::size_t>(image->width));
    }
    return IFF_OK;
}

// Each file row holds `file_planes` plane rows; the first `planes` of them
// are the colour bits, lowest first. A mask plane is read and ignored.
int ReadIlbmBody(const RowSink& sink, IffFile& in) {
    static u8 work[IFF_ROW_BYTES + kWorkSlack];
    static u8 scratch[IFF_PLANE_ROW_BYTES * 8];  // a pixel for each bit of a plane row
    IffImage* image = sink.image;
    const int plane_bytes = (image->width + 15) / 16 * 2;
    const int file_planes = FilePlanes(image);
    for (int y = 0; y < image->height; y++) {
        for (int p = 0; p < file_planes; p++) ReadRow(work + p * plane_bytes, in, plane_bytes, Compressed(image));
        if (in.ended) return IFF_TRUNCATED;
        u8* out = sink.Row(y, scratch);
        for (int x = 0; x < image->width; x++) {
            const int byte = x >> 3;
            const int shift = 7 - (x & 7);
            unsigned pixel = 0;
            for (int p = 0; p < image->planes; p++) pixel |= ((work[p * plane_bytes + byte] >> shift) & 1u) << p;
            out[x] = static_cast<u8>(pixel);
        }
        sink.Done(y, out);
    }
    return IFF_OK;
}

int ReadBody(const RowSink& sink, IffFile& in) {
    in.at = static_cast<std::size_t>(sink.image->body_offset);
    return FormOf(sink.image) == IFF_FORM_PBM ? ReadPbmBody(sink, in) : ReadIlbmBody(sink, in);
}

// Header, checks, then the body into the pixels (allocated here) or to
// the sink's taker.
int ReadPicture(const RowSink& sink, const char* file_name, const u8* data, std::size_t size) {
    IffImage* image = sink.image;
    if (file_name) {
        std::strncpy(image->name, file_name, sizeof image->name - 1);
        image->name[sizeof image->name - 1] = 0;
    }
    IffFile in{data, size};
    int code = ReadIffHeader(image, in);
    if (code != IFF_OK) return code;
    code = CheckSize(image);
    if (code != IFF_OK) return code;
    code = CheckBody(image, in);
    if (code != IFF_OK) return code;

    std::free(image->pixels);
    image->pixels = nullptr;
    if (!sink.take) {
        const std::size_t row_bytes = (static_cast<std::size_t>(image->stride) + 15) & ~static_cast<std::size_t>(15);
        image->pixels = static_cast<u8*>(std::malloc(row_bytes * static_cast<std::size_t>(image->height)));
        if (!image->pixels) return IFF_NO_MEMORY;
    }
    return ReadBody(sink, in);
}

// The name as LoadIffImage and ReadIffRows open it: the record keeps it in
// capitals, the file is opened under the name as given, since our file
// names are case-sensitive. The name is checked before the file is read.
int ReadPictureFile(const RowSink& sink, const char* file_name) {
    IffImage* image = sink.image;
    if (file_name) {
        std::strncpy(image->name, file_name, sizeof image->name - 1);
        image->name[sizeof image->name - 1] = 0;
    }
    char open_name[sizeof image->name];
    std::memcpy(open_name, image->name, sizeof open_name);
    if (!IffNameKind(open_name)) return IFF_ILLEGAL_NAME;

    // The whole file at once, so a level loads without a library call per
    // run of pixels.
    MappedFile file;
    const FileReadResult read = MapDataFile(open_name, IFF_MAX_FILE_BYTES, &file);
    const int code = read == FILE_READ_OK ? ReadPicture(sink, open_name, file.bytes, file.size) : ReadFailure(read);
    UnmapFile(&file);
    return code;
}

}  // namespace

int LoadIffImageFromMemory(IffImage* image, const char* file_name, const u8* data, std::size_t size) {
    return ReadPicture(RowSink{image, nullptr, nullptr}, file_name, data, size);
}

int LoadIffImage(IffImage* image, const char* file_name) {
    return ReadPictureFile(RowSink{image, nullptr, nullptr}, file_name);
}

int ReadIffRows(IffImage* image, const char* file_name, IffRowTaker take, void* context) {
    return ReadPictureFile(RowSink{image, take, context}, file_name);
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
        case IFF_TOO_LARGE: return "Bitmap is larger than the game can use";
        case IFF_NO_PLANES: return "Bitmap file has no bit planes";
        case IFF_NOT_A_FILE: return "Not a file (a folder or a device)";
        case IFF_FILE_TOO_BIG: return "File is longer than any picture the game can use";
        default: return "Unknown error";
    }
}
