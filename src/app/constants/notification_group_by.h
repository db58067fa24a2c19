/*
 * Keys for grouping notifications; time has index 0, as there is no none entry, and names follow
 * that order.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class NotificationGroupBy { time, alertType, interface, deviceType, deviceName };

template <>
struct EnumNames<NotificationGroupBy> {
  static constexpr const char* type = "NotificationGroupBy";
  static constexpr std::array values{"time", "alertType", "interface", "deviceType", "deviceName"};
};
