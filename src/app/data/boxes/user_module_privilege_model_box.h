#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/home_modules/user_module_privilege_model.h"

// Box "UserModulePrivilegeBoxV3_<code>" of UserModulePrivilegeModel records; its view: the signed-in user's records.
class UserModulePrivilegeModelBox : public RecordBox<UserModulePrivilegeModel> {
 public:
  explicit UserModulePrivilegeModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its moduleId.
  void putData(const Record& record);

 protected:
  bool isVisible(const UserModulePrivilegeModel& record) const override;
};
