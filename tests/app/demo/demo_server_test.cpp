#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include "demo_server.h"
#include "standin/standin_server.h"

namespace {

class DemoServerTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString settings() const { return dir.filePath("demo.ini"); }
};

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
  DemoServer demo(settings());
  demo.start();
  EXPECT_EQ(demo.port(), moved);
  EXPECT_EQ(demo.takenPort(), 0);
}

}  // namespace
