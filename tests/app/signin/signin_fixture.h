#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include <standin/standin_server.h>

#include "../startup/start_up_fixture.h"

class App;
class LoginController;
class QSize;
class ServerController;

// A fresh installation in a temporary home with the dependency binding, and a stand-in server
// over HTTPS whose authority the HTTP settings trust. No window unless a test opens one.
class SigninTest : public StartUpFixture {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static standin::StandinServer& server() { return *server_; }
  static QString standinHost() { return QString::fromStdString(server_->host()); }
  static QString qs(const std::string& text) { return QString::fromStdString(text); }

  static std::shared_ptr<ServerController> serverController();
  static std::shared_ptr<LoginController> loginController();
  // Registers `host` through the server controller; no window, so no page changes.
  static void registerHost(const QString& host);
  // The stand-in chosen as the server, as the server page does it.
  static void chooseStandin() { registerHost(standinHost()); }
  // Signs in through the login controller and waits for the whole chain.
  static void signIn(const QString& userName, const QString& password, bool isDirect = false);
  // The whole program signed in to the stand-in as the demo user, in one shown window of `size`.
  static std::unique_ptr<App> signedInApp(const QSize& size);

  // Every preference with its value, to compare before and after.
  static QMap<QString, QVariant> preferenceValues();
  // The ping answer of the demo organisation with `change` applied, as a scripted body.
  static std::string pingBody(const std::function<void(nlohmann::ordered_json&)>& change);
  // A successful sign-in answer of user 101 with `change` applied, as a scripted body.
  static std::string loginBody(const std::function<void(nlohmann::ordered_json&)>& change);
  static void scriptPing(int status, const std::string& body);
  static void scriptLogin(int status, const std::string& body);

 private:
  static inline std::unique_ptr<standin::StandinServer> server_;
};
