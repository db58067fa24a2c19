#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

ReservationViewTabGroupModelAdapter::ReservationViewTabGroupModelAdapter()
    : RecordAdapter(kTypeId, "ReservationViewTabGroupModel", {
          requiredField(0, "show", &ReservationViewTabGroupModel::show),
          requiredField(1, "order", &ReservationViewTabGroupModel::order),
          requiredField(2, "title", &ReservationViewTabGroupModel::title),
          requiredField(3, "htmlId", &ReservationViewTabGroupModel::htmlId),
          requiredField(4, "groupId", &ReservationViewTabGroupModel::groupId),
          requiredField(5, "moduleId", &ReservationViewTabGroupModel::moduleId),
          requiredField(6, "htmlClass", &ReservationViewTabGroupModel::htmlClass),
          requiredField(7, "webAccess", &ReservationViewTabGroupModel::webAccess),
          requiredField(8, "containerId", &ReservationViewTabGroupModel::containerId),
          defaultField(9, "mobileAccess", &ReservationViewTabGroupModel::mobileAccess),
          requiredField(10, "tabletAccess", &ReservationViewTabGroupModel::tabletAccess),
          requiredField(11, "softwareCompType", &ReservationViewTabGroupModel::softwareCompType),
          defaultField(12, "isSelected", &ReservationViewTabGroupModel::isSelected),
          defaultField(13, "isFavourite", &ReservationViewTabGroupModel::isFavourite),
          defaultField(14, "userId", &ReservationViewTabGroupModel::userId),
          defaultField(15, "count", &ReservationViewTabGroupModel::count),
      }) {}
