#pragma once

#include "platform/file_opener.h"

namespace platform {

class DesktopFileOpener : public FileOpener {
 public:
  bool open(const QString& path) override;
};

}  // namespace platform
