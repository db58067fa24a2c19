/*
 * Creates folders and files that only their owner may use, tests whether a file is still that
 * closed, reads plain files under a size cap and renames unusable ones. A write first secures the
 * parent folder, then goes through a temporary file that takes the target's place on commit, so a
 * failure leaves the old content alone. Failure is reported through the return value, or for the
 * capped read through the error text inside it.
 */
#include "platform/private_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QScopeGuard>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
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
  // mkpath also succeeds for a folder that is already there, so an older, wider one is narrowed
  // here as well: 0755 becomes 0700, while 0700 is left untouched.
  if ((QFile::permissions(dir) & kGroupOther) && !QFile::setPermissions(dir, kOwnerDir)) {
    qWarning("Cannot restrict folder %s to its owner", qPrintable(dir));
    return false;
  }
  return true;
}

bool writePrivateFile(const QString& path, const QByteArray& bytes) {
  if (!ensurePrivateDir(QFileInfo(path).absolutePath())) return false;
  QSaveFile file(path);
  // With the fallback off, open fails when no temporary file can be made in the folder, instead of
  // writing straight over the target.
  file.setDirectWriteFallback(false);
  // Unbuffered: Qt 6.4's commit() ignores a failed flush of buffered data, so a short
  // write (full disk) would replace the old file with a truncated one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    qWarning("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    return false;
  }
  // Set before the first byte goes in, because QSaveFile may take over wider permissions from an
  // existing target.
  file.setPermissions(kOwnerFile);
  // A short write counts as failure and skips the commit, so the old file stays.
  if (file.write(bytes) != bytes.size() || !file.commit()) {
    qWarning("Cannot write %s: %s", qPrintable(path), qPrintable(file.errorString()));
    file.cancelWriting();
    return false;
  }
  QFile::setPermissions(path, kOwnerFile);
  return true;
}

// A missing file counts as not private. Mode 0600 passes; 0640 fails on the group's read bit.
bool isPrivateFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return false;
#ifndef Q_OS_WIN
  if (info.ownerId() != ::geteuid()) return false;
#endif
  return !(info.permissions() & kGroupOther);
}

#ifndef Q_OS_WIN
FileRead readRegularFile(const QString& path, qint64 maxBytes) {
  FileRead result;
  const auto failed = [&result](const QString& why) {
    result.error = why;
    return result;
  };
  // errno is copied first, since building the message may change it.
  const auto systemError = [&result, &failed] {
    const int code = errno;
    result.missing = code == ENOENT;
    return failed(qt_error_string(code));
  };
  const QByteArray name = QFile::encodeName(path);
  const QString notRegular = QStringLiteral("it is not a regular file");
  struct stat info {};
  // Looked at before it is opened: opening a device can act by itself, and a pipe waits for a writer.
  if (::stat(name.constData(), &info) != 0) return systemError();
  if (!S_ISREG(info.st_mode)) return failed(notRegular);
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return systemError();
  const auto closing = qScopeGuard([fd] { ::close(fd); });
  // Again on what was opened: the name may have been replaced in between.
  if (::fstat(fd, &info) != 0) return systemError();
  if (!S_ISREG(info.st_mode)) return failed(notRegular);
  const QString tooLong = QStringLiteral("it holds more than %1 bytes").arg(maxBytes);
  if (info.st_size > maxBytes) return failed(tooLong);
  // The reported size is only a first guess; the loop below reads until the end of the file.
  result.bytes.resize(qsizetype(info.st_size));
  qsizetype filled = 0;
  // A file that grows meanwhile is read up to one byte past the cap, enough to tell.
  for (;;) {
    // Growing a full buffer also keeps read from being asked for zero bytes, whose answer of 0
    // would look like the end. With a cap of 100 and a 100-byte file, the buffer grows to 101 and
    // the next read returns 0; a 101st byte would fail the check instead.
    if (filled == result.bytes.size()) {
      if (filled > maxBytes) return failed(tooLong);
      result.bytes.resize(qMin<qint64>(maxBytes + 1, filled + 64 * 1024));
    }
    const ssize_t got = ::read(fd, result.bytes.data() + filled, std::size_t(result.bytes.size() - filled));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return systemError();
    if (got == 0) break;
    filled += got;
  }
  if (filled > maxBytes) return failed(tooLong);
  result.bytes.truncate(filled);
  return result;
}
#endif

// Returns the new name, or an empty string when the rename failed. QFile::rename does not
// overwrite, so an earlier kept file survives a clash of names.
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
