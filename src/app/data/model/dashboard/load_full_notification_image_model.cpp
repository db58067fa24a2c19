/*
 * Reads a report notification with its optional charts from JSON and lists its stored fields.
 * fromJson first checks the nesting depth and the object kind, then reads the plain keys, and last
 * hands the two chart lists to report_chart_json::read.
 */
#include "app/data/model/dashboard/load_full_notification_image_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/dashboard/report_chart_json.h"
#include "app/data/model/shared/json_fields.h"

// The first four fields are requiredField entries, the rest defaultField. The two chart lists hold
// shared pointers to records that have adapters of their own, type ids 20 and 22.
LoadFullNotificationImageModelAdapter::LoadFullNotificationImageModelAdapter()
    : RecordAdapter(kTypeId, "LoadFullNotificationImageModel",
                    {
                        requiredField(0, "userNotificationId", &LoadFullNotificationImageModel::userNotificationId),
                        requiredField(1, "status", &LoadFullNotificationImageModel::status),
                        requiredField(2, "notificationName", &LoadFullNotificationImageModel::notificationName),
                        requiredField(3, "image", &LoadFullNotificationImageModel::image),
                        defaultField(4, "type", &LoadFullNotificationImageModel::type),
                        defaultField(5, "typeName", &LoadFullNotificationImageModel::typeName),
                        defaultField(6, "frequencyType", &LoadFullNotificationImageModel::frequencyType),
                        defaultField(7, "frequencyTime", &LoadFullNotificationImageModel::frequencyTime),
                        defaultField(8, "isChartData", &LoadFullNotificationImageModel::isChartData),
                        defaultField(9, "chartData", &LoadFullNotificationImageModel::chartData),
                        defaultField(10, "chartSampleData", &LoadFullNotificationImageModel::chartSampleData),
                    }) {}

LoadFullNotificationImageModel LoadFullNotificationImageModel::fromJson(const nlohmann::ordered_json& json) {
  // Runs on the whole JSON tree before any key is read, so nested chart data is covered and a
  // refusal comes before any work is done.
  json_fields::requireStorableDepth(json, "LoadFullNotificationImageModel");
  constexpr const char* kRecord = "LoadFullNotificationImageModel";
  const auto& map = json_fields::requireObject(json, kRecord);
  // Binds the map and the record name, so each text key below follows the same rule for missing
  // values and names the same record in errors.
  const auto text = [&](const char* key) { return json_fields::optionalText(map, key, kRecord); };
  LoadFullNotificationImageModel m;
  m.userNotificationId = json_fields::optionalInt(map, "user_notification_id", kRecord);
  m.status = json_fields::optionalBool(map, "status", kRecord);
  m.notificationName = text("notification_name");
  m.image = text("image");
  m.type = text("type");
  m.typeName = text("type_name");
  m.frequencyType = text("frequency_type");
  m.frequencyTime = text("frequency_time");
  m.isChartData = json_fields::optionalBool(map, "is_chart_data", kRecord);
  // Must come after isChartData is read, since that flag is passed in; called earlier, it would
  // see the default false. The two list members are passed in to receive the result.
  report_chart_json::read(map, m.isChartData, report_chart_json::PointTable::report, kRecord, m.chartData,
                          m.chartSampleData);
  return m;
}
