/*
 * Answers the dashboard's filter lists and report routes with made-up but repeatable data. A
 * report request takes one path through dashboardReport: token check, query parsed into a
 * DashboardQuery, then an answer function that turns the query into JSON. The figures come from
 * dashboardFigure, which hashes the query together with a salt, so nothing is stored between
 * requests and the same query gives the same numbers. Each answer function picks its own salts to
 * keep months and series apart. The filter lists come from the constant tables, and the list of
 * years from the clock.
 */
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

const std::array<const char*, 12> kDashboardMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct DashboardPurpose {
  long long id;
  const char* name;
};
// The ids go out as text, come back as building_part_id and form the leading digit of the
// distribution ids. The outer braces belong to std::array, the next pair to the array inside it,
// the inner ones to the elements.
const std::array<DashboardPurpose, 3> kDashboardBuildingParts = {{{1, "Offices"}, {2, "Retail"}, {3, "Common Areas"}}};
// The order matters: an entry's position gives the last digit of its id, so inserting one in the
// middle renumbers those after it.
const std::array<const char*, 3> kDashboardDistributions = {"Lighting", "HVAC", "Power Sockets"};

int dashboardCurrentYear() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  // UTC, so the year does not depend on the machine's time zone. gmtime_r fills the local struct
  // instead of a shared one, so calls from several threads do not disturb each other.
  gmtime_r(&now, &parts);
  return parts.tm_year + 1900;
}

// The report query as whole numbers: 0 for an absent key, nothing when one is malformed.
struct DashboardQuery {
  long long building = 0, year = 0, tower = 0, floor = 0, property = 0, room = 0, part = 0, distribution = 0;
  std::string purpose;
};

// Returns false once it has sent a 422, so the caller must return without answering again; q may
// be partly filled by then. Keys are checked in table order and the first malformed one is
// reported.
bool readDashboardQuery(const httplib::Request& request, httplib::Response& response, DashboardQuery& q) {
  const std::pair<const char*, long long*> keys[] = {
      {"building_id", &q.building},  {"year", &q.year},
      {"tower_id", &q.tower},        {"floor_id", &q.floor},
      {"property_id", &q.property},  {"room_id", &q.room},
      {"building_part_id", &q.part}, {"general_distribution_id", &q.distribution}};
  for (const auto& [key, out] : keys) {
    if (!request.has_param(key)) continue;
    const std::string text = request.get_param_value(key);
    // At most nine digits keeps std::stoll in range and lets the year be narrowed to int later. A
    // sign or a space is refused too. The lambda takes unsigned char because std::isdigit is
    // undefined for most negative values.
    if (text.empty() || text.size() > 9 ||
        !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
      sendError(response, 422, std::string(key) + " must be a whole number.");
      return false;
    }
    *out = std::stoll(text);
  }
  // An explicit 0 is refused like a missing key, since both leave the field at 0.
  if (q.building == 0) {
    sendError(response, 422, "building_id is required.");
    return false;
  }
  // Kept as text and not checked: it is only compared with "1" and "2" and mixed into the hash.
  q.purpose = request.get_param_value("purpose_id");
  return true;
}

// Figures that differ with every choice but stay the same for the same choices.
double dashboardFigure(const DashboardQuery& q, int salt) {
  // Values are xored in and multiplied one at a time, and the unsigned product wraps at 64 bits by
  // definition. Position counts: tower 2 with floor 3 is not mixed in like tower 3 with floor 2.
  unsigned long long h = 1469598103934665603ull;
  for (long long v : {q.building, q.year, q.tower, q.floor, q.property, q.room, q.part, q.distribution,
                      static_cast<long long>(salt)}) {
    h ^= static_cast<unsigned long long>(v);
    h *= 1099511628211ull;
  }
  for (char c : q.purpose) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  // Smaller spaces use less.
  const double scale = q.room ? 0.05 : q.floor ? 0.2 : q.tower ? 0.5 : q.property ? 0.7 : 1.0;
  // The part before scaling runs from 200 to 999. The narrowest choice sets the scale, so a room
  // wins over the floor and tower sent with it: rooms get 10 to 49.95, a whole building 200 to
  // 999.
  return (200 + double(h % 800)) * scale;
}

std::string dashboardFixed(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

Json dashboardThreeYear(const DashboardQuery& q) {
  // The fallback year serves the graph titles only; the figures are hashed with q.year as it
  // arrived.
  const int year = q.year ? int(q.year) : dashboardCurrentYear();
  const char* title = q.purpose == "1" ? "Electricity" : q.purpose == "2" ? "Water" : "Gas and Cooling";
  Json rows = Json::array();
  // Salts 0 to 11, 100 to 111 and 200 to 211 give each month and series its own figure.
  for (int m = 0; m < 12; ++m)
    rows.push_back({{"xaxis_title", kDashboardMonths[std::size_t(m)]},
                    {"value1", dashboardFigure(q, m)},
                    {"value2", dashboardFigure(q, 100 + m)},
                    {"value3", dashboardFigure(q, 200 + m)}});
  return {{"status", true},
          {"title", std::string(title) + " - three years"},
          {"y_label", "kWh"},
          {"basic_widget_id", -5},
          {"basic_widget_group_id", 0},
          {"graphs", Json::array({Json{{"title", std::to_string(year - 2)}, {"color", "#3366CC"}},
                                  Json{{"title", std::to_string(year - 1)}, {"color", "#DC3912"}},
                                  Json{{"title", std::to_string(year)}, {"color", "#FF9900"}}})},
          {"chart_data", rows}};
}

Json dashboardAnnual(const DashboardQuery& q) {
  Json rows = Json::array();
  for (int m = 1; m <= 12; ++m) {
    char yearMonth[16];
    // Year 2024 and month 3 give "2024-03". A nine-digit year still fits: 12 characters and the
    // terminator.
    std::snprintf(yearMonth, sizeof yearMonth, "%04lld-%02d", q.year, m);
    Json values = Json::array();
    // Steps of 10 keep the months apart: March uses salts 30, 31 and 32, April 40, 41 and 42.
    for (int s = 0; s < 3; ++s) values.push_back({{"value", dashboardFigure(q, 10 * m + s)}});
    rows.push_back({{"year_month", yearMonth}, {"date", ""}, {"val_i", values}});
  }
  return {
      {"status", true},
      {"title", "Annual energy " + std::to_string(q.year)},
      {"y_label", "kWh"},
      {"basic_widget_id", -2},
      {"basic_widget_group_id", 0},
      {"graphs", Json::array({Json{{"title", "Offices"}}, Json{{"title", "Retail"}}, Json{{"title", "Common Areas"}}})},
      {"chart_data", rows}};
}

Json dashboardMeters(const DashboardQuery& q) {
  const auto meter = [&](int salt, double divisor, const char* unit) {
    return Json{{"total", dashboardFixed(dashboardFigure(q, salt) * 10 / divisor)}, {"value_unit", unit}};
  };
  // Both blocks use salts 1 to 4, and the second has divisors 1000 times larger, so they agree
  // with each other: a figure of 500 gives "5000.0" kWh in total and "5.0" kWh/m2.
  return {{"status", true},
          {"total_usage",
           {{"energy_meter", meter(1, 1, "kWh")},
            {"water_meter", meter(2, 20, "m3")},
            {"gas_meter", meter(3, 15, "m3")},
            {"cooling_energy", meter(4, 2, "kWh")}}},
          {"total_usage_by_area",
           {{"energy_meter", meter(1, 1000, "kWh/m2")},
            {"water_meter", meter(2, 20000, "m3/m2")},
            {"gas_meter", meter(3, 15000, "m3/m2")},
            {"cooling_energy", meter(4, 2000, "kWh/m2")}}}};
}

// A pie (server kind 1) for the energy distribution, a doughnut for the general one.
Json dashboardDistribution(const DashboardQuery& q, bool general) {
  Json rows = Json::array();
  const std::array<const char*, 4> names = general ? std::array<const char*, 4>{"Offices", "Retail", "Parking", "Plant"}
                                                   : std::array<const char*, 4>{"Lighting", "HVAC", "Sockets", "Lifts"};
  // Salts 300 to 303 serve both charts, so for one query they show the same four values under
  // different names.
  for (int i = 0; i < 4; ++i) rows.push_back({{"name", names[std::size_t(i)]}, {"value", dashboardFigure(q, 300 + i)}});
  return {{"status", true},
          {"title", general ? "General distribution" : "Energy distribution"},
          {"y_label", "kWh"},
          {"basic_widget_id", general ? -6 : 1},
          {"basic_widget_group_id", 3},
          {"titleField", "name"},
          {"valueField", "value"},
          {"chart_data", rows}};
}

// The handler keeps a reference to context, which must outlive the registered routes. The answer
// is a plain function pointer, so only functions and lambdas without captures can be passed.
void dashboardReport(RouteContext& context, const char* path, Json (*answer)(const DashboardQuery&)) {
  context.get(path, [&context, answer](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    DashboardQuery q;
    if (!readDashboardQuery(request, response, q)) return;
    sendJson(response, answer(q));
  });
}

}  // namespace

void registerDashboardRoutes(RouteContext& context) {
  context.get("/period-filter", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    Json years = Json::array();
    // Four years, oldest first: in 2024 the ids are "2021" to "2024". This answer is a bare array,
    // without the status field of the other lists.
    for (int y = dashboardCurrentYear() - 3; y <= dashboardCurrentYear(); ++y)
      years.push_back({{"id", std::to_string(y)}});
    sendJson(response, years);
  });

  context.get("/building-part-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    Json list = Json::array();
    for (const auto& p : kDashboardBuildingParts)
      list.push_back({{"purpose_id", std::to_string(p.id)}, {"purpose_name", p.name}});
    sendJson(response, Json{{"status", true}, {"building_part_list", list}});
  });

  // Ids 10 * building part + n; an unknown building part has none.
  context.get("/general-distribution-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const std::string part = request.get_param_value("building_part_id");
    Json list = Json::array();
    for (const auto& p : kDashboardBuildingParts) {
      // Compared as text, so "02" does not match part 2. An absent or unknown part still gets a
      // normal answer, with an empty list.
      if (std::to_string(p.id) != part) continue;
      // Retail, part 2, gets 21, 22 and 23. Ten distributions per part would fit; an eleventh of
      // part 1 would be 21 and clash with Retail's first.
      for (std::size_t i = 0; i < kDashboardDistributions.size(); ++i)
        list.push_back({{"purpose_id", std::to_string(10 * p.id + static_cast<long long>(i) + 1)},
                        {"purpose_name", std::string(p.name) + " " + kDashboardDistributions[i]}});
    }
    sendJson(response, Json{{"status", true}, {"building_part_list", list}});
  });

  dashboardReport(context, "/three-year-report", dashboardThreeYear);
  dashboardReport(context, "/annual-energy-report", dashboardAnnual);
  dashboardReport(context, "/meters-period-report", dashboardMeters);
  // The lambda fixes the extra flag, so the function fits the one-argument pointer dashboardReport
  // takes.
  dashboardReport(context, "/distribution-energy-report",
                  [](const DashboardQuery& q) { return dashboardDistribution(q, false); });
  dashboardReport(context, "/distribution-general-report",
                  [](const DashboardQuery& q) { return dashboardDistribution(q, true); });
}

}  // namespace standin
