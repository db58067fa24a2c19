/*
 * Reads the devices of an answer and arranges them in two ways: by meter type with the devices
 * kept, or by device type id with only a count.
 */
#include "app/data/model/location/space_device.h"

#include <algorithm>

#include <nlohmann/json.hpp>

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
    // A linear search instead of a sorted map keeps the order of first appearance.
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const auto& entry) { return entry.first == device.valueMeterType; });
    // Inserting may move the elements, so the returned iterator replaces the old one.
    if (group == groups.end()) group = groups.insert(groups.end(), {device.valueMeterType, {}});
    group->second.append(device);
  }
  return groups;
}

QList<DeviceType> SpaceDevice::getDeviceTypes() const {
  QList<DeviceType> types;
  for (const Device& device : devices) {
    auto type = std::find_if(types.begin(), types.end(),
                             [&](const DeviceType& entry) { return entry.typeId == device.deviceTypeId; });
    // A new entry starts at 0 because the next line counts its first device: ids 5, 7, 5 give
    // counts 2 and 1.
    if (type == types.end()) type = types.insert(types.end(), DeviceType{device.deviceTypeId, device.dpType, 0});
    ++type->count;
  }
  return types;
}
