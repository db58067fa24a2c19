#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standin {

// One request as the stand-in received it.
struct LoggedRequest {
  std::string method;
  std::string path;                                         // full path, e.g. "/api/mobile-app/ping"
  std::string query;                                        // raw query text without '?'
  std::vector<std::pair<std::string, std::string>> params;  // decoded query keys and values
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // When it arrived and when its answer was made (0 until then), counted on one clock of the
  // stand-in's events, so a test can tell which came first without a clock of its own.
  unsigned long long arrived = 0;
  unsigned long long answered = 0;

  // First value by name (headers case-insensitively), or "" when absent.
  std::string header(const std::string& name) const;
  std::string param(const std::string& name) const;
  bool hasParam(const std::string& name) const;
};

}  // namespace standin
