/*
 * Keeps the report notifications of one demo account in memory: it seeds some subscriptions with
 * reports, lists them as headers or history, deletes reports and produces new ones on request. The
 * handlers share one ReportStore and touch it only while holding the context's mutex. A request
 * passes the bearer check and then the lock before the store is searched. Signed-in users other
 * than kDemoUser get empty lists, a false sync answer or a not-found message. Changes last only as
 * long as the store does.
 */
#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

#include "assets.h"
#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// Server numbers of the chart kinds used here.
constexpr int kChart1 = 21;
constexpr int kChart3 = 19;
constexpr int kChart6 = 23;
constexpr int kChart7 = -1;

// Builds the chart object that Subscription::charts holds. Each row builder below has its own
// field names and the ReportStore constructor pairs it with a kind, so change the two together.
Json payload(int kind, const char* title, const char* unit, const Json& rows) {
  return {{"status", true}, {"title", title}, {"y_label", unit}, {"basic_widget_id", kind}, {"chart_data", rows}};
}

Json dayNightRows() {
  Json rows = Json::array();
  for (const auto& [date, day, night] : std::vector<std::tuple<const char*, double, double>>{
           {"2024-05-13", 412.5, 120.25}, {"2024-05-14", 398.0, 118.5}, {"2024-05-15", 455.25, 131.0}})
    rows.push_back({{"date", date}, {"day_total", day}, {"night_total", night}});
  return rows;
}

Json dailyRows() {
  Json rows = Json::array();
  for (const auto& [date, value] : std::vector<std::pair<const char*, double>>{
           {"2024-05-13", 1520.0}, {"2024-05-14", 1610.5}, {"2024-05-15", 1498.25}})
    rows.push_back({{"date", date}, {"daily_value", value}});
  return rows;
}

// Occupancy by area and by people capacity: headers show the first, reports the second.
Json occupancyRows() {
  Json rows = Json::array();
  for (const auto& [date, area, people] : std::vector<std::tuple<const char*, double, double>>{
           {"2024-05-13", 62.5, 48.0}, {"2024-05-14", 71.0, 55.5}, {"2024-05-15", 58.25, 44.0}})
    rows.push_back({{"date", date}, {"area_daily_value", area}, {"people_capacity_daily_value", people}});
  return rows;
}

// Unlike in the other builders, "date" holds the weekday label and not a calendar date, and
// "average" is the same 380.0 in both rows.
Json weekRows() {
  Json rows = Json::array();
  for (const auto& [day, value] : std::vector<std::pair<const char*, double>>{{"Mon", 412.5}, {"Tue", 398.0}})
    rows.push_back({{"xaxis_title", day}, {"value", value}, {"average", 380.0}, {"name", "Chiller 2"}, {"date", day}});
  return rows;
}

// A missing asset gives an empty string, the same value addReport stores for a subscription
// without a picture, so both cases look alike in a report.
std::string picture() {
  const auto bytes = assets::find("chiller_2_trend.png");
  return bytes ? base64(*bytes) : std::string();
}

// One subscription of the demo user with the charts of its reports.
struct Subscription {
  long long notificationId;
  long long notificationUserId;
  int typeId;
  std::string name;
  Json charts;  // array, or a single object
  // Decides whether addReport embeds the encoded picture; each such report then holds its own copy
  // of the text.
  bool withPicture;
};

// Numbers other than 1 and 2 read as "Slide"; the seeded data uses 3 for it.
const char* typeName(int typeId) {
  switch (typeId) {
    case 1: return "Dashboard";
    case 2: return "Frame";
    default: return "Slide";
  }
}

// The report notifications as the server keeps them; "/user-dashboard" adds reports.
struct ReportStore {
  // Filled by the constructor and not changed afterwards, so pointers from the lookups below stay
  // valid while reports are added and erased.
  std::vector<Subscription> subscriptions;
  std::vector<Json> reports;  // oldest first
  // Only rises, so an id is not handed out again after its report is deleted. Seeding uses 9001 to
  // 9006, which leaves 9007 for the first report made by "/user-dashboard".
  long long nextReportId = 9001;

  // The seeds cover the forms that charts can take: a list for 501 and 511, a single object for
  // 502 and an empty list for 521.
  ReportStore() {
    subscriptions = {
        {501, 8501, 1, "Energy overview",
         Json::array({payload(kChart1, "Day and night use", "kWh", dayNightRows()),
                      payload(kChart3, "Daily use", "kWh", dailyRows())}),
         true},
        {502, 8502, 1, "Occupancy by floor", payload(kChart6, "Occupancy", "%", occupancyRows()), false},
        {511, 8511, 2, "Plant room frame", Json::array({payload(kChart7, "Weekly consumption", "kWh", weekRows())}),
         true},
        {521, 8521, 3, "Lobby slide show", Json::array(), true},
    };
    // Has to follow the assignment above, since addReport copies names and charts from the
    // subscriptions. Type 1 gets two reports and the others one: 501 owns 9001 and 9002, 502 owns
    // 9003 and 9004, 511 owns 9005 and 521 owns 9006.
    for (const Subscription& s : subscriptions) {
      addReport(s, "2024-05-14 08:00:00");
      if (s.typeId == 1) addReport(s, "2024-05-15 08:00:00");
    }
  }

  const Subscription* byNotificationId(long long id) const {
    for (const Subscription& s : subscriptions)
      if (s.notificationId == id) return &s;
    return nullptr;
  }
  // Null when nothing matches. That includes 0, the value "/user-dashboard" passes for a missing
  // or malformed parameter.
  const Subscription* byNotificationUserId(long long id) const {
    for (const Subscription& s : subscriptions)
      if (s.notificationUserId == id) return &s;
    return nullptr;
  }

  // Copies the subscription's data into a new report at the end of the vector and returns a
  // reference to it. A later addReport or erase can invalidate that reference, so use it only
  // under the lock that covered this call.
  Json& addReport(const Subscription& s, const std::string& time) {
    // A JSON array without elements counts as empty, a chart object does not. For 521 the report
    // therefore carries an empty string as chart_data, not an empty list, and is_chart_data is
    // false.
    const bool charts = !s.charts.empty();
    reports.push_back(Json{{"user_notification_id", nextReportId++},
                           {"notification_id", s.notificationId},
                           {"type", typeName(s.typeId)},
                           {"type_name", typeName(s.typeId)},
                           {"notification_name", s.name},
                           {"frequency_type", "On Demand"},
                           {"frequency_time", "08:00"},
                           {"image", s.withPicture ? picture() : ""},
                           {"created_time", time},
                           {"short_message", s.name + " is ready"},
                           {"message", "<p>The latest <b>" + s.name + "</b> report.</p>"},
                           {"is_unread", true},
                           {"is_deleted", false},
                           {"user_id", kDemoUser},
                           {"frequency_special_type", 2},
                           {"frequency_type_id", 7},
                           {"module_id", 12},
                           {"is_chart_data", charts},
                           {"chart_data", charts ? s.charts : Json("")}});
    return reports.back();
  }

  // Id 0 selects all reports. The result holds copies, pictures and charts included, in the stored
  // order with the newest last.
  std::vector<Json> reportsOf(long long notificationId) const {
    std::vector<Json> out;
    for (const Json& r : reports)
      if (notificationId == 0 || r["notification_id"].get<long long>() == notificationId) out.push_back(r);
    return out;
  }

  // Joins the fixed data of a subscription with its newest report, which is the last entry of the
  // history because addReport appends. A report produced by "/user-dashboard" therefore shows in
  // the header's time, picture, charts and count on the next request.
  Json header(const Subscription& s) const {
    const std::vector<Json> history = reportsOf(s.notificationId);
    const Json& last = history.back();
    return Json{{"notification_id", s.notificationId},
                {"notification_user_id", s.notificationUserId},
                {"type", typeName(s.typeId)},
                {"type_id", std::to_string(s.typeId)},
                {"type_name", typeName(s.typeId)},
                {"notification_name", s.name},
                {"frequency_type", "On Demand"},
                {"frequency_time", "08:00"},
                {"created_time", "2024-05-01 09:00:00"},
                {"last_notification_time", last["created_time"]},
                {"short_message", s.name},
                {"message", "<p>" + s.name + "</p>"},
                {"last_image", last["image"]},
                {"last_user_notification_id", last["user_notification_id"]},
                {"is_refreshing", false},
                {"count_user_notifications", history.size()},
                {"user_id", kDemoUser},
                {"is_chart_data", last["is_chart_data"]},
                {"chart_data", last["chart_data"]}};
  }
};

// Gives nothing for a missing, empty or malformed value alike, and leaves it to the caller to
// answer 422 or fall back to a default.
std::optional<long long> reportParam(const httplib::Request& request, const char* key) {
  if (!request.has_param(key)) return std::nullopt;
  const std::string text = request.get_param_value(key);
  // Eighteen digits reach at most 999999999999999999, below the long long limit of about 9.22e18,
  // so stoll cannot fail on range. A minus sign fails the digit test, so results are never
  // negative. isdigit needs the unsigned char, as a negative char value would be undefined.
  if (text.empty() || text.size() > 18 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  return std::stoll(text);
}

void registerReportListRoutes(RouteContext& context, const std::shared_ptr<ReportStore>& store) {
  // The headers of a type (type 1 wrapped in {"data"}, the others a bare list), or the sync answer.
  context.get("/on-demand-user-notification",
              [&context, store](const httplib::Request& request, httplib::Response& response) {
                const auto user = requireBearer(context, request, response);
                if (!user) return;
                const auto type = reportParam(request, "type_id");
                if (!type) {
                  sendError(response, 422, "type_id must be a number.");
                  return;
                }
                // Held until the handler returns, because the headers are built from reports that
                // other requests may append or erase meanwhile.
                std::lock_guard lock(context.mutex());
                const auto since = reportParam(request, "sync_notification_id");
                Json list = Json::array();
                bool newer = false;
                if (*user == kDemoUser)
                  for (const Subscription& s : store->subscriptions)
                    if (s.typeId == *type) {
                      list.push_back(store->header(s));
                      // Compares subscription ids, not report ids. For type 1 a sync id of 501
                      // gives true because of 502, while 502 gives false, and a fresh report of a
                      // known subscription changes neither answer.
                      newer = newer || (since && s.notificationId > *since);
                    }
                // Tests for the parameter's presence, not its value, so a malformed one still gets
                // a sync answer, which is then false.
                if (request.has_param("sync_notification_id")) {
                  sendJson(response, Json{{"sync", newer}});
                  return;
                }
                sendJson(response, *type == 1 ? Json{{"data", list}} : list);
              });

  // One report, the reports of a header (all with "notification_id" 0), or the sync answer.
  context.get("/user-notification", [&context, store](const httplib::Request& request, httplib::Response& response) {
    const auto user = requireBearer(context, request, response);
    if (!user) return;
    const auto id = reportParam(request, "user_notification_id");
    if (!id) {
      sendError(response, 422, "user_notification_id must be a number.");
      return;
    }
    std::lock_guard lock(context.mutex());
    if (*id != 0) {
      for (const Json& r : store->reports)
        if (*user == kDemoUser && r["user_notification_id"].get<long long>() == *id) {
          sendJson(response, r);
          return;
        }
      // Users other than kDemoUser end here as well, even when the id exists.
      sendJson(response, Json{{"status", false}, {"message", "Report not found."}});
      return;
    }
    // A missing or malformed notification_id counts as 0 and so selects the reports of all
    // headers.
    const long long header = reportParam(request, "notification_id").value_or(0);
    const std::vector<Json> history = *user == kDemoUser ? store->reportsOf(header) : std::vector<Json>();
    // A malformed value falls through to the full list here, unlike in the header route. This
    // compares report ids: with just the seeded reports and no header chosen, 9005 gives true and
    // 9006 gives false.
    if (const auto since = reportParam(request, "sync_user_notification_id")) {
      const bool newer = std::any_of(history.begin(), history.end(), [&](const Json& r) {
        return r["user_notification_id"].get<long long>() > *since;
      });
      sendJson(response, Json{{"sync", newer}});
      return;
    }
    // Parentheses turn the vector into one JSON array, [] when it is empty; braces could nest it
    // inside a second array.
    sendJson(response, Json(history));
  });

  // Deletes one report.
  context.post("/user-notification", [&context, store](const httplib::Request& request, httplib::Response& response) {
    const auto user = requireBearer(context, request, response);
    if (!user) return;
    const Json body = bodyJson(request);
    // The object test has to come first, since value() throws on other JSON types. A missing key
    // yields null, which fails the integer test, so the read below always finds a whole number.
    if (!body.is_object() || !body.value("user_notification_id", Json()).is_number_integer()) {
      sendError(response, 422, "user_notification_id is required.");
      return;
    }
    const long long id = body["user_notification_id"].get<long long>();
    std::lock_guard lock(context.mutex());
    // The lock is taken before this search and kept past the erase, so no other request can
    // invalidate the iterator in between.
    const auto it = std::find_if(store->reports.begin(), store->reports.end(),
                                 [&](const Json& r) { return r["user_notification_id"].get<long long>() == id; });
    // A missing is_deleted counts as 0 and gets the same answer as an unknown id, so a body with
    // the id alone deletes nothing.
    if (*user != kDemoUser || it == store->reports.end() || body.value("is_deleted", 0) != 1) {
      sendJson(response, Json{{"status", false}, {"message", "Report not found."}});
      return;
    }
    store->reports.erase(it);
    sendJson(response, Json{{"status", true}, {"message", "Report deleted successfully."}});
  });
}

void registerReportPictureRoutes(RouteContext& context, const std::shared_ptr<ReportStore>& store) {
  // One report for the full-screen view.
  context.get(
      "/load-full-notification-image", [&context, store](const httplib::Request& request, httplib::Response& response) {
        const auto user = requireBearer(context, request, response);
        if (!user) return;
        // A missing or malformed id becomes 0. Report ids start at 9001, so that ends in the
        // not-found answer below and not in a 422.
        const long long id = reportParam(request, "user_notification_id").value_or(0);
        std::lock_guard lock(context.mutex());
        for (const Json& r : store->reports)
          if (*user == kDemoUser && r["user_notification_id"].get<long long>() == id) {
            sendJson(response, Json{{"user_notification_id", id},
                                    {"status", true},
                                    {"notification_name", r["notification_name"]},
                                    {"image", r["image"]},
                                    {"type", r["type"]},
                                    {"type_name", r["type_name"]},
                                    {"frequency_type", r["frequency_type"]},
                                    {"frequency_time", r["frequency_time"]},
                                    {"is_chart_data", r["is_chart_data"]},
                                    {"chart_data", r["chart_data"]}});
            return;
          }
        sendJson(response, Json{{"user_notification_id", id}, {"status", false}, {"message", "Report not found."}});
      });

  // Produces a fresh report for a subscription; each call adds one to its history.
  context.get("/user-dashboard", [&context, store](const httplib::Request& request, httplib::Response& response) {
    const auto user = requireBearer(context, request, response);
    if (!user) return;
    const long long id = reportParam(request, "notification_user_id").value_or(0);
    std::lock_guard lock(context.mutex());
    // Other users get null without a search and so share the answer for an unknown subscription.
    const Subscription* s = *user == kDemoUser ? store->byNotificationUserId(id) : nullptr;
    if (!s) {
      sendJson(response, Json{{"status", false}, {"message", "Subscription not found."}});
      return;
    }
    // The time is built before addReport advances the counter. The minute runs from 10 to 59, so
    // it has two digits and forms a valid time: the first new report has 9007 % 50 = 7 and gets
    // 10:17. After 59 it starts again at 10, so the ids show the order of reports, not these
    // times.
    const Json& r = store->addReport(*s, "2024-05-16 10:" + std::to_string(10 + store->nextReportId % 50) + ":00");
    // type_id goes out as a number here but as a string in the headers. The reference r is read
    // under the same lock, before another report can move the vector.
    sendJson(response, Json{{"status", true},
                            {"user_notification_id", r["user_notification_id"]},
                            {"notification_user_id", s->notificationUserId},
                            {"notification_id", s->notificationId},
                            {"type_id", s->typeId},
                            {"type", r["type"]},
                            {"type_name", r["type_name"]},
                            {"frequency_type", r["frequency_type"]},
                            {"frequency_time", r["frequency_time"]},
                            {"created_time", r["created_time"]},
                            {"notification_name", s->name},
                            {"image", r["image"]},
                            {"last_image", r["image"]},
                            {"is_chart_data", r["is_chart_data"]},
                            {"chart_data", r["chart_data"]}});
  });
}

}  // namespace

void registerReportRoutes(RouteContext& context) {
  // Each handler captures its own copy of the pointer, so the store outlives this function and the
  // list and picture routes see the same reports. Calling this function again would create a
  // separate store with fresh seeds.
  auto store = std::make_shared<ReportStore>();
  registerReportListRoutes(context, store);
  registerReportPictureRoutes(context, store);
}

}  // namespace standin
