#include "app/data/model/dashboard/load_full_notification_image_model.h"

LoadFullNotificationImageModelAdapter::LoadFullNotificationImageModelAdapter()
    : RecordAdapter(kTypeId, "LoadFullNotificationImageModel", {
          requiredField(0, "userNotificationId", &LoadFullNotificationImageModel::userNotificationId),
          requiredField(1, "status", &LoadFullNotificationImageModel::status),
          requiredField(2, "notificationName", &LoadFullNotificationImageModel::notificationName),
          requiredField(3, "image", &LoadFullNotificationImageModel::image),
          defaultField(4, "type", &LoadFullNotificationImageModel::type),
          defaultField(5, "typeName", &LoadFullNotificationImageModel::typeName),
          defaultField(6, "frequencyType", &LoadFullNotificationImageModel::frequencyType),
          defaultField(7, "frequencyTime", &LoadFullNotificationImageModel::frequencyTime),
          defaultField(8, "isChartData", &LoadFullNotificationImageModel::isChartData),
          defaultField(9, "chartData", &LoadFullNotificationImageModel::chartData),
          defaultField(10, "chartSampleData", &LoadFullNotificationImageModel::chartSampleData),
      }) {}
