#include "app/data/model/location/space_device.h"

#include <algorithm>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

SpaceDevice SpaceDevice::fromJson(const nlohmann::ordered_json& map) {
  constexpr const char* kRecord = "SpaceDevice";
  json_fields::requireObject(map, kRecord);
  return {location_json::listKey<Device>(map, "datapoints", kRecord)};
}

SpaceDevice::Groups SpaceDevice::groupDevicesByType(const QList<Device>& devices) {
  Groups groups;
  for (const Device& device : devices) {
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& entry) { return entry.first == device.valueMeterType; });
    if (group == groups.end()) group = groups.insert(groups.end(), {device.valueMeterType, {}});
    group->second.append(device);
  }
  return groups;
}
