#include "platform/shared_library.h"

#include <dlfcn.h>

#include "platform/elf_check.h"

namespace Bavolta::Platform {

LibraryHandle LoadLibrary(const std::string& path, std::string* error) {
    // A name without a directory would send the loader searching; only full paths are taken.
    if (path.empty() || path.front() != '/') {
        if (error != nullptr) *error = "not an absolute path: " + path;
        return nullptr;
    }
    // The loader maps a file it trusts to be whole; a truncated one would crash this process.
    if (!IsCompleteSharedObject(path, error)) return nullptr;
    LibraryHandle library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr && error != nullptr) {
        const char* reason = dlerror();
        *error = reason != nullptr ? reason : "cannot load " + path;
    }
    return library;
}

void* FindSymbol(LibraryHandle library, const char* name) {
    if (library == nullptr || name == nullptr) return nullptr;
    return dlsym(library, name);
}

void CloseLibrary(LibraryHandle library) {
    if (library != nullptr) dlclose(library);
}

}  // namespace Bavolta::Platform
