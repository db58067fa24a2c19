#pragma once

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/location/year_list.h"

// The years the dashboard can report on, in answer order.
class PeriodFilterModel {
 public:
  QList<YearList> years;

  // The answer must be a JSON array of objects.
  static PeriodFilterModel fromJson(const nlohmann::ordered_json& list);
};
