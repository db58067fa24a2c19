#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/shared/record_adapter.h"

// One chart point.
class ChartSampleData {
 public:
  boxstore::Value x;
  std::optional<double> y;
  boxstore::Value xValue;
  std::optional<double> yValue;
  std::optional<double> secondSeriesYValue;
  std::optional<double> thirdSeriesYValue;
  std::optional<QColor> pointColor;
  std::optional<double> size;
  std::optional<QString> text;
  std::optional<double> open;
  std::optional<double> close;
  std::optional<double> low;
  std::optional<double> high;
  std::optional<double> volume;
  std::optional<double> y1Value;
  std::optional<QString> name1;
  std::optional<QString> name2;
  std::optional<double> y1;
  std::optional<double> y2;
};

// Type id 22.
class ChartSampleDataAdapter : public RecordAdapter<ChartSampleData> {
 public:
  static constexpr int kTypeId = 22;
  ChartSampleDataAdapter();
};
