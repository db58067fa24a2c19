#pragma once

#include <QString>
#include <qcoro/qcorotask.h>

namespace platform {

// Opens a local file in the program the system chooses for it. The task ends when the system's
// open command has ended (its result ignored); false when the command could not be started.
class FileOpener {
 public:
  virtual ~FileOpener() = default;
  virtual QCoro::Task<bool> open(QString path) = 0;
};

}  // namespace platform
