#pragma once

#include <memory>
#include <string>
#include <vector>

#include "standin/fault.h"
#include "standin/logged_request.h"

namespace standin {

// Every route lives under this path.
inline constexpr const char* kApiBase = "/api/mobile-app";

// The stand-in organisation server: HTTPS with the test CA's server certificate on a port of
// 127.0.0.1 (an ephemeral one unless asked for another), serving deterministic demo data.
// Thread-safe.
class StandinServer {
 public:
  StandinServer();
  ~StandinServer();
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  // Binds 127.0.0.1:`port` (any free port for 0) and starts serving on a thread of its own;
  // throws std::runtime_error on failure, such as a port that is taken.
  void start(int port = 0);
  // Stops serving and cuts scripted delays and holds short. Safe to call twice.
  void stop();
  bool isRunning() const;

  int port() const;
  std::string host() const;     // "127.0.0.1:PORT", as a user enters it
  std::string baseUrl() const;  // "https://127.0.0.1:PORT/api/mobile-app"

  // The PEM of the CA that signed the server certificate; clients add it to their trust list.
  static std::string caCertificatePem();

  // Scripts `fault` for `path` under kApiBase (e.g. "/ping"); `method` "" matches any.
  void setFault(const std::string& method, const std::string& path, Fault fault);
  // The same for `path` from the server's root, for the files it publishes (e.g. "/storage/logos/demo_logo.png").
  void setFaultFromRoot(const std::string& method, const std::string& path, Fault fault);
  // Also opens every hold, so no answer stays held past its test.
  void clearFaults();

  // Opens the hold `name` (Fault::hold): the answers held by it go out, and later ones pass at
  // once until a fault closes it again. With a `count`, lets only that many answers go (held
  // now or coming later) and keeps the hold closed for the rest.
  void release(const std::string& name, int count = -1);
  // How many requests the hold `name` keeps waiting now.
  int heldAt(const std::string& name) const;

  // A bearer token of `userId`, as a sign-in would issue it, for tests that need a session.
  std::string issueToken(int userId);
  // Keeps issued tokens in the file `path` (JSON), so sessions outlive a restart: takes the
  // tokens stored there now and rewrites the file whenever one is issued or revoked.
  void keepTokensIn(const std::string& path);

  // Gives the demo user `count` further plain alerts, ids from 2001 up (replacing earlier seeds).
  void seedAlerts(int count);
  // Adds the demo program's report alert (ids 1005, monthly comparison, gauge) and ticket alert
  // (1006, text payload) to the demo user's alerts.
  void addShowcaseAlerts();

  std::vector<LoggedRequest> requests() const;
  // Requests whose full path ends with `path`.
  std::vector<LoggedRequest> requestsTo(const std::string& path) const;
  void clearRequests();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
