/*
 * Serves five GET lists from which a client can build its navigation: the local users, the module
 * privileges, the modules, their sections and the pages in those sections. The user list is read
 * from the context's data under its mutex, while the other four are built from constant tables.
 * Those tables are tied together by ids: a page names its section and module, a section names its
 * module, and a privilege row names a module and its page ids. An id changed in one table
 * therefore has to be changed in the others. Each route calls requireBearer first and builds its
 * list only if that succeeds.
 */
#include "route_context.h"

#include <nlohmann/json.hpp>
#include "routes.h"

namespace standin {

namespace {

// The local users of the demo organisation, as the sign-in matches them by e-mail.
Json userLogins(const DemoData& data) {
  // Reads the shared data, so the caller must hold the context's mutex. The rows keep their own
  // copies of the texts and stay valid after the lock is released.
  Json list = Json::array();
  for (const DemoUser& user : data.users)
    list.push_back({{"user_login_id", user.userLoginId}, {"email", user.email}, {"user_id", user.userId}});
  return list;
}

// The demo user's module privileges: page ids that each module may open, as texts. Module 21 has
// no row (its tile is locked), module 30 is locked by its status, module 40 is for the web only.
Json privileges(int userId) {
  Json list = Json::array();
  // Any other user gets an empty array rather than an error, here and in containers and groups.
  if (userId != kDemoUser) return list;
  // Braces around a single text, as in Json{"144"}, still make an array of one element, so each
  // row's pages have the same shape.
  const std::vector<std::pair<int, Json>> rows = {
      {1, Json{"574", "542", "543", "544", "552", "553"}},
      {12, Json{"546", "573", "534", "556", "557"}},
      {9, Json{"144"}},
      {17, Json{"445"}},
      {18, Json{"560", "554", "555"}},
      {30, Json::array()},
      {40, Json{"900"}},
  };
  // Incremented before use, so the first row is numbered 5001 and the seventh 5007.
  int row = 5000;
  // The page list is sent as a text that itself contains JSON: module 9 gets the text ["144"] and
  // module 30 the text []. A client has to parse app_privileges a second time.
  for (const auto& [module, pages] : rows)
    list.push_back({{"user_module_privilege", ++row},
                    {"user_id", userId},
                    {"module_id", module},
                    {"tab_privileges", "[]"},
                    {"app_privileges", pages.dump()}});
  return list;
}

// Unlike the other tables, this one goes to every signed-in user, with userId merely written into
// the rows. A user other than the demo user thus sees the modules but gets no privileges, sections
// or pages for them.
Json homeModules(int userId) {
  struct Module {
    int id;
    const char* name;
    const char* image;
    int status;
    int sortOrder;
    int mobileAccess;
    const char* description;
  };
  // The rows stand in id order, not display order: module 9 precedes 12 here but has sort order 3
  // against 2. Status 0 is the normal case and 1 marks the disabled module.
  static const Module modules[] = {
      {1, "Dashboards", "/images/modules/dashboard.png", 0, 1, 1, "Energy and water use at a glance"},
      {9, "Tickets", "/images/modules/tickets.png", 0, 3, 1, "Maintenance tickets"},
      {12, "Locations", "/images/modules/locations.png", 0, 2, 1, "Buildings, towers, floors and rooms"},
      {17, "Operator Reports", "/images/modules/operator_reports.png", 0, 4, 1, "Reports of the operators"},
      {18, "Advanced Reporting", "/images/modules/advanced_reporting.png", 0, 5, 1, "Water-leakage reporting"},
      {21, "Energy Management", "/images/modules/energy.png", 0, 6, 1, "Not licensed for this user"},
      {30, "Building Automation", "/images/modules/energy.png", 1, 7, 1, "Disabled by the organisation"},
      {40, "Web Console", "/images/modules/dashboard.png", 0, 8, 0, "Web only"},
  };
  Json list = Json::array();
  for (const Module& m : modules)
    list.push_back({{"id", m.id},
                    {"name", m.name},
                    {"image", m.image},
                    {"status", m.status},
                    {"gallery_id", 0},
                    {"sort_order", m.sortOrder},
                    {"description", m.description},
                    {"user_id", userId},
                    {"is_selected", false},
                    {"is_favourite", false},
                    {"mobile_access", m.mobileAccess}});
  return list;
}

// Sections of the demo user's modules; 200 is hidden by the server ("show" 0).
Json containers(int userId) {
  // The module field must be an id from homeModules, and id is what a page in groups gives as its
  // container.
  struct Section {
    int id;
    int module;
    const char* title;
    int order;
    int show;
  };
  static const Section sections[] = {
      {153, 1, "Dashboards", 1, 1},        {142, 1, "On Demand Dashboards", 2, 1}, {145, 1, "Dashboard Reports", 3, 1},
      {140, 12, "Energy Usage", 4, 1},     {147, 12, "Location Reports", 5, 1},    {44, 9, "Tickets", 6, 1},
      {117, 17, "Operator Reports", 7, 1}, {141, 18, "Water Leakage", 8, 1},       {146, 18, "Advanced Reports", 9, 1},
      {200, 12, "Archive", 10, 0},
  };
  Json list = Json::array();
  if (userId != kDemoUser) return list;
  // Hidden sections are sent as well, so the client has to act on "show" itself.
  for (const Section& s : sections)
    list.push_back({{"show", s.show},
                    {"order", s.order},
                    {"title", s.title},
                    {"module_id", s.module},
                    {"web_access", 1},
                    {"container_id", s.id},
                    {"mobile_access", 1},
                    {"tablet_access", 1},
                    {"is_selected", false},
                    {"is_favourite", false},
                    {"user_id", userId}});
  return list;
}

// Pages of those sections, some favourites, the on-demand lists with their counts; 901 is hidden
// by the server ("show" 0).
Json groups(int userId) {
  // Container and module are both stored, so they must agree: page 574 lies in section 153, which
  // belongs to module 1, and the privilege row of module 1 lists "574".
  struct Page {
    int id;
    int container;
    int module;
    const char* title;
    int order;
    bool favourite;
    int count;
    int show;
  };
  static const Page pages[] = {
      {574, 153, 1, "Dashboard", 1, true, 0, 1},           {542, 142, 1, "Slide", 2, false, 3, 1},
      {543, 142, 1, "Dashboard", 3, false, 5, 1},          {544, 142, 1, "Frame", 4, false, 0, 1},
      {552, 145, 1, "On Demand", 5, false, 0, 1},          {553, 145, 1, "Scheduled", 6, false, 0, 1},
      {546, 140, 12, "Annual Power Usage", 7, true, 0, 1}, {573, 140, 12, "Monthly Power Usage", 8, false, 0, 1},
      {534, 140, 12, "Building Map", 9, false, 0, 1},      {556, 147, 12, "On Demand", 10, false, 0, 1},
      {557, 147, 12, "Scheduled", 11, false, 0, 1},        {144, 44, 9, "Ticket List", 12, false, 0, 1},
      {445, 117, 17, "Operator Report", 13, true, 0, 1},   {560, 141, 18, "Water Leakage", 14, false, 0, 1},
      {554, 146, 18, "On Demand", 15, false, 0, 1},        {555, 146, 18, "Scheduled", 16, false, 0, 1},
      {901, 140, 12, "Retired Report", 17, false, 0, 0},
  };
  Json list = Json::array();
  if (userId != kDemoUser) return list;
  // The html_id is derived from the page id, so page 574 gets "tab-574". Hidden pages are sent
  // along with the rest.
  for (const Page& p : pages)
    list.push_back({{"show", p.show},
                    {"order", p.order},
                    {"title", p.title},
                    {"html_id", "tab-" + std::to_string(p.id)},
                    {"group_id", p.id},
                    {"module_id", p.module},
                    {"html_class", "view-tab"},
                    {"web_access", 1},
                    {"container_id", p.container},
                    {"mobile_access", 1},
                    {"tablet_access", 1},
                    {"software_comp_type", 0},
                    {"is_selected", false},
                    {"is_favourite", p.favourite},
                    {"user_id", userId},
                    {"count", p.count}});
  return list;
}

}  // namespace

// The handlers hold context by reference and run later, so it must outlive the routes.
void registerModuleRoutes(RouteContext& context) {
  context.get("/user-login", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    // Declared outside the inner block so that the lock covers only the reading of the shared data
    // and is released before the answer is written.
    Json list;
    {
      std::lock_guard lock(context.mutex());
      list = userLogins(context.data());
    }
    sendJson(response, list);
  });
  context.get("/user-module-privilege", [&context](const httplib::Request& request, httplib::Response& response) {
    // The value that requireBearer yields is the user id that selects the rows. When it yields
    // nothing, the handler adds nothing to the response. No lock is taken, as the rows come from
    // constants.
    if (const auto user = requireBearer(context, request, response)) sendJson(response, privileges(*user));
  });
  context.get("/home-modules", [&context](const httplib::Request& request, httplib::Response& response) {
    if (const auto user = requireBearer(context, request, response)) sendJson(response, homeModules(*user));
  });
  context.get("/reservation-view-tab-container",
              [&context](const httplib::Request& request, httplib::Response& response) {
                if (const auto user = requireBearer(context, request, response)) sendJson(response, containers(*user));
              });
  context.get("/reservation-view-tab-group", [&context](const httplib::Request& request, httplib::Response& response) {
    if (const auto user = requireBearer(context, request, response)) sendJson(response, groups(*user));
  });
}

}  // namespace standin
