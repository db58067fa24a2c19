#include "loaded_file.h"

#include "boxstore/box_error.h"

#if defined(Q_OS_UNIX)
#include <sys/mman.h>
#endif

namespace boxstore {

LoadedFile::LoadedFile(QFile& file, qint64 size) : size_(size) {
  if (size <= 0) return;
#if defined(Q_OS_UNIX)
  // Mapped rather than copied: no fresh memory, the pages come straight from the file cache.
  // Every page is read once, so they are all mapped in one go where the system can
  // (MAP_POPULATE) rather than one fault at a time.
#if defined(MAP_POPULATE)
  constexpr int kFlags = MAP_PRIVATE | MAP_POPULATE;
#else
  constexpr int kFlags = MAP_PRIVATE;
#endif
  void* map = ::mmap(nullptr, std::size_t(size), PROT_READ, kFlags, file.handle(), 0);
  if (map != MAP_FAILED) {
    mapped_ = map;
    data_ = static_cast<const char*>(map);
    return;
  }
#endif
  copy_ = QByteArray(size, Qt::Uninitialized);
  if (!file.seek(0) || file.read(copy_.data(), size) != size)
    throw BoxError(QStringLiteral("Could not read box file %1: %2.").arg(file.fileName(), file.errorString()));
  data_ = copy_.constData();
}

LoadedFile::~LoadedFile() {
#if defined(Q_OS_UNIX)
  if (mapped_) ::munmap(mapped_, std::size_t(size_));
#endif
}

}  // namespace boxstore
