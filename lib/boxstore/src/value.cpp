/*
 * Converts values to and from JSON, turns a stored time into a QDateTime and names a record's C++
 * type. Reading recurses through the JSON tree with one depth counter; writing recurses through
 * toJson and throws a BoxError where JSON has no lossless form. A round trip need not keep the
 * kind: an int list is written as an array and read back as a general List.
 */
#include "boxstore/value.h"

#include <cstdlib>
#include <limits>

#if defined(__GNUG__)
#include <cxxabi.h>
#include <nlohmann/json.hpp>
#endif

#include "boxstore/box_error.h"
#include "format.h"

namespace boxstore {

static_assert(sizeof(void*) != 8 || sizeof(Value) == 32, "a value grew beyond 32 bytes");

std::string Object::typeName() const {
  const char* raw = type_.name();
#if defined(__GNUG__)
  int status = 0;
  char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
  // The demangled name is allocated with malloc, hence the free once it is copied; a failed
  // demangling falls through to the raw name.
  if (status == 0 && demangled) {
    std::string name(demangled);
    std::free(demangled);
    return name;
  }
#endif
  return raw;
}

QDateTime DateTime::toQDateTime() const {
  const auto ms = static_cast<qint64>(msSinceEpoch);
  // Both flags must be set for UTC; a time without the UTC flag is shown in local time, though the
  // instant is the same.
  return QDateTime::fromMSecsSinceEpoch(ms, hasUtcFlag && isUtc ? Qt::UTC : Qt::LocalTime);
}

namespace {

Value fromJsonAt(const nlohmann::ordered_json& json, int& depth) {
  using J = nlohmann::ordered_json;
  switch (json.type()) {
    case J::value_t::null:
    case J::value_t::discarded: return {};
    case J::value_t::boolean: return json.get<bool>();
    case J::value_t::number_integer: return json.get<qint64>();
    case J::value_t::number_unsigned: {
      const auto u = json.get<std::uint64_t>();
      // 9223372036854775807 still fits an Int; 9223372036854775808 does not, and is kept as
      // decimal text in a BigInt.
      if (u <= std::uint64_t(std::numeric_limits<qint64>::max())) return qint64(u);
      return BigInt{QString::number(u)};
    }
    case J::value_t::number_float: return json.get<double>();
    case J::value_t::string: return QString::fromStdString(json.get_ref<const std::string&>());
    case J::value_t::binary: {
      const auto& bin = json.get_binary();
      return QByteArray(reinterpret_cast<const char*>(bin.data()), qsizetype(bin.size()));
    }
    case J::value_t::array: {
      // Only arrays and objects take a guard, since only they recurse; it lives until their last
      // item is converted.
      format::DepthGuard guard(depth);
      List list;
      list.reserve(json.size());
      for (const auto& item : json) list.push_back(fromJsonAt(item, depth));
      return list;
    }
    case J::value_t::object: {
      format::DepthGuard guard(depth);
      Map map;
      map.reserve(json.size());
      for (const auto& [key, item] : json.items())
        map.emplace_back(QString::fromStdString(key), fromJsonAt(item, depth));
      return map;
    }
  }
  return {};
}

}  // namespace

Value Value::fromJson(const nlohmann::ordered_json& json) {
  int depth = 0;
  return fromJsonAt(json, depth);
}

namespace {

BoxError notJson(const char* what) {
  return BoxError(QStringLiteral("A %1 value has no lossless JSON form.").arg(QLatin1String(what)));
}

}  // namespace

nlohmann::ordered_json Value::toJson() const {
  using J = nlohmann::ordered_json;
  switch (kind()) {
    case Kind::Null: return nullptr;
    case Kind::Int: return toInt();
    case Kind::Real: return toReal();
    case Kind::Bool: return toBool();
    case Kind::Text: return toText().toStdString();
    case Kind::IntList: return J(toIntList());
    case Kind::RealList: return J(toRealList());
    case Kind::BoolList: {
      // Starts as an explicit array, so that an empty list gives [] and not null.
      J array = J::array();
      for (bool b : toBoolList()) array.push_back(b);
      return array;
    }
    case Kind::TextList: {
      J array = J::array();
      for (const QString& s : toTextList()) array.push_back(s.toStdString());
      return array;
    }
    case Kind::List: {
      J array = J::array();
      for (const Value& v : toList()) array.push_back(v.toJson());
      return array;
    }
    case Kind::Map: {
      J object = J::object();
      for (const auto& [key, v] : toMap()) {
        // JSON keys are strings: an Int key 1 is refused, as it would come back as the text "1".
        if (key.kind() != Kind::Text) throw notJson("map with non-text keys");
        // Of two entries with the same key, the later value replaces the earlier one.
        object[key.toText().toStdString()] = v.toJson();
      }
      return object;
    }
    case Kind::BigInt: {
      const QString& text = toBigInt().decimal;
      bool ok = false;
      // Signed is tried first, then unsigned for the range above it: 18446744073709551615 is still
      // written as a number, while 18446744073709551616 and anything below the signed minimum
      // throw.
      const qint64 s = text.toLongLong(&ok);
      if (ok) return s;
      const quint64 u = text.toULongLong(&ok);
      if (ok) return u;
      throw notJson("big integer");
    }
    case Kind::Bytes: throw notJson("byte list");
    case Kind::BoxKeys: throw notJson("box keys");
    case Kind::DateTime: throw notJson("date and time");
    case Kind::Object: throw notJson("record");
  }
  return nullptr;
}

}  // namespace boxstore
