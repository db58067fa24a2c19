/*
 * Looks up a logged request's headers and parameters by name, taking the first match; header names
 * match in any letter case, parameter names only exactly.
 */
#include "standin/logged_request.h"

#include <algorithm>
#include <cctype>

namespace standin {

namespace {

bool sameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string LoggedRequest::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (sameText(key, name)) return value;
  }
  return {};
}

std::string LoggedRequest::param(const std::string& name) const {
  for (const auto& [key, value] : params) {
    if (key == name) return value;
  }
  // An absent parameter and one sent with an empty value look the same here; hasParam() tells them
  // apart.
  return {};
}

bool LoggedRequest::hasParam(const std::string& name) const {
  return std::any_of(params.begin(), params.end(), [&](const auto& entry) { return entry.first == name; });
}

}  // namespace standin
