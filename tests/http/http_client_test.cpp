#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "http_test_support.h"

using namespace http_test;
using http::Json;

namespace {

class HttpClientTest : public StandinTest {};

TEST_F(HttpClientTest, SendsQueryHeadersAndJsonBodyAsGiven) {
  auto client = this->client();
  client->options().headers = {{"X-Base", "base"}, {"Authorization", "Bearer old"}};
  // The query values hold characters with a meaning of their own in a URL: an unescaped & would
  // split "mixed" in two, and a bare + may be decoded as a space.
  const Outcome outcome = run(client->post("/test/echo", Json{{"name", "Zoë"}, {"count", 3}},
                                           http::Options{.headers = {{"authorization", "Bearer new"}}},
                                           {{"plus", "a+b"}, {"mixed", "x&y=z é/?"}}));
  ASSERT_TRUE(outcome.response) << (outcome.error ? outcome.error->message().toStdString() : "");
  const Json& echo = outcome.response->data;
  EXPECT_EQ(outcome.response->statusCode, 200);
  EXPECT_EQ(echo["method"], "POST");
  EXPECT_EQ(echo["path"], "/api/mobile-app/test/echo");
  EXPECT_EQ(echo["query"]["plus"], "a+b");
  EXPECT_EQ(echo["query"]["mixed"], "x&y=z é/?");
  EXPECT_EQ(echo["headers"]["x-base"], "base");
  EXPECT_EQ(echo["headers"]["authorization"], "Bearer new");  // per call beats base, whatever the case
  EXPECT_EQ(echo["headers"]["content-type"], "application/json");
  EXPECT_EQ(echo["body"], (Json{{"name", "Zoë"}, {"count", 3}}));
  const auto logged = server().requestsTo("/test/echo");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].body, R"({"name":"Zoë","count":3})");
}

TEST_F(HttpClientTest, JsonTextBodyGoesOutUnchanged) {
  // The spaces after the colons would be lost if the text were parsed and written again, and
  // sending it as a JSON string would add quotes and escapes.
  const std::string text = R"({"b": 1, "a": [true]})";
  const Outcome outcome = run(client()->post("/test/echo", Json(text)));
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(server().requestsTo("/test/echo").at(0).body, text);
  EXPECT_EQ(outcome.response->data->at("headers").at("content-type"), "application/json");
}

TEST_F(HttpClientTest, AnswersKeepKeyOrderAndNonJsonAnswersStayText) {
  const Outcome json = run(client()->get("/ping", {}, {{"app_type", "1"}, {"app_name", "veltrane"}}));
  ASSERT_TRUE(json.response);
  // With sorted keys the object would begin with "code", which comes before "status".
  EXPECT_EQ(json.response->data->begin().key(), "status");
  EXPECT_TRUE(json.response->data->at("code").is_number_integer());

  const Outcome text = run(client()->get("/test/echo", {}, {{"as", "text"}}));
  ASSERT_TRUE(text.response);
  EXPECT_EQ(text.response->data, Json("plain answer"));
  EXPECT_EQ(text.response->header("content-type"), "text/plain");
}

TEST_F(HttpClientTest, AbsoluteUrlIgnoresTheBaseUrl) {
  auto client = this->client();
  client->options().baseUrl = QStringLiteral("https://127.0.0.1:1/nowhere");
  const Outcome outcome = run(client->get(qs(server().baseUrl()) + "/test/echo"));
  ASSERT_TRUE(outcome.response);
  EXPECT_EQ(outcome.response->data->at("path"), "/api/mobile-app/test/echo");
}

TEST_F(HttpClientTest, NextCallAfterABaseUrlChangeGoesToTheNewHost) {
  standin::StandinServer other;
  other.start();
  auto client = this->client();
  // Sent before the change, so a client that settled on its host at first use would give counts of
  // 2 and 0 below, not 1 and 1.
  ASSERT_TRUE(run(client->get("/test/echo")).response);
  client->options().baseUrl = qs(other.baseUrl());
  ASSERT_TRUE(run(client->get("/test/echo")).response);
  EXPECT_EQ(server().requestsTo("/test/echo").size(), 1u);
  EXPECT_EQ(other.requestsTo("/test/echo").size(), 1u);
}

TEST_F(HttpClientTest, CallOutlivesItsClientAndCertificatesAddedLaterApply) {
  MyHttpSettings settings;
  auto client = settings.createHttpClient();
  client->options().baseUrl = qs(server().baseUrl());
  // Fails while the test CA is absent, which shows that the later success comes from the
  // certificate added to the settings after this client was created.
  EXPECT_EQ(run(client->get("/test/echo")).error->kind(), http::ErrorKind::badCertificate);
  settings.addTrustedCertificatesPem(QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  auto task = client->get("/test/echo");
  // Drops the test's handle before run() waits on the task, so the task cannot rely on the caller
  // keeping the client.
  client.reset();
  const Outcome outcome = run(std::move(task));
  EXPECT_TRUE(outcome.response) << (outcome.error ? outcome.error->error().toStdString() : "");
}

TEST_F(HttpClientTest, InterceptorsSeeEveryStageInOrderAndMayChangeTheRequest) {
  struct Recorder : http::Interceptor {
    // Not owned: the list must outlive the client that holds the recorders. The test declares it
    // before the client, so it is destroyed after it.
    QStringList* seen;
    QString name;
    Recorder(QStringList* s, QString n) : seen(s), name(std::move(n)) {}
    void onRequest(http::RequestOptions& options) override {
      seen->append(name + ":request");
      options.headers.insert("X-" + name, "1");
    }
    void onResponse(http::Response&) override { seen->append(name + ":response"); }
    void onError(http::TransportError& error) override {
      // An error without a response is recorded as status 0; the scripted 500 gives "a:error:500".
      seen->append(name + ":error:" + QString::number(error.response() ? error.response()->statusCode : 0));
    }
  };
  QStringList seen;
  auto client = this->client();
  client->addInterceptor(std::make_shared<Recorder>(&seen, "a"));
  client->addInterceptor(std::make_shared<Recorder>(&seen, "b"));
  const Outcome ok = run(client->get("/test/echo"));
  ASSERT_TRUE(ok.response);
  EXPECT_EQ(ok.response->data->at("headers").at("x-a"), "1");
  EXPECT_EQ(ok.response->data->at("headers").at("x-b"), "1");
  server().setFault("", "/test/echo", {.status = 500});
  EXPECT_TRUE(run(client->get("/test/echo")).error);
  // Errors pass through in the order of adding, a before b, not in reverse, and the 500 reaches
  // onError without an onResponse entry first.
  EXPECT_EQ(seen, QStringList({"a:request", "b:request", "a:response", "b:response", "a:request", "b:request",
                               "a:error:500", "b:error:500"}));
}

}  // namespace
