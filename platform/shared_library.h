#pragma once

#include <string>

namespace Bavolta::Platform {

// A loaded shared library; null when none.
using LibraryHandle = void*;

// Loads the library at an absolute path (no search of LD_LIBRARY_PATH or the current directory),
// resolving every symbol at once. A file that is not a whole shared object of this machine (for
// instance one cut short) is refused before the loader sees it. Null on failure, with the reason
// in `error` if given.
LibraryHandle LoadLibrary(const std::string& path, std::string* error = nullptr);

// The address of an exported symbol, or null when the library does not export it.
void* FindSymbol(LibraryHandle library, const char* name);

// Releases a library that LoadLibrary gave; null is ignored.
void CloseLibrary(LibraryHandle library);

}  // namespace Bavolta::Platform
