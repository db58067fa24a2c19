/*
 * Levels of a place from property down to room, plus none; enumText reads names by index.
 */
#pragma once

#include "app/constants/enum_text.h"

enum class SpaceType { none, property, building, tower, floor, room };

template <>
struct EnumNames<SpaceType> {
  static constexpr const char* type = "SpaceType";
  static constexpr std::array values{"none", "property", "building", "tower", "floor", "room"};
};
