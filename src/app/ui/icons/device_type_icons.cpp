#include "app/ui/icons/device_type_icons.h"

namespace {

constexpr char32_t kInfoIcon = 0xE88E;

// By device type id, from 1. The installed font lacks "door_front_door": "door_front" stands in;
// "camera_alt" stands for its rounded form.
constexpr char32_t kDeviceTypeIcons[] = {
    0xEF55,     // 1 local_fire_department
    0xEB4E,     // 2 no_meeting_room
    0xE429,     // 3 tune
    0xE8D4,     // 4 swap_horiz
    0xEBB9,     // 5 pan_tool_alt
    0xEA1D,     // 6 emoji_people
    0xF1B8,     // 7 room_preferences
    0xE550,     // 8 local_pharmacy
    kInfoIcon,  // 9
    0xE3B0,     // 10 camera_alt
    0xEF5B,     // 11 monitor
    0xE875,     // 12 dns
    0xE0F0,     // 13 lightbulb
    0xEFFD,     // 14 door_front
    0xE897,     // 15 lock
    0xE85C,     // 16 assessment
    0xEF5A,     // 17 mic_external_on
    0xE04D,     // 18 volume_down
};

}  // namespace

char32_t deviceTypeIcon(qint64 deviceTypeId) {
  if (deviceTypeId < 1 || deviceTypeId > qint64(std::size(kDeviceTypeIcons))) return kInfoIcon;
  return kDeviceTypeIcons[deviceTypeId - 1];
}
