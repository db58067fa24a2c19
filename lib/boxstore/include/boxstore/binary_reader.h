#pragma once

#include <cstddef>

#include <QByteArray>
#include <QString>

#include "boxstore/key.h"
#include "boxstore/value.h"

namespace boxstore {

class AdapterRegistry;

// Reads the little-endian box encoding from a byte range. Running past the end
// throws BoxError("Not enough bytes available.").
class BinaryReader {
 public:
  BinaryReader(const char* data, std::size_t size, const AdapterRegistry& registry);

  std::size_t availableBytes() const { return size_ - pos_; }
  std::size_t usedBytes() const { return pos_; }

  quint8 readByte();
  bool readBool();  // any non-zero byte is true
  qint32 readInt32();
  quint32 readUint32();
  double readDouble();
  QString readUtf8(std::size_t byteCount);  // throws on invalid UTF-8
  QByteArray readBytes(std::size_t count);

  Key readKey();  // kind byte, then the key
  Value read();   // one tagged value; records go through their adapters

 private:
  void need(std::size_t n) const;
  void needCount(quint32 count, std::size_t minBytesEach) const;
  const char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  const AdapterRegistry& registry_;
  int depth_ = 0;  // nesting of lists, maps and records, bounded by kMaxDepth
};

}  // namespace boxstore
