#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <type_traits>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/format_error.h"

// Field rules of the strict readers of the server's answers: a missing or null key takes
// the field's default (or fails where the field is required), a value of another JSON type fails.
// Integers must be JSON integers; a number with a fraction is another type.
namespace json_fields {

qint64 requiredInt(const nlohmann::ordered_json& map, const char* key, const char* record);
qint64 optionalInt(const nlohmann::ordered_json& map, const char* key, const char* record, qint64 fallback = 0);
QString requiredText(const nlohmann::ordered_json& map, const char* key, const char* record);
QString optionalText(const nlohmann::ordered_json& map, const char* key, const char* record,
                     const QString& fallback = QString());
bool requiredBool(const nlohmann::ordered_json& map, const char* key, const char* record);
bool optionalBool(const nlohmann::ordered_json& map, const char* key, const char* record, bool fallback = false);

// An integer or a real, as a double.
double optionalNumber(const nlohmann::ordered_json& map, const char* key, const char* record, double fallback = 0.0);

// `json` itself; throws FormatError unless it is an object.
const nlohmann::ordered_json& requireObject(const nlohmann::ordered_json& json, const char* record);

// An answer body that is a list of objects, each read with T::fromJson in list order. One bad
// element fails the whole list.
// The JSON type is a defaulted template parameter, never deduced: the header needs only the
// forward declaration, and the readers that instantiate these include the full library.
template <class T, class Json = nlohmann::ordered_json>
QList<std::shared_ptr<T>> readList(const std::type_identity_t<Json>& body, const char* record) {
  if (!body.is_array())
    throw FormatError(QStringLiteral("%1 list: the answer is not a JSON list.").arg(QLatin1String(record)));
  QList<std::shared_ptr<T>> list;
  list.reserve(qsizetype(body.size()));
  for (const auto& element : body) list.append(std::make_shared<T>(T::fromJson(element)));
  return list;
}

}  // namespace json_fields
