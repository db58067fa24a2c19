#pragma once

#include <QString>
#include <memory>

#include "../startup/start_up_fixture.h"
#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/boxes/reservation_view_tab_container_model_box.h"
#include "app/data/boxes/reservation_view_tab_group_model_box.h"
#include "app/data/boxes/user_module_privilege_model_box.h"

// Start-up in a temporary home with server code 7 chosen and user 101 signed in; records of the
// four module boxes made in one line each.
class ModulesFixture : public StartUpFixture {
 protected:
  static constexpr qint64 kUser = 101;
  static constexpr qint64 kOtherUser = 102;

  void SetUp() override;
  // A new process: start-up and the binding again, on the same files.
  void restart();

  // Stored session of `userId` (the boxes stay as they are).
  static void signInAs(qint64 userId);

  static std::shared_ptr<HomeModulesListModelBox> modules();
  static std::shared_ptr<ReservationViewTabContainerModelBox> sections();
  static std::shared_ptr<ReservationViewTabGroupModelBox> pages();
  static std::shared_ptr<UserModulePrivilegeModelBox> privileges();

  static std::shared_ptr<HomeModulesListModel> addModule(qint64 id, const QString& name, qint64 userId = kUser,
                                                         qint64 mobileAccess = 1, qint64 status = 0);
  static void addPrivilege(qint64 moduleId, qint64 userId = kUser);
  static std::shared_ptr<ReservationViewTabContainerModel> addSection(qint64 containerId, qint64 moduleId,
                                                                      const QString& title, qint64 userId = kUser,
                                                                      qint64 mobileAccess = 1);
  static std::shared_ptr<ReservationViewTabGroupModel> addPage(qint64 groupId, qint64 containerId, const QString& title,
                                                               qint64 userId = kUser, qint64 mobileAccess = 1);
};
