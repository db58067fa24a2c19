/*
 * Stores module privileges and shows those of the stored user. The key is moduleId alone, so
 * userId plays no part in where a record is written.
 */
#include "app/data/boxes/user_module_privilege_model_box.h"

UserModulePrivilegeModelBox::UserModulePrivilegeModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("UserModulePrivilegeBoxV3_"), std::move(preferences)) {}

void UserModulePrivilegeModelBox::putData(const Record& record) { putAt(idKey(record->moduleId), record); }

bool UserModulePrivilegeModelBox::isVisible(const UserModulePrivilegeModel& record) const {
  return record.userId == storedUserId();
}
