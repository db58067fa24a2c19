#pragma once

#include <optional>

namespace platform {

// Linux and Windows builds are the desktop; the phone paths run only where tests switch them on.
bool isPhone();
bool isDesktop();

// Switches the platform tests for its lifetime (tests run the phone paths against fakes this way).
class PlatformOverride {
 public:
  explicit PlatformOverride(bool phone);
  ~PlatformOverride();
  PlatformOverride(const PlatformOverride&) = delete;
  PlatformOverride& operator=(const PlatformOverride&) = delete;

 private:
  std::optional<bool> previous_;
};

}  // namespace platform
