#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <nlohmann/json_fwd.hpp>

#include "boxstore/key.h"

namespace boxstore {

// A record or enum value handled by a registered adapter. The store hands out
// the very object that was put: identity is shared, never copied.
class Object {
 public:
  Object() : type_(typeid(void)) {}
  template <class T>
  static Object of(std::shared_ptr<T> object) {
    Object o;
    o.type_ = std::type_index(typeid(T));
    o.ptr_ = std::move(object);
    return o;
  }
  template <class T>
  std::shared_ptr<T> as() const {
    if (type_ != std::type_index(typeid(T))) return nullptr;
    return std::static_pointer_cast<T>(ptr_);
  }
  std::type_index type() const { return type_; }
  const void* get() const { return ptr_.get(); }
  // Readable C++ type name, for error texts.
  std::string typeName() const;
  friend bool operator==(const Object& a, const Object& b) { return a.ptr_ == b.ptr_; }

 private:
  std::type_index type_;
  std::shared_ptr<void> ptr_;
};

// Lists, maps and records nest at most this deep: the writer, the reader and the conversion
// from JSON refuse more, so whatever is stored can be read back.
inline constexpr int kMaxDepth = 512;

class Value;
using List = std::vector<Value>;
// A map keeps its insertion order; keys are tagged values too.
using Map = std::vector<std::pair<Value, Value>>;

// Tag 16 (no zone) and tag 18 (with the UTC flag) date-times.
struct DateTime {
  double msSinceEpoch = 0;
  bool hasUtcFlag = true;  // false: tag 16
  bool isUtc = false;
  QDateTime toQDateTime() const;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Tag 17: a big integer kept as its decimal text.
struct BigInt {
  QString decimal;
  friend bool operator==(const BigInt&, const BigInt&) = default;
};

// Tag 12: keys of entries of another box (read only).
struct BoxKeys {
  QString boxName;
  std::vector<Key> keys;
  friend bool operator==(const BoxKeys&, const BoxKeys&) = default;
};

using IntList = std::vector<qint64>;
using RealList = std::vector<double>;
using BoolList = std::vector<bool>;

// A kind of value that is rare and larger than the others, kept out of line so that every value
// stays at 32 bytes (entries, records and lists hold many). Values never change in place, so
// copies share it.
template <class T>
class OutOfLine {
 public:
  explicit OutOfLine(T v) : p_(std::make_shared<const T>(std::move(v))) {}
  const T& get() const { return *p_; }
  friend bool operator==(const OutOfLine& a, const OutOfLine& b) { return a.p_ == b.p_ || *a.p_ == *b.p_; }

 private:
  std::shared_ptr<const T> p_;
};

// One tagged value of the box format. Integer and real stay apart.
class Value {
 public:
  enum class Kind {
    Null,
    Int,
    Real,
    Bool,
    Text,
    Bytes,
    IntList,
    RealList,
    BoolList,
    TextList,
    List,
    Map,
    BoxKeys,
    DateTime,
    BigInt,
    Object
  };

  Value() = default;
  Value(std::nullptr_t) {}                                      // NOLINT
  Value(int v) : v_(qint64(v)) {}                               // NOLINT
  Value(qint64 v) : v_(v) {}                                    // NOLINT
  Value(double v) : v_(v) {}                                    // NOLINT
  Value(bool v) : v_(v) {}                                      // NOLINT
  Value(const QString& v) : v_(v) {}                            // NOLINT
  Value(const char* v) : v_(QString::fromUtf8(v)) {}            // NOLINT
  Value(const QByteArray& v) : v_(v) {}                         // NOLINT
  Value(IntList v) : v_(std::move(v)) {}                        // NOLINT
  Value(RealList v) : v_(std::move(v)) {}                       // NOLINT
  Value(BoolList v) : v_(OutOfLine<BoolList>(std::move(v))) {}  // NOLINT
  Value(QStringList v) : v_(std::move(v)) {}                    // NOLINT
  Value(List v) : v_(std::move(v)) {}                           // NOLINT
  Value(Map v) : v_(std::move(v)) {}                            // NOLINT
  Value(BoxKeys v) : v_(OutOfLine<BoxKeys>(std::move(v))) {}    // NOLINT
  Value(DateTime v) : v_(v) {}                                  // NOLINT
  Value(BigInt v) : v_(std::move(v)) {}                         // NOLINT
  Value(Object v) : v_(std::move(v)) {}                         // NOLINT
  template <class T>
  static Value object(std::shared_ptr<T> p) {
    return Value(Object::of(std::move(p)));
  }

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isReal() const { return kind() == Kind::Real; }
  bool isNumber() const { return isInt() || isReal(); }

  qint64 toInt() const { return std::get<qint64>(v_); }
  double toReal() const { return std::get<double>(v_); }
  // Int or real as a double.
  double toNumber() const { return isInt() ? double(toInt()) : toReal(); }
  bool toBool() const { return std::get<bool>(v_); }
  const QString& toText() const { return std::get<QString>(v_); }
  const QByteArray& toBytes() const { return std::get<QByteArray>(v_); }
  const IntList& toIntList() const { return std::get<IntList>(v_); }
  const RealList& toRealList() const { return std::get<RealList>(v_); }
  const BoolList& toBoolList() const { return std::get<OutOfLine<BoolList>>(v_).get(); }
  const QStringList& toTextList() const { return std::get<QStringList>(v_); }
  const List& toList() const { return std::get<List>(v_); }
  const Map& toMap() const { return std::get<Map>(v_); }
  const BoxKeys& toBoxKeys() const { return std::get<OutOfLine<BoxKeys>>(v_).get(); }
  const DateTime& toDateTime() const { return std::get<DateTime>(v_); }
  const BigInt& toBigInt() const { return std::get<BigInt>(v_); }
  const Object& toObject() const { return std::get<Object>(v_); }
  // The record of type T, or null when this is not one.
  template <class T>
  std::shared_ptr<T> as() const {
    return kind() == Kind::Object ? toObject().as<T>() : nullptr;
  }

  // Lossless conversions: JSON null, integers, reals, booleans, strings, arrays and
  // objects map one to one (arrays become List, objects Map with text keys). JSON nested
  // deeper than kMaxDepth throws BoxError.
  static Value fromJson(const nlohmann::ordered_json& json);
  // Throws BoxError for values JSON cannot hold losslessly (bytes, records, ...).
  nlohmann::ordered_json toJson() const;

  friend bool operator==(const Value& a, const Value& b) { return a.v_ == b.v_; }

 private:
  // In the order of Kind.
  std::variant<std::monostate, qint64, double, bool, QString, QByteArray, IntList, RealList, OutOfLine<BoolList>,
               QStringList, List, Map, OutOfLine<BoxKeys>, DateTime, BigInt, Object>
      v_;
};

}  // namespace boxstore
