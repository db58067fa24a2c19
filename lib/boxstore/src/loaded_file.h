#pragma once

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

namespace boxstore {

// The whole of a file in memory for as long as this lives: mapped where the system allows,
// read into a buffer where it does not. Throws BoxError when the file cannot be read.
class LoadedFile {
 public:
  LoadedFile(QFile& file, qint64 size);
  ~LoadedFile();
  LoadedFile(const LoadedFile&) = delete;
  LoadedFile& operator=(const LoadedFile&) = delete;

  const char* data() const { return data_; }

 private:
  const char* data_ = nullptr;
  void* mapped_ = nullptr;
  qint64 size_ = 0;
  QByteArray copy_;
};

}  // namespace boxstore
