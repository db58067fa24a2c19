#pragma once

namespace platform {

// The count shown on the program's launcher icon.
class LauncherBadge {
 public:
  virtual ~LauncherBadge() = default;
  virtual bool isSupported() const = 0;
  virtual void setCount(int count) = 0;
  virtual void remove() = 0;
};

}  // namespace platform
