#include "platform/desktop_file_opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace platform {

bool DesktopFileOpener::open(const QString& path) {
  if (!QFileInfo(path).isFile()) {
    qWarning("Cannot open %s: no such file", qPrintable(path));
    return false;
  }
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace platform
