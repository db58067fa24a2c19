#pragma once

namespace platform {

// The display's refresh mode.
class DisplayMode {
 public:
  virtual ~DisplayMode() = default;
  // Asks for the highest refresh rate the display offers; false when it cannot change.
  virtual bool setHighRefreshRate() = 0;
};

}  // namespace platform
