/*
 * Wraps the HTTP library so that callers get a plain HttpAnswer for success, refusal and failure
 * alike. A status of 0 means that no answer came and error says why; a refusal by the service
 * keeps its own status and body.
 */
#include "rankservice/RankHttp.h"

#include <httplib.h>

namespace kestrel::ranks {

RankHttpClient::RankHttpClient(const std::string& url) : url_(url), client_(std::make_unique<httplib::Client>(url)) {
  client_->set_keep_alive(true);
  client_->set_tcp_nodelay(true);
  client_->set_connection_timeout(5, 0);
  client_->set_read_timeout(10, 0);
  client_->set_write_timeout(10, 0);
}

RankHttpClient::~RankHttpClient() = default;

HttpAnswer RankHttpClient::Request(const std::string& method, const std::string& path, const std::string& body,
                                   const std::string& token) {
  // An address the library could not use is reported here, before a request is tried.
  if (!client_->is_valid()) return HttpAnswer{0, "", "not an address of a rank service: " + url_};
  httplib::Headers headers;
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  // A method other than GET, PUT or POST is sent as DELETE, and a body is passed on only for PUT
  // and POST.
  httplib::Result result = method == "GET"    ? client_->Get(path, headers)
                           : method == "PUT"  ? client_->Put(path, headers, body, "application/json")
                           : method == "POST" ? client_->Post(path, headers, body, "application/json")
                                              : client_->Delete(path, headers);
  if (!result) return HttpAnswer{0, "", "no answer from " + url_ + " (" + httplib::to_string(result.error()) + ")"};
  return HttpAnswer{result->status, result->body, ""};
}

HttpAnswer HttpRequest(const std::string& url, const std::string& method, const std::string& path,
                       const std::string& body, const std::string& token) {
  // The temporary client closes its connection when this returns.
  return RankHttpClient(url).Request(method, path, body, token);
}

}  // namespace kestrel::ranks
