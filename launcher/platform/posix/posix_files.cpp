// Plain file access on POSIX. Opening creates a missing file empty, never
// truncates and takes regular files only; reads and writes go to an offset,
// whole or not at all.
#include "platform/posix/posix_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/posix/system_text.h"

namespace launcher::posix {

// Only a regular file holds records: a device (/dev/zero through a link)
// or a FIFO would swallow what is written and give back nothing it held.
// The open does not wait for a FIFO's other end; what it opened is refused
// unless it is a regular file, before a byte is read or written, and a
// regular file's descriptor is made blocking again. A file that another
// process holds a lease on (a file server's delegation or oplock) refuses a
// non-blocking open: that one is opened again, waiting for the lease to be
// broken, as an open always did. A terminal in a record file's place never
// becomes the launcher's own.
namespace {

int open_for_records(const std::string& name, int flags) {
    int fd;
    do {
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY | flags, 0666);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

}  // namespace

int file_open(const std::string& name) {
    int fd = open_for_records(name, O_NONBLOCK);
    if (fd < 0 && errno == EWOULDBLOCK) fd = open_for_records(name, 0);
    if (fd < 0) throw failure(errno);
    struct stat st {};
    int refused = 0;
    if (::fstat(fd, &st) != 0)
        refused = errno;
    else if (!S_ISREG(st.st_mode))
        refused = ENOTSUP;  // "Operation not supported": records need a regular file
    else if (const int flags = ::fcntl(fd, F_GETFL); flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0)
        refused = errno;
    if (refused != 0) {
        ::close(fd);
        throw failure(refused);
    }
    return fd;
}

std::size_t file_read(int fd, std::uint64_t offset, void* out, std::size_t size) {
    auto* p = static_cast<char*>(out);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, p + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw failure(errno);
        }
        if (n == 0) break;  // end of the file
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void file_write(int fd, std::uint64_t offset, const void* data, std::size_t size) {
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd, p + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw failure(errno);
        }
        if (n == 0) throw failure(ENOSPC);
        done += static_cast<std::size_t>(n);
    }
}

void file_close(int fd) {
    // A failing close still frees the descriptor; the error is reported.
    if (::close(fd) != 0 && errno != EINTR) throw failure(errno);
}

}  // namespace launcher::posix
