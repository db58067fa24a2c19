#pragma once

#include <map>
#include <memory>
#include <typeindex>

#include "reactive/not_registered_error.h"

namespace reactive {

// Holds the theme and locale singletons, apart from the dependency container.
class ServiceLocator {
 public:
  static ServiceLocator& instance();

  // Replaces any earlier singleton of T.
  template <class T>
  void registerSingleton(std::shared_ptr<T> object) {
    objects_[std::type_index(typeid(T))] = std::move(object);
  }
  // Throws NotRegisteredError when T has no singleton.
  template <class T>
  std::shared_ptr<T> get() const {
    const auto it = objects_.find(std::type_index(typeid(T)));
    if (it == objects_.end()) throw NotRegisteredError(std::type_index(typeid(T)), "service locator");
    return std::static_pointer_cast<T>(it->second);
  }
  template <class T>
  bool isRegistered() const {
    return objects_.count(std::type_index(typeid(T))) > 0;
  }
  void reset() { objects_.clear(); }

 private:
  std::map<std::type_index, std::shared_ptr<void>> objects_;
};

}  // namespace reactive
