/*
 * Reads the single value of a gauge payload, turning a numeric text into a real number, and lists
 * that value as the one stored field of its adapter.
 */
#include "app/data/model/chart/demo_usage_gauge_model_data.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/model/shared/json_fields.h"

DemoUsageGaugeModelDataAdapter::DemoUsageGaugeModelDataAdapter()
    : RecordAdapter(kTypeId, "DemoUsageGaugeModelData",
                    {
                        defaultField(0, "gaugeValue", &DemoUsageGaugeModelData::gaugeValue),
                    }) {}

DemoUsageGaugeModelData DemoUsageGaugeModelData::fromJson(const nlohmann::ordered_json& map) {
  const auto& v = chart_json::at(map, "gauge_value");
  // An absent key arrives here as null too, so both give 0.0.
  if (v.is_null()) return {0.0};
  if (v.is_string()) {
    const QString s = QString::fromStdString(v.get<std::string>());
    // The text "72.5" becomes the real 72.5; a text such as "high" gives nullopt and falls through
    // to the throw.
    if (const auto d = chart_json::parseDecimal(s)) return {*d};
    throw FormatError(
        QStringLiteral("DemoUsageGaugeModelData: \"gauge_value\" holds \"%1\", which is not a number").arg(s));
  }
  // A JSON number skips the decimal parser, so an integer is not forced into a double here.
  return {json_fields::anyValue(v, "DemoUsageGaugeModelData", "gauge_value")};
}
