// The program's images are read by the decoder their names give: the first window reads its
// pictures without loading every image plugin.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtEndian>

#include "app/ui/resources/app_images.h"

namespace {

bool imagePluginLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

QByteArray pixelsDigest(const QImage& image) {
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (int y = 0; y < argb.height(); ++y)
    hash.addData(QByteArrayView(reinterpret_cast<const char*>(argb.constScanLine(y)), qsizetype(argb.width()) * 4));
  return hash.result().toHex();
}

// An 8-bit PNG's colour type and the filter byte of each of its rows.
struct PngRows {
  int colourType = -1;
  QList<int> filters;
};

PngRows pngRows(const QByteArray& png) {
  PngRows rows;
  QByteArray idat;
  int width = 0, height = 0;
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const qsizetype length = qFromBigEndian<quint32>(png.constData() + at);
    const QByteArray type = png.mid(at + 4, 4);
    const QByteArray data = png.mid(at + 8, length);
    if (type == "IHDR") {
      width = int(qFromBigEndian<quint32>(data.constData()));
      height = int(qFromBigEndian<quint32>(data.constData() + 4));
      if (data.at(8) != 8) return rows;
      rows.colourType = data.at(9);
    } else if (type == "IDAT") {
      idat += data;
    }
    at += 12 + length;
  }
  const int bytesPerPixel = rows.colourType == 3 ? 1 : rows.colourType == 2 ? 3 : 4;
  const qsizetype stride = 1 + qsizetype(width) * bytesPerPixel;
  // qUncompress wants the inflated size in front of the zlib stream.
  QByteArray sized(4, '\0');
  qToBigEndian<quint32>(quint32(stride * height), sized.data());
  const QByteArray raw = qUncompress(sized + idat);
  for (qsizetype row = 0; row < height && row * stride < raw.size(); ++row) rows.filters.append(raw.at(row * stride));
  return rows;
}

TEST(AppImageTest, APngOfTheProgramLoadsNoImagePlugin) {
  // Each test runs in a process of its own; run together, another test may have loaded them.
  if (imagePluginLoaded()) GTEST_SKIP() << "an image plugin was loaded before this test";
  EXPECT_EQ(appImage(QStringLiteral(":/images/harrowfield.png")).size(), QSize(900, 180));
  EXPECT_EQ(appImage(QStringLiteral(":/images/qvl_background.png")).size(), QSize(1200, 1200));
  EXPECT_FALSE(imagePluginLoaded());
}

TEST(AppImageTest, TheFirstWindowsPicturesAreStoredToDecodeCheaplyAndLookAsTheyDid) {
  initAppImages();
  // Unfiltered rows, and a palette where the picture has few colours, halve the time the first
  // window spends decoding: an ordinary re-save brings the filters back.
  const struct {
    const char* path;
    int colourType;
    const char* pixels;
  } cases[] = {
      {":/images/harrowfield.png", 6, "4187323578c5b3439e5f1e097d3ae25ba3cbcaa24ab44bfa76a63c041b8f08e4"},
      {":/images/qvl_background.png", 3, "7621dd78b6261c9c72ca029a886aa24d255f787ffff87e73e602a35bf05e1dfe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    QFile file(QLatin1String(c.path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PngRows rows = pngRows(file.readAll());
    EXPECT_EQ(rows.colourType, c.colourType);
    const QImage image = QImageReader(QLatin1String(c.path), "png").read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(rows.filters.size(), image.height()) << "every row inflated";
    EXPECT_EQ(rows.filters.count(0), rows.filters.size()) << "every row unfiltered";
    EXPECT_EQ(pixelsDigest(image), QByteArray(c.pixels)) << "the same pixels as ever";
  }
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
