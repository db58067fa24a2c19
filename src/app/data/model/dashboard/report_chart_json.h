#pragma once

#include <memory>

#include <QList>
#include <nlohmann/json_fwd.hpp>

#include "app/constants/frequency_special_type.h"
#include "app/constants/frequency_type_id.h"

class ChartSampleData;
class DemoUsageModel;

// Chart payloads and enums of the report-notification readers.
namespace report_chart_json {

// Which point table a reader uses: headers read area values for chart6 and no points for the
// kinds outside charts 1 to 6; the report readers read people-capacity values and day/night totals.
enum class PointTable { report, header };

// Reads "chart_data" when isChartData and it is neither null nor "": a value that is no list
// counts as a one-element list; one payload and one point list per element, in order.
void read(const nlohmann::ordered_json& map, bool isChartData, PointTable table, const char* record,
          QList<std::shared_ptr<DemoUsageModel>>& chartData,
          QList<QList<std::shared_ptr<ChartSampleData>>>& chartSampleData);

// An enum read by its declaration index when the key is present (null as 0); out of range
// gives none, a value that is no integer throws FormatError.
FrequencySpecialType frequencySpecialType(const nlohmann::ordered_json& map, const char* key, const char* record);
FrequencyTypeId frequencyTypeId(const nlohmann::ordered_json& map, const char* key, const char* record);

}  // namespace report_chart_json
