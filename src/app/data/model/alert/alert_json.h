#pragma once

#include <QString>
#include <nlohmann/json.hpp>

// Strict readers of the alert answers: a missing or null key gives the default, a value of
// another JSON kind throws FormatError naming the record and the key.
namespace alert_json {

qint64 integer(const nlohmann::ordered_json& map, const char* key, const char* record, qint64 fallback = 0);
bool boolean(const nlohmann::ordered_json& map, const char* key, const char* record, bool fallback);
QString text(const nlohmann::ordered_json& map, const char* key, const char* record,
             const QString& fallback = QString());
// The answer body itself must be a JSON object.
const nlohmann::ordered_json& object(const nlohmann::ordered_json& json, const char* record);

}  // namespace alert_json
