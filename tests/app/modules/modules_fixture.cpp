/*
 * Prepares the state that the module tests start from and builds the records they need. Set-up
 * first runs start-up, then writes the server code and the session, then opens and empties the
 * four boxes, and only then registers the binding's dependencies. The add helpers fill a model and
 * put it into its box, which is looked up in the container on each call.
 */
#include "modules_fixture.h"

#include "app/binding/base_binding.h"
#include "helpers/box_functions.h"

void ModulesFixture::SetUp() {
  StartUpFixture::SetUp();
  // Stored before the restart below, so that this start-up already finds a last version in the
  // preferences.
  seed([](platform::PreferencesStore& p, platform::SecureStore&) { p.setString("appVersionLast", "2.4.16"); });
  // The base version is named on purpose: this class's own restart() would also register the
  // dependencies, before the session is written and the boxes are opened.
  StartUpFixture::restart();
  prefs()->preferences->setBool("host", true);
  prefs()->preferences->setInt("code", 7);
  signInAs(kUser);
  openBoxes();
  // The box folder is the process's documents folder, shared by the tests of this process.
  modules()->clearData();
  sections()->clearData();
  pages()->clearData();
  privileges()->clearData();
  BaseBinding().dependencies();
}

void ModulesFixture::restart() {
  StartUpFixture::restart();
  BaseBinding().dependencies();
}

void ModulesFixture::signInAs(qint64 userId) {
  prefs()->preferences->setBool("login", true);
  prefs()->preferences->setInt("user_id", userId);
}

std::shared_ptr<HomeModulesListModelBox> ModulesFixture::modules() {
  return reactive::Container::instance().find<HomeModulesListModelBox>();
}
std::shared_ptr<ReservationViewTabContainerModelBox> ModulesFixture::sections() {
  return reactive::Container::instance().find<ReservationViewTabContainerModelBox>();
}
std::shared_ptr<ReservationViewTabGroupModelBox> ModulesFixture::pages() {
  return reactive::Container::instance().find<ReservationViewTabGroupModelBox>();
}
std::shared_ptr<UserModulePrivilegeModelBox> ModulesFixture::privileges() {
  return reactive::Container::instance().find<UserModulePrivilegeModelBox>();
}

// The caller gets the very object that was handed to putData; ModulesPageTest sets its `image`
// that way.
std::shared_ptr<HomeModulesListModel> ModulesFixture::addModule(qint64 id, const QString& name, qint64 userId,
                                                                qint64 mobileAccess, qint64 status) {
  auto m = std::make_shared<HomeModulesListModel>();
  m->id = id;
  m->name = name;
  m->userId = userId;
  m->mobileAccess = mobileAccess;
  m->status = status;
  modules()->putData(m);
  return m;
}

void ModulesFixture::addPrivilege(qint64 moduleId, qint64 userId) {
  auto p = std::make_shared<UserModulePrivilegeModel>();
  // The key comes from the module alone: module 9 gets 5009 whichever user is named.
  p->userModulePrivilege = 5000 + moduleId;
  p->moduleId = moduleId;
  p->userId = userId;
  privileges()->putData(p);
}

std::shared_ptr<ReservationViewTabContainerModel> ModulesFixture::addSection(qint64 containerId, qint64 moduleId,
                                                                             const QString& title, qint64 userId,
                                                                             qint64 mobileAccess) {
  auto s = std::make_shared<ReservationViewTabContainerModel>();
  // Fixed at 1, as in addPage; a test that needs another value changes the returned record.
  s->show = 1;
  s->containerId = containerId;
  s->moduleId = moduleId;
  s->title = title;
  s->userId = userId;
  s->mobileAccess = mobileAccess;
  sections()->putData(s);
  return s;
}

std::shared_ptr<ReservationViewTabGroupModel> ModulesFixture::addPage(qint64 groupId, qint64 containerId,
                                                                      const QString& title, qint64 userId,
                                                                      qint64 mobileAccess) {
  auto g = std::make_shared<ReservationViewTabGroupModel>();
  g->show = 1;
  g->groupId = groupId;
  g->containerId = containerId;
  g->title = title;
  g->userId = userId;
  g->mobileAccess = mobileAccess;
  pages()->putData(g);
  return g;
}
