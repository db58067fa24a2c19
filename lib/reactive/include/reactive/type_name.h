#pragma once

#include <QString>
#include <typeindex>

namespace reactive {

// The readable C++ name of a type, for error messages.
QString typeName(std::type_index type);

}  // namespace reactive
