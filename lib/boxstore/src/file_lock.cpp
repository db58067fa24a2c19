/*
 * Gives a box to one holder at a time through an exclusive lock on a separate lock file, with
 * LockFileEx on Windows and flock elsewhere. acquire first lets go of what this object holds and
 * stores the handle and path only once the lock is won, so a failed acquire leaves it not held.
 * release needs both, the path to delete the file and the handle to unlock it.
 */
#include "file_lock.h"

#include "boxstore/box_error.h"

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>

#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace boxstore {

namespace {

BoxError inUse(const QString& boxName) {
  return BoxError(QStringLiteral("Box \"%1\" is already open in another process.").arg(boxName));
}

}  // namespace

#ifdef Q_OS_WIN

void FileLock::acquire(const QString& path, const QString& boxName) {
  release();
  // Sharing is wide open so that a second opener gets as far as LockFileEx and fails there, as a
  // box in use.
  HANDLE h = CreateFileW(reinterpret_cast<const wchar_t*>(path.utf16()), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) throw BoxError(QStringLiteral("Could not open the lock file %1.").arg(path));
  OVERLAPPED overlapped{};
  if (!LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &overlapped)) {
    CloseHandle(h);
    throw inUse(boxName);
  }
  handle_ = h;
  path_ = path;
}

void FileLock::release() {
  if (!handle_) return;
  OVERLAPPED overlapped{};
  UnlockFileEx(static_cast<HANDLE>(handle_), 0, MAXDWORD, MAXDWORD, &overlapped);
  CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
  DeleteFileW(reinterpret_cast<const wchar_t*>(path_.utf16()));
}

bool FileLock::held() const { return handle_ != nullptr; }

#else

void FileLock::acquire(const QString& path, const QString& boxName) {
  release();
  const QByteArray native = QFile::encodeName(path);
  // A holder deletes the file before it unlocks; a lock won on such a deleted file
  // guards nothing, so try again on the file now at the path.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
      throw BoxError(QStringLiteral("Could not open the lock file %1: %2.")
                         .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      // Saved first, since close may overwrite errno.
      const int error = errno;
      ::close(fd);
      if (error == EWOULDBLOCK) throw inUse(boxName);
      throw BoxError(QStringLiteral("Could not lock the lock file %1: %2.")
                         .arg(path, QString::fromLocal8Bit(std::strerror(error))));
    }
    struct stat locked {};
    struct stat current {};
    // Same device and inode means the locked file is still the one at the path. If a holder
    // deleted inode 10 after this open, the path is now missing or names, say, inode 11, and the
    // loop tries again.
    if (::fstat(fd, &locked) == 0 && ::stat(native.constData(), &current) == 0 && locked.st_dev == current.st_dev &&
        locked.st_ino == current.st_ino) {
      fd_ = fd;
      path_ = path;
      return;
    }
    ::close(fd);
  }
  throw inUse(boxName);
}

void FileLock::release() {
  // Deleting comes before unlocking: the other way round, a new holder could lock the file in
  // between and have it deleted under it.
  if (fd_ < 0) return;
  ::unlink(QFile::encodeName(path_).constData());
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  fd_ = -1;
}

bool FileLock::held() const { return fd_ >= 0; }

#endif

}  // namespace boxstore
