/*
 * Lists the stored fields of an alert and builds the alert from the server's JSON. Small helpers
 * bind the record name to the shared readers, so each key is read with a short call. Figures such
 * as the limits are kept in the form they arrived in, while chart payloads are parsed into
 * DemoUsageModel objects and also turned into points ready for a chart. Those two results are kept
 * in lists that run in step. The chart flag has to be read before the payloads, because it decides
 * whether they are looked at.
 */
#include "app/data/model/alert/user_alert_notification_list_model.h"

#include <nlohmann/json.hpp>

// Numbers 0 to 41 are each used once. Fields 11 to 18 and 29 to 41 are declared with defaultField,
// the others with requiredField. Only "notificationType" names a default of its own, 1; keep it
// equal to the member's initial value and to the fallback in fromJson.
UserAlertNotificationListModelAdapter::UserAlertNotificationListModelAdapter()
    : RecordAdapter(
          kTypeId, "UserAlertNotificationListModel",
          {
              requiredField(0, "notificationAlertId", &UserAlertNotificationListModel::notificationAlertId),
              requiredField(1, "alertTimeStamp", &UserAlertNotificationListModel::alertTimeStamp),
              requiredField(2, "alertType", &UserAlertNotificationListModel::alertType),
              requiredField(3, "alertPriority", &UserAlertNotificationListModel::alertPriority),
              requiredField(4, "alertSource", &UserAlertNotificationListModel::alertSource),
              requiredField(5, "alertContent", &UserAlertNotificationListModel::alertContent),
              requiredField(6, "alertReadStatus", &UserAlertNotificationListModel::alertReadStatus),
              requiredField(7, "alertText", &UserAlertNotificationListModel::alertText),
              requiredField(8, "alertColor", &UserAlertNotificationListModel::alertColor),
              requiredField(9, "textColor", &UserAlertNotificationListModel::textColor),
              requiredField(10, "locationName", &UserAlertNotificationListModel::locationName),
              defaultField(11, "spaceActualDeviation", &UserAlertNotificationListModel::spaceActualDeviation),
              defaultField(12, "spaceAdjustedDeviation", &UserAlertNotificationListModel::spaceAdjustedDeviation),
              defaultField(13, "spaceAdjustedPercentage", &UserAlertNotificationListModel::spaceAdjustedPercentage),
              defaultField(14, "currentUsage", &UserAlertNotificationListModel::currentUsage),
              defaultField(15, "alertUsageTiming", &UserAlertNotificationListModel::alertUsageTiming),
              defaultField(16, "spaceMean", &UserAlertNotificationListModel::spaceMean),
              defaultField(17, "spaceUpperLimit", &UserAlertNotificationListModel::spaceUpperLimit),
              defaultField(18, "spaceLowerLimit", &UserAlertNotificationListModel::spaceLowerLimit),
              requiredField(19, "spaceName", &UserAlertNotificationListModel::spaceName),
              requiredField(20, "buildingName", &UserAlertNotificationListModel::buildingName),
              requiredField(21, "deviceName", &UserAlertNotificationListModel::deviceName),
              requiredField(22, "datapointType", &UserAlertNotificationListModel::datapointType),
              requiredField(23, "alertSourceId", &UserAlertNotificationListModel::alertSourceId),
              requiredField(24, "isUnread", &UserAlertNotificationListModel::isUnread),
              requiredField(25, "isDeleted", &UserAlertNotificationListModel::isDeleted),
              requiredField(26, "lastAttachment", &UserAlertNotificationListModel::lastAttachment),
              requiredField(27, "userId", &UserAlertNotificationListModel::userId),
              requiredField(28, "attachments", &UserAlertNotificationListModel::attachments),
              defaultField(29, "isChartData", &UserAlertNotificationListModel::isChartData),
              defaultField(30, "chartData", &UserAlertNotificationListModel::chartData),
              defaultField(31, "chartSampleData", &UserAlertNotificationListModel::chartSampleData),
              defaultField(32, "isTicket", &UserAlertNotificationListModel::isTicket),
              defaultField(33, "isTicketModule", &UserAlertNotificationListModel::isTicketModule),
              defaultField(34, "isTicketDatapointAccess", &UserAlertNotificationListModel::isTicketDatapointAccess),
              defaultField(35, "datapointId", &UserAlertNotificationListModel::datapointId),
              defaultField(36, "datapointTypeId", &UserAlertNotificationListModel::datapointTypeId),
              defaultField(37, "serverId", &UserAlertNotificationListModel::serverId),
              defaultField(38, "measurementNotificationTypeName",
                           &UserAlertNotificationListModel::measurementNotificationTypeName),
              defaultField(39, "measurementNotificationTypeId",
                           &UserAlertNotificationListModel::measurementNotificationTypeId),
              defaultField(40, "interfaceName", &UserAlertNotificationListModel::interfaceName),
              defaultField(41, "notificationType", &UserAlertNotificationListModel::notificationType, 1),
          }) {}

#include "app/data/model/shared/json_fields.h"
#include "app/data/model/chart/chart_json.h"
#include "app/data/model/shared/format_error.h"
#include "helpers/time_functions.h"

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kUserAlertNotificationListModelName = "UserAlertNotificationListModel";

QString text(const Json& map, const char* key) {
  return json_fields::optionalText(map, key, kUserAlertNotificationListModelName);
}
// A fallback other than 0 is needed only for "notification_type".
qint64 integer(const Json& map, const char* key, qint64 fallback = 0) {
  return json_fields::optionalInt(map, key, kUserAlertNotificationListModelName, fallback);
}
// The fallback has no default here, so each call must state it: the flags differ, with true for
// "is_unread" and "is_deleted" and false for the others.
bool boolean(const Json& map, const char* key, bool fallback) {
  return json_fields::optionalBool(map, key, kUserAlertNotificationListModelName, fallback);
}

// A figure kept as the server sent it (number or text); 0 when absent.
boxstore::Value asSent(const Json& map, const char* key) {
  // Refers into the map, or to a shared null when the key is missing; both cases are handled by
  // the one test below.
  const auto& v = chart_json::at(map, key);
  // The cast makes the zero a 64-bit integer. After this an absent figure can't be told from a 0
  // the server sent.
  return v.is_null() ? boxstore::Value(qint64(0)) : json_fields::anyValue(v, kUserAlertNotificationListModelName, key);
}

// A row value as a chart y: numbers as they are, texts that hold a number, else no value.
std::optional<double> numberOf(const boxstore::Value& value) {
  if (value.isNumber()) return value.toNumber();
  // For example "12.5" gives 12.5, while "1,500" or an empty text gives no value rather than an
  // error, so one odd figure doesn't cost the whole chart.
  if (value.kind() == boxstore::Value::Kind::Text) return chart_json::parseDecimal(value.toText());
  return std::nullopt;
}

// Lets a number serve as a label or a date text: the integer 5 becomes "5", the real 5.0 becomes
// "5.0", and a null becomes the word "null".
QString textOf(const boxstore::Value& value) {
  return value.kind() == boxstore::Value::Kind::Text ? value.toText() : chart_json::plainText(value);
}

// One point per data row of the payload, by its chart kind.
QList<std::shared_ptr<ChartSampleData>> pointsOf(const DemoUsageModel& payload) {
  QList<std::shared_ptr<ChartSampleData>> points;
  // Rows must hold no null pointers, since each is dereferenced. No row is skipped, so points keep
  // the order and count of the rows.
  for (const auto& row : payload.rows) {
    auto p = std::make_shared<ChartSampleData>();
    // The kind belongs to the payload, not to the row, so all points of one list have the same
    // members filled.
    switch (payload.basicWidgetId) {
      // The x value is the axis title as it stands, not a date; the average becomes the second
      // series and the name the point's text.
      case BasicWidgetId::chart7:
        p->x = row->xaxisTitle;
        p->y = numberOf(row->value);
        p->secondSeriesYValue = numberOf(row->average);
        p->text = textOf(row->name);
        break;
      // Like chart7, but the point carries the two names of the row and its text is left at the
      // default.
      case BasicWidgetId::chart30:
        p->x = row->xaxisTitle;
        p->y = numberOf(row->value);
        p->secondSeriesYValue = numberOf(row->average);
        p->name1 = row->name1;
        p->name2 = row->name2;
        break;
      // A single series over dates; the second values are left unset.
      case BasicWidgetId::chart29:
        p->x = getDate(textOf(row->date));
        p->y = numberOf(row->value);
        break;
      // Any other kind is read as a pair of totals per date: the day total goes to y and the night
      // total to yValue.
      default:
        p->x = getDate(textOf(row->date));
        p->y = numberOf(row->dayTotal);
        p->yValue = numberOf(row->nightTotal);
        break;
    }
    points.append(p);
  }
  return points;
}

// Appends to both chart lists of m. It relies on m.isChartData having been set already, and
// accepts a list of payloads or a single object.
void readCharts(const Json& map, UserAlertNotificationListModel& m) {
  const auto& chartData = chart_json::at(map, "chart_data");
  // With the flag off, "chart_data" isn't checked at all, so even a wrong kind passes. An empty
  // text counts as no chart; the is_string test must come first, as get would throw on another
  // kind.
  if (!m.isChartData || chartData.is_null() || (chartData.is_string() && chartData.get<std::string>().empty())) return;
  Json payloads;
  if (chartData.is_object()) {
    // A lone object is wrapped into a list of one, so the loop below handles both shapes. An empty
    // list simply adds no charts.
    payloads = Json::array({chartData});
  } else if (chartData.is_array()) {
    payloads = chartData;
  } else {
    throw FormatError(QStringLiteral("%1: \"chart_data\" must be a list or an object")
                          .arg(QLatin1String(kUserAlertNotificationListModelName)));
  }
  for (const auto& element : payloads) {
    // A null inside the list is refused too, unlike a null in place of the whole list.
    if (!element.is_object())
      throw FormatError(QStringLiteral("%1: a \"chart_data\" element must be a JSON object")
                            .arg(QLatin1String(kUserAlertNotificationListModelName)));
    auto payload = std::make_shared<DemoUsageModel>(DemoUsageModel::fromJson(element));
    // Points are made before the payload is moved away on the next line, which leaves the pointer
    // null. A payload without rows still adds an empty list, so chartSampleData[i] belongs to
    // chartData[i].
    m.chartSampleData.append(pointsOf(*payload));
    m.chartData.append(std::move(payload));
  }
}

}  // namespace

UserAlertNotificationListModel UserAlertNotificationListModel::fromJson(const nlohmann::ordered_json& map) {
  json_fields::requireStorableDepth(map, "UserAlertNotificationListModel");
  if (!map.is_object())
    throw FormatError(
        QStringLiteral("%1: an alert must be a JSON object").arg(QLatin1String(kUserAlertNotificationListModelName)));
  UserAlertNotificationListModel m;
  m.notificationAlertId = integer(map, "notification_alert_id");
  m.alertTimeStamp = text(map, "alert_time_stamp");
  m.alertType = text(map, "alert_type");
  m.alertPriority = text(map, "alert_priority");
  m.alertSource = text(map, "alert_source");
  m.alertContent = text(map, "alert_content");
  m.alertReadStatus = text(map, "alert_read_status");
  m.alertText = text(map, "alert_text");
  m.alertColor = text(map, "alert_color");
  m.textColor = text(map, "text_color");
  m.locationName = text(map, "location_name");
  // From here to "space_lower_limit" the JSON form is kept, so a reader of these members must
  // expect a number or a text.
  m.spaceActualDeviation = asSent(map, "space_actual_deviation");
  m.spaceAdjustedDeviation = asSent(map, "space_adjusted_deviation");
  m.spaceAdjustedPercentage = asSent(map, "space_adjusted_percentage");
  m.currentUsage = asSent(map, "current_usage");
  m.alertUsageTiming = asSent(map, "alert_usage_timing");
  m.spaceMean = asSent(map, "space_mean");
  m.spaceUpperLimit = asSent(map, "space_upper_limit");
  m.spaceLowerLimit = asSent(map, "space_lower_limit");
  m.spaceName = text(map, "space_name");
  m.buildingName = text(map, "building_name");
  m.deviceName = text(map, "device_name");
  m.datapointType = text(map, "datapoint_type");
  m.alertSourceId = text(map, "alert_source_id");
  // Both fallbacks differ from the members' initial false: an alert read from JSON without these
  // keys is unread and deleted, a default-constructed one is neither.
  m.isUnread = boolean(map, "is_unread", true);
  m.isDeleted = boolean(map, "is_deleted", true);
  m.lastAttachment = text(map, "last_attachment");
  m.userId = integer(map, "user_id");
  const auto& attachments = chart_json::at(map, "attachments");
  // A missing or null key leaves the list empty; any other kind than a list is an error, also a
  // single object, which "chart_data" would accept.
  if (!attachments.is_null()) {
    if (!attachments.is_array())
      throw FormatError(
          QStringLiteral("%1: \"attachments\" must be a list").arg(QLatin1String(kUserAlertNotificationListModelName)));
    json_fields::guarded(kUserAlertNotificationListModelName, "attachments", [&] {
      // Entries keep the server's order, and each is checked by Attachments::fromJson.
      for (const auto& element : attachments)
        m.attachments.append(std::make_shared<Attachments>(Attachments::fromJson(element)));
    });
  }
  // Must stay ahead of readCharts: while the flag still has its initial false, the payloads would
  // be ignored without an error.
  m.isChartData = boolean(map, "is_chart_data", false);
  json_fields::guarded(kUserAlertNotificationListModelName, "chart_data", [&] { readCharts(map, m); });
  m.isTicket = boolean(map, "is_ticket", false);
  m.isTicketModule = boolean(map, "is_ticket_module", false);
  m.isTicketDatapointAccess = boolean(map, "is_ticket_datapoint_access", false);
  m.datapointId = integer(map, "datapoint_id");
  m.datapointTypeId = integer(map, "datapoint_type_id");
  m.serverId = integer(map, "server_id");
  m.measurementNotificationTypeName = text(map, "measurement_notification_type_name");
  m.measurementNotificationTypeId = integer(map, "measurement_notification_type_id");
  m.interfaceName = text(map, "interface_name");
  m.notificationType = integer(map, "notification_type", 1);
  return m;
}
