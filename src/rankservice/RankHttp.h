#pragma once
#include <string>

namespace kestrel::ranks {

// One request to a rank service and its answer: the status and body, or (status 0) why there
// was no answer. For operators' commands, tests and benchmarks; a new connection each time.
struct HttpAnswer {
  int status = 0;
  std::string body;
  std::string error;
};

HttpAnswer HttpRequest(const std::string& url, const std::string& method, const std::string& path,
                       const std::string& body = "", const std::string& token = "");

}  // namespace kestrel::ranks
