// The text of a dump: one "name=value" line per field, records of an array as parts named by
// their index, every bit of a float.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/mwk_dump.h"
#include "engine/mwk_types.h"

namespace {

struct Slot {
    uint8_t active = 0;
    mwkPoint at;
};

TEST(DumpTest, WritesEachKindOfFieldOnALineOfItsOwn) {
    const int32_t list[] = {3, -1};
    mwkDump d;
    d.Field("flag", true).Field("count", int64_t{-5}).Field("list", list);
    d.Field("third", 1.0f / 3.0f).Field("point", mwkPoint(7, -8));
    d.Field("rect", mwkRect(1, 2, 3, 4));
    d.Bytes("bytes", reinterpret_cast<const uint8_t*>("\x0f\xa0"), 2);
    EXPECT_EQ(d.Text(), "flag=1\ncount=-5\nlist=3,-1\nthird=0x1.555556p-2\npoint=7,-8\n"
                        "rect=1,2,3,4\nbytes=0fa0\n");
}

TEST(DumpTest, EachRecordIsAPartNamedByItsIndex) {
    const Slot slots[] = {{1, {2, 3}}, {0, {}}};
    mwkDump d;
    d.Each("slot", slots,
           [](mwkDump& one, const Slot& s) { one.Field("active", s.active).Field("at", s.at); });
    EXPECT_EQ(d.Text(), "slot0.active=1\nslot0.at=2,3\nslot1.active=0\nslot1.at=0,0\n");
}

} // namespace
