#pragma once

#include <QList>
#include <QString>
#include <nlohmann/json_fwd.hpp>
#include <utility>
#include <vector>

#include "app/data/model/location/device.h"
#include "app/data/model/location/device_type.h"

// An answer holding devices.
class SpaceDevice {
 public:
  // Meter types in order of first appearance, each with its devices in input order.
  using Groups = std::vector<std::pair<QString, QList<Device>>>;

  QList<Device> devices;

  // "datapoints": empty when absent, null, "" or not a list; one bad device fails the whole.
  static SpaceDevice fromJson(const nlohmann::ordered_json& map);
  // Groups by `valueMeterType` (not the device type).
  static Groups groupDevicesByType(const QList<Device>& devices);
  // One entry per device type id, in order of first appearance, with the first device's "dp_type".
  QList<DeviceType> getDeviceTypes() const;
};
