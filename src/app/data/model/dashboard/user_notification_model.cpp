/*
 * Ties the received notification record to the numbered fields of its RecordAdapter and to the
 * snake_case keys of the server's JSON. The constructor describes the members and fromJson fills
 * them from an answer. Enums and charts are read by report_chart_json, the other keys by
 * json_fields, and both get the record name as an argument.
 */
#include "app/data/model/dashboard/user_notification_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/dashboard/report_chart_json.h"
#include "app/data/model/shared/json_fields.h"

// The numbers 0 to 19 are bound to members by hand, each used once. A new member needs the next
// free number, and an existing number should stay with its member when lines are moved. The two
// enums and the two chart lists are declared through defaultField, like the other members from 13
// on.
UserNotificationModelAdapter::UserNotificationModelAdapter()
    : RecordAdapter(kTypeId, "UserNotificationModel",
                    {
                        requiredField(0, "userNotificationId", &UserNotificationModel::userNotificationId),
                        requiredField(1, "notificationId", &UserNotificationModel::notificationId),
                        requiredField(2, "type", &UserNotificationModel::type),
                        requiredField(3, "typeName", &UserNotificationModel::typeName),
                        requiredField(4, "notificationName", &UserNotificationModel::notificationName),
                        requiredField(5, "frequencyType", &UserNotificationModel::frequencyType),
                        requiredField(6, "frequencyTime", &UserNotificationModel::frequencyTime),
                        requiredField(7, "image", &UserNotificationModel::image),
                        requiredField(8, "createdTime", &UserNotificationModel::createdTime),
                        requiredField(9, "shortMessage", &UserNotificationModel::shortMessage),
                        requiredField(10, "message", &UserNotificationModel::message),
                        requiredField(11, "isUnread", &UserNotificationModel::isUnread),
                        requiredField(12, "isDeleted", &UserNotificationModel::isDeleted),
                        defaultField(13, "userId", &UserNotificationModel::userId),
                        defaultField(14, "frequencySpecialType", &UserNotificationModel::frequencySpecialType),
                        defaultField(15, "frequencyTypeId", &UserNotificationModel::frequencyTypeId),
                        defaultField(16, "moduleId", &UserNotificationModel::moduleId),
                        defaultField(17, "isChartData", &UserNotificationModel::isChartData),
                        defaultField(18, "chartData", &UserNotificationModel::chartData),
                        defaultField(19, "chartSampleData", &UserNotificationModel::chartSampleData),
                    }) {}

UserNotificationModel UserNotificationModel::fromJson(const nlohmann::ordered_json& json) {
  // Checks the nesting of the whole answer before any key is read, so the chart payloads are
  // covered as well.
  json_fields::requireStorableDepth(json, "UserNotificationModel");
  constexpr const char* kRecord = "UserNotificationModel";
  const auto& map = json_fields::requireObject(json, kRecord);
  // The three lambdas bind the answer and the record name, so each line below names only its key.
  // They differ in the JSON type they accept.
  const auto text = [&](const char* key) { return json_fields::optionalText(map, key, kRecord); };
  const auto integer = [&](const char* key) { return json_fields::optionalInt(map, key, kRecord); };
  const auto boolean = [&](const char* key) { return json_fields::optionalBool(map, key, kRecord); };
  UserNotificationModel m;
  m.userNotificationId = integer("user_notification_id");
  m.notificationId = integer("notification_id");
  m.type = text("type");
  m.typeName = text("type_name");
  m.notificationName = text("notification_name");
  m.frequencyType = text("frequency_type");
  m.frequencyTime = text("frequency_time");
  m.image = text("image");
  m.createdTime = text("created_time");
  m.shortMessage = text("short_message");
  m.message = text("message");
  m.isUnread = boolean("is_unread");
  m.isDeleted = boolean("is_deleted");
  m.userId = integer("user_id");
  // Both enums arrive as integer indexes, not names. An index outside the enum's range becomes
  // none without an error, whereas a text such as "1" throws.
  m.frequencySpecialType = report_chart_json::frequencySpecialType(map, "frequency_special_type", kRecord);
  m.frequencyTypeId = report_chart_json::frequencyTypeId(map, "frequency_type_id", kRecord);
  m.moduleId = integer("module_id");
  m.isChartData = boolean("is_chart_data");
  // Relies on isChartData from the line above: when it is false, "chart_data" is ignored even if
  // present. PointTable::report makes chart6 use the people-capacity values and gives widget kinds
  // outside charts 1 to 6 their day and night totals.
  report_chart_json::read(map, m.isChartData, report_chart_json::PointTable::report, kRecord, m.chartData,
                          m.chartSampleData);
  return m;
}
