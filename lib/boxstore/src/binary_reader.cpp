#include "boxstore/binary_reader.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <QStringDecoder>
#include <QtEndian>

#include "boxstore/adapter_registry.h"
#include "boxstore/box_error.h"
#include "boxstore/type_adapter.h"
#include "format.h"

namespace boxstore {

namespace {

// Integers are stored as doubles; a hostile double must not reach an undefined cast.
qint64 truncateToInt(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9223372036854775807.0) return std::numeric_limits<qint64>::max();
  if (d <= -9223372036854775808.0) return std::numeric_limits<qint64>::min();
  return static_cast<qint64>(d);
}

}  // namespace

BinaryReader::BinaryReader(const char* data, std::size_t size, const AdapterRegistry& registry)
    : data_(data), size_(size), registry_(registry) {}

void BinaryReader::need(std::size_t n) const {
  if (n > size_ - pos_) throw BoxError(QStringLiteral("Not enough bytes available."));
}

void BinaryReader::needCount(quint32 count, std::size_t minBytesEach) const {
  need(std::size_t(count) * minBytesEach);
}

quint8 BinaryReader::readByte() {
  need(1);
  return static_cast<quint8>(data_[pos_++]);
}

bool BinaryReader::readBool() { return readByte() != 0; }

qint32 BinaryReader::readInt32() { return static_cast<qint32>(readUint32()); }

quint32 BinaryReader::readUint32() {
  need(4);
  const quint32 v = qFromLittleEndian<quint32>(data_ + pos_);
  pos_ += 4;
  return v;
}

double BinaryReader::readDouble() {
  need(8);
  const quint64 bits = qFromLittleEndian<quint64>(data_ + pos_);
  pos_ += 8;
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

QString BinaryReader::readUtf8(std::size_t byteCount) {
  need(byteCount);
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(QByteArrayView(data_ + pos_, qsizetype(byteCount)));
  if (decoder.hasError()) throw BoxError(QStringLiteral("Cannot read, text is not valid UTF-8."));
  pos_ += byteCount;
  return text;
}

QByteArray BinaryReader::readBytes(std::size_t count) {
  need(count);
  QByteArray bytes(data_ + pos_, qsizetype(count));
  pos_ += count;
  return bytes;
}

Key BinaryReader::readKey() {
  const quint8 kind = readByte();
  if (kind == format::kIntKey) return Key(readUint32());
  if (kind == format::kTextKey) {
    const quint8 length = readByte();
    return Key(readUtf8(length));
  }
  throw BoxError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
}

Value BinaryReader::read() {
  const quint8 tag = readByte();
  switch (tag) {
    case format::kNull:
      return {};
    case format::kInt:
      return truncateToInt(readDouble());
    case format::kReal:
      return readDouble();
    case format::kBool:
      return readBool();
    case format::kText:
      return readUtf8(readUint32());
    case format::kBytes:
      return readBytes(readUint32());
    case format::kIntList: {
      const quint32 n = readUint32();
      needCount(n, 8);
      IntList list(n);
      for (auto& v : list) v = truncateToInt(readDouble());
      return list;
    }
    case format::kRealList: {
      const quint32 n = readUint32();
      needCount(n, 8);
      RealList list(n);
      for (auto& v : list) v = readDouble();
      return list;
    }
    case format::kBoolList: {
      const quint32 n = readUint32();
      needCount(n, 1);
      BoolList list(n);
      for (quint32 i = 0; i < n; ++i) list[i] = readBool();
      return list;
    }
    case format::kTextList: {
      const quint32 n = readUint32();
      needCount(n, 4);
      QStringList list;
      list.reserve(n);
      for (quint32 i = 0; i < n; ++i) list.append(readUtf8(readUint32()));
      return list;
    }
    case format::kList: {
      format::DepthGuard guard(depth_);
      const quint32 n = readUint32();
      needCount(n, 1);
      List list;
      list.reserve(n);
      for (quint32 i = 0; i < n; ++i) list.push_back(read());
      return list;
    }
    case format::kMap: {
      format::DepthGuard guard(depth_);
      const quint32 n = readUint32();
      needCount(n, 2);
      Map map;
      map.reserve(n);
      for (quint32 i = 0; i < n; ++i) {
        Value key = read();
        map.emplace_back(std::move(key), read());
      }
      return map;
    }
    case format::kBoxKeys: {
      const quint32 n = readUint32();
      BoxKeys keys;
      keys.boxName = readUtf8(readByte());
      needCount(n, 2);
      keys.keys.reserve(n);
      for (quint32 i = 0; i < n; ++i) keys.keys.push_back(readKey());
      return keys;
    }
    case format::kDateTimeNoZone:
      return DateTime{readDouble(), false, false};
    case format::kBigInt: {
      const quint8 n = readByte();
      return BigInt{QString::fromLatin1(readBytes(n))};
    }
    case format::kDateTime: {
      const double ms = readDouble();
      return DateTime{ms, true, readBool()};
    }
    default:
      break;
  }
  if (tag < format::kFirstRecord) throw BoxError(QStringLiteral("Cannot read, unknown tag: %1.").arg(tag));
  const int typeId = tag - format::kFirstRecord;
  const TypeAdapter* adapter = registry_.findById(typeId);
  if (!adapter)
    throw BoxError(
        QStringLiteral("Cannot read, unknown typeId: %1. Did you forget to register an adapter?").arg(typeId));
  format::DepthGuard guard(depth_);
  return adapter->read(*this);
}

}  // namespace boxstore
