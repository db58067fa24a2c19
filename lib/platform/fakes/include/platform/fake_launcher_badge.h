/*
 * Holds the badge in memory: `count` is empty before setCount() and after remove(), so zero
 * differs from no badge.
 */
#pragma once

#include <optional>

#include "platform/launcher_badge.h"

namespace platform {

class FakeLauncherBadge : public LauncherBadge {
 public:
  bool isSupported() const override { return supported; }
  void setCount(int value) override { count = value; }
  void remove() override { count.reset(); }

  bool supported = true;
  std::optional<int> count;
};

}  // namespace platform
