#pragma once

#include "platform/file_opener.h"

namespace platform {

// Runs the system's open command ("xdg-open" on Linux, "open" on macOS, the shell's "start" on
// Windows) with the path as its one argument, and waits for it without blocking the event loop.
class DesktopFileOpener : public FileOpener {
 public:
  QCoro::Task<bool> open(QString path) override;
};

}  // namespace platform
