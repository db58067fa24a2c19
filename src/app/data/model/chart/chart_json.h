#pragma once

#include <optional>

#include <QString>
#include <boxstore/value.h>
#include <nlohmann/json_fwd.hpp>

// Small shared rules of the chart payload readers and the renderer.
namespace chart_json {

// The value under key, or null when the map lacks it.
const nlohmann::ordered_json& at(const nlohmann::ordered_json& map, const char* key);

// A text field: the empty text when absent or null; any other kind throws FormatError.
QString text(const nlohmann::ordered_json& map, const char* key, const char* record);

// A decimal floating-point number in a text ("72.5", " 1e3 "); nullopt when it is none.
std::optional<double> parseDecimal(const QString& text);

// Absent, null or "" give 0.0; a JSON number stays as it is (an integer stays an integer);
// a text is parsed as a decimal number. Anything else throws FormatError.
boxstore::Value numberRule(const nlohmann::ordered_json& map, const char* key, const char* record);

// A value in its plain text form: texts as they are, integers in decimal, reals in the
// shortest form that reads back, always with a point ("45.0"), null as "null".
QString plainText(const boxstore::Value& value);
QString realText(double value);

}  // namespace chart_json
