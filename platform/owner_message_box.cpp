#include "platform/owner_message_box.h"

#include <dlfcn.h>

#include <cstdio>

namespace Bavolta::Platform {

namespace {

using HostMessageBox = void (*)(const char* text, const char* caption);

constexpr const char* HostMessageBoxName = "BavoltaHostMessageBox";

}  // namespace

void ShowMessageBoxWithoutOwner(const char* text, const char* caption) {
    if (text == nullptr) {
        text = "";
    }
    if (caption == nullptr) {
        caption = "";
    }
    // Found by name at run time, so a plug-in links without the program and still runs without it.
    const auto show = reinterpret_cast<HostMessageBox>(dlsym(RTLD_DEFAULT, HostMessageBoxName));
    if (show != nullptr) {
        show(text, caption);
        return;
    }
    std::fputs(text, stderr);
    std::fputc('\n', stderr);
}

}  // namespace Bavolta::Platform
