#pragma once

#include "platform/launcher_badge.h"

namespace platform {

// Desktop launchers show no badge.
class DesktopLauncherBadge : public LauncherBadge {
 public:
  bool isSupported() const override { return false; }
  void setCount(int) override {}
  void remove() override {}
};

}  // namespace platform
