#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <nlohmann/json_fwd.hpp>

#include <standin/standin_server.h>

#include "../startup/start_up_fixture.h"

class App;
class SettingWidget;

namespace reactive {
class Page;
}

// The demo user signed in at the stand-in (a real bearer token), the real root window built
// over it offscreen, so pages talk to the stand-in over HTTPS as the program does.
class SettingsFixture : public StartUpFixture {
 protected:
  static constexpr qint64 kUserId = 101;
  static constexpr qint64 kLoginId = 1001;
  static constexpr const char* kDemoPassword = "Demo#Pass123";

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  static standin::StandinServer& server() { return *server_; }
  static const std::string& token() { return token_; }

  // The root window, made on first use.
  App& app();
  // A new process: the window goes, start-up runs again, a new window opens.
  App& reopen();
  reactive::Page* currentPage();
  // Pushes the settings page and gives its body.
  SettingWidget& openSettings();

  // Bodies of the posts that reached `path`, waiting on the event loop for `count` of them.
  static std::vector<nlohmann::ordered_json> postedBodies(const std::string& path, std::size_t count);

 private:
  void signInLocally();

  static inline std::unique_ptr<standin::StandinServer> server_;
  static inline std::string token_;
  std::unique_ptr<App> app_;
};
