/*
 * Holds the shared reading helpers that are not templates: one throws the common error, one reads
 * counts without failing, one reads nullable texts.
 */
#include "app/data/model/location/location_json.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace location_json {

void fail(const char* record, const char* key, const char* what) {
  throw FormatError(
      QStringLiteral("%1: \"%2\" %3.").arg(QLatin1String(record), QLatin1String(key), QLatin1String(what)));
}

qint64 lenientCount(const nlohmann::ordered_json& map, const char* key) {
  const auto it = map.find(key);
  if (it == map.end()) return 0;
  // Tested first because is_number_integer is also true for unsigned values. 9223372036854775808,
  // one above the qint64 maximum, gives 0 instead of wrapping to a negative number.
  if (it->is_number_unsigned())
    return it->get<quint64>() > quint64(std::numeric_limits<qint64>::max()) ? 0 : it->get<qint64>();
  if (it->is_number_integer()) return it->get<qint64>();
  // Null, booleans, fractions, lists and objects end here as 0.
  if (!it->is_string()) return 0;
  bool ok = false;
  const qint64 value = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
  return ok ? value : 0;
}

std::optional<QString> nullableText(const nlohmann::ordered_json& map, const char* key, const char* record) {
  const auto it = map.find(key);
  // An empty text is not null and comes back as a present, empty value.
  if (it == map.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) fail(record, key, "must be a text");
  return QString::fromStdString(it->get<std::string>());
}

}  // namespace location_json
