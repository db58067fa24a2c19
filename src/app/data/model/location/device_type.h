#pragma once

#include <QString>

// One kind of device of a list: its id, the "dp_type" of its first device and how many there are.
class DeviceType {
 public:
  qint64 typeId = 0;
  QString dpType;
  qint64 count = 0;

  bool operator==(const DeviceType&) const = default;
};
