/*
 * Reads one data point with its type, current values and ticket counts from a JSON object. Nearly
 * all keys are optional; the device type id goes through deviceTypeOf, which makes it both
 * required and numeric. The first key that fails ends the read with an error naming it.
 */
#include "app/data/model/location/device.h"

#include <nlohmann/json.hpp>

#include "app/data/model/location/location_json.h"
#include "app/data/model/shared/json_fields.h"

namespace {

// Shared by deviceTypeOf and fromJson so that their errors name the same record.
constexpr const char* kDeviceRecord = "Device";

qint64 deviceTypeOf(const nlohmann::ordered_json& map) {
  bool ok = false;
  // toLongLong returns 0 for a text it cannot parse, so ok is what separates a real "0" from a
  // failure. "12" gives 12; "1.5", "abc" and an empty text throw.
  const qint64 id = json_fields::requiredText(map, "device_type_id", kDeviceRecord).toLongLong(&ok);
  if (!ok) location_json::fail(kDeviceRecord, "device_type_id", "must hold a whole number");
  return id;
}

}  // namespace

Device Device::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireObject(map, kDeviceRecord);
  Device d;
  d.serverName = json_fields::optionalText(map, "server_name", kDeviceRecord);
  d.dpId = json_fields::optionalText(map, "dp_id", kDeviceRecord);
  // Stricter than the building id, where a bad text becomes 0: here it rejects the whole device.
  d.deviceTypeId = deviceTypeOf(map);
  d.dpType = json_fields::optionalText(map, "dp_type", kDeviceRecord);
  d.dpName = json_fields::optionalText(map, "dp_name", kDeviceRecord);
  d.dpLoc = json_fields::optionalText(map, "dp_loc", kDeviceRecord);
  d.dpSensorType = json_fields::optionalText(map, "dp_sensor_type", kDeviceRecord);
  d.vltName = json_fields::optionalText(map, "vlt_name", kDeviceRecord);
  d.vltValueType = json_fields::optionalText(map, "vlt_value_type", kDeviceRecord);
  d.valueTypeCategory = json_fields::optionalText(map, "value_type_category", kDeviceRecord);
  d.valueMeterType = json_fields::optionalText(map, "value_meter_type", kDeviceRecord);
  d.status = json_fields::optionalText(map, "status", kDeviceRecord);
  d.tags = json_fields::optionalText(map, "tags", kDeviceRecord);
  // Stays text like the value and update time below; nothing is parsed, so sorting or comparing
  // them as numbers or times needs a conversion first.
  d.percentage = json_fields::optionalText(map, "percentage", kDeviceRecord);
  d.interfaceName = json_fields::optionalText(map, "interface_name", kDeviceRecord);
  d.valueText = json_fields::optionalText(map, "value_text", kDeviceRecord);
  d.currentStatus = json_fields::optionalText(map, "current_status", kDeviceRecord);
  d.updateTime = json_fields::optionalText(map, "update_time", kDeviceRecord);
  // The ticket counts are read as JSON integers, unlike the device type id, which arrives as a
  // text.
  d.totalTicketCount = json_fields::optionalInt(map, "total_ticket_count", kDeviceRecord);
  d.openTicketCount = json_fields::optionalInt(map, "open_ticket_count", kDeviceRecord);
  d.assignedTicketCount = json_fields::optionalInt(map, "assigned_ticket_count", kDeviceRecord);
  d.purposeName = json_fields::optionalText(map, "purpose_name", kDeviceRecord);
  return d;
}
