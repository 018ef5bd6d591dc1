#include "Smorvale/Model/XAction.h"

#include <gtest/gtest.h>

using namespace kvx;

// The low four bits of a non-negative attribute tag give its data type; negative tags are
// structural and carry their own meaning in the count.
TEST(AttributeTags, DataTypeAndElementSize)
{
    struct Row
    {
        int tag;
        int type;
        int elementSize;
        bool counted;
    };
    const Row rows[] = {
        {0x00, atByte, 1, false},   {0x21, atBytes, 1, true},   {0x32, atShort, 2, false},
        {0x13, atText, 2, true},    {0x14, atLong, 4, false},   {0x105, atLongs, 4, true},
        {0x16, atDouble, 8, false}, {0x17, atDoubles, 8, true}, {0x18, atInt64, 8, false},
        {0x19, atInt64s, 8, true},  {0x1A, atLong2, 4, false},  {0x1B, 11, 0, false},
        {0x7FFFFFFF, 15, 0, false}, {-1, -1, 0, false},         {-36, -1, 0, false},
        {-68, -1, 0, false},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(AttrTypeOf(row.tag), row.type) << row.tag;
        EXPECT_EQ(AttrElementSize(AttrTypeOf(row.tag)), row.elementSize) << row.tag;
        EXPECT_EQ(AttrIsCounted(AttrTypeOf(row.tag)), row.counted) << row.tag;
    }
}
