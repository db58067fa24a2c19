/*
 * Reads a series descriptor, three texts, from JSON and lists its stored fields, of which only the
 * colour has a default.
 */
#include "app/data/model/chart/graphs_data.h"

#include <nlohmann/json.hpp>

#include "app/data/model/chart/chart_json.h"

GraphsDataAdapter::GraphsDataAdapter()
    : RecordAdapter(kTypeId, "GraphsData",
                    {
                        requiredField(0, "valueField", &GraphsData::valueField),
                        requiredField(1, "title", &GraphsData::title),
                        defaultField(2, "color", &GraphsData::color),
                    }) {}

// Does not check that map is an object; DemoUsageModel does so before calling.
GraphsData GraphsData::fromJson(const nlohmann::ordered_json& map) {
  GraphsData g;
  g.valueField = chart_json::text(map, "valueField", "GraphsData");
  g.title = chart_json::text(map, "title", "GraphsData");
  g.color = chart_json::text(map, "color", "GraphsData");
  return g;
}
