/*
 * Kinds of remote message, none or alert, with index-matched names for enumText.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class AppRemoteMessageType { none, alert };

template <>
struct EnumNames<AppRemoteMessageType> {
  static constexpr const char* type = "AppRemoteMessageType";
  static constexpr std::array values{"none", "alert"};
};
