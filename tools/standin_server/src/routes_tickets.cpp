/*
 * Serves maintenance tickets from an in-memory store that is filled with demo rows at
 * registration. The handlers that read or change tickets share the store through a shared_ptr and
 * hold the context's mutex while they use it; they check the bearer and parse the query or body
 * before they lock. Status updates, cancelling and closing go through one method that changes the
 * ticket and adds a history entry together, while an edit writes the ticket's fields directly.
 * Nothing is written to disk, so a restart brings the demo rows back.
 */
#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets.h"
#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// Takes three bytes at a time as one 24-bit number and writes it as four 6-bit characters, with
// "=" for what a short last group lacks. "M" gives "TQ==", "Ma" gives "TWE=" and "Man" gives
// "TWFu"; empty input gives an empty string.
std::string ticketBase64(std::string_view bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    unsigned value = (unsigned char)bytes[i] << 16;
    if (i + 1 < bytes.size()) value |= (unsigned char)bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) value |= (unsigned char)bytes[i + 2];
    out += kAlphabet[(value >> 18) & 63];
    out += kAlphabet[(value >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(value >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[value & 63] : '=';
  }
  return out;
}

Json namedList(const std::vector<std::pair<int, const char*>>& items) {
  Json list = Json::array();
  for (const auto& [id, name] : items) list.push_back({{"id", id}, {"name", name}});
  return list;
}

// These ids also stand as bare numbers in the code below: demo tickets use 3 as the cap for
// earlier actions, and cancel and close write 7 and 6 and treat 6 and above as ended. A new status
// with a higher id would count as ended too.
const std::vector<std::pair<int, const char*>> kTicketStatuses = {
    {1, "Open"}, {2, "Assigned"}, {3, "In Progress"}, {4, "On Hold"}, {5, "Resolved"}, {6, "Closed"}, {7, "Cancelled"}};
const std::vector<std::pair<int, const char*>> kTicketActions = {
    {1, "Inspection"}, {2, "Repair"}, {3, "Replacement"}, {4, "Cleaning"}, {5, "Calibration"}};
const std::vector<std::pair<int, const char*>> kTicketTimeTypes = {{1, "Minutes"}, {2, "Hours"}, {3, "Days"}};
// Four entries here and in the purposes below match the % 4 in demoTickets, as the five actions
// above match its % 5; with fewer, some demo tickets would get an empty name.
const std::vector<std::pair<int, const char*>> kTicketPriorities = {
    {1, "Low"}, {2, "Medium"}, {3, "High"}, {4, "Urgent"}};
const std::vector<std::pair<int, const char*>> kTicketPurposes = {
    {1, "Preventive maintenance"}, {2, "Repair"}, {3, "Inspection"}, {4, "Tenant complaint"}};
// Device types by id; a ticket's "device_type_id" and a datapoint's type.
const std::vector<std::pair<int, const char*>> kDeviceTypes = {{1, "Fire Detector"},     {2, "Occupancy Sensor"},
                                                               {3, "Controller"},        {4, "Energy Meter"},
                                                               {5, "Push Button"},       {6, "Presence Detector"},
                                                               {7, "Room Control Unit"}, {8, "Water Treatment"},
                                                               {9, "Generic Sensor"},    {10, "Camera"},
                                                               {11, "Display Panel"},    {12, "Server"},
                                                               {13, "Lighting"},         {14, "Door"},
                                                               {15, "Access Lock"},      {16, "Meter Report"},
                                                               {17, "Microphone"},       {18, "Speaker"},
                                                               {19, "Gateway"}};
const std::vector<std::pair<int, const char*>> kWorkflows = {{1, "Standard"}, {2, "Urgent repair"}};

// A linear search that returns an empty string, not null, for an unknown id. Callers can therefore
// store the result directly, or test its first character to learn whether the id exists.
const char* nameOf(const std::vector<std::pair<int, const char*>>& items, long long id) {
  for (const auto& [itemId, name] : items)
    if (itemId == id) return name;
  return "";
}

// One line of demo data, turned into a ticket and its history by demoTickets. The row's position
// matters: it sets the ticket's id, dates, purpose and priority.
struct DemoTicketRow {
  const char* subject;
  const char* description;
  int deviceType;
  const char* device;
  int status;
  // How many history entries are made; 0 sets the status without any history.
  int actions;
};
// 30 tickets over every status and device types 0 to 19; the oldest first.
const std::vector<DemoTicketRow> kDemoTicketRows = {
    {"Smoke detector fault in stairwell B", "Detector reports a fault after the weekly test.", 1, "Detector B-3", 1, 0},
    {"Meeting room shows occupied when empty", "Occupancy stays on all evening.", 2, "Room 4.12 sensor", 2, 1},
    {"Heating controller setpoint drifts", "Setpoint returns to 24 °C overnight.", 3, "Controller AHU-1", 3, 2},
    {"Chiller 2 uses more than expected", "Usage 61% above the weekly mean.", 4, "Chiller 2", 3, 3},
    {"Call button in lobby does not respond", "Pressed twice, no signal at the desk.", 5, "Lobby button", 4, 1},
    {"Presence detector misses people", "Lights switch off during meetings.", 6, "Detector 2.07", 5, 2},
    {"Room unit display is blank", "No readings on the panel.", 7, "RCU 3.02", 6, 4},
    {"Water softener salt low", "Alarm on the treatment unit.", 8, "Softener 1", 7, 1},
    {"Generic sensor reports zero", "The value has been 0 since Monday.", 9, "Sensor G-17", 1, 0},
    {"Camera at loading bay out of focus", "Images blur after the storm.", 10, "Camera LB-1", 2, 12},
    {"Lobby display panel flickers", "Flickers every few seconds.", 11, "Panel L-1", 3, 1},
    {"Server room temperature alarm", "Rack inlet above 27 °C.", 12, "Rack 2", 4, 2},
    {"Corridor lights stay on at night", "Schedule seems ignored.", 13, "Lighting zone 5", 5, 3},
    {"Fire door does not close", "Door holder keeps it open.", 14, "Door F-12", 6, 2},
    {"Access lock battery low", "Warning on the access system.", 15, "Lock 1.04", 7, 0},
    {"Monthly meter report missing", "The report for April was not generated.", 16, "Meter report", 1, 0},
    {"Conference microphone crackles", "Noise on channel 2.", 17, "Mic C-2", 2, 1},
    {"Speaker volume too low in hall", "Announcements are hard to hear.", 18, "Speaker H-4", 3, 2},
    {"Gateway lost connection", "BACnet gateway offline twice this week.", 19, "Gateway 1", 4, 1},
    {"Unassigned noise complaint", "Tenant reports humming at night.", 0, "Unknown", 1, 0},
    {"Water Meter 7 night flow", "Night use of 10.5 m3 exceeds the limit.", 4, "Water Meter 7", 2, 1},
    {"Room temperature above 26 °C", "Meeting room 4.12 reached 27.1 °C.", 4, "Sensor 4.12", 3, 2},
    {"Compressor cycling too often", "42 starts in the last hour.", 4, "Compressor 1", 1, 0},
    {"Sprinkler pressure low", "Pressure gauge below range.", 1, "Sprinkler riser 2", 5, 1},
    {"Blind motor stuck", "East facade blinds do not move.", 3, "Blind controller E", 6, 3},
    {"Leak under kitchen sink", "Water on the floor of the 3rd floor kitchen.", 8, "Kitchen 3", 1, 0},
    {"Badge reader rejects valid cards", "Several staff cannot enter.", 15, "Reader main entrance", 2, 1},
    {"Emergency light test failed", "Two fittings did not light.", 13, "Emergency lights B", 3, 1},
    {"Camera recording gaps", "Recordings missing between 2 and 3 am.", 10, "Camera P-2", 4, 2},
    {"Replace filter in air handling unit", "Filter pressure drop above limit.", 3, "AHU-2", 1, 0},
};

// The datapoints of a type. Type 4 holds the demo alerts' datapoints; every type also lists each device its demo
// tickets name, so an edit of such a ticket finds its own device.
std::vector<std::pair<long long, std::string>> datapointsOf(long long type) {
  std::vector<std::pair<long long, std::string>> list;
  if (type == 4) {
    list = {{4001, "Chiller 2"}, {4002, "Water Meter 7"}, {4003, "Sensor 4.12"}, {4004, "Compressor 1"}};
  } else {
    const char* typeName = nameOf(kDeviceTypes, type);
    // An unknown type ends here, before type is multiplied below, so a very large id from a query
    // cannot overflow. Type 0 has no name and ends here too.
    if (!*typeName) return {};
    for (int n = 1; n <= 3; ++n) list.push_back({type * 1000 + n, std::string(typeName) + " " + std::to_string(n)});
  }
  // Devices named by demo rows are numbered from 101 upwards within the type, clear of the ids
  // above. For type 1, "Detector B-3" becomes 1101 and "Sprinkler riser 2" 1102. The ids follow
  // row order, so a row inserted earlier can shift them.
  long long next = type * 1000 + 100;
  for (const DemoTicketRow& row : kDemoTicketRows) {
    // Compares names, so a device that several rows share appears once, and the four devices of
    // type 4 keep their fixed ids.
    const bool listed =
        std::any_of(list.begin(), list.end(), [&](const auto& point) { return point.second == row.device; });
    if (row.deviceType == type && !listed) list.push_back({++next, row.device});
  }
  return list;
}

// Year and month are fixed and no clock is read, so equal arguments give equal text on every run.
// Day, hour and minute are padded to two digits but not range-checked; callers keep them valid.
std::string stamp(int day, int hour, int minute) {
  char text[32];
  std::snprintf(text, sizeof text, "2024-05-%02d %02d:%02d:00", day, hour, minute);
  return text;
}

// The shared state behind the ticket routes. It has no lock of its own: handlers must hold the
// context's mutex for as long as they use it or a pointer into it.
struct TicketStore {
  std::vector<Json> tickets;                       // newest first
  std::map<long long, std::vector<Json>> history;  // by ticket, oldest first
  std::vector<Json> gallery;
  long long nextHistoryId = 90001;
  long long nextGalleryId = 8001;

  // Returns a pointer into the vector, or null when no ticket has the id. An insert into tickets
  // makes the pointer invalid, so look up again after adding one.
  Json* find(long long id) {
    for (Json& ticket : tickets)
      if (ticket["record_id"].get<long long>() == id) return &ticket;
    return nullptr;
  }

  // Updates the ticket and appends the matching history entry, so the two stay in step. The ticket
  // must already hold record_id and a numeric text in action_count; it need not be in tickets yet,
  // which lets demoTickets call this before the insert. An unknown action or time type id is
  // recorded with an empty name.
  void record(Json& ticket, int statusId, int actionId, const std::string& comment, const std::string& time,
              int timeTypeId, const std::string& when) {
    ticket["ticket_status_id"] = statusId;
    ticket["ticket_status"] = nameOf(kTicketStatuses, statusId);
    ticket["last_action_name"] = nameOf(kTicketActions, actionId);
    ticket["action_count"] = std::to_string(std::stoi(ticket["action_count"].get<std::string>()) + 1);
    const long long id = ticket["record_id"].get<long long>();
    history[id].push_back({{"id", nextHistoryId++},
                           {"record_id", id},
                           {"status", nameOf(kTicketStatuses, statusId)},
                           {"action", nameOf(kTicketActions, actionId)},
                           {"comment", comment},
                           {"time", time},
                           {"time_type", nameOf(kTicketTimeTypes, timeTypeId)},
                           {"action_by", "Dana Demo"},
                           {"created_date", when}});
  }

  // Does not check that the ticket exists, so callers pass an id they know. The subject is a copy,
  // and later edits of the ticket do not change it here. An empty image is allowed and marks an
  // entry without a picture.
  void addImage(long long ticketId, const std::string& subject, const std::string& base64, const std::string& when) {
    gallery.push_back({{"asset_gallery_id", nextGalleryId++},
                       {"ticket_id", ticketId},
                       {"subject", subject},
                       {"description", "Photo taken on site"},
                       {"image", base64},
                       {"created_by", "Dana Demo"},
                       {"created_date", when}});
  }
};

// Builds an open ticket without actions. Demo rows and newly created tickets both start from it,
// so a field added here appears in both; for a new ticket the edit handler then overwrites the
// fields the user filled in.
Json demoTicket(long long id, const char* subject, const char* description, int deviceType, const char* device,
                int purpose, int priority, const std::string& created) {
  // The id of the device the ticket names; a ticket without one has none.
  Json datapoint;
  for (const auto& [pointId, name] : datapointsOf(deviceType))
    if (name == device) datapoint = pointId;
  return {{"record_id", id},
          {"ticket_status_id", 1},
          {"ticket_status", "Open"},
          {"action_count", "0"},
          {"last_action_name", ""},
          {"subject", subject},
          {"ticket_purpose_id", purpose},
          {"ticket_purpose", nameOf(kTicketPurposes, purpose)},
          {"ticket_priority_id", priority},
          {"ticket_priority", nameOf(kTicketPriorities, priority)},
          {"description", description},
          {"device_type_id", deviceType},
          {"device_type", deviceType == 0 ? "Unassigned" : nameOf(kDeviceTypes, deviceType)},
          {"device_name", device},
          {"datapoint_id", datapoint},
          {"sensor_number", 0},
          {"latitude", 53.5461},
          {"longitude", 9.9661},
          {"altitude", 12},
          {"workflow_name", "Standard"},
          {"workflow_id", 1},
          {"assigned_user", "Dana Demo"},
          {"contract_name", "Harbour View Facility Services"},
          {"creation_from", "Mobile app"},
          {"creation_date", created},
          {"time_since_creation", "recently"},
          {"delete_status", 0}};
}

// Fills a new store before any handler can see it, so no lock is taken. Values derive from the
// row's position: index 3 becomes ticket 104, created on day 4 at 11:21 with purpose 1 + 3 % 4 = 4
// and priority 1 + 9 % 4 = 2.
std::shared_ptr<TicketStore> demoTickets() {
  auto store = std::make_shared<TicketStore>();
  long long id = 100;
  int index = 0;
  for (const DemoTicketRow& row : kDemoTicketRows) {
    const int day = 1 + index % 28;
    Json ticket = demoTicket(++id, row.subject, row.description, row.deviceType, row.device, 1 + index % 4,
                             1 + (index * 3) % 4, stamp(day, 8 + index % 9, (index * 7) % 60));
    // Earlier actions are capped at status 3 and only the last one sets the row's final status.
    // The row with index 6 has status 6 and four actions: its history shows "In Progress" three
    // times and then "Closed", with times of 15, 30, 45 and 60 minutes.
    for (int a = 0; a < row.actions; ++a)
      store->record(ticket, a + 1 == row.actions ? row.status : std::min(row.status, 3), 1 + (index + a) % 5,
                    "Checked on site", std::to_string(15 * (a + 1)), 1, stamp(day, 10 + a % 8, a % 60));
    // Without actions record() never ran, so the ticket still has the Open status from demoTicket
    // and needs the row's status set here, with no history entry and the count left at "0".
    if (row.actions == 0) {
      ticket["ticket_status_id"] = row.status;
      ticket["ticket_status"] = nameOf(kTicketStatuses, row.status);
    }
    store->tickets.insert(store->tickets.begin(), ticket);
    ++index;
  }
  // A few pictures for the first tickets, and one entry without an image.
  const auto picture = [](const char* name) { return ticketBase64(assets::find(name).value_or(std::string_view())); };
  // The ids are literals that depend on row order: 104 is the fourth row and 112 the twelfth.
  // Moving rows would attach these pictures to other tickets.
  store->addImage(104, "Chiller 2 uses more than expected", picture("ticket_pump_room.jpg"), stamp(4, 9, 30));
  store->addImage(104, "Chiller 2 uses more than expected", picture("ticket_panel.jpg"), stamp(4, 9, 32));
  store->addImage(104, "Chiller 2 uses more than expected", "", stamp(4, 9, 40));
  store->addImage(112, "Server room temperature alarm", picture("ticket_warning.jpg"), stamp(12, 11, 5));
  store->addImage(101, "Smoke detector fault in stairwell B", picture("ticket_panel.jpg"), stamp(1, 8, 15));
  return store;
}

// A non-negative integer query value: nothing when absent, false when malformed.
std::optional<std::optional<long long>> ticketQuery(const httplib::Request& request, const char* key) {
  // Absent is an outer optional that is set with an empty one inside; malformed is an empty outer
  // one. Callers must test the outer first. A key with no value, as in "per_page=", counts as
  // malformed.
  if (!request.has_param(key)) return std::optional<long long>();
  const std::string text = request.get_param_value(key);
  // Eighteen digits always fit in a long long, so stoll cannot throw below. A sign or a decimal
  // point fails the digit test.
  if (text.empty() || text.size() > 18 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  return std::optional<long long>(std::stoll(text));
}

enum class Kind { integer, text };

// The body, when it is an object holding every key with its type.
std::optional<Json> ticketBody(const httplib::Request& request, const std::vector<std::pair<const char*, Kind>>& keys) {
  Json body = bodyJson(request);
  if (!body.is_object()) return std::nullopt;
  for (const auto& [key, kind] : keys) {
    const auto it = body.find(key);
    // A number in quotes is not an integer here, and 3.0 is not one either, as the parser keeps it
    // as a float. Keys that are not listed are ignored.
    if (it == body.end() || (kind == Kind::integer ? !it->is_number_integer() : !it->is_string())) return std::nullopt;
  }
  return body;
}

// Builds the text from the same key list that ticketBody checks, so the message cannot drift from
// the check. The image keys give "ticket_id (integer), image (text)".
std::string typesMessage(const std::vector<std::pair<const char*, Kind>>& keys) {
  std::string text;
  for (const auto& [key, kind] : keys)
    text += std::string(text.empty() ? "" : ", ") + key + (kind == Kind::integer ? " (integer)" : " (text)");
  return "These fields are required with their types: " + text + ".";
}

// At most nine digits, and 999999999 fits in an int, so std::stoi on an accepted text cannot
// throw. Empty text, signs and decimals such as "1.5" are refused.
bool decimalText(const std::string& text) {
  return !text.empty() && text.size() < 10 &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// What a ticket form offers: actions, statuses, types, and the data points of a type.
void registerTicketOptionRoutes(RouteContext& context) {
  context.get("/get-ticket-actions", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    sendJson(response, Json{{"ticket_action", namedList(kTicketActions)},
                            {"ticket_status", namedList(kTicketStatuses)},
                            {"ticket_time_type", namedList(kTicketTimeTypes)},
                            {"ticket_priority", namedList(kTicketPriorities)},
                            {"ticket_purpose", namedList(kTicketPurposes)},
                            {"datapoint_type", namedList(kDeviceTypes)},
                            {"workflows", namedList(kWorkflows)}});
  });

  context.get("/datapoint-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const auto type = ticketQuery(request, "t_datapoint_type");
    // The type is required, so an absent value is refused like a malformed one. An unknown type is
    // not an error and gives an empty list.
    if (!type || !*type) {
      sendError(response, 422, "t_datapoint_type must be a number.");
      return;
    }
    Json list = Json::array();
    for (const auto& [id, name] : datapointsOf(**type)) list.push_back({{"id", id}, {"name", name}});
    sendJson(response, list);
  });
}

void registerTicketReadRoutes(RouteContext& context, const std::shared_ptr<TicketStore>& store) {
  // The list ("per_page"), or one ticket ("record_id").
  context.get("/ticket/list", [&context, store](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const auto perPage = ticketQuery(request, "per_page");
    const auto recordId = ticketQuery(request, "record_id");
    if (!perPage || !recordId) {
      sendError(response, 422, "per_page and record_id must be numbers.");
      return;
    }
    std::lock_guard lock(context.mutex());
    // record_id wins over per_page. The test is for presence, so record_id=0 is a lookup that ends
    // in 404 and not a request for the list.
    if (*recordId) {
      if (const Json* ticket = store->find(**recordId)) {
        sendJson(response, Json{{"status", true}, {"data", *ticket}});
        return;
      }
      sendError(response, 404, "Ticket not found.");
      return;
    }
    Json data = Json::array();
    for (const Json& ticket : store->tickets) {
      // Tested before the ticket is added, so per_page=0 gives an empty list. Without per_page the
      // newest 15 are sent: at the start, tickets 130 down to 116.
      if (perPage->value_or(15) <= (long long)data.size()) break;
      data.push_back(ticket);
    }
    sendJson(response, Json{{"status", true}, {"data", data}});
  });

  context.get("/ticket-gallery", [&context, store](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const auto id = ticketQuery(request, "id");
    if (!id || !*id) {
      sendError(response, 422, "id must be a number.");
      return;
    }
    std::lock_guard lock(context.mutex());
    Json list = Json::array();
    for (const Json& entry : store->gallery)
      if (entry["ticket_id"].get<long long>() == **id) list.push_back(entry);
    sendJson(response, list);
  });

  context.get("/ticket-history", [&context, store](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const auto id = ticketQuery(request, "ticket_id");
    if (!id || !*id) {
      sendError(response, 422, "ticket_id must be a number.");
      return;
    }
    std::lock_guard lock(context.mutex());
    Json list = Json::array();
    // operator[] gives an empty list for a ticket without history, and adds that entry to the map.
    // This read can therefore change the store and needs the lock for that too.
    for (const Json& entry : store->history[**id]) list.push_back(entry);
    sendJson(response, list);
  });

  context.get(
      "/load-full-ticket-image", [&context, store](const httplib::Request& request, httplib::Response& response) {
        if (!requireBearer(context, request, response)) return;
        const auto id = ticketQuery(request, "asset_gallery_id");
        if (!id || !*id) {
          sendError(response, 422, "asset_gallery_id must be a number.");
          return;
        }
        std::lock_guard lock(context.mutex());
        for (const Json& entry : store->gallery)
          if (entry["asset_gallery_id"].get<long long>() == **id) {
            // An entry can exist without a picture, as 8003 does among the demo entries; status is
            // then false although the subject is sent.
            const std::string image = entry["image"].get<std::string>();
            sendJson(response, Json{{"status", !image.empty()}, {"subject", entry["subject"]}, {"image", image}});
            return;
          }
        sendJson(response, Json{{"status", false}, {"subject", ""}, {"image", ""}});
      });
}

// A ticket's status, and a new or edited ticket.
void registerTicketEditRoutes(RouteContext& context, const std::shared_ptr<TicketStore>& store) {
  const std::vector<std::pair<const char*, Kind>> statusKeys = {
      {"id", Kind::integer},   {"ticket_status", Kind::integer}, {"ticket_action", Kind::integer},
      {"comment", Kind::text}, {"ticket_time", Kind::text},      {"ticket_time_type", Kind::integer}};
  context.post("/update-ticket-status", [&context, store, statusKeys](const httplib::Request& request,
                                                                      httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    const auto body = ticketBody(request, statusKeys);
    if (!body || !decimalText((*body)["ticket_time"].get<std::string>())) {
      sendError(response, 422, typesMessage(statusKeys));
      return;
    }
    std::lock_guard lock(context.mutex());
    Json* ticket = store->find((*body)["id"].get<long long>());
    const int status = (*body)["ticket_status"].get<int>();
    // An unknown status gets the same answer as an unknown ticket, and neither leaves a trace in
    // the store.
    if (!ticket || !*nameOf(kTicketStatuses, status)) {
      sendError(response, 200, "Ticket not found.");
      return;
    }
    store->record(*ticket, status, (*body)["ticket_action"].get<int>(), (*body)["comment"].get<std::string>(),
                  (*body)["ticket_time"].get<std::string>(), (*body)["ticket_time_type"].get<int>(), stamp(20, 12, 0));
    sendJson(response, Json{{"status", true}, {"message", "Ticket status updated successfully."}});
  });

  const std::vector<std::pair<const char*, Kind>> addKeys = {{"id", Kind::integer},
                                                             {"subject", Kind::text},
                                                             {"description", Kind::text},
                                                             {"ticket_purpose_id", Kind::text},
                                                             {"ticket_priority_id", Kind::text},
                                                             {"t_datapoint_type", Kind::integer},
                                                             {"datapoint_id", Kind::integer},
                                                             {"sensor_number", Kind::integer}};
  context.post(
      "/add-edit-ticket", [&context, store, addKeys](const httplib::Request& request, httplib::Response& response) {
        if (!requireBearer(context, request, response)) return;
        const auto body = ticketBody(request, addKeys);
        if (!body || !decimalText((*body)["ticket_purpose_id"].get<std::string>()) ||
            !decimalText((*body)["ticket_priority_id"].get<std::string>())) {
          sendError(response, 422, typesMessage(addKeys));
          return;
        }
        const Json& b = *body;
        std::lock_guard lock(context.mutex());
        const long long id = b["id"].get<long long>();
        // Id 0 asks for a new ticket; another id must name an existing one.
        Json* ticket = id == 0 ? nullptr : store->find(id);
        if (id != 0 && !ticket) {
          sendError(response, 200, "Ticket not found.");
          return;
        }
        if (!ticket) {
          // The new id is one above the highest in the store, so the first ticket created after
          // the demo rows is 131.
          long long next = 0;
          for (const Json& each : store->tickets) next = std::max(next, each["record_id"].get<long long>());
          // Inserting at the front keeps the newest first. The pointer is taken afterwards because
          // the insert moves the elements.
          store->tickets.insert(store->tickets.begin(), demoTicket(next + 1, "", "", 0, "", 1, 1, stamp(20, 12, 0)));
          ticket = &store->tickets.front();
        }
        const int purpose = std::stoi(b["ticket_purpose_id"].get<std::string>());
        const int priority = std::stoi(b["ticket_priority_id"].get<std::string>());
        const long long type = b["t_datapoint_type"].get<long long>();
        // The name comes from the server's own list, not from the client. A datapoint that is not
        // in the type's list leaves the name empty, and the edit still goes through.
        std::string device;
        for (const auto& [pointId, name] : datapointsOf(type))
          if (pointId == b["datapoint_id"].get<long long>()) device = name;
        (*ticket)["subject"] = b["subject"];
        (*ticket)["description"] = b["description"];
        (*ticket)["ticket_purpose_id"] = purpose;
        (*ticket)["ticket_purpose"] = nameOf(kTicketPurposes, purpose);
        (*ticket)["ticket_priority_id"] = priority;
        (*ticket)["ticket_priority"] = nameOf(kTicketPriorities, priority);
        (*ticket)["device_type_id"] = type;
        (*ticket)["device_type"] = type == 0 ? "Unassigned" : nameOf(kDeviceTypes, type);
        (*ticket)["datapoint_id"] = b["datapoint_id"];
        (*ticket)["device_name"] = device;
        sendJson(response, Json{{"status", true},
                                {"message", id == 0 ? "Ticket created successfully." : "Ticket updated successfully."},
                                {"record_id", (*ticket)["record_id"]}});
      });
}

// A picture added to a ticket's gallery; a ticket cancelled or closed.
void registerTicketGalleryAndEndRoutes(RouteContext& context, const std::shared_ptr<TicketStore>& store) {
  const std::vector<std::pair<const char*, Kind>> imageKeys = {{"ticket_id", Kind::integer}, {"image", Kind::text}};
  context.post("/add-edit-asset-gallery",
               [&context, store, imageKeys](const httplib::Request& request, httplib::Response& response) {
                 if (!requireBearer(context, request, response)) return;
                 const auto body = ticketBody(request, imageKeys);
                 static const std::string kPrefix = "data:image/jpeg;base64,";
                 // rfind with position 0 can match only at the start, which makes this a prefix
                 // test.
                 if (!body || (*body)["image"].get<std::string>().rfind(kPrefix, 0) != 0) {
                   sendError(response, 422, typesMessage(imageKeys) + " The image is a JPEG data URL.");
                   return;
                 }
                 std::lock_guard lock(context.mutex());
                 const Json* ticket = store->find((*body)["ticket_id"].get<long long>());
                 if (!ticket) {
                   sendError(response, 200, "Ticket not found.");
                   return;
                 }
                 // The prefix is cut off, so uploads are stored as bare base64 like the demo
                 // pictures. The subject is copied from the ticket at this moment.
                 store->addImage((*ticket)["record_id"].get<long long>(), (*ticket)["subject"].get<std::string>(),
                                 (*body)["image"].get<std::string>().substr(kPrefix.size()), stamp(20, 12, 0));
                 sendJson(response, Json{{"status", true}, {"message", "Image uploaded successfully."}});
               });

  // Cancel (status 7) and close (status 6).
  const std::vector<std::pair<const char*, Kind>> endKeys = {
      {"ticket_id", Kind::integer}, {"workflow_id", Kind::integer}, {"comment", Kind::text}};
  for (const auto& [path, status, done] : {std::tuple{"/cancel-ticket", 7, "Ticket cancelled successfully."},
                                           std::tuple{"/close-ticket", 6, "Ticket closed successfully."}}) {
    // The init-captures copy the loop's values, because the bindings are gone when a request
    // arrives.
    context.post(path, [&context, store, endKeys, status = status, done = done](const httplib::Request& request,
                                                                                httplib::Response& response) {
      if (!requireBearer(context, request, response)) return;
      const auto body = ticketBody(request, endKeys);
      if (!body) {
        sendError(response, 422, typesMessage(endKeys));
        return;
      }
      std::lock_guard lock(context.mutex());
      Json* ticket = store->find((*body)["ticket_id"].get<long long>());
      if (!ticket) {
        sendError(response, 200, "Ticket not found.");
        return;
      }
      // Relies on Closed and Cancelled having the two highest ids, so neither can be ended a
      // second time here and the history gets no second entry.
      if ((*ticket)["ticket_status_id"].get<int>() >= 6) {
        sendError(response, 200, "The ticket is already closed or cancelled.");
        return;
      }
      // Ending a ticket is logged like any other action, as "Inspection" with 0 minutes, and so
      // raises action_count too.
      store->record(*ticket, status, 1, (*body)["comment"].get<std::string>(), "0", 1, stamp(20, 12, 0));
      sendJson(response, Json{{"status", true}, {"message", done}});
    });
  }
}

}  // namespace

// Builds the store once and hands the same one to the three groups that need it. The handlers'
// copies of the shared_ptr keep it alive after this function returns; the context is captured by
// reference and must outlive them.
void registerTicketRoutes(RouteContext& context) {
  auto store = demoTickets();
  registerTicketOptionRoutes(context);
  registerTicketReadRoutes(context, store);
  registerTicketEditRoutes(context, store);
  registerTicketGalleryAndEndRoutes(context, store);
}

}  // namespace standin
