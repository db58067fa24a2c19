/*
 * Declares the received notification record and the adapter that describes it to RecordAdapter. A
 * record is filled from a server answer by fromJson, and the adapter lists the same members as
 * numbered fields.
 */
#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "app/constants/frequency_special_type.h"
#include "app/constants/frequency_type_id.h"
#include "app/data/model/chart/chart_sample_data.h"
#include "app/data/model/chart/demo_usage_model.h"
#include "app/data/model/shared/record_adapter.h"
#include <nlohmann/json_fwd.hpp>

// A report notification the user received.
class UserNotificationModel {
 public:
  qint64 userNotificationId = 0;
  qint64 notificationId = 0;
  QString type;
  QString typeName;
  QString notificationName;
  QString frequencyType;
  QString frequencyTime;
  QString image;
  QString createdTime;
  QString shortMessage;
  QString message;
  bool isUnread = false;
  bool isDeleted = false;
  qint64 userId = 0;
  // Starts at none, which is also what the reader gives for an absent, null or out-of-range index.
  FrequencySpecialType frequencySpecialType = FrequencySpecialType::none;
  FrequencyTypeId frequencyTypeId = FrequencyTypeId::none;
  qint64 moduleId = 0;
  bool isChartData = false;
  // Entry i pairs with entry i of chartSampleData, as the reader appends to both for each payload.
  // Copies of the record share the payloads through the pointers.
  QList<std::shared_ptr<DemoUsageModel>> chartData;
  QList<QList<std::shared_ptr<ChartSampleData>>> chartSampleData;

  // Missing or null keys take the defaults; a key of another JSON type throws FormatError.
  static UserNotificationModel fromJson(const nlohmann::ordered_json& map);
};

// Type id 4.
class UserNotificationModelAdapter : public RecordAdapter<UserNotificationModel> {
 public:
  // Passed to the RecordAdapter base; the ids 1, 5 and 16 belong to other adapters.
  static constexpr int kTypeId = 4;
  UserNotificationModelAdapter();
};
