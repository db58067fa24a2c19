#pragma once

#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "boxstore/type_adapter.h"

namespace boxstore {

// Adapters by type id (0 to 223) and by C++ type. One registry per store.
class AdapterRegistry {
 public:
  static constexpr int kMaxTypeId = 223;

  // "TypeId <n> not allowed." outside 0..223; a second adapter for a type id
  // fails with an error naming it.
  void registerAdapter(std::shared_ptr<const TypeAdapter> adapter);
  // Same range check as registerAdapter.
  bool isAdapterRegistered(int typeId) const;
  // Inline: a box's open and first read ask once per record.
  const TypeAdapter* findById(int typeId) const {
    return typeId < 0 || typeId > kMaxTypeId ? nullptr : byId_[std::size_t(typeId)].get();
  }
  const TypeAdapter* findByType(std::type_index type) const;

 private:
  std::array<std::shared_ptr<const TypeAdapter>, kMaxTypeId + 1> byId_{};
  std::unordered_map<std::type_index, const TypeAdapter*> byType_;
};

}  // namespace boxstore
