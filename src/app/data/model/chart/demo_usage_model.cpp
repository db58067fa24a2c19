/*
 * Turns one chart payload in JSON into a DemoUsageModel and lists the model's stored fields. The
 * public fromJson runs readPayload under a guard; readPayload reads the ids and field names first,
 * because readList needs the group, titleField and valueField to interpret "chart_data". The JSON
 * kind of "chart_data" picks the target: an array goes to rows or ready-made points, a text to an
 * HTML member, an object to the gauge. The model is built locally and returned last, so a throw
 * leaves no half-read result with the caller.
 */
#include "app/data/model/chart/demo_usage_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/model/shared/json_fields.h"
#include "helpers/colors_funciton.h"
#include "helpers/string_functions.h"

// The gauge default is a lambda that makes a new object on each call; one ready-made shared_ptr
// would let several models share, and change, the same gauge. The defaults "Value" and 0.0 repeat
// the member initialisers of the class, so change both places together.
DemoUsageModelAdapter::DemoUsageModelAdapter()
    : RecordAdapter(
          kTypeId, "DemoUsageModel",
          {
              requiredField(0, "title", &DemoUsageModel::title),
              requiredField(1, "rows", &DemoUsageModel::rows),
              requiredField(2, "status", &DemoUsageModel::status),
              defaultField(3, "yLabel", &DemoUsageModel::yLabel, QStringLiteral("Value")),
              defaultField(4, "basicWidgetId", &DemoUsageModel::basicWidgetId),
              defaultField(5, "graphs", &DemoUsageModel::graphs),
              defaultField(6, "basicWidgetGroupId", &DemoUsageModel::basicWidgetGroupId),
              defaultField(7, "gauge", &DemoUsageModel::gauge,
                           [] { return std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData{0.0}); }),
              defaultField(8, "htmlGroup1", &DemoUsageModel::htmlGroup1),
              defaultField(9, "titleField", &DemoUsageModel::titleField),
              defaultField(10, "valueField", &DemoUsageModel::valueField, boxstore::Value(0.0)),
              defaultField(11, "group3Points", &DemoUsageModel::group3Points),
              defaultField(12, "group8Points", &DemoUsageModel::group8Points),
              defaultField(13, "group4Points", &DemoUsageModel::group4Points),
              defaultField(14, "categoryField", &DemoUsageModel::categoryField),
              defaultField(15, "htmlGroup2", &DemoUsageModel::htmlGroup2),
              defaultField(16, "htmlGroup7", &DemoUsageModel::htmlGroup7),
              defaultField(17, "month1", &DemoUsageModel::month1),
              defaultField(18, "month2", &DemoUsageModel::month2),
          }) {}

namespace {

using Json = nlohmann::ordered_json;
constexpr const char* kDemoUsageModelName = "DemoUsageModel";

FormatError error(const QString& text) { return FormatError(QStringLiteral("DemoUsageModel: ") + text); }

// An enum number: absent gives nullopt, null gives 0, anything but an integer throws.
qint64 enumNumber(const Json& map, const char* key) {
  const auto& v = chart_json::at(map, key);
  if (v.is_null()) return 0;
  // Unsigned is tested first because is_number_integer() is also true for unsigned numbers. A
  // value above the qint64 range would wrap when converted, 18446744073709551615 to -1 for
  // example; it gives -1000 instead.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    return u > std::uint64_t(std::numeric_limits<qint64>::max()) ? -1000 : qint64(u);
  }
  if (v.is_number_integer()) return v.get<qint64>();
  throw error(QStringLiteral("\"%1\" must be an integer").arg(QLatin1String(key)));
}

// The value under a row key; a key that is not a text finds nothing.
const Json& field(const Json& row, const boxstore::Value& key) {
  // Static, because the function returns a reference and a local null would be gone by the time
  // the caller reads it.
  static const Json null;
  // The kind is checked before toText(), since valueField can hold a non-text value, such as the
  // 0.0 a new model starts with.
  if (key.kind() != boxstore::Value::Kind::Text) return null;
  const auto it = row.find(key.toText().toStdString());
  return it == row.end() ? null : *it;
}

const Json& objectElement(const Json& element) {
  if (!element.is_object()) throw error(QStringLiteral("a \"chart_data\" element must be a JSON object"));
  return element;
}

// group3 and group8 y: a number or null.
std::optional<double> optionalNumber(const Json& v, const QString& key) {
  // Null also stands for a key that field() did not find. Such a point keeps an empty y, distinct
  // from a real 0.
  if (v.is_null()) return std::nullopt;
  if (v.is_number()) return v.get<double>();
  throw error(QStringLiteral("the value \"%1\" of a \"chart_data\" element must be a number or null").arg(key));
}

// group4 values: a number, or a text holding one.
double requiredNumber(const Json& row, const char* key) {
  // Unlike optionalNumber, this accepts no gap: an absent key reads as null, which is neither
  // number nor text, and reaches the last throw. The text "12.5" gives 12.5.
  const auto& v = chart_json::at(row, key);
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) {
    const QString s = QString::fromStdString(v.get<std::string>());
    if (const auto d = chart_json::parseDecimal(s)) return *d;
    throw error(QStringLiteral("\"%1\" holds \"%2\", which is not a number").arg(QLatin1String(key), s));
  }
  throw error(QStringLiteral("\"%1\" of a \"chart_data\" element must be a number").arg(QLatin1String(key)));
}

QString keyText(const boxstore::Value& key) { return chart_json::plainText(key); }

// Appends the elements of "chart_data" to the list that belongs to the model's group. The group,
// titleField and valueField must already be set in m. One bad element throws and ends the whole
// read; it is not skipped.
void readList(DemoUsageModel& m, const Json& list) {
  switch (m.basicWidgetGroupId) {
    case BasicWidgetGroupId::group3: {
      int position = 0;
      for (const auto& element : list) {
        const auto& row = objectElement(element);
        auto p = std::make_shared<ChartSampleData>();
        // The temporary std::string behind c_str() lives until the end of this statement, which
        // covers the lookup. Keep the call inline; a stored pointer would dangle.
        p->x = json_fields::anyValue(chart_json::at(row, m.titleField.toStdString().c_str()), kDemoUsageModelName,
                                     "chart_data");
        const auto& yJson = field(row, m.valueField);
        p->y = optionalNumber(yJson, keyText(m.valueField));
        // The label is built from the JSON value and not from p->y, which is already a double: an
        // integer 72 under the title "A" gives "A:72", where the double would print as "A:72.0". A
        // missing value gives "A:null".
        p->text = chart_json::plainText(p->x) + u':' +
                  chart_json::plainText(json_fields::anyValue(yJson, kDemoUsageModelName, "chart_data"));
        // Colours follow the element's position, so the first elements get the palette in order.
        // Past its end the colour comes from randomColorHexString(), which also keeps the index
        // within the palette.
        const QString hex =
            position < int(colorPalette.size()) ? QString(colorPalette[std::size_t(position)]) : randomColorHexString();
        p->pointColor = hexToColor(hex);
        m.group3Points.append(p);
        ++position;
      }
      break;
    }
    case BasicWidgetGroupId::group8:
      for (const auto& element : list) {
        const auto& row = objectElement(element);
        auto p = std::make_shared<ChartSampleData>();
        p->x = json_fields::anyValue(chart_json::at(row, m.titleField.toStdString().c_str()), kDemoUsageModelName,
                                     "chart_data");
        // Same lookup as for group3, but these points get no text and no colour.
        p->y = optionalNumber(field(row, m.valueField), keyText(m.valueField));
        m.group8Points.append(p);
      }
      break;
    case BasicWidgetGroupId::group4:
      for (const auto& element : list) {
        const auto& row = objectElement(element);
        auto p = std::make_shared<ChartSampleData>();
        // This group reads fixed keys; titleField and valueField play no part. The high value goes
        // to y, the low one to yValue and the average to y1Value, and all three must be present.
        p->x = json_fields::anyValue(chart_json::at(row, "f_hour"), kDemoUsageModelName, "chart_data");
        p->y = requiredNumber(row, "high_value");
        p->yValue = requiredNumber(row, "low_value");
        p->y1Value = requiredNumber(row, "avg_value");
        m.group4Points.append(p);
      }
      break;
    // Every other group, including none and the HTML groups, keeps its elements as plain rows when
    // "chart_data" is an array.
    default:
      for (const auto& element : list) {
        m.rows.append(std::make_shared<DemoUsageModelData>(DemoUsageModelData::fromJson(objectElement(element))));
      }
      break;
  }
}

}  // namespace

namespace {
// Declared ahead because fromJson calls it before its definition below.
DemoUsageModel readPayload(const Json& map);
}  // namespace

DemoUsageModel DemoUsageModel::fromJson(const nlohmann::ordered_json& map) {
  // A payload's rows hold values of every kind: whatever else fails inside is a FormatError too.
  return json_fields::guarded(kDemoUsageModelName, "chart_data", [&map] { return readPayload(map); });
}

namespace {

DemoUsageModel readPayload(const Json& map) {
  if (!map.is_object()) throw error(QStringLiteral("a chart payload must be a JSON object"));
  DemoUsageModel m;
  // The contains() test matters: enumNumber gives 0 for an absent key as well as for null. With
  // it, an absent id keeps the member's none, while an explicit null is converted as 0.
  if (map.contains("basic_widget_id")) m.basicWidgetId = basicWidgetIdFromValue(enumNumber(map, "basic_widget_id"));
  if (map.contains("basic_widget_group_id")) {
    m.basicWidgetGroupId = basicWidgetGroupIdFromValue(enumNumber(map, "basic_widget_group_id"));
  }
  m.title = chart_json::text(map, "title", kDemoUsageModelName);
  m.titleField = chart_json::text(map, "titleField", kDemoUsageModelName);
  // valueField may be of any kind, so it is kept as a Value. Absent or null replaces the class
  // default 0.0 with an empty text.
  const auto& valueField = chart_json::at(map, "valueField");
  m.valueField = valueField.is_null() ? boxstore::Value(QString())
                                      : json_fields::anyValue(valueField, kDemoUsageModelName, "valueField");
  m.month1 = chart_json::text(map, "month1", kDemoUsageModelName);
  m.month2 = chart_json::text(map, "month2", kDemoUsageModelName);
  m.categoryField = chart_json::text(map, "categoryField", kDemoUsageModelName);

  const auto& graphs = chart_json::at(map, "graphs");
  if (graphs.is_array()) {
    for (const auto& g : graphs) {
      // Elements that are not objects are passed over silently here, while in "chart_data" they
      // throw.
      if (g.is_object()) m.graphs.append(std::make_shared<GraphsData>(GraphsData::fromJson(g)));
    }
  }

  const auto& data = chart_json::at(map, "chart_data");
  if (data.is_array()) {
    readList(m, data);
  } else if (data.is_string()) {
    // The text is kept only for group1, group2 or group7, each in its own member; for another
    // group it is dropped without an error.
    const QString html = QString::fromStdString(data.get<std::string>());
    if (m.basicWidgetGroupId == BasicWidgetGroupId::group1) m.htmlGroup1 = html;
    if (m.basicWidgetGroupId == BasicWidgetGroupId::group2) m.htmlGroup2 = html;
    if (m.basicWidgetGroupId == BasicWidgetGroupId::group7) m.htmlGroup7 = html;
  } else if (data.is_object()) {
    // Replaces the default gauge. When "chart_data" is absent, null or a bare number, no branch
    // runs and the gauge of 0.0 stays.
    m.gauge = std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData::fromJson(data));
  }

  const auto& status = chart_json::at(map, "status");
  // Null or absent passes and ends as false; a 0 or 1 in place of a boolean throws.
  if (!status.is_null() && !status.is_boolean()) throw error(QStringLiteral("\"status\" must be a boolean"));
  m.status = status.is_boolean() && status.get<bool>();

  const auto& yLabel = chart_json::at(map, "y_label");
  // Either boolean, true or false, means an empty label. The key is mandatory: a payload without
  // it throws, so the class default "Value" never remains after a successful read.
  if (yLabel.is_boolean()) {
    m.yLabel.clear();
  } else if (yLabel.is_string()) {
    m.yLabel = QString::fromStdString(yLabel.get<std::string>());
  } else {
    throw error(yLabel.is_null() ? QStringLiteral("\"y_label\" is missing")
                                 : QStringLiteral("\"y_label\" must be a text or a boolean"));
  }
  return m;
}

}  // namespace
