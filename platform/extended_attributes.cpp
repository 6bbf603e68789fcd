/*
 * Reads and writes a file's extended attributes through the xattr calls, by path without following
 * links or by descriptor. Both readers share ReadAll, which lists the names, reads each value
 * through ReadSized's ask-size-then-read loop and sorts the pairs; GiveExtendedAttributes reads
 * the current set, writes what differs and removes the rest, finding names by binary search in the
 * sorted lists.
 */
#include "platform/extended_attributes.h"

#include <errno.h>
#include <sys/xattr.h>

#include <algorithm>

namespace Bavolta::Platform {

namespace {

// Fills `buffer` with what `read` gives, sized by asking it first; a value that grew between
// the two calls is asked for again.
template <typename Read>
bool ReadSized(Read read, std::string& buffer) {
    for (;;) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) return false;
        buffer.clear();
        if (size == 0) return true;  // asking again with no room would only ask the size
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return true;
        }
        // ERANGE means the value outgrew the size just asked for, so the size is asked again.
        if (errno != ERANGE) return false;
    }
}

// `list` and `get` are the path or descriptor forms of listxattr and getxattr.
template <typename List, typename Get>
bool ReadAll(List list, Get get, ExtendedAttributes& attributes) {
    attributes.clear();
    std::string names;
    // A file system without extended attributes reports ENOTSUP, which counts as an empty list.
    if (!ReadSized(list, names)) return errno == ENOTSUP;
    for (std::size_t start = 0; start < names.size();) {
        const std::size_t end = names.find('\0', start);
        std::string name = names.substr(start, end - start);
        // A last name without a terminating NUL runs to the end of the buffer.
        start = end == std::string::npos ? names.size() : end + 1;
        if (name.empty()) continue;
        std::string value;
        if (!ReadSized([&](char* data, std::size_t size) { return get(name, data, size); },
                       value)) {
            if (errno == ENODATA) continue;  // removed meanwhile
            return false;
        }
        attributes.emplace_back(std::move(name), std::move(value));
    }
    // Pairs sort by name first, which ValueOf's binary search needs.
    std::sort(attributes.begin(), attributes.end());
    return true;
}

// Expects attributes sorted by name; returns null when the name is absent.
const std::string* ValueOf(const ExtendedAttributes& attributes, const std::string& name) {
    const auto found = std::lower_bound(
        attributes.begin(), attributes.end(), name,
        [](const auto& attribute, const std::string& key) { return attribute.first < key; });
    return found != attributes.end() && found->first == name ? &found->second : nullptr;
}

}  // namespace

bool ReadExtendedAttributes(const std::string& path, ExtendedAttributes& attributes) {
    return ReadAll(
        [&](char* names, std::size_t size) { return llistxattr(path.c_str(), names, size); },
        [&](const std::string& name, char* value, std::size_t size) {
            return lgetxattr(path.c_str(), name.c_str(), value, size);
        },
        attributes);
}

bool ReadExtendedAttributes(int fd, ExtendedAttributes& attributes) {
    return ReadAll([&](char* names, std::size_t size) { return flistxattr(fd, names, size); },
                   [&](const std::string& name, char* value, std::size_t size) {
                       return fgetxattr(fd, name.c_str(), value, size);
                   },
                   attributes);
}

void GiveExtendedAttributes(int fd, const ExtendedAttributes& wanted) {
    ExtendedAttributes has;
    // Nothing is written when the current set cannot be read or already matches.
    if (!ReadExtendedAttributes(fd, has) || has == wanted) return;
    for (const auto& [name, value] : wanted) {
        const std::string* current = ValueOf(has, name);
        if (current == nullptr || *current != value) {
            fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
        }
    }
    for (const auto& [name, value] : has) {
        // Removal comes after setting and takes only names that wanted lacks; ValueOf needs wanted
        // sorted by name.
        if (ValueOf(wanted, name) == nullptr) fremovexattr(fd, name.c_str());
    }
}

}  // namespace Bavolta::Platform
