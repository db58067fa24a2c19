/*
 * Scheduled and on-demand frequencies beside none, whose names enumText looks up by declaration
 * index.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class FrequencySpecialType { none, scheduled, onDemand };

template <>
struct EnumNames<FrequencySpecialType> {
  static constexpr const char* type = "FrequencySpecialType";
  static constexpr std::array values{"none", "scheduled", "onDemand"};
};
