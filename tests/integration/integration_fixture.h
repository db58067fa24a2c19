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
#include "platform/folders.h"

class MyPreferences;
class MySecureStorage;

namespace integration {

// The end of one coroutine: its value, the user message it threw, or another exception's text.
template <class T>
struct Outcome {
  std::optional<T> value;
  std::optional<QString> message;
  std::optional<std::string> otherError;
};
struct Done {};

template <class T>
QCoro::Task<Outcome<T>> settle(QCoro::Task<T> task) {
  Outcome<T> outcome;
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
    } else {
      outcome.value = co_await std::move(task);
    }
  } catch (const UserMessage& message) {
    outcome.message = message.message();
  } catch (const std::exception& error) {
    outcome.otherError = error.what();
  }
  co_return outcome;
}

// Runs a coroutine on a nested event loop until it ends.
template <class T>
Outcome<T> run(QCoro::Task<T> task) {
  return QCoro::waitFor(settle(std::move(task)));
}
inline Outcome<Done> run(QCoro::Task<> task) {
  auto wrapped = [](QCoro::Task<> inner) -> QCoro::Task<Done> {
    co_await std::move(inner);
    co_return Done{};
  };
  return run(wrapped(std::move(task)));
}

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

  BaseBinding binding;

 private:
  static inline std::unique_ptr<standin::StandinServer> server_;
  QTemporaryDir home_;
  std::unique_ptr<platform::FoldersOverride> folders_;
};

}  // namespace integration
