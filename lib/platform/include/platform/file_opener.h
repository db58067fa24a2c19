#pragma once

#include <QString>

namespace platform {

// Opens a local file in the program the system chooses for it.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  virtual bool open(const QString& path) = 0;
};

}  // namespace platform
