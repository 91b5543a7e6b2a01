#include "support/LogChecks.h"

#include <gtest/gtest.h>

#include "adverts/AdvertSeam.h"
#include "platform/Log.h"

namespace kestrel::testing {

void ExpectNoErrors(const LogSinks& log) {
  for (const LogLine& line : log.Lines()) {
    if (line.text.starts_with(AdvertSeam::kNotRegistered)) continue;
    EXPECT_NE(line.level, LogLevel::Error) << line.text;
  }
}

}  // namespace kestrel::testing
