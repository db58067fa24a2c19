#pragma once

#include <string>
#include <utility>
#include <vector>

namespace standin {

// One request as the stand-in received it.
struct LoggedRequest {
  std::string method;
  std::string path;   // full path, e.g. "/api/mobile-app/ping"
  std::string query;  // raw query text without '?'
  std::vector<std::pair<std::string, std::string>> params;   // decoded query keys and values
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;

  // First value by name (headers case-insensitively), or "" when absent.
  std::string header(const std::string& name) const;
  std::string param(const std::string& name) const;
  bool hasParam(const std::string& name) const;
};

}  // namespace standin
