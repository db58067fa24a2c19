#pragma once

#include <memory>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// A series descriptor of a chart payload.
class GraphsData {
 public:
  QString valueField;
  QString title;
  QString color;

  // Each key the empty text when absent or null; a key of another kind throws FormatError.
  static GraphsData fromJson(const nlohmann::ordered_json& map);
};

// Type id 29.
class GraphsDataAdapter : public RecordAdapter<GraphsData> {
 public:
  static constexpr int kTypeId = 29;
  GraphsDataAdapter();
};
