#pragma once

#include <QByteArray>
#include <QDateTime>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "model/sample_view.h"

// Two lines of yearly prices read from the asset "assets/chart_data.json" when the screen opens.
class JsonData : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("JsonData"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace json_data_sample {

struct SampleData {
  QDateTime x;
  double y1 = 0;
  double y2 = 0;

  // A date text (ISO 8601) under "x", numbers under "y1" and "y2"; throws otherwise.
  static SampleData fromJson(const nlohmann::json& json);
};

// Decodes the text and appends a record per element of its array, in order. Throws at the first
// fault (not JSON, not an array, an element that is no record), keeping what came before.
void appendSalesData(const QByteArray& text, std::vector<SampleData>& sampleData);

}  // namespace json_data_sample
