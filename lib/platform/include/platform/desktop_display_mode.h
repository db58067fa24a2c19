#pragma once

#include "platform/display_mode.h"

namespace platform {

// The desktop's compositor owns the refresh rate.
class DesktopDisplayMode : public DisplayMode {
 public:
  bool setHighRefreshRate() override { return false; }
};

}  // namespace platform
