#pragma once

#include <gtest/gtest.h>

#include <vector>

namespace Bavolta::Testing {

// Checks a built set of straights or virtual straights against the records a test expects, in
// the set's order. Both kinds share their ends, the values beyond them, the near end and the id;
// `expectOwnFields(record, expected)` checks what only one kind has. `Expected` names the near
// end by `nearIsEnd2` (false: end1).
template <class Data, class Expected, class OwnFieldsCheck>
void ExpectLineRecords(const Data& data, const std::vector<Expected>& expected,
                       OwnFieldsCheck expectOwnFields) {
    using Record = typename Data::const_iterator::value_type;
    ASSERT_EQ(data.size(), expected.size());
    auto it = data.begin();
    for (const Expected& e : expected) {
        const Record& r = *it++;
        SCOPED_TRACE(testing::Message() << "record from (" << e.end1.x << "," << e.end1.y
                                        << ") direction " << e.direction);
        EXPECT_EQ(r.colour, e.colour);
        EXPECT_EQ(r.direction, e.direction);
        EXPECT_EQ(r.end1, e.end1);
        EXPECT_EQ(r.end2, e.end2);
        EXPECT_EQ(r.beyond1, e.beyond1);
        EXPECT_EQ(r.beyond2, e.beyond2);
        EXPECT_EQ(r.nearEnd, e.nearIsEnd2 ? &Record::end2 : &Record::end1);
        EXPECT_EQ(r.edgeDistance, e.edgeDistance);
        EXPECT_EQ(r.id, e.id);
        expectOwnFields(r, e);
    }
}

}  // namespace Bavolta::Testing
