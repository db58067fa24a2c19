/*
 * Reads a menu page from the server's JSON and describes its sixteen members to RecordAdapter for
 * storage. The two sides are not equally strict: title, htmlId, htmlClass and softwareCompType may
 * be missing from the JSON but are required fields of the stored record. fromJson bridges that gap
 * by giving each of them a fallback, so a page read from the server has a value for every required
 * field.
 */
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

// The field numbers 0 to 15 are used once each, and the stored names differ from the server's
// keys: number 11 is stored as "softwareCompType" but read from "software_comp_type". The five
// defaultField members are optional in fromJson as well.
ReservationViewTabGroupModelAdapter::ReservationViewTabGroupModelAdapter()
    : RecordAdapter(kTypeId, "ReservationViewTabGroupModel",
                    {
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

// The keys are read one after another, so the first bad one ends the reading and no partly filled
// page is returned. A page may lack its texts, but not the ids of its group, module and container.
ReservationViewTabGroupModel ReservationViewTabGroupModel::fromJson(const nlohmann::ordered_json& json) {
  json_fields::requireStorableDepth(json, "ReservationViewTabGroupModel");
  using namespace json_fields;
  constexpr const char* kRecord = "ReservationViewTabGroupModel";
  requireObject(json, kRecord);
  ReservationViewTabGroupModel m;
  m.show = requiredInt(json, "show", kRecord);
  m.order = requiredInt(json, "order", kRecord);
  // A page without a title is named "Unknown", the one fallback stated here instead of being left
  // to the helper.
  m.title = optionalText(json, "title", kRecord, QStringLiteral("Unknown"));
  m.htmlId = optionalText(json, "html_id", kRecord);
  m.groupId = requiredInt(json, "group_id", kRecord);
  m.moduleId = requiredInt(json, "module_id", kRecord);
  m.htmlClass = optionalText(json, "html_class", kRecord);
  m.webAccess = requiredInt(json, "web_access", kRecord);
  m.containerId = requiredInt(json, "container_id", kRecord);
  m.mobileAccess = optionalInt(json, "mobile_access", kRecord);
  m.tabletAccess = requiredInt(json, "tablet_access", kRecord);
  m.softwareCompType = optionalInt(json, "software_comp_type", kRecord);
  m.isSelected = optionalBool(json, "is_selected", kRecord);
  m.isFavourite = optionalBool(json, "is_favourite", kRecord);
  m.userId = optionalInt(json, "user_id", kRecord);
  m.count = optionalInt(json, "count", kRecord);
  return m;
}
