#include "platform/desktop_share_sheet.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

bool DesktopShareSheet::shareFiles(const QStringList& paths, const QString&, const QRect&) {
  if (paths.isEmpty() || !QFileInfo::exists(paths.first())) {
    qWarning("Nothing to share");
    return false;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(paths.first()).absolutePath()));
}

}  // namespace platform
