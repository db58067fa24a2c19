#pragma once

#include <QString>
#include <nlohmann/json_fwd.hpp>

// A data point of a space. Read strictly; "device_type_id" must be a text holding a whole number.
class Device {
 public:
  QString serverName;
  QString dpId;
  qint64 deviceTypeId = 0;  // required
  QString dpType;
  QString dpName;
  QString dpLoc;
  QString dpSensorType;
  QString vltName;
  QString vltValueType;
  QString valueTypeCategory;
  QString valueMeterType;
  QString status;
  QString tags;
  QString percentage;
  QString interfaceName;
  QString valueText;
  QString currentStatus;
  QString updateTime;
  qint64 totalTicketCount = 0;
  qint64 openTicketCount = 0;
  qint64 assignedTicketCount = 0;
  QString purposeName;

  static Device fromJson(const nlohmann::ordered_json& map);
};
