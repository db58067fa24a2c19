/*
 * Ties the notification header record to its two outside forms: the numbered fields of its
 * RecordAdapter and the snake_case keys of the server's JSON. The adapter's constructor only
 * describes the members, while fromJson fills a fresh object key by key. The chart part is left to
 * report_chart_json, which fills both chart lists in one call and depends on the isChartData flag
 * read just before it.
 */
#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/dashboard/report_chart_json.h"
#include "app/data/model/shared/json_fields.h"

// Each line binds a fixed number to a member pointer. The numbers 0 to 19 are written out and not
// taken from the position in the list, so a new member needs a number of its own and moving a line
// must not change the number it carries. Numbers 0 to 12 are declared with requiredField, 13 to 19
// with defaultField.
OnDemandUserNotificationListModelAdapter::OnDemandUserNotificationListModelAdapter()
    : RecordAdapter(
          kTypeId, "OnDemandUserNotificationListModel",
          {
              requiredField(0, "notificationId", &OnDemandUserNotificationListModel::notificationId),
              requiredField(1, "notificationUserId", &OnDemandUserNotificationListModel::notificationUserId),
              requiredField(2, "type", &OnDemandUserNotificationListModel::type),
              requiredField(3, "typeId", &OnDemandUserNotificationListModel::typeId),
              requiredField(4, "typeName", &OnDemandUserNotificationListModel::typeName),
              requiredField(5, "notificationName", &OnDemandUserNotificationListModel::notificationName),
              requiredField(6, "frequencyType", &OnDemandUserNotificationListModel::frequencyType),
              requiredField(7, "frequencyTime", &OnDemandUserNotificationListModel::frequencyTime),
              requiredField(8, "createdTime", &OnDemandUserNotificationListModel::createdTime),
              requiredField(9, "lastNotificationTime", &OnDemandUserNotificationListModel::lastNotificationTime),
              requiredField(10, "shortMessage", &OnDemandUserNotificationListModel::shortMessage),
              requiredField(11, "message", &OnDemandUserNotificationListModel::message),
              requiredField(12, "lastImage", &OnDemandUserNotificationListModel::lastImage),
              defaultField(13, "lastUserNotificationId", &OnDemandUserNotificationListModel::lastUserNotificationId),
              defaultField(14, "isRefreshing", &OnDemandUserNotificationListModel::isRefreshing),
              defaultField(15, "countUserNotifications", &OnDemandUserNotificationListModel::countUserNotifications),
              defaultField(16, "userId", &OnDemandUserNotificationListModel::userId),
              defaultField(17, "isChartData", &OnDemandUserNotificationListModel::isChartData),
              defaultField(18, "chartData", &OnDemandUserNotificationListModel::chartData),
              defaultField(19, "chartSampleData", &OnDemandUserNotificationListModel::chartSampleData),
          }) {}

OnDemandUserNotificationListModel OnDemandUserNotificationListModel::fromJson(const nlohmann::ordered_json& json) {
  // The depth check covers the whole answer, chart payloads included, and comes before any key is
  // read.
  json_fields::requireStorableDepth(json, "OnDemandUserNotificationListModel");
  constexpr const char* kRecord = "OnDemandUserNotificationListModel";
  const auto& map = json_fields::requireObject(json, kRecord);
  const auto text = [&](const char* key) { return json_fields::optionalText(map, key, kRecord); };
  const auto integer = [&](const char* key) { return json_fields::optionalInt(map, key, kRecord); };
  const auto boolean = [&](const char* key) { return json_fields::optionalBool(map, key, kRecord); };
  OnDemandUserNotificationListModel m;
  m.notificationId = integer("notification_id");
  m.notificationUserId = integer("notification_user_id");
  m.type = text("type");
  // The fallback here is the text "0", while the member itself starts empty. A default-constructed
  // object and one read from an answer without "type_id" therefore differ in this member.
  m.typeId = json_fields::optionalText(map, "type_id", kRecord, QStringLiteral("0"));
  m.typeName = text("type_name");
  m.notificationName = text("notification_name");
  m.frequencyType = text("frequency_type");
  m.frequencyTime = text("frequency_time");
  m.createdTime = text("created_time");
  m.lastNotificationTime = text("last_notification_time");
  m.shortMessage = text("short_message");
  m.message = text("message");
  m.lastImage = text("last_image");
  m.lastUserNotificationId = integer("last_user_notification_id");
  m.isRefreshing = boolean("is_refreshing");
  m.countUserNotifications = integer("count_user_notifications");
  m.userId = integer("user_id");
  m.isChartData = boolean("is_chart_data");
  // This must follow the line that sets isChartData, because the flag decides whether "chart_data"
  // is read at all; while it is false both lists stay empty. PointTable::header selects the area
  // values for chart6.
  report_chart_json::read(map, m.isChartData, report_chart_json::PointTable::header, kRecord, m.chartData,
                          m.chartSampleData);
  return m;
}
