#include "app/data/model/home_modules/user_module_privilege_model.h"

UserModulePrivilegeModelAdapter::UserModulePrivilegeModelAdapter()
    : RecordAdapter(kTypeId, "UserModulePrivilegeModel", {
          requiredField(0, "userModulePrivilege", &UserModulePrivilegeModel::userModulePrivilege),
          requiredField(1, "userId", &UserModulePrivilegeModel::userId),
          requiredField(2, "moduleId", &UserModulePrivilegeModel::moduleId),
          requiredField(3, "tabPrivileges", &UserModulePrivilegeModel::tabPrivileges),
          defaultField(4, "appPrivileges", &UserModulePrivilegeModel::appPrivileges, QStringLiteral("[]")),
      }) {}
