/*
 * Reads typed values out of an alert answer, one key at a time. The readers look the key up
 * through chart_json::at, where a missing key and an explicit null look alike, and check the JSON
 * kind before they convert. A mismatch goes through wrongKind, which gives the errors one wording.
 */
#include "app/data/model/alert/alert_json.h"

#include <limits>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/shared/format_error.h"

namespace alert_json {
namespace {

FormatError wrongKind(const char* record, const char* key, const char* kind) {
  return FormatError(QStringLiteral("%1: \"%2\" must be %3").arg(QLatin1String(record), QLatin1String(key),
                                                                 QLatin1String(kind)));
}

}  // namespace

qint64 integer(const nlohmann::ordered_json& map, const char* key, const char* record, qint64 fallback) {
  const auto& v = chart_json::at(map, key);
  if (v.is_null()) return fallback;
  // The library parses non-negative integers as unsigned, so the range is checked before get:
  // 9223372036854775808, one above the limit, would otherwise come out negative.
  if (v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max()))
    throw wrongKind(record, key, "an integer of at most 63 bits");
  // True for signed and unsigned integers alike; 3.0 counts as floating point and is refused.
  if (!v.is_number_integer()) throw wrongKind(record, key, "an integer");
  return v.get<qint64>();
}

bool boolean(const nlohmann::ordered_json& map, const char* key, const char* record, bool fallback) {
  const auto& v = chart_json::at(map, key);
  if (v.is_null()) return fallback;
  if (!v.is_boolean()) throw wrongKind(record, key, "true or false");
  return v.get<bool>();
}

QString text(const nlohmann::ordered_json& map, const char* key, const char* record, const QString& fallback) {
  const auto& v = chart_json::at(map, key);
  if (v.is_null()) return fallback;
  if (!v.is_string()) throw wrongKind(record, key, "a text");
  return QString::fromStdString(v.get<std::string>());
}

// Returns the reference it was given, not a copy, so the document must outlive the result.
const nlohmann::ordered_json& object(const nlohmann::ordered_json& json, const char* record) {
  if (!json.is_object()) throw FormatError(QStringLiteral("%1: the answer must be a JSON object").arg(QLatin1String(record)));
  return json;
}

}  // namespace alert_json
