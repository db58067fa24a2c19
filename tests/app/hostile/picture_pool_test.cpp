// Pictures decode on a pool of their own under one memory budget: never on Qt's global pool, whose
// threads the window's painter waits for, and never more pixels in flight than the budget.
#include <QFile>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QScopeGuard>
#include <QScreen>
#include <QSemaphore>
#include <QThreadPool>
#include <QVariantAnimation>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

#include "app/core/controller/detached_task.h"
#include "app/ui/widget/report_picture.h"
#include "helpers/picture_decoder.h"
#include "helpers/picture_pool.h"
#include "hostile_fixtures.h"
#include "pool_in_container.h"
#include "png_bytes.h"
#include "reactive/container.h"
#include "task_outcome.h"
#include "wait_until.h"

namespace {

// Long enough for a loaded machine; the checks end as soon as the workers do.
constexpr int kPoolBoundMs = 120'000;

// A picture in two halves, `left` and `right`, so a shrunk one still shows where each went.
QImage halves(QSize size, QImage::Format format, QColor left, QColor right) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(left);
  QPainter(&image).fillRect(QRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height()), right);
  return image.convertToFormat(format);
}

// Takes every thread of Qt's global pool until it goes, as a painter would find it were the
// threads busy with anything else.
class GlobalPoolHeld {
 public:
  GlobalPoolHeld() {
    auto* pool = QThreadPool::globalInstance();
    while (pool->tryStart([this] { gate_.acquire(); })) ++held_;
  }
  ~GlobalPoolHeld() {
    gate_.release(held_);
    QThreadPool::globalInstance()->waitForDone();
  }
  int held() const { return held_; }

 private:
  QSemaphore gate_;
  int held_ = 0;
};

// The resident memory, in kilobytes: now, and at its peak since resetPeak().
qint64 residentKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
  return -1;
}
bool resetPeak() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// Ends once `decoding` has, keeping only the size of what came back: the pixels go at once.
QCoro::Task<> keepSize(QCoro::Task<PictureDecoder::Result> decoding, std::shared_ptr<QList<QSize>> sizes) {
  const PictureDecoder::Result result = co_await std::move(decoding);
  sizes->append(result.image.size());
}

TEST(PicturePool, EveryFormatDecodesShrunkAndWholeWhileTheGlobalPoolIsTakenAndShrinksCleanly) {
  const QImage rgb = halves(QSize(1600, 1200), QImage::Format_RGB32, Qt::red, Qt::blue);
  const QImage alpha = halves(QSize(1600, 1200), QImage::Format_ARGB32, QColor(255, 0, 0, 128), Qt::transparent);
  const QImage deep = rgb.convertToFormat(QImage::Format_RGBA64);
  const struct Case {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"png", imageBytes(rgb, "PNG")},
      {"png with alpha", imageBytes(alpha, "PNG")},
      {"png of 16-bit channels", imageBytes(deep, "PNG")},
      {"png of a palette", imageBytes(rgb.convertToFormat(QImage::Format_Indexed8), "PNG")},
      {"png of grey", imageBytes(rgb.convertToFormat(QImage::Format_Grayscale8), "PNG")},
      {"jpeg", imageBytes(rgb, "JPEG")},
      {"jpeg of grey", imageBytes(rgb.convertToFormat(QImage::Format_Grayscale8), "JPEG")},
      {"bmp", imageBytes(rgb, "BMP")},
      {"webp", imageBytes(rgb, "WEBP")},
  };
  const GlobalPoolHeld held;
  ASSERT_GT(held.held(), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.bytes.isEmpty());
    // Shrunk to a box of another shape than the picture's, and whole.
    const auto shrunk = run(PictureDecoder::decodeLater(c.bytes, QSize(90, 90), PictureDecoder::Shrink::fitInside));
    ASSERT_TRUE(shrunk.value);
    EXPECT_EQ(shrunk.value->image.size(), QSize(90, 67));
    EXPECT_EQ(shrunk.value->sourceSize, QSize(1600, 1200));
    const auto whole = run(PictureDecoder::decodeLater(c.bytes));
    ASSERT_TRUE(whole.value);
    EXPECT_EQ(whole.value->image.size(), QSize(1600, 1200));
    // Each half keeps its colour to the middle, transparency included: no dark edge where a
    // see-through half was averaged.
    const QImage& image = shrunk.value->image;
    const struct {
      QPoint shrunk;
      QPoint whole;
    } places[] = {{{10, 33}, {100, 600}}, {{80, 33}, {1500, 600}}};
    for (const auto& place : places) {
      const QColor small = image.pixelColor(place.shrunk);
      const QColor large = whole.value->image.pixelColor(place.whole);
      EXPECT_NEAR(small.alpha(), large.alpha(), 3);
      if (large.alpha() == 0) continue;
      EXPECT_NEAR(small.red(), large.red(), 6);
      EXPECT_NEAR(small.green(), large.green(), 6);
      EXPECT_NEAR(small.blue(), large.blue(), 6);
    }
  }
}

TEST(PicturePool, ShrinkingAveragesTheAreaEachPixelCovers) {
  // A 3 × 1 row of 0, 90 and 255 of red shrunk to 2 × 1: each side takes one and a half pixels.
  QImage row(3, 1, QImage::Format_RGB32);
  row.setPixel(0, 0, qRgb(0, 0, 0));
  row.setPixel(1, 0, qRgb(90, 0, 0));
  row.setPixel(2, 0, qRgb(255, 0, 0));
  const QImage two = PictureDecoder::shrunk(row, QSize(2, 1));
  ASSERT_EQ(two.size(), QSize(2, 1));
  EXPECT_EQ(qRed(two.pixel(0, 0)), 30);   // (0 + 90 / 2) / 1.5
  EXPECT_EQ(qRed(two.pixel(1, 0)), 200);  // (90 / 2 + 255) / 1.5
  // Never enlarged; a side of one pixel stays one.
  EXPECT_EQ(PictureDecoder::shrunk(row, QSize(6, 4)).size(), QSize(3, 1));
  EXPECT_EQ(PictureDecoder::shrunk(row, QSize(1, 1)).pixel(0, 0), qRgb(115, 0, 0));
}

TEST(PicturePool, TwentyReportCardsMadeAtOnceDecodeWhileTheGlobalPoolIsTaken) {
  // Large enough that Qt would spread its work on them over the global pool (a smooth shrink of
  // 1000 x 1000 already waits for it), small enough that twenty decode well inside the time limit
  // on a busy machine.
  const QString base64 = QString::fromLatin1(
      imageBytes(halves(QSize(2000, 2000), QImage::Format_RGB32, Qt::darkGreen, Qt::darkGreen), "PNG").toBase64());
  QWidget window;
  auto* grid = new QGridLayout(&window);
  QList<ReportPicture*> pictures;
  {
    // Nothing paints meanwhile: the painter itself would wait for the global pool.
    const GlobalPoolHeld held;
    for (int i = 0; i < 20; ++i) {
      // As the history cards make them: decoded at once, bounded in height.
      auto* picture = new ReportPicture(base64, 60, ReportPicture::Scale::fit);
      picture->setFixedSize(80, 60);
      grid->addWidget(picture, i / 5, i % 5);
      pictures << picture;
    }
    ASSERT_TRUE(waitUntil(
        [&] { return std::none_of(pictures.begin(), pictures.end(), [](auto* p) { return p->isDecoding(); }); },
        kPoolBoundMs))
        << "decodes that wait for the global pool would hold its painter as long";
  }
  window.show();
  for (ReportPicture* picture : pictures) {
    ASSERT_EQ(picture->image().size(), QSize(60, 60));
    picture->fade()->setCurrentTime(ReportPicture::kFadeMs);
  }
  QCoreApplication::processEvents();
  const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
  for (ReportPicture* picture : pictures) {
    const QPoint middle = picture->mapTo(&window, QPoint(40, 30)) * shown.devicePixelRatio();
    EXPECT_EQ(shown.pixelColor(middle), QColor(Qt::darkGreen));
  }
}

TEST(PicturePool, DecodesInFlightNeverHoldMoreThanTheBudgetAndEveryOneEnds) {
  // Two decodes of a picture that is read whole, 36 MB, against a budget of one such decode: the
  // second queues behind the first, and a loaded machine's low-priority decode threads end them in
  // time (they get a small share of the processor beside busy ones: each decode counts). A
  // smaller picture would not do: blocks under 32 MB stay with the allocator once freed, so the
  // memory measured would no longer follow the pixels in flight.
  const QByteArray bmp = imageBytes(halves(QSize(3000, 3000), QImage::Format_RGB32, Qt::gray, Qt::gray), "BMP");
  const qint64 picture = qint64(3000) * 3000 * 4;
  const QSize box(100, 100);
  const PictureDecoder::Plan plan = PictureDecoder::plan(bmp, box, PictureDecoder::Shrink::fitInside);
  const auto pool = std::make_shared<PicturePool>(plan.peakBytes);
  ASSERT_GE(pool->budget(), picture);
  ASSERT_LT(pool->budget(), 2 * picture + picture / 2);
  const PoolInContainer replaced(pool);
  auto sizes = std::make_shared<QList<QSize>>();
  ASSERT_TRUE(resetPeak());
  const qint64 before = residentKb("VmRSS:");
  constexpr int kDecodes = 2;
  for (int i = 0; i < kDecodes; ++i)
    startDetached(keepSize(PictureDecoder::decodeLater(bmp, box, PictureDecoder::Shrink::fitInside), sizes));
  ASSERT_TRUE(waitUntil([&] { return sizes->size() == kDecodes; }, 2 * kPoolBoundMs));
  const qint64 peak = residentKb("VmHWM:") - before;
  EXPECT_EQ(*sizes, QList<QSize>(kDecodes, box));
  EXPECT_EQ(pool->peakInUse(), pool->budget()) << "one at a time";
  EXPECT_EQ(pool->inUse(), 0);
  EXPECT_EQ(pool->waiting(), 0);
  // What the process itself held: one picture and what goes with it, never two.
  EXPECT_LT(peak * 1024, picture * 3 / 2) << peak << " kB above the start";

  // A picture larger than the whole budget still runs, alone; one that can never be held is
  // refused with the decoder's own message, and nothing waits behind it for ever.
  const QByteArray larger = imageBytes(halves(QSize(5000, 4000), QImage::Format_RGB32, Qt::gray, Qt::gray), "JPEG");
  ASSERT_GT(qint64(5000) * 4000 * 4, pool->budget());
  const auto big = run(pool->decode(larger));
  ASSERT_TRUE(big.value);
  EXPECT_EQ(big.value->image.size(), QSize(5000, 4000));
  const auto huge = run(pool->decode(hostile::pictures().at(1).bytes));
  ASSERT_TRUE(huge.value);
  EXPECT_EQ(huge.value->refusal, QString::fromUtf8("The picture is too large to show (30000 × 30000 pixels)"));
  EXPECT_EQ(pool->inUse(), 0);
}

TEST(PicturePool, WorkOverWhatIsLeftWaitsItsTurnInOrderAndAFailureFreesItsShare) {
  const auto pool = std::make_shared<PicturePool>(100, 2);
  QSemaphore gate;
  QList<int> order;
  auto ended = std::make_shared<int>(0);
  const auto start = [&](int name, qint64 bytes, bool fails) {
    startDetached([](std::shared_ptr<PicturePool> pool, QSemaphore* gate, QList<int>* order, int name, qint64 bytes,
                     bool fails, std::shared_ptr<int> ended) -> QCoro::Task<> {
      try {
        co_await pool->run(bytes, [gate, fails] {
          gate->acquire();
          if (fails) throw std::runtime_error("unreadable");
        });
      } catch (const std::runtime_error&) {
      }
      order->append(name);
      ++*ended;
    }(pool, &gate, &order, name, bytes, fails, ended));
  };
  start(1, 70, true);    // runs
  start(2, 60, false);   // over what is left: waits
  start(3, 10, false);   // would fit, but comes after 2
  start(4, 500, false);  // larger than the budget: alone, after 3
  EXPECT_EQ(pool->inUse(), 70);
  EXPECT_EQ(pool->waiting(), 3);
  gate.release();
  ASSERT_TRUE(waitUntil([&] { return *ended == 1; }, kPoolBoundMs));
  EXPECT_EQ(pool->inUse(), 70) << "2 and 3 let in once 1 failed";
  EXPECT_EQ(pool->waiting(), 1);
  gate.release(2);
  ASSERT_TRUE(waitUntil([&] { return *ended == 3; }, kPoolBoundMs));
  EXPECT_EQ(pool->inUse(), 100);
  gate.release();
  ASSERT_TRUE(waitUntil([&] { return *ended == 4; }, kPoolBoundMs));
  EXPECT_EQ(order.first(), 1);
  EXPECT_EQ(order.last(), 4);
  EXPECT_EQ(pool->inUse(), 0);
  EXPECT_EQ(pool->peakInUse(), 100);
}

}  // namespace
