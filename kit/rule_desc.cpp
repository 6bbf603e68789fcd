/*
 * Fills and validates the 24-byte rule record. InitRuleDesc writes the standard version-100
 * values. CheckRuleDesc picks a per-version check from a table by the record's version, and each
 * check demands the magic bytes, its own version and its allowed field ranges, answering 1 or 0.
 */
#include "kit/rule_desc.h"

#include <cstring>

namespace {

// Seven characters and the terminating zero: all eight bytes of the field are compared.
constexpr char kMagic[8] = "BVDESC!";

bool HasMagic(const BAVOLTA_RULE_DESC* desc) {
    return std::memcmp(desc->magic, kMagic, sizeof kMagic) == 0;
}

struct VersionCheck {
    int version;
    int (*check)(const BAVOLTA_RULE_DESC*);
};

// Each version that CheckRuleDesc's range test lets through needs an entry here, or its records
// are refused with 0.
constexpr VersionCheck kVersionChecks[] = {
    {99, CheckRuleDesc99},
    {100, CheckRuleDesc100},
};

}  // namespace

BAVOLTA_RULE_DESC* InitRuleDesc(BAVOLTA_RULE_DESC* desc) {
    std::memcpy(desc->magic, kMagic, sizeof kMagic);
    desc->version = 100;
    desc->lineLength = 7;
    desc->mustBeOne = 1;
    desc->outerInvalidLines = 2;
    return desc;
}

int CheckRuleDesc(const BAVOLTA_RULE_DESC* desc) {
    if (desc == nullptr) return 100;
    if (desc->version < 99 || desc->version > 100) return 0;
    for (const VersionCheck& entry : kVersionChecks) {
        if (entry.version == desc->version) return entry.check(desc);
    }
    return 0;
}

int CheckRuleDesc99(const BAVOLTA_RULE_DESC* desc) {
    if (!HasMagic(desc)) return 0;
    if (desc->version != 99) return 0;
    if (desc->lineLength < 4 || desc->lineLength > 13) return 0;
    if (desc->mustBeOne != 1) return 0;
    if (desc->outerInvalidLines < 0 || desc->outerInvalidLines > 7) return 0;
    return 1;
}

// Reads only the three values and checks neither magic nor version, so a version-99 record or one
// without the magic also passes when it holds these values.
bool HasStandardRuleValues(const BAVOLTA_RULE_DESC& desc) {
    return desc.lineLength == 7 && desc.mustBeOne == 1 && desc.outerInvalidLines == 2;
}

int CheckRuleDesc100(const BAVOLTA_RULE_DESC* desc) {
    if (!HasMagic(desc)) return 0;
    if (desc->version != 100) return 0;
    if (desc->lineLength != 7) return 0;
    if (desc->mustBeOne != 1) return 0;
    if (desc->outerInvalidLines != 2) return 0;
    return 1;
}
