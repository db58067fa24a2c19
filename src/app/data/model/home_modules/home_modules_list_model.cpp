#include "app/data/model/home_modules/home_modules_list_model.h"

HomeModulesListModelAdapter::HomeModulesListModelAdapter()
    : RecordAdapter(kTypeId, "HomeModulesListModel", {
          requiredField(0, "id", &HomeModulesListModel::id),
          requiredField(1, "name", &HomeModulesListModel::name),
          requiredField(2, "image", &HomeModulesListModel::image),
          requiredField(3, "status", &HomeModulesListModel::status),
          requiredField(4, "galleryId", &HomeModulesListModel::galleryId),
          requiredField(5, "sortOrder", &HomeModulesListModel::sortOrder),
          requiredField(6, "description", &HomeModulesListModel::description),
          defaultField(7, "isSelected", &HomeModulesListModel::isSelected),
          defaultField(8, "isFavourite", &HomeModulesListModel::isFavourite),
          defaultField(9, "userId", &HomeModulesListModel::userId),
          defaultField(10, "mobileAccess", &HomeModulesListModel::mobileAccess),
      }) {}
