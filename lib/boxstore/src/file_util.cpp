#include "file_util.h"

#include <filesystem>
#include <system_error>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace boxstore::fileutil {

bool syncFile(QFile& file) {
  if (!file.flush()) return false;
#ifdef Q_OS_WIN
  return ::_commit(file.handle()) == 0;
#else
  return ::fsync(file.handle()) == 0;
#endif
}

void syncFolder(const QString& folder) {
#ifdef Q_OS_WIN
  Q_UNUSED(folder);
#else
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
#endif
}

bool replaceFile(const QString& from, const QString& to, QString* error) {
  std::error_code ec;
  std::filesystem::rename(std::filesystem::path(from.toStdU16String()), std::filesystem::path(to.toStdU16String()),
                          ec);
  if (ec && error) *error = QString::fromStdString(ec.message());
  return !ec;
}

}  // namespace boxstore::fileutil
