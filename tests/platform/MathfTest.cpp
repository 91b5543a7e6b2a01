#include <gtest/gtest.h>

#include <cstdio>
#include <limits>

#include "platform/Mathf.h"

namespace kestrel {
namespace {

// The HUD's health and the timeline's clock used to be written by printf; their text must not
// move by one character, ties to even, negative zero and long values included.
TEST(FixedText, WritesWhatPrintfWritesForTheSameDecimals) {
  const double values[] = {0.0,   -0.0,    0.5,     1.5,      2.5,      -0.5,  -2.5,     0.0005,
                           0.0015, 1.0005, 12.3456, 99999.9995, 1234567.25, -41.0625, 1e21, 1e-7,
                           std::numeric_limits<double>::max(), std::numeric_limits<double>::denorm_min()};
  for (int decimals : {0, 1, 3, 6}) {
    for (double value : values) {
      char expected[400];
      std::snprintf(expected, sizeof expected, "%.*f", decimals, value);
      EXPECT_EQ(FixedText(value, decimals), expected) << value << " with " << decimals << " decimals";
    }
  }
}

}  // namespace
}  // namespace kestrel
