#include <QScopeGuard>
#include <QTcpServer>
#include <QTimer>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/core/network/api_exceptions.h"
#include "http_test_support.h"
#include "wait_until.h"

using namespace http_test;
using http::ErrorKind;

namespace {

class ApiExceptionsTest : public StandinTest {};

QString messageOf(const Outcome& outcome) {
  return outcome.error ? ApiExceptions::fromError(*outcome.error).message() : QStringLiteral("<no transport error>");
}

TEST_F(ApiExceptionsTest, BadResponsesGiveTheMessageOfTheirStatus) {
  const struct {
    int status;
    const char* message;
  } cases[] = {
      {400, "Bad request"},
      {401, "Unauthorized"},
      {403, "Forbidden"},
      {404, "Not found"},
      {422, "Oops something went wrong"},
      {500, "Internal server error"},
      {502, "Bad gateway"},
  };
  auto client = this->client();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.status);
    server().setFault("", "/test/echo", {.status = c.status});
    const Outcome outcome = run(client->get("/test/echo"));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), ErrorKind::badResponse);
    ASSERT_TRUE(outcome.error->response());
    EXPECT_EQ(outcome.error->response()->statusCode, c.status);
    EXPECT_EQ(outcome.error->response()->data->value("message", ""), "Scripted failure");
    EXPECT_EQ(messageOf(outcome), c.message);
  }
  // A 401 of the stand-in's bearer check reads the same.
  server().setFault("GET", "/test/echo", {.unauthorized = true});
  EXPECT_EQ(messageOf(run(client->get("/test/echo"))), "Unauthorized");
}

TEST_F(ApiExceptionsTest, UntrustedCertificateFailsBeforeAnyRequestIsSent) {
  MyHttpSettings withoutTestCa;  // system CAs only
  auto client = withoutTestCa.createHttpClient();
  client->options().baseUrl = qs(server().baseUrl());
  const Outcome outcome = run(client->get("/test/echo"));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind(), ErrorKind::badCertificate);
  EXPECT_EQ(messageOf(outcome), "Something went wrong");
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(ApiExceptionsTest, RefusedConnectionIsAConnectionError) {
  // A port held bound but never listening: connections to it are refused, and no test running
  // beside this one can start a server on it meanwhile.
  const int held = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(held, 0);
  const auto closeHeld = qScopeGuard([held] { ::close(held); });
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(held, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(::getsockname(held, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const quint16 port = ntohs(address.sin_port);
  auto client = this->client();
  client->options().baseUrl = QStringLiteral("https://127.0.0.1:%1/api/mobile-app").arg(port);
  const Outcome outcome = run(client->get("/test/echo"));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind(), ErrorKind::connectionError);
  EXPECT_EQ(messageOf(outcome), "Something went wrong");
}

TEST_F(ApiExceptionsTest, ServerThatNeverCompletesTheHandshakeIsAConnectionTimeout) {
  QTcpServer silent;  // accepts, never speaks TLS
  ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
  auto client = this->client();
  client->options().baseUrl = QStringLiteral("https://127.0.0.1:%1/api/mobile-app").arg(silent.serverPort());
  client->options().connectTimeout = std::chrono::milliseconds(300);
  const Outcome outcome = run(client->get("/test/echo"));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind(), ErrorKind::connectionTimeout);
  EXPECT_EQ(messageOf(outcome), "Connection timeout with API server");
}

TEST_F(ApiExceptionsTest, SilentAnswerIsAReceiveTimeout) {
  auto client = this->client();
  // A first call loads the trust store and the network stack, which a busy machine takes
  // seconds over, so the silent call's time is its own.
  ASSERT_TRUE(run(client->get("/test/echo")).response);
  server().clearRequests();
  server().setFault("", "/test/echo", {.hold = "silent"});  // never released: only the time-out ends it
  // Long enough for a loaded stand-in to have read the request before the client gives up on it.
  client->options().receiveTimeout = std::chrono::milliseconds(3000);
  const Outcome outcome = run(client->get("/test/echo"));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind(), ErrorKind::receiveTimeout);
  EXPECT_EQ(messageOf(outcome), "Receive timeout in connection with API server");
  // A loaded machine may log the request only after the client gave up on it.
  EXPECT_TRUE(waitUntil([&] { return !server().requestsTo("/test/echo").empty(); }));
  EXPECT_EQ(server().requestsTo("/test/echo").size(), 1u) << "asked once, not again";
}

TEST_F(ApiExceptionsTest, AnswerThatDripsForeverEndsAtTwiceTheReceiveTimeout) {
  // One byte every 50 ms keeps the silence timer from firing: a busy machine would have to stall
  // the stand-in or this loop for two seconds.
  server().setFault("", "/test/echo",
                    {.status = 200, .body = R"({"status": true})", .drip = std::chrono::milliseconds(50)});
  auto client = this->client();
  client->options().receiveTimeout = std::chrono::milliseconds(2000);
  // Without a bound on the whole call this one would never end: cut it short as a cancel instead.
  http::CancelToken safety;
  QTimer::singleShot(120000, [&] { safety.cancel(); });
  const Outcome outcome = run(client->get("/test/echo", {}, {}, safety));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind(), ErrorKind::receiveTimeout);
  // The bound on the whole call ended it, not a silence.
  EXPECT_EQ(outcome.error->message().toStdString(), "The answer took longer than 4000 ms in all and was aborted.");
  EXPECT_EQ(messageOf(outcome), "Receive timeout in connection with API server");
}

TEST_F(ApiExceptionsTest, CancelledCallsGiveTheCancelMessage) {
  auto client = this->client();
  http::CancelToken token;
  server().setFault("", "/test/echo", {.delay = std::chrono::seconds(30)});
  // Cancel once the stand-in holds the request.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!server().requests().empty()) token.cancel();
  });
  poll.start(10);
  const Outcome inFlight = run(client->get("/test/echo", {}, {}, token));
  ASSERT_TRUE(inFlight.error);
  EXPECT_EQ(inFlight.error->kind(), ErrorKind::cancel);
  EXPECT_EQ(messageOf(inFlight), "Request to API server was cancelled");

  // A call given a cancelled token is never sent.
  server().clearRequests();
  const Outcome early = run(client->get("/test/echo", {}, {}, token));
  ASSERT_TRUE(early.error);
  EXPECT_EQ(early.error->kind(), ErrorKind::cancel);
  EXPECT_TRUE(server().requests().empty());
}

TEST_F(ApiExceptionsTest, MalformedJsonAnswerIsAnUnexpectedError) {
  server().setFault("", "/test/echo", {.malformedBody = true});
  const Outcome outcome = run(client()->get("/test/echo"));
  ASSERT_TRUE(outcome.error);
  EXPECT_EQ(outcome.error->kind(), ErrorKind::unknown);
  EXPECT_EQ(messageOf(outcome), "Unexpected error occurred");
}

TEST(ApiExceptionsTable, KindsWithoutALoopbackCauseMapByKindAndText) {
  const struct {
    ErrorKind kind;
    const char* text;
    const char* message;
  } cases[] = {
      {ErrorKind::sendTimeout, "", "Send timeout in connection with API server"},
      {ErrorKind::unknown, "SocketException: Network is unreachable", "No Internet"},
      {ErrorKind::unknown, "socketexception: lower case", "Unexpected error occurred"},
      {ErrorKind::unknown, "", "Unexpected error occurred"},
      {ErrorKind::badResponse, "", "Oops something went wrong"},  // no answer at all
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const http::TransportError error(c.kind, {}, QString(), QString::fromUtf8(c.text));
    EXPECT_EQ(ApiExceptions::fromError(error).message(), c.message);
  }
}

}  // namespace
