#pragma once

namespace kestrel {
class LogSinks;
}

namespace kestrel::testing {

// Fails the running test for every error line of the log: a scene field pointing nowhere, a
// binding to an unknown method, a list index outside its list. The advert calls that cannot be
// made yet, while the advert manager's type is not built, are the one known exception.
void ExpectNoErrors(const LogSinks& log);

}  // namespace kestrel::testing
