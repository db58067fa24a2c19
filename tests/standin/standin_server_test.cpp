#include <QElapsedTimer>
#include <QImage>
#include <QSet>
#include <QProcess>
#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <http/client.h>
#include <nlohmann/json.hpp>
#include <standin/standin_server.h>

#include "wait_until.h"

namespace {

using http::Json;

// Turns a failed call into a value: an error status such as 503 comes back as the response carried
// by the exception, a call that got no answer as an empty optional. The task is taken by value so
// the coroutine owns it for as long as it is suspended.
QCoro::Task<std::optional<http::Response>> settle(QCoro::Task<http::Response> task) {
  try {
    co_return co_await std::move(task);
  } catch (const http::TransportError& error) {
    co_return error.response();
  }
}

// The answer of a call, also for error statuses; nothing when no answer came.
std::optional<http::Response> answer(QCoro::Task<http::Response> task) {
  // Runs the event loop until the call has ended, so tests can read like blocking code.
  return QCoro::waitFor(settle(std::move(task)));
}

class StandinServerTest : public ::testing::Test {
 protected:
  // The client gets its address from the running server, and without the added certificate its
  // HTTPS calls would be refused.
  void SetUp() override {
    server.start();
    trust->addCaCertificatesPem(QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
    client.options().baseUrl = QString::fromStdString(server.baseUrl());
  }

  // Waits for exactly this many held requests, so a test goes on only once the server really has
  // them.
  bool waitHeld(const std::string& name, int count) {
    return waitUntil([&] { return server.heldAt(name) == count; });
  }

  standin::StandinServer server;
  // Declared before the client, whose initialiser copies this pointer; certificates added later in
  // SetUp reach the client through the shared list.
  std::shared_ptr<http::TrustList> trust = std::make_shared<http::TrustList>();
  http::Client client{trust};
};

TEST_F(StandinServerTest, PingNamesTheDemoOrganisationAndAuthorisesOnlyThisApp) {
  const auto ok = answer(client.get("/ping", {}, {{"app_type", "1"}, {"app_name", "veltrane"}}));
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->statusCode, 200);
  const Json& data = ok->data;
  // Comparing vectors fixes the order of the keys as well as their names, so the JSON type has to
  // keep them as they were sent.
  std::vector<std::string> keys;
  for (const auto& item : data.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"status", "message", "client_name", "client_site", "logo", "logo_url",
                                            "code", "company_logo_url", "home_background_url", "auth"}));
  EXPECT_EQ(data["status"], true);
  EXPECT_EQ(data["auth"], true);
  EXPECT_EQ(data["code"], 7);
  EXPECT_EQ(data["logo_url"], "https://" + server.host() + "/storage/logos/demo_logo.png");

  // An unknown app is still answered with status true; only auth turns false. Leaving app_name out
  // is a bad request, 422.
  const auto otherApp = answer(client.get("/ping", {}, {{"app_type", "1"}, {"app_name", "other"}}));
  ASSERT_TRUE(otherApp);
  EXPECT_EQ(otherApp->data->at("status"), true);
  EXPECT_EQ(otherApp->data->at("auth"), false);

  const auto missing = answer(client.get("/ping", {}, {{"app_type", "1"}}));
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->statusCode, 422);
  EXPECT_EQ(missing->data->at("status"), false);
}

TEST_F(StandinServerTest, RequestLogHoldsWhatWasSent) {
  ASSERT_TRUE(
      answer(client.post("/test/echo", Json{{"a", 1}}, {.headers = {{"Authorization", "Bearer t"}}}, {{"k", "v w"}})));
  // The log is asked with the short path, while the entry itself records the full one with the API
  // prefix.
  const auto logged = server.requestsTo("/test/echo");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].method, "POST");
  EXPECT_EQ(logged[0].path, "/api/mobile-app/test/echo");
  // The query is logged as it was sent, with the space as %20; param() gives it back decoded.
  EXPECT_EQ(logged[0].query, "k=v%20w");
  EXPECT_EQ(logged[0].param("k"), "v w");
  // Sent as "Authorization" and found in lower case: header names are looked up without regard to
  // case.
  EXPECT_EQ(logged[0].header("authorization"), "Bearer t");
  EXPECT_EQ(logged[0].body, R"({"a":1})");
}

TEST_F(StandinServerTest, FaultsApplyToTheirMethodAndCountThenStop) {
  // The GET does not use up the count because the fault is for POST; the first two POSTs get 503
  // and the third passes.
  server.setFault("POST", "/test/echo", {.status = 503, .times = 2});
  EXPECT_EQ(answer(client.get("/test/echo"))->statusCode, 200);
  EXPECT_EQ(answer(client.post("/test/echo", Json::object()))->statusCode, 503);
  EXPECT_EQ(answer(client.post("/test/echo", Json::object()))->statusCode, 503);
  EXPECT_EQ(answer(client.post("/test/echo", Json::object()))->statusCode, 200);

  // An empty method makes the fault apply whatever the method, here to a GET.
  server.setFault("", "/ping", {.malformedBody = true});
  const auto malformed = answer(client.get(QString::fromStdString(server.baseUrl()) + "/ping"));
  EXPECT_FALSE(malformed);  // the client refuses a JSON answer it cannot read
  server.clearFaults();
  EXPECT_EQ(answer(client.get("/ping", {}, {{"app_type", "1"}, {"app_name", "veltrane"}}))->statusCode, 200);

  // The files published from the root take faults of their own; an API path of the same name is another path.
  const QString logo = QString::fromStdString("https://" + server.host() + "/storage/logos/demo_logo.png");
  // setFault takes paths below the API prefix, so this one misses the logo, which is served from
  // the root, and the picture still arrives with 200.
  server.setFault("GET", "/storage/logos/demo_logo.png", {.status = 503});
  EXPECT_EQ(answer(client.get(logo))->statusCode, 200);
  server.setFaultFromRoot("GET", "/storage/logos/demo_logo.png", {.status = 503, .times = 1});
  EXPECT_EQ(answer(client.get(logo))->statusCode, 503);
  EXPECT_EQ(answer(client.get(logo))->statusCode, 200);
  server.clearFaults();
}

TEST_F(StandinServerTest, StopCutsScriptedDelaysShort) {
  server.setFault("", "/test/echo", {.delay = std::chrono::seconds(60)});
  // The client gives up after 200 ms while the server is still sitting out its 60 s delay, so
  // stop() meets a busy worker.
  client.options().receiveTimeout = std::chrono::milliseconds(200);
  EXPECT_FALSE(answer(client.get("/test/echo")));
  QElapsedTimer clock;
  clock.start();
  server.stop();
  EXPECT_LT(clock.elapsed(), 30000) << "well short of the 60 s delay, however busy the machine";
  EXPECT_FALSE(server.isRunning());
}

// A held answer goes out only once the test releases it, whatever time passes meanwhile, and a
// counted release lets only so many go; after a full release later requests pass, and clearing
// the faults lets every held one go.
TEST_F(StandinServerTest, AHoldKeepsTheAnswerUntilReleased) {
  // Starts a call without waiting for it; the request goes out while the test runs the event loop
  // in waitHeld.
  const auto call = [this] { return settle(client.get("/test/echo")); };
  server.setFault("GET", "/test/echo", {.hold = "echo"});
  auto first = call();
  auto second = call();
  ASSERT_TRUE(waitHeld("echo", 2));
  EXPECT_FALSE(first.isReady());
  // Zero marks a request that has arrived but has not been answered.
  EXPECT_EQ(server.requestsTo("/test/echo")[0].answered, 0u);
  server.release("echo", 1);  // one goes, the other stays held
  // Either call may be the one let go, so the test accepts both orders and then checks that only
  // one has finished.
  ASSERT_TRUE(waitUntil([&] { return first.isReady() || second.isReady(); }));
  EXPECT_EQ(server.heldAt("echo"), 1);
  EXPECT_FALSE(first.isReady() && second.isReady());
  server.release("echo");
  ASSERT_TRUE(QCoro::waitFor(first));
  ASSERT_TRUE(QCoro::waitFor(second));
  EXPECT_EQ(server.heldAt("echo"), 0);
  EXPECT_EQ(answer(client.get("/test/echo"))->statusCode, 200);  // released: later ones pass

  // Setting the fault again closes the hold; clearing the faults opens it.
  server.setFault("GET", "/test/echo", {.hold = "echo", .status = 503});
  // Held again although the name was released before, because setting the fault closed the hold
  // anew.
  auto third = call();
  ASSERT_TRUE(waitHeld("echo", 1));
  server.clearFaults();
  const auto cleared = QCoro::waitFor(third);
  ASSERT_TRUE(cleared);
  EXPECT_EQ(cleared->statusCode, 503);  // the fault it was held by still answers it
}

TEST_F(StandinServerTest, StopLetsHeldAnswersGo) {
  server.setFault("", "/test/echo", {.hold = "never"});
  // Kept until the end and waited for there, so the coroutine is over before the fixture destroys
  // the client it uses.
  auto held = settle(client.get("/test/echo"));
  // Stopping before the request is held would prove nothing about freeing a blocked worker.
  ASSERT_TRUE(waitHeld("never", 1));
  server.stop();  // would wait for ever on the held worker otherwise
  EXPECT_FALSE(server.isRunning());
  EXPECT_EQ(server.heldAt("never"), 0);
  (void)QCoro::waitFor(held);
}

TEST(StandinExecutable, PrintsItsHostAndServesUntilStopped) {
  QProcess process;
  process.start(QStringLiteral(STANDIN_EXECUTABLE), {});
  ASSERT_TRUE(process.waitForStarted());
  ASSERT_TRUE(process.waitForReadyRead(10000));
  // The first line printed is the host with its port, which the test needs before it can send
  // anything.
  const QString host = QString::fromUtf8(process.readLine()).trimmed();
  EXPECT_TRUE(host.startsWith("127.0.0.1:")) << host.toStdString();

  auto trust = std::make_shared<http::TrustList>();
  trust->addCaCertificatesPem(QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  http::Client client(trust);
  const auto ping =
      answer(client.get("https://" + host + "/api/mobile-app/ping", {}, {{"app_type", "1"}, {"app_name", "veltrane"}}));
  ASSERT_TRUE(ping);
  EXPECT_EQ(ping->data->at("client_name"), "Demo Property Group");

  process.terminate();
  ASSERT_TRUE(process.waitForFinished(10000));
  // terminate() only asks the process to end; a normal exit with code 0 shows that it shut down by
  // itself and was not killed by the signal.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0);
}

// The demo's pictures are pictures: an alert's image attachment and the Slide report's image
// decode to a sizeable image of many colours, not a plain rectangle.
TEST_F(StandinServerTest, TheAttachmentAndSlidePicturesAreRealPictures) {
  // Both calls need a signed-in user, so a token is issued directly on the server instead of going
  // through a login.
  const http::Options session{
      .headers = {{"Authorization", QString::fromStdString("Bearer " + server.issueToken(101))}}};
  const auto attachment = answer(client.get("/alert-attachments", session, {{"attachment_id", "7001"}}));
  const auto slides =
      answer(client.get("/user-notification", session, {{"user_notification_id", "0"}, {"notification_id", "521"}}));
  ASSERT_TRUE(attachment && slides);
  ASSERT_TRUE(slides->data->is_array() && !slides->data->empty());
  struct Case {
    const char* what;
    std::string base64;
  };
  for (const Case& c : {Case{"attachment", attachment->data->value("attachment", "")},
                        Case{"slide", slides->data->at(0).value("image", "")}}) {
    // Names the picture in every failure message, since both go through the same checks.
    SCOPED_TRACE(c.what);
    QImage image;
    ASSERT_TRUE(image.loadFromData(QByteArray::fromBase64(QByteArray::fromStdString(c.base64))));
    EXPECT_GE(image.width(), 320);
    EXPECT_GE(image.height(), 200);
    QSet<QRgb> colours;
    // Every second pixel in both directions is enough: the smallest picture allowed, 320 by 200,
    // still gives 160 × 100 = 16000 samples.
    for (int y = 0; y < image.height(); y += 2)
      for (int x = 0; x < image.width(); x += 2) colours.insert(image.pixel(x, y));
    // A plain rectangle or a few flat areas would stay at or below 16 colours.
    EXPECT_GT(colours.size(), 16);
  }
}

}  // namespace
