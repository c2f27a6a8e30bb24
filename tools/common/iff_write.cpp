/*
 * Encodes an 8-bit picture as an IFF file in memory and writes it to disk. EncodeIff collects the
 * form type and the BMHD, CMAP and BODY chunks in one buffer, then puts FORM and the length in
 * front, as the length is known only at the end. Body rows pass through PutRow one at a time, so
 * no packed run crosses from one row into the next. Numbers are stored high byte first.
 */
#include "common/iff_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/whole_file.h"

namespace {

void PutU16(std::vector<u8>& out, unsigned value) {
    out.push_back(static_cast<u8>(value >> 8));
    out.push_back(static_cast<u8>(value));
}

void PutU32(std::vector<u8>& out, u32 value) {
    PutU16(out, value >> 16);
    PutU16(out, value & 0xffff);
}

// Byte by byte: a range insert here trips a false overflow warning in GCC 12 release builds.
void PutTag(std::vector<u8>& out, const char tag[4]) {
    for (int i = 0; i < 4; i++) out.push_back(static_cast<u8>(tag[i]));
}

// Appends a chunk with its length and the pad byte that keeps chunks even.
void PutChunk(std::vector<u8>& out, const char tag[4], const std::vector<u8>& data) {
    PutTag(out, tag);
    // The length leaves out the pad byte: 5 bytes of data are stored as length 5 but take 6 bytes
    // after the header.
    PutU32(out, static_cast<u32>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() & 1) out.push_back(0);
}

void PutRow(std::vector<u8>& body, std::span<const u8> row, IffPacking packing) {
    if (packing == IffPacking::ByteRun1) {
        const std::vector<u8> packed = PackByteRun1(row);
        body.insert(body.end(), packed.begin(), packed.end());
    } else {
        body.insert(body.end(), row.begin(), row.end());
    }
}

std::vector<u8> PbmBody(const IffPicture& p, IffPacking packing) {
    // Rows are padded to an even length: a width of 5 gives 6 bytes. The extra byte stays 0,
    // because the copy below writes only `width` bytes.
    const int row_bytes = (p.width + 1) & ~1;
    std::vector<u8> row(static_cast<std::size_t>(row_bytes), 0);
    std::vector<u8> body;
    for (int y = 0; y < p.height; y++) {
        std::memcpy(row.data(), p.pixels + static_cast<std::ptrdiff_t>(y) * p.pitch, static_cast<std::size_t>(p.width));
        PutRow(body, row, packing);
    }
    return body;
}

std::vector<u8> IlbmBody(const IffPicture& p, IffPacking packing) {
    // Each plane row is a whole number of 16-bit words: a width of 20 needs two words, 4 bytes.
    const int plane_bytes = ((p.width + 15) / 16) * 2;
    std::vector<u8> plane(static_cast<std::size_t>(plane_bytes));
    std::vector<u8> body;
    for (int y = 0; y < p.height; y++) {
        const u8* src = p.pixels + static_cast<std::ptrdiff_t>(y) * p.pitch;
        // Every picture row is stored plane by plane, lowest colour bit first, with the mask plane
        // last if there is one.
        for (int bit = 0; bit < p.planes + (p.mask_plane ? 1 : 0); bit++) {
            // The mask plane marks every pixel that is not colour 0.
            const int mask = bit < p.planes ? 1 << bit : 0xFF;
            // The buffer is reused and bits are only ever set in it, so it must be cleared for
            // each plane.
            std::fill(plane.begin(), plane.end(), 0);
            // The leftmost pixel is the high bit: pixel 10 sets 0x20 in byte 1.
            for (int x = 0; x < p.width; x++)
                if (src[x] & mask) plane[static_cast<std::size_t>(x / 8)] |= static_cast<u8>(0x80 >> (x % 8));
            PutRow(body, plane, packing);
        }
    }
    return body;
}

// The header is 20 bytes, and the field order is fixed by the format. A PBM form is given 8 planes
// and no mask, whatever the picture says.
std::vector<u8> Bmhd(const IffPicture& p, IffForm form, IffPacking packing) {
    const bool ilbm = form == IffForm::Ilbm;
    std::vector<u8> bmhd;
    PutU16(bmhd, static_cast<unsigned>(p.width));
    PutU16(bmhd, static_cast<unsigned>(p.height));
    PutU16(bmhd, 0);  // x origin
    PutU16(bmhd, 0);  // y origin
    bmhd.push_back(static_cast<u8>(ilbm ? p.planes : 8));
    bmhd.push_back(ilbm && p.mask_plane ? 1 : 0);  // masking: 1 = a mask plane
    bmhd.push_back(packing == IffPacking::ByteRun1 ? 1 : 0);
    bmhd.push_back(0);  // pad
    PutU16(bmhd, 0);    // transparent colour
    bmhd.push_back(1);  // x aspect
    bmhd.push_back(1);  // y aspect
    PutU16(bmhd, static_cast<unsigned>(p.width));
    PutU16(bmhd, static_cast<unsigned>(p.height));
    return bmhd;
}

}  // namespace

// A control byte of 0 to 127 is followed by that many plus one literal bytes; a higher one repeats
// the next byte. The row 5 5 5 7 8 packs to 254 5, then 1 7 8. An empty row packs to nothing.
std::vector<u8> PackByteRun1(std::span<const u8> row) {
    std::vector<u8> out;
    std::size_t i = 0;
    const std::size_t n = row.size();
    while (i < n) {
        // Capped at 128, so the control byte runs from 255 for two down to 129, and the value 128
        // is not produced.
        std::size_t run = 1;
        while (i + run < n && run < 128 && row[i + run] == row[i]) run++;
        if (run >= 2) {
            out.push_back(static_cast<u8>(257 - run));  // -(run - 1) as a signed byte
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // Literal run: stop before a repeat of two or more starts.
        std::size_t start = i;
        // Ends up at least 1, since a run of one means the next byte differs or there is none;
        // `len - 1` below therefore cannot wrap.
        std::size_t len = 0;
        while (i < n && len < 128) {
            if (i + 1 < n && row[i + 1] == row[i]) break;
            i++;
            len++;
        }
        out.push_back(static_cast<u8>(len - 1));
        out.insert(out.end(), row.begin() + static_cast<std::ptrdiff_t>(start),
                   row.begin() + static_cast<std::ptrdiff_t>(start + len));
    }
    return out;
}

std::vector<u8> EncodeIff(const IffPicture& p, IffForm form, IffPacking packing) {
    std::vector<u8> inner;
    PutTag(inner, form == IffForm::Pbm ? "PBM " : "ILBM");
    PutChunk(inner, "BMHD", Bmhd(p, form, packing));
    PutChunk(inner, "CMAP", std::vector<u8>(p.palette, p.palette + 768));
    PutChunk(inner, "BODY", form == IffForm::Pbm ? PbmBody(p, packing) : IlbmBody(p, packing));

    std::vector<u8> file;
    PutTag(file, "FORM");
    // Counts the form type as well as the chunks, but not the 8 bytes of FORM and the length
    // itself.
    PutU32(file, static_cast<u32>(inner.size()));
    file.insert(file.end(), inner.begin(), inner.end());
    return file;
}

bool WriteIffFile(const char* path, const IffPicture& picture, IffForm form, IffPacking packing,
                  std::string* error) {
    const std::vector<u8> bytes = EncodeIff(picture, form, packing);
    // Written only when the content changes, so rebuilds leave the file alone.
    std::vector<u8> existing;
    // A file that is absent, unreadable or different falls through and is written anew.
    if (ReadWholeFile(path, bytes.size(), &existing) == FILE_READ_OK && existing == bytes) return true;
    FILE* f = std::fopen(path, "wb");
    if (!f) {
        if (error) *error = std::string("cannot create ") + path + ": " + std::strerror(errno);
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // The file is closed even after a short write. Buffered data may only reach the disk at
    // fclose, so its result counts too.
    if (std::fclose(f) != 0 || !ok) {
        if (error) *error = std::string("cannot write ") + path;
        return false;
    }
    return true;
}
