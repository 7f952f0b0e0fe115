// Plain file access on POSIX: the file part of the seam, for the Linux
// program and the tests. Handles are file descriptors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace launcher::posix {

int file_open(const std::string& name);
std::size_t file_read(int fd, std::uint64_t offset, void* out, std::size_t size);
void file_write(int fd, std::uint64_t offset, const void* data, std::size_t size);
void file_close(int fd);

}  // namespace launcher::posix
