#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <string>

#include <standin/standin_server.h>

#include "app/binding/base_binding.h"
#include "app/core/user_message.h"
#include "call_tracker.h"
#include "platform/folders.h"
#include "task_outcome.h"

class MyPreferences;
class MySecureStorage;

namespace integration {

// The app started in a temporary home, with the dependency binding, aimed at a stand-in
// server that its HTTP settings trust.
class IntegrationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static standin::StandinServer& server() { return *server_; }
  static QString qs(const std::string& text) { return QString::fromStdString(text); }

  // Points the host preference and the globals at `host`.
  void chooseHost(const QString& host);
  // A signed-in session of user login id 7 with `token`.
  void signIn(const QString& token);

  std::shared_ptr<MyPreferences> prefs() const;
  std::shared_ptr<MySecureStorage> secure() const;
  std::optional<QString> storedToken() const;

  // The calls of the app's shared client in this test.
  static const CallTracker& calls() { return *calls_; }
  // Runs the event loop until no call of the app's client is in flight (at most `ms`); whether
  // none is. Wait for the event that sets the work off first, then for this.
  static bool waitForCalls(int ms = 20000) {
    return waitUntil([] { return calls_->idle(); }, ms);
  }
  // Runs the event loop until the stand-in holds `held` requests at `hold` and every other call
  // of the app's client has ended and been applied; whether it got there.
  static bool waitForCallsBut(const std::string& hold, int held = 1) {
    return waitUntil([&] { return server_->heldAt(hold) == held && calls_->inFlight() == held; });
  }

  BaseBinding binding;

 private:
  static inline std::unique_ptr<standin::StandinServer> server_;
  static inline std::shared_ptr<CallTracker> calls_;
  QTemporaryDir home_;
  std::unique_ptr<platform::FoldersOverride> folders_;
};

}  // namespace integration
