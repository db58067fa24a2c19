/*
 * Tells a favorite tab update from a selected one, with names kept in enum order.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class TabUpdateType { favorite, selected };

template <>
struct EnumNames<TabUpdateType> {
  static constexpr const char* type = "TabUpdateType";
  static constexpr std::array values{"favorite", "selected"};
};
