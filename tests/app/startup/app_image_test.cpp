// The program's images are read by the decoder their names give: the first window reads its
// pictures without loading every image plugin.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include "app/ui/resources/app_images.h"

namespace {

bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

TEST(AppImageTest, APngOfTheProgramLoadsNoImagePlugin) {
  // Each test runs in a process of its own; run together, another test may have loaded them.
  if (imagePluginLoaded()) GTEST_SKIP() << "an image plugin was loaded before this test";
  EXPECT_EQ(appImage(QStringLiteral(":/images/harrowfield.png")).size(), QSize(900, 180));
  EXPECT_EQ(appImage(QStringLiteral(":/images/qvl_background.png")).size(), QSize(1200, 1200));
  EXPECT_FALSE(imagePluginLoaded());
}

TEST(AppImageTest, ReadsEveryKindOfImageAndGivesNullForWhatItCannotRead) {
  initAppImages();
  QTemporaryDir dir;
  const QString misnamed = dir.filePath(QStringLiteral("logo.jpg"));
  ASSERT_TRUE(QImage(QStringLiteral(":/images/harrowfield.png")).save(misnamed, "PNG"));
  const QString garbage = dir.filePath(QStringLiteral("broken.png"));
  QFile file(garbage);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not an image at all");
  file.close();

  const struct {
    QString path;
    QSize size;
  } cases[] = {
      {QStringLiteral(":/images/veltrane.jpeg"), QSize(256, 256)},
      {misnamed, QSize(900, 180)},  // read by its content
      {garbage, QSize()},
      {dir.filePath(QStringLiteral("missing.png")), QSize()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    const QPixmap image = appImage(c.path);
    EXPECT_EQ(image.isNull(), c.size.isEmpty());
    if (!c.size.isEmpty()) {
      EXPECT_EQ(image.size(), c.size);
    }
  }
}

}  // namespace
