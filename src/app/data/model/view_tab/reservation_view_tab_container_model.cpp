#include "app/data/model/view_tab/reservation_view_tab_container_model.h"

ReservationViewTabContainerModelAdapter::ReservationViewTabContainerModelAdapter()
    : RecordAdapter(kTypeId, "ReservationViewTabContainerModel", {
          requiredField(0, "show", &ReservationViewTabContainerModel::show),
          requiredField(1, "order", &ReservationViewTabContainerModel::order),
          requiredField(2, "title", &ReservationViewTabContainerModel::title),
          requiredField(3, "moduleId", &ReservationViewTabContainerModel::moduleId),
          requiredField(4, "webAccess", &ReservationViewTabContainerModel::webAccess),
          requiredField(5, "containerId", &ReservationViewTabContainerModel::containerId),
          defaultField(6, "mobileAccess", &ReservationViewTabContainerModel::mobileAccess),
          requiredField(7, "tabletAccess", &ReservationViewTabContainerModel::tabletAccess),
          defaultField(8, "isSelected", &ReservationViewTabContainerModel::isSelected),
          defaultField(9, "isFavourite", &ReservationViewTabContainerModel::isFavourite),
          defaultField(10, "userId", &ReservationViewTabContainerModel::userId),
      }) {}
