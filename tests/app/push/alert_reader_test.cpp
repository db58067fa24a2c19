/*
 * Checks how the alert models turn server JSON into typed fields, and how the update model is
 * written back to JSON. Texts for the list model are parsed by one helper and handed to its
 * fromJson, so the cases need no server, boxes or running program. Between them they pin three
 * outcomes: a missing key takes a default, a value of the wrong kind throws FormatError, and some
 * odd values are accepted with a fallback.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/data/model/alert/user_alert_notification_list_model.h"
#include "app/data/model/alert/user_alert_notification_response_model.h"
#include "app/data/model/alert/user_alert_notification_sync_model.h"
#include "app/data/model/alert/user_alert_notification_update_model.h"
#include "app/data/model/shared/format_error.h"

namespace {

using Json = nlohmann::ordered_json;

// The text must be well-formed JSON: malformed text makes Json::parse throw its own error before
// the model is reached.
UserAlertNotificationListModel read(const char* json) {
  return UserAlertNotificationListModel::fromJson(Json::parse(json));
}

// An explicit null counts as missing, so the null alert_text reads as an empty string. The flags
// don't share one default: unread and deleted become true, chart data false.
TEST(AlertReader, MissingKeysTakeTheirDefaults) {
  const auto alert = read(R"({"notification_alert_id": 17, "alert_text": null})");
  EXPECT_EQ(alert.notificationAlertId, 17);
  EXPECT_EQ(alert.alertText, "");
  EXPECT_TRUE(alert.isUnread);
  EXPECT_TRUE(alert.isDeleted);
  EXPECT_EQ(alert.notificationType, 1);
  EXPECT_EQ(alert.userId, 0);
  EXPECT_EQ(alert.spaceMean, boxstore::Value(qint64(0)));
  EXPECT_FALSE(alert.isChartData);
  EXPECT_TRUE(alert.attachments.isEmpty());
}

// The kind of a figure survives as well as its amount: 380 stays an integer, "12.5" stays text and
// 610.75 stays a double.
TEST(AlertReader, FiguresAreKeptAsSent) {
  const auto alert = read(R"({"space_mean": 380, "space_adjusted_deviation": "12.5", "current_usage": 610.75})");
  EXPECT_EQ(alert.spaceMean, boxstore::Value(qint64(380)));
  EXPECT_EQ(alert.spaceAdjustedDeviation, boxstore::Value(QStringLiteral("12.5")));
  EXPECT_EQ(alert.currentUsage, boxstore::Value(610.75));
}

// Each text holds a single fault, so a case that stops throwing points at one check. The last has
// an array where the alert object belongs.
TEST(AlertReader, AKeyOfAnotherKindFailsTheWholeAlert) {
  for (const char* json :
       {R"({"user_id": "5"})", R"({"alert_text": 3})", R"({"is_unread": "true"})", R"({"notification_alert_id": 1.5})",
        R"({"attachments": {}})", R"({"attachments": [3]})", R"({"is_chart_data": true, "chart_data": 5})", R"([])"})
    EXPECT_THROW(read(json), FormatError) << json;
}

// Only the numbers 1 and 2 select a kind. The text "1", the unknown 3 and a missing type fall back
// to none instead of throwing, so one odd attachment doesn't cost the alert.
TEST(AlertReader, AttachmentKindsAndIcons) {
  const auto alert = read(R"({"attachments": [
      {"attachment_id": 1, "attachment_name": "a", "attachment_extension": "png", "attachment_type": 1},
      {"attachment_id": 2, "attachment_type": 2},
      {"attachment_id": 3, "attachment_type": "1"},
      {"attachment_id": 4, "attachment_type": 3},
      {"attachment_id": 5}]})");
  ASSERT_EQ(alert.attachments.size(), 5);
  const AlertAttachmentType kinds[] = {AlertAttachmentType::image, AlertAttachmentType::pdf, AlertAttachmentType::none,
                                       AlertAttachmentType::none, AlertAttachmentType::none};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(alert.attachments[i]->attachmentType, kinds[i]) << i;
    EXPECT_EQ(alert.attachments[i]->icon, Attachments::iconOf(kinds[i])) << i;
    EXPECT_FALSE(alert.attachments[i]->color.isValid());
  }
  // Without this, the icon checks in the loop would also pass if iconOf gave the same icon for
  // every kind.
  EXPECT_NE(Attachments::iconOf(AlertAttachmentType::image), Attachments::iconOf(AlertAttachmentType::none));
  EXPECT_EQ(alert.attachments[0]->attachmentName, "a");
}

TEST(AlertReader, ChartPayloadsGiveOnePointListEach) {
  // Not read without the flag, nor from an empty text.
  EXPECT_TRUE(read(R"({"chart_data": [{"y_label": "kWh", "chart_data": []}]})").chartData.isEmpty());
  // Empty text is tolerated even with the flag set, whereas the number 5 in the same place throws.
  EXPECT_TRUE(read(R"({"is_chart_data": true, "chart_data": ""})").chartData.isEmpty());

  // Points land in chartSampleData at their payload's index. The first maps value 5 to y and
  // average 3 to the second series; the second shortens 2024-05-17 to 05-17 and maps the day and
  // night totals to y and yValue.
  const auto week = read(R"({"is_chart_data": true, "chart_data": [
      {"status": true, "y_label": "kWh", "basic_widget_id": -1,
       "chart_data": [{"xaxis_title": "Mon", "value": 5, "average": 3, "name": "Pump"}]},
      {"status": true, "y_label": "m3", "basic_widget_id": 21,
       "chart_data": [{"date": "2024-05-17", "day_total": 10, "night_total": 4}]}]})");
  ASSERT_EQ(week.chartData.size(), 2);
  ASSERT_EQ(week.chartSampleData.size(), 2);
  const auto& column = *week.chartSampleData[0].at(0);
  EXPECT_EQ(column.x, boxstore::Value(QStringLiteral("Mon")));
  EXPECT_EQ(column.y, 5.0);
  EXPECT_EQ(column.secondSeriesYValue, 3.0);
  EXPECT_EQ(column.text, QStringLiteral("Pump"));
  const auto& day = *week.chartSampleData[1].at(0);
  EXPECT_EQ(day.x, boxstore::Value(QStringLiteral("05-17")));
  EXPECT_EQ(day.y, 10.0);
  EXPECT_EQ(day.yValue, 4.0);

  // A bare object is read like a list of one payload. Its date, written 17.05.2024, comes through
  // whole.
  const auto single = read(R"({"is_chart_data": true, "chart_data":
      {"status": true, "y_label": "kWh", "basic_widget_id": -3, "chart_data": [{"date": "17.05.2024", "value": 2}]}})");
  ASSERT_EQ(single.chartData.size(), 1);
  ASSERT_EQ(single.chartSampleData.at(0).size(), 1);
  EXPECT_EQ(single.chartSampleData[0][0]->x, boxstore::Value(QStringLiteral("17.05.2024")));
  EXPECT_EQ(single.chartSampleData[0][0]->y, 2.0);
}

TEST(AlertReader, SyncResponseAndUpdateModels) {
  EXPECT_TRUE(UserAlertNotificationSyncModel::fromJson(Json::parse(R"({"sync": true})")).sync);
  EXPECT_FALSE(UserAlertNotificationSyncModel::fromJson(Json::object()).sync);
  EXPECT_THROW(UserAlertNotificationSyncModel::fromJson(Json::parse(R"({"sync": "yes"})")), FormatError);

  const auto none = UserAlertNotificationResponseModel::fromJson(Json::object());
  EXPECT_FALSE(none.status);
  EXPECT_EQ(none.message, "Internal Error!");

  // Comparing the dumped text pins key order as well as values, and shows that fields left unset
  // are still sent, as 0 and false.
  UserAlertNotificationUpdateModel update;
  update.isDeleted = true;
  update.isMultipleDelete = true;
  update.multiNotificationAlertIds = {3, 4};
  EXPECT_EQ(
      update.toJson().dump(),
      R"({"notification_alert_id":0,"is_unread":false,"is_deleted":true,"is_multiple_delete":true,"multi_notification_alert_ids":[3,4]})");
}

}  // namespace
