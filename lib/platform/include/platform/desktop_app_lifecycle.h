#pragma once

#include "platform/app_lifecycle.h"

namespace platform {

// Follows the application state of the windowing system: resumed when the program becomes
// active again after it was inactive, hidden or suspended.
class DesktopAppLifecycle : public AppLifecycle {
  Q_OBJECT
 public:
  explicit DesktopAppLifecycle(QObject* parent = nullptr);

 private:
  bool wasActive_ = false;
};

}  // namespace platform
