#pragma once

#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace boxstore {
class Box;
}

// Counts the writes to the watched boxes (a write appends frames, a clear empties the file, so
// each moves the box's end) and tells each one, with its number from 1, right after it.
class BoxWrites {
 public:
  explicit BoxWrites(std::function<void(int)> onWrite = {}) : onWrite_(std::move(onWrite)) {}
  BoxWrites(const BoxWrites&) = delete;
  BoxWrites& operator=(const BoxWrites&) = delete;
  ~BoxWrites();

  void watch(const std::shared_ptr<boxstore::Box>& box);
  int count() const { return count_; }

 private:
  std::function<void(int)> onWrite_;
  int count_ = 0;
  std::map<boxstore::Box*, qint64> ends_;
  std::vector<std::pair<std::weak_ptr<boxstore::Box>, int>> listening_;
};
