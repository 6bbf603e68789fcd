#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Bavolta::Platform {

// A file's extended attributes: each name with its value, in the order of the names.
using ExtendedAttributes = std::vector<std::pair<std::string, std::string>>;

// Reads every attribute the caller may list of the file named `path`, not following a link
// there, or of the open file `fd`. A file system that keeps none gives an empty list. False when
// they cannot all be read.
bool ReadExtendedAttributes(const std::string& path, ExtendedAttributes& attributes);
bool ReadExtendedAttributes(int fd, ExtendedAttributes& attributes);

// Makes the open file `fd` carry `wanted` exactly, as far as the caller may: sets each attribute
// it lacks or holds with another value and removes each one `wanted` has not. An attribute the
// caller may not set or remove stays as it was, so a caller that needs them the same reads them
// back once everything else it changes is done.
void GiveExtendedAttributes(int fd, const ExtendedAttributes& wanted);

}  // namespace Bavolta::Platform
