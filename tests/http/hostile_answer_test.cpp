#include <QTimer>
#include <gtest/gtest.h>
#include <time.h>

#include <nlohmann/json.hpp>

#include "app/core/logger/logger_interceptor.h"
#include "app/core/network/api_exceptions.h"
#include "http_test_support.h"

using namespace http_test;
using http::Json;

namespace {

class HostileAnswerTest : public StandinTest {
 protected:
  // What the user would read for a failed call.
  static QString userMessage(const Outcome& outcome) {
    return outcome.error ? ApiExceptions::fromError(*outcome.error).message() : QStringLiteral("<answered>");
  }
  static std::string echoUrl(const std::string& host) { return "https://" + host + standin::kApiBase + "/test/echo"; }
  static std::string localhost() { return "localhost:" + std::to_string(server().port()); }
};

TEST_F(HostileAnswerTest, RedirectIsFollowedOnlyOnTheSameHost) {
  const std::string absolute = echoUrl(server().host()) + "?hop=1";
  const std::string relative = std::string(standin::kApiBase) + "/test/echo?hop=1";
  const Json body = {{"n", 1}};
  const struct {
    const char* method;
    int status;
    std::string location;
    const char* methodAfter;  // 303, and 301 or 302 after a POST, go on as a GET without the body
  } cases[] = {
      {"GET", 302, absolute, "GET"},   {"GET", 301, relative, "GET"},  {"POST", 307, absolute, "POST"},
      {"POST", 308, relative, "POST"}, {"POST", 303, absolute, "GET"}, {"POST", 302, relative, "GET"},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.method) + " " + std::to_string(c.status) + " " + c.location;
    server().clearRequests();
    server().setFault(c.method, "/test/echo", {.status = c.status, .headers = {{"Location", c.location}}, .times = 1});
    auto client = this->client();
    client->options().headers = {{"Authorization", "Bearer redirect-secret"}};
    const Outcome outcome =
        run(std::string(c.method) == "GET" ? client->get("/test/echo") : client->post("/test/echo", body));
    ASSERT_TRUE(outcome.response) << label << ": " << userMessage(outcome).toStdString();
    const Json& echo = outcome.response->data;
    EXPECT_EQ(echo["query"]["hop"], "1") << label;
    EXPECT_EQ(echo["headers"]["authorization"], "Bearer redirect-secret") << label;
    EXPECT_EQ(echo["method"], c.methodAfter) << label;
    EXPECT_EQ(echo["body"], std::string(c.methodAfter) == "POST" ? body : Json()) << label;
    EXPECT_EQ(server().requestsTo("/test/echo").size(), 2u) << label;
  }
}

TEST_F(HostileAnswerTest, RedirectToAnotherHostSendsNothingThere) {
  // The other host is reachable: a request would show up in its log.
  ASSERT_TRUE(run(client()->get(qs(echoUrl(localhost())))).response);
  standin::StandinServer otherPort;
  otherPort.start();

  const struct {
    const char* method;
    int status;
    std::string location;
  } cases[] = {
      {"GET", 302, echoUrl(localhost())},
      {"POST", 307, echoUrl(localhost())},
      {"POST", 308, echoUrl(localhost())},
      {"GET", 301, echoUrl(otherPort.host())},
      {"GET", 302, "http://" + server().host() + standin::kApiBase + "/test/echo"},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.method) + " " + std::to_string(c.status) + " " + c.location;
    server().clearRequests();
    server().setFault(c.method, "/test/echo", {.status = c.status, .headers = {{"Location", c.location}}});
    auto client = this->client();
    client->options().headers = {{"Authorization", "Bearer redirect-secret"}};
    const Outcome outcome = run(std::string(c.method) == "GET" ? client->get("/test/echo")
                                                               : client->post("/test/echo", Json{{"secret", "body"}}));
    ASSERT_TRUE(outcome.error) << label;
    EXPECT_EQ(outcome.error->kind(), http::ErrorKind::badResponse) << label;
    ASSERT_TRUE(outcome.error->response()) << label;
    EXPECT_EQ(outcome.error->response()->statusCode, c.status) << label;
    EXPECT_TRUE(outcome.error->message().contains("not followed")) << outcome.error->message().toStdString();
    EXPECT_EQ(userMessage(outcome).toStdString(), "Oops something went wrong") << label;
    EXPECT_EQ(server().requests().size(), 1u) << label;
    EXPECT_TRUE(otherPort.requests().empty()) << label;
  }
}

TEST_F(HostileAnswerTest, EndlessRedirectStopsAfterAFewHops) {
  server().setFault("GET", "/test/echo", {.status = 302, .headers = {{"Location", echoUrl(server().host())}}});
  const Outcome outcome = run(client()->get("/test/echo"));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind(), http::ErrorKind::badResponse);
  EXPECT_EQ(outcome.error->message().toStdString(),
            QStringLiteral("The server redirected more than %1 times.").arg(http::kMaxRedirects).toStdString());
  EXPECT_EQ(server().requestsTo("/test/echo").size(), std::size_t(http::kMaxRedirects + 1));
}

TEST_F(HostileAnswerTest, AnswerPastTheSizeCapFails) {
  const std::string megabyte(1 << 20, ' ');
  const int count = int(http::kMaxResponseBytes >> 20) + 8;
  const struct {
    const char* name;
    standin::Fault fault;
  } cases[] = {
      // No length given: counted as the bytes arrive.
      {"chunked", {.status = 200, .body = megabyte, .repeat = count}},
      // A length past the cap: refused before the body.
      {"with length", {.status = 200, .body = std::string(std::size_t(http::kMaxResponseBytes) + 1, ' ')}},
  };
  // Sending 40 MiB takes seconds on a busy machine: no time-out may end the call before the cap.
  auto client = this->client();
  client->options().receiveTimeout = std::chrono::milliseconds(0);
  for (const auto& c : cases) {
    server().setFault("GET", "/test/echo", c.fault);
    const Outcome outcome = run(client->get("/test/echo"));
    ASSERT_TRUE(outcome.error) << c.name;
    EXPECT_EQ(outcome.error->kind(), http::ErrorKind::unknown) << c.name;
    EXPECT_EQ(outcome.error->message().toStdString(), "The answer is larger than 32 MiB and was not read.") << c.name;
    EXPECT_EQ(userMessage(outcome).toStdString(), "Unexpected error occurred") << c.name;
  }
}

TEST_F(HostileAnswerTest, DeeplyNestedAnswerIsAFormatError) {
  const auto nested = [](int depth, const std::string& open, const std::string& close) {
    std::string text;
    text.reserve(std::size_t(depth) * (open.size() + close.size()) + 1);
    for (int i = 0; i < depth; ++i) text += open;
    text += "1";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
  };
  auto client = this->client();
  client->addInterceptor(std::make_shared<LoggerInterceptor>());  // logs the error as a debug build does
  const struct {
    const char* name;
    std::string body;
  } tooDeep[] = {
      {"10,000 objects", nested(10000, R"({"current_usage":)", "}")},
      {"1,000,000 lists", nested(1000000, "[", "]")},
      {"one past the limit", nested(http::kMaxJsonDepth + 1, "[", "]")},
  };
  for (const auto& c : tooDeep) {
    server().setFault("GET", "/test/echo", {.status = 200, .body = c.body});
    const Outcome outcome = run(client->get("/test/echo"));
    ASSERT_TRUE(outcome.error) << c.name;
    EXPECT_EQ(outcome.error->kind(), http::ErrorKind::unknown) << c.name;
    EXPECT_EQ(outcome.error->message().toStdString(), "FormatException: the answer is nested deeper than 256 levels")
        << c.name;
    EXPECT_EQ(userMessage(outcome).toStdString(), "Unexpected error occurred") << c.name;
  }
  // At the limit, and with brackets inside strings, the answer reads.
  server().setFault("GET", "/test/echo",
                    {.status = 200, .body = nested(http::kMaxJsonDepth - 1, "[", "]").insert(1, R"("[[[{{\"]]",)")});
  const Outcome atLimit = run(client->get("/test/echo"));
  ASSERT_TRUE(atLimit.response) << userMessage(atLimit).toStdString();
  EXPECT_EQ(atLimit.response->data->at(0), "[[[{{\"]]");
}

TEST_F(HostileAnswerTest, EventLoopKeepsTurningWhileALargeAnswerIsParsed) {
  // About 12 MiB of small objects: seconds of parsing in a debug build.
  std::string body = "[";
  const std::string row = R"({"id":12345,"name":"Meter 12 on floor 3","values":[1.5,2.25,3.125,4,5],"ok":true},)";
  while (body.size() < std::size_t(12 << 20)) body += row;
  body.back() = ']';
  server().setFault("GET", "/test/echo", {.status = 200, .body = body});

  // The first call of a process loads the trust store on this thread: not what is measured.
  auto client = this->client();
  client->options().receiveTimeout = std::chrono::milliseconds(0);  // a busy machine sends 12 MiB slowly
  ASSERT_TRUE(run(client->get("/ping", {}, {{"app_type", "1"}, {"app_name", "veltrane"}})).response);

  // What this thread itself spent between two ticks: a parse here spends seconds, while time the
  // machine gave to other work does not count, however busy it is.
  const auto threadCpuMs = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
  };
  qint64 last = threadCpuMs();
  qint64 longestBusy = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    const qint64 now = threadCpuMs();
    longestBusy = std::max(longestBusy, now - last);
    last = now;
  });
  ticker.start(20);
  const Outcome outcome = run(client->get("/test/echo"));
  ticker.stop();
  ASSERT_TRUE(outcome.response) << userMessage(outcome).toStdString();
  EXPECT_EQ(outcome.response->data->size(), (body.size() - 1) / row.size());
  // A parse on this thread costs it seconds of its own time in one go (a debug build); a
  // machine shared with other work makes the same steps cost more, so the bound keeps clear.
  EXPECT_LT(longestBusy, 1000) << "longest time in ms this thread worked without turning its loop";
}

}  // namespace
