// Figures for hostile answers: time and peak memory of the client for an answer past the size
// cap (with and without a length), and for a large valid JSON answer with the longest pause of
// the event loop meanwhile. The stand-in runs in a child process, so its memory is not counted.
// Run by hand, never by ctest; asserts nothing.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "http/client.h"
#include "standin/standin_server.h"

namespace {

constexpr std::size_t kMiB = 1 << 20;

// Scripts the three answers and serves until the parent closes the pipe.
[[noreturn]] void serve(int portPipe, int stopPipe) {
  standin::StandinServer server;
  const std::string chunk(kMiB, ' ');
  server.setFault("GET", "/test/echo", {.status = 200, .body = chunk, .repeat = 64});
  server.setFault("POST", "/test/echo", {.status = 200, .body = std::string(64 * kMiB, ' ')});
  std::string json = "[";
  const std::string row = R"({"id":12345,"name":"Meter 12 on floor 3","values":[1.5,2.25,3.125,4,5],"ok":true},)";
  while (json.size() < 24 * kMiB) json += row;
  json.back() = ']';
  server.setFault("GET", "/ping", {.status = 200, .body = json});
  server.start();
  const int port = server.port();
  if (write(portPipe, &port, sizeof port) != sizeof port) _exit(1);
  char byte = 0;
  while (read(stopPipe, &byte, 1) > 0) {
  }
  server.stop();
  _exit(0);
}

long peakRssMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

long currentRssMiB() {
  QFile statm(QStringLiteral("/proc/self/statm"));
  if (!statm.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) / long(kMiB) : -1;
}

QCoro::Task<QString> outcomeOf(QCoro::Task<http::Response> call) {
  try {
    const http::Response response = co_await std::move(call);
    co_return QStringLiteral("answered, %1 top-level items").arg(response.data->size());
  } catch (const http::TransportError& error) {
    co_return error.message();
  }
}

void measure(const char* name, http::Client& client, QByteArray method, const QString& path) {
  QElapsedTimer clock;
  qint64 last = 0;
  qint64 longestGap = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, clock.elapsed() - last);
    last = clock.elapsed();
  });
  const long before = currentRssMiB();
  clock.start();
  ticker.start(20);
  const QString outcome = QCoro::waitFor(outcomeOf(client.request(method, path, std::nullopt, {}, {}, {})));
  const qint64 elapsed = clock.elapsed();
  std::printf("%-34s %6lld ms  RSS before %4ld MiB, peak so far %4ld MiB  longest loop pause %4lld ms  (%s)\n", name,
              static_cast<long long>(elapsed), before, peakRssMiB(), static_cast<long long>(longestGap),
              qPrintable(outcome));
}

}  // namespace

int main(int argc, char** argv) {
  int portPipe[2];
  int stopPipe[2];
  if (pipe(portPipe) != 0 || pipe(stopPipe) != 0) return 1;
  const pid_t child = fork();
  if (child == 0) {
    close(stopPipe[1]);
    serve(portPipe[1], stopPipe[0]);
  }
  close(stopPipe[0]);
  int port = 0;
  if (read(portPipe[0], &port, sizeof port) != sizeof port) return 1;

  QCoreApplication app(argc, argv);
  auto trust = std::make_shared<http::TrustList>();
  trust->addCaCertificatesPem(QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  http::Client client(trust);
  client.options().baseUrl = QStringLiteral("https://127.0.0.1:%1/api/mobile-app").arg(port);
  std::printf("baseline RSS %ld MiB\n", currentRssMiB());
  // Order matters for the peak figure: the cheap cases first.
  measure("64 MiB, chunked, no length", client, "GET", QStringLiteral("/test/echo"));
  measure("64 MiB with its length", client, "POST", QStringLiteral("/test/echo"));
  measure("24 MiB of valid JSON", client, "GET", QStringLiteral("/ping"));

  close(stopPipe[1]);
  waitpid(child, nullptr, 0);
  return 0;
}
