#include "drawer_fixture.h"

#include <nlohmann/json.hpp>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <qcoro/qcorotask.h>

#include "app/data/boxes/box_wrappers.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/pages/under_development/under_development.h"
#include "helpers/box_functions.h"
#include "helpers/my_http.h"
#include "reactive/navigator.h"
#include "registered.h"

void DrawerFixture::SetUpTestSuite() {
  server_ = std::make_unique<standin::StandinServer>();
  server_->start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  token_ = server_->issueToken(101);  // the demo user
}

void DrawerFixture::TearDownTestSuite() { server_.reset(); }

void DrawerFixture::SetUp() {
  StartUpFixture::SetUp();
  // The server outlives single tests, and leftover requests would be counted by postedBodies.
  server_->clearRequests();
  seed([](platform::PreferencesStore& p, platform::SecureStore&) {
    p.setString("appVersionLast", "2.4.16");
    p.setString("host_name", QString::fromStdString(server_->host()));
    p.setBool("host", true);
    p.setInt("code", 5);
    p.setBool("login", true);
    p.setInt("user_id", kUser);
    p.setInt("user_login_id", 1001);
    p.setString("name", "Dana Demo");
    p.setString("title", "Facility Manager");
    p.setString("company_detail", "Demo Property Group");
    p.setString("client_site", "https://www.example.com");
  });
  startApp();
  // Written anew for each test, so one that removes the token does not affect the next.
  secure()->write(QLatin1String(MySecureStorage::kAccessToken), QString::fromStdString(token_));
}

void DrawerFixture::TearDown() {
  navigator_.reset();
  StartUpFixture::TearDown();
}

void DrawerFixture::startApp() {
  restart();
  // A fresh binding registers the dependencies again after the restart, and only then is the new
  // navigator put into the container.
  binding_ = BaseBinding();
  binding_.dependencies();
  navigator_ = std::make_shared<reactive::Navigator>(&window);
  reactive::Container::instance().put<reactive::Navigator>(navigator_, true);
  window.resize(420, 760);
}

void DrawerFixture::restartApp() {
  // Drops the fixture's hold on the old navigator before startApp creates its successor.
  navigator_.reset();
  startApp();
}

void DrawerFixture::addModule(qint64 id, const QString& name, qint64 status, qint64 userId) {
  auto m = std::make_shared<HomeModulesListModel>();
  m->id = id;
  m->name = name;
  m->status = status;
  m->userId = userId;
  m->mobileAccess = 1;
  wrapper<HomeModulesListModelBox>()->putData(m);
}

void DrawerFixture::addPrivilege(qint64 moduleId, qint64 userId) {
  auto p = std::make_shared<UserModulePrivilegeModel>();
  // Combines both ids into one key: module 12 and user 3 would give 123. One user's rows never
  // clash, but users whose ids lie ten or more apart can, as module 1 with user 13 and module 2
  // with user 3 both give 23.
  p->userModulePrivilege = moduleId * 10 + userId;
  p->moduleId = moduleId;
  p->userId = userId;
  wrapper<UserModulePrivilegeModelBox>()->putData(p);
}

void DrawerFixture::addSection(qint64 containerId, qint64 moduleId, const QString& title) {
  auto s = std::make_shared<ReservationViewTabContainerModel>();
  s->containerId = containerId;
  s->moduleId = moduleId;
  s->title = title;
  s->userId = kUser;
  s->mobileAccess = 1;
  wrapper<ReservationViewTabContainerModelBox>()->putData(s);
}

std::shared_ptr<ReservationViewTabGroupModel> DrawerFixture::addPage(qint64 groupId, qint64 containerId,
                                                                     qint64 moduleId, const QString& title,
                                                                     bool favourite, qint64 count) {
  auto g = std::make_shared<ReservationViewTabGroupModel>();
  g->groupId = groupId;
  g->containerId = containerId;
  g->moduleId = moduleId;
  g->title = title;
  g->isFavourite = favourite;
  g->count = count;
  g->userId = kUser;
  g->mobileAccess = 1;
  wrapper<ReservationViewTabGroupModelBox>()->putData(g);
  return g;
}

void DrawerFixture::addOnDemand(qint64 notificationId, int typeId, qint64 userId) {
  auto n = std::make_shared<OnDemandUserNotificationListModel>();
  n->notificationId = notificationId;
  n->typeId = QString::number(typeId);
  n->userId = userId;
  wrapper<OnDemandUserNotificationListModelBox>()->putData(n);
}

std::shared_ptr<AppRemoteMessageModel> DrawerFixture::addInboxMessage(const QString& messageId, bool viewed) {
  auto m = std::make_shared<AppRemoteMessageModel>();
  m->messageId = messageId;
  m->isViewed = viewed;
  m->data = {{boxstore::Value("user_id"), boxstore::Value(QString::number(kUser))},
             {boxstore::Value("notification_id"), boxstore::Value(messageId)}};
  // The message id serves as the box key as well as the notification id inside the data, so a
  // second message with the same id would take the same key.
  wrapper<AppRemoteMessageModelBox>()->putAt(boxstore::Key(messageId), m);
  return m;
}

std::shared_ptr<MyDrawerController> DrawerFixture::drawer() {
  // Looked up on each call and not kept, so after restartApp a test gets the controller of the new
  // app.
  return reactive::Container::instance().find<MyDrawerController>();
}

std::vector<nlohmann::ordered_json> DrawerFixture::postedBodies(const std::string& path, const std::string& key,
                                                                std::size_t count) {
  const auto matching = [&] {
    std::vector<nlohmann::ordered_json> bodies;
    for (const standin::LoggedRequest& request : server_->requestsTo(path)) {
      // With exceptions switched off, a malformed body becomes a discarded value, which is not an
      // object and is skipped below.
      auto body = nlohmann::ordered_json::parse(request.body, nullptr, false);
      if (request.method == "POST" && body.is_object() && body.contains(key)) bodies.push_back(std::move(body));
    }
    return bodies;
  };
  QDeadlineTimer deadline(20000);
  // The app sends its requests from the event loop, so the wait has to keep that loop running.
  // After 20 seconds it gives up and returns what has arrived, leaving it to the caller to notice
  // a shortfall; more than `count` bodies may also come back.
  while (matching().size() < count && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return matching();
}

QString routeOf(const reactive::Page* page) {
  // A placeholder is asked for the page it stands for, while other pages are known by their class
  // name. The page must not be null, as the second path dereferences it.
  if (const auto* placeholder = qobject_cast<const UnderDevelopment*>(page)) return placeholder->routeName();
  return QString::fromLatin1(page->metaObject()->className());
}
