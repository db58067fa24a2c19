#include "platform/private_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

namespace platform {
namespace {
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerDir = kOwnerFile | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kGroupOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                 QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                 QFileDevice::WriteOther | QFileDevice::ExeOther;
}  // namespace

bool ensurePrivateDir(const QString& dir) {
  if (!QDir().mkpath(dir)) {
    qWarning("Cannot create folder %s", qPrintable(dir));
    return false;
  }
  if ((QFile::permissions(dir) & kGroupOther) && !QFile::setPermissions(dir, kOwnerDir)) {
    qWarning("Cannot restrict folder %s to its owner", qPrintable(dir));
    return false;
  }
  return true;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes) {
  if (!ensurePrivateDir(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  file.setDirectWriteFallback(false);
  // Unbuffered: Qt 6.4's commit() ignores a failed flush of buffered data, so a short
  // write (full disk) would replace the old file with a truncated one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    qWarning("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    return false;
  }
  file.setPermissions(kOwnerFile);
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    qWarning("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    file.cancelWriting();
    return false;
  }
  QFile::setPermissions(path, kOwnerFile);
  return true;
}

bool isPrivateFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
#ifndef Q_OS_WIN
  if (info.ownerId() != ::geteuid()) return false;
#endif
  return !(info.permissions() & kGroupOther);
}

QString setAside(const QString& path, const QString& reason) {
  const QString target =
      QStringLiteral("%1.%2-%3").arg(path, reason, QDateTime::currentDateTimeUtc().toString("yyyyMMddHHmmsszzz"));
  if (!QFile::rename(path, target)) {
    qWarning("Cannot set %s aside", qPrintable(path));
    return {};
  }
  qWarning("Kept the unusable file %s as %s", qPrintable(path), qPrintable(target));
  return target;
}

}  // namespace platform
