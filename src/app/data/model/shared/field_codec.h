#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>

#include <QColor>
#include <QList>
#include <QString>
#include <boxstore/binary_reader.h>
#include <boxstore/value.h>

#include "app/data/model/shared/icon_data.h"
#include "app/data/model/shared/number.h"

// How a field's stored value is described, for diagnostics and for tools that
// walk a record's field table.
struct FieldType {
  enum class Kind { Int, Text, Bool, Number, Any, AnyList, Map, Object, List };
  FieldType(Kind k = Kind::Any, std::type_index object = std::type_index(typeid(void)),
            std::shared_ptr<const FieldType> elementType = nullptr)
      : kind(k), objectType(object), element(std::move(elementType)) {}
  Kind kind;
  std::type_index objectType;                // Object: the record, enum or value class
  std::shared_ptr<const FieldType> element;  // List: the element type
};

// A stored value of the wrong kind; the adapter adds the record and field.
class FieldTypeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record pointer that was never set; the adapter adds the record and field.
class FieldUnsetError : public std::runtime_error {
 public:
  FieldUnsetError() : std::runtime_error("unset") {}
};

// "integer", "text", ... for error texts.
QString valueKindName(const boxstore::Value& value);

[[noreturn]] void throwWrongKind(const boxstore::Value& value);

// Lists may come as tag 10 or as one of the typed list tags; both read as a list of values.
boxstore::List toValueList(const boxstore::Value& value);

// Moves past one stored value that is not null: true only when the codec of `type` would
// decode it; false when it would not, or when telling would take reading it.
bool checkFieldValue(boxstore::BinaryReader& reader, const FieldType& type);

// FieldCodec<M>: encode a member to its tagged value and decode it back (the value is
// never null here: the field rules deal with null). Decoding a wrong kind throws. Codecs of the
// plain kinds also read a stored value straight into the member (`read`): false, with nothing
// read, when the value is not of their kind (decode then tells why).
template <class M, class = void>
struct FieldCodec;

template <>
struct FieldCodec<qint64> {
  static FieldType type() { return {FieldType::Kind::Int}; }
  static boxstore::Value encode(qint64 v) { return v; }
  static qint64 decode(const boxstore::Value& v) {
    if (!v.isInt()) throwWrongKind(v);
    return v.toInt();
  }
  static bool read(boxstore::BinaryReader& reader, qint64& out) { return reader.readIf(out); }
};

template <>
struct FieldCodec<QString> {
  static FieldType type() { return {FieldType::Kind::Text}; }
  static boxstore::Value encode(const QString& v) { return v; }
  static QString decode(const boxstore::Value& v) {
    if (v.kind() != boxstore::Value::Kind::Text) throwWrongKind(v);
    return v.toText();
  }
  static bool read(boxstore::BinaryReader& reader, QString& out) { return reader.readIf(out); }
};

template <>
struct FieldCodec<bool> {
  static FieldType type() { return {FieldType::Kind::Bool}; }
  static boxstore::Value encode(bool v) { return v; }
  static bool decode(const boxstore::Value& v) {
    if (v.kind() != boxstore::Value::Kind::Bool) throwWrongKind(v);
    return v.toBool();
  }
  static bool read(boxstore::BinaryReader& reader, bool& out) { return reader.readIf(out); }
};

// "number": an integer or a real number on reading, written as a real.
template <>
struct FieldCodec<double> {
  static FieldType type() { return {FieldType::Kind::Number}; }
  static boxstore::Value encode(double v) { return v; }
  static double decode(const boxstore::Value& v) {
    if (!v.isNumber()) throwWrongKind(v);
    return v.toNumber();
  }
  static bool read(boxstore::BinaryReader& reader, double& out);
};

// A number that keeps its kind both ways: an integer is written and read as an integer, a real
// as a real.
template <>
struct FieldCodec<Number> {
  static FieldType type() { return {FieldType::Kind::Number}; }
  static boxstore::Value encode(const Number& v) {
    return v.isInt() ? boxstore::Value(v.toInt()) : boxstore::Value(v.toDouble());
  }
  static Number decode(const boxstore::Value& v) {
    if (v.isInt()) return v.toInt();
    if (!v.isReal()) throwWrongKind(v);
    return v.toReal();
  }
  static bool read(boxstore::BinaryReader& reader, Number& out);
};

// "any value": stored with whatever tag it takes, read back unchecked.
template <>
struct FieldCodec<boxstore::Value> {
  static FieldType type() { return {FieldType::Kind::Any}; }
  static boxstore::Value encode(const boxstore::Value& v) { return v; }
  static boxstore::Value decode(const boxstore::Value& v) { return v; }
  static bool read(boxstore::BinaryReader& reader, boxstore::Value& out);
};

template <>
struct FieldCodec<boxstore::List> {
  static FieldType type() { return {FieldType::Kind::AnyList}; }
  static boxstore::Value encode(const boxstore::List& v) { return v; }
  static boxstore::List decode(const boxstore::Value& v) { return toValueList(v); }
};

// A map from text to any value.
template <>
struct FieldCodec<boxstore::Map> {
  static FieldType type() { return {FieldType::Kind::Map}; }
  static boxstore::Value encode(const boxstore::Map& v) { return v; }
  static boxstore::Map decode(const boxstore::Value& v);
};

// Values handled by their own adapter: colour, icon and the stored enums.
template <class M>
struct ObjectValueCodec {
  static FieldType type() { return {FieldType::Kind::Object, std::type_index(typeid(M))}; }
  static boxstore::Value encode(const M& v) { return boxstore::Value::object(std::make_shared<M>(v)); }
  static M decode(const boxstore::Value& v) {
    const auto p = v.as<M>();
    if (!p) throwWrongKind(v);
    return *p;
  }
};

template <>
struct FieldCodec<QColor> : ObjectValueCodec<QColor> {};
template <>
struct FieldCodec<IconData> : ObjectValueCodec<IconData> {};
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ObjectValueCodec<E> {};

// A nested record, shared as the store shares it.
template <class R>
struct FieldCodec<std::shared_ptr<R>> {
  static FieldType type() { return {FieldType::Kind::Object, std::type_index(typeid(R))}; }
  static boxstore::Value encode(const std::shared_ptr<R>& v) {
    if (!v) throw FieldUnsetError();
    return boxstore::Value::object(v);
  }
  static std::shared_ptr<R> decode(const boxstore::Value& v) {
    auto p = v.as<R>();
    if (!p) throwWrongKind(v);
    return p;
  }
};

template <class E>
struct FieldCodec<QList<E>> {
  static FieldType type() {
    return {FieldType::Kind::List, std::type_index(typeid(void)),
            std::make_shared<const FieldType>(FieldCodec<E>::type())};
  }
  static boxstore::Value encode(const QList<E>& v) {
    boxstore::List list;
    list.reserve(v.size());
    for (const E& e : v) list.push_back(FieldCodec<E>::encode(e));
    return list;
  }
  static QList<E> decode(const boxstore::Value& v) {
    QList<E> out;
    for (const boxstore::Value& e : toValueList(v)) out.append(FieldCodec<E>::decode(e));
    return out;
  }
  // Only an empty list is read straight in: most stored lists are, and decode reads the rest.
  static bool read(boxstore::BinaryReader& reader, QList<E>& out) {
    if (!reader.skipEmptyList()) return false;
    out.clear();
    return true;
  }
};
