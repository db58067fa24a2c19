#pragma once

#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace standin {

// A scripted misbehaviour of one route. Applied in this order: wait `delay`, then wait while
// the hold named `hold` is closed, then answer 401 if `unauthorized`, else `status` with `body`
// if a status is set, else a body that is not JSON if `malformedBody`, else the route's normal
// answer.
struct Fault {
  std::chrono::milliseconds delay{0};
  // Non-empty: the answer waits until the test calls StandinServer::release with this name, so a
  // test orders answers by its own steps, never by how fast the machine runs. Setting the fault
  // closes the hold.
  std::string hold{};
  bool unauthorized = false;
  int status = 0;
  std::string body{};  // empty: {"status":false,"message":"Scripted failure"}
  // Extra headers of the scripted status answer, e.g. {"Location", url} for a redirect.
  std::vector<std::pair<std::string, std::string>> headers{};
  // The scripted body goes out this many times; above 1 as one chunked answer with no length,
  // so a large answer costs the server one copy of `body`.
  int repeat = 1;
  // Above 0, with a status set: the body goes out one byte at a time, this long before each,
  // over and over without end, until the client leaves or the server stops.
  std::chrono::milliseconds drip{0};
  bool malformedBody = false;
  int times = -1;  // how many requests it applies to; -1 until cleared
};

}  // namespace standin
