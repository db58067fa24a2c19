/*
 * Declares the notification header record and the adapter that describes it to RecordAdapter.
 * fromJson builds a record from a server answer, and the adapter binds the same members to
 * numbered fields, so a new member usually touches both.
 */
#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/record_adapter.h"
#include <nlohmann/json_fwd.hpp>

// An on-demand report notification header.
class OnDemandUserNotificationListModel {
 public:
  qint64 notificationId = 0;
  qint64 notificationUserId = 0;
  QString type;
  QString typeId;
  QString typeName;
  QString notificationName;
  QString frequencyType;
  QString frequencyTime;
  QString createdTime;
  QString lastNotificationTime;
  QString shortMessage;
  QString message;
  QString lastImage;
  qint64 lastUserNotificationId = 0;
  bool isRefreshing = false;
  qint64 countUserNotifications = 0;
  qint64 userId = 0;
  bool isChartData = false;
  // Runs parallel to chartSampleData: entry i there holds the points made from payload i here. The
  // elements are shared pointers, so copies of the record share the same payloads.
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;

  // Missing or null keys take the defaults ("type_id" "0"); a key of another JSON type throws FormatError.
  static OnDemandUserNotificationListModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 5.
class OnDemandUserNotificationListModelAdapter : public RecordAdapter<OnDemandUserNotificationListModel> {
 public:
  // Handed to the RecordAdapter base by the constructor; it differs from the ids 1, 4 and 16 of
  // the other adapters.
  static constexpr int kTypeId = 5;
  OnDemandUserNotificationListModelAdapter();
};
