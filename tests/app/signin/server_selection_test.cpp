#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <vector>

#include "app/constants/app_global.h"
#include "app/controller/server/server_controller.h"
#include "app/data/boxes/home_modules_list_model_box.h"
#include "app/data/model/server/server_model.h"
#include "app/data/shared/my_secure_storage.h"
#include "platform/platform.h"
#include "platform/preferences_store.h"
#include "platform/private_file.h"
#include <nlohmann/json.hpp>

#include "signin_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

class ServerSelection : public SigninTest {};

TEST_F(ServerSelection, AnAuthorisedAnswerStoresTheServerAndOpensItsBoxes) {
  // Blanks and a tab surround the host, so both the stored name and the URLs built from it show
  // whether trimming happened first.
  registerHost("  " + standinHost() + " \t");

  const auto answer = serverController()->server();
  ASSERT_TRUE(answer.has_value());
  EXPECT_TRUE(answer->status && answer->auth);
  const auto& p = *prefs();
  EXPECT_EQ(p.getString("host_name"), standinHost()) << "stored trimmed";
  EXPECT_TRUE(p.getBool("host"));
  EXPECT_EQ(p.getInt("code"), 7);
  EXPECT_EQ(p.getString("logo"), "demo_logo.png");
  EXPECT_EQ(p.getString("logo_url"), "https://" + standinHost() + "/storage/logos/demo_logo.png");
  EXPECT_EQ(p.getString("company_logo_url"), "https://" + standinHost() + "/storage/logos/demo_company_logo.png");
  EXPECT_EQ(p.getString("home_background_url"), "https://" + standinHost() + "/storage/backgrounds/demo_home.jpg");
  EXPECT_EQ(p.getString("client_name"), "Demo Property Group");
  EXPECT_EQ(p.getString("client_site"), "https://www.example.com");
  EXPECT_EQ(gBaseUrl, "https://" + standinHost() + "/api/mobile-app");
  EXPECT_FALSE(serverController()->isLoading());

  // The boxes of this server are open before anything can sign in.
  const auto modules = reactive::Container::instance().find<HomeModulesListModelBox>();
  EXPECT_TRUE(modules->isOpen());
  EXPECT_TRUE(modules->boxName().endsWith("_7"));

  // One ping, trimmed host, the app's type and name, no bearer.
  const auto pings = server().requestsTo("/ping");
  ASSERT_EQ(pings.size(), 1u);
  EXPECT_EQ(pings[0].path, "/api/mobile-app/ping");
  EXPECT_EQ(pings[0].query, "app_type=1&app_name=veltrane");
  EXPECT_EQ(pings[0].header("Authorization"), "");
}

// Keeping the chosen server is one write of the preferences, whose wait for the disk is not the
// window's: it runs on a worker. A refused write stores nothing, and the page stays.
TEST_F(ServerSelection, TheServerIsKeptInOneWriteOffTheWindowsThread) {
  // The write function runs on another thread than the test body, so the list it fills is guarded
  // by the mutex.
  QMutex mutex;
  std::vector<std::pair<QThread*, QString>> writes;
  bool refuse = false;
  const QString path = prefs()->preferences->filePath();
  // The replacement store uses the same file, with a write function that records the thread and
  // path of each attempt before it does the real write.
  prefs()->preferences =
      std::make_shared<platform::PreferencesStore>(path, [&](const QString& file, const QByteArray& bytes) {
        const QMutexLocker lock(&mutex);
        writes.emplace_back(QThread::currentThread(), file);
        // While refuse is set, the real write is skipped and the file keeps its old content. The
        // attempt has already been recorded, so it still counts as one write.
        return !refuse && platform::writePrivateFile(file, bytes);
      });
  registerHost(standinHost());
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].second, path);
  EXPECT_NE(writes[0].first, QCoreApplication::instance()->thread());
  // A new store on the same path reads the file itself, so this shows what reached the disk and
  // not what the running store holds in memory.
  EXPECT_EQ(platform::PreferencesStore(path).getInt("code"), 7);
  EXPECT_EQ(platform::PreferencesStore(path).getString("host_name"), standinHost());

  writes.clear();
  refuse = true;
  // Code 9 differs from the stored 7, so a refused write that still changed memory or opened new
  // boxes would show up as 9 or "_9".
  scriptPing(200, pingBody([](Json& b) { b["code"] = 9; }));
  registerHost(standinHost());
  EXPECT_EQ(writes.size(), 1u);
  EXPECT_EQ(prefs()->getInt("code"), 7) << "the program reads what the device keeps";
  EXPECT_EQ(platform::PreferencesStore(path).getInt("code"), 7);
  EXPECT_TRUE(reactive::Container::instance().find<HomeModulesListModelBox>()->boxName().endsWith("_7"));
  EXPECT_FALSE(serverController()->isLoading());
}

// Three outcomes are told apart. No usable answer gives "Invalid host"; a 2xx other than 200, or a
// false status, gives "Internal error!" in place of the server's own text, here "Maintenance"; a
// missing or false auth leaves status true and auth false.
TEST_F(ServerSelection, EveryRefusedAnswerGivesItsMessageAndStoresNothing) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    QString host;
    QString message;
  };
  const QString ok = standinHost();
  const std::vector<Case> cases{
      {"unreachable", 0, "", "127.0.0.1:1", "Invalid host"},
      {"server error", 500, "", ok, "Invalid host"},
      {"not JSON", 200, "<html>", ok, "Invalid host"},
      {"a list", 200, "[]", ok, "Invalid host"},
      {"no logo_url", 200, pingBody([](Json& b) { b.erase("logo_url"); }), ok, "Invalid host"},
      {"no status", 200, pingBody([](Json& b) { b.erase("status"); }), ok, "Invalid host"},
      {"2xx but not 200", 203, pingBody([](Json&) {}), ok, "Internal error!"},
      {"status false", 200, pingBody([](Json& b) {
         b["status"] = false;
         b["message"] = "Maintenance";
       }),
       ok, "Internal error!"},
      {"auth false", 200, pingBody([](Json& b) { b["auth"] = false; }), ok, ServerController::kNotAuthorized},
      {"auth missing", 200, pingBody([](Json& b) { b.erase("auth"); }), ok, ServerController::kNotAuthorized},
  };
  // Taken once, before the first case, so a value left behind by one case also fails the cases
  // after it.
  const auto before = preferenceValues();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    server().clearFaults();
    if (c.status != 0) scriptPing(c.status, c.body);
    registerHost(c.host);
    const auto answer = serverController()->server();
    ASSERT_TRUE(answer.has_value());
    // For these rows the message just selects the branch. The refusal shows in the auth flag, and
    // the answer's own message is not compared.
    if (c.message == ServerController::kNotAuthorized) {
      EXPECT_TRUE(answer->status);
      EXPECT_FALSE(answer->auth);
    } else {
      EXPECT_FALSE(answer->status);
      EXPECT_EQ(answer->message, c.message);
    }
    EXPECT_EQ(preferenceValues(), before) << "nothing stored";
    EXPECT_FALSE(serverController()->isLoading());
  }
}

TEST_F(ServerSelection, AHostThatIsNotJustAHostIsRefusedWithoutARequest) {
  const QString port = QString::number(server().port());
  for (const QString& host : {"https://127.0.0.1:" + port, "127.0.0.1:" + port + "/x", "u@127.0.0.1:" + port,
                              "127.0.0.1:" + port + "?a=1", "127.0.0. 1:" + port}) {
    SCOPED_TRACE(host.toStdString());
    registerHost(host);
    ASSERT_TRUE(serverController()->server().has_value());
    EXPECT_EQ(serverController()->server()->message, "Invalid host");
  }
  EXPECT_TRUE(server().requests().empty());
  EXPECT_FALSE(prefs()->preferences->containsKey("host_name"));

  // An empty field does nothing at all.
  serverController()->server = std::nullopt;
  // Blanks trim to nothing, and the answer stays unset rather than becoming "Invalid host". The
  // answer of the loop above had to be cleared first for this to be visible.
  registerHost("   ");
  EXPECT_FALSE(serverController()->server().has_value());
}

TEST_F(ServerSelection, MissingCodeAndSiteStoreTheirDefaults) {
  scriptPing(200, pingBody([](Json& b) {
               b.erase("code");
               b.erase("client_site");
             }));
  chooseStandin();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(prefs()->getInt("code", -1), 0);
  EXPECT_EQ(prefs()->getString("client_site"), ServerModel::kAboutUrl);
  EXPECT_TRUE(reactive::Container::instance().find<HomeModulesListModelBox>()->boxName().endsWith("_0"));
}

// The stored host is compared with the new one: an equal host leaves the account's values alone, a
// different one resets them and removes the kept password.
TEST_F(ServerSelection, TheSameHostKeepsTheAccountSettingsAnotherResetsThem) {
  platform::PlatformOverride phone(true);
  // The seeded values are the opposite of what a reset writes: biometrics on, notifications off. A
  // reset, or the lack of one, is therefore visible in every value.
  const auto seedAccount = [](const QString& storedHost) {
    auto& store = *prefs()->preferences;
    store.setString("host_name", storedHost);
    store.setString("login_name", "demo@example.com");
    store.setBool("isBiomatricEnabled", true);
    store.setBool("isNotificationEnabled", false);
    secure()->write(MySecureStorage::kLoginPass, "Demo#Pass123");
    // The page opens anew, reading the stored host.
    reactive::Container::instance().remove<ServerController>();
  };

  seedAccount(standinHost());
  chooseStandin();
  EXPECT_EQ(prefs()->getString("login_name"), "demo@example.com");
  EXPECT_TRUE(prefs()->getBool("isBiomatricEnabled"));
  EXPECT_FALSE(prefs()->getBool("isNotificationEnabled", true));
  EXPECT_EQ(secure()->read(MySecureStorage::kLoginPass), "Demo#Pass123");

  seedAccount("old.example.org");
  chooseStandin();
  // The fallbacks are again the opposite of the expected values, so a key that was merely erased
  // would fail; the reset has to write "", false and true.
  EXPECT_EQ(prefs()->getString("login_name", "x"), "");
  EXPECT_FALSE(prefs()->getBool("isBiomatricEnabled", true));
  EXPECT_TRUE(prefs()->getBool("isNotificationEnabled", false));
  EXPECT_FALSE(secure()->read(MySecureStorage::kLoginPass).has_value()) << "the old server's password goes";
  EXPECT_EQ(prefs()->getString("host_name"), standinHost());
}

}  // namespace
