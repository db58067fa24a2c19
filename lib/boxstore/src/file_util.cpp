/*
 * Gives the steps for putting bytes on the disk durably: writeAll fills a QFile, syncFile forces
 * it out, replaceFile renames it over the target and syncFolder makes that rename last. syncLater
 * splits off the forcing so that it can run elsewhere. writeAll and syncFile need a non-null error
 * pointer; replaceFile accepts null.
 */
#include "file_util.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#include "boxstore/box_error.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace boxstore::fileutil {

bool writeAll(QFile& file, const QByteArray& bytes, QString* error) {
  // A short write sets no error; the next write of the rest fails with the cause.
  for (qsizetype done = 0; done < bytes.size();) {
    const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
    // Zero counts as failure too, or the loop would never end. After 4 of 10 bytes, the next turn
    // writes 6 from offset 4.
    if (written <= 0) {
      *error = file.errorString();
      return false;
    }
    done += written;
  }
  return true;
}

bool syncFile(QFile& file, QString* error) {
  // QFile's own buffer must reach the system first, as the sync below covers only what the system
  // has.
  if (!file.flush()) {
    *error = file.errorString();
    return false;
  }
#ifdef Q_OS_WIN
  const bool synced = ::_commit(file.handle()) == 0;
#else
  const bool synced = ::fsync(file.handle()) == 0;
#endif
  if (!synced) *error = qt_error_string(errno);
  return synced;
}

std::function<void()> syncLater(const QFile& file, const QString& path) {
#ifdef Q_OS_WIN
  const int fd = ::_dup(file.handle());
#else
  // Close-on-exec like every other descriptor of the box: a child process must not keep it.
  const int fd = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
#endif
  if (fd < 0)
    throw BoxError(QStringLiteral("Could not write box file %1 to the disk: %2.").arg(path, qt_error_string(errno)));
  // std::function must be copyable, so the copies share one descriptor, closed when the last of
  // them goes, whether or not it ever ran.
  const std::shared_ptr<int> handle(new int(fd), [](int* owned) {
#ifdef Q_OS_WIN
    ::_close(*owned);
#else
    ::close(*owned);
#endif
    delete owned;
  });
  return [handle, path] {
#ifdef Q_OS_WIN
    const bool synced = ::_commit(*handle) == 0;
#else
    // Skips metadata such as timestamps, but still writes a changed file size.
    const bool synced = ::fdatasync(*handle) == 0;
#endif
    if (!synced)
      throw BoxError(QStringLiteral("Could not write box file %1 to the disk: %2.").arg(path, qt_error_string(errno)));
  };
}

void syncFolder(const QString& folder) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
#else
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Best effort: a folder that cannot be opened is not reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

bool replaceFile(const QString& from, const QString& to, QString* error) {
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()), ec);
  if (ec && error) *error = QString::fromStdString(ec.message());
  return !ec;
}

}  // namespace boxstore::fileutil
