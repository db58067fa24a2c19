/*
 * Reads single fields out of parsed JSON and throws a FormatError naming the record and key when a
 * value does not fit. The required and optional readers look a key up through valueAt, then check
 * the JSON type before converting. anyValue instead turns a whole subtree into box store values,
 * while requireStorableDepth measures nesting without converting anything. No state is kept
 * between calls.
 */
#include "app/data/model/shared/json_fields.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace json_fields {
namespace {

[[noreturn]] void fail(const char* record, const char* key, const char* what) {
  throw FormatError(
      QStringLiteral("%1: \"%2\" %3.").arg(QLatin1String(record), QLatin1String(key), QLatin1String(what)));
}

// The value under key, or null when the map lacks it.
const nlohmann::ordered_json* valueAt(const nlohmann::ordered_json& map, const char* key) {
  const auto it = map.find(key);
  // A JSON null counts as absent, so {"id": null} and {} look the same to every caller.
  return it == map.end() || it->is_null() ? nullptr : &*it;
}

qint64 integer(const nlohmann::ordered_json& value, const char* key, const char* record) {
  // Must come before the signed test: is_number_integer is also true for unsigned values, and
  // 9223372036854775808 would then turn negative instead of failing.
  if (value.is_number_unsigned()) {
    // An unsigned value beyond the signed range is not an id this program can hold.
    if (value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) fail(record, key, "is out of range");
    return qint64(value.get<quint64>());
  }
  // Negative integers from parsed text arrive here; 5.0 is held as a real and falls through to the
  // failure.
  if (value.is_number_integer()) return value.get<qint64>();
  fail(record, key, "must be an integer");
}

// Converts recursively. depth counts the containers around json and starts at 0, so kMaxDepth
// nested containers pass and one more fails.
boxstore::Value anyValueAt(const nlohmann::ordered_json& json, int depth, const char* record, const char* key) {
  using J = nlohmann::ordered_json;
  switch (json.type()) {
    case J::value_t::number_unsigned: {
      const auto u = json.get<std::uint64_t>();
      if (u <= std::uint64_t(std::numeric_limits<qint64>::max())) return qint64(u);
      // From 2^63 upwards the value no longer fits qint64, so it becomes a double and may lose its
      // low digits.
      return double(u);
    }
    case J::value_t::array: {
      if (depth >= boxstore::kMaxDepth) fail(record, key, "is nested deeper than the store holds");
      boxstore::List list;
      list.reserve(json.size());
      for (const auto& item : json) list.push_back(anyValueAt(item, depth + 1, record, key));
      return list;
    }
    case J::value_t::object: {
      if (depth >= boxstore::kMaxDepth) fail(record, key, "is nested deeper than the store holds");
      boxstore::Map map;
      map.reserve(json.size());
      for (const auto& [name, item] : json.items())
        map.emplace_back(QString::fromStdString(name), anyValueAt(item, depth + 1, record, key));
      return map;
    }
    case J::value_t::binary: fail(record, key, "is not a JSON value");
    // Nulls, booleans, texts, signed integers and reals have no children, so no depth check is
    // needed.
    default: return boxstore::Value::fromJson(json);
  }
}

// Whether lists and objects nest deeper than `limit` below `json`; stops looking past the limit.
bool nestedDeeperThan(const nlohmann::ordered_json& json, int limit) {
  if (!json.is_structured()) return false;
  // limit is the number of levels still allowed: with 1, [1] passes and [[1]] is too deep.
  // Returning here also bounds the recursion.
  if (limit <= 0) return true;
  for (const auto& item : json)
    if (item.is_structured() && nestedDeeperThan(item, limit - 1)) return true;
  return false;
}

}  // namespace

boxstore::Value anyValue(const nlohmann::ordered_json& value, const char* record, const char* key) {
  return anyValueAt(value, 0, record, key);
}

void requireStorableDepth(const nlohmann::ordered_json& source, const char* record) {
  if (nestedDeeperThan(source, kMaxSourceDepth))
    throw FormatError(QStringLiteral("%1: the record is nested deeper than the store holds (%2 levels).")
                          .arg(QLatin1String(record))
                          .arg(boxstore::kMaxDepth));
}

// Call it only from a catch handler: the bare throw raises the current exception again to learn
// its type, and with none active the program terminates.
void rethrowAsFormatError(const char* record, const char* key) {
  QString what;
  try {
    throw;
  } catch (const std::exception& error) {
    what = QString::fromUtf8(error.what());
  } catch (...) {
    what = QStringLiteral("an unknown failure");
  }
  // Thrown outside the try block, so catch (...) cannot catch it. The single arg call leaves a
  // "%1" inside the error text untouched.
  throw FormatError(
      QStringLiteral("%1: \"%2\" could not be read (%3).").arg(QLatin1String(record), QLatin1String(key), what));
}

const nlohmann::ordered_json& requireObject(const nlohmann::ordered_json& json, const char* record) {
  if (!json.is_object())
    throw FormatError(QStringLiteral("%1: the element is not a JSON object.").arg(QLatin1String(record)));
  return json;
}

qint64 requiredInt(const nlohmann::ordered_json& map, const char* key, const char* record) {
  const auto* value = valueAt(map, key);
  if (!value) fail(record, key, "is required");
  return integer(*value, key, record);
}

qint64 optionalInt(const nlohmann::ordered_json& map, const char* key, const char* record, qint64 fallback) {
  const auto* value = valueAt(map, key);
  // Only a missing or null value takes the fallback; a present value of the wrong type still
  // fails.
  return value ? integer(*value, key, record) : fallback;
}

QString requiredText(const nlohmann::ordered_json& map, const char* key, const char* record) {
  const auto* value = valueAt(map, key);
  if (!value) fail(record, key, "is required");
  // The type is checked first because get_ref throws the library's own error on a mismatch. An
  // empty text passes.
  if (!value->is_string()) fail(record, key, "must be a text");
  return QString::fromStdString(value->get_ref<const std::string&>());
}

QString optionalText(const nlohmann::ordered_json& map, const char* key, const char* record, const QString& fallback) {
  const auto* value = valueAt(map, key);
  if (!value) return fallback;
  if (!value->is_string()) fail(record, key, "must be a text");
  return QString::fromStdString(value->get_ref<const std::string&>());
}

bool requiredBool(const nlohmann::ordered_json& map, const char* key, const char* record) {
  const auto* value = valueAt(map, key);
  if (!value) fail(record, key, "is required");
  if (!value->is_boolean()) fail(record, key, "must be true or false");
  return value->get<bool>();
}

double optionalNumber(const nlohmann::ordered_json& map, const char* key, const char* record, double fallback) {
  const auto* value = valueAt(map, key);
  if (!value) return fallback;
  // Integers pass too; beyond 2^53 the conversion to double may round them.
  if (!value->is_number()) fail(record, key, "must be a number");
  return value->get<double>();
}

bool optionalBool(const nlohmann::ordered_json& map, const char* key, const char* record, bool fallback) {
  const auto* value = valueAt(map, key);
  if (!value) return fallback;
  if (!value->is_boolean()) fail(record, key, "must be true or false");
  return value->get<bool>();
}

}  // namespace json_fields
