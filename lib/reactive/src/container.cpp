/*
 * Builds, caches and closes the registered objects, one entry per type. A lookup returns the
 * cached object or runs the entry's factory, and whatever drops a controller from its entry also
 * calls its close().
 */
#include "reactive/container.h"

#include "reactive/type_name.h"

namespace reactive {

Container& Container::instance() {
  static Container container;
  return container;
}

Container::~Container() { clear(); }

std::shared_ptr<void> Container::findObject(std::type_index type) {
  auto it = entries_.find(type);
  if (it == entries_.end()) throw NotRegisteredError(type, "dependency container");
  if (it->second.object.object) return it->second.object.object;
  if (it->second.building)
    throw std::logic_error(("Circular dependency while building " + typeName(type)).toStdString());
  // Marks the entry while its factory runs: a factory that looks up its own type, directly or
  // through others, meets the flag and gets an error rather than endless recursion.
  it->second.building = true;
  Built built;
  try {
    built = it->second.factory();
  } catch (...) {
    it->second.building = false;
    throw;
  }
  // The factory may have registered other types; map entries stay where they are.
  it->second.building = false;
  // Stored before initialize(), so a lookup of this type from onInit finds this object instead of
  // building a second one.
  it->second.object = built;
  if (built.controller) built.controller->initialize();
  return built.object;
}

void Container::replace(std::type_index type, Entry entry) {
  Built old;
  if (auto it = entries_.find(type); it != entries_.end()) old = it->second.object;
  entries_[type] = std::move(entry);
  // Registering the same object again must not close it.
  if (old.controller && old.object != entries_[type].object.object) old.controller->close();
}

bool Container::remove(std::type_index type, bool force) {
  auto it = entries_.find(type);
  if (it == entries_.end() || (it->second.permanent && !force)) return false;
  const Built old = std::exchange(it->second.object, Built{});
  // An entry with a factory stays, and the next lookup builds anew.
  if (!it->second.factory) entries_.erase(it);
  if (old.controller) old.controller->close();
  return true;
}

void Container::clear() {
  std::map<std::type_index, Entry> old;
  old.swap(entries_);
  for (auto& [type, entry] : old) {
    if (entry.object.controller) entry.object.controller->close();
  }
}

}  // namespace reactive
