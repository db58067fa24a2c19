#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/record_adapter.h"

// The full content of one report notification.
class LoadFullNotificationImageModel {
 public:
  qint64 userNotificationId = 0;
  bool status = false;
  QString notificationName;
  QString image;
  QString type;
  QString typeName;
  QString frequencyType;
  QString frequencyTime;
  bool isChartData = false;
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;
};

// Type id 6.
class LoadFullNotificationImageModelAdapter : public RecordAdapter<LoadFullNotificationImageModel> {
 public:
  static constexpr int kTypeId = 6;
  LoadFullNotificationImageModelAdapter();
};
