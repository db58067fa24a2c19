/*
 * Separates user from admin for notifications; the names must keep the enum's order.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class NotificationUserType { user, admin };

template <>
struct EnumNames<NotificationUserType> {
  static constexpr const char* type = "NotificationUserType";
  static constexpr std::array values{"user", "admin"};
};
