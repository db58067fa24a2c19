/*
 * Kinds of file an alert can carry, with their texts in matching order for enumText.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class AlertAttachmentType { none, image, pdf };

template <>
struct EnumNames<AlertAttachmentType> {
  static constexpr const char* type = "AlertAttachmentType";
  static constexpr std::array values{"none", "image", "pdf"};
};
