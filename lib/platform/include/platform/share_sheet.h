#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Offers files (with an optional text) to other programs.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual bool shareFiles(const QStringList& paths, const QString& text = {}) = 0;
};

}  // namespace platform
