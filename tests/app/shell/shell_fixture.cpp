/*
 * Brings the program to a started state and fills its local boxes with the records that the home
 * decision reads. SetUp seeds a preference, runs start-up and registers the dependencies;
 * chooseServer() then stores the server and the user and opens the boxes. Each add method builds
 * one model and puts it into its box, so chooseServer() has to run before them.
 */
#include "shell_fixture.h"

#include "app/binding/base_binding.h"
#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/boxes/reservation_view_tab_container_model_box.h"
#include "app/data/boxes/reservation_view_tab_group_model_box.h"
#include "app/data/boxes/user_module_privilege_model_box.h"
#include "helpers/box_functions.h"
#include "registered.h"

void ShellFixture::SetUp() {
  StartUpFixture::SetUp();
  seed([](platform::PreferencesStore& p, platform::SecureStore&) { p.setString("appVersionLast", "2.4.16"); });
  // Start-up runs again after the seeding, so that it finds the version already stored.
  restart();
  BaseBinding().dependencies();
}

void ShellFixture::chooseServer(bool signedIn) {
  prefs()->preferences->setBool("host", true);
  prefs()->preferences->setInt("code", 5);
  prefs()->preferences->setBool("login", signedIn);
  prefs()->preferences->setInt("user_id", kUser);
  // Comes last, once the server code and the user are stored.
  openBoxes();
}

void ShellFixture::addModule(qint64 id, const QString& name, bool selected, qint64 userId) {
  auto m = std::make_shared<HomeModulesListModel>();
  m->id = id;
  m->name = name;
  m->isSelected = selected;
  m->userId = userId;
  m->mobileAccess = 1;
  wrapper<HomeModulesListModelBox>()->putData(m);
}

// Always for kUser; the other add methods accept another user, for records that must not count.
void ShellFixture::addPrivilege(qint64 moduleId) {
  auto p = std::make_shared<UserModulePrivilegeModel>();
  p->moduleId = moduleId;
  p->userId = kUser;
  wrapper<UserModulePrivilegeModelBox>()->putData(p);
}

void ShellFixture::addSection(qint64 containerId, qint64 moduleId, const QString& title, bool selected, qint64 userId) {
  auto s = std::make_shared<ReservationViewTabContainerModel>();
  s->containerId = containerId;
  s->moduleId = moduleId;
  s->title = title;
  s->isSelected = selected;
  s->userId = userId;
  s->mobileAccess = 1;
  wrapper<ReservationViewTabContainerModelBox>()->putData(s);
}

void ShellFixture::addPage(qint64 groupId, qint64 containerId, const QString& title, bool selected, qint64 userId) {
  auto g = std::make_shared<ReservationViewTabGroupModel>();
  g->groupId = groupId;
  g->containerId = containerId;
  g->title = title;
  g->isSelected = selected;
  g->userId = userId;
  g->mobileAccess = 1;
  wrapper<ReservationViewTabGroupModelBox>()->putData(g);
}
