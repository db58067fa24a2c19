/*
 * Serves the demo user's alerts from an in-memory store that the read routes and the change routes
 * share. A request to list or fetch alerts first brings the store up to the seeded count and
 * showcase flag in the demo data, then filters by owner and by what that user has deleted. Reading
 * and deleting never alter the alert records; they add (user, id) pairs that later answers take
 * into account. The store has no lock of its own, so handlers use it under the context's data
 * mutex.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <set>

#include "assets.h"
#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// A chart7 payload (columns with an average): the week's usage of the alert's device.
Json weekChart() {
  const std::vector<std::tuple<const char*, double, double, const char*>> days = {{"Mon", 412.5, 380.0, "Chiller 2"},
                                                                                  {"Tue", 398.0, 380.0, "Chiller 2"},
                                                                                  {"Wed", 455.25, 380.0, "Chiller 2"},
                                                                                  {"Thu", 520.0, 380.0, "Chiller 2"},
                                                                                  {"Fri", 610.75, 380.0, "Chiller 2"}};
  Json rows = Json::array();
  // Each inner brace list is a name and a value, which makes the JSON library build an object per
  // day rather than nested arrays.
  for (const auto& [day, value, average, name] : days)
    rows.push_back({{"xaxis_title", day}, {"value", value}, {"average", average}, {"name", name}});
  return {{"status", true},        {"title", "Weekly consumption"}, {"y_label", "kWh"},
          {"basic_widget_id", -1}, {"basic_widget_group_id", 0},    {"chart_data", rows}};
}

// A chart1 payload (day and night totals by date): the last days of a water meter.
Json dailyChart() {
  const std::vector<std::tuple<const char*, double, double>> days = {
      {"2024-05-13", 12.5, 3.25}, {"2024-05-14", 11.75, 2.5}, {"2024-05-15", 13.0, 9.75}, {"2024-05-16", 12.25, 10.5}};
  Json rows = Json::array();
  for (const auto& [date, day, night] : days)
    rows.push_back({{"date", date}, {"day_total", day}, {"night_total", night}});
  return {{"status", true},
          {"title", "Day and night use"},
          {"y_label", "m3"},
          {"basic_widget_id", 21},
          {"chart_data", rows}};
}

// The demo user's alerts, oldest first.
std::vector<Json> demoAlerts() {
  const auto alert = [](int id, const char* time, const char* type, const char* priority, const char* text,
                        const char* content, const char* device, const char* datapoint, const char* source,
                        const char* color) {
    // The parameters are the fields in which the demo alerts differ, and the rest is the same for
    // each. "datapoint_id" follows from the id, so alert 1001 gets 4001. Numbers and numeric
    // strings are mixed, as in the two deviation fields, so a client has to take both.
    return Json{{"notification_alert_id", id},
                {"alert_time_stamp", time},
                {"alert_type", type},
                {"alert_priority", priority},
                {"alert_source", "Building management"},
                {"alert_content", content},
                {"alert_read_status", "unread"},
                {"alert_text", text},
                {"alert_color", color},
                {"text_color", "#FFFFFF"},
                {"location_name", "North Tower"},
                {"space_actual_deviation", 18.4},
                {"space_adjusted_deviation", "12.5"},
                {"space_adjusted_percentage", 14},
                {"current_usage", 610.75},
                {"alert_usage_timing", "08:00-18:00"},
                {"space_mean", 380},
                {"space_upper_limit", 450},
                {"space_lower_limit", 300},
                {"space_name", "Plant Room"},
                {"building_name", "Harbour View"},
                {"device_name", device},
                {"datapoint_type", datapoint},
                {"alert_source_id", source},
                {"is_unread", true},
                {"is_deleted", false},
                {"last_attachment", ""},
                {"user_id", kDemoUser},
                {"attachments", Json::array()},
                {"is_chart_data", false},
                {"chart_data", ""},
                {"is_ticket", false},
                {"is_ticket_module", true},
                {"is_ticket_datapoint_access", true},
                {"datapoint_id", 3000 + id},
                {"datapoint_type_id", 4},
                {"server_id", 1},
                {"measurement_notification_type_name", "Deviation"},
                {"measurement_notification_type_id", 2},
                {"interface_name", "BACnet"},
                {"notification_type", 1}};
  };
  // Ids rise through the list. The listing takes alerts in this order and clients ask for those
  // above an id, so a new alert out of order could be skipped between pages.
  std::vector<Json> alerts = {
      alert(1001, "2024-05-13 07:45:00", "Deviation", "High", "<b>Chiller 2</b> uses more than expected",
            "Usage 61% above the weekly mean", "Chiller 2", "Energy Meter", "2", "#D32F2F"),
      alert(1002, "2024-05-14 22:10:00", "Leakage", "Medium", "Night flow at the water meter",
            "Night use of 10.5 m3 exceeds the limit", "Water Meter 7", "Water Meter", "8", "#F57C00"),
      alert(1003, "2024-05-15 13:05:00", "Limit", "Low", "Room temperature above 26 °C",
            "Meeting room 4.12 reached 27.1 °C", "Sensor 4.12", "Temperature", "2", "#FBC02D"),
      alert(1004, "2024-05-16 09:30:00", "Deviation", "High", "Compressor cycling too often",
            "42 starts in the last hour", "Compressor 1", "Run Hours", "8", "#D32F2F"),
  };
  alerts[0]["is_chart_data"] = true;
  // Here the chart payload is wrapped in a list of one, while the next alert carries its payload
  // bare, so both shapes get served.
  alerts[0]["chart_data"] = Json::array({weekChart()});
  // These ids, names, extensions and types are repeated in the table of the "/alert-attachments"
  // route; change both together. "last_attachment" below names the last entry with its extension.
  alerts[0]["attachments"] = Json::array({Json{{"attachment_id", 7001},
                                               {"attachment_name", "chiller_2_trend"},
                                               {"attachment_extension", "png"},
                                               {"attachment_type", 1}},
                                          Json{{"attachment_id", 7002},
                                               {"attachment_name", "service_report"},
                                               {"attachment_extension", "pdf"},
                                               {"attachment_type", 2}}});
  alerts[0]["last_attachment"] = "service_report.pdf";
  alerts[1]["is_chart_data"] = true;
  alerts[1]["chart_data"] = dailyChart();  // a single payload, not wrapped in a list
  // This alert is read from the start for its owner, through its own fields and not through the
  // store's read set. The two fields state the same thing and must change together.
  alerts[2]["is_unread"] = false;
  alerts[2]["alert_read_status"] = "read";
  return alerts;
}

// The demo program's further alerts, after the demo alerts: a report alert whose "View Report"
// opens the monthly comparison (measurement type 7) with a gauge, and a ticket alert with a text
// payload.
std::vector<Json> showcaseAlerts() {
  // Both alerts start as copies of alert 1004, so a field not set below keeps that alert's value:
  // the ticket stays at priority "High" with the colour "#D32F2F".
  const Json model = demoAlerts().back();
  Json report = model;
  report["notification_alert_id"] = 1005;
  report["alert_time_stamp"] = "2024-05-16 18:20:00";
  report["alert_type"] = "Monthly usage";
  report["alert_priority"] = "Medium";
  report["alert_text"] = "Monthly energy use above last year";
  report["alert_content"] = "May is 12% above May 2023";
  report["alert_color"] = "#1976D2";
  report["device_name"] = "Main Meter";
  report["datapoint_type"] = "Energy Meter";
  report["alert_source_id"] = "2";
  report["datapoint_id"] = 3005;
  report["notification_type"] = 2;
  report["measurement_notification_type_name"] = "Monthly Comparison";
  report["measurement_notification_type_id"] = 7;
  report["is_chart_data"] = true;
  // The inner "chart_data" is an object with the single field "gauge_value", unlike the arrays of
  // rows in the demo charts.
  report["chart_data"] = Json::array({Json{{"status", true},
                                           {"title", "Share of last year's use"},
                                           {"y_label", "%"},
                                           {"basic_widget_id", 9},  // a radial gauge
                                           {"basic_widget_group_id", 0},
                                           {"chart_data", {{"gauge_value", 72.5}}}}});
  Json ticket = model;
  ticket["notification_alert_id"] = 1006;
  ticket["alert_time_stamp"] = "2024-05-17 06:55:00";
  ticket["alert_type"] = "Fault";
  ticket["alert_text"] = "Boiler 1 lockout";
  ticket["alert_content"] = "The burner failed to ignite three times";
  ticket["device_name"] = "Boiler 1";
  ticket["datapoint_type"] = "Status";
  ticket["datapoint_id"] = 3006;
  ticket["is_ticket"] = true;
  ticket["is_chart_data"] = true;
  ticket["chart_data"] =
      Json::array({Json{{"status", true},
                        {"title", "Fault details"},
                        {"y_label", ""},
                        {"basic_widget_id", 7},  // text of reading group 1
                        {"basic_widget_group_id", 1},
                        {"chart_data", "<p><b>Lockout</b> at 06:55: a reset is needed on site.</p>"}}});
  // The report (1005) comes before the ticket (1006) to keep ids rising once they are inserted.
  return {report, ticket};
}

// The alerts as the server keeps them; read and delete requests change them.
struct AlertStore {
  // Deleted alerts stay in this list and are hidden by the pairs below. Those pairs outlive a new
  // seeding, so if a user deleted 2001, the alert seeded again under that id stays hidden from
  // them.
  std::vector<Json> alerts = demoAlerts();
  std::set<std::pair<int, long long>> deleted;  // (user, id)
  std::set<std::pair<int, long long>> read;
  int seeded = 0;
  bool showcased = false;

  // Adds the showcase alerts once, after the demo alerts and before any seeded ones.
  void showcase(bool wanted) {
    // This works one way only: once added, the showcase alerts stay, even if the flag is switched
    // off later.
    if (!wanted || showcased) return;
    // Without seeded alerts the search gives the end of the list, and the new ones are appended.
    // Otherwise they go in front of 2001, which keeps the ids in order.
    const auto firstSeeded = std::find_if(alerts.begin(), alerts.end(), [](const Json& a) {
      return a["notification_alert_id"].get<long long>() >= kFirstSeeded;
    });
    const std::vector<Json> extra = showcaseAlerts();
    alerts.insert(firstSeeded, extra.begin(), extra.end());
    // The cached texts go by index, and the insertion moves the alerts behind it. shownText()
    // notices only a changed size, which would miss an insertion and a removal that cancel out.
    texts.clear();
    showcased = true;
  }

  // Brings the seeded alerts to `count`: copies of the last demo alert with ids from 2001 up.
  void seed(int count) {
    // The alert listing calls this on every request, so an unchanged count must cost nothing.
    if (count == seeded) return;
    // Removes just the ids from 2001 up and leaves the demo and showcase alerts alone. A count of
    // 3 then adds 2001 to 2003, with the texts "Seeded alert 1" to "Seeded alert 3".
    alerts.erase(
        std::remove_if(alerts.begin(), alerts.end(),
                       [](const Json& a) { return a["notification_alert_id"].get<long long>() >= kFirstSeeded; }),
        alerts.end());
    const Json model = demoAlerts().back();
    for (int i = 0; i < count; ++i) {
      Json alert = model;
      alert["notification_alert_id"] = kFirstSeeded + i;
      alert["alert_text"] = "Seeded alert " + std::to_string(i + 1);
      alerts.push_back(std::move(alert));
    }
    seeded = count;
    texts.clear();
  }
  static constexpr long long kFirstSeeded = 2001;

  // Every alert here belongs to the demo user, so any other account sees an empty list.
  bool visible(int user, const Json& alert) const {
    const long long id = alert["notification_alert_id"].get<long long>();
    return alert["user_id"].get<int>() == user && !deleted.count({user, id});
  }
  // Takes the alert by value: the read marks go on a copy, and the stored record stays as it was
  // for other users.
  Json shown(int user, Json alert) const {
    if (read.count({user, alert["notification_alert_id"].get<long long>()})) {
      alert["is_unread"] = false;
      alert["alert_read_status"] = "read";
    }
    return alert;
  }
  // The alert's text as `shown` gives it. Unread ones are dumped once and kept: dumping tens of
  // thousands of alerts for every list took the stand-in seconds.
  std::shared_ptr<const std::string> shownText(int user, std::size_t index) {
    // After a change to the alerts this makes one empty slot per alert, filled as texts are first
    // asked for.
    if (texts.size() != alerts.size()) texts.assign(alerts.size(), nullptr);
    const Json& alert = alerts[index];
    // The read form depends on the user, so it is dumped anew each time and kept out of the cache.
    // The unread form is the stored record itself and can be shared by all users.
    if (read.count({user, alert["notification_alert_id"].get<long long>()}))
      return std::make_shared<const std::string>(shown(user, alert).dump());
    if (!texts[index]) texts[index] = std::make_shared<const std::string>(alert.dump());
    return texts[index];
  }

 private:
  std::vector<std::shared_ptr<const std::string>> texts;  // by index into `alerts`; emptied when they change
};

// A non-negative integer query value; nothing for an absent or malformed one.
std::optional<long long> integerParam(const httplib::Request& request, const char* key) {
  // An absent key counts as 0, which the callers take as no id, no lower bound or no limit. Only a
  // malformed value gives nothing.
  if (!request.has_param(key)) return 0;
  const std::string text = request.get_param_value(key);
  // Eighteen digits always fit in a long long, so std::stoll can't overflow. A sign, a decimal
  // point or an empty value is refused: "-5" and "1.5" both give nothing.
  if (text.empty() || text.size() > 18 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  return std::stoll(text);
}

void registerAlertReadRoutes(RouteContext& context, const std::shared_ptr<AlertStore>& store) {
  // One alert ("notification_alert_id" not 0), or the alerts above "sync_notification_alert_id"
  // with "sync" telling whether there are any.
  context.get(
      "/user-alert-notification", [&context, store](const httplib::Request& request, httplib::Response& response) {
        const auto user = requireBearer(context, request, response);
        if (!user) return;
        const auto id = integerParam(request, "notification_alert_id");
        const auto since = integerParam(request, "sync_notification_alert_id");
        const auto perPage = integerParam(request, "per_page");
        if (!id || !since || !perPage) {
          sendError(response, 422, "notification_alert_id, sync_notification_alert_id and per_page must be numbers.");
          return;
        }
        // Held until the handler returns, because the seeding, the filtering and the text cache
        // all touch the shared store.
        std::lock_guard lock(context.mutex());
        // Changes to the demo data take effect here and not in the POST route, so a newly seeded
        // alert can be read or deleted only after a GET has brought it in.
        store->seed(context.data().seededAlerts);
        store->showcase(context.data().showcaseAlerts);
        if (*id != 0) {
          for (const Json& alert : store->alerts)
            if (store->visible(*user, alert) && alert["notification_alert_id"].get<long long>() == *id) {
              sendJson(response, Json{{"status", true}, {"data", store->shown(*user, alert)}});
              return;
            }
          // A deleted alert and one of another user get the same answer as an id that never
          // existed.
          sendError(response, 404, "Alert not found.");
          return;
        }
        // Keeps positions instead of alerts, as shownText() finds its cached text by index.
        std::vector<std::size_t> listed;
        for (std::size_t i = 0; i < store->alerts.size(); ++i) {
          const Json& alert = store->alerts[i];
          if (!store->visible(*user, alert) || alert["notification_alert_id"].get<long long>() <= *since) continue;
          // A "per_page" of 0 sets no limit. The next page starts from the last id received: with
          // all four demo alerts visible, above 1002 and one per page gives 1003, then above 1003
          // gives 1004.
          if (*perPage > 0 && (long long)listed.size() >= *perPage) break;
          listed.push_back(i);
        }
        // The text of {"status": true, "sync": …, "data": […]} in pieces, the alerts' texts among them:
        // joining tens of thousands of them into one text costs more than the listing.
        static const auto comma = std::make_shared<const std::string>(",");
        std::vector<std::shared_ptr<const std::string>> pieces;
        // Room for the opening, n texts, n - 1 commas and the closing, which is 2n + 1 pieces:
        // three alerts make 7, with 8 reserved. An empty list makes just the opening and the
        // closing.
        pieces.reserve(2 * listed.size() + 2);
        pieces.push_back(std::make_shared<const std::string>(std::string(R"({"status":true,"sync":)") +
                                                             (listed.empty() ? "false" : "true") + R"(,"data":[)"));
        for (const std::size_t i : listed) {
          // The positions are distinct, so only the first alert goes without a comma before it.
          if (i != listed.front()) pieces.push_back(comma);
          pieces.push_back(store->shownText(*user, i));
        }
        pieces.push_back(std::make_shared<const std::string>("]}"));
        // The pieces share ownership of the cached texts, so sending can go on after the lock is
        // released, even if another request empties the cache meanwhile.
        sendJsonPieces(response, std::move(pieces));
      });

  // The files of the demo alert's attachments, in base64.
  context.get("/alert-attachments", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const auto id = integerParam(request, "attachment_id");
    struct File {
      long long id;
      const char* name;
      const char* extension;
      int type;
    };
    for (const File& file : {File{7001, "chiller_2_trend", "png", 1}, File{7002, "service_report", "pdf", 2}}) {
      // A malformed id and an absent one, which counts as 0, match no file and end in the 404
      // below; this route has no 422.
      if (!id || *id != file.id) continue;
      const auto bytes = assets::find(std::string(file.name) + "." + file.extension);
      sendJson(response, Json{{"attachment_id", file.id},
                              {"attachment_name", file.name},
                              {"attachment_extension", file.extension},
                              {"attachment_type", file.type},
                              {"attachment", bytes ? base64(*bytes) : ""}});
      return;
    }
    sendError(response, 404, "Attachment not found.");
  });
}

void registerAlertChangeRoutes(RouteContext& context, const std::shared_ptr<AlertStore>& store) {
  // Read one alert, delete one, or delete several.
  context.post("/user-alert-notification", [&context, store](const httplib::Request& request,
                                                             httplib::Response& response) {
    const auto user = requireBearer(context, request, response);
    if (!user) return;
    const Json body = bodyJson(request);
    // The id is needed even for deleting several, where it is not used otherwise. A missing key
    // becomes null and fails the integer test, as does an id sent as the string "1001".
    if (!body.is_object() || !body.value("notification_alert_id", Json()).is_number_integer()) {
      sendError(response, 422, "notification_alert_id is required.");
      return;
    }
    const long long id = body["notification_alert_id"].get<long long>();
    const bool isDeleted = body.value("is_deleted", false);
    const bool isMultiple = body.value("is_multiple_delete", false);
    std::lock_guard lock(context.mutex());
    // Built on visible(), so an alert the user has already deleted no longer counts as theirs, and
    // deleting it a second time reports that it was not found.
    const auto owns = [&](long long alertId) {
      return std::any_of(store->alerts.begin(), store->alerts.end(), [&](const Json& alert) {
        return store->visible(*user, alert) && alert["notification_alert_id"].get<long long>() == alertId;
      });
    };
    if (isDeleted && isMultiple) {
      const Json ids = body.value("multi_notification_alert_ids", Json::array());
      int removed = 0;
      // Ids that are unknown or not integers are skipped without an error, and one hit is enough
      // for success. For [1001, 1001, 9999] with 1001 visible, the first entry is deleted, the
      // second is no longer owned and the third is unknown, so one is removed.
      for (const Json& each : ids)
        if (each.is_number_integer() && owns(each.get<long long>())) {
          store->deleted.insert({*user, each.get<long long>()});
          ++removed;
        }
      sendJson(response, Json{{"status", removed > 0},
                              {"message", removed > 0 ? "Notifications deleted successfully." : "Alert not found."}});
      return;
    }
    if (!owns(id)) {
      // Sent with HTTP status 200, unlike the 404 of the GET route, so a client must look at
      // "status" in the body.
      sendJson(response, Json{{"status", false}, {"message", "Alert not found."}});
      return;
    }
    if (isDeleted) {
      store->deleted.insert({*user, id});
      sendJson(response, Json{{"status", true}, {"message", "Notification deleted successfully."}});
    } else {
      // Reached whenever "is_deleted" is false, even if "is_multiple_delete" is set. The set
      // ignores repeats, so reading an alert twice succeeds both times.
      store->read.insert({*user, id});
      sendJson(response, Json{{"status", true}, {"message", "Notification read successfully."}});
    }
  });
}

}  // namespace

void registerAlertRoutes(RouteContext& context) {
  // Both groups of handlers must get this same store, or a deletion would not show in the listing.
  // Each handler captures the shared pointer by value, which keeps the store alive after this
  // function returns.
  auto store = std::make_shared<AlertStore>();
  registerAlertReadRoutes(context, store);
  registerAlertChangeRoutes(context, store);
}

}  // namespace standin
