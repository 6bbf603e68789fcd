#pragma once

#include <string>

namespace Bavolta::Platform {

// Whether the file at `path` can be handed to the system's library loader without the loader
// touching bytes past the end of the file: a shared object of this machine's class, byte order
// and architecture whose program headers, every segment's file range and the section header
// table all lie inside the file. A copy cut short (an interrupted copy) fails this, where the
// loader would map its missing pages and die of a bus error on the first access. Reads the file
// with plain POSIX calls; on false, `reason` (if given) says why.
bool IsCompleteSharedObject(const std::string& path, std::string* reason = nullptr);

}  // namespace Bavolta::Platform
