/*
 * Fills a menu section from the server's JSON and describes the same eleven members to
 * RecordAdapter for storage. The key sets differ: the server uses names such as "module_id", the
 * stored record names such as "moduleId". Both sides agree on which members may be absent, so a
 * new persistent member needs a matching entry in each.
 */
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

// Each entry ties a field number, a stored name and a member together, with the numbers 0 to 10
// used once each. defaultField marks the four members that fromJson also treats as optional.
ReservationViewTabContainerModelAdapter::ReservationViewTabContainerModelAdapter()
    : RecordAdapter(kTypeId, "ReservationViewTabContainerModel",
                    {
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

ReservationViewTabContainerModel ReservationViewTabContainerModel::fromJson(const nlohmann::ordered_json& json) {
  // The depth check covers the whole incoming value and runs before its shape or any key is looked
  // at.
  json_fields::requireStorableDepth(json, "ReservationViewTabContainerModel");
  using namespace json_fields;
  constexpr const char* kRecord = "ReservationViewTabContainerModel";
  requireObject(json, kRecord);
  ReservationViewTabContainerModel m;
  m.show = requiredInt(json, "show", kRecord);
  m.order = requiredInt(json, "order", kRecord);
  m.title = requiredText(json, "title", kRecord);
  m.moduleId = requiredInt(json, "module_id", kRecord);
  m.webAccess = requiredInt(json, "web_access", kRecord);
  m.containerId = requiredInt(json, "container_id", kRecord);
  // A section without a mobile access value is accepted, whereas web and tablet access must be
  // present.
  m.mobileAccess = optionalInt(json, "mobile_access", kRecord);
  m.tabletAccess = requiredInt(json, "tablet_access", kRecord);
  m.isSelected = optionalBool(json, "is_selected", kRecord);
  m.isFavourite = optionalBool(json, "is_favourite", kRecord);
  m.userId = optionalInt(json, "user_id", kRecord);
  return m;
}
