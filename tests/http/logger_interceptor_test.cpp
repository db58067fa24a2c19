#include <QMutex>
#include <QStringList>
#include <gtest/gtest.h>

#include "app/core/logger/logger_interceptor.h"
#include "http_test_support.h"

using namespace http_test;
using http::Json;

namespace {

// Collects every message written while it lives.
class LogCapture {
 public:
  LogCapture() {
    current_ = this;
    previous_ = qInstallMessageHandler(&LogCapture::handle);
  }
  ~LogCapture() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  QStringList lines;
  QString all() const { return lines.join('\n'); }

 private:
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (current_) current_->lines.append(QString::fromUtf8(context.category) + ": " + message);
  }
  static inline LogCapture* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
};

class LoggerInterceptorTest : public StandinTest {
 protected:
  std::unique_ptr<http::Client> loggedClient(const QLoggingCategory& category = LoggerInterceptor::category()) {
    auto client = this->client();
    client->addInterceptor(std::make_shared<LoggerInterceptor>(category));
    return client;
  }
};

const QStringList kSecrets = {"pw-secret", "old-secret", "fcm-secret", "bearer-secret", "acc-secret",
                              "login-secret", "query-secret", "push-secret"};

TEST_F(LoggerInterceptorTest, SecretsNeverReachTheLogButPassOnUnchanged) {
  auto client = loggedClient();
  LogCapture capture;

  // A request body with secrets at several depths, echoed back with the bearer header.
  const Json body = {{"email", "user@example.com"},
                     {"password", "pw-secret"},
                     {"change", {{"old_password", "old-secret"}, {"devices", {{{"fcm_token", "fcm-secret"}, {"token", "push-secret"}}}}}}};
  const Outcome echoed = run(client->post("/test/echo", body, {.headers = {{"Authorization", "Bearer bearer-secret"}}}));
  ASSERT_TRUE(echoed.response);
  EXPECT_EQ(echoed.response->data["body"], body);

  // A sign-in answer.
  server().setFault("POST", "/test/echo",
                    {.status = 200,
                     .body = R"({"status":true,"data":{"name":"Demo","access_token":"acc-secret",)"
                             R"("login_token":"login-secret"}})"});
  const Outcome signIn = run(client->post("/test/echo", Json{{"email", "user@example.com"}}));
  ASSERT_TRUE(signIn.response);
  EXPECT_EQ(signIn.response->data["data"]["access_token"], "acc-secret");

  // A failing call whose URL carries a secret.
  server().setFault("GET", "/test/echo", {.status = 404});
  const Outcome failed = run(client->get("/test/echo", {}, {{"fcm_token", "query-secret"}}));
  ASSERT_TRUE(failed.error);
  EXPECT_EQ(failed.error->requestOptions().uri().query(), "fcm_token=query-secret");

  const QString log = capture.all();
  for (const QString& secret : kSecrets) EXPECT_FALSE(log.contains(secret)) << secret.toStdString() << "\n" << log.toStdString();
  const QString url = qs(server().baseUrl()) + "/test/echo";
  EXPECT_TRUE(capture.lines.contains("veltrane.network: POST request => " + url)) << log.toStdString();
  EXPECT_TRUE(capture.lines.contains("veltrane.network: GET request => " + url)) << log.toStdString();
  EXPECT_TRUE(log.contains("StatusCode: 200, Data: ")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"name\": \"Demo\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"access_token\": \"***\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("\"email\": \"user@example.com\"")) << log.toStdString();
  EXPECT_TRUE(log.contains("Error: ")) << log.toStdString();
  EXPECT_TRUE(log.contains(", Message: The server answered with status 404.")) << log.toStdString();
}

TEST(LoggerRedaction, SecretsInFreeTextAreHidden) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Authorization: Bearer abc.def", "Authorization: Bearer ***"},
      {"https://h/p?a=1&access_token=xyz&b=2", "https://h/p?a=1&access_token=***&b=2"},
      {"{\"old_password\" : \"p\\\"w\", \"x\":\"y\"}", "{\"old_password\" : \"***\", \"x\":\"y\"}"},
      {"no secrets here", "no secrets here"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoggerInterceptor::redactedText(c.text), c.expected);
  // A body sent as JSON text is read as data.
  EXPECT_EQ(LoggerInterceptor::redacted(Json{{"raw", R"({"password":"p"})"}}),
            (Json{{"raw", {{"password", "***"}}}}));
}

TEST_F(LoggerInterceptorTest, ReleaseCategoryWritesNothing) {
  const QLoggingCategory release("veltrane.test.release", LoggerInterceptor::defaultSeverity(true));
  auto client = loggedClient(release);
  LogCapture capture;
  ASSERT_TRUE(run(client->get("/test/echo")).response);
  server().setFault("", "/test/echo", {.status = 500});
  ASSERT_TRUE(run(client->get("/test/echo")).error);
  EXPECT_TRUE(capture.lines.isEmpty()) << capture.all().toStdString();
}

}  // namespace
