/*
 * Tells phone from desktop by the build's target, unless a PlatformOverride is alive; each
 * restores the value it found, so nested ones must end in reverse order.
 */
#include "platform/platform.h"

#include <QtGlobal>

namespace platform {
namespace {
std::optional<bool>& phoneOverride() {
  static std::optional<bool> value;
  return value;
}
}  // namespace

bool isPhone() {
  if (phoneOverride()) return *phoneOverride();
#if defined(Q_OS_ANDROID) || defined(Q_OS_IOS)
  return true;
#else
  return false;
#endif
}

bool isDesktop() { return !isPhone(); }

PlatformOverride::PlatformOverride(bool phone) : previous_(phoneOverride()) { phoneOverride() = phone; }

PlatformOverride::~PlatformOverride() { phoneOverride() = previous_; }

}  // namespace platform
