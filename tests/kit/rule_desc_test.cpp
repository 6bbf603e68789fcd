#include "kit/rule_desc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>

namespace {

// Returns a copy of the standard record, so each test can change its own fields.
BAVOLTA_RULE_DESC Standard() {
    BAVOLTA_RULE_DESC desc;
    return *InitRuleDesc(&desc);
}

TEST(RuleDesc, InitWritesTheStandardRuleOverAnyContent) {
    BAVOLTA_RULE_DESC desc;
    std::memset(&desc, 0x5a, sizeof desc);
    EXPECT_EQ(InitRuleDesc(&desc), &desc);
    const unsigned char expected[24] = {'B', 'V', 'D', 'E', 'S', 'C', '!', 0, 100, 0, 0, 0,
                                        7,   0,   0,   0,   1,   0,   0,   0, 2,   0, 0, 0};
    // The first 24 bytes are compared with fixed bytes, so this checks the layout of the record as
    // well as its values.
    EXPECT_EQ(std::memcmp(&desc, expected, sizeof expected), 0);
    EXPECT_EQ(CheckRuleDesc(&desc), 1);
}

// With no record, the answer is the highest supported version instead of 0 or 1.
TEST(RuleDesc, NoRecordAnswersTheHighestVersion) { EXPECT_EQ(CheckRuleDesc(nullptr), 100); }

struct RuleCase {
    const char* what;
    int version;
    int lineLength;
    int mustBeOne;
    int outer;
    int expected;
};

// Test listings show the case's description rather than the bytes of the record.
void PrintTo(const RuleCase& c, std::ostream* out) { *out << c.what; }

class RuleDescFields : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleDescFields, CheckAnswersByVersion) {
    const RuleCase& c = GetParam();
    // Starts from the standard record so that only the four fields under test differ.
    BAVOLTA_RULE_DESC desc = Standard();
    desc.version = c.version;
    desc.lineLength = c.lineLength;
    desc.mustBeOne = c.mustBeOne;
    desc.outerInvalidLines = c.outer;
    EXPECT_EQ(CheckRuleDesc(&desc), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RuleDescFields,
    testing::Values(
        RuleCase{"standard", 100, 7, 1, 2, 1}, RuleCase{"standard values under 99", 99, 7, 1, 2, 1},
        RuleCase{"version 98", 98, 7, 1, 2, 0}, RuleCase{"version 101", 101, 7, 1, 2, 0},
        RuleCase{"99 line 3", 99, 3, 1, 2, 0}, RuleCase{"99 line 4", 99, 4, 1, 2, 1},
        RuleCase{"99 line 13", 99, 13, 1, 2, 1}, RuleCase{"99 line 14", 99, 14, 1, 2, 0},
        RuleCase{"99 outer -1", 99, 7, 1, -1, 0}, RuleCase{"99 outer 0", 99, 7, 1, 0, 1},
        RuleCase{"99 outer 7", 99, 7, 1, 7, 1}, RuleCase{"99 outer 8", 99, 7, 1, 8, 0},
        RuleCase{"99 mustBeOne 0", 99, 7, 0, 2, 0}, RuleCase{"99 mustBeOne 2", 99, 7, 2, 2, 0},
        RuleCase{"100 line 8", 100, 8, 1, 2, 0}, RuleCase{"100 outer 0", 100, 7, 1, 0, 0},
        RuleCase{"100 mustBeOne 0", 100, 7, 0, 2, 0}));

TEST(RuleDesc, EveryByteOfTheMagicCounts) {
    for (int version : {99, 100}) {
        // Each of the eight magic bytes is changed in turn under both versions; any single changed
        // byte must make the record invalid.
        for (int i = 0; i < 8; ++i) {
            BAVOLTA_RULE_DESC desc = Standard();
            desc.version = version;
            desc.magic[i] = i == 7 ? 'X' : static_cast<char>(desc.magic[i] + 1);
            EXPECT_EQ(CheckRuleDesc(&desc), 0) << "version " << version << ", byte " << i;
        }
    }
}

TEST(RuleDesc, VersionChecksRefuseTheOtherVersion) {
    BAVOLTA_RULE_DESC desc = Standard();
    // Each version-specific check accepts only a record of its own version, even when the values
    // are standard.
    EXPECT_EQ(CheckRuleDesc100(&desc), 1);
    EXPECT_EQ(CheckRuleDesc99(&desc), 0);
    desc.version = 99;
    EXPECT_EQ(CheckRuleDesc99(&desc), 1);
    EXPECT_EQ(CheckRuleDesc100(&desc), 0);
}

// The values an engine of the standard rule can play, under either version; any other value not.
TEST(RuleDesc, StandardRuleValuesWhateverTheVersion) {
    BAVOLTA_RULE_DESC desc = Standard();
    EXPECT_TRUE(HasStandardRuleValues(desc));
    desc.version = 99;
    EXPECT_TRUE(HasStandardRuleValues(desc));
    // Each of the three values is raised by one in turn; any single change must fail the check,
    // whichever version the record carries.
    for (int field = 0; field < 3; ++field) {
        BAVOLTA_RULE_DESC changed = desc;
        int* values[3] = {&changed.lineLength, &changed.mustBeOne, &changed.outerInvalidLines};
        *values[field] += 1;
        EXPECT_FALSE(HasStandardRuleValues(changed)) << "field " << field;
    }
}

}  // namespace
