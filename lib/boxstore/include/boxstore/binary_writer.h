#pragma once

#include <cstddef>

#include <QByteArray>
#include <QString>

#include "boxstore/key.h"
#include "boxstore/value.h"

namespace boxstore {

class AdapterRegistry;

// Writes the little-endian box encoding into a growing buffer.
class BinaryWriter {
 public:
  explicit BinaryWriter(const AdapterRegistry& registry);

  void writeByte(quint8 v);
  void writeBool(bool v);
  void writeInt32(qint32 v);
  void writeUint32(quint32 v);
  void writeDouble(double v);
  void writeUtf8(const QString& text, bool withLength = true);  // length as unsigned 32-bit
  void writeBytes(const QByteArray& bytes);

  void writeKey(const Key& key);  // kind byte, then the key; throws for a text over 255 bytes
  // One tagged value. A record or enum goes through the adapter registered for its
  // C++ type; with none: "Cannot write, unknown type: <type>. Did you forget to register an adapter?"
  // Refuses what the reader refuses: lists, maps and records nested deeper than kMaxDepth.
  void write(const Value& value);
  // One whole frame: length, key, the value (none for a delete frame), CRC-32.
  // Returns the frame's length.
  quint32 writeFrame(const Key& key, const Value* value);

  qsizetype size() const { return buffer_.size(); }
  // zlib's CRC-32, the frames' checksum.
  static quint32 checksum(const char* data, std::size_t size);

  const QByteArray& bytes() const { return buffer_; }
  QByteArray takeBytes() { return std::move(buffer_); }

 private:
  void writeTypedList(const Value& value);
  void writeNested(const Value& value);
  void writeBoxKeys(const BoxKeys& keys);
  void writeObject(const Object& object);

  QByteArray buffer_;
  const AdapterRegistry& registry_;
  int depth_ = 0;
};

}  // namespace boxstore
