#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "boxstore/key.h"
#include "boxstore/value.h"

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

// Thousands of records are written in slices: each slice is encoded on a worker and appended on
// the calling thread, so the event loop turns while they are encoded. All or none: when a slice
// cannot be written, the slices written before it are removed again and the failure is thrown.
// The frame holds the box; the values must stay unchanged until they are stored.
QCoro::Task<> putAllInSlices(std::shared_ptr<boxstore::Box> box,
                             std::vector<std::pair<boxstore::Key, boxstore::Value>> entries);
