#pragma once

#include <memory>

#include <QString>

namespace boxstore {
class Box;
class BoxStore;
}  // namespace boxstore

// The program's box store, as registered in the dependency container.
boxstore::BoxStore& boxStore();

// Opens a box; a box file whose content can no longer be decoded is kept aside under a
// new name (nothing is deleted) and the box opens empty, so one bad cache file never
// keeps the program from starting.
std::shared_ptr<boxstore::Box> openBoxKeepingUnreadableAside(const QString& name);

// Opens the box of every wrapper for the stored server code, in the wrappers' order,
// and registers each opened wrapper again.
void openBoxes();

// The untyped settings box.
std::shared_ptr<boxstore::Box> openSettingsBox();
inline constexpr const char* kSettingsBoxName = "settings";
