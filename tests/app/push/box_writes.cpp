#include "box_writes.h"

#include "boxstore/box.h"

BoxWrites::~BoxWrites() {
  for (const auto& [box, handle] : listening_)
    if (const auto held = box.lock()) held->unlisten(handle);
}

void BoxWrites::watch(const std::shared_ptr<boxstore::Box>& box) {
  boxstore::Box* watched = box.get();
  ends_[watched] = watched->endOffset();
  // Every change of one write is told after that write; the first one that finds a new end
  // counts it.
  const int handle = box->listen([this, watched](const boxstore::BoxEvent&) {
    const qint64 end = watched->endOffset();
    if (end == ends_[watched]) return;
    ends_[watched] = end;
    ++count_;
    if (onWrite_) onWrite_(count_);
  });
  listening_.emplace_back(box, handle);
}
