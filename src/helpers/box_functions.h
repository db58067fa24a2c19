#pragma once

#include <limits>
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
// openBoxes with the files read on the pool while this thread's event loop turns, for when the
// window is up. Throws as openBoxes does.
QCoro::Task<> openBoxesInBackground();

// The value of `key` in `box`, or null when it is absent or can no longer be read (its frame
// changed on disk since the open): such a key reads as absent, as Box::values leaves it out, and
// is logged.
boxstore::Value readableValue(const boxstore::Box& box, const boxstore::Key& key);

// Clears the box and releases the records it held on a worker: tens of thousands take longer to
// free than the event loop may wait. For records of plain data only (no GUI objects). Gives the
// number of entries removed; throws as Box::clear does.
int clearReleasingOnWorker(boxstore::Box& box);

// Waits, on a worker, until what `box` has appended so far is on the disk: a write of another box
// after it lands after it even when the power fails. Throws BoxError as Box::syncToDisk does.
QCoro::Task<> syncBoxToDisk(std::shared_ptr<boxstore::Box> box);

// A slice of putAllInSlices written at once. Records whose keys fall among the stored ones (the
// inbox's random ids) cost a merge over the box's keys per write, so they are written whole.
inline constexpr qsizetype kWholeSlice = std::numeric_limits<qsizetype>::max();
// Records appended past the stored keys (the alerts' rising ids) cost no merge: they are written
// in pieces small enough for a turn of the event loop, as a write into fresh page cache costs
// several milliseconds per megabyte on a loaded machine.
inline constexpr qsizetype kAppendBytesPerWrite = 256 * 1024;

// The untyped settings box.
std::shared_ptr<boxstore::Box> openSettingsBox();
inline constexpr const char* kSettingsBoxName = "settings";

// Thousands of records are written in slices: each slice is encoded on a worker while the one
// before it is appended on the calling thread, in writes of at most `bytesPerWrite` (at least a
// record) with a turn of the event loop between them. All or none: when a write fails, the
// records written before it are removed again and the failure is thrown.
// The frame holds the box; the values must stay unchanged until they are stored.
QCoro::Task<> putAllInSlices(std::shared_ptr<boxstore::Box> box,
                             std::vector<std::pair<boxstore::Key, boxstore::Value>> entries,
                             qsizetype bytesPerWrite = kWholeSlice);
