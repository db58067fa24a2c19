#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>

#include "reactive/controller.h"
#include "reactive/not_registered_error.h"

namespace reactive {

// The dependency container: objects by type, held as std::shared_ptr.
//  - lazyPut binds a type to a factory; a second lazyPut of the same type keeps the first.
//  - The first find builds the object and keeps it (a Controller is then initialized);
//    later finds return the same object.
//  - remove closes a Controller and drops the object but keeps the factory, so the next find
//    builds a fresh one. Permanent registrations are removed only when forced.
//  - put registers a ready object, replacing any registration (a replaced Controller is closed).
//  - find of an unregistered type throws NotRegisteredError naming the type.
// Holders of a shared_ptr keep a removed object alive, closed; pages drop theirs as they go.
// Used on the UI thread only.
class Container {
 public:
  template <class T>
  using Factory = std::function<std::shared_ptr<T>()>;

  // The program's one container.
  static Container& instance();

  Container() = default;
  Container(const Container&) = delete;
  Container& operator=(const Container&) = delete;
  ~Container();

  // False when T was registered already (the existing registration stays).
  template <class T>
  bool lazyPut(Factory<T> factory, bool permanent = false) {
    const std::type_index type(typeid(T));
    if (entries_.count(type)) return false;
    Entry entry;
    entry.factory = [factory = std::move(factory)]() -> Built {
      std::shared_ptr<T> object = factory();
      return {object, controllerOf(object.get())};
    };
    entry.permanent = permanent;
    entries_.emplace(type, std::move(entry));
    return true;
  }

  template <class T>
  std::shared_ptr<T> put(std::shared_ptr<T> object, bool permanent = false) {
    Entry entry;
    entry.object = {object, controllerOf(object.get())};
    entry.permanent = permanent;
    Controller* controller = entry.object.controller;
    replace(std::type_index(typeid(T)), std::move(entry));
    if (controller) controller->initialize();
    return object;
  }

  template <class T>
  std::shared_ptr<T> find() {
    return std::static_pointer_cast<T>(findObject(std::type_index(typeid(T))));
  }

  // The object of T, or null when T is not registered.
  template <class T>
  std::shared_ptr<T> findIfRegistered() {
    return isRegistered<T>() ? find<T>() : nullptr;
  }

  template <class T>
  bool isRegistered() const {
    return entries_.count(std::type_index(typeid(T))) > 0;
  }

  // True when T is registered and its object exists.
  template <class T>
  bool isBuilt() const {
    const auto it = entries_.find(std::type_index(typeid(T)));
    return it != entries_.end() && it->second.object.object;
  }

  // False when T is not registered, or is permanent and not forced.
  template <class T>
  bool remove(bool force = false) {
    return remove(std::type_index(typeid(T)), force);
  }
  bool remove(std::type_index type, bool force = false);

  // Drops every registration (closing the controllers); for tests and shutdown.
  void clear();

 private:
  struct Built {
    std::shared_ptr<void> object;
    Controller* controller = nullptr;
  };
  struct Entry {
    std::function<Built()> factory;
    Built object;
    bool permanent = false;
    bool building = false;
  };

  template <class T>
  static Controller* controllerOf(T* object) {
    if constexpr (std::is_base_of_v<Controller, T>) return object;
    else return nullptr;
  }

  std::shared_ptr<void> findObject(std::type_index type);
  void replace(std::type_index type, Entry entry);

  std::map<std::type_index, Entry> entries_;
};

}  // namespace reactive
