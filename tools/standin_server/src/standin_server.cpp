/*
 * Runs an in-process HTTPS server on the loopback address, serving its answers from one background
 * thread that hands requests to a pool of workers. Construction loads the compiled-in certificate
 * and key and registers the routes; no port is bound until start(), and stop() ends the loop and
 * joins the thread. The route handlers and the public methods meet in one RouteContext, which
 * holds the faults, the request log and the data. Code that changes that data directly takes the
 * context's mutex first.
 */
#include "standin/standin_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/pem.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "certificates.h"
#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// The free function is a template argument, not a stored pointer, so each owning pointer stays as
// small as a raw one. unique_ptr skips the deleter when it holds null, as after a failed read.
template <typename T, void (*Free)(T*)>
struct OpenSslDeleter {
  void operator()(T* value) const { Free(value); }
};
using Bio = std::unique_ptr<BIO, OpenSslDeleter<BIO, BIO_free_all>>;
using X509Ptr = std::unique_ptr<X509, OpenSslDeleter<X509, X509_free>>;
using KeyPtr = std::unique_ptr<EVP_PKEY, OpenSslDeleter<EVP_PKEY, EVP_PKEY_free>>;

// Length -1 makes OpenSSL measure the text up to its terminating zero. The BIO reads the caller's
// bytes in place, so they must outlive it.
Bio memory(const char* pem) { return Bio(BIO_new_mem_buf(pem, -1)); }

std::unique_ptr<httplib::SSLServer> makeServer() {
  // The temporary BIO lives until the end of the full expression, so it is still open while the
  // PEM is parsed.
  const X509Ptr certificate(PEM_read_bio_X509(memory(certificates::serverPem).get(), nullptr, nullptr, nullptr));
  const KeyPtr key(PEM_read_bio_PrivateKey(memory(certificates::serverKeyPem).get(), nullptr, nullptr, nullptr));
  if (!certificate || !key) throw std::runtime_error("stand-in: the compiled-in certificate cannot be read");
  // The server takes its own references to both.
  auto server = std::make_unique<httplib::SSLServer>(certificate.get(), key.get());
  if (!server->is_valid()) throw std::runtime_error("stand-in: TLS set-up failed");
  return server;
}

}  // namespace

// Member order matters: the context keeps a reference to the server, so the server is built first
// and destroyed last.
struct StandinServer::Impl {
  std::unique_ptr<httplib::SSLServer> server = makeServer();
  RouteContext context{*server};
  std::thread thread;
  int port = 0;

  Impl() {
    // An idle keep-alive connection holds a worker until its time-out and so delays stop():
    // one request per connection keeps stop() immediate.
    server->set_keep_alive_max_count(1);
    // The library calls this for each listening run and owns the pool it returns.
    server->new_task_queue = [] { return new httplib::ThreadPool(32); };
    // Answers go out in two writes; without this each waits for the client's delayed ACK.
    // Accepted sockets inherit the option from the listening one.
    // SO_REUSEADDR only: a restart binds its old port at once, while a port that another
    // process listens on stays taken (SO_REUSEPORT, the library's default, would share it).
    server->set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
      setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    });
    // The library tries handlers in registration order and the first matching pattern wins, so
    // reordering these calls can change which handler answers where patterns overlap.
    registerAccessRoutes(context);
    registerTestRoutes(context);
    registerLogoutRoutes(context);
    registerPasswordRoutes(context);
    registerTabRoutes(context);
    registerAlertRoutes(context);
    registerReportRoutes(context);
    registerModuleRoutes(context);
    registerLoginRoutes(context);
    registerStorageRoutes(context);
    registerLocationRoutes(context);
    registerPowerUsageRoutes(context);
    registerTicketRoutes(context);
    registerDashboardRoutes(context);
    registerOperatorRoutes(context);
  }
};

StandinServer::StandinServer() : impl_(std::make_unique<Impl>()) {}

// Destroying a std::thread that is still joinable ends the process, so the join must come before
// Impl goes.
StandinServer::~StandinServer() { stop(); }

void StandinServer::start(int wanted) {
  if (impl_->thread.joinable()) return;
  // Both branches reduce to a port or -1: 0 yields the port the system picked, while 8443 yields
  // 8443 if the bind succeeds and -1 if not.
  const int port = wanted == 0                                        ? impl_->server->bind_to_any_port("127.0.0.1")
                   : impl_->server->bind_to_port("127.0.0.1", wanted) ? wanted
                                                                      : -1;
  if (port <= 0)
    throw std::runtime_error("stand-in: cannot bind to 127.0.0.1" +
                             (wanted == 0 ? std::string() : ":" + std::to_string(wanted)));
  // Port, host and stopping flag are set before the thread exists, so the first request already
  // finds them in place.
  impl_->port = port;
  impl_->context.setHost("127.0.0.1:" + std::to_string(port));
  impl_->context.setStopping(false);
  impl_->thread = std::thread([server = impl_->server.get()] { server->listen_after_bind(); });
  // Until it runs, a stop() would not reach the listening loop and its join would wait forever.
  for (int i = 0; i < 5000 && !impl_->server->is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void StandinServer::stop() {
  if (!impl_->thread.joinable()) return;
  // The flag goes up before the join, because the listening loop returns only after its workers
  // have finished their running handlers. Once joined, the thread is no longer joinable, so
  // another stop() does nothing and start() may run again.
  impl_->context.setStopping(true);
  impl_->server->stop();
  impl_->thread.join();
}

bool StandinServer::isRunning() const { return impl_->thread.joinable() && impl_->server->is_running(); }

// Stays 0 until the first successful start() and keeps its last value after stop(), so
// start(port()) asks for the same port again.
int StandinServer::port() const { return impl_->port; }

std::string StandinServer::host() const { return "127.0.0.1:" + std::to_string(impl_->port); }

std::string StandinServer::issueToken(int userId) { return impl_->context.issueToken(userId); }

void StandinServer::keepTokensIn(const std::string& path) { impl_->context.keepTokensIn(path); }

std::string StandinServer::baseUrl() const { return "https://" + host() + kApiBase; }

std::string StandinServer::caCertificatePem() { return certificates::caPem; }

void StandinServer::setFault(const std::string& method, const std::string& path, Fault fault) {
  impl_->context.setFault(method, path, std::move(fault));
}

void StandinServer::setFaultFromRoot(const std::string& method, const std::string& path, Fault fault) {
  impl_->context.setFaultFromRoot(method, path, std::move(fault));
}

void StandinServer::clearFaults() { impl_->context.clearFaults(); }

void StandinServer::release(const std::string& name, int count) { impl_->context.release(name, count); }

int StandinServer::heldAt(const std::string& name) const { return impl_->context.heldAt(name); }

// Replaces the count instead of adding to it: calls with 3 and then 5 leave 5.
void StandinServer::seedAlerts(int count) {
  std::lock_guard lock(impl_->context.mutex());
  impl_->context.data().seededAlerts = count;
}

void StandinServer::addShowcaseAlerts() {
  std::lock_guard lock(impl_->context.mutex());
  impl_->context.data().showcaseAlerts = true;
}

std::vector<LoggedRequest> StandinServer::requests() const { return impl_->context.requests(); }

// Matches by ending, in logged order: "/login" finds both "/login" and "/api/login", and an empty
// path finds every request. The filtering works on a copy, so the log itself is untouched.
std::vector<LoggedRequest> StandinServer::requestsTo(const std::string& path) const {
  auto all = requests();
  std::erase_if(all, [&](const LoggedRequest& request) {
    // The length test must come first: for a shorter logged path the unsigned subtraction would
    // wrap and compare() would throw out_of_range.
    return request.path.size() < path.size() ||
           request.path.compare(request.path.size() - path.size(), path.size(), path) != 0;
  });
  return all;
}

void StandinServer::clearRequests() { impl_->context.clearRequests(); }

}  // namespace standin
