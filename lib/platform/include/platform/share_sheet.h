#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

namespace platform {

// Offers files (with an optional text) to other programs. `anchor` is the rectangle, in global
// coordinates, that a pop-over sheet points at.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual bool shareFiles(const QStringList& paths, const QString& text = {}, const QRect& anchor = {}) = 0;
};

}  // namespace platform
