#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/controller/logout/logout_controller.h"
#include "app/core/network/api_client.h"
#include "app/core/provider/base_provider.h"
#include "app/core/repository/base_repository.h"
#include "app/data/repository/logout/logout_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "integration_fixture.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/page.h"
#include "reactive/snackbar.h"

#include <QStackedWidget>

namespace integration {
namespace {

// A feature's repository calling the echo route with GET or POST.
class SessionEchoRepository : public BaseRepository {
 public:
  explicit SessionEchoRepository(std::shared_ptr<ApiClient> apiClient) : apiClient(std::move(apiClient)) {}

  QCoro::Task<http::Response> get() {
    apiClient->updateBaseUrl();
    return handled(apiClient->get(QStringLiteral("/test/echo"), BaseService(myPreferences).getOptions()));
  }
  QCoro::Task<http::Response> post() {
    apiClient->updateBaseUrl();
    return handled(
        apiClient->post(QStringLiteral("/test/echo"), http::Json::object(), BaseService(myPreferences).getOptions()));
  }

  std::shared_ptr<ApiClient> apiClient;
};

class SessionTest : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    signIn(QStringLiteral("tok-A"));
  }
  std::shared_ptr<SessionEchoRepository> repository() {
    return std::make_shared<SessionEchoRepository>(binding.apiClient());
  }

  void expectSignedOut() {
    const auto& store = *prefs()->preferences;
    for (const char* key : {"login", "user_id", "user_login_id", "name", "token_expire_at"})
      EXPECT_FALSE(store.containsKey(QLatin1String(key))) << key;
    EXPECT_FALSE(storedToken());
    // What the next sign-in and the server choice need stays.
    EXPECT_EQ(store.getString(QStringLiteral("login_name")), QStringLiteral("alice@example.org"));
    EXPECT_EQ(store.getInt(QStringLiteral("number_format")), 2);
    EXPECT_TRUE(store.containsKey(QStringLiteral("host_name")));
  }
  // A 401; with a `hold`, sent once the test releases it.
  static standin::Fault unauthorized(const std::string& hold = {}) {
    standin::Fault fault;
    fault.unauthorized = true;
    fault.hold = hold;
    return fault;
  }
};

TEST_F(SessionTest, UnauthorizedAnswerEndsTheSessionLocallyAndGivesUnauthorized) {
  server().setFault("GET", "/test/echo", unauthorized());
  const auto outcome = run(repository()->get());
  EXPECT_EQ(outcome.message, QStringLiteral("Unauthorized"));
  expectSignedOut();
  EXPECT_TRUE(server().requestsTo("/logout").empty());
}

TEST_F(SessionTest, OtherErrorStatusesKeepTheSession) {
  standin::Fault fault;
  fault.status = 403;
  server().setFault("GET", "/test/echo", fault);
  EXPECT_EQ(run(repository()->get()).message, QStringLiteral("Forbidden"));
  EXPECT_EQ(storedToken(), QStringLiteral("tok-A"));
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));
}

// Two calls refused together end the session once: the later answer, arriving after the user
// has signed in again, leaves the new session alone.
TEST_F(SessionTest, ConcurrentUnauthorizedAnswersEndTheSessionOnce) {
  server().setFault("GET", "/test/echo", unauthorized());
  server().setFault("POST", "/test/echo", unauthorized("late"));
  const auto repo = repository();
  auto late = settle(repo->post());
  ASSERT_TRUE(waitUntil([] { return server().heldAt("late") == 1; }));
  EXPECT_EQ(run(repo->get()).message, QStringLiteral("Unauthorized"));
  expectSignedOut();

  signIn(QStringLiteral("tok-B"));
  server().release("late");
  const auto lateOutcome = QCoro::waitFor(std::move(late));
  EXPECT_EQ(lateOutcome.message, QStringLiteral("Unauthorized"));
  EXPECT_EQ(storedToken(), QStringLiteral("tok-B"));
  EXPECT_TRUE(prefs()->getBool(QStringLiteral("login")));
}

TEST_F(SessionTest, SignOutTellsTheServerThenEndsTheSession) {
  const auto controller = reactive::Container::instance().find<LogoutController>();
  const auto outcome = run(controller->makeLogout());
  EXPECT_FALSE(outcome.message);
  EXPECT_FALSE(outcome.otherError);

  const auto requests = server().requestsTo("/logout");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].method, "POST");
  EXPECT_EQ(requests[0].header("Authorization"), "Bearer tok-A");
  EXPECT_EQ(nlohmann::ordered_json::parse(requests[0].body),
            (nlohmann::ordered_json{{"user_login_id", 7}, {"login_token", "tok-A"}}));
  expectSignedOut();
  EXPECT_FALSE(controller->isLoading());
}

// The user asked to leave: a server that fails or cannot be reached does not keep them in.
TEST_F(SessionTest, SignOutWhoseServerCallFailsStillEndsTheSession) {
  for (const bool unreachable : {false, true}) {
    signIn(QStringLiteral("tok-A"));
    standin::Fault fault;
    fault.status = 500;
    server().setFault("POST", "/logout", fault);
    if (unreachable) chooseHost(QStringLiteral("127.0.0.1:1"));
    const auto controller = reactive::Container::instance().find<LogoutController>();
    std::vector<bool> loading;
    auto subscription = controller->isLoading.subscribe([&](const bool& value) { loading.push_back(value); });

    const auto outcome = run(controller->makeLogout());
    EXPECT_FALSE(outcome.message) << unreachable;
    expectSignedOut();
    EXPECT_EQ(loading, (std::vector<bool>{true, false})) << unreachable;
  }
}

// With a window: the sign-in page replaces the stack only after the session is gone, and the
// user learns that the server did not hear of it.
TEST_F(SessionTest, SignInPageFollowsTheRemovalsAndAFailedServerIsTold) {
  QStackedWidget stack;
  stack.show();
  auto& container = reactive::Container::instance();
  const auto navigator = container.put(std::make_shared<reactive::Navigator>(&stack));
  auto* signedInPage = new reactive::Page();
  navigator->push(signedInPage);
  std::vector<bool> sessionLeftWhenShown;
  QObject::connect(navigator.get(), &reactive::Navigator::currentChanged, [&] {
    sessionLeftWhenShown.push_back(storedToken().has_value() ||
                                   prefs()->preferences->containsKey(QStringLiteral("login")));
  });
  standin::Fault fault;
  fault.status = 500;
  server().setFault("POST", "/logout", fault);

  run(container.find<LogoutController>()->makeLogout());
  EXPECT_EQ(sessionLeftWhenShown, std::vector<bool>{false});
  EXPECT_EQ(navigator->depth(), 1);
  EXPECT_NE(navigator->current(), signedInPage);
  const reactive::Snackbar* bar = reactive::Snackbar::current(&stack);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->title(), QStringLiteral("Failed!"));
  EXPECT_TRUE(bar->message().contains(QStringLiteral("Internal server error"))) << bar->message().toStdString();
  container.remove<reactive::Navigator>(true);
}

TEST_F(SessionTest, ServerSignOutAnswers) {
  const auto repository = std::make_shared<LogoutRepository>(
      reactive::Container::instance().find<LogoutController>()->logoutRepository->logoutService);
  auto answer = run(repository->getLogout());
  ASSERT_TRUE(answer.value);
  EXPECT_TRUE(answer.value->status);

  standin::Fault notAnObject;
  notAnObject.status = 200;
  notAnObject.body = "[1]";
  server().setFault("POST", "/logout", notAnObject);
  answer = run(repository->getLogout());
  ASSERT_TRUE(answer.value);
  EXPECT_FALSE(answer.value->status);
  EXPECT_EQ(answer.value->message, QStringLiteral("Internal Error!"));

  // No 401 rule here: the message goes up, the session stays for makeLogout to end.
  server().setFault("POST", "/logout", unauthorized());
  EXPECT_EQ(run(repository->getLogout()).message, QStringLiteral("Unauthorized"));
  EXPECT_EQ(storedToken(), QStringLiteral("tok-A"));
}

TEST_F(SessionTest, LogoutResponseDefaults) {
  const auto empty = LogoutResponseModel::fromJson(nlohmann::ordered_json::object());
  EXPECT_FALSE(empty.status);
  EXPECT_EQ(empty.message, QStringLiteral("Internal Error!"));
  const auto full = LogoutResponseModel::fromJson({{"status", true}, {"message", "Bye"}});
  EXPECT_TRUE(full.status);
  EXPECT_EQ(full.message, QStringLiteral("Bye"));
}

TEST_F(SessionTest, BindingKeepsControllersUntilDeletedAndSharesTheRepository) {
  auto& container = reactive::Container::instance();
  const auto first = container.find<LogoutController>();
  EXPECT_EQ(container.find<LogoutController>(), first);
  container.remove<LogoutController>();
  const auto second = container.find<LogoutController>();
  EXPECT_NE(second, first);
  EXPECT_TRUE(first->isClosed());
  EXPECT_EQ(second->logoutRepository, first->logoutRepository);
}

TEST_F(SessionTest, Validators) {
  EXPECT_EQ(BaseController::emptyValidate(QString()), QStringLiteral("Please this field must be filled"));
  EXPECT_EQ(BaseController::emptyValidate(QStringLiteral(" ")), std::nullopt);
  EXPECT_EQ(BaseController::emptyValidateObject(std::optional<QString>(QString())), std::nullopt);
  EXPECT_EQ(BaseController::emptyValidateObject(std::optional<QString>()),
            QStringLiteral("Please this field must be filled"));
}

}  // namespace
}  // namespace integration
