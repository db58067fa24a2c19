/*
 * Declares the chart payload model and its storage adapter. fromJson fills the members that fit
 * the payload's group and the kind of its "chart_data"; the other content members keep their
 * defaults. A reader should therefore look at basicWidgetGroupId before choosing between rows,
 * points, HTML texts and gauge.
 */
#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/constants/basic_widget_group_id.h"
#include "app/constants/basic_widget_id.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_gauge_model_data.h"
#include "app/data/model/chart/demo_usage_model_data.h"
#include "app/data/model/chart/graphs_data.h"
#include <nlohmann/json_fwd.hpp>

#include "app/data/model/shared/record_adapter.h"

// One chart payload: its kind, rows, ready-made points and texts.
class DemoUsageModel {
 public:
  QString title;
  // Stays empty for group3, group4 and group8, whose elements become points instead.
  QList<std::shared_ptr<DemoUsageModelData>> rows;
  bool status = false;
  QString yLabel = QStringLiteral("Value");
  BasicWidgetId basicWidgetId = BasicWidgetId::none;
  QList<std::shared_ptr<GraphsData>> graphs;
  BasicWidgetGroupId basicWidgetGroupId = BasicWidgetGroupId::none;
  // Never null in a new model, and fromJson replaces it only with another new object.
  std::shared_ptr<DemoUsageGaugeModelData> gauge =
      std::make_shared<DemoUsageGaugeModelData>(DemoUsageGaugeModelData{0.0});
  QString htmlGroup1;
  QString titleField;
  // The row key of the y value for group3 and group8; only a text finds anything in a row.
  boxstore::Value valueField = 0.0;
  QList<std::shared_ptr<ChartSampleData>> group3Points;
  QList<std::shared_ptr<ChartSampleData>> group8Points;
  QList<std::shared_ptr<ChartSampleData>> group4Points;
  QString categoryField;
  QString htmlGroup2;
  QString htmlGroup7;
  QString month1;
  QString month2;

  // Reads a payload (often the whole answer object); throws FormatError on a wrong JSON kind.
  static DemoUsageModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 20.
class DemoUsageModelAdapter : public RecordAdapter<DemoUsageModel> {
 public:
  static constexpr int kTypeId = 20;
  DemoUsageModelAdapter();
};
