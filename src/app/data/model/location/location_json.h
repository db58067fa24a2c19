#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <type_traits>

#include "app/data/model/shared/format_error.h"

// Reading rules of the building hierarchy and power-usage answers beyond json_fields.
namespace location_json {

// The value turned into text and parsed as a whole number; 0 when absent, null or not whole
// (a number with a fraction too). Never fails.
qint64 lenientCount(const nlohmann::ordered_json& map, const char* key);

// Absent or null: none; a text: the text; anything else fails.
std::optional<QString> nullableText(const nlohmann::ordered_json& map, const char* key, const char* record);

// Throws FormatError naming the record and the key.
[[noreturn]] void fail(const char* record, const char* key, const char* what);

// A list key: empty when absent, null, "" or not a list; otherwise every element must be an
// object, read with T::fromJson in order.
// The JSON type is a defaulted template parameter, never deduced: the header needs only the
// forward declaration, and the readers that instantiate these include the full library.
template <class T, class Json = nlohmann::ordered_json>
QList<T> listKey(const std::type_identity_t<Json>& map, const char* key, const char* record) {
  QList<T> list;
  const auto it = map.find(key);
  if (it == map.end() || !it->is_array()) return list;
  list.reserve(qsizetype(it->size()));
  for (const auto& element : *it) {
    if (!element.is_object()) fail(record, key, "must hold JSON objects");
    list.append(T::fromJson(element));
  }
  return list;
}

// An option list: none when absent or null; otherwise a list of objects read with T::fromJson.
template <class T, class Json = nlohmann::ordered_json>
std::optional<QList<std::shared_ptr<T>>> optionList(const std::type_identity_t<Json>& map, const char* key,
                                                    const char* record) {
  const auto it = map.find(key);
  if (it == map.end() || it->is_null()) return std::nullopt;
  if (!it->is_array()) fail(record, key, "must be a list");
  QList<std::shared_ptr<T>> list;
  for (const auto& element : *it) {
    if (!element.is_object()) fail(record, key, "must hold JSON objects");
    list.append(std::make_shared<T>(T::fromJson(element)));
  }
  return list;
}

}  // namespace location_json
