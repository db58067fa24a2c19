#include "app/data/model/dashboard/on_demand_user_notification_list_model.h"

OnDemandUserNotificationListModelAdapter::OnDemandUserNotificationListModelAdapter()
    : RecordAdapter(kTypeId, "OnDemandUserNotificationListModel", {
          requiredField(0, "notificationId", &OnDemandUserNotificationListModel::notificationId),
          requiredField(1, "notificationUserId", &OnDemandUserNotificationListModel::notificationUserId),
          requiredField(2, "type", &OnDemandUserNotificationListModel::type),
          requiredField(3, "typeId", &OnDemandUserNotificationListModel::typeId),
          requiredField(4, "typeName", &OnDemandUserNotificationListModel::typeName),
          requiredField(5, "notificationName", &OnDemandUserNotificationListModel::notificationName),
          requiredField(6, "frequencyType", &OnDemandUserNotificationListModel::frequencyType),
          requiredField(7, "frequencyTime", &OnDemandUserNotificationListModel::frequencyTime),
          requiredField(8, "createdTime", &OnDemandUserNotificationListModel::createdTime),
          requiredField(9, "lastNotificationTime", &OnDemandUserNotificationListModel::lastNotificationTime),
          requiredField(10, "shortMessage", &OnDemandUserNotificationListModel::shortMessage),
          requiredField(11, "message", &OnDemandUserNotificationListModel::message),
          requiredField(12, "lastImage", &OnDemandUserNotificationListModel::lastImage),
          defaultField(13, "lastUserNotificationId", &OnDemandUserNotificationListModel::lastUserNotificationId),
          defaultField(14, "isRefreshing", &OnDemandUserNotificationListModel::isRefreshing),
          defaultField(15, "countUserNotifications", &OnDemandUserNotificationListModel::countUserNotifications),
          defaultField(16, "userId", &OnDemandUserNotificationListModel::userId),
          defaultField(17, "isChartData", &OnDemandUserNotificationListModel::isChartData),
          defaultField(18, "chartData", &OnDemandUserNotificationListModel::chartData),
          defaultField(19, "chartSampleData", &OnDemandUserNotificationListModel::chartSampleData),
      }) {}
