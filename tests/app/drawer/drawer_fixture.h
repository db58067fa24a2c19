#pragma once

#include <QStackedWidget>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include <standin/standin_server.h>

#include "../startup/start_up_fixture.h"
#include "app/binding/base_binding.h"
#include "app/controller/drawer/drawer_controller.h"
#include "app/data/model/fcm/app_remote_message_model.h"

namespace reactive {
class Navigator;
class Page;
}  // namespace reactive

// The route a page was opened with: a placeholder's route name, or the page's class.
QString routeOf(const reactive::Page* page);

// A signed-in user of a chosen server whose host is the stand-in, with the binding and a
// navigator on a window; helpers put the user's modules, sections and pages into the boxes.
class DrawerFixture : public StartUpFixture {
 protected:
  static constexpr qint64 kUser = 101;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static standin::StandinServer& server() { return *server_; }

  // Drops everything and starts again as a new process would, boxes reopened from disk.
  void restartApp();

  static void addModule(qint64 id, const QString& name, qint64 status = 0, qint64 userId = kUser);
  static void addPrivilege(qint64 moduleId, qint64 userId = kUser);
  static void addSection(qint64 containerId, qint64 moduleId, const QString& title);
  static std::shared_ptr<ReservationViewTabGroupModel> addPage(qint64 groupId, qint64 containerId, qint64 moduleId,
                                                               const QString& title, bool favourite = false,
                                                               qint64 count = 0);
  static void addOnDemand(qint64 notificationId, int typeId, qint64 userId = kUser);
  static std::shared_ptr<AppRemoteMessageModel> addInboxMessage(const QString& messageId, bool viewed);

  static std::shared_ptr<MyDrawerController> drawer();
  reactive::Navigator& navigator() const { return *navigator_; }
  // Posts to the stand-in's path whose JSON body has `key`, the bodies in the order they came;
  // waits (on the event loop) for at least `count` of them. Keyed, since updates of an earlier
  // test may still be arriving.
  static std::vector<nlohmann::ordered_json> postedBodies(const std::string& path, const std::string& key,
                                                          std::size_t count);

  QStackedWidget window;

 private:
  void startApp();

  static inline std::unique_ptr<standin::StandinServer> server_;
  static inline std::string token_;
  BaseBinding binding_;
  std::shared_ptr<reactive::Navigator> navigator_;
};
