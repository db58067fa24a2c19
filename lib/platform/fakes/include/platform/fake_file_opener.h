/*
 * Records each path in order instead of opening it, and answers with the preset `result`.
 */
#pragma once

#include <QStringList>

#include "platform/file_opener.h"

namespace platform {

class FakeFileOpener : public FileOpener {
 public:
  QCoro::Task<bool> open(QString path) override {
    opened.append(path);
    co_return result;
  }

  bool result = true;
  QStringList opened;
};

}  // namespace platform
