#pragma once

namespace kestrel {
class LogSinks;
}

namespace kestrel::testing {

// Fails the running test for every error line of the log: a scene field pointing nowhere, a
// binding to an unknown method, a list index outside its list.
void ExpectNoErrors(const LogSinks& log);

}  // namespace kestrel::testing
