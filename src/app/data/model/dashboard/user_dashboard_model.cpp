/*
 * Reads a freshly produced report from a server answer. Plain keys go through two small lambdas
 * that carry the answer and the record name, and the chart part goes to report_chart_json. The
 * record has no adapter, and its reader makes no storable-depth check.
 */
#include "app/data/model/dashboard/user_dashboard_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/dashboard/report_chart_json.h"
#include "app/data/model/shared/json_fields.h"

UserDashboardModel UserDashboardModel::fromJson(const nlohmann::ordered_json& json) {
  constexpr const char* kRecord = "UserDashboardModel";
  // The lambdas below capture this reference, so the object check has to come before them.
  const auto& map = json_fields::requireObject(json, kRecord);
  const auto text = [&](const char* key) { return json_fields::optionalText(map, key, kRecord); };
  const auto integer = [&](const char* key) { return json_fields::optionalInt(map, key, kRecord); };
  UserDashboardModel m;
  m.status = json_fields::optionalBool(map, "status", kRecord);
  m.userNotificationId = integer("user_notification_id");
  m.notificationUserId = integer("notification_user_id");
  m.notificationId = integer("notification_id");
  m.typeId = integer("type_id");
  m.type = text("type");
  m.typeName = text("type_name");
  m.frequencyType = text("frequency_type");
  m.frequencyTime = text("frequency_time");
  m.createdTime = text("created_time");
  m.notificationName = text("notification_name");
  m.image = text("image");
  m.lastImage = text("last_image");
  // Has to be set before the next call, which receives it by value and leaves both chart lists
  // empty when it is false.
  m.isChartData = json_fields::optionalBool(map, "is_chart_data", kRecord);
  report_chart_json::read(map, m.isChartData, report_chart_json::PointTable::report, kRecord, m.chartData,
                          m.chartSampleData);
  return m;
}
