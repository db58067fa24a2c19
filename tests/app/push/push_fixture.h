#pragma once

#include <QStackedWidget>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

#include <standin/standin_server.h>

#include "app/binding/base_binding.h"
#include "app/core/user_message.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include "call_tracker.h"
#include "platform/folders.h"
#include "platform/push_message.h"
#include "task_outcome.h"

class MyPreferences;
class MySecureStorage;
namespace reactive {
class Navigator;
}

namespace push {

// The app started in a temporary home with the dependency binding and a window's navigator,
// on a fresh stand-in server's demo organisation (code 7); signIn() signs demo user 101 in.
class PushTest : public ::testing::Test {
 protected:
  static constexpr qint64 kUser = 101;
  static constexpr qint64 kCode = 7;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  standin::StandinServer& server() const { return *server_; }
  // The temporary home whose folders the program uses.
  QString homePath() const { return home_.path(); }
  // Signs in through "/login" and keeps the session as the sign-in does; gives the token.
  QString signIn();
  // Drops every registration (closing the boxes), as the end of the program does.
  void stopProgram();
  // Start-up again on the same folders, with the server's boxes open.
  void startProgram();
  // Shows the navigator's window at the size the screens' tests use.
  void showWindow() const;
  // writeInSmallPieces on this program's boxes.
  void writeInSmallPieces() const;

  std::shared_ptr<MyPreferences> prefs() const;
  std::shared_ptr<MySecureStorage> secure() const;
  std::shared_ptr<AppRemoteMessageModelBox> inbox() const;
  std::shared_ptr<UserAlertNotificationModelBox> alerts() const;
  reactive::Navigator& navigator() const { return *navigator_; }
  QString handoverFolder() const;

  std::vector<standin::LoggedRequest> alertRequests() const { return server().requestsTo("/user-alert-notification"); }

  // The calls of the app's shared client since the program last started.
  const CallTracker& calls() const { return *calls_; }
  // Runs the event loop until no call of the app's client is in flight (at most `ms`); whether
  // none is. Wait for the event that sets the work off first, then for this.
  bool waitForCalls(int ms = 20000) const {
    return waitUntil([this] { return calls_->idle(); }, ms);
  }

 private:
  std::unique_ptr<standin::StandinServer> server_;
  QTemporaryDir home_;
  std::unique_ptr<platform::FoldersOverride> folders_;
  std::unique_ptr<QStackedWidget> stack_;
  std::shared_ptr<reactive::Navigator> navigator_;
  std::shared_ptr<CallTracker> calls_;
};

// Alerts the stand-in adds to the demo user's four where a test needs the boxes' fills to take
// several writes each (seedAlerts, with writeInSmallPieces).
inline constexpr int kSeededForPieces = 36;
// The boxes' fills cut into writes of a few records, so that the demo user's alerts and
// kSeededForPieces more take as many writes of each box as thousands do in the program.
void writeInSmallPieces(AppRemoteMessageModelBox& inbox, UserAlertNotificationModelBox& alerts);

// A message of the inbox as the push service or the synchronisation would store it.
std::shared_ptr<AppRemoteMessageModel> message(const QString& id, qint64 notificationId, qint64 userId,
                                               const QString& createdTime = QStringLiteral("2024-05-01 10:00:00"),
                                               const QString& type = QStringLiteral("1"));

// A push message of user 101's notification, as the push service gives it; a message without a
// title comes without a notification (data only).
platform::PushMessage push(const QString& id, const QString& notificationId, const QString& type,
                           std::optional<QString> title = QStringLiteral("Pump alarm"));

}  // namespace push
