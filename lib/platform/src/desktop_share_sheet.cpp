#include "platform/desktop_share_sheet.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

DesktopShareSheet::DesktopShareSheet(Tell tell) : tell_(std::move(tell)) {}

bool DesktopShareSheet::shareFiles(const QStringList& paths, const QString&, const QRect&) {
  if (paths.isEmpty() || !QFileInfo::exists(paths.first())) {
    qWarning("Nothing to share");
    if (tell_) tell_(Told::noFile, {});
    return false;
  }
  const QFileInfo file(paths.first());
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
  if (tell_) tell_(opened ? Told::savedFolderOpen : Told::saved, file.absoluteFilePath());
  // The file is written and the user knows where, whether or not a folder window opened.
  return true;
}

}  // namespace platform
