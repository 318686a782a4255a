#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "desktop/Paint.h"

namespace {

// Bytes round as lround does, halves up, at the edges of every step and out of range.
TEST(Paint, ToByteRoundsAsLround) {
    for (int k = 0; k <= 255; ++k) {
        for (float v : {(k - 0.5f) / 255, k / 255.0f, (k + 0.5f) / 255, std::nextafter((k + 0.5f) / 255, 0.0f)}) {
            SCOPED_TRACE(v);
            long expected = std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f);
            EXPECT_EQ(paint::ToByte(v), expected);
        }
    }
    EXPECT_EQ(paint::ToByte(-3), 0);
    EXPECT_EQ(paint::ToByte(7), 255);
    EXPECT_EQ(paint::ToByte(std::numeric_limits<float>::infinity()), 255);
    EXPECT_EQ(paint::ToByte(std::numeric_limits<float>::quiet_NaN()), 0);
}

}  // namespace
