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
#include "platform/folders.h"

class MyPreferences;
class MySecureStorage;
namespace reactive {
class Navigator;
}

namespace push {

// The end of one coroutine: its value, the user message it threw, or another exception's text.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::optional<QString> message;
  std::optional<std::string> otherError;
};
struct Done {};

template <class T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task);
Outcome<Done> run(QCoro::Task<> task);
template <class T>
Outcome<T> run(QCoro::Task<T> task) {
  return QCoro::waitFor(settle(std::move(task)));
}

// Runs the event loop until `condition` holds; false when it still fails after the time bound.
bool waitUntil(const std::function<bool()>& condition);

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
  // Signs in through "/login" and keeps the session as the sign-in does; gives the token.
  QString signIn();
  // Drops every registration (closing the boxes), as the end of the program does.
  void stopProgram();
  // Start-up again on the same folders, with the server's boxes open.
  void startProgram();

  std::shared_ptr<MyPreferences> prefs() const;
  std::shared_ptr<MySecureStorage> secure() const;
  std::shared_ptr<AppRemoteMessageModelBox> inbox() const;
  std::shared_ptr<UserAlertNotificationModelBox> alerts() const;
  reactive::Navigator& navigator() const { return *navigator_; }
  QString handoverFolder() const;

  std::vector<standin::LoggedRequest> alertRequests() const { return server().requestsTo("/user-alert-notification"); }

 private:
  std::unique_ptr<standin::StandinServer> server_;
  QTemporaryDir home_;
  std::unique_ptr<platform::FoldersOverride> folders_;
  std::unique_ptr<QStackedWidget> stack_;
  std::shared_ptr<reactive::Navigator> navigator_;
};

// A message of the inbox as the push service or the synchronisation would store it.
std::shared_ptr<AppRemoteMessageModel> message(const QString& id, qint64 notificationId, qint64 userId,
                                               const QString& createdTime = QStringLiteral("2024-05-01 10:00:00"),
                                               const QString& type = QStringLiteral("1"));

template <class T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task) {
  Outcome<T> outcome;
  try {
    outcome.value = co_await std::move(task);
  } catch (const UserMessage& message) {
    outcome.message = message.message();
  } catch (const std::exception& error) {
    outcome.otherError = error.what();
  }
  co_return outcome;
}

}  // namespace push
