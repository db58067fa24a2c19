// Runs the stand-in organisation server until interrupted, printing the host to enter.
#include <csignal>
#include <cstdio>
#include <exception>

#include "standin/standin_server.h"

int main() {
  // Block the stop signals in every thread, then wait for them here.
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    standin::StandinServer server;
    server.start();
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
