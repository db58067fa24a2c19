#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <boxstore/value.h>

#include "app/data/model/alert/attachment_model.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/record_adapter.h"
#include <nlohmann/json_fwd.hpp>

// An alert of the user with its attachments and chart.
class UserAlertNotificationListModel {
 public:
  qint64 notificationAlertId = 0;
  QString alertTimeStamp;
  QString alertType;
  QString alertPriority;
  QString alertSource;
  QString alertContent;
  QString alertReadStatus;
  QString alertText;
  QString alertColor;
  QString textColor;
  QString locationName;
  boxstore::Value spaceActualDeviation;
  boxstore::Value spaceAdjustedDeviation;
  boxstore::Value spaceAdjustedPercentage;
  boxstore::Value currentUsage;
  boxstore::Value alertUsageTiming;
  boxstore::Value spaceMean;
  boxstore::Value spaceUpperLimit;
  boxstore::Value spaceLowerLimit;
  QString spaceName;
  QString buildingName;
  QString deviceName;
  QString datapointType;
  QString alertSourceId;
  bool isUnread = false;
  bool isDeleted = false;
  QString lastAttachment;
  qint64 userId = 0;
  QList<std::shared_ptr<Attachments>> attachments;
  bool isChartData = false;
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;
  bool isTicket = false;
  bool isTicketModule = false;
  bool isTicketDatapointAccess = false;
  qint64 datapointId = 0;
  qint64 datapointTypeId = 0;
  qint64 serverId = 0;
  QString measurementNotificationTypeName;
  qint64 measurementNotificationTypeId = 0;
  QString interfaceName;
  qint64 notificationType = 1;

  // A missing or null key takes its default ("is_unread" and "is_deleted" true,
  // "notification_type" 1); a key of another JSON kind throws FormatError. Chart payloads are
  // read only when "is_chart_data" is true, with one point list per payload.
  static UserAlertNotificationListModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 8.
class UserAlertNotificationListModelAdapter : public RecordAdapter<UserAlertNotificationListModel> {
 public:
  static constexpr int kTypeId = 8;
  UserAlertNotificationListModelAdapter();
};
