// Pictures from outside are decoded at the size they are shown at, and scaled and encoded, on a
// worker: the window's thread only takes the finished image.
#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QVariantAnimation>
#include <QWindow>
#include <gtest/gtest.h>

#include "painted_texts.h"
#include "png_bytes.h"
#include "app/ui/widget/report_picture.h"
#include "helpers/picture_decoder.h"
#include "helpers/picture_pool.h"
#include "helpers/share_files.h"
#include "hostile_fixtures.h"
#include "pool_in_container.h"
#include "platform/folders.h"
#include "task_outcome.h"
#include "wait_until.h"

namespace {

// Long enough for a loaded machine; the checks end as soon as the worker does.
constexpr int kWorkerBoundMs = 60'000;

// What the window last painted at `point` of `widget`.
QColor paintedAt(QWidget* widget, QPoint point) {
  QCoreApplication::processEvents();
  QWidget* window = widget->window();
  const QImage painted = window->screen()->grabWindow(window->winId()).toImage();
  return painted.pixelColor(widget->mapTo(window, point) * painted.devicePixelRatio());
}

TEST(PictureSize, APictureQtWouldNotAllocateWholeIsDecodedShrunkRatherThanCalledUnreadable) {
  // 36 M pixels is within the decoder's limit; as RGBA it is past Qt's own allocation limit.
  const QByteArray bytes = hostile::blackPng(6000, true);
  const PictureDecoder::Result whole = PictureDecoder::decode(bytes);
  EXPECT_TRUE(whole.refusal.isEmpty()) << qPrintable(whole.refusal);
  ASSERT_FALSE(whole.image.isNull());
  EXPECT_EQ(whole.sourceSize, QSize(6000, 6000));
  EXPECT_LE(whole.image.sizeInBytes(), qint64(QImageReader::allocationLimit()) * 1024 * 1024);
  EXPECT_GT(whole.image.width(), 5000) << "shrunk no more than the limit needs";
  EXPECT_EQ(whole.image.width(), whole.image.height());

  const PictureDecoder::Result boxed = PictureDecoder::decode(bytes, QSize(120, 80), PictureDecoder::Shrink::cover);
  EXPECT_EQ(boxed.image.size(), QSize(120, 120));
  EXPECT_EQ(boxed.sourceSize, QSize(6000, 6000));
}

TEST(PictureSize, AReportCardPictureIsDecodedForItsBoxAndAgainWhenTheBoxOutgrowsIt) {
  ReportPicture picture(stripedBase64Png(QSize(1200, 900), Qt::darkGreen), 0, ReportPicture::Scale::cover, 10);
  QSignalSpy decoded(&picture, &ReportPicture::decoded);
  picture.resize(300, 200);
  EXPECT_TRUE(picture.isDecoding()) << "nothing is decoded before the box is shown";
  picture.show();
  ASSERT_TRUE(waitUntil([&] { return !picture.isDecoding(); }, kWorkerBoundMs));
  const qreal ratio = picture.devicePixelRatioF();
  EXPECT_EQ(picture.image().size(), (QSizeF(300, 225) * ratio).toSize()) << "covering its box, not 1200 × 900";
  picture.fade()->setCurrentTime(ReportPicture::kFadeMs);
  EXPECT_EQ(paintedAt(&picture, QPoint(150, 100)), QColor(Qt::darkGreen));

  picture.resize(600, 400);
  ASSERT_TRUE(waitUntil([&] { return picture.image().width() >= qRound(600 * ratio); }, kWorkerBoundMs));
  EXPECT_EQ(picture.image().size(), (QSizeF(600, 450) * ratio).toSize());
  // Smaller again: the picture it has serves.
  picture.resize(200, 100);
  ASSERT_TRUE(waitUntil([] { return PicturePool::instance()->working() == 0; }, kWorkerBoundMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(picture.image().size(), (QSizeF(600, 450) * ratio).toSize());
  EXPECT_EQ(decoded.size(), 1);
}

TEST(PictureSize, ASharedPictureIsMadeOnAWorkerAndARefusalComesBackAsTheMessage) {
  const auto made =
      run(prepareCaptionedImageLater(stripedBase64Png(QSize(300, 200), Qt::red), QStringLiteral("Lobby")));
  ASSERT_TRUE(made.value) << (made.message ? qPrintable(*made.message) : "");
  EXPECT_EQ(QFileInfo(*made.value).fileName(), "quill_image.png");
  QImageReader merged(*made.value);
  EXPECT_EQ(merged.format(), "jpeg");
  EXPECT_EQ(merged.size(), QSize(300, 280));

  struct Case {
    const char* name;
    QString base64;
    const char* message;
  };
  const Case cases[] = {
      {"not base64", QStringLiteral("!!not base64!!"), "The file's content is not valid"},
      {"30000 x 30000", QString::fromLatin1(hostile::pictures().at(1).bytes.toBase64()),
       "The picture is too large to share (30000 × 30000 pixels; a shared picture may have at most 40 million pixels "
       "and 32 MB)"},
      {"not a picture", QString::fromLatin1(QByteArray("plain text, no picture").toBase64()),
       "Not a picture: quill_image1.png (The file is not a picture)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto refused = run(prepareCaptionedImageLater(c.base64, QStringLiteral("Lobby")));
    EXPECT_FALSE(refused.value);
    ASSERT_TRUE(refused.message);
    EXPECT_EQ(*refused.message, QString::fromUtf8(c.message));
  }
}

TEST(PictureSize, ABlockedWriteNamesTheFileItCouldNotWrite) {
  // The first file of a shared picture cannot be written: a folder stands where it would go.
  const QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const platform::FoldersOverride folders(root.path());
  const QString blocked = QDir(platform::documentsDir()).absoluteFilePath(QStringLiteral("quill_image1.png"));
  ASSERT_TRUE(QDir().mkpath(blocked + QStringLiteral("/inside")));
  const auto refused =
      run(prepareCaptionedImageLater(stripedBase64Png(QSize(30, 20), Qt::red), QStringLiteral("Lobby")));
  EXPECT_FALSE(refused.value);
  ASSERT_TRUE(refused.message);
  EXPECT_TRUE(refused.message->startsWith(QDir::toNativeSeparators(blocked) + QStringLiteral(" could not be saved")))
      << refused.message->toStdString();
}

// The program's pool at the window's priority: these tests are about the picture written, and the
// lowered threads of 36 M pixels' work get next to no turns on a machine whose cores are all busy.
std::shared_ptr<PicturePool> poolAsAnEqual() {
  return std::make_shared<PicturePool>(PicturePool::defaultBudget(), PicturePool::kThreads, false);
}

TEST(PictureSize, ASharedPictureWithinThePixelLimitIsWrittenWholeOnceTheProgramHasStarted) {
  const PoolInContainer pool(poolAsAnEqual());
  const int previous = QImageReader::allocationLimit();
  const auto restore = qScopeGuard([previous] { QImageReader::setAllocationLimit(previous); });
  PictureDecoder::allowWholePictures();
  // 36 M pixels of RGBA: past Qt's default allocation limit, within the decoder's.
  const auto made = run(prepareCaptionedImageLater(QString::fromLatin1(hostile::blackPng(6000, true).toBase64()),
                                                   QStringLiteral("Lobby")));
  ASSERT_TRUE(made.value) << (made.message ? qPrintable(*made.message) : "");
  EXPECT_EQ(QImageReader(*made.value).size(), QSize(6000, 6080)) << "the picture unscaled over its caption";
}

// Orange over blue in 16 bits a channel: 36 M pixels, within the limits the share message names.
const QRgb kDeepTop = qRgb(255, 128, 0);
const QRgb kDeepBottom = qRgb(0, 64, 255);

void expectNearRgba(QColor seen, QRgb wanted, int tolerance = 2) {
  EXPECT_NEAR(seen.red(), qRed(wanted), tolerance);
  EXPECT_NEAR(seen.green(), qGreen(wanted), tolerance);
  EXPECT_NEAR(seen.blue(), qBlue(wanted), tolerance);
  EXPECT_NEAR(seen.alpha(), qAlpha(wanted), tolerance);
}

TEST(PictureSize, APictureOf16BitChannelsIsReadAt8BitsWholeOrShrunkInRowsOrPasses) {
  const QByteArray large = hostile::deepPng(1500, kDeepTop, kDeepBottom);
  const QByteArray interlaced = hostile::deepPng(300, kDeepTop, kDeepBottom, true);
  const int previous = QImageReader::allocationLimit();
  const auto restore = qScopeGuard([previous] { QImageReader::setAllocationLimit(previous); });
  PictureDecoder::allowWholePictures();
  const struct Case {
    const char* name;
    QByteArray bytes;
    QSize box;
    PictureDecoder::Shrink shrink;
    QSize size;
  } cases[] = {
      {"whole, as shared and shown full screen", large, {}, PictureDecoder::Shrink::none, {1500, 1500}},
      {"in a report card's box", large, {300, 200}, PictureDecoder::Shrink::cover, {300, 300}},
      {"as the avatar", large, {60, 60}, PictureDecoder::Shrink::cover, {60, 60}},
      {"interlaced, whole", interlaced, {}, PictureDecoder::Shrink::none, {300, 300}},
      {"interlaced, shrunk", interlaced, {100, 100}, PictureDecoder::Shrink::fitInside, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PictureDecoder::Plan plan = PictureDecoder::plan(c.bytes, c.box, c.shrink);
    // At 8 bits a channel: the shown picture, the whole of an interlaced one, and a row.
    EXPECT_EQ(plan.peakBytes, qint64(c.size.width()) * c.size.height() * 4 + 1500 * 8 * (c.bytes == large) +
                                  (c.bytes == interlaced ? 300 * 8 + 300 * 300 * 4 * (c.box.isValid()) : 0));
    const auto decoded = run(PictureDecoder::decodeLater(c.bytes, c.box, c.shrink));
    ASSERT_TRUE(decoded.value);
    const QImage& image = decoded.value->image;
    EXPECT_TRUE(decoded.value->refusal.isEmpty()) << qPrintable(decoded.value->refusal);
    ASSERT_EQ(image.size(), c.size);
    EXPECT_EQ(image.depth(), 32);
    expectNearRgba(image.pixelColor(c.size.width() / 2, c.size.height() / 4), kDeepTop);
    expectNearRgba(image.pixelColor(c.size.width() / 2, c.size.height() * 3 / 4), kDeepBottom);
  }
}

// A 6000 × 6000 picture of 16 bits a channel: within the pixel and byte limits the messages
// name, past the pool's budget if it were decoded at 16 bits.
QString deepPictureWithinTheLimits() {
  return QString::fromLatin1(hostile::deepPng(6000, kDeepTop, kDeepBottom).toBase64());
}

TEST(PictureSize, APictureOf16BitChannelsWithinTheLimitsShowsOnAReportCard) {
  // As the program at start-up.
  const int previous = QImageReader::allocationLimit();
  const auto restore = qScopeGuard([previous] { QImageReader::setAllocationLimit(previous); });
  PictureDecoder::allowWholePictures();
  const QString base64 = deepPictureWithinTheLimits();
  const QByteArray png = PictureDecoder::bytesOfBase64(base64);
  ASSERT_TRUE(ReportPicture::refusalOf(base64).isEmpty());
  // Rows shrink as they come: the card's decode never holds the whole, which at 16 bits would be
  // past the pool's budget; the share's holds it at 8 bits, within.
  EXPECT_LT(PictureDecoder::plan(png, QSize(300, 200), PictureDecoder::Shrink::cover).peakBytes, 1024 * 1024);
  EXPECT_LE(PictureDecoder::plan(png).peakBytes, PicturePool::defaultBudget());

  ReportPicture picture(base64, 0, ReportPicture::Scale::cover, 10);
  picture.resize(300, 200);
  picture.show();
  ASSERT_TRUE(waitUntil([&] { return !picture.isDecoding(); }, kWorkerBoundMs));
  EXPECT_TRUE(picture.refusal().isEmpty()) << qPrintable(picture.refusal());
  picture.fade()->setCurrentTime(ReportPicture::kFadeMs);
  // Covering its box, cut at top and bottom: the middle of each half shows.
  expectNearRgba(paintedAt(&picture, QPoint(150, 40)), kDeepTop);
  expectNearRgba(paintedAt(&picture, QPoint(150, 160)), kDeepBottom);
}

TEST(PictureSize, APictureOf16BitChannelsWithinTheLimitsIsShared) {
  const PoolInContainer pool(poolAsAnEqual());
  const int previous = QImageReader::allocationLimit();
  const auto restore = qScopeGuard([previous] { QImageReader::setAllocationLimit(previous); });
  PictureDecoder::allowWholePictures();
  const auto made = run(prepareCaptionedImageLater(deepPictureWithinTheLimits(), QStringLiteral("Lobby")));
  ASSERT_TRUE(made.value) << (made.message ? qPrintable(*made.message) : "");
  QImageReader merged(*made.value);
  EXPECT_EQ(merged.size(), QSize(6000, 6080)) << "the picture unscaled over its caption";
  merged.setScaledSize(QSize(600, 608));
  const QImage shared = merged.read();
  ASSERT_FALSE(shared.isNull());
  expectNearRgba(shared.pixelColor(300, 150), kDeepTop, 6);
  expectNearRgba(shared.pixelColor(300, 450), kDeepBottom, 6);
}

TEST(PictureSize, AReportCardWhoseDecodeFailsSaysSoRatherThanStayingBlank) {
  // A header that passes, then data that end.
  const QByteArray whole = hostile::deepPng(400, kDeepTop, kDeepBottom, false);
  const QString base64 = QString::fromLatin1(whole.left(whole.size() / 2).toBase64());
  ASSERT_TRUE(ReportPicture::refusalOf(base64).isEmpty());
  QWidget window;
  window.resize(300, 200);
  auto* picture = new ReportPicture(base64, 0, ReportPicture::Scale::cover, 10, &window);
  picture->resize(300, 200);
  window.show();
  ASSERT_TRUE(waitUntil([&] { return !picture->isDecoding(); }, kWorkerBoundMs));
  EXPECT_TRUE(picture->image().isNull());
  EXPECT_FALSE(picture->refusal().isEmpty());
  // What the card draws says so, and why.
  const QStringList texts = PaintedTexts(*picture).texts();
  EXPECT_TRUE(texts.contains(QStringLiteral("Failed"))) << qPrintable(texts.join(u'|'));
  EXPECT_TRUE(texts.join(u' ').simplified().contains(QStringLiteral("cannot be read"))) << qPrintable(texts.join(u'|'));
}

}  // namespace
