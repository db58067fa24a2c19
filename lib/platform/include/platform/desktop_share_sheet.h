#pragma once

#include <functional>

#include "platform/share_sheet.h"

namespace platform {

// The desktop has no share sheet: it opens the folder that holds the first file, and tells the
// user where the file is through `tell`, since a desktop may have no program to open folders.
class DesktopShareSheet : public ShareSheet {
 public:
  using Tell = std::function<void(const QString& message)>;
  explicit DesktopShareSheet(Tell tell = {});
  bool shareFiles(const QStringList& paths, const QString& text = {}, const QRect& anchor = {}) override;

  // What the user is told once a file is ready to share.
  static QString savedMessage(const QString& path, bool folderOpened);

 private:
  Tell tell_;
};

}  // namespace platform
