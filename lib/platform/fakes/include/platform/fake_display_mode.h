/*
 * Counts the requests for a high refresh rate and grants each.
 */
#pragma once

#include "platform/display_mode.h"

namespace platform {

class FakeDisplayMode : public DisplayMode {
 public:
  bool setHighRefreshRate() override {
    ++requests;
    return true;
  }

  int requests = 0;
};

}  // namespace platform
