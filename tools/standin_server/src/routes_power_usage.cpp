/*
 * Answers usage questions about the demo buildings: two GET routes list the filter choices, and
 * two POST routes return an annual table per client or a monthly comparison as a table or chart.
 * Each handler checks the bearer first, then validates the body, then looks ids up in the constant
 * tables below. Readings are worked out by arithmetic on ids and dates, so equal requests get
 * equal readings, and the handlers keep no state and take no lock. They hold the context by
 * reference, so it has to outlive the routes.
 */
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// Indexed from 0 while requests count months from 1, so May (5) sits at index 4.
const std::array<const char*, 12> kUsageMonthNames = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};

// The buildings of the usage filters; Maas Office has no readings yet.
struct UsageBuilding {
  long long id;
  const char* name;
  // False makes both usage tables come back empty with status true, unlike an unknown id, which is
  // answered with status false.
  bool hasReadings;
};
const std::array<UsageBuilding, 4> kUsageBuildings = {
    {{1, "Harbour View", true}, {2, "Marina Point", true}, {3, "Maas Office", false}, {4, "Rhine Campus", true}}};

struct UsageValueType {
  long long id;
  const char* title;
  // The annual table appends this to its readings; the monthly comparison has no value type and
  // writes kWh itself.
  const char* unit;
};
const std::array<UsageValueType, 3> kUsageValueTypes = {
    {{1, "Electricity (kWh)", "kWh"}, {2, "Water (m3)", "m3"}, {3, "Gas (m3)", "m3"}}};

// The devices whose months are compared; ids 17 and up within each building.
const std::array<const char*, 4> kUsageDevices = {"Chiller 2", "Air Handling Unit 1", "Lighting Board L1",
                                                  "Water Meter 7"};

// Works in UTC, so around New Year the result can differ from the local year. gmtime_r fills the
// caller's own struct, which keeps concurrent requests from sharing a static buffer. tm_year
// counts from 1900, so 2024 is held as 124.
int usageCurrentYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  return parts.tm_year + 1900;
}

// Null for an unknown id, so callers test the result before reading it. The pointer leads into a
// constant static table and stays valid as long as the program runs.
const UsageBuilding* findUsageBuilding(long long id) {
  for (const auto& b : kUsageBuildings)
    if (b.id == id) return &b;
  return nullptr;
}

std::string usageFixed(double value, int decimals = 1) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Ids go out as strings, whereas the POST routes accept only JSON whole numbers, so a client has
// to convert them. Buildings without readings are listed too.
Json buildingOptions() {
  Json list = Json::array();
  for (const auto& b : kUsageBuildings)
    list.push_back({{"building_id", std::to_string(b.id)}, {"building_name", b.name}});
  return list;
}

// Years from 2021 up to this one.
Json yearOptions() {
  Json list = Json::array();
  for (int year = 2021; year <= usageCurrentYear(); ++year) list.push_back({{"id", std::to_string(year)}});
  return list;
}

Json companyOptions() { return Json::array({Json{{"company_id", "1"}, {"name", "Demo Property Group"}}}); }

// A whole-number body value; 0 when absent, nothing when of another type.
std::optional<long long> usageValue(const Json& body, const char* key) {
  // Looking the key up first tells a missing key from an explicit null. The null counts as a wrong
  // type, and so do "5", 5.0 and true.
  const auto it = body.find(key);
  if (it == body.end()) return 0;
  if (!it->is_number_integer()) return std::nullopt;
  return it->get<long long>();
}

// Deterministic usage of a device (or meter) in a month.
double monthUsage(long long building, long long device, long long month, long long year) {
  // For non-negative inputs the remainder is 0 to 899 and the last term at most 0.75, so results
  // lie between 800 and 1699.75. Building 1, device 17, May 2024: 131 + 629 + 265 + 14168 = 15193,
  // remainder 793, plus 0.25 because 5 % 4 is 1, which makes 1593.25.
  return 800.0 + double((building * 131 + device * 37 + month * 53 + year * 7) % 900) + 0.25 * double(month % 4);
}

// The value type changes the total, the figures derived from it and the unit, but not the meter
// number or the start reading. Building 1, electricity, 2024, first client: meter 5010, start
// 10000 + 87194 % 5000 = 12194.0, total 1200 + 147327 % 2400 + 0.5 = 2127.5.
Json annualTable(const UsageBuilding& building, const UsageValueType& type, long long year) {
  Json rows = Json::array();
  if (!building.hasReadings) return rows;
  const std::array<const char*, 3> clients = {"Blue Harbor Cafe", "Northwind Legal", "Common Areas"};
  for (std::size_t i = 0; i < clients.size(); ++i) {
    const long long meter = 5000 + building.id * 10 + static_cast<long long>(i);
    const double start = 10000.0 + double((meter * 17 + year) % 5000);
    const double total = 1200.0 + double((meter * 29 + type.id * 13 + year) % 2400) + 0.5;
    // The last reading is start plus total, here 14321.5, so the three columns agree with each
    // other. The projection adds 8 percent to the total: 2127.5 becomes 2297.7.
    rows.push_back({{"client_name", clients[i]},
                    {"meter", meter},
                    {"start_reading", usageFixed(start) + " " + type.unit},
                    {"last_reading", usageFixed(start + total) + " " + type.unit},
                    {"total_reading", usageFixed(total) + " " + type.unit},
                    {"datapoint_count", int(3 + i)},
                    {"projected_usage", usageFixed(total * 1.08) + " " + type.unit}});
  }
  return rows;
}

// One device row of a two-month comparison.
Json comparisonRow(long long building, std::size_t device, long long month1, long long year1, long long month2,
                   long long year2) {
  // Turns the table position into the id that "/monthly-power-usage" takes as device_id: position
  // 0 is 17, position 3 is 20. Feeding that same id to monthUsage bases this row and the device's
  // daily chart on the same monthly figures.
  const long long id = 17 + static_cast<long long>(device);
  const double first = monthUsage(building, id, month1, year1);
  const double second = monthUsage(building, id, month2, year2);
  // The change is relative to the second month and positive when the first is higher. Building 1,
  // device 17, May against April 2024: (1593.25 - 1540) / 1540 * 100 = 3.46, so the cost column
  // shows 3.11 and the flag, which needs more than 10, stays false.
  const double change = (first - second) / second * 100.0;
  return {{"device_id", std::to_string(id)},
          {"device_name", kUsageDevices[device]},
          {"month1_usage", usageFixed(first) + " kWh"},
          {"month2_usage", usageFixed(second) + " kWh"},
          {"percentage_diff", usageFixed(change, 2) + "%"},
          {"cost_percentage_diff", usageFixed(change * 0.9, 2) + "%"},
          {"higer_percentage_flag", change > 10.0}};
}

std::string usageIsoDate(long long year, long long month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02d", year, month, day);
  return text;
}

// A chart30 payload comparing one device over two months day by day, or over one day hour by
// hour (no dates then: a day chart opens nothing further).
Json comparisonChart(long long building, long long device, long long month1, long long year1, long long month2,
                     long long year2, long long day) {
  Json rows = Json::array();
  if (day == 0) {
    // Stopping at 28 gives each row a date that exists in both months, February included. A
    // month's usage is spread evenly and a day pattern is added, 0 to 10 for the first month and 0
    // to 8 for the second, so the values do not sum to monthUsage.
    for (int d = 1; d <= 28; ++d) {
      const double first = monthUsage(building, device, month1, year1) / 28.0 + double((d * 7) % 11);
      const double second = monthUsage(building, device, month2, year2) / 28.0 + double((d * 5) % 9);
      // The field "value" carries the first month and "average" the second, in line with month1
      // and month2 of the payload.
      rows.push_back({{"xaxis_title", std::to_string(d)},
                      {"value", first},
                      {"average", second},
                      {"name1", usageIsoDate(year1, month1, d)},
                      {"name2", usageIsoDate(year2, month2, d)}});
    }
  } else {
    // The day only shifts the pattern; building, device and months do not enter the hourly values.
    // On day 15 at 03:00 the first is 1.5 + 36 % 10 * 0.5 = 4.5 and the second 1.25 + 30 % 10 *
    // 0.5 = 1.25.
    for (int h = 0; h < 24; ++h) {
      char hour[8];
      std::snprintf(hour, sizeof hour, "%02d:00", h);
      rows.push_back({{"xaxis_title", hour},
                      {"value", 1.5 + double((h * 7 + day) % 10) * 0.5},
                      {"average", 1.25 + double((h * 5 + day) % 10) * 0.5},
                      {"name1", ""},
                      {"name2", ""}});
    }
  }
  // Adding 11 before the remainder maps month 1 to index 0 and month 12 to index 11. The callers
  // pass months from 1 to 12.
  const std::string first =
      std::string(kUsageMonthNames[std::size_t((month1 + 11) % 12)]) + " " + std::to_string(year1);
  const std::string second =
      std::string(kUsageMonthNames[std::size_t((month2 + 11) % 12)]) + " " + std::to_string(year2);
  return {{"status", true},
          {"title", day == 0 ? "Daily comparison" : "Hourly comparison, day " + std::to_string(day)},
          {"y_label", "kWh"},
          {"basic_widget_id", -4},
          {"basic_widget_group_id", 0},
          {"month1", first},
          {"month2", second},
          {"chart_data", rows}};
}

// The months an alert compares: those of its time stamp and the one before.
struct AlertMonths {
  // The title of the alert table spells these two months out as text, so both places have to
  // change together.
  long long month1 = 5, year1 = 2024, month2 = 4, year2 = 2024;
};

void registerAnnualUsageRoutes(RouteContext& context) {
  context.get("/annual-power-usage-filter", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    Json types = Json::array();
    for (const auto& t : kUsageValueTypes) types.push_back({{"id", std::to_string(t.id)}, {"vlt_title", t.title}});
    sendJson(response, Json{{"status", true},
                            {"company_list", companyOptions()},
                            {"user_buildings_list", buildingOptions()},
                            {"value_types_list", types},
                            {"year_list", yearOptions()}});
  });

  context.post("/annual-power-usage", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const Json body = bodyJson(request);
    // Missing and zero answer alike.
    const auto field = [&body](const char* name) { return body.is_object() ? usageValue(body, name).value_or(0) : 0; };
    // A value of the wrong type also becomes 0 here and gets the general 422 message, while the
    // monthly route names the offending key.
    const auto building = field("building"), type = field("vlt_value_type"), year = field("year");
    if (building == 0 || type == 0 || year == 0)
      return sendError(response, 422, "The building, vlt value type and year fields are required.");
    const UsageBuilding* b = findUsageBuilding(building);
    const UsageValueType* t = nullptr;
    for (const auto& each : kUsageValueTypes)
      if (each.id == type) t = &each;
    // All three fields are present by now, so an unknown building or value type is answered with
    // status false and an empty table instead of a 422.
    if (!b || !t) return sendJson(response, Json{{"status", false}, {"title", ""}, {"table_data", Json::array()}});
    sendJson(response, Json{{"status", true},
                            {"title", std::string(b->name) + " " + std::to_string(year) + ", " + t->title},
                            {"table_data", annualTable(*b, *t, year)}});
  });
}

void registerMonthlyUsageRoutes(RouteContext& context) {
  context.get("/monthly-power-usage-filter", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    Json months = Json::array();
    // Ids start at 1 to match the range the POST route accepts for month1 and month2.
    for (std::size_t i = 0; i < kUsageMonthNames.size(); ++i)
      months.push_back({{"id", std::to_string(i + 1)}, {"name", kUsageMonthNames[i]}});
    sendJson(response, Json{{"status", true},
                            {"company_list", companyOptions()},
                            {"user_buildings_list", buildingOptions()},
                            {"year_list", yearOptions()},
                            {"month_list", months}});
  });

  // A device's chart ("device_id", with "day" for one day), an alert's comparison
  // ("notification_alert_id"), or a building's two months; anything else answers status false.
  context.post("/monthly-power-usage", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const Json body = bodyJson(request);
    if (!body.is_object()) return sendError(response, 422, "The body must be a JSON object.");
    long long v[8] = {};
    // This order has to match the names unpacked from v below; a key inserted in one place only
    // would shift values into the wrong names.
    const char* keys[8] = {"building",  "month1", "year1", "month2", "year2", "notification_alert_id",
                           "device_id", "day"};
    for (int i = 0; i < 8; ++i) {
      const auto value = usageValue(body, keys[i]);
      // The first key of a wrong type ends the request. Absent keys stay 0, which the tests below
      // read as not given.
      if (!value) return sendError(response, 422, std::string(keys[i]) + " must be a whole number.");
      v[i] = *value;
    }
    const auto [building, month1, year1, month2, year2, alertId, deviceId, day] =
        std::tuple(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    const bool months =
        building != 0 && month1 >= 1 && month1 <= 12 && month2 >= 1 && month2 <= 12 && year1 != 0 && year2 != 0;
    const Json failed{
        {"status", false}, {"title", ""}, {"is_chart_data", false}, {"chart_data", ""}, {"table_data", Json::array()}};
    // Comes before the alert and table cases because a chart request also carries an alert id or a
    // building with months. Complete months win over the alert; with an alert alone the chart uses
    // building 1 and the AlertMonths defaults. A device with neither falls through to the failed
    // answer.
    if (deviceId != 0 && (months || alertId != 0)) {
      const AlertMonths a;
      const Json chart = months ? comparisonChart(building, deviceId, month1, year1, month2, year2, day)
                                : comparisonChart(1, deviceId, a.month1, a.year1, a.month2, a.year2, day);
      return sendJson(response, Json{{"status", true},
                                     {"title", chart["title"]},
                                     {"is_chart_data", true},
                                     {"chart_data", Json::array({chart})},
                                     {"table_data", Json::array()}});
    }
    if (alertId != 0) {
      // The demo account's alerts have ids from 1001, and the demo program's monthly comparison
      // alert is 1005; the comparison flags the devices above.
      if (alertId < 1001 || alertId > 1005) return sendJson(response, failed);
      const AlertMonths a;
      Json rows = Json::array();
      for (std::size_t d = 0; d < kUsageDevices.size(); ++d)
        rows.push_back(comparisonRow(1, d, a.month1, a.year1, a.month2, a.year2));
      // None of the four computed changes exceeds 10 percent for these months (the first is 3.46),
      // so without this line the alert's table would flag no device.
      rows[0]["higer_percentage_flag"] = true;
      return sendJson(response, Json{{"status", true},
                                     {"title", "Alert " + std::to_string(alertId) + ": May 2024 against April 2024"},
                                     {"is_chart_data", false},
                                     {"chart_data", ""},
                                     {"table_data", rows}});
    }
    const UsageBuilding* b = findUsageBuilding(building);
    // Building 3 passes this test and gets status true with no rows, because only the loop below
    // depends on hasReadings.
    if (!months || !b) return sendJson(response, failed);
    Json rows = Json::array();
    if (b->hasReadings)
      for (std::size_t d = 0; d < kUsageDevices.size(); ++d)
        rows.push_back(comparisonRow(b->id, d, month1, year1, month2, year2));
    // The months test above guarantees 1 to 12, so subtracting 1 stays inside the name table.
    sendJson(response, Json{{"status", true},
                            {"title", std::string(b->name) + ": " + kUsageMonthNames[std::size_t(month1 - 1)] + " " +
                                          std::to_string(year1) + " against " +
                                          kUsageMonthNames[std::size_t(month2 - 1)] + " " + std::to_string(year2)},
                            {"is_chart_data", false},
                            {"chart_data", ""},
                            {"table_data", rows}});
  });
}

}  // namespace

void registerPowerUsageRoutes(RouteContext& context) {
  registerAnnualUsageRoutes(context);
  registerMonthlyUsageRoutes(context);
}

}  // namespace standin
