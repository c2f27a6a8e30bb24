#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/paths.h"

namespace {

// Reads until `size` bytes arrived or the file ended; false on an error.
bool ReadFully(int fd, u8* into, std::size_t size, std::size_t* got) {
    *got = 0;
    while (*got < size) {
        const ssize_t n = read(fd, into + *got, size - *got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        *got += static_cast<std::size_t>(n);
    }
    return true;
}

// The path a data file name stands for; false when a plain name is not in
// the data folder.
bool DataFilePath(const char* name, char* path, std::size_t size) {
    if (std::strchr(name, '/')) {
        const int n = std::snprintf(path, size, "%s", name);
        return n > 0 && static_cast<std::size_t>(n) < size;
    }
    if (FindDataFile(name, path, size)) return true;
    errno = ENOENT;
    return false;
}

// Closes `fd` without letting close() change the errno a failure left.
FileReadResult CloseWith(int fd, FileReadResult result) {
    const int saved = errno;
    close(fd);
    errno = saved;
    return result;
}

}  // namespace

const char* FileReadResultText(FileReadResult result) {
    switch (result) {
        case FILE_READ_OK: return "read";
        case FILE_READ_FOLDER: return "it is a folder";
        case FILE_READ_NOT_REGULAR: return "it is not a regular file";
        case FILE_READ_TOO_BIG: return "it is larger than the game reads";
        case FILE_READ_CANNOT_OPEN:
        case FILE_READ_FAILED: break;
    }
    return std::strerror(errno);
}

FileReadResult OpenRegularFile(const char* path, int* fd, u64* size) {
    // O_NONBLOCK: opening a FIFO waits for a writer without it. A regular
    // file ignores the flag.
    *fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (*fd < 0) return FILE_READ_CANNOT_OPEN;
    struct stat st;
    if (fstat(*fd, &st) != 0) return CloseWith(*fd, FILE_READ_FAILED);
    if (S_ISDIR(st.st_mode)) return CloseWith(*fd, FILE_READ_FOLDER);
    if (!S_ISREG(st.st_mode)) return CloseWith(*fd, FILE_READ_NOT_REGULAR);
    *size = static_cast<u64>(st.st_size);
    return FILE_READ_OK;
}

FileReadResult ReadWholeFileInto(const char* path, u8* buffer, std::size_t capacity, std::size_t* got) {
    *got = 0;
    int fd;
    u64 size;
    const FileReadResult opened = OpenRegularFile(path, &fd, &size);
    if (opened != FILE_READ_OK) return opened;
    if (size > capacity) return CloseWith(fd, FILE_READ_TOO_BIG);
    if (!ReadFully(fd, buffer, capacity, got)) return CloseWith(fd, FILE_READ_FAILED);
    // A file that grew past the limit since fstat is refused as well.
    u8 more;
    std::size_t extra = 0;
    if (*got == capacity && ReadFully(fd, &more, 1, &extra) && extra) return CloseWith(fd, FILE_READ_TOO_BIG);
    close(fd);
    return FILE_READ_OK;
}

FileReadResult ReadWholeFile(const char* path, std::size_t max_bytes, std::vector<u8>* bytes) {
    bytes->clear();
    int fd;
    u64 size;
    const FileReadResult opened = OpenRegularFile(path, &fd, &size);
    if (opened != FILE_READ_OK) return opened;
    if (size > max_bytes) return CloseWith(fd, FILE_READ_TOO_BIG);
    // One byte more than the file's length tells whether it grew since;
    // then the rest is read too, up to the limit.
    std::size_t want = static_cast<std::size_t>(size) + 1;
    std::size_t got = 0;
    for (;;) {
        bytes->resize(want);
        std::size_t n = 0;
        if (!ReadFully(fd, bytes->data() + got, want - got, &n)) {
            bytes->clear();
            return CloseWith(fd, FILE_READ_FAILED);
        }
        got += n;
        if (got < want) break;
        if (got > max_bytes) {
            bytes->clear();
            return CloseWith(fd, FILE_READ_TOO_BIG);
        }
        want = want > max_bytes / 2 ? max_bytes + 1 : want * 2;
    }
    close(fd);
    bytes->resize(got);
    return FILE_READ_OK;
}

FileReadResult ReadWholeFile(const char* path, std::size_t max_bytes, std::string* text) {
    std::vector<u8> bytes;
    const FileReadResult read = ReadWholeFile(path, max_bytes, &bytes);
    text->assign(bytes.begin(), bytes.end());
    return read;
}

FileReadResult ReadDataFile(const char* name, std::size_t max_bytes, std::vector<u8>* bytes) {
    char path[4096];
    bytes->clear();
    if (!DataFilePath(name, path, sizeof path)) return FILE_READ_CANNOT_OPEN;
    return ReadWholeFile(path, max_bytes, bytes);
}

FileReadResult ReadDataFileInto(const char* name, u8* buffer, std::size_t capacity, std::size_t* got) {
    char path[4096];
    *got = 0;
    if (!DataFilePath(name, path, sizeof path)) return FILE_READ_CANNOT_OPEN;
    return ReadWholeFileInto(path, buffer, capacity, got);
}

FileReadResult MapDataFile(const char* name, std::size_t max_bytes, MappedFile* file) {
    UnmapFile(file);
    char path[4096];
    if (!DataFilePath(name, path, sizeof path)) return FILE_READ_CANNOT_OPEN;
    int fd;
    u64 size;
    const FileReadResult opened = OpenRegularFile(path, &fd, &size);
    if (opened != FILE_READ_OK) return opened;
    if (size > max_bytes) return CloseWith(fd, FILE_READ_TOO_BIG);
    // All pages at once (MAP_POPULATE): one call instead of a fault a page.
    void* mapping = size ? mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0)
                         : MAP_FAILED;
    close(fd);
    if (mapping == MAP_FAILED) {
        const FileReadResult read = ReadWholeFile(path, max_bytes, &file->read);
        file->bytes = file->read.data();
        file->size = file->read.size();
        return read;
    }
    file->mapping = mapping;
    file->bytes = static_cast<const u8*>(mapping);
    file->size = static_cast<std::size_t>(size);
    return FILE_READ_OK;
}

void UnmapFile(MappedFile* file) {
    if (file->mapping) munmap(file->mapping, file->size);
    file->mapping = nullptr;
    file->bytes = nullptr;
    file->size = 0;
    file->read.clear();
}
