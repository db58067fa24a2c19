/*
 * Checks how a chart payload from the server becomes a DemoUsageModel, and which payloads are
 * refused. Two tables drive most of it: one pairs a JSON text with checks on the resulting model,
 * the other pairs a bad JSON text with a part of the expected error message. Both pass through the
 * same small reader, so a row in either table exercises the whole parse. Separate tests at the end
 * cover what needs a loop: point colours, row order across groups, and the mapping between server
 * numbers and enums.
 */
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/format_error.h"
#include "helpers/colors_funciton.h"
#include "helpers/string_functions.h"

namespace {

using Json = nlohmann::ordered_json;
using boxstore::Value;

// Parses into ordered_json, which keeps the keys in their written order; the map order case
// depends on that. Malformed JSON would throw the JSON library's own exception, not a FormatError,
// so every text in the tables has to be well formed.
DemoUsageModel read(const char* json) { return DemoUsageModel::fromJson(Json::parse(json)); }

// The name also becomes part of the test's name, so it has to stay unique after its punctuation is
// replaced.
struct ReadCase {
  const char* name;
  const char* json;
  std::function<void(const DemoUsageModel&)> check;
};

// Every shape of "chart_data" under every group, the kind and group numbers and the number rules.
const std::vector<ReadCase> kReadCases = {
    {"no chart_data, y_label false", R"({"y_label": false})",
     [](const DemoUsageModel& m) {
       // The boolean false stands for "no label" and reads as an empty text. Leaving the key out
       // is an error, as the error table shows.
       EXPECT_EQ(m.yLabel, "");
       EXPECT_EQ(m.title, "");
       EXPECT_FALSE(m.status);
       EXPECT_EQ(m.basicWidgetId, BasicWidgetId::none);
       EXPECT_EQ(m.basicWidgetGroupId, BasicWidgetGroupId::none);
       EXPECT_TRUE(m.rows.isEmpty() && m.group3Points.isEmpty() && m.group4Points.isEmpty() &&
                   m.group8Points.isEmpty() && m.graphs.isEmpty());
       // The gauge exists even without chart_data, so it can be dereferenced without a null check.
       EXPECT_EQ(m.gauge->gaugeValue, Value(0.0));
       EXPECT_TRUE(m.htmlGroup1.isEmpty() && m.htmlGroup2.isEmpty() && m.htmlGroup7.isEmpty());
       // This field is a Value, and its default holds an empty text rather than null.
       EXPECT_EQ(m.valueField, Value(QString()));
     }},
    {"chart_data null", R"({"y_label": "kWh", "chart_data": null, "basic_widget_group_id": 1})",
     [](const DemoUsageModel& m) {
       EXPECT_EQ(m.yLabel, "kWh");
       // Null chart_data leaves the defaults in place even though the group is one that accepts a
       // text.
       EXPECT_EQ(m.gauge->gaugeValue, Value(0.0));
       EXPECT_TRUE(m.htmlGroup1.isEmpty());
     }},
    {"chart_data number reads like absent", R"({"y_label": "", "chart_data": 5, "basic_widget_group_id": 3})",
     [](const DemoUsageModel& m) {
       // A bare number matches none of the accepted shapes and is ignored without an error,
       // whereas a number inside a chart_data list is refused.
       EXPECT_TRUE(m.group3Points.isEmpty());
       EXPECT_EQ(m.gauge->gaugeValue, Value(0.0));
     }},
    {"kind numbers", R"({"y_label": "", "basic_widget_id": 1, "basic_widget_group_id": 8})",
     [](const DemoUsageModel& m) {
       // The server's kind numbers do not follow the chart names: 1 means chart20, 21 means chart1
       // and -2 means chart8.
       EXPECT_EQ(m.basicWidgetId, BasicWidgetId::chart20);
       // Group numbers do match their names.
       EXPECT_EQ(m.basicWidgetGroupId, BasicWidgetGroupId::group8);
     }},
    {"kind 21 is chart1", R"({"y_label": "", "basic_widget_id": 21})",
     [](const DemoUsageModel& m) { EXPECT_EQ(m.basicWidgetId, BasicWidgetId::chart1); }},
    {"kind -2 is chart8", R"({"y_label": "", "basic_widget_id": -2})",
     [](const DemoUsageModel& m) { EXPECT_EQ(m.basicWidgetId, BasicWidgetId::chart8); }},
    {"unknown numbers read as none", R"({"y_label": "", "basic_widget_id": 8, "basic_widget_group_id": 9})",
     [](const DemoUsageModel& m) {
       // An integer with no meaning falls back to none, so a new server number does not break the
       // read. A value of the wrong JSON type, such as "21", throws instead.
       EXPECT_EQ(m.basicWidgetId, BasicWidgetId::none);
       EXPECT_EQ(m.basicWidgetGroupId, BasicWidgetGroupId::none);
     }},
    {"null kind reads as none", R"({"y_label": "", "basic_widget_id": null, "basic_widget_group_id": null})",
     [](const DemoUsageModel& m) { EXPECT_EQ(m.basicWidgetId, BasicWidgetId::none); }},
    {"texts and status",
     R"({"y_label": "m3", "title": "Water", "titleField": "t", "valueField": "v", "month1": "Jan",
         "month2": "Feb", "categoryField": "c", "status": true})",
     [](const DemoUsageModel& m) {
       EXPECT_EQ(m.title, "Water");
       EXPECT_EQ(m.titleField, "t");
       // Compared as a Value because this field accepts other kinds than text; the neighbouring
       // fields are plain texts.
       EXPECT_EQ(m.valueField, Value("v"));
       EXPECT_EQ(m.month1, "Jan");
       EXPECT_EQ(m.month2, "Feb");
       EXPECT_EQ(m.categoryField, "c");
       EXPECT_TRUE(m.status);
     }},
    {"graphs keep only objects",
     R"({"y_label": "", "graphs": [{"valueField": "a", "title": "A", "color": "#112233"}, "text", 3,
         {"title": "B"}]})",
     [](const DemoUsageModel& m) {
       // Four entries go in and two come out. The text and the number are skipped, so "B" moves
       // from position 3 to position 1.
       ASSERT_EQ(m.graphs.size(), 2);
       EXPECT_EQ(m.graphs[0]->valueField, "a");
       EXPECT_EQ(m.graphs[0]->color, "#112233");
       EXPECT_EQ(m.graphs[1]->title, "B");
       // Keys absent from a graph read as empty texts.
       EXPECT_EQ(m.graphs[1]->valueField, "");
       EXPECT_EQ(m.graphs[1]->color, "");
     }},
    {"graphs not a list is ignored", R"({"y_label": "", "graphs": {"title": "A"}})",
     [](const DemoUsageModel& m) { EXPECT_TRUE(m.graphs.isEmpty()); }},
    {"text under group1, group2, group7",
     R"({"y_label": "", "basic_widget_group_id": 7, "chart_data": "<p>seven</p>"})",
     [](const DemoUsageModel& m) {
       // The group number alone decides which of the three HTML fields receives the text; the
       // other two stay empty.
       EXPECT_EQ(m.htmlGroup7, "<p>seven</p>");
       EXPECT_TRUE(m.htmlGroup1.isEmpty() && m.htmlGroup2.isEmpty());
     }},
    {"text under group1", R"({"y_label": "", "basic_widget_group_id": 1, "chart_data": "<b>1</b>"})",
     [](const DemoUsageModel& m) { EXPECT_EQ(m.htmlGroup1, "<b>1</b>"); }},
    {"text under group2", R"({"y_label": "", "basic_widget_group_id": 2, "chart_data": "<i>2</i>"})",
     [](const DemoUsageModel& m) { EXPECT_EQ(m.htmlGroup2, "<i>2</i>"); }},
    {"text under group3 is dropped", R"({"y_label": "", "basic_widget_group_id": 3, "chart_data": "x"})",
     [](const DemoUsageModel& m) {
       // Group 3 expects a list, so a text there is dropped without an error and reaches neither
       // the HTML fields nor the lists.
       EXPECT_TRUE(m.htmlGroup1.isEmpty() && m.htmlGroup2.isEmpty() && m.htmlGroup7.isEmpty());
       EXPECT_TRUE(m.group3Points.isEmpty() && m.rows.isEmpty());
     }},
    {"object under group1 is a gauge",
     R"({"y_label": "", "basic_widget_group_id": 1, "chart_data": {"gauge_value": 45}})",
     [](const DemoUsageModel& m) {
       EXPECT_EQ(m.gauge->gaugeValue, Value(45));  // an integer stays an integer
       // The shape of chart_data decides first: an object fills the gauge even under a group that
       // would take a text as HTML.
       EXPECT_TRUE(m.htmlGroup1.isEmpty());
     }},
    {"gauge text is parsed", R"({"y_label": "", "chart_data": {"gauge_value": "72.5"}})",
     [](const DemoUsageModel& m) { EXPECT_EQ(m.gauge->gaugeValue, Value(72.5)); }},
    {"gauge null is 0.0", R"({"y_label": "", "chart_data": {"gauge_value": null}})",
     [](const DemoUsageModel& m) { EXPECT_EQ(m.gauge->gaugeValue, Value(0.0)); }},
    {"group3 points", R"({"y_label": "", "basic_widget_group_id": 3, "titleField": "n", "valueField": "v",
         "chart_data": [{"n": "Hall", "v": 12}, {"n": 7, "v": 2.5}, {"n": "Gym"}]})",
     [](const DemoUsageModel& m) {
       ASSERT_EQ(m.group3Points.size(), 3);
       // The same kind of list that fills the rows under other groups becomes points here, and the
       // rows stay empty.
       EXPECT_TRUE(m.rows.isEmpty());
       // titleField names the key read for x and valueField the key read for y, here "n" and "v".
       EXPECT_EQ(m.group3Points[0]->x, Value("Hall"));
       EXPECT_EQ(m.group3Points[0]->y, 12.0);
       // The label is built from the values as the server sent them, so it says 12 although y is
       // held as 12.0.
       EXPECT_EQ(m.group3Points[0]->text, "Hall:12");
       // A numeric x stays a number and is not turned into text.
       EXPECT_EQ(m.group3Points[1]->x, Value(7));
       EXPECT_EQ(m.group3Points[1]->text, "7:2.5");
       // A missing y is kept as an empty optional, not as 0, and its label shows the word null.
       EXPECT_EQ(m.group3Points[2]->y, std::nullopt);
       EXPECT_EQ(m.group3Points[2]->text, "Gym:null");
       // The colour follows the point's position in the list: the second point takes palette entry
       // 1.
       EXPECT_EQ(m.group3Points[1]->pointColor, hexToColor(QString(colorPalette[1])));
     }},
    {"group8 points", R"({"y_label": "", "basic_widget_group_id": 8, "titleField": "n", "valueField": "v",
         "chart_data": [{"n": "A", "v": 3}, {"n": "B", "v": null}]})",
     [](const DemoUsageModel& m) {
       ASSERT_EQ(m.group8Points.size(), 2);
       EXPECT_EQ(m.group8Points[0]->y, 3.0);
       EXPECT_EQ(m.group8Points[1]->y, std::nullopt);
       // Group 8 reads the same two keys as group 3 but sets neither a colour nor a label.
       EXPECT_EQ(m.group8Points[0]->pointColor, std::nullopt);
       EXPECT_EQ(m.group8Points[0]->text, std::nullopt);
     }},
    {"a value key that is not a text finds nothing",
     R"({"y_label": "", "basic_widget_group_id": 8, "titleField": "n", "valueField": 1,
         "chart_data": [{"n": "A", "1": 3}]})",
     [](const DemoUsageModel& m) {
       ASSERT_EQ(m.group8Points.size(), 1);
       // The number is stored as it came, but it is not converted to the key "1". The lookup
       // therefore finds nothing and y stays empty instead of becoming 3.
       EXPECT_EQ(m.valueField, Value(1));
       EXPECT_EQ(m.group8Points[0]->y, std::nullopt);
     }},
    {"group4 points, numbers and numeric texts", R"({"y_label": "", "basic_widget_group_id": 4,
         "chart_data": [{"f_hour": 9, "high_value": 5, "low_value": "1.5", "avg_value": " 3 "}]})",
     [](const DemoUsageModel& m) {
       ASSERT_EQ(m.group4Points.size(), 1);
       const auto& p = *m.group4Points[0];
       // Group 4 uses fixed keys, not titleField and valueField: f_hour gives x, high_value y,
       // low_value yValue and avg_value y1Value.
       EXPECT_EQ(p.x, Value(9));
       EXPECT_EQ(p.y, 5.0);
       EXPECT_EQ(p.yValue, 1.5);
       // Numeric texts are accepted here, and the spaces around " 3 " do not matter. Group 3
       // refuses a y sent as text.
       EXPECT_EQ(p.y1Value, 3.0);
       EXPECT_EQ(p.secondSeriesYValue, std::nullopt);
     }},
    {"rows under none, group1, group2, group5, group6, group7",
     R"({"y_label": "", "basic_widget_group_id": 5, "chart_data": [{"name": "a"}, {"name": "b"}]})",
     [](const DemoUsageModel& m) {
       // Only group 5 is read here; the other groups named in this case are covered by the loop
       // over groups further down.
       ASSERT_EQ(m.rows.size(), 2);
       EXPECT_EQ(m.rows[1]->name, Value("b"));
       EXPECT_EQ(m.gauge->gaugeValue, Value(0.0));
     }},
    {"row defaults", R"({"y_label": "", "chart_data": [{}]})",
     [](const DemoUsageModel& m) {
       // An empty object still produces a row, filled with defaults.
       ASSERT_EQ(m.rows.size(), 1);
       const auto& r = *m.rows[0];
       // Pointers to the fields let one loop check them all without copying.
       for (const Value* v : {&r.dailyValue, &r.dayTotal, &r.nightTotal, &r.avgDay, &r.avgDay2, &r.areaDailyValue,
                              &r.peopleCapacityDailyValue, &r.value, &r.average, &r.value1, &r.value2, &r.value3}) {
         EXPECT_EQ(*v, Value(0.0));
       }
       // These fields default to an empty text, not to null or 0.0.
       for (const Value* v : {&r.date, &r.name, &r.xaxisTitle, &r.yearMonth}) EXPECT_EQ(*v, Value(QString()));
       EXPECT_TRUE(r.valI.empty());
       EXPECT_EQ(r.name1, "");
       EXPECT_EQ(r.name2, "");
     }},
    {"row number rule and date",
     R"({"y_label": "", "basic_widget_group_id": 2, "chart_data": [{"date": 20240315, "value": 7, "average": "",
         "value1": "2.25", "value2": 1.5, "value3": null, "daily_value": 4, "val_i": "x", "name1": "2024-03-01"}]})",
     [](const DemoUsageModel& m) {
       ASSERT_EQ(m.rows.size(), 1);
       const auto& r = *m.rows[0];
       // A date sent as a number is turned into text, while year_month in the next case keeps its
       // number.
       EXPECT_EQ(r.date, Value("20240315"));
       EXPECT_EQ(r.value, Value(7));  // not 7.0
       EXPECT_TRUE(r.value.isInt());
       // An empty text counts as no value and gives 0.0, as null does for value3. Other text that
       // is not a number throws.
       EXPECT_EQ(r.average, Value(0.0));
       EXPECT_EQ(r.value1, Value(2.25));
       EXPECT_EQ(r.value2, Value(1.5));
       EXPECT_EQ(r.value3, Value(0.0));
       EXPECT_EQ(r.dailyValue, Value(4));
       // A val_i that is not a list is ignored and leaves the list empty.
       EXPECT_TRUE(r.valI.empty());
       EXPECT_EQ(r.name1, "2024-03-01");
     }},
    {"row any values keep their kind and map order",
     R"({"y_label": "", "chart_data": [{"name": {"z": 1, "a": 2.0}, "date": "2024-01-02", "year_month": 202401,
         "val_i": [1, "two", null]}]})",
     [](const DemoUsageModel& m) {
       const auto& r = *m.rows[0];
       ASSERT_EQ(r.name.kind(), Value::Kind::Map);
       const auto& map = r.name.toMap();
       ASSERT_EQ(map.size(), 2u);
       // "z" comes before "a" as written; a map that sorted its keys would swap them.
       EXPECT_EQ(map[0].first, Value("z"));
       EXPECT_EQ(map[1].first, Value("a"));
       // 2.0 has to remain a real number although it has no fraction.
       EXPECT_TRUE(map[1].second.isReal());
       EXPECT_EQ(r.date, Value("2024-01-02"));
       EXPECT_EQ(r.yearMonth, Value(202401));
       ASSERT_EQ(r.valI.size(), 3u);
       EXPECT_EQ(r.valI[1], Value("two"));
       // A null inside the list keeps its place, so the size is 3 and the positions match the
       // payload.
       EXPECT_TRUE(r.valI[2].isNull());
     }},
};

class ChartPayloadRead : public testing::TestWithParam<ReadCase> {};

TEST_P(ChartPayloadRead, ReadsAsTheTableSays) {
  const ReadCase& c = GetParam();
  // Declared outside the assertion because the statement inside ASSERT_NO_THROW has a scope of its
  // own. If the read throws, the test stops before the checks see a default model.
  DemoUsageModel m;
  ASSERT_NO_THROW(m = read(c.json)) << c.json;
  c.check(m);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ChartPayloadRead, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) {
                           std::string n;
                           // GoogleTest takes only letters, digits and underscores in these names,
                           // so "kind -2 is chart8" becomes kind__2_is_chart8. The cast to uchar
                           // is needed because std::isalnum is undefined for negative char values.
                           for (char ch : std::string(info.param.name)) n += std::isalnum(uchar(ch)) ? ch : '_';
                           return n;
                         });

struct ErrorCase {
  const char* json;
  // Matched as a part of the message, so the wording around it may change without breaking the
  // case.
  const char* messagePart;
};

// Cases other than the y_label ones and the bare list carry an empty y_label, because a missing
// one would raise its own error. The number cases mark the limits: 21.0 is no integer even though
// its value is whole, and neither "1,5" nor "1,500" passes as a number. Entries of chart_data have
// to be objects, while stray entries in graphs are skipped.
const std::vector<ErrorCase> kErrorCases = {
    {R"({})", "\"y_label\" is missing"},
    {R"({"y_label": null})", "\"y_label\" is missing"},
    {R"({"y_label": 3})", "\"y_label\" must be a text or a boolean"},
    {R"({"y_label": "", "status": "yes"})", "\"status\" must be a boolean"},
    {R"({"y_label": "", "title": 5})", "\"title\" must be a text"},
    {R"({"y_label": "", "titleField": []})", "\"titleField\" must be a text"},
    {R"({"y_label": "", "month1": 1})", "\"month1\" must be a text"},
    {R"({"y_label": "", "month2": true})", "\"month2\" must be a text"},
    {R"({"y_label": "", "categoryField": {}})", "\"categoryField\" must be a text"},
    {R"({"y_label": "", "basic_widget_id": "21"})", "\"basic_widget_id\" must be an integer"},
    {R"({"y_label": "", "basic_widget_id": 21.0})", "\"basic_widget_id\" must be an integer"},
    {R"({"y_label": "", "basic_widget_group_id": true})", "\"basic_widget_group_id\" must be an integer"},
    {R"({"y_label": "", "chart_data": [1]})", "must be a JSON object"},
    {R"({"y_label": "", "basic_widget_group_id": 3, "chart_data": ["x"]})", "must be a JSON object"},
    {R"({"y_label": "", "basic_widget_group_id": 3, "titleField": "n", "valueField": "v",
        "chart_data": [{"n": "a", "v": "12"}]})",
     "must be a number or null"},
    {R"({"y_label": "", "basic_widget_group_id": 8, "titleField": "n", "valueField": "v",
        "chart_data": [{"n": "a", "v": true}]})",
     "must be a number or null"},
    {R"({"y_label": "", "basic_widget_group_id": 4, "chart_data": [{"high_value": 1, "low_value": 1}]})",
     "\"avg_value\""},
    {R"({"y_label": "", "basic_widget_group_id": 4,
        "chart_data": [{"high_value": null, "low_value": 1, "avg_value": 1}]})",
     "\"high_value\""},
    {R"({"y_label": "", "basic_widget_group_id": 4,
        "chart_data": [{"high_value": "high", "low_value": 1, "avg_value": 1}]})",
     "which is not a number"},
    {R"({"y_label": "", "chart_data": [{"name1": 3}]})", "\"name1\" must be a text"},
    {R"({"y_label": "", "chart_data": [{"name2": false}]})", "\"name2\" must be a text"},
    {R"({"y_label": "", "chart_data": [{"value": "abc"}]})", "\"value\" holds \"abc\""},
    {R"({"y_label": "", "chart_data": [{"value3": "1,5"}]})", "\"value3\" holds"},
    {R"({"y_label": "", "chart_data": [{"average": "1,500"}]})", "\"average\" holds \"1,500\""},
    {R"({"y_label": "", "chart_data": {"gauge_value": "lots"}})", "\"gauge_value\" holds \"lots\""},
    {R"({"y_label": "", "graphs": [{"title": 1}]})", "GraphsData: \"title\" must be a text"},
    {R"({"y_label": "", "graphs": [{"color": ["#fff"]}]})", "GraphsData: \"color\" must be a text"},
    {R"([1, 2])", "must be a JSON object"},
};

class ChartPayloadError : public testing::TestWithParam<ErrorCase> {};

TEST_P(ChartPayloadError, ThrowsAClearFormatError) {
  const ErrorCase& c = GetParam();
  try {
    read(c.json);
    // Reached only when the read succeeds. An exception of another type is not caught here, and
    // GoogleTest then reports the test as failed.
    ADD_FAILURE() << "no error for " << c.json;
  } catch (const FormatError& e) {
    EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << e.what() << " for " << c.json;
  }
}

// Without a name generator these cases are named by their position, so inserting one in the middle
// renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Strict, ChartPayloadError, testing::ValuesIn(kErrorCases));

TEST(ChartPayload, Group3ColoursArePaletteThenRandom) {
  Json payload = {{"y_label", ""}, {"basic_widget_group_id", 3}, {"titleField", "n"}, {"valueField", "v"}};
  // Made an array explicitly so that the loop appends to a list.
  payload["chart_data"] = Json::array();
  // Appended, not "p" + text: g++ 12 -O3 wrongly sees an overlapping copy in the latter (-Wrestrict).
  for (int i = 0; i < 25; ++i)
    payload["chart_data"].push_back({{"n", std::string("p").append(std::to_string(i))}, {"v", i}});
  const DemoUsageModel m = DemoUsageModel::fromJson(payload);
  ASSERT_EQ(m.group3Points.size(), 25);
  // Points 0 to 19 take the palette entry at their own position, so the palette needs at least 20
  // entries.
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(m.group3Points[i]->pointColor, hexToColor(QString(colorPalette[std::size_t(i)]))) << i;
  }
  for (int i = 20; i < 25; ++i) {
    // From point 20 on the colour is random, so only its presence and full opacity can be checked.
    ASSERT_TRUE(m.group3Points[i]->pointColor.has_value());
    EXPECT_EQ(m.group3Points[i]->pointColor->alpha(), 255);
    // One arg call fills both places marked %1, which gives "p20:20" for point 20.
    EXPECT_EQ(m.group3Points[i]->text, QStringLiteral("p%1:%1").arg(i));
  }
}

TEST(ChartPayload, RowsKeepServerOrderAndGroupsOtherThanListKindsReadRows) {
  // Groups 3, 4 and 8 are left out because they turn the list into points.
  for (int group : {0, 1, 2, 5, 6, 7}) {
    Json payload =
        Json::parse(R"({"y_label": "", "chart_data": [{"name": "first"}, {"name": "second"}, {"name": "third"}]})");
    // The payload is parsed afresh for each group, so this added key never carries over from the
    // previous round.
    payload["basic_widget_group_id"] = group;
    const DemoUsageModel m = DemoUsageModel::fromJson(payload);
    ASSERT_EQ(m.rows.size(), 3) << group;
    EXPECT_EQ(m.rows[0]->name, Value("first"));
    EXPECT_EQ(m.rows[2]->name, Value("third"));
  }
}

TEST(ChartPayload, ServerNumbersRoundTripThroughTheEnums) {
  for (int i = 0; i < enumCount<BasicWidgetId>(); ++i) {
    const auto id = BasicWidgetId(i);
    // Going to the server number and back must return the same kind. Two kinds sharing one number,
    // or a kind missing from either direction, would fail here.
    EXPECT_EQ(basicWidgetIdFromValue(basicWidgetIdValue(id)), id);
  }
  for (int i = 0; i < enumCount<BasicWidgetGroupId>(); ++i) {
    // Group numbers equal the enum's own positions, so reordering its members would change what a
    // server number means.
    EXPECT_EQ(basicWidgetGroupIdFromValue(i), BasicWidgetGroupId(i));
  }
}

}  // namespace
