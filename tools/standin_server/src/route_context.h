#pragma once

#include <httplib.h>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "demo_data.h"
#include "standin/fault.h"
#include "standin/logged_request.h"

namespace standin {

using Json = nlohmann::ordered_json;
using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

// What every route shares: registration under kApiBase (with request logging and scripted
// faults applied first), the demo data, bearer tokens and the host. Handlers run on the
// server's threads: lock mutex() around changes of data().
class RouteContext {
 public:
  explicit RouteContext(httplib::Server& server);

  // `path` is relative to kApiBase and may be a regular expression (httplib's matching).
  void get(const std::string& path, Handler handler);
  void post(const std::string& path, Handler handler);
  // `path` from the server's root, for the files the organisation publishes.
  void getFromRoot(const std::string& path, Handler handler);

  std::string host() const;
  void setHost(std::string host);
  DemoData& data() { return data_; }
  std::mutex& mutex() { return dataMutex_; }

  // Bearer tokens: issue one for a user, find the user of a request's token.
  std::string issueToken(int userId);
  void revokeToken(const std::string& token);
  // Keeps the issued tokens in `path` from now on, as a server's session store outlives a
  // restart: reads the tokens found there and rewrites the file on every issue and revoke.
  void keepTokensIn(std::string path);
  std::optional<int> userOf(const httplib::Request& request) const;

  void setFault(const std::string& method, const std::string& path, Fault fault);
  void setFaultFromRoot(const std::string& method, const std::string& path, Fault fault);
  void clearFaults();
  void release(const std::string& name, int count);
  int heldAt(const std::string& name) const;
  std::vector<LoggedRequest> requests() const;
  void clearRequests();
  // Logs a request as arrived; gives its arrival number, which answered() takes.
  unsigned long long log(const httplib::Request& request);
  void answered(unsigned long long arrival);

  // Cuts scripted delays and holds short (on stop) or lets them run (on start).
  void setStopping(bool stopping);

 private:
  Handler wrap(Handler handler);
  std::optional<Fault> takeFault(const httplib::Request& request);
  bool applyFault(const Fault& fault, httplib::Response& response);

  httplib::Server& server_;
  DemoData data_;
  std::mutex dataMutex_;

  mutable std::mutex mutex_;  // guards everything below
  std::condition_variable wake_;
  bool stopping_ = false;
  std::string host_;
  void saveTokens() const;  // with mutex_ held

  std::map<std::string, int> tokens_;
  int issued_ = 0;
  std::string tokenFile_;
  std::map<std::pair<std::string, std::string>, Fault> faults_;
  std::map<std::string, int> closedHolds_;  // answers each may still let go
  std::map<std::string, int> held_;         // requests waiting, by hold
  std::vector<LoggedRequest> requests_;
  unsigned long long events_ = 0;
};

// Writes `body` as the JSON answer with `status`.
void sendJson(httplib::Response& response, const Json& body, int status = 200);
// Writes the JSON text that `pieces` make one after the other as the answer, piece by piece,
// without joining them first.
void sendJsonPieces(httplib::Response& response, std::vector<std::shared_ptr<const std::string>> pieces);
// The usual failure answer: {"status": false, "message": message}.
void sendError(httplib::Response& response, int status, const std::string& message);
// The request body as JSON, or a discarded value when it is not JSON.
Json bodyJson(const httplib::Request& request);
// The bytes in base64 (standard alphabet, padded).
std::string base64(std::string_view bytes);
// Answers 401 and gives nothing when the request carries no known bearer token.
std::optional<int> requireBearer(RouteContext& context, const httplib::Request& request, httplib::Response& response);

}  // namespace standin
