#pragma once

#include <memory>

#include <QList>
#include <QString>
#include <nlohmann/json_fwd.hpp>

class ChartSampleData;
class DemoUsageModel;

// The report the server has just produced for a header; never stored.
class UserDashboardModel {
 public:
  bool status = false;
  qint64 userNotificationId = 0;
  qint64 notificationUserId = 0;
  qint64 notificationId = 0;
  qint64 typeId = 0;
  QString type;
  QString typeName;
  QString frequencyType;
  QString frequencyTime;
  QString createdTime;
  QString notificationName;
  QString image;
  QString lastImage;
  bool isChartData = false;
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;

  // Missing or null keys take the defaults ("type_id" is an integer here); a key of another
  // JSON type throws FormatError.
  static UserDashboardModel fromJson(const nlohmann::ordered_json& json);
};
