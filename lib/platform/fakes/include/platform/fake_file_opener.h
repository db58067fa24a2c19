#pragma once

#include <QStringList>

#include "platform/file_opener.h"

namespace platform {

class FakeFileOpener : public FileOpener {
 public:
  bool open(const QString& path) override {
    opened.append(path);
    return result;
  }

  bool result = true;
  QStringList opened;
};

}  // namespace platform
