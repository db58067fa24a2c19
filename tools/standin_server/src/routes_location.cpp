/*
 * Serves a fixed demo organisation: buildings, the towers, floors and rooms in them, and the
 * devices those hold. The spaces are derived once from the building table and then only read,
 * while devices are generated from their space on each call, so ids and counts agree between
 * routes without any stored device list. Handlers check the token, read whole-number parameters,
 * then mostly select spaces with a predicate and turn them into JSON or gather their devices. An
 * id of 0 stands for an absent parameter throughout, so no real record may use it.
 */
#include <algorithm>
#include <cctype>
#include <memory>

#include <nlohmann/json.hpp>

#include "route_context.h"
#include "routes.h"

namespace standin {

namespace {

// The demo organisation's buildings. One has no coordinates; its country has none either.
struct LocationBuilding {
  // The ids of spaces, properties and devices are all built from this one, so changing it
  // renumbers everything below the building.
  long long id;
  const char* name;
  const char* latitude;  // "" when the server knows none
  const char* longitude;
  const char* city;
  const char* country;
  const char* area;
  // Decides whether the towers get a property id and whether the property list is an array or an
  // empty text.
  bool hasProperties;
};

// Built on the first call, which C++ makes thread-safe for a local static, and not changed
// afterwards. Pointers into it, as findLocationBuilding returns them, therefore stay valid while
// the program runs.
const std::vector<LocationBuilding>& locationBuildings() {
  static const std::vector<LocationBuilding> buildings = {
      {1, "Harbour View", "25.0805", "55.1403", "Dubai", "UNITED ARAB EMIRATES", "12,500 m2", true},
      {2, "Marina Point", "25.0771", "55.1332", "Dubai", "UNITED ARAB EMIRATES", "8,200 m2", true},
      {3, "Maas Office", "", "", "Rotterdam", "NETHERLANDS", "4,750 m2", true},
      {4, "Rhine Campus", "50.9375", "6.9603", "Cologne", "GERMANY", "21,000 m2", false},
      // On Harbour View's latitude; its spaces hold the unusual devices and an empty room area.
      {5, "Creek Tower", "25.0805", "55.1500", "Dubai", "UNITED ARAB EMIRATES", "", false},
      // No towers, no devices: every count is 0.
      {6, "Old Souk Hall", "25.2631", "55.2972", "Dubai", "UNITED ARAB EMIRATES", "1,100 m2", false},
  };
  return buildings;
}

enum class SpaceLevel { tower, floor, room };

// A tower, floor or room. Ids: towers 10 * building + n, floors 10 * tower + n, rooms
// 10 * floor + n; properties 100 * building + n.
struct LocationSpace {
  // Unique across all levels, because findLocationSpace searches them together. This holds while
  // building ids have one digit: towers then have two, floors three and rooms four. A building 11
  // would get tower 111, which is already the first floor of tower 11.
  long long id;
  SpaceLevel level;
  std::string name;
  long long parent;  // the building of a tower, the tower of a floor, the floor of a room
  long long building;
  // Shared by a tower and everything in it, so comparing this field selects the whole tower
  // without walking up the parents.
  long long property;  // 0: none
};

std::vector<LocationSpace> makeLocationSpaces() {
  std::vector<LocationSpace> spaces;
  for (const auto& b : locationBuildings()) {
    // Old Souk Hall has no towers, Maas Office and Creek Tower have one, the others two. Each
    // tower brings two floors with two rooms each, seven spaces in all.
    const int towers = b.id == 6 ? 0 : b.id == 3 || b.id == 5 ? 1 : 2;
    for (int t = 1; t <= towers; ++t) {
      // Building 1 gets towers 11 and 12 with properties 101 and 102. Below tower 11 come floors
      // 111 and 112, and below floor 112 rooms 1121 and 1122.
      const long long tower = 10 * b.id + t;
      const long long property = b.hasProperties ? 100 * b.id + t : 0;
      // A parent is added before its children, floor by floor. Every later search keeps this
      // order, so it is also the order of spaces and devices in the answers.
      spaces.push_back({tower, SpaceLevel::tower, t == 1 ? "North Tower" : "South Tower", b.id, b.id, property});
      for (int f = 1; f <= 2; ++f) {
        const long long floor = 10 * tower + f;
        spaces.push_back({floor, SpaceLevel::floor, f == 1 ? "Ground Floor" : "First Floor", tower, b.id, property});
        for (int r = 1; r <= 2; ++r)
          spaces.push_back(
              {10 * floor + r, SpaceLevel::room, r == 1 ? "Plant Room" : "Meeting Room", floor, b.id, property});
      }
    }
  }
  return spaces;
}

const std::vector<LocationSpace>& locationSpaces() {
  // Depends on the building table, which is built first through the call inside
  // makeLocationSpaces.
  static const std::vector<LocationSpace> spaces = makeLocationSpaces();
  return spaces;
}

const LocationBuilding* findLocationBuilding(long long id) {
  for (const auto& b : locationBuildings())
    if (b.id == id) return &b;
  return nullptr;
}

// Takes tower, floor and room ids alike. A building id, a property id or 0 finds nothing and gives
// nullptr.
const LocationSpace* findLocationSpace(long long id) {
  for (const auto& s : locationSpaces())
    if (s.id == id) return &s;
  return nullptr;
}

// The pointers refer to the static list, not to copies, so they stay valid after the result is
// gone. No match gives an empty vector.
std::vector<const LocationSpace*> locationSpacesWhere(const std::function<bool(const LocationSpace&)>& keep) {
  std::vector<const LocationSpace*> out;
  for (const auto& s : locationSpaces())
    if (keep(s)) out.push_back(&s);
  return out;
}

// A space and everything below it.
bool isWithinSpace(const LocationSpace& space, long long ancestor) {
  // Walks upwards, starting with the space itself: room 1121, floor 112, tower 11. It must stop at
  // the tower, whose parent is a building id and not a space. For the same reason a building id as
  // ancestor gives false.
  for (const LocationSpace* s = &space; s; s = s->level == SpaceLevel::tower ? nullptr : findLocationSpace(s->parent))
    if (s->id == ancestor) return true;
  return false;
}

// With within left at 0 the whole building is counted. Tower 11 as within gives 2 floors and 4
// rooms; the space itself counts only if it is of the asked level.
int countSpacesAt(long long building, SpaceLevel level, long long within = 0) {
  return int(locationSpacesWhere([&](const LocationSpace& s) {
               return s.building == building && s.level == level && (within == 0 || isWithinSpace(s, within));
             }).size());
}

// The data points a space holds itself: rooms an energy meter and a water meter or a
// temperature sensor, floors a distribution board, towers a chiller.
std::vector<Json> ownLocationDevices(const LocationSpace& space) {
  const auto device = [&](int n, const char* typeId, const char* type, const char* name, const char* meterType,
                          const char* valueType, const char* valueText, const char* purpose) {
    // The space id with one more digit: room 1111 holds devices 11111 and 11112. Device ids may
    // equal space ids, as floor 111 has device 1111, but the two are looked up separately. Within
    // one space each n must be used once.
    const long long id = space.id * 10 + n;
    // Several fields are derived from the id to vary the data. Device 11111 gets 40 + 11 = 51
    // percent, BACnet because it is odd, 3 tickets in total and 1 open. Open tickets cannot exceed
    // the total, since id % 2 is at most id % 4.
    return Json{{"server_name", "BMS Server 1"},
                {"dp_id", std::to_string(id)},
                {"device_type_id", typeId},
                {"dp_type", type},
                {"dp_name", std::string(name) + " " + std::to_string(space.id)},
                {"dp_loc", space.name},
                {"dp_sensor_type", type},
                {"vlt_name", meterType},
                {"vlt_value_type", valueType},
                {"value_type_category", "Consumption"},
                {"value_meter_type", meterType},
                {"status", "Online"},
                {"tags", "demo"},
                {"percentage", std::to_string(40 + id % 50)},
                {"interface_name", id % 2 ? "BACnet" : "Modbus"},
                {"value_text", valueText},
                {"current_status", "Normal"},
                {"update_time", "2024-05-16 09:30:00"},
                {"total_ticket_count", int(id % 4)},
                {"open_ticket_count", int(id % 2)},
                {"assigned_ticket_count", 0},
                {"purpose_name", purpose}};
  };
  // Creek Tower replaces the devices of its tower and rooms only. Its floors match neither branch
  // and go on to the usual distribution board below.
  if (space.building == 5) {
    // Kinds 3, 1, 3 on the tower; an unknown kind and kind 9 in its rooms.
    if (space.level == SpaceLevel::tower)
      return {device(1, "3", "Valve", "Chilled Water Valve", "Valve", "%", "45 %", "Common Area"),
              device(2, "1", "Meter", "Tower Meter", "Energy Meter", "kWh", "", "Common Area"),
              device(3, "3", "Valve", "Hot Water Valve", "Valve", "%", "12 %", "Common Area")};
    if (space.level == SpaceLevel::room)
      return {device(1, "9", "Gateway", "Field Gateway", "Gateway", "", "Online", "Tenant"),
              device(2, "1000", "Controller", "Legacy Controller", "Controller", "", "", "Tenant")};
  }
  // Towers and floors return here. Rooms break out, because their second device depends on the id.
  switch (space.level) {
    case SpaceLevel::tower:
      return {device(1, "5", "Meter", "Chiller", "Energy Meter", "kWh", "1520.4 kWh", "Common Area")};
    case SpaceLevel::floor:
      return {device(1, "1", "Meter", "Distribution Board", "Energy Meter", "kWh", "310.2 kWh", "Common Area")};
    case SpaceLevel::room: break;
  }
  std::vector<Json> devices = {device(1, "1", "Meter", "Energy Meter", "Energy Meter", "kWh", "42.7 kWh", "Tenant")};
  // Plant rooms have odd ids and get the water meter, meeting rooms even ones and the sensor. Both
  // can use number 2 because a room gets just one of them.
  if (space.id % 2) devices.push_back(device(2, "8", "Meter", "Water Meter", "Water Meter", "m3", "3.2 m3", "Tenant"));
  else devices.push_back(device(2, "2", "Sensor", "Temperature Sensor", "Temperature", "C", "22.5 C", "Tenant"));
  return devices;
}

// Gathers the devices of every space the predicate accepts, in tree order. It does not descend by
// itself: a predicate that accepts only a tower leaves out the devices on its floors. The devices
// are moved, as each generated vector is discarded after its loop.
Json locationDevicesWhere(const std::function<bool(const LocationSpace&)>& keep) {
  Json out = Json::array();
  for (const LocationSpace* s : locationSpacesWhere(keep))
    for (Json& device : ownLocationDevices(*s)) out.push_back(std::move(device));
  return out;
}

// A whole-number query value: 0 when absent, nothing when malformed.
std::optional<long long> locationParam(const httplib::Request& request, const char* key) {
  // Absent and an explicit "0" give the same result, so callers cannot tell them apart.
  if (!request.has_param(key)) return 0;
  const std::string text = request.get_param_value(key);
  // Any 18-digit number fits a long long, so std::stoll cannot overflow. Signs and spaces are
  // refused, and so is a key sent without a value.
  if (text.empty() || text.size() > 18 ||
      !std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
    return std::nullopt;
  return std::stoll(text);
}

// Reads the named whole-number parameters, answering 422 when one is malformed.
bool readLocationParams(const httplib::Request& request, httplib::Response& response,
                        std::initializer_list<std::pair<const char*, long long*>> params) {
  // Stops at the first malformed key with the answer already sent, so callers just return. Targets
  // before it are already written by then, and an absent key writes 0 over whatever its target
  // held.
  for (const auto& [key, out] : params) {
    const auto value = locationParam(request, key);
    if (!value) {
      sendError(response, 422, std::string(key) + " must be a whole number.");
      return false;
    }
    *out = *value;
  }
  return true;
}

Json locationTowerJson(const LocationSpace& t) {
  const int floors = countSpacesAt(t.building, SpaceLevel::floor, t.id);
  const int rooms = countSpacesAt(t.building, SpaceLevel::room, t.id);
  const int own = int(ownLocationDevices(t).size());
  // The total includes the tower itself. Tower 11 has 1 device of its own, 2 on its floors and 8
  // in its rooms: 11 in total, of which 10 are accumulated from below. Creek Tower's tower has 3
  // of its own and 13 in total.
  const int total = int(locationDevicesWhere([&](const LocationSpace& s) { return isWithinSpace(s, t.id); }).size());
  return {{"tower_id", t.id},
          {"tower_name", t.name},
          {"floor_count", floors},
          {"floor_area", "1,200 m2"},
          {"room_count", rooms},
          {"room_area", "950 m2"},
          {"tower_area", "2,400 m2"},
          {"tower_device_count", own},
          {"tower_total_device_count", total},
          {"tower_total_accumulated_device_count", total},
          {"tower_accumulated_device_count", total - own},
          {"tower_current_owner", "Demo Property Group"},
          {"tower_current_property_manager", "Dana Demo"}};
}

Json locationFloorJson(const LocationSpace& f) {
  const int own = int(ownLocationDevices(f).size());
  // An ordinary floor has its board and two devices in each of two rooms: own 1, total 5,
  // accumulated 4.
  const int total = int(locationDevicesWhere([&](const LocationSpace& s) { return isWithinSpace(s, f.id); }).size());
  return {{"floor_id", f.id},
          {"floor_name", f.name},
          {"room_count", countSpacesAt(f.building, SpaceLevel::room, f.id)},
          {"room_area", "475 m2"},
          {"floor_area", "1,200 m2"},
          {"floor_device_count", own},
          {"floor_total_device_count", total},
          {"floor_total_accumulated_device_count", total},
          {"floor_accumulated_device_count", total - own},
          {"floor_current_owner", "Demo Property Group"},
          {"floor_current_property_manager", "Dana Demo"}};
}

// Nothing lies below a room, so its total equals its own count and the accumulated count is 0.
Json locationRoomJson(const LocationSpace& r) {
  const int own = int(ownLocationDevices(r).size());
  return {{"room_id", r.id},
          {"room_name", r.name},
          {"room_area", r.building == 5 && r.name == "Meeting Room" ? "" : "240 m2"},
          {"room_device_count", own},
          {"room_total_accumulated_device_count", own},
          {"room_accumulated_device_count", 0},
          {"room_current_owner", "Demo Property Group"},
          {"room_current_property_manager", "Dana Demo"}};
}

Json locationMapList() {
  Json buildings = Json::array();
  for (const auto& b : locationBuildings()) {
    Json entry{{"building_id", std::to_string(b.id)}, {"building_name", b.name}};
    // A building without coordinates leaves the keys out.
    if (*b.latitude) entry["latitude"] = b.latitude;
    // Tests the first character, which is the terminator when the text is empty. Maas Office
    // therefore has neither key.
    if (*b.longitude) entry["longitude"] = b.longitude;
    entry["city_name"] = b.city;
    entry["country_name"] = b.country;
    buildings.push_back(entry);
  }
  // These counts are written by hand, not derived, so a new building must be added here and to the
  // countries below. Dubai's 4 are buildings 1, 2, 5 and 6. Rotterdam's count is text while the
  // others are numbers, so a reader has to accept both.
  const Json cities = Json::array({
      Json{{"city_name", "Dubai"},
           {"country_name", "UNITED ARAB EMIRATES"},
           {"latitude", "25.2048"},
           {"longitude", "55.2708"},
           {"building_count", 4}},
      Json{{"city_name", "Rotterdam"},
           {"country_name", "NETHERLANDS"},
           {"latitude", "51.9244"},
           {"longitude", "4.4777"},
           {"building_count", "1"}},
      Json{{"city_name", "Cologne"},
           {"country_name", "GERMANY"},
           {"latitude", "50.9375"},
           {"longitude", "6.9603"},
           {"building_count", 1}},
  });
  // The Netherlands comes without coordinates: the client looks them up.
  const Json countries = Json::array({
      Json{{"country_name", "UNITED ARAB EMIRATES"},
           {"latitude", "23.424076"},
           {"longitude", "53.847818"},
           {"building_count", 4}},
      Json{{"country_name", "NETHERLANDS"}, {"latitude", ""}, {"longitude", ""}, {"building_count", "1"}},
      Json{{"country_name", "GERMANY"}, {"latitude", "51.165691"}, {"longitude", "10.451526"}, {"building_count", 1}},
  });
  return {{"status", true}, {"buildings", buildings}, {"cities", cities}, {"countries", countries}};
}

// The free-form facts of a building; Old Souk Hall has none.
Json locationBuildingInfo(const LocationBuilding& b) {
  Json info{{"status", true}, {"building_id", std::to_string(b.id)}};
  // Returns before the data key is added, so the key is missing rather than empty.
  if (b.id == 6) return info;
  // The values differ in type on purpose of display: text, number, boolean, empty text and null.
  // Two depend on the id: building 1 has year_built 2003 and parking, building 4 has 2012 and
  // none.
  info["dp_data_array"] = Json{{"building_area", b.area},
                               {"area_total", std::string(b.area) + " incl. parking"},
                               {"year_built", 2000 + int(b.id) * 3},
                               {"floors_above_ground", 12},
                               {"energy_rating", "A"},
                               {"has_parking", b.id % 2 == 1},
                               {"operator", ""},
                               {"notes", nullptr}};
  return info;
}

// Devices exist only while generated, so the caller supplies the vector that keeps them. The
// returned pointer refers into holder and is valid as long as holder lives unchanged. The search
// refills holder for each space, and on nullptr it has the last space's devices.
const Json* findLocationDevice(const std::string& dpId, std::vector<Json>& holder) {
  for (const auto& s : locationSpaces()) {
    holder = ownLocationDevices(s);
    for (const Json& device : holder)
      if (device["dp_id"] == dpId) return &device;
  }
  return nullptr;
}

// The common envelope of the device list routes. An empty array is still a successful answer.
void sendLocationDevices(httplib::Response& response, Json devices) {
  sendJson(response, Json{{"status", true}, {"datapoints", std::move(devices)}});
}

void registerBuildingRoutes(RouteContext& context) {
  // Countries, cities and buildings; "report" changes nothing here.
  context.get("/list-buildings-map", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    // Read only so that a malformed value gets its 422; the answer does not depend on it.
    long long report = 0;
    if (!readLocationParams(request, response, {{"report", &report}})) return;
    sendJson(response, locationMapList());
  });

  context.get("/building-structure", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long buildingId = 0, report = 0;
    if (!readLocationParams(request, response, {{"building_id", &buildingId}, {"report", &report}})) return;
    const LocationBuilding* b = findLocationBuilding(buildingId);
    // A missing building_id arrives here as 0, which no building has, so it gets the 404 as well.
    // Returning the call sends the error and leaves the handler in one step.
    if (!b) return sendError(response, 404, "Building not found.");
    const auto inBuilding = [&](const LocationSpace& s) { return s.building == b->id; };
    // Devices belong to spaces, none to the building itself, so this one number serves as total
    // and accumulated count beside a building count of 0. Harbour View gives 22, Maas Office 11,
    // Creek Tower 13 and Old Souk Hall 0.
    const int all = int(locationDevicesWhere(inBuilding).size());
    sendJson(response, Json{{"status", true},
                            {"building_id", b->id},
                            {"building_name", b->name},
                            {"building_area", b->area},
                            {"tower_count", countSpacesAt(b->id, SpaceLevel::tower)},
                            {"tower_area", "4,800 m2"},
                            {"floor_count", countSpacesAt(b->id, SpaceLevel::floor)},
                            {"floor_area", "4,800 m2"},
                            {"room_count", countSpacesAt(b->id, SpaceLevel::room)},
                            {"room_area", "3,800 m2"},
                            {"current_owner", "Demo Property Group"},
                            {"current_property_manager", "Dana Demo"},
                            {"building_device_count", 0},
                            {"building_total_device_count", all},
                            {"building_total_accumulated_device_count", all}});
  });

  // A building without properties answers "property_list" as an empty text, as servers do.
  context.get("/building-property-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long buildingId = 0;
    if (!readLocationParams(request, response, {{"building_id", &buildingId}})) return;
    const LocationBuilding* b = findLocationBuilding(buildingId);
    if (!b) return sendError(response, 404, "Building not found.");
    if (!b->hasProperties) return sendJson(response, Json{{"status", true}, {"property_list", ""}});
    Json list = Json::array();
    // Each tower stands for one property, so walking the towers lists every property once; taking
    // floors and rooms too would repeat it.
    for (const LocationSpace* t : locationSpacesWhere([&](const LocationSpace& s) {
           return s.building == b->id && s.level == SpaceLevel::tower && s.property != 0;
         })) {
      // Counts by property id, which covers the tower with its floors and rooms: 11 devices for
      // property 101. The name follows the last digit of the tower id, so tower 11 gives "Harbour
      // View Residences" and tower 12 "Harbour View Offices".
      const int total =
          int(locationDevicesWhere([&](const LocationSpace& s) { return s.property == t->property; }).size());
      list.push_back({{"property_id", t->property},
                      {"property_name", std::string(b->name) + (t->id % 10 == 1 ? " Residences" : " Offices")},
                      {"property_area", "2,400 m2"},
                      {"property_device_count", 0},
                      {"property_total_accumulated_device_count", total}});
    }
    sendJson(response, Json{{"status", true}, {"property_list", list}});
  });
}

void registerSpaceAndDeviceRoutes(RouteContext& context) {
  // Towers of a building (of one property when given), floors of a tower, rooms of a floor.
  context.get("/space-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long buildingId = 0, towerId = 0, floorId = 0, propertyId = 0;
    if (!readLocationParams(request, response,
                            {{"building_id", &buildingId},
                             {"tower_id", &towerId},
                             {"floor_id", &floorId},
                             {"property_id", &propertyId}}))
      return;
    // The building must match at every level, so building_id is needed even with a tower or floor:
    // building 2 with tower 11 gives an empty list, not an error. A given property narrows floors
    // and rooms as well as towers.
    const auto matches = [&](const LocationSpace& s, SpaceLevel level, long long parent) {
      return s.building == buildingId && s.level == level && s.parent == parent &&
             (propertyId == 0 || s.property == propertyId);
    };
    Json list = Json::array();
    // The deepest id decides. With floor_id set, tower_id is not looked at; with neither, the
    // building is the parent and its towers are listed.
    if (floorId != 0) {
      for (const LocationSpace* s :
           locationSpacesWhere([&](const LocationSpace& s) { return matches(s, SpaceLevel::room, floorId); }))
        list.push_back(locationRoomJson(*s));
    } else if (towerId != 0) {
      for (const LocationSpace* s :
           locationSpacesWhere([&](const LocationSpace& s) { return matches(s, SpaceLevel::floor, towerId); }))
        list.push_back(locationFloorJson(*s));
    } else {
      for (const LocationSpace* s :
           locationSpacesWhere([&](const LocationSpace& s) { return matches(s, SpaceLevel::tower, buildingId); }))
        list.push_back(locationTowerJson(*s));
    }
    sendJson(response, Json{{"status", true}, {"space_list", list}});
  });

  // A complex is a building here; building part and general distribution filter nothing.
  context.get("/complex-device-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long complexId = 0, accumulated = 0, part = 0, distribution = 0;
    if (!readLocationParams(request, response,
                            {{"complex_id", &complexId},
                             {"type_accumulated", &accumulated},
                             {"building_part_id", &part},
                             {"general_distribution_id", &distribution}}))
      return;
    // An unknown or missing complex matches no space and gives an empty list with status true.
    sendLocationDevices(response,
                        locationDevicesWhere([&](const LocationSpace& s) { return s.building == complexId; }));
  });

  context.get("/property-device-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long propertyId = 0, accumulated = 0, part = 0, distribution = 0;
    if (!readLocationParams(request, response,
                            {{"property_id", &propertyId},
                             {"type_accumulated", &accumulated},
                             {"building_part_id", &part},
                             {"general_distribution_id", &distribution}}))
      return;
    sendLocationDevices(response, locationDevicesWhere([&](const LocationSpace& s) {
                          // The check for 0 is needed because spaces without a property carry 0.
                          // Without it, a request lacking property_id would return all devices of
                          // Rhine Campus and Creek Tower.
                          return propertyId != 0 && s.property == propertyId;
                        }));
  });

  context.get("/building-device-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long buildingId = 0;
    if (!readLocationParams(request, response, {{"building_id", &buildingId}})) return;
    // Unlike the structure route, an unknown building is not a 404 here; the list is just empty.
    sendLocationDevices(response,
                        locationDevicesWhere([&](const LocationSpace& s) { return s.building == buildingId; }));
  });

  // "is_total" 1: the space and everything below it; 0: the space's own devices.
  context.get("/space-device-list", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long spaceId = 0, isTotal = 0, accumulated = 0, part = 0, distribution = 0;
    if (!readLocationParams(request, response,
                            {{"space_id", &spaceId},
                             {"is_total", &isTotal},
                             {"type_accumulated", &accumulated},
                             {"building_part_id", &part},
                             {"general_distribution_id", &distribution}}))
      return;
    const LocationSpace* space = findLocationSpace(spaceId);
    // An unknown space also gets an empty list. The return matters, as space is dereferenced
    // below.
    if (!space) return sendLocationDevices(response, Json::array());
    // Any value but 0 counts as total. Floor 111 gives 5 devices with is_total 1 and only its
    // distribution board with 0.
    if (isTotal != 0)
      return sendLocationDevices(
          response, locationDevicesWhere([&](const LocationSpace& s) { return isWithinSpace(s, space->id); }));
    Json own = Json::array();
    for (Json& device : ownLocationDevices(*space)) own.push_back(std::move(device));
    sendLocationDevices(response, own);
  });
}

void registerBuildingInfoRoutes(RouteContext& context) {
  context.get("/building-info", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long id = 0;
    if (!readLocationParams(request, response, {{"id", &id}})) return;
    const LocationBuilding* b = findLocationBuilding(id);
    if (!b) return sendError(response, 404, "Building not found.");
    // Takes the building under the key "id", not "building_id" as the routes above do.
    sendJson(response, locationBuildingInfo(*b));
  });

  // The whole answer is the device.
  context.get("/space-device", [&context](const httplib::Request& request, httplib::Response& response) {
    if (!requireBearer(context, request, response)) return;
    long long dpId = 0;
    if (!readLocationParams(request, response, {{"dp_id", &dpId}})) return;
    // Must be declared outside the lookup and live until the answer is sent, because device points
    // into it.
    std::vector<Json> holder;
    // The parsed number is turned back into text to compare with dp_id, so leading zeros are
    // dropped: "011111" finds device 11111. A missing dp_id becomes "0", which no device has.
    const Json* device = findLocationDevice(std::to_string(dpId), holder);
    if (!device) return sendError(response, 404, "Device not found.");
    sendJson(response, *device);
  });
}

}  // namespace

// The one entry point of these routes. Their handlers hold context by reference, so it must
// outlive them.
void registerLocationRoutes(RouteContext& context) {
  registerBuildingRoutes(context);
  registerSpaceAndDeviceRoutes(context);
  registerBuildingInfoRoutes(context);
}

}  // namespace standin
