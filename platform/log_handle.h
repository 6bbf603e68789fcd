#pragma once

#include <cstddef>

namespace Bavolta::Platform {

// Writes all `size` bytes to the file descriptor, retrying on EINTR and after a short write.
// Answers false when the write failed for good (closed pipe, bad descriptor). Never raises
// SIGPIPE: a log whose reader has gone must not end the process.
bool WriteAll(int fd, const void* data, std::size_t size);

}  // namespace Bavolta::Platform
