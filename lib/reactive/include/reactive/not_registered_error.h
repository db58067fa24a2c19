#pragma once

#include <stdexcept>
#include <typeindex>

namespace reactive {

// A lookup of a type that nobody registered.
class NotRegisteredError : public std::runtime_error {
 public:
  explicit NotRegisteredError(std::type_index type, const char* where);
};

}  // namespace reactive
