/*
 * Ties a home module to the numbered fields of its RecordAdapter and to the keys of the server's
 * JSON. The constructor describes eleven members, and fromJson fills the same eleven from an
 * answer. isHide belongs to neither side and keeps its initial true on a newly read module.
 */
#include "app/data/model/home_modules/home_modules_list_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

// Numbers 0 to 6 are declared with requiredField and 7 to 10 with defaultField. Each number is
// fixed to its member, so an added member takes 11 and leaves the others as they are.
HomeModulesListModelAdapter::HomeModulesListModelAdapter()
    : RecordAdapter(kTypeId, "HomeModulesListModel",
                    {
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

HomeModulesListModel HomeModulesListModel::fromJson(const nlohmann::ordered_json& json) {
  // Runs ahead of the object check and looks at the whole answer.
  json_fields::requireStorableDepth(json, "HomeModulesListModel");
  using namespace json_fields;
  constexpr const char* kRecord = "HomeModulesListModel";
  requireObject(json, kRecord);
  HomeModulesListModel m;
  m.id = optionalInt(json, "id", kRecord);
  // A module without a name is called "Unknown", although the member itself starts empty. The
  // other keys give no fallback of their own and use the one built into their reader.
  m.name = optionalText(json, "name", kRecord, QStringLiteral("Unknown"));
  m.image = optionalText(json, "image", kRecord);
  m.status = optionalInt(json, "status", kRecord);
  m.galleryId = optionalInt(json, "gallery_id", kRecord);
  m.sortOrder = optionalInt(json, "sort_order", kRecord);
  m.description = optionalText(json, "description", kRecord);
  m.userId = optionalInt(json, "user_id", kRecord);
  m.isSelected = optionalBool(json, "is_selected", kRecord);
  m.isFavourite = optionalBool(json, "is_favourite", kRecord);
  m.mobileAccess = optionalInt(json, "mobile_access", kRecord);
  return m;
}
