#pragma once

#include <memory>

#include <QList>
#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

// Reading rules shared by the operator and water-leakage answers.
namespace operator_json {

// A list key read element by element with T::fromJson: empty when the answer is no object or
// the key is missing or holds no list; an element of the wrong shape fails the answer.
template <class T>
QList<std::shared_ptr<T>> looseList(const nlohmann::ordered_json& map, const char* key, const char* record) {
  QList<std::shared_ptr<T>> list;
  if (!map.is_object()) return list;
  const auto it = map.find(key);
  if (it == map.end() || !it->is_array()) return list;
  list.reserve(qsizetype(it->size()));
  for (const auto& element : *it) {
    if (!element.is_object())
      throw FormatError(QStringLiteral("%1: \"%2\" must hold JSON objects.").arg(QLatin1String(record), QLatin1String(key)));
    list.append(std::make_shared<T>(T::fromJson(element)));
  }
  return list;
}

// Whether the answer carries a chart: "chart_data" present, not null and not the empty text.
inline bool hasChartData(const nlohmann::ordered_json& map) {
  if (!map.is_object()) return false;
  const auto it = map.find("chart_data");
  return it != map.end() && !it->is_null() && !(it->is_string() && it->get_ref<const std::string&>().empty());
}

}  // namespace operator_json
