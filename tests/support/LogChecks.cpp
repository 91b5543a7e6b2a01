/*
 * Turns each error line of a log into a non-fatal test failure showing its text.
 */
#include "support/LogChecks.h"

#include <gtest/gtest.h>

#include "platform/Log.h"

namespace kestrel::testing {

void ExpectNoErrors(const LogSinks& log) {
  for (const LogLine& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

}  // namespace kestrel::testing
