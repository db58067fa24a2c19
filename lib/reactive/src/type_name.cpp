/*
 * Turns a type's mangled name into readable text with the C++ ABI's demangler, falling back to the
 * raw name when that fails.
 */
#include "reactive/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace reactive {

QString typeName(std::type_index type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return QString::fromUtf8(status == 0 && name ? name.get() : type.name());
}

}  // namespace reactive
