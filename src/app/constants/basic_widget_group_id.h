#pragma once

#include "app/constants/enum_text.h"

// The reading rule of a chart payload's data; the server's number equals the index.
enum class BasicWidgetGroupId { none, group1, group2, group3, group4, group5, group6, group7, group8 };

template <>
struct EnumNames<BasicWidgetGroupId> {
  static constexpr const char* type = "BasicWidgetGroupId";
  static constexpr std::array values{"none",   "group1", "group2", "group3", "group4",
                                     "group5", "group6", "group7", "group8"};
};

inline int basicWidgetGroupIdValue(BasicWidgetGroupId id) { return int(id); }

// The group the server names n; none when no group has that number.
inline BasicWidgetGroupId basicWidgetGroupIdFromValue(qint64 n) {
  return n >= 0 && n < enumCount<BasicWidgetGroupId>() ? BasicWidgetGroupId(n) : BasicWidgetGroupId::none;
}
