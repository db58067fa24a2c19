/*
 * Encodes keys and values into one growing buffer, in the layout BinaryReader decodes. write()
 * puts a tag byte and then the payload, coming back to itself for the entries of lists and maps,
 * while objects go through the adapter registered for their C++ type. writeFrame wraps a key and
 * an optional value with a length in front and a checksum behind, which is the unit a box file is
 * made of. Limits on counts, names and digits are checked before the field they protect is
 * written.
 */
#include "boxstore/binary_writer.h"

#include <cstring>
#include <limits>

#include <QtEndian>
#include <libdeflate.h>

#include "boxstore/adapter_registry.h"
#include "boxstore/box_error.h"
#include "format.h"

namespace boxstore {

namespace {

constexpr qsizetype kInitialCapacity = 4096;

// Counts and lengths take 4 bytes in the format, so a larger one is refused instead of being cut
// by the cast.
quint32 checkedCount(std::size_t n) {
  if (n > std::numeric_limits<quint32>::max()) throw BoxError(QStringLiteral("Value is too large for a box."));
  return static_cast<quint32>(n);
}

}  // namespace

BinaryWriter::BinaryWriter(const AdapterRegistry& registry) : registry_(registry) { buffer_.reserve(kInitialCapacity); }

void BinaryWriter::writeByte(quint8 v) { buffer_.append(static_cast<char>(v)); }

void BinaryWriter::writeBool(bool v) { writeByte(v ? 1 : 0); }

void BinaryWriter::writeInt32(qint32 v) { writeUint32(static_cast<quint32>(v)); }

void BinaryWriter::writeUint32(quint32 v) {
  // Numbers are stored little-endian whatever the processor's own order, so the bytes are the same
  // on every platform.
  const quint32 le = qToLittleEndian(v);
  buffer_.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void BinaryWriter::writeDouble(double v) {
  quint64 bits = 0;
  // Copying the bits lets them be byte-swapped as an integer without converting the number.
  std::memcpy(&bits, &v, sizeof bits);
  bits = qToLittleEndian(bits);
  buffer_.append(reinterpret_cast<const char*>(&bits), sizeof bits);
}

// The length counts UTF-8 bytes, not the units of the QString: "m³" has 2 units and is stored with
// length 3. Without `withLength` the reader must learn the length some other way.
void BinaryWriter::writeUtf8(const QString& text, bool withLength) {
  const QByteArray utf8 = text.toUtf8();
  if (withLength) writeUint32(checkedCount(std::size_t(utf8.size())));
  buffer_.append(utf8);
}

void BinaryWriter::writeBytes(const QByteArray& bytes) { buffer_.append(bytes); }

void BinaryWriter::writeKey(const Key& key) {
  if (key.isInt()) {
    writeByte(format::kIntKey);
    writeUint32(key.intValue());
    return;
  }
  // Encoded and measured before the kind byte goes out, since the length has to fit the single
  // byte written for it.
  const QByteArray utf8 = key.text().toUtf8();
  if (utf8.size() > format::kMaxTextKeyBytes)
    throw BoxError(QStringLiteral("Key \"%1\" is longer than 255 bytes.").arg(key.text()));
  writeByte(format::kTextKey);
  writeByte(static_cast<quint8>(utf8.size()));
  buffer_.append(utf8);
}

void BinaryWriter::write(const Value& value) {
  using K = Value::Kind;
  switch (value.kind()) {
    case K::Null: writeByte(format::kNull); return;
    case K::Int:
      writeByte(format::kInt);
      // Integers share the 8-byte form of reals. They are exact up to 2^53 in magnitude; beyond
      // that the nearest double is stored.
      writeDouble(static_cast<double>(value.toInt()));
      return;
    case K::Real:
      writeByte(format::kReal);
      writeDouble(value.toReal());
      return;
    case K::Bool:
      writeByte(format::kBool);
      writeBool(value.toBool());
      return;
    case K::Text:
      writeByte(format::kText);
      writeUtf8(value.toText());
      return;
    case K::Bytes:
      writeByte(format::kBytes);
      writeUint32(checkedCount(std::size_t(value.toBytes().size())));
      writeBytes(value.toBytes());
      return;
    case K::IntList:
    case K::RealList:
    case K::BoolList:
    case K::TextList: writeTypedList(value); return;
    case K::List:
    case K::Map: writeNested(value); return;
    case K::BoxKeys: writeBoxKeys(value.toBoxKeys()); return;
    case K::DateTime: {
      const DateTime& dt = value.toDateTime();
      // The tag itself tells whether a UTC flag follows, so the flag byte is written only with
      // kDateTime.
      writeByte(dt.hasUtcFlag ? format::kDateTime : format::kDateTimeNoZone);
      writeDouble(dt.msSinceEpoch);
      if (dt.hasUtcFlag) writeBool(dt.isUtc);
      return;
    }
    case K::BigInt: {
      const QByteArray digits = value.toBigInt().decimal.toLatin1();
      if (digits.size() > 255) throw BoxError(QStringLiteral("Big integer is longer than 255 digits."));
      writeByte(format::kBigInt);
      writeByte(static_cast<quint8>(digits.size()));
      buffer_.append(digits);
      return;
    }
    case K::Object: writeObject(value.toObject()); return;
  }
}

void BinaryWriter::writeTypedList(const Value& value) {
  using K = Value::Kind;
  switch (value.kind()) {
    case K::IntList:
      writeByte(format::kIntList);
      writeUint32(checkedCount(value.toIntList().size()));
      for (qint64 v : value.toIntList()) writeDouble(static_cast<double>(v));
      return;
    case K::RealList:
      writeByte(format::kRealList);
      writeUint32(checkedCount(value.toRealList().size()));
      for (double v : value.toRealList()) writeDouble(v);
      return;
    case K::BoolList:
      writeByte(format::kBoolList);
      writeUint32(checkedCount(value.toBoolList().size()));
      for (bool v : value.toBoolList()) writeBool(v);
      return;
    case K::TextList:
      writeByte(format::kTextList);
      writeUint32(checkedCount(std::size_t(value.toTextList().size())));
      for (const QString& s : value.toTextList()) writeUtf8(s);
      return;
    default: return;
  }
}

// A list or a map, each entry a tagged value, nested no deeper than the format allows.
void BinaryWriter::writeNested(const Value& value) {
  // Counts this level while the entries are written, since each of them may be a list or map
  // again.
  format::DepthGuard guard(depth_);
  if (value.kind() == Value::Kind::List) {
    writeByte(format::kList);
    writeUint32(checkedCount(value.toList().size()));
    for (const Value& v : value.toList()) write(v);
    return;
  }
  writeByte(format::kMap);
  writeUint32(checkedCount(value.toMap().size()));
  for (const auto& [k, v] : value.toMap()) {
    write(k);
    write(v);
  }
}

void BinaryWriter::writeBoxKeys(const BoxKeys& keys) {
  const QByteArray name = keys.boxName.toUtf8();
  if (name.size() > 255) throw BoxError(QStringLiteral("Box name \"%1\" is longer than 255 bytes.").arg(keys.boxName));
  writeByte(format::kBoxKeys);
  // The count goes before the name, the order in which the reader takes them.
  writeUint32(checkedCount(keys.keys.size()));
  writeByte(static_cast<quint8>(name.size()));
  buffer_.append(name);
  for (const Key& k : keys.keys) writeKey(k);
}

void BinaryWriter::writeObject(const Object& object) {
  const TypeAdapter* adapter = registry_.findByType(object.type());
  if (!adapter || !object.get())
    throw BoxError(QStringLiteral("Cannot write, unknown type: %1. Did you forget to register an adapter?")
                       .arg(QString::fromStdString(object.typeName())));
  format::DepthGuard guard(depth_);
  // The reader subtracts kFirstRecord to get the typeId back. The sum has to fit one byte, which
  // rests on the registry's upper limit for typeIds.
  writeByte(static_cast<quint8>(format::kFirstRecord + adapter->typeId()));
  adapter->write(*this, object);
}

// A frame is a 4-byte length, the key, the value and a 4-byte checksum; a null `value` writes a
// frame with the key alone, which deletes it. Returns the length of the whole frame. If the key or
// value throws, the bytes written so far stay in the buffer, so the writer must not be used for
// further frames.
quint32 BinaryWriter::writeFrame(const Key& key, const Value* value) {
  // An offset, not a pointer: the buffer may move as the frame grows.
  const qsizetype start = buffer_.size();
  writeUint32(0);
  writeKey(key);
  if (value) write(*value);
  // The 4 added bytes are the checksum still to come. An integer key with a null-kind value has 4
  // + 5 + 1 = 10 bytes so far, so 14 is stored and the checksum covers the first 10.
  const qsizetype length = buffer_.size() - start + 4;
  if (length > qsizetype(std::numeric_limits<quint32>::max()))
    throw BoxError(QStringLiteral("Value is too large for a box."));
  const quint32 le = qToLittleEndian(static_cast<quint32>(length));
  std::memcpy(buffer_.data() + start, &le, sizeof le);
  // Comes after the length is filled in, because the checksum covers that field too.
  writeUint32(checksum(buffer_.constData() + start, std::size_t(length - 4)));
  return static_cast<quint32>(length);
}

quint32 BinaryWriter::checksum(const char* data, std::size_t size) {
  // libdeflate computes zlib's CRC-32 with carry-less multiplication, several times faster on
  // the short inputs that frames are.
  return libdeflate_crc32(0, data, size);
}

}  // namespace boxstore
