/*
 * Drives sign-in from the typed name and password to the stored session, against a server that has
 * already been chosen. The login controller checks the fields, the repository posts them and turns
 * failures into exceptions, and a good answer is spread over the preferences, a few globals and
 * the secure store. Desktop tests run first in this order of set-up: choose the server, clear its
 * requests, then sign in. The phone tests add a fake authenticator and a timer that answers the
 * biometric offer.
 */
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/constants/app_global.h"
#include "app/controller/login/login_controller.h"
#include "app/core/user_message.h"
#include "app/data/model/login/login_post_model.h"
#include "app/data/model/shared/format_error.h"
#include "app/data/repository/login/login_repository.h"
#include "app/data/shared/my_secure_storage.h"
#include "platform/fake_biometric_authenticator.h"
#include "platform/platform.h"
#include "reactive/message_dialog.h"
#include <nlohmann/json.hpp>

#include "signin_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

// The preference keys of the ticket rights. They are part of the keys expected from a first
// sign-in, and the privilege test sets them all to true to imitate an earlier user.
const QStringList kTicketFlags{"userAddNew",       "userEdit",          "userAction",         "userView",
                               "userLocation",     "userTicketGallery", "userAddTicketImage", "userCloseTicket",
                               "userCancelTicket", "userHistoryView"};

class SignIn : public SigninTest {
 protected:
  // A server has to be chosen first, because sign-in sends nothing unless the boxes of the stored
  // server are open. Clearing the requests afterwards leaves just those of the sign-in to be
  // counted.
  void SetUp() override {
    SigninTest::SetUp();
    chooseStandin();
    server().clearRequests();
  }
  // The name in the latest login post, or a null string when nothing was posted; back() must not
  // be called on an empty list.
  static QString postedUserName() {
    const auto posts = server().requestsTo("/login");
    return posts.empty() ? QString()
                         : QString::fromStdString(Json::parse(posts.back().body)["username"].get<std::string>());
  }
};

TEST_F(SignIn, ASuccessfulSignInStoresExactlyTheSessionAndTheTokenOnlyInTheSecureStore) {
  // The stored keys are found by comparing two snapshots, so a key that nobody expected fails the
  // test just as a missing one does.
  const auto before = preferenceValues();
  signIn("  Demo@Example.com ", "Demo#Pass123");

  // The request: trimmed name with its capitals, password as typed, no bearer.
  const auto posts = server().requestsTo("/login");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(
      Json::parse(posts[0].body),
      (Json{
          {"username", "Demo@Example.com"}, {"password", "Demo#Pass123"}, {"app_type", 1}, {"app_name", "veltrane"}}));
  EXPECT_EQ(posts[0].header("Authorization"), "");

  auto after = preferenceValues();
  QStringList added;
  // A key that was absent before yields an invalid QVariant, which differs from any stored value,
  // so new and changed keys are both collected. A key rewritten with the same value would not be.
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (before.value(it.key()) != it.value()) added.append(it.key());
  added.sort();
  QStringList expected{"login",         "login_name",    "user_id",    "user_login_id",  "name",
                       "profile_image", "number_format", "title",      "company_detail", "token_expire_at",
                       "user_timezone", "create_time",   "update_time"};
  expected += kTicketFlags;
  expected.sort();
  EXPECT_EQ(added, expected);
  // The name is posted with its capitals but stored in lower case.
  EXPECT_EQ(after["login_name"], "demo@example.com");
  EXPECT_EQ(after["user_id"], 101);
  EXPECT_EQ(after["user_login_id"], 1001);
  EXPECT_EQ(after["name"], "Dana Demo");
  EXPECT_EQ(after["user_timezone"], 240);
  EXPECT_EQ(after["update_time"], "2024-03-01 14:05:00");
  EXPECT_TRUE(prefs()->preferences->containsKey("userLocation"));
  EXPECT_EQ(gUserTimezone, 240);
  EXPECT_TRUE(gUserAddNew);
  EXPECT_TRUE(gUserHistoryView);

  // The token: in the secure store, nowhere in the clear.
  const auto token = secure()->read(MySecureStorage::kAccessToken);
  ASSERT_TRUE(token.has_value());
  EXPECT_TRUE(token->startsWith("standin-token-"));
  EXPECT_FALSE(prefs()->preferences->containsKey("access_token"));
  // Reads the raw bytes of both files, so a token written as plain text fails in either of them,
  // the secure store included.
  for (const QString& path : {prefs()->preferences->filePath(), secure()->storage->storePath()}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    EXPECT_FALSE(file.readAll().contains(token->toUtf8())) << path.toStdString();
  }
  // The desktop keeps no password.
  EXPECT_FALSE(secure()->read(MySecureStorage::kLoginPass).has_value());
  EXPECT_FALSE(loginController()->isLoading());
}

TEST_F(SignIn, RefusedOrUnreadableAnswersStoreNothing) {
  const auto before = preferenceValues();
  signIn("demo@example.com", "wrong");
  ASSERT_TRUE(loginController()->answer().has_value());
  EXPECT_FALSE(loginController()->answer()->status);
  EXPECT_EQ(loginController()->answer()->message, "These credentials do not match our records.");

  scriptLogin(500, "");
  signIn("demo@example.com", "Demo#Pass123");
  // Status 200 alone is not enough. Without access_token the model cannot be built, and the
  // sign-in has to stop before it stores anything.
  scriptLogin(200, loginBody([](Json& b) { b.erase("access_token"); }));
  signIn("demo@example.com", "Demo#Pass123");

  EXPECT_EQ(preferenceValues(), before);
  EXPECT_FALSE(secure()->read(MySecureStorage::kAccessToken).has_value());
  EXPECT_FALSE(loginController()->isLoading());
}

TEST_F(SignIn, TheRepositoryTurnsEachFailureIntoItsKind) {
  const auto repository = loginController()->loginRepository;
  const auto post = std::make_shared<LoginPostModel>();
  post->username = "demo@example.com";
  post->password = "Demo#Pass123";
  // postLogin takes no arguments; the credentials are handed to it through the container.
  reactive::Container::instance().put<LoginPostModel>(post);
  // Caught inside the coroutine: the nested loop of waitFor does not carry exceptions out.
  const auto settle = [](std::shared_ptr<LoginRepository> repository) -> QCoro::Task<std::string> {
    // The repository is a by-value parameter, so the coroutine's own frame keeps it alive across
    // the co_await. The two catches separate a failure with a text for the user from an answer
    // that could not be read.
    try {
      const LoginModel model = co_await repository->postLogin();
      co_return model.status ? "ok" : "status false: " + model.message.toStdString();
    } catch (const UserMessage& message) {
      co_return "message: " + message.message().toStdString();
    } catch (const FormatError&) {
      co_return "unreadable";
    }
  };
  // Every call starts a new coroutine and blocks until it has finished, so each outcome belongs to
  // the reply scripted just before it.
  const auto outcome = [&] { return QCoro::waitFor(settle(repository)); };
  EXPECT_EQ(outcome(), "ok");
  scriptLogin(401, "");
  EXPECT_EQ(outcome(), "message: Unauthorized");
  scriptLogin(200, "{\"status\": true}");
  EXPECT_EQ(outcome(), "unreadable");
  // A well-formed refusal is not an exception: it comes back as a model with a false status, and
  // the caller has to check that.
  scriptLogin(200, loginBody([](Json& b) {
                b["status"] = false;
                b["message"] = "Account locked.";
              }));
  EXPECT_EQ(outcome(), "status false: Account locked.");
  // The first outcome was a success and still left no "login" key, so keeping the session is up to
  // the caller of the repository.
  EXPECT_FALSE(prefs()->preferences->containsKey("login")) << "a 401 here ends no session";
}

TEST_F(SignIn, OnlyTheExactTicketsPrivilegeGrantsTicketFlagsAndTheLastOneWins) {
  // The edit flag is sent as null to show that null reads as false, just as an absent flag does.
  const auto privilege = [](int id, const char* name, bool addNew, bool history) {
    return Json{{"id", id},
                {"name", name},
                {"enable", true},
                {"main_screen", Json{{"add_new", addNew}, {"history_view", history}, {"edit", nullptr}}}};
  };
  struct Case {
    const char* name;
    Json privileges;
    bool addNew;
    bool history;
  };
  // In the first case the entries give true/false and then false/true. The expected false/true
  // shows that the later entry replaces the earlier one; merging them would give true/true. The
  // other cases vary the name's case, the id and the presence of any entry, and grant nothing.
  const std::vector<Case> cases{
      {"two entries: the later wins",
       Json::array({privilege(3, "Tickets", true, false), privilege(3, "Tickets", false, true)}), false, true},
      {"other letter case", Json::array({privilege(3, "tickets", true, true)}), false, false},
      {"other id", Json::array({privilege(4, "Tickets", true, true)}), false, false},
      {"none", Json::array(), false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every right starts as granted, in the preferences and in the globals, so a right that the
    // new user lacks must be actively set to false.
    for (const QString& key : kTicketFlags) prefs()->preferences->setBool(key, true);
    gUserAddNew = gUserHistoryView = true;
    // A token the server knows: the downloads after the sign-in would otherwise end the session.
    const std::string token = server().issueToken(101);
    scriptLogin(200, loginBody([&](Json& b) {
                  b["user_privilege"] = c.privileges;
                  b["access_token"] = token;
                }));
    signIn("demo@example.com", "Demo#Pass123");
    ASSERT_TRUE(prefs()->getBool("login"));
    // All ten are written every time: an earlier user's rights never survive.
    for (const QString& key : kTicketFlags) EXPECT_TRUE(prefs()->preferences->containsKey(key)) << key.toStdString();
    EXPECT_EQ(prefs()->getBool("userAddNew"), c.addNew);
    EXPECT_EQ(prefs()->getBool("userHistoryView"), c.history);
    // The fallback is true, so this passes only if false was really stored.
    EXPECT_FALSE(prefs()->getBool("userEdit", true)) << "null is false";
    EXPECT_EQ(gUserAddNew, c.addNew);
    EXPECT_EQ(gUserHistoryView, c.history);
  }
}

TEST_F(SignIn, AMissingNumberFormatIsTheUsFormat) {
  // Both the current format and the scripted answer would be 2, so the 1 found afterwards can come
  // only from the default for the erased key.
  setUserNumberFormat(2);
  scriptLogin(200, loginBody([](Json& b) { b.erase("number_format"); }));
  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_EQ(prefs()->getInt("number_format"), 1);
  EXPECT_EQ(gUserNumberFormat.value, "en_US");
}

// Each call fails one condition: a blank name, an empty password, a domain without a dot, and last
// a stored code that does not match the open boxes.
TEST_F(SignIn, NothingIsSentForAnEmptyFieldAnInvalidNameOrBoxesOfAnotherServer) {
  signIn("   ", "Demo#Pass123");
  signIn("demo@example.com", "");
  signIn("demo@localhost", "Demo#Pass123");
  // The stored server changed under the page without its boxes being opened.
  prefs()->preferences->setInt("code", 8);
  // These credentials are valid, so the mismatch alone stops the request: the open boxes belong to
  // code 7 and the preferences now say 8.
  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_TRUE(server().requestsTo("/login").empty());
  EXPECT_FALSE(prefs()->preferences->containsKey("login"));
}

// Repeats the sign-in set-up as a phone, with an authenticator whose support for biometrics a test
// can switch off.
class PhoneSignIn : public SignIn {
 protected:
  void SetUp() override {
    // Must precede the base set-up, so that start-up and the choice of the server already run as
    // on a phone.
    phone_ = std::make_unique<platform::PlatformOverride>(true);
    authenticator_ = std::make_shared<platform::FakeBiometricAuthenticator>();
    SignIn::SetUp();
    // The fake goes in after the base set-up has registered the app's own dependencies. The login
    // controller is then removed, so the next lookup builds one that finds the fake.
    reactive::Container::instance().put<platform::BiometricAuthenticator>(authenticator_);
    reactive::Container::instance().remove<LoginController>();
  }
  void TearDown() override {
    // The base tear-down still runs as a phone; the override ends after it.
    SignIn::TearDown();
    phone_.reset();
  }
  // Answers the biometric offer when it shows; counts the offers.
  void answerOffer(bool enable) {
    // The offer opens while signIn is still waiting, so the test cannot click it by itself. A
    // timer of interval 0 runs in that nested event loop and looks for the dialog on each pass.
    // Call this before signIn; one call answers one offer.
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [this, enable, timer] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<reactive::MessageDialog*>(widget);
        if (!dialog || !dialog->isVisible() || dialog->objectName() != "biometricOffer") continue;
        ++offers_;
        (enable ? dialog->confirmButton() : dialog->cancelButton())->click();
        // deleteLater, because this code runs inside the timer's own signal. The return leaves the
        // list of widgets, which the click may have changed.
        timer->deleteLater();
        return;
      }
    });
    timer->start();
    // A QPointer turns null once its timer is gone, so the list may hold timers that have already
    // done their work.
    timers_.append(timer);
  }

  std::unique_ptr<platform::PlatformOverride> phone_;
  std::shared_ptr<platform::FakeBiometricAuthenticator> authenticator_;
  int offers_ = 0;
  QList<QPointer<QTimer>> timers_;
};

TEST_F(PhoneSignIn, TheFirstSignInOffersBiometricsAndKeepsThePasswordOnlyWhenEnabled) {
  // The refused sign-in shows no dialog, so this timer keeps waiting and declines the offer of the
  // second one.
  answerOffer(false);
  signIn("demo@example.com", " Demo#Pass123 ");  // refused by the server: no offer
  EXPECT_EQ(offers_, 0);
  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_EQ(offers_, 1);
  EXPECT_FALSE(prefs()->getBool("isBiomatricEnabled", true));
  EXPECT_FALSE(secure()->read(MySecureStorage::kLoginPass).has_value()) << "not enabled: no password kept";

  // A new server: the first sign-in there offers again; enabling keeps the password as typed.
  prefs()->preferences->setString("login_name", "");
  // The first timer removed itself after its click, so the next offer needs another. Emptying
  // login_name is what makes the coming sign-in count as the first.
  answerOffer(true);
  scriptLogin(200, loginBody([](Json&) {}));
  signIn("demo@example.com", " pass with blanks ");
  EXPECT_EQ(offers_, 2);
  EXPECT_TRUE(prefs()->getBool("isBiomatricEnabled"));
  EXPECT_EQ(secure()->read(MySecureStorage::kLoginPass), " pass with blanks ");
  EXPECT_EQ(Json::parse(server().requestsTo("/login").back().body)["password"], " pass with blanks ");

  // Later sign-ins on this server ask nothing; turning biometrics off drops the password.
  prefs()->preferences->setBool("isBiomatricEnabled", false);
  server().clearFaults();
  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_EQ(offers_, 2);
  EXPECT_FALSE(secure()->read(MySecureStorage::kLoginPass).has_value());
}

TEST_F(PhoneSignIn, WithoutBiometricSupportNoOfferIsMade) {
  authenticator_->available = false;
  // The controller is built anew after support was switched off, so it cannot go on using what an
  // earlier one found.
  reactive::Container::instance().remove<LoginController>();
  answerOffer(true);
  signIn("demo@example.com", "Demo#Pass123");
  EXPECT_EQ(offers_, 0);
  EXPECT_FALSE(prefs()->getBool("isBiomatricEnabled", true));
  // No offer came, so the timer is still polling and has to be deleted here.
  for (const auto& timer : timers_) delete timer.data();
}

TEST_F(PhoneSignIn, BiometricSignInUsesTheStoredAccountNotTheNameField) {
  prefs()->preferences->setString("login_name", "demo@example.com");
  prefs()->preferences->setBool("isBiomatricEnabled", true);
  secure()->write(MySecureStorage::kLoginPass, "Demo#Pass123");
  // Neither typed value is used. The post carries the stored name, and the login succeeds, which
  // the password "typed" would not have allowed.
  signIn("someone.else@example.com", "typed", true);
  EXPECT_EQ(postedUserName(), "demo@example.com");
  EXPECT_TRUE(prefs()->getBool("login"));
  EXPECT_EQ(prefs()->getString("login_name"), "demo@example.com");
}

// The same stored account as in the phone test, yet nothing is posted: the platform decides, not
// the stored values.
TEST_F(SignIn, TheDesktopHasNoBiometricSignIn) {
  prefs()->preferences->setString("login_name", "demo@example.com");
  prefs()->preferences->setBool("isBiomatricEnabled", true);
  secure()->write(MySecureStorage::kLoginPass, "Demo#Pass123");
  signIn("", "", true);
  EXPECT_TRUE(server().requestsTo("/login").empty());
}

}  // namespace
