#pragma once

#include <cstddef>

namespace Bavolta::Platform {

// Makes the file named `path` hold exactly the `size` bytes at `data`, creating it when there is
// none. A symbolic link leads to its target; a name that is no regular file (a folder, a pipe, a
// device) is refused and never opened, and so is an existing file the caller may not write.
//
// An existing file keeps everything but its bytes: its mode, owner and group, its extended
// attributes and every name it has. Where a new file beside it can be made to carry all of
// that, the bytes go into that file, are synced and closed, and only then is it renamed into
// place: a failure leaves the old file as it was and nothing beside it. Otherwise (another
// user's file, a file with a second name, an attribute the caller may not set, a folder where no
// file may be created) the file is written in place, as it always could be; a failure there may
// leave it short or mixed, and is reported all the same. The kernel refuses the in-place write
// wherever it refuses any program's write by name: another user's file in a shared sticky
// folder, where the machine protects those. No /proc is needed.
//
// Answers true only when every write, the sync and the close succeeded.
bool SaveFile(const char* path, const void* data, std::size_t size);

}  // namespace Bavolta::Platform
