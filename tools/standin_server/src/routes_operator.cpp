/*
 * Serves made-up operator reports and a water-leakage tree with its reports, without storing
 * anything between requests. The operator routes look up a contract and report pair, then compute
 * chart columns or the work rows of one day by modular arithmetic on ids and dates, so the same
 * request gives the same figures. The leakage routes build ids by appending a digit per level, and
 * the last digit of the final device id decides which chart comes back. Dates are in UTC
 * throughout. Each handler calls requireBearer before it does any work.
 */
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// The id is what OperatorReport::contract refers to. A contract without a matching report is valid
// and yields an empty report list.
struct OperatorContract {
  long long id;
  const char* name;
};
// Rhine Campus Services has no reports.
const std::array<OperatorContract, 3> kOperatorContracts = {
    {{1, "Harbour View Facility Services"}, {2, "Marina Point Security"}, {3, "Rhine Campus Services"}}};

// The id also feeds the figures and order numbers computed below, so changing it changes the
// report's content.
struct OperatorReport {
  long long contract;
  long long id;
  const char* name;
  bool monthly;  // columns by month, else by day (each drilling to its month)
};
const std::array<OperatorReport, 3> kOperatorReports = {{{1, 11, "Work orders per month", true},
                                                         {1, 12, "Work orders per day", false},
                                                         {2, 21, "Patrol rounds per month", true}}};

// Both ids must match: report 21 asked for under contract 1 gives nullptr. A returned pointer
// refers to the constant table, so it stays valid and must not be freed.
const OperatorReport* findOperatorReport(long long contract, long long id) {
  for (const auto& report : kOperatorReports)
    if (report.contract == contract && report.id == id) return &report;
  return nullptr;
}

// Falls back to 0 for a missing, non-numeric or out-of-range value. This works as "not found"
// because no contract or report has the id 0, so none may be given it.
long long operatorParam(const httplib::Request& request, const char* key) {
  if (!request.has_param(key)) return 0;
  try {
    // Reads the leading number and ignores what follows, so "12abc" counts as 12.
    return std::stoll(request.get_param_value(key));
  } catch (const std::exception&) {
    return 0;
  }
}

// Returns the raw tm fields: callers must add 1 to tm_mon and 1900 to tm_year. gmtime_r fills a
// local struct, so handlers on several threads don't share a buffer as they would with gmtime.
std::tm operatorToday() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  return parts;
}

std::string operatorYearMonth(int year, int month) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d", year, month);
  return text;
}

// Three ints of at most 11 characters, two dashes and the terminator need 36 bytes, so the buffer
// holds any input.
std::string operatorDate(int year, int month, int day) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// The month must be 1 to 12, as it indexes the table without a check; the caller tests it first.
// February has 29 days in 2024 and 2000 but 28 in 1900.
int operatorDaysIn(int year, int month) {
  static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[std::size_t(month - 1)];
}

// A stable figure of a report's column: done and open work.
Json operatorColumn(long long report, int salt) {
  // Done lies between 4 and 20 and open between 0 and 5. Report 11 with salt 4 gives 4 + 129 % 17
  // = 14 done and 53 % 6 = 5 open.
  const long long done = 4 + (report * 7 + salt * 13) % 17;
  const long long open = (report * 3 + salt * 5) % 6;
  return Json::array({Json{{"value", done}}, Json{{"value", open}}});
}

// The two graphs name the values in each column by position, so their order must match the done
// and open order of operatorColumn.
Json operatorPayload(const std::string& title, Json rows) {
  return Json{{"status", true},
              {"title", title},
              {"basic_widget_id", -2},  // chart8 in the server's numbering
              {"basic_widget_group_id", 0},
              {"y_label", "Work orders"},
              {"graphs", Json::array({Json{{"title", "Done"}, {"color", "#3366CC"}},
                                      Json{{"title", "Open"}, {"color", "#DC3912"}}})},
              {"chart_data", std::move(rows)}};
}

// The report's columns: the last six months, or the last fourteen days; a year-month gives that
// month's days.
Json operatorReportAnswer(const OperatorReport& report, const std::string& yearMonth) {
  Json rows = Json::array();
  if (!yearMonth.empty()) {
    int year = 0;
    int month = 0;
    // Only the first two numbers are read, so a full date such as 2024-02-15 is accepted and means
    // February 2024. The day columns below rely on this, since they carry a full date as their
    // "year_month". The month test also protects the table in operatorDaysIn.
    if (std::sscanf(yearMonth.c_str(), "%d-%d", &year, &month) != 2 || month < 1 || month > 12)
      return Json{{"status", false}, {"chart_data", ""}};
    // The salt is day plus month, so the same day has different figures in neighbouring months.
    for (int day = 1; day <= operatorDaysIn(year, month); ++day)
      rows.push_back({{"date", operatorDate(year, month, day)}, {"val_i", operatorColumn(report.id, day + month)}});
    return operatorPayload(std::string(report.name) + " " + operatorYearMonth(year, month), std::move(rows));
  }
  const std::tm today = operatorToday();
  if (report.monthly) {
    // Counts down so that the oldest month comes first and the current one last.
    for (int back = 5; back >= 0; --back) {
      int month = today.tm_mon + 1 - back;
      int year = today.tm_year + 1900;
      // One correction is enough because back is at most 5. In February, back 5 gives 2 - 5 = -3,
      // which becomes month 9 of the year before.
      if (month < 1) {
        month += 12;
        --year;
      }
      rows.push_back({{"year_month", operatorYearMonth(year, month)}, {"val_i", operatorColumn(report.id, month)}});
    }
  } else {
    // A report's own columns are labelled by "year_month" (the month drill-down's by "date"), so a
    // day column carries its date there; a double tap opens that day's month.
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // The fourteen columns end with today. Stepping by 86400 seconds moves exactly one calendar
    // date each time because the dates are UTC, which has no daylight saving.
    for (int back = 13; back >= 0; --back) {
      const std::time_t then = now - std::time_t(back) * 86400;
      std::tm parts{};
      gmtime_r(&then, &parts);
      rows.push_back({{"year_month", operatorDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday)},
                      {"val_i", operatorColumn(report.id, parts.tm_mday)}});
    }
  }
  return operatorPayload(report.name, std::move(rows));
}

const std::array<const char*, 5> kOperatorEvents = {"Leak check", "Filter change", "Door alarm", "Lamp replaced",
                                                    "Pump inspection"};
const std::array<const char*, 4> kOperatorLocations = {"Lobby", "Plant room B1", "Car park P2", "Roof terrace"};
const std::array<const char*, 4> kOperatorDevices = {"Chiller 2", "Air Handling Unit 1", "Lighting Board L1",
                                                     "Water Meter 7"};

// The work of one day: a few rows whose first key is the order number, then the nine keys a
// card shows under its title and two more; every seventh day of the month had none.
Json operatorDayRows(long long report, const std::string& date) {
  // Expects a date as YYYY-MM-DD and takes the day from offset 8. A shorter text or one without
  // digits there leaves day at 0, which the next test turns into an empty list.
  Json rows = Json::array();
  int day = 0;
  if (date.size() >= 10) day = std::atoi(date.c_str() + 8);
  if (day % 7 == 0) return rows;
  // Gives 3 to 7 rows. For report 11 on day 5 it is 3 + 16 % 5 = 4.
  const int count = 3 + int((report + day) % 5);
  for (int i = 0; i < count; ++i) {
    // This one number picks every varying field of the row. For report 11, day 5 and i 0 it is 16,
    // which gives the time 13:00, the first location and a duration of 15 + 112 % 90 = 37 minutes.
    const int k = int(report) + day + i;
    char begin[8];
    std::snprintf(begin, sizeof begin, "%02d:%02d", 7 + (k % 10), (k * 15) % 60);
    // The order number of that row is 1000 + 1100 + 50 + 0 = 2150. As i stays below 10, the
    // numbers of two days of one report don't overlap.
    rows.push_back({{"work_order", 1000 + report * 100 + day * 10 + i},
                    {"begin_time", begin},
                    {"text", std::string(kOperatorEvents[std::size_t(k % 5)]) + " reported by the front desk"},
                    {"location_name", kOperatorLocations[std::size_t(k % 4)]},
                    {"datapoint_type", k % 2 ? "Water flow" : "Temperature"},
                    {"event_name", kOperatorEvents[std::size_t(k % 5)]},
                    {"device_name", kOperatorDevices[std::size_t(k % 4)]},
                    {"status_accepted", true},
                    {"status_completed", k % 3 != 0},
                    {"status_ended", k % 4 == 0},
                    {"assigned_to", k % 2 ? "J. de Vries" : "A. Haddad"},
                    {"duration_minutes", 15 + (k * 7) % 90}});
  }
  return rows;
}

// The water-leakage tree. Ids are texts: companies "1" and "2", buildings "<company><n>", and
// each level below appends a digit. Company 2's building 21 has no towers.
struct LeakageName {
  const char* id;
  const char* name;
};
const std::array<LeakageName, 2> kLeakageValueTypes = {{{"1", "Cold water (m3)"}, {"2", "Hot water (m3)"}}};
const std::array<LeakageName, 2> kLeakageCompanies = {{{"1", "Demo Property Group"}, {"2", "Harbour Holdings"}}};
const std::array<LeakageName, 3> kLeakageBuildings = {
    {{"11", "Harbour View"}, {"12", "Marina Point"}, {"21", "Maas Office"}}};
const std::array<const char*, 2> kLeakageTowers = {"North Tower", "South Tower"};
const std::array<const char*, 2> kLeakageFloors = {"Ground floor", "First floor"};
const std::array<const char*, 2> kLeakageOffices = {"Pantry", "Washrooms"};
// The last digit of a device id picks its report: chart7, chart29, day and night totals, none.
const std::array<const char*, 4> kLeakageDevices = {"Leak sensor 1", "Flow meter 2", "Main meter 3", "Spare sensor 4"};

// Gives an empty text when the key is missing, when its value is not a text, or when body is not
// an object, as find then returns end. The end test must come before the iterator is used.
std::string leakageId(const Json& body, const char* key) {
  const auto it = body.find(key);
  return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The parent is not looked up: any text gets the children, and an empty one, meaning nothing is
// chosen yet, gets none. Parent "11" with the towers gives "111" and "112". The names must stay at
// nine or fewer, because leakageReport reads just the last digit.
template <std::size_t N>
Json leakageChildren(const std::string& parent, const std::array<const char*, N>& names) {
  Json list = Json::array();
  if (parent.empty()) return list;
  for (std::size_t i = 0; i < N; ++i) list.push_back({{"id", parent + std::to_string(i + 1)}, {"name", names[i]}});
  return list;
}

// The filter decides which single list is added and under which key. An unknown or missing filter
// adds none and still answers with status true.
Json leakageOptions(const Json& body) {
  const std::string filter = leakageId(body, "filter_type");
  Json answer{{"status", true}, {"company_dropdown", true}};
  if (filter == "init") {
    Json list = Json::array();
    for (const auto& v : kLeakageValueTypes) list.push_back({{"id", v.id}, {"name", v.name}});
    answer["vlt_value_type_list"] = list;
  } else if (filter == "company") {
    Json list = Json::array();
    for (const auto& c : kLeakageCompanies) list.push_back({{"id", c.id}, {"name", c.name}});
    answer["company_list"] = list;
  } else if (filter == "buildings") {
    const std::string company = leakageId(body, "selected_company");
    Json list = Json::array();
    // A building belongs to a company when its id starts with the company's id, so "1" finds 11
    // and 12. No company id may therefore be the beginning of another one. Without a chosen
    // company the whole list is sent.
    for (const auto& b : kLeakageBuildings)
      if (company.empty() || std::string(b.id).rfind(company, 0) == 0) list.push_back({{"id", b.id}, {"name", b.name}});
    answer["building_list"] = list;
  } else if (filter == "towers") {
    const std::string building = leakageId(body, "selected_building");
    answer["building_tower_list"] = building == "21" ? Json::array() : leakageChildren(building, kLeakageTowers);
  } else if (filter == "floors") {
    answer["building_floor_list"] = leakageChildren(leakageId(body, "selected_building_tower"), kLeakageFloors);
  } else if (filter == "offices") {
    answer["building_office_list"] = leakageChildren(leakageId(body, "selected_building_floor"), kLeakageOffices);
  } else if (filter == "datapoints") {
    answer["device_list"] = leakageChildren(leakageId(body, "selected_building_office"), kLeakageDevices);
  }
  return answer;
}

Json leakageReport(const Json& body) {
  const std::string device = leakageId(body, "device_id");
  // Device "111112" gives kind 2. An empty id gives 0, which ends in the refusal below, as does
  // any last character other than 1, 2 or 3.
  const int kind = device.empty() ? 0 : device.back() - '0';
  // Makes devices differ from each other. std::hash only promises equal results within one run of
  // the program, so the figures may change after a restart or with another library.
  const int salt = int(std::hash<std::string>{}(device) % 97);
  Json rows = Json::array();
  Json answer{{"status", true}, {"y_label", "m3"}, {"basic_widget_group_id", 0}};
  if (kind == 1) {
    const std::array<const char*, 7> days = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Values run from 2.5 to 10.5 around the fixed average of 6. With salt 10, Wednesday (i 2)
    // gives 2.5 + 16 % 9 = 9.5.
    for (std::size_t i = 0; i < days.size(); ++i)
      rows.push_back({{"xaxis_title", days[i]}, {"value", 2.5 + double((salt + i * 3) % 9)}, {"average", 6.0}});
    answer.update({{"basic_widget_id", -1}, {"title", "Usage against the average"}});  // chart7
  } else if (kind == 2 || kind == 3) {
    const std::tm today = operatorToday();
    const int month = today.tm_mon + 1;
    // Covers the first fourteen days of the current month, whatever day it is today. Every month
    // has them, so no length check is needed.
    for (int day = 1; day <= 14; ++day) {
      const std::string date = operatorDate(today.tm_year + 1900, month, day);
      if (kind == 2) rows.push_back({{"date", date}, {"value", 1.0 + double((salt + day * 5) % 11)}});
      else
        rows.push_back({{"date", date},
                        {"day_total", 3.0 + double((salt + day) % 7)},
                        {"night_total", double((salt + day * 2) % 4)}});
    }
    // chart29, or chart1 of day and night totals.
    answer.update(
        {{"basic_widget_id", kind == 2 ? -3 : 21}, {"title", kind == 2 ? "Daily flow" : "Day and night usage"}});
  } else {
    // Builds a new object instead of using answer, so a refusal carries no chart keys.
    return Json{{"status", false}, {"message", "No readings for this data point"}};
  }
  answer["chart_data"] = rows;
  return answer;
}

}  // namespace

// As the handlers keep a reference to context, it must live as long as the routes do.
void registerOperatorRoutes(RouteContext& context) {
  context.get("/operator-contract-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    Json list = Json::array();
    for (const auto& c : kOperatorContracts) list.push_back({{"contracts_id", c.id}, {"contracts_name", c.name}});
    sendJson(response, {{"status", true}, {"contract_list", list}});
  });
  context.get("/operator-report-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const long long contract = operatorParam(request, "contract_id");
    Json list = Json::array();
    // An unknown contract is not an error: it gives an empty list with status true, just like a
    // contract without reports.
    for (const auto& r : kOperatorReports)
      if (r.contract == contract) list.push_back({{"report_id", r.id}, {"report_name", r.name}});
    sendJson(response, {{"status", true}, {"report_list", list}});
  });
  context.get("/operator-report", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const OperatorReport* report =
        findOperatorReport(operatorParam(request, "contract_id"), operatorParam(request, "report_tab_id"));
    // On failure chart_data is a text instead of an array, so a client must look at status before
    // reading it. operatorReportAnswer uses the same shape for a bad month.
    if (!report) return sendJson(response, {{"status", false}, {"chart_data", ""}});
    const std::string yearMonth = request.has_param("year_month") ? request.get_param_value("year_month") : "";
    sendJson(response, operatorReportAnswer(*report, yearMonth));
  });
  context.get("/report-drill-down", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const OperatorReport* report =
        findOperatorReport(operatorParam(request, "contract_id"), operatorParam(request, "report_tab_id"));
    const std::string date = request.has_param("date") ? request.get_param_value("date") : "";
    // Here table_data stays an array even on failure, and the date is echoed exactly as it was
    // received.
    if (!report) return sendJson(response, {{"status", false}, {"date", date}, {"table_data", Json::array()}});
    sendJson(response, {{"status", true},
                        {"date", date},
                        {"report_name", report->name},
                        {"table_data", operatorDayRows(report->id, date)}});
  });
  context.post("/water-leakage-options", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    // The body is parsed only after the bearer check has passed.
    sendJson(response, leakageOptions(bodyJson(request)));
  });
  context.post("/water-leakage-average-comparision-report",
               [&context](const httplib::Request& request, httplib::Response& response) {
                 if (!requireBearer(context, request, response)) return;
                 sendJson(response, leakageReport(bodyJson(request)));
               });
}

}  // namespace standin
