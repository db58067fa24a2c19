#pragma once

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
  void write(const Value& value);

  const QByteArray& bytes() const { return buffer_; }
  QByteArray takeBytes() { return std::move(buffer_); }

 private:
  QByteArray buffer_;
  const AdapterRegistry& registry_;
};

}  // namespace boxstore
