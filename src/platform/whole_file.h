// The one way the game reads a file whole: only a regular file is read (a
// folder, a FIFO or a device is refused without blocking), and never more
// than the caller says its format can hold.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/types.h"

enum FileReadResult {
    FILE_READ_OK = 0,
    FILE_READ_CANNOT_OPEN,  // missing, or not ours to read: errno says which
    FILE_READ_FOLDER,
    FILE_READ_NOT_REGULAR,  // a FIFO, a device, a socket
    FILE_READ_TOO_BIG,      // more bytes than the caller's limit
    FILE_READ_FAILED,       // the read itself failed: errno says why
};

// Why a read failed, as the end of "cannot read <file>: ...". The text of
// the two kinds that come with an errno is taken from it, so call this
// before anything else can change errno.
const char* FileReadResultText(FileReadResult result);

// Opens `path` for reading when it is a regular file, never waiting for a
// FIFO's writer. On success *fd is open and *size is the file's length.
FileReadResult OpenRegularFile(const char* path, int* fd, u64* size);

// Reads the whole regular file at `path`, at most `max_bytes` of it.
FileReadResult ReadWholeFile(const char* path, std::size_t max_bytes, std::vector<u8>* bytes);
// The same as text.
FileReadResult ReadWholeFile(const char* path, std::size_t max_bytes, std::string* text);
// The same into a buffer of `capacity` bytes, the limit; *got = its length.
FileReadResult ReadWholeFileInto(const char* path, u8* buffer, std::size_t capacity, std::size_t* got);

// A data file: a plain name is looked for in the data folder whatever its
// letter case (FindDataFile), a name with a folder in it is read as it
// stands. A plain name not found there is FILE_READ_CANNOT_OPEN.
FileReadResult ReadDataFile(const char* name, std::size_t max_bytes, std::vector<u8>* bytes);
FileReadResult ReadDataFileInto(const char* name, u8* buffer, std::size_t capacity, std::size_t* got);

// A data file's bytes mapped read-only, for reading once and letting go:
// the pages come straight from the system's file cache, without a copy
// into fresh memory (each fresh page costs a page fault, and the pictures
// are up to a megabyte). Where a file cannot be mapped it is read.
struct MappedFile {
    const u8* bytes = nullptr;
    std::size_t size = 0;
    void* mapping = nullptr;  // what to unmap, if mapped
    std::vector<u8> read;     // the bytes, if read instead
};
FileReadResult MapDataFile(const char* name, std::size_t max_bytes, MappedFile* file);
void UnmapFile(MappedFile* file);
