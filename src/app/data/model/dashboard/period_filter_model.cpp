/*
 * Reads the answer's bare top-level array into a list of years, one YearList per element; an empty
 * array gives an empty list.
 */
#include "app/data/model/dashboard/period_filter_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/format_error.h"

PeriodFilterModel PeriodFilterModel::fromJson(const nlohmann::ordered_json& list) {
  if (!list.is_array()) throw FormatError(QStringLiteral("PeriodFilterModel: the answer must be a list"));
  PeriodFilterModel model;
  model.years.reserve(qsizetype(list.size()));
  for (const auto& element : list) model.years.append(YearList::fromJson(element));
  return model;
}
