/*
 * Reads one privilege record from a JSON object and describes the same record to the storage
 * adapter. fromJson runs its two checks first, then fills a local record key by key, so a failure
 * throws and no half-filled record gets out. The adapter constructor passes the type id, the name
 * and the numbered member list to its base.
 */
#include "app/data/model/home_modules/user_module_privilege_model.h"

#include <nlohmann/json.hpp>

#include "app/data/model/shared/json_fields.h"

// Field 4 is the one entry with a fallback of its own; its "[]" matches the member initializer and
// the reader, so change the three together.
UserModulePrivilegeModelAdapter::UserModulePrivilegeModelAdapter()
    : RecordAdapter(
          kTypeId, "UserModulePrivilegeModel",
          {
              requiredField(0, "userModulePrivilege", &UserModulePrivilegeModel::userModulePrivilege),
              requiredField(1, "userId", &UserModulePrivilegeModel::userId),
              requiredField(2, "moduleId", &UserModulePrivilegeModel::moduleId),
              requiredField(3, "tabPrivileges", &UserModulePrivilegeModel::tabPrivileges),
              defaultField(4, "appPrivileges", &UserModulePrivilegeModel::appPrivileges, QStringLiteral("[]")),
          }) {}

UserModulePrivilegeModel UserModulePrivilegeModel::fromJson(const nlohmann::ordered_json& json) {
  json_fields::requireStorableDepth(json, "UserModulePrivilegeModel");
  using namespace json_fields;
  constexpr const char* kRecord = "UserModulePrivilegeModel";
  requireObject(json, kRecord);
  UserModulePrivilegeModel m;
  // Must be present, while the ids and texts below may be missing without failing the record.
  m.userModulePrivilege = requiredInt(json, "user_module_privilege", kRecord);
  m.userId = optionalInt(json, "user_id", kRecord);
  m.moduleId = optionalInt(json, "module_id", kRecord);
  m.tabPrivileges = optionalText(json, "tab_privileges", kRecord, QStringLiteral("[]"));
  m.appPrivileges = optionalText(json, "app_privileges", kRecord, QStringLiteral("[]"));
  return m;
}
