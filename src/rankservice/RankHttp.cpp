#include "rankservice/RankHttp.h"

#include <httplib.h>

namespace kestrel::ranks {

HttpAnswer HttpRequest(const std::string& url, const std::string& method, const std::string& path,
                       const std::string& body, const std::string& token) {
  httplib::Client client(url);
  if (!client.is_valid()) return HttpAnswer{0, "", "not an address of a rank service: " + url};
  client.set_connection_timeout(2, 0);
  client.set_read_timeout(10, 0);
  client.set_write_timeout(10, 0);
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  httplib::Result result = method == "GET"    ? client.Get(path, headers)
                           : method == "PUT"  ? client.Put(path, headers, body, "application/json")
                           : method == "POST" ? client.Post(path, headers, body, "application/json")
                                              : client.Delete(path, headers);
  if (!result) return HttpAnswer{0, "", "no answer from " + url + " (" + httplib::to_string(result.error()) + ")"};
  return HttpAnswer{result->status, result->body, ""};
}

}  // namespace kestrel::ranks
