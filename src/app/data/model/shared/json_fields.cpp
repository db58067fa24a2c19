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
  return it == map.end() || it->is_null() ? nullptr : &*it;
}

qint64 integer(const nlohmann::ordered_json& value, const char* key, const char* record) {
  if (value.is_number_unsigned()) {
    // An unsigned value beyond the signed range is not an id this program can hold.
    if (value.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) fail(record, key, "is out of range");
    return qint64(value.get<quint64>());
  }
  if (value.is_number_integer()) return value.get<qint64>();
  fail(record, key, "must be an integer");
}

}  // namespace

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
  return value ? integer(*value, key, record) : fallback;
}

QString requiredText(const nlohmann::ordered_json& map, const char* key, const char* record) {
  const auto* value = valueAt(map, key);
  if (!value) fail(record, key, "is required");
  if (!value->is_string()) fail(record, key, "must be a text");
  return QString::fromStdString(value->get<std::string>());
}

QString optionalText(const nlohmann::ordered_json& map, const char* key, const char* record, const QString& fallback) {
  const auto* value = valueAt(map, key);
  if (!value) return fallback;
  if (!value->is_string()) fail(record, key, "must be a text");
  return QString::fromStdString(value->get<std::string>());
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
