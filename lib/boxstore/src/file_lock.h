#pragma once

#include <QString>

namespace boxstore {

// An exclusive OS advisory lock on a box's lock file. The OS drops it when the
// process ends, so a lock file left behind by a crash does not block the next open.
class FileLock {
 public:
  FileLock() = default;
  ~FileLock() { release(); }
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Creates the file and locks it without waiting; throws BoxError when another
  // holder has it.
  void acquire(const QString& path, const QString& boxName);
  // Deletes the file, then unlocks and closes it. Does nothing when not held.
  void release();
  bool held() const;

 private:
  QString path_;
#ifdef Q_OS_WIN
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

}  // namespace boxstore
