#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/shared/number.h"
#include "app/data/model/shared/record_adapter.h"

// One chart point. A number keeps the kind its writer gave it, integer or real, also in the box.
// Members start empty, so that a point can name only the fields it sets.
class ChartSampleData {
 public:
  boxstore::Value x{};
  std::optional<Number> y{};
  boxstore::Value xValue{};
  std::optional<Number> yValue{};
  std::optional<Number> secondSeriesYValue{};
  std::optional<Number> thirdSeriesYValue{};
  std::optional<QColor> pointColor{};
  std::optional<Number> size{};
  std::optional<QString> text{};
  std::optional<Number> open{};
  std::optional<Number> close{};
  std::optional<Number> low{};
  std::optional<Number> high{};
  std::optional<Number> volume{};
  std::optional<Number> y1Value{};
  std::optional<QString> name1{};
  std::optional<QString> name2{};
  std::optional<Number> y1{};
  std::optional<Number> y2{};
};

// Type id 22.
class ChartSampleDataAdapter : public RecordAdapter<ChartSampleData> {
 public:
  static constexpr int kTypeId = 22;
  ChartSampleDataAdapter();
};
