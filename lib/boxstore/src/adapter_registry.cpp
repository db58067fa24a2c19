/*
 * Keeps the type adapters in two indexes, by typeId and by C++ type: byId_ owns each adapter,
 * while byType_ only borrows a pointer to it.
 */
#include "boxstore/adapter_registry.h"

#include "boxstore/box_error.h"

namespace boxstore {

namespace {

void checkTypeId(int typeId) {
  if (typeId < 0 || typeId > AdapterRegistry::kMaxTypeId)
    throw BoxError(QStringLiteral("TypeId %1 not allowed.").arg(typeId));
}

}  // namespace

void AdapterRegistry::registerAdapter(std::shared_ptr<const TypeAdapter> adapter) {
  if (!adapter) throw BoxError(QStringLiteral("Cannot register a null adapter."));
  const int typeId = adapter->typeId();
  checkTypeId(typeId);
  if (byId_[typeId]) throw BoxError(QStringLiteral("There is already an adapter for typeId %1.").arg(typeId));
  // The plain pointer is taken first, since the move below leaves `adapter` empty. Both checks
  // come earlier still, so a refused adapter changes neither index.
  byType_[adapter->valueType()] = adapter.get();
  byId_[typeId] = std::move(adapter);
}

bool AdapterRegistry::isAdapterRegistered(int typeId) const {
  checkTypeId(typeId);
  return byId_[typeId] != nullptr;
}

const TypeAdapter* AdapterRegistry::findByType(std::type_index type) const {
  const auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

}  // namespace boxstore
