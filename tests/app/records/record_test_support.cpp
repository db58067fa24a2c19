/*
 * Builds box payloads for tests, from fields given one by one or from generated samples, and reads
 * them back through the adapters registered in a store. A record payload is a tag byte of 32 plus
 * the type id, a count byte, then a number byte and a tagged value for each field. rawPayload
 * writes that form and decode hands it to the registered adapter. samplePayload asks a record
 * adapter for its fields and fills them by kind, coming back through sampleOf for nested records,
 * so the adapters must be registered first.
 */
#include "record_test_support.h"

#include <boxstore/binary_reader.h>
#include <boxstore/binary_writer.h>

#include "app/data/model/shared/record_adapter.h"

using boxstore::BinaryReader;
using boxstore::BinaryWriter;
using boxstore::Value;

// Starts after the tag, at the count. Fields are kept in payload order with duplicates.
std::shared_ptr<RawRecord> RawRecordAdapter::readObject(BinaryReader& reader) const {
  auto record = std::make_shared<RawRecord>();
  const int count = reader.readByte();
  for (int i = 0; i < count; ++i) {
    const int number = reader.readByte();
    record->fields.emplace_back(number, reader.read());
  }
  return record;
}

// Count and numbers take one byte each, so a record can hold at most 255 fields; 256 would be
// written as 0.
void RawRecordAdapter::writeObject(BinaryWriter& writer, const RawRecord& record) const {
  writer.writeByte(quint8(record.fields.size()));
  for (const auto& [number, value] : record.fields) {
    writer.writeByte(quint8(number));
    writer.write(value);
  }
}

QByteArray encode(const boxstore::BoxStore& store, const Value& value) {
  BinaryWriter writer(store.registry());
  writer.write(value);
  return writer.takeBytes();
}

// Reads one value and does not look at bytes left after it.
Value decode(const boxstore::BoxStore& store, const QByteArray& bytes) {
  BinaryReader reader(bytes.constData(), std::size_t(bytes.size()), store.registry());
  return reader.read();
}

namespace {

// Writes the tag by hand, so the fields may break the rules of the type: type 8 gets tag 40.
QByteArray rawPayload(const boxstore::BoxStore& store, int typeId, const std::vector<std::pair<int, Value>>& fields) {
  BinaryWriter writer(store.registry());
  writer.writeByte(quint8(32 + typeId));
  writer.writeByte(quint8(fields.size()));
  for (const auto& [number, value] : fields) {
    writer.writeByte(quint8(number));
    writer.write(value);
  }
  return writer.takeBytes();
}

Value sampleOfType(const boxstore::BoxStore& store, const FieldType& type, int seed);

// A null result means that no adapter is registered for the type.
Value sampleObject(const boxstore::BoxStore& store, std::type_index type, int seed) {
  const auto* adapter = store.registry().findByType(type);
  if (!adapter) return Value();
  return sampleOf(store, adapter->typeId(), seed);
}

Value sampleOfType(const boxstore::BoxStore& store, const FieldType& type, int seed) {
  switch (type.kind) {
    case FieldType::Kind::Int: return qint64(1000 + seed);
    case FieldType::Kind::Text: return QStringLiteral("text %1").arg(seed);
    case FieldType::Kind::Bool: return seed % 3 != 0;
    case FieldType::Kind::Number: return seed + 0.5;
    case FieldType::Kind::Any: return seed % 2 ? Value(qint64(seed)) : Value(seed + 0.25);
    case FieldType::Kind::AnyList: return boxstore::List{qint64(seed), QStringLiteral("v%1").arg(seed), Value()};
    case FieldType::Kind::Map:
      return boxstore::Map{{QStringLiteral("k%1").arg(seed), qint64(seed)}, {QStringLiteral("b"), 2.5}};
    case FieldType::Kind::Object: return sampleObject(store, type.objectType, seed);
    case FieldType::Kind::List: {
      boxstore::List list;
      for (int i = 0; i < 2; ++i) {
        // Seed 5 gives its two elements the seeds 15 and 16, so they differ.
        Value element = sampleOfType(store, *type.element, seed * 3 + i);
        if (element.isNull()) return boxstore::List{};  // elements without an adapter
        list.push_back(std::move(element));
      }
      return list;
    }
  }
  return Value();
}

}  // namespace

// The factor 41 keeps neighbouring seeds apart: with seed 5, field 0 gets 205 and field 3 gets
// 208, while seed 6 starts at 246.
QByteArray samplePayload(const boxstore::BoxStore& store, int typeId, int seed) {
  const auto* adapter = store.registry().findById(typeId);
  if (const auto* record = dynamic_cast<const RecordAdapterBase*>(adapter)) {
    std::vector<std::pair<int, Value>> fields;
    for (const auto& f : record->fieldInfos())
      fields.emplace_back(f.number, sampleOfType(store, f.type, seed * 41 + f.number));
    return rawPayload(store, typeId, fields);
  }
  BinaryWriter writer(store.registry());
  writer.writeByte(quint8(32 + typeId));
  switch (typeId) {
    case 11: writer.writeInt32(0xe000 + seed); break;                 // icon code point
    case 12: writer.writeUint32(0x80112233u + quint32(seed)); break;  // colour
    case 13: writer.writeInt32(1 + seed % 2); break;                  // attachment type
    default: writer.writeByte(1); break;                              // one-byte enums
  }
  return writer.takeBytes();
}

// Nested samples take this way too, so they are objects built by their real adapters.
Value sampleOf(const boxstore::BoxStore& store, int typeId, int seed) {
  return decode(store, samplePayload(store, typeId, seed));
}

Value readRecord(const boxstore::BoxStore& store, int typeId, const std::vector<std::pair<int, Value>>& fields) {
  return decode(store, rawPayload(store, typeId, fields));
}
