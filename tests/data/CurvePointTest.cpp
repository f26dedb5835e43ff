#include "data/CurvePoint.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace plotwise {
namespace {

// Blocks of 64 points and a shorter last one; of equal values (0 and -0) the first is kept, as a
// pass point by point keeps it; a NaN makes the bounds unusable.
TEST(BlockBounds, EachBlockAsAPassOverItsPoints) {
    std::vector<CurvePoint> points(150);
    for (std::size_t i = 0; i < points.size(); ++i)
        points[i] = {double(i), double(i % 50) - 20};
    points[64].value = -0.0;  // block 1 starts with -0, then 0 at 70
    points[70].value = 0.0;
    for (std::size_t i = 65; i < 128; ++i) {
        if (i != 70) points[i].value = 5;
    }
    std::vector<ValueBounds> blocks(BlockCount(points.size()));
    ASSERT_EQ(blocks.size(), 3u);
    ASSERT_TRUE(NoteBlockBounds(points.data(), points.size(), blocks.data(), 0, blocks.size()));
    EXPECT_EQ(blocks[0].lowest, -20);
    EXPECT_EQ(blocks[0].highest, 29);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(blocks[1].lowest), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(blocks[1].highest, 5);
    ValueBounds last;  // points 128 ... 149
    for (std::size_t i = 128; i < points.size(); ++i)
        last.add(points[i].value);
    EXPECT_EQ(blocks[2].lowest, last.lowest);
    EXPECT_EQ(blocks[2].highest, last.highest);

    points[130].value = std::nan("");
    EXPECT_FALSE(NoteBlockBounds(points.data(), points.size(), blocks.data(), 2, 3));
    EXPECT_TRUE(NoteBlockBounds(points.data(), points.size(), blocks.data(), 0, 2));
}

}  // namespace
}  // namespace plotwise
