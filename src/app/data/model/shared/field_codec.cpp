/*
 * Turns stored values into members by routes that have to agree. decode takes a value already
 * read, read fetches one straight from the reader, and checkFieldValue walks over the stored bytes
 * without building the member. A wrong kind makes decode throw, while the other two return false.
 * A codec that starts to accept less therefore needs the matching change in checkFieldValue.
 */
#include "app/data/model/shared/field_codec.h"

#include <boxstore/binary_reader.h>
#include <boxstore/type_adapter.h>

using boxstore::Value;

QString valueKindName(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null: return QStringLiteral("null");
    case Value::Kind::Int: return QStringLiteral("integer");
    case Value::Kind::Real: return QStringLiteral("real number");
    case Value::Kind::Bool: return QStringLiteral("boolean");
    case Value::Kind::Text: return QStringLiteral("text");
    case Value::Kind::Bytes: return QStringLiteral("byte list");
    case Value::Kind::IntList: return QStringLiteral("integer list");
    case Value::Kind::RealList: return QStringLiteral("real list");
    case Value::Kind::BoolList: return QStringLiteral("boolean list");
    case Value::Kind::TextList: return QStringLiteral("text list");
    case Value::Kind::List: return QStringLiteral("list");
    case Value::Kind::Map: return QStringLiteral("map");
    case Value::Kind::BoxKeys: return QStringLiteral("list of box entries");
    case Value::Kind::DateTime: return QStringLiteral("date and time");
    case Value::Kind::BigInt: return QStringLiteral("big integer");
    // An object is named by its class, so an error text can tell one record type from another.
    case Value::Kind::Object: return QString::fromStdString(value.toObject().typeName());
  }
  return QStringLiteral("unknown");
}

void throwWrongKind(const Value& value) {
  throw FieldTypeError(QStringLiteral("a value of kind %1 does not fit").arg(valueKindName(value)).toStdString());
}

// Typed lists are widened element by element, so the integers 1 and 2 become two integer values;
// anything that is not a list throws.
boxstore::List toValueList(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::List: return value.toList();
    case Value::Kind::IntList: return {value.toIntList().begin(), value.toIntList().end()};
    case Value::Kind::RealList: return {value.toRealList().begin(), value.toRealList().end()};
    case Value::Kind::BoolList: {
      boxstore::List out;
      for (bool b : value.toBoolList()) out.emplace_back(b);
      return out;
    }
    case Value::Kind::TextList: return {value.toTextList().begin(), value.toTextList().end()};
    // throwWrongKind does not return, so no list is needed for this case.
    default: throwWrongKind(value);
  }
}

bool FieldCodec<double>::read(boxstore::BinaryReader& reader, double& out) {
  qint64 integer = 0;
  if (reader.readIf(out)) return true;
  if (!reader.readIf(integer)) return false;
  // A stored integer 3 becomes 3.0; beyond 2^53 in size an integer may be rounded.
  out = double(integer);
  return true;
}

// Unlike the double codec, this one keeps the kind: a stored 3 stays an integer and a stored 3.0 a
// real.
bool FieldCodec<Number>::read(boxstore::BinaryReader& reader, Number& out) {
  qint64 integer = 0;
  double real = 0;
  if (reader.readIf(integer)) out = integer;
  else if (reader.readIf(real)) out = real;
  else return false;
  return true;
}

bool FieldCodec<boxstore::Value>::read(boxstore::BinaryReader& reader, boxstore::Value& out) {
  out = reader.read();
  return true;
}

boxstore::Map FieldCodec<boxstore::Map>::decode(const Value& v) {
  if (v.kind() != Value::Kind::Map) throwWrongKind(v);
  // Only the keys are checked, and all of them before the map is handed out; an empty map passes.
  for (const auto& [key, item] : v.toMap()) {
    if (key.kind() != Value::Kind::Text) {
      throw FieldTypeError(QStringLiteral("a map key of kind %1 is not text").arg(valueKindName(key)).toStdString());
    }
  }
  return v.toMap();
}

// Calls itself for list elements, so a list of lists is checked level by level. A false may leave
// the reader partway through the value, so a caller cannot simply read on from there.
bool checkFieldValue(boxstore::BinaryReader& reader, const FieldType& type) {
  using K = Value::Kind;
  // One bit per kind, so kinds can be joined: kInt | kReal is 2 | 4 = 6 and accepts either.
  constexpr unsigned kInt = 1u << 1, kReal = 1u << 2, kBool = 1u << 3, kText = 1u << 4;
  switch (type.kind) {
    // The plain kinds, which most fields hold, by their tags alone.
    case FieldType::Kind::Int: return reader.checkPlainValue(kInt);
    case FieldType::Kind::Text: return reader.checkPlainValue(kText);
    case FieldType::Kind::Bool: return reader.checkPlainValue(kBool);
    case FieldType::Kind::Number: return reader.checkPlainValue(kInt | kReal);
    // A record, enum or value of the field's class.
    case FieldType::Kind::Object: return reader.checkObjectOf(type.objectType);
    case FieldType::Kind::Any: return reader.checkValue();
    case FieldType::Kind::AnyList: {
      // Peeking leaves the tag in place for checkValue. The five kinds are those toValueList
      // accepts; an empty optional equals none of them and gives false.
      const std::optional<K> kind = reader.peekKind();
      if (kind != K::List && kind != K::IntList && kind != K::RealList && kind != K::BoolList && kind != K::TextList)
        return false;
      return reader.checkValue();
    }
    case FieldType::Kind::Map: {
      // Keys must be texts.
      if (!reader.nextIs(K::Map)) return false;
      // nextIs only looked at the tag, which has to be passed before the count can be read.
      reader.readByte();
      // A count of 2 means four values: key, value, key, value. A count of 0 passes at once.
      for (quint32 n = reader.readUint32(); n > 0; --n)
        if (!reader.checkPlainValue(kText) || !reader.checkValue()) return false;
      return true;
    }
    case FieldType::Kind::List: {
      // Typed list tags hold no records; the program writes its lists as tag 10.
      if (!reader.nextIs(K::List) || !type.element) return false;
      reader.readByte();
      for (quint32 n = reader.readUint32(); n > 0; --n) {
        // Nulls are taken out first because checkFieldValue expects a value that is not null. Only
        // a list of Any may hold one, since that codec hands back whatever it is given.
        if (reader.skipNull()) {
          if (type.element->kind != FieldType::Kind::Any) return false;
        } else if (!checkFieldValue(reader, *type.element)) {
          return false;
        }
      }
      return true;
    }
  }
  return false;
}
