/*
 * Composes the error text from the readable type name and the place searched, such as "X is not
 * registered in the service locator".
 */
#include "reactive/not_registered_error.h"

#include "reactive/type_name.h"

namespace reactive {

NotRegisteredError::NotRegisteredError(std::type_index type, const char* where)
    : std::runtime_error(QStringLiteral("%1 is not registered in the %2")
                             .arg(typeName(type), QString::fromUtf8(where))
                             .toStdString()) {}

}  // namespace reactive
