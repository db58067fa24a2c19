/*
 * Recurrence choices; a new value needs its name at the same position in values, since enumText
 * indexes by it.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class FrequencyTypeId { none, hourly, daily, weekly, monthly, yearly, once, onDemand };

template <>
struct EnumNames<FrequencyTypeId> {
  static constexpr const char* type = "FrequencyTypeId";
  static constexpr std::array values{"none", "hourly", "daily", "weekly", "monthly", "yearly", "once", "onDemand"};
};
