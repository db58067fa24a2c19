#pragma once

#include <functional>

#include "platform/share_sheet.h"

namespace platform {

// The desktop has no share sheet: it opens the folder that holds the first file, and tells the
// user where the file is through `tell`, since a desktop may have no program to open folders.
class DesktopShareSheet : public ShareSheet {
 public:
  // What the user is told: the file is saved at `path` (its folder opened or not), or there was
  // none to share (`path` empty). The words are the program's, in its language.
  enum class Told { saved, savedFolderOpen, noFile };
  using Tell = std::function<void(Told what, const QString& path)>;
  explicit DesktopShareSheet(Tell tell = {});
  bool shareFiles(const QStringList& paths, const QString& text = {}, const QRect& anchor = {}) override;

 private:
  Tell tell_;
};

}  // namespace platform
