// Runs the stand-in organisation server until interrupted, printing the host to enter.
// Options: --port P binds that port (any free one by default); --alerts N gives the demo user N
// further plain alerts, for benchmarks that run the server in a process of its own.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "standin/standin_server.h"

int main(int argc, char** argv) {
  int port = 0;
  int alerts = -1;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--port") == 0) {
      port = std::atoi(argv[i + 1]);
    } else if (std::strcmp(argv[i], "--alerts") == 0) {
      alerts = std::atoi(argv[i + 1]);
    } else {
      std::fprintf(stderr, "veltrane-standin: unknown option %s\n", argv[i]);
      return 2;
    }
  }
  // Block the stop signals in every thread, then wait for them here.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    standin::StandinServer server;
    if (alerts >= 0) server.seedAlerts(alerts);
    server.start(port);
    std::printf("%s\n", server.host().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&signals, &received);
    server.stop();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "veltrane-standin: %s\n", error.what());
    return 1;
  }
  return 0;
}
