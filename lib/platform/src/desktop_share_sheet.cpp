#include "platform/desktop_share_sheet.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace platform {

DesktopShareSheet::DesktopShareSheet(Tell tell) : tell_(std::move(tell)) {}

QString DesktopShareSheet::savedMessage(const QString& path, bool folderOpened) {
  const QString where = QDir::toNativeSeparators(path);
  return folderOpened ? QStringLiteral("Saved as %1; its folder is open").arg(where)
                      : QStringLiteral("Saved as %1").arg(where);
}

bool DesktopShareSheet::shareFiles(const QStringList& paths, const QString&, const QRect&) {
  if (paths.isEmpty() || !QFileInfo::exists(paths.first())) {
    qWarning("Nothing to share");
    if (tell_) tell_(QStringLiteral("There is no file to share"));
    return false;
  }
  const QFileInfo file(paths.first());
  const bool opened = QDesktopServices::openUrl(QUrl::fromLocalFile(file.absolutePath()));
  if (tell_) tell_(savedMessage(file.absoluteFilePath(), opened));
  // The file is written and the user knows where, whether or not a folder window opened.
  return true;
}

}  // namespace platform
