#pragma once
#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace kestrel::ranks {

// An answer of a rank service: the status and body, or (status 0) why there was none.
struct HttpAnswer {
  int status = 0;
  std::string body;
  std::string error;
};

// Requests to one rank service over one connection, kept open between them, for operators'
// commands, tests and benchmarks. Not for several threads at once.
class RankHttpClient {
 public:
  explicit RankHttpClient(const std::string& url);
  ~RankHttpClient();
  RankHttpClient(const RankHttpClient&) = delete;
  RankHttpClient& operator=(const RankHttpClient&) = delete;

  HttpAnswer Request(const std::string& method, const std::string& path, const std::string& body = "",
                     const std::string& token = "");

 private:
  std::string url_;
  std::unique_ptr<httplib::Client> client_;
};

// One request on a connection of its own.
HttpAnswer HttpRequest(const std::string& url, const std::string& method, const std::string& path,
                       const std::string& body = "", const std::string& token = "");

}  // namespace kestrel::ranks
