#include "app/data/model/dashboard/user_notification_model.h"

UserNotificationModelAdapter::UserNotificationModelAdapter()
    : RecordAdapter(kTypeId, "UserNotificationModel", {
          requiredField(0, "userNotificationId", &UserNotificationModel::userNotificationId),
          requiredField(1, "notificationId", &UserNotificationModel::notificationId),
          requiredField(2, "type", &UserNotificationModel::type),
          requiredField(3, "typeName", &UserNotificationModel::typeName),
          requiredField(4, "notificationName", &UserNotificationModel::notificationName),
          requiredField(5, "frequencyType", &UserNotificationModel::frequencyType),
          requiredField(6, "frequencyTime", &UserNotificationModel::frequencyTime),
          requiredField(7, "image", &UserNotificationModel::image),
          requiredField(8, "createdTime", &UserNotificationModel::createdTime),
          requiredField(9, "shortMessage", &UserNotificationModel::shortMessage),
          requiredField(10, "message", &UserNotificationModel::message),
          requiredField(11, "isUnread", &UserNotificationModel::isUnread),
          requiredField(12, "isDeleted", &UserNotificationModel::isDeleted),
          defaultField(13, "userId", &UserNotificationModel::userId),
          defaultField(14, "frequencySpecialType", &UserNotificationModel::frequencySpecialType),
          defaultField(15, "frequencyTypeId", &UserNotificationModel::frequencyTypeId),
          defaultField(16, "moduleId", &UserNotificationModel::moduleId),
          defaultField(17, "isChartData", &UserNotificationModel::isChartData),
          defaultField(18, "chartData", &UserNotificationModel::chartData),
          defaultField(19, "chartSampleData", &UserNotificationModel::chartSampleData),
      }) {}
