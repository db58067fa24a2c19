#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/json_fields.h"

// Reading rules shared by the operator and water-leakage answers.
namespace operator_json {

// A list key read element by element with T::fromJson: empty when the answer is no object or
// the key is missing or holds no list; an element of the wrong shape fails the answer.
// The JSON type is a defaulted template parameter, never deduced: the header needs only the
// forward declaration, and the readers that instantiate these include the full library.
template <class T, class Json = nlohmann::ordered_json>
QList<std::shared_ptr<T>> looseList(const std::type_identity_t<Json>& map, const char* key, const char* record) {
  QList<std::shared_ptr<T>> list;
  if (!map.is_object()) return list;
  const auto it = map.find(key);
  if (it == map.end() || !it->is_array()) return list;
  list.reserve(qsizetype(it->size()));
  for (const auto& element : *it) {
    if (!element.is_object())
      throw FormatError(
          QStringLiteral("%1: \"%2\" must hold JSON objects.").arg(QLatin1String(record), QLatin1String(key)));
    list.append(std::make_shared<T>(T::fromJson(element)));
  }
  return list;
}

// Whether the answer carries a chart: "chart_data" present, not null and not the empty text.
template <class Json = nlohmann::ordered_json>
bool hasChartData(const std::type_identity_t<Json>& map) {
  if (!map.is_object()) return false;
  const auto it = map.find("chart_data");
  return it != map.end() && !it->is_null() && !(it->is_string() && it->template get_ref<const std::string&>().empty());
}

}  // namespace operator_json
