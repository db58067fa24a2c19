#include <QMainWindow>
#include <QStandardPaths>
#include <gtest/gtest.h>

// The test main gives every process its own home: nothing may point at the user's.
TEST(Smoke, TestsRunInATemporaryHome) {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  EXPECT_TRUE(docs.startsWith(qEnvironmentVariable("HOME"))) << docs.toStdString();
  EXPECT_NE(qEnvironmentVariable("HOME"), QStringLiteral("/root"));
}

TEST(Smoke, AWindowCanBeShownOffscreen) {
  QMainWindow window;
  window.resize(200, 100);
  window.show();
  EXPECT_FALSE(window.grab().isNull());
}
