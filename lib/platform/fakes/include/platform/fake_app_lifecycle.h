#pragma once

#include "platform/app_lifecycle.h"

namespace platform {

// A lifecycle that tests drive.
class FakeAppLifecycle : public AppLifecycle {
  Q_OBJECT
 public:
  using AppLifecycle::AppLifecycle;
  void resume() { emit resumed(); }
};

}  // namespace platform
