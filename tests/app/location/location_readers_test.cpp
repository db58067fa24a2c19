/*
 * Runs JSON bodies through the location models' readers and compares the results with short
 * expected texts. Helper functions turn a model into such a summary, tables of ReaderCase pair a
 * helper with a JSON text, and check runs one row, treating a FormatError as a possible result.
 * Lenient and strict fields stand side by side in the tables, so the rows show whether a wrong
 * type is refused or replaced by a default. The hierarchy test also puts a fake geocoder into the
 * shared container and clears the container at its end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "app/data/model/location/annual_power_usage_filter_model.h"
#include "app/data/model/location/annual_power_usage_model.h"
#include "app/data/model/location/building.h"
#include "app/data/model/location/building_list_data.h"
#include "app/data/model/location/building_structure.h"
#include "app/data/model/location/city.h"
#include "app/data/model/location/floor_information.h"
#include "app/data/model/location/monthly_power_usage_filter_model.h"
#include "app/data/model/location/monthly_power_usage_model.h"
#include "app/data/model/location/propery_information.h"
#include "app/data/model/location/room_information.h"
#include "app/data/model/location/space_device.h"
#include "app/data/model/location/tower_information.h"
#include "app/data/model/shared/format_error.h"
#include "platform/fake_geocoder.h"
#include "reactive/container.h"
#include "task_outcome.h"

namespace location_readers_test {

using Json = nlohmann::ordered_json;

// One reading: the summary `read` gives of the JSON, or "!" and a part of the FormatError text.
struct ReaderCase {
  const char* name;
  std::function<QString(const Json&)> read;
  const char* json;
  const char* expected;
};

// Fails a row in both directions: when a summary comes back where an error is expected, and when a
// FormatError comes where a summary is expected. Exceptions of other types pass through and fail
// the whole test.
void check(const ReaderCase& c) {
  SCOPED_TRACE(c.name);
  const QString expected = QString::fromUtf8(c.expected);
  try {
    const QString summary = c.read(Json::parse(c.json));
    EXPECT_EQ(summary, expected);
  } catch (const FormatError& error) {
    ASSERT_TRUE(expected.startsWith(u'!')) << error.what();
    // For "!floor_count" the text searched for is "floor_count": the message has to name the field
    // or model, but its wording is free.
    EXPECT_TRUE(error.message().contains(expected.mid(1))) << error.what();
  }
}

QString n(qint64 value) { return QString::number(value); }
// Keeps an absent text apart from an empty one.
QString opt(const std::optional<QString>& text) { return text ? *text : QStringLiteral("<absent>"); }
// The JSON form keeps the type visible: the text 0 prints with quotes, the number 12 without.
QString value(const boxstore::Value& v) { return QString::fromStdString(v.toJson().dump()); }

// The count shows whether a list was read or taken as empty. A wrong element shows up as an error
// instead, as for {"space_list": [3]}.
QString towers(const Json& j) { return n(TowerInformation::fromJson(j).towers.size()); }
QString floors(const Json& j) { return n(FloorInformation::fromJson(j).floors.size()); }
QString rooms(const Json& j) { return n(RoomInformation::fromJson(j).rooms.size()); }
QString properties(const Json& j) { return n(ProperyInformation::fromJson(j).properties.size()); }
QString devices(const Json& j) {
  QStringList out;
  // The loop binds to a member of the temporary SpaceDevice, which keeps the whole object alive
  // until the loop ends.
  for (const Device& d : SpaceDevice::fromJson(j).devices)
    out << n(d.deviceTypeId) + u'/' + d.dpName + u'/' + d.purposeName + u'/' + n(d.openTicketCount);
  return out.join(u',');
}
QString building(const Json& j) {
  const Building b = Building::fromJson(j);
  return n(b.buildingId) + u'|' + b.buildingName + u'|' + b.latitude + u'|' + b.longitude;
}
QString cityCount(const Json& j) { return n(City::fromJson(j).buildingCount); }
QString structure(const Json& j) {
  const BuildingStructure s = BuildingStructure::fromJson(j);
  return n(s.buildingId) + u'|' + s.buildingName + u'|' + n(s.towerCount) + u'|' + s.currentOwner;
}
// This reader is a coroutine, so run drives it to its end and reports errors in the outcome
// instead of throwing. Throwing them again as FormatError lets check judge them like the others,
// but also means that the original error type isn't tested.
QString mapList(const Json& j) {
  const auto outcome = run(BuildingListData::createAsyncFromJson(j));
  if (outcome.otherError) throw FormatError(QString::fromStdString(*outcome.otherError));
  return n(outcome.value->buildings.size()) + u'/' + n(outcome.value->cities.size()) + u'/' +
         n(outcome.value->countries.size());
}

TEST(LocationReaders, BuildingHierarchyReadsStrictly) {
  // Lookups of countries without coordinates find nothing here.
  reactive::Container::instance().put<platform::Geocoder>(std::make_shared<platform::FakeGeocoder>());
  // A space_list that is absent, an empty text or an object counts as empty, while the map list
  // demands real lists. building_id comes as text: "12" gives 12, "12b" gives 0, and the number 12
  // is refused. building_count takes text or number, and 7.5 or "7 rooms" gives 0. device_type_id
  // has no default: one device without it fails the reply, even after a good device.
  const ReaderCase cases[] = {
      {"empty space_list text", towers, R"({"space_list": ""})", "0"},
      {"no space_list", floors, R"({"status": true})", "0"},
      {"space_list not a list", rooms, R"({"space_list": {"room_id": 1}})", "0"},
      {"rooms in order", rooms, R"({"space_list": [{"room_id": 5}, {"room_name": "B"}]})", "2"},
      {"space_list element not an object", towers, R"({"space_list": [3]})", "!TowerInformation"},
      {"tower count as text", towers, R"({"space_list": [{"tower_id": 1, "floor_count": "3"}]})", "!floor_count"},
      {"floor id with a fraction", floors, R"({"space_list": [{"floor_id": 1.5}]})", "!floor_id"},
      {"room area as number", rooms, R"({"space_list": [{"room_area": 12}]})", "!room_area"},
      {"no property_list", properties, R"({})", "0"},
      {"property_list", properties, R"({"property_list": [{"property_id": 4, "property_name": null}]})", "1"},
      {"body not an object", properties, R"([])", "!ProperyInformation"},
      {"empty datapoints", devices, R"({"datapoints": []})", ""},
      {"datapoints empty text", devices, R"({"datapoints": ""})", ""},
      {"device read", devices,
       R"({"datapoints": [{"device_type_id": "12", "dp_name": "Meter", "purpose_name": "Tenant", "open_ticket_count": 2}]})",
       "12/Meter/Tenant/2"},
      {"device without purpose", devices, R"({"datapoints": [{"device_type_id": "3"}]})", "3///0"},
      {"device without type", devices, R"({"datapoints": [{"device_type_id": "3"}, {"dp_name": "x"}]})",
       "!device_type_id"},
      {"device type as number", devices, R"({"datapoints": [{"device_type_id": 4}]})", "!device_type_id"},
      {"device type not whole", devices, R"({"datapoints": [{"device_type_id": "4a"}]})", "!device_type_id"},
      {"ticket count as text", devices, R"({"datapoints": [{"device_type_id": "1", "total_ticket_count": "2"}]})",
       "!total_ticket_count"},
      {"building without id or coordinates", building, R"({"building_name": "A"})", "0|A|0|0"},
      {"building id text", building, R"({"building_id": "12", "latitude": "1.5", "longitude": null})", "12||1.5|0"},
      {"building id not whole", building, R"({"building_id": "12b"})", "0||0|0"},
      {"building id as number", building, R"({"building_id": 12})", "!building_id"},
      {"count as text", cityCount, R"({"building_count": "7"})", "7"},
      {"count as number", cityCount, R"({"building_count": 7})", "7"},
      {"count not whole", cityCount, R"({"building_count": "7 rooms"})", "0"},
      {"count with a fraction", cityCount, R"({"building_count": 7.5})", "0"},
      {"count null", cityCount, R"({"building_count": null})", "0"},
      {"city name as number", cityCount, R"({"city_name": 3})", "!city_name"},
      {"structure", structure, R"({"building_id": 9, "building_name": "H", "tower_count": 2, "current_owner": null})",
       "9|H|2|"},
      {"structure count as text", structure, R"({"room_count": "4"})", "!room_count"},
      {"structure body a list", structure, R"([])", "!BuildingStructure"},
      {"map list", mapList,
       R"({"buildings": [{"building_id": "1"}], "cities": [{}, {}], "countries": [{"country_name": "GERMANY"}]})",
       "1/2/1"},
      {"map list without cities", mapList, R"({"buildings": [], "countries": []})", "!cities"},
      {"map list countries not a list", mapList, R"({"buildings": [], "cities": [], "countries": ""})", "!countries"},
      {"map list country of wrong type", mapList,
       R"({"buildings": [], "cities": [], "countries": [{"latitude": 1.5}]})", "!latitude"},
  };
  // A fatal assertion inside check returns from check alone, so the later rows still run.
  for (const auto& c : cases) check(c);
  // The container outlives the test, so the fake geocoder would otherwise stay registered for
  // tests that follow.
  reactive::Container::instance().clear();
}

TEST(LocationReaders, DevicesGroupByMeterTypeInOrderOfFirstAppearance) {
  const auto device = [](const char* meterType, const char* name) {
    Device d;
    d.valueMeterType = QLatin1String(meterType);
    d.dpName = QLatin1String(name);
    return d;
  };
  // The types alternate to show that grouping isn't limited to neighbours: device 3 joins device 1
  // under A, and B follows with device 2.
  const auto groups = SpaceDevice::groupDevicesByType({device("A", "1"), device("B", "2"), device("A", "3")});
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].first, QStringLiteral("A"));
  ASSERT_EQ(groups[0].second.size(), 2);
  EXPECT_EQ(groups[0].second[0].dpName, QStringLiteral("1"));
  EXPECT_EQ(groups[0].second[1].dpName, QStringLiteral("3"));
  EXPECT_EQ(groups[1].first, QStringLiteral("B"));
  EXPECT_EQ(groups[1].second.size(), 1);
  EXPECT_TRUE(SpaceDevice::groupDevicesByType({}).empty());
}

// Writes "-" for an absent list and the length for a present one, so that null and [] stay
// distinct: {"user_buildings_list": null, "year_list": []} gives "- 0". The first building, if
// there is one, follows its count as id:name.
QString annualFilter(const Json& j) {
  const auto m = AnnualPowerUsageFilterModel::fromJson(j);
  QStringList out;
  out << (m.userBuildingsList ? n(m.userBuildingsList->size()) : QStringLiteral("-"));
  if (m.userBuildingsList && !m.userBuildingsList->isEmpty())
    out << opt(m.userBuildingsList->first()->buildingId) + u':' + opt(m.userBuildingsList->first()->buildingName);
  out << (m.yearList ? n(m.yearList->size()) : QStringLiteral("-"));
  return out.join(u' ');
}
QString monthlyFilter(const Json& j) {
  const auto m = MonthlyPowerUsageFilterModel::fromJson(j);
  QStringList out;
  out << (m.companyList ? n(m.companyList->size()) : QStringLiteral("-"));
  out << (m.monthList ? n(m.monthList->size()) : QStringLiteral("-"));
  if (m.monthList && !m.monthList->isEmpty())
    out << opt(m.monthList->first()->id) + u':' + opt(m.monthList->first()->name);
  return out.join(u' ');
}
// Shows the rows in two forms: the typed rows in brackets, with defaults filled in, then the raw
// maps as sent. A row of two nulls gives [|0|"0"] and then {"client_name":null,"meter":null},
// which proves that the defaults don't leak into the map.
QString annual(const Json& j) {
  const auto m = AnnualPowerUsageModel::fromJson(j);
  QStringList out{m.title, m.status ? QStringLiteral("true") : QStringLiteral("false")};
  for (const auto& row : m.tableData)
    out << u'[' + row->clientName + u'|' + n(row->meter) + u'|' + value(row->datapointCount) + u']';
  for (const auto& row : m.tableDataUpdated) out << value(boxstore::Value(row));
  return out.join(u' ');
}
// Gives the chart flag, the sizes of tableData and chartData, then one bracket for each list in
// chartSampleData. An absent y or second value prints as -1, so test data shouldn't use -1 as a
// real value.
QString monthly(const Json& j) {
  const auto m = MonthlyPowerUsageModel::fromJson(j);
  QStringList out{m.isChartData ? QStringLiteral("chart") : QStringLiteral("-"), n(m.tableData.size()),
                  n(m.chartData.size())};
  // An empty list still prints [], so a payload without sample points stays visible at its
  // position.
  for (const auto& points : m.chartSampleData) {
    QStringList each;
    for (const auto& p : points)
      each << value(p->x) + u'/' + QString::number(p->y.value_or(-1)) + u'/' +
                  QString::number(p->secondSeriesYValue.value_or(-1)) + u'/' + opt(p->name1) + u'/' + opt(p->name2);
    out << u'[' + each.join(u',') + u']';
  }
  return out.join(u' ');
}

// A chart30 payload of the comparison and another kind.
constexpr const char* kChart30 =
    R"({"basic_widget_id": -4, "y_label": "kWh", "chart_data": [{"xaxis_title": "1", "value": 2.5, "average": 3, "name1": "2025-02-01", "name2": "2025-01-01"}]})";
// Here basic_widget_id is -1 instead of -4. In the row with both payloads this one counts as chart
// data but yields no sample points.
constexpr const char* kChart7 =
    R"({"basic_widget_id": -1, "y_label": "kWh", "chart_data": [{"xaxis_title": "Mon", "value": 1}]})";

TEST(LocationReaders, PowerUsageRepliesReadByTheirRules) {
  // A single object instead of a list must read like a list of one payload. The strings are named
  // variables because the rows keep just the c_str() pointers, which are valid only while the
  // strings live.
  const std::string oneObject = std::string(R"({"is_chart_data": true, "chart_data": )") + kChart30 + "}";
  const std::string twoPayloads =
      std::string(R"({"is_chart_data": true, "chart_data": [)") + kChart7 + "," + kChart30 + "]}";
  // The payload is well formed, yet with is_chart_data false it must be skipped, leaving "- 0 0".
  const std::string ignored = std::string(R"({"is_chart_data": false, "chart_data": [)") + kChart30 + "]}";
  // The two usage readers treat a bad table row differently: a 5 among the rows makes the annual
  // reader throw, while the monthly one returns an empty table and drops the good row too. A null
  // meter reads as 0 and an absent datapoint_count as the text "0", but a count that was sent
  // keeps its type. A missing title is empty, so " false" begins with the separating blank.
  const ReaderCase cases[] = {
      {"filter without year_list", annualFilter, R"({"user_buildings_list": [{"building_id": "3"}]})",
       "1 3:<absent> -"},
      {"filter with null and empty lists", annualFilter, R"({"user_buildings_list": null, "year_list": []})", "- 0"},
      {"filter option fields null", annualFilter,
       R"({"user_buildings_list": [{"building_id": null, "building_name": "H"}]})", "1 <absent>:H -"},
      {"filter option id as number", annualFilter, R"({"user_buildings_list": [{"building_id": 3}]})", "!building_id"},
      {"filter element not an object", annualFilter, R"({"year_list": ["2024"]})", "!year_list"},
      {"filter list not a list", annualFilter, R"({"year_list": "2024"})", "!year_list"},
      {"monthly filter months with names", monthlyFilter,
       R"({"company_list": [], "month_list": [{"id": "1", "name": "January"}, {"id": "2"}]})", "0 2 1:January"},
      {"monthly filter without lists", monthlyFilter, R"({"status": true})", "- -"},
      {"annual nulls", annual,
       R"({"title": "T", "status": true, "table_data": [{"client_name": null, "meter": null}]})",
       R"(T true [|0|"0"] {"client_name":null,"meter":null})"},
      {"annual count kept as sent", annual,
       R"({"table_data": [{"client_name": "C", "meter": 4, "datapoint_count": 12, "x": "y"}]})",
       R"( false [C|4|12] {"client_name":"C","meter":4,"datapoint_count":12,"x":"y"})"},
      {"annual without rows", annual, R"({"status": null})", " false"},
      {"annual row of another kind", annual, R"({"table_data": [{"meter": 1}, 5]})", "!TableData"},
      {"annual meter as text", annual, R"({"table_data": [{"meter": "1"}]})", "!meter"},
      {"annual title as number", annual, R"({"title": 5})", "!title"},
      {"annual body a list", annual, R"([])", "!AnnualPowerUsageModel"},
      {"monthly rows with a number", monthly, R"({"table_data": [{"device_id": "1"}, 5]})", "- 0 0"},
      {"monthly rows", monthly, R"({"table_data": [{"device_id": "1"}, {"device_id": "2"}]})", "- 2 0"},
      {"monthly one payload object", monthly, oneObject.c_str(), "chart 0 1 [\"1\"/2.5/3/2025-02-01/2025-01-01]"},
      {"monthly empty chart text", monthly, R"({"is_chart_data": true, "chart_data": ""})", "chart 0 0"},
      {"monthly chart ignored", monthly, ignored.c_str(), "- 0 0"},
      {"monthly second payload chart30", monthly, twoPayloads.c_str(),
       "chart 0 2 [] [\"1\"/2.5/3/2025-02-01/2025-01-01]"},
      {"monthly payload not an object", monthly, R"({"is_chart_data": true, "chart_data": [5]})",
       "!MonthlyPowerUsageModel"},
      {"monthly status of wrong type", monthly, R"({"status": "yes"})", "!status"},
  };
  for (const auto& c : cases) check(c);
}

}  // namespace location_readers_test
