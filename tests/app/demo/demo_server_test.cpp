/*
 * These tests restart a demo server and check what survives. Leaving a block destroys one
 * DemoServer, and the next one built on the same settings path in the temporary directory is the
 * restart. Sessions are judged from outside, by the status code a real HTTP client gets with a
 * given token, while the port is read from the server itself and from its banner.
 */
#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QFile>
#include <QTemporaryDir>
#include <qcoro/qcorotask.h>

#include <http/client.h>

#include "demo_server.h"
#include "standin/standin_server.h"

namespace {

class DemoServerTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString settings() const { return dir.filePath("demo.ini"); }

  // Folds success and refusal into one number, so a test can expect 401 as plainly as 200. A
  // failure that carries no response, such as a refused connection, gives 0 and cannot be mistaken
  // for a refusal.
  static QCoro::Task<int> statusOf(QCoro::Task<http::Response> task) {
    try {
      co_return (co_await std::move(task)).statusCode;
    } catch (const http::TransportError& error) {
      co_return error.response() ? error.response()->statusCode : 0;
    }
  }
  // The status of `call` made with `token` on the demo's server.
  template <class Call>
  static int statusWith(const DemoServer& demo, const std::string& token, Call call) {
    auto trust = std::make_shared<http::TrustList>();
    trust->addCaCertificatesPem(QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
    http::Client client(trust);
    client.options().baseUrl = QString::fromStdString(demo.server().baseUrl());
    http::Options options;
    options.headers = {{"Authorization", QString::fromStdString("Bearer " + token)}};
    // Blocking here keeps `client` and `options` alive until the task has finished, as both are
    // locals of this function.
    return QCoro::waitFor(statusOf(call(client, options)));
  }
  // A call that needs a session.
  static int statusWith(const DemoServer& demo, const std::string& token) {
    return statusWith(demo, token,
                      [](http::Client& c, const http::Options& o) { return c.get("/operator-contract-list", o); });
  }
  static int logout(const DemoServer& demo, const std::string& token) {
    return statusWith(demo, token,
                      [](http::Client& c, const http::Options& o) { return c.post("/logout", std::nullopt, o); });
  }
};

// A restart keeps the sessions the server issued and forgets the ones signed out.
TEST_F(DemoServerTest, SessionsOutliveARestartUntilSignedOut) {
  std::string kept, ended;
  {
    DemoServer demo(settings());
    demo.start();
    // Both tokens belong to the same user, so signing out one also shows that the other is left
    // alone.
    kept = demo.server().issueToken(101);
    ended = demo.server().issueToken(101);
    EXPECT_EQ(statusWith(demo, kept), 200);
    EXPECT_EQ(logout(demo, ended), 200);
  }
  {
    DemoServer demo(settings());
    demo.start();
    EXPECT_EQ(statusWith(demo, kept), 200);
    EXPECT_EQ(statusWith(demo, ended), 401);
    // This token has the look of an issued one but was never handed out, so a restarted server
    // must not accept tokens by their form.
    EXPECT_EQ(statusWith(demo, "standin-token-99-101"), 401);
    // Tokens issued after the restart are new ones.
    const std::string later = demo.server().issueToken(101);
    EXPECT_NE(later, kept);
    EXPECT_NE(later, ended);
  }
  // A damaged store costs the sessions, not the start.
  for (const QByteArray& damaged : {QByteArray("{\"tokens\": {\"standin-token-1-101\": "), QByteArray("[1, 2]"),
                                    QByteArray("{\"tokens\": {\"a\": \"text\"}}"), QByteArray("{\"tokens\": [1]}")}) {
    SCOPED_TRACE(damaged.toStdString());
    // The four contents are cut-off JSON, an array at the root, an entry with text as its value
    // and a token list in place of an object. Each round overwrites the whole file, so tokens of
    // the round before are lost too.
    QFile file(dir.filePath("standin-tokens.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(damaged);
    // Closing flushes the damaged text to disk before the next server reads it.
    file.close();
    DemoServer demo(settings());
    demo.start();
    EXPECT_EQ(statusWith(demo, kept), 401);
    EXPECT_EQ(statusWith(demo, demo.server().issueToken(101)), 200);
  }
}

TEST_F(DemoServerTest, KeepsItsPortAcrossRestarts) {
  int first = 0;
  {
    DemoServer demo(settings());
    demo.start();
    first = demo.port();
    EXPECT_GT(first, 0);
    EXPECT_EQ(demo.takenPort(), 0);
    EXPECT_TRUE(demo.server().isRunning());
    EXPECT_TRUE(demo.banner().contains("127.0.0.1:" + QString::number(first)));
  }
  // The third start shows that a run which reused the port also leaves it remembered.
  for (int run = 2; run <= 3; ++run) {
    SCOPED_TRACE(run);
    DemoServer demo(settings());
    demo.start();
    EXPECT_EQ(demo.port(), first);
    EXPECT_EQ(demo.host(), "127.0.0.1:" + QString::number(first));
    EXPECT_EQ(demo.takenPort(), 0);
    EXPECT_FALSE(demo.banner().contains("taken"));
  }
}

TEST_F(DemoServerTest, MovesToAnotherPortOnlyWhenItsOwnIsTakenAndSaysSo) {
  int remembered = 0;
  {
    DemoServer demo(settings());
    demo.start();
    remembered = demo.port();
  }
  // The first server is gone by now, so its port can be bound. The test stops here if that fails,
  // since the rest means nothing without a taken port.
  QTcpServer squatter;
  ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, quint16(remembered)));

  int moved = 0;
  {
    DemoServer demo(settings());
    demo.start();
    moved = demo.port();
    EXPECT_NE(moved, remembered);
    EXPECT_TRUE(demo.server().isRunning());
    EXPECT_EQ(demo.takenPort(), remembered);
    const QString banner = demo.banner();
    EXPECT_TRUE(banner.contains(QString::number(remembered) + " of the last run is taken")) << banner.toStdString();
    EXPECT_TRUE(banner.contains("127.0.0.1:" + QString::number(moved))) << banner.toStdString();
  }
  // The new port is the one kept from then on, even once the old one is free again.
  squatter.close();
  // Both ports are free at this point, so getting `moved` proves that the saved number was
  // replaced.
  DemoServer demo(settings());
  demo.start();
  EXPECT_EQ(demo.port(), moved);
  EXPECT_EQ(demo.takenPort(), 0);
}

}  // namespace
