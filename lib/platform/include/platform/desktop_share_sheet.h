#pragma once

#include "platform/share_sheet.h"

namespace platform {

// The desktop has no share sheet: it opens the folder that holds the first file.
class DesktopShareSheet : public ShareSheet {
 public:
  bool shareFiles(const QStringList& paths, const QString& text = {}, const QRect& anchor = {}) override;
};

}  // namespace platform
