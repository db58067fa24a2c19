#include "app/data/model/shared/field_codec.h"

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
    case Value::Kind::Object: return QString::fromStdString(value.toObject().typeName());
  }
  return QStringLiteral("unknown");
}

void throwWrongKind(const Value& value) {
  throw FieldTypeError(QStringLiteral("a value of kind %1 does not fit").arg(valueKindName(value)).toStdString());
}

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
    default: throwWrongKind(value);
  }
}

boxstore::Map FieldCodec<boxstore::Map>::decode(const Value& v) {
  if (v.kind() != Value::Kind::Map) throwWrongKind(v);
  for (const auto& [key, item] : v.toMap()) {
    if (key.kind() != Value::Kind::Text) {
      throw FieldTypeError(QStringLiteral("a map key of kind %1 is not text").arg(valueKindName(key)).toStdString());
    }
  }
  return v.toMap();
}
