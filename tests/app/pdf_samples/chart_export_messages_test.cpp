// What the two chart export samples say, in order, and that their image page leaves the window
// its size.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include <chart/view/chart_view.h>
#include "grab_path.h"
#include "ink.h"
#include "model/sample_view.h"
#include "noting_file_opener.h"
#include "pdf_tool.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "reactive/snackbar.h"
#include "samples/chart/common/chart_export.h"
#include "../samples/sample_view_harness.h"
#include "sample_list.h"
#include "task_outcome.h"

namespace chart_export_messages_test {
namespace {

const QString kPngDone = QStringLiteral("Chart has been exported as PNG image");
const QString kPdfBusy = QStringLiteral("Chart is being exported as PDF document");
const QString kPdfDone = QStringLiteral("Chart has been exported as PDF document.");

struct Sample {
  const char* key;
  const char* png;  // in the documents folder
  const char* pdf;  // in the application-support folder
};
const Sample kSamples[] = {
    {"export_circular_chart", "circularchart.png", "circular_chart.pdf"},
    {"exporting_chart", "cartesianchart.png", "cartesian_chart.pdf"},
};

// Every snackbar as it is shown, with whether the PNG file existed at that moment.
class Told : public QObject {
 public:
  struct Message {
    QString title;
    bool pngThere = false;
  };
  explicit Told(QString png) : png_(std::move(png)) { qApp->installEventFilter(this); }
  ~Told() override { qApp->removeEventFilter(this); }
  QStringList titles() const {
    QStringList t;
    for (const Message& m : messages) t << m.title;
    return t;
  }
  std::vector<Message> messages;

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show)
      if (const auto* bar = qobject_cast<reactive::Snackbar*>(watched))
        messages.push_back({bar->title(), QFile::exists(png_)});
    return false;
  }

 private:
  QString png_;
};

class ChartExportMessages : public ::testing::TestWithParam<Sample> {
 protected:
  void SetUp() override {
    reactive::Container::instance().put<platform::FileOpener>(opener);
    view = shownSample(QLatin1String(GetParam().key), 1);
    ASSERT_TRUE(view);
    opener->window = view->window();
    chart = view->findChild<chart::ChartView*>();
    ASSERT_TRUE(chart);
  }
  void TearDown() override { reactive::Container::instance().remove<platform::FileOpener>(true); }

  QAbstractButton* action(const char* name) const { return view->findChild<QAbstractButton*>(QLatin1String(name)); }
  QString pngPath() const { return QDir(platform::documentsDir()).absoluteFilePath(QLatin1String(GetParam().png)); }

  QTemporaryDir root;
  platform::FoldersOverride folders{root.path()};
  std::shared_ptr<NotingFileOpener> opener = std::make_shared<NotingFileOpener>();
  std::unique_ptr<SampleView> view;
  chart::ChartView* chart = nullptr;
};

}  // namespace

TEST_P(ChartExportMessages, ThePngIsSaidAsTheActionIsChosenAndThePdfAtOnceThenWhenSaved) {
  Told told(pngPath());
  ASSERT_TRUE(action("exportImage"));
  action("exportImage")->click();
  EXPECT_EQ(told.titles(), QStringList{kPngDone});
  ASSERT_FALSE(told.messages.empty());
  EXPECT_FALSE(told.messages[0].pngThere) << "said before the file is written";
  EXPECT_TRUE(QFile::exists(pngPath()));

  told.messages.clear();
  ASSERT_TRUE(action("exportPdf"));
  // Narrow, the message spans most of the window: it still leaves both actions in reach.
  QWidget* window = view->window();
  window->resize(480, 420);
  QCoreApplication::processEvents();
  action("exportPdf")->click();
  ASSERT_FALSE(told.messages.empty());
  EXPECT_EQ(told.messages[0].title, kPdfBusy) << "said as the export starts";
  const reactive::Snackbar* bar = reactive::Snackbar::current(window);
  ASSERT_TRUE(bar);
  const QRect said(bar->mapTo(window, QPoint()), bar->size());
  for (const char* name : {"exportImage", "exportPdf"}) {
    const QRect button(action(name)->mapTo(window, QPoint()), action(name)->size());
    EXPECT_FALSE(said.intersects(button)) << name;
  }
  ASSERT_TRUE(waitUntil([&] { return told.messages.size() >= 2; }));
  // The first message lasts 2 s: a slow machine may have let it go by the time the file opens.
  EXPECT_NE(opener->toldAtOpen, kPdfDone) << "the file is opened before the closing message";
  EXPECT_EQ(told.titles(), (QStringList{kPdfBusy, kPdfDone})) << "the closing message replaces it";
  ASSERT_EQ(opener->opened.size(), 1);
  EXPECT_TRUE(opener->opened[0].endsWith(QLatin1String(GetParam().pdf)));
}

// The PDF message stands for up to 2 s: beside the buttons, it covers neither them nor anything of
// the chart above them (its x labels and legend stood under it before), at any window size.
TEST(ChartExportPdfMessage, StandsBesideTheButtonsClearOfTheChart) {
  const QTemporaryDir root;
  const platform::FoldersOverride folders(root.path());
  const auto opener = std::make_shared<NotingFileOpener>();
  reactive::Container::instance().put<platform::FileOpener>(opener);
  for (const QSize size : {QSize(800, 600), QSize(1600, 1000), QSize(480, 420)}) {
    SCOPED_TRACE(size.width());
    std::unique_ptr<SampleView> view = shownSample(QStringLiteral("exporting_chart"), 1, size);
    ASSERT_TRUE(view);
    opener->window = view.get();
    auto* chart = view->findChild<chart::ChartView*>();
    ASSERT_TRUE(chart);
    const qsizetype opened = opener->opened.size();
    view->findChild<QAbstractButton*>(QStringLiteral("exportPdf"))->click();
    const reactive::Snackbar* bar = reactive::Snackbar::current(view.get());
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->title(), kPdfBusy);
    const QRect said(bar->mapTo(view.get(), QPoint()), bar->size());
    EXPECT_TRUE(view->rect().contains(said));
    EXPECT_FALSE(said.intersects(QRect(chart->mapTo(view.get(), QPoint()), chart->size())))
        << "the message covers the chart";
    for (const char* name : {"exportImage", "exportPdf"}) {
      auto* button = view->findChild<QAbstractButton*>(QLatin1String(name));
      EXPECT_FALSE(said.intersects(QRect(button->mapTo(view.get(), QPoint()), button->size()))) << name;
    }
    view->grab().save(grabPath(QStringLiteral("exporting_chart_pdf_message_%1").arg(size.width())));
    ASSERT_TRUE(waitUntil([&] { return opener->opened.size() > opened; }));
  }
  reactive::Container::instance().remove<platform::FileOpener>(true);
}

namespace {

// Where `widget` draws anything but its background, in `in`'s coordinates: the widget grabbed
// alone, so nothing laid over it counts.
QRect drawnBounds(QWidget& widget, const QWidget& in) {
  const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  const QRgb background = commonestPixel(image, counts);
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
              std::abs(qBlue(p) - qBlue(background)) <=
          60)
        continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  if (right < 0) return {};
  return QRect(QPoint(left, top), QPoint(right, bottom)).translated(widget.mapTo(&in, QPoint()));
}

}  // namespace

// Each message of a PDF export, at a large window and a small one: where it fits beside the buttons
// it stands there, else the chart gives it room while it shows. It covers nothing the chart draws
// (its x labels and legend, the circular chart's labels), and the chart has its size back after.
TEST(ChartExportPdfMessage, NeverCoversWhatTheChartDraws) {
  const QTemporaryDir root;
  const platform::FoldersOverride folders(root.path());
  const auto opener = std::make_shared<NotingFileOpener>();
  reactive::Container::instance().put<platform::FileOpener>(opener);
  for (const Sample& sample : kSamples)
    for (const QSize size : {QSize(800, 600), QSize(420, 320)}) {
      SCOPED_TRACE(std::string(sample.key) + " " + std::to_string(size.width()));
      std::unique_ptr<SampleView> view = shownSample(QLatin1String(sample.key), 1, size);
      ASSERT_TRUE(view);
      opener->window = view.get();
      auto* chart = view->findChild<chart::ChartView*>();
      ASSERT_TRUE(chart);
      const QSize full = chart->size();
      const qsizetype opened = opener->opened.size();
      const auto check = [&](const QString& what) {
        QCoreApplication::sendPostedEvents();  // the room laid out; no timer runs, so the message stays
        const reactive::Snackbar* bar = reactive::Snackbar::current(view.get());
        ASSERT_TRUE(bar) << what.toStdString();
        const QRect said(bar->mapTo(view.get(), QPoint()), bar->size());
        EXPECT_TRUE(view->rect().contains(said)) << what.toStdString();
        const QRect drawn = drawnBounds(*chart, *view);
        ASSERT_FALSE(drawn.isEmpty());
        EXPECT_FALSE(said.intersects(drawn))
            << what.toStdString() << ": its top " << said.top() << ", the chart's drawing down to " << drawn.bottom();
        for (const char* name : {"exportImage", "exportPdf"}) {
          auto* button = view->findChild<QAbstractButton*>(QLatin1String(name));
          EXPECT_FALSE(said.intersects(QRect(button->mapTo(view.get(), QPoint()), button->size()))) << name;
        }
        view->grab().save(grabPath(
            QStringLiteral("%1_message_%2_%3").arg(QLatin1String(sample.key)).arg(size.width()).arg(what.size())));
      };
      // As the export says it.
      view->findChild<QAbstractButton*>(QStringLiteral("exportPdf"))->click();
      check(QStringLiteral("the export's own"));
      ASSERT_TRUE(waitUntil([&] { return opener->opened.size() > opened; }));
      // Each of its messages held on screen, as the closing one lasts too short to be sure to see it.
      for (const QString& title : {kPdfBusy, kPdfDone}) {
        reactive::Snackbar::showIn(view.get(), title, QString(), std::chrono::minutes(1));
        check(title);
      }
      reactive::Snackbar::current(view.get())->dismiss();
      QCoreApplication::sendPostedEvents();
      EXPECT_EQ(chart->size(), full) << "the room given back";
    }
  reactive::Container::instance().remove<platform::FileOpener>(true);
}

// The image page shows a capture three times the chart's size; neither showing it nor going back
// widens the window, so a later capture keeps the chart's size.
TEST_P(ChartExportMessages, TheImagePageLeavesTheWindowItsSize) {
  const QSize window = view->window()->size();
  const QSize chartSize = chart->size();
  action("exportImage")->click();
  QCoreApplication::processEvents();
  bool pageShown = false;
  for (QLabel* label : view->findChildren<QLabel*>(QStringLiteral("exportedImage"))) pageShown |= label->isVisible();
  ASSERT_TRUE(pageShown);
  EXPECT_EQ(view->window()->size(), window) << "while the image page shows";
  view->findChild<QPushButton*>(QStringLiteral("imagePageBack"))->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(view->window()->size(), window) << "after going back";
  EXPECT_EQ(chart->size(), chartSize);

  action("exportPdf")->click();
  ASSERT_TRUE(waitUntil([&] { return !opener->opened.isEmpty(); }));
  QFile file(opener->opened[0]);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString info = runPdfTool(QStringLiteral("pdfinfo"), {"{}"}, file.readAll());
  const QSize page = chartSize * 3;
  EXPECT_TRUE(info.contains(QStringLiteral("Page size:       %1 x %2 pts").arg(page.width()).arg(page.height())))
      << info.toStdString();
}

// The PDF holds the capture the PNG holds at every window size: at a small window the PDF's
// message takes room from the chart before the capture, which squashed the PDF's chart (a page
// 1260 x 624 pt under a PNG of 1260 x 768). Both files are kept with the grabs for a look.
TEST(ChartExportPdfMessage, ThePdfPageIsThePngsSizeAtEveryWindowSize) {
  const QTemporaryDir root;
  const platform::FoldersOverride folders(root.path());
  const auto opener = std::make_shared<NotingFileOpener>();
  reactive::Container::instance().put<platform::FileOpener>(opener);
  for (const Sample& sample : kSamples)
    for (const QSize size : {QSize(420, 320), QSize(800, 600), QSize(1600, 1000)}) {
      const QString name =
          QStringLiteral("%1_export_%2x%3").arg(QLatin1String(sample.key)).arg(size.width()).arg(size.height());
      SCOPED_TRACE(name.toStdString());
      std::unique_ptr<SampleView> view = shownSample(QLatin1String(sample.key), 1, size);
      ASSERT_TRUE(view);
      opener->window = view.get();
      view->findChild<QAbstractButton*>(QStringLiteral("exportImage"))->click();
      const QString pngPath = QDir(platform::documentsDir()).absoluteFilePath(QLatin1String(sample.png));
      const QImage png(pngPath);
      ASSERT_FALSE(png.isNull());
      view->findChild<QPushButton*>(QStringLiteral("imagePageBack"))->click();
      QCoreApplication::processEvents();
      const qsizetype opened = opener->opened.size();
      view->findChild<QAbstractButton*>(QStringLiteral("exportPdf"))->click();
      ASSERT_TRUE(waitUntil([&] { return opener->opened.size() > opened; }));
      QFile file(opener->opened.back());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      const QByteArray pdf = file.readAll();
      const QString info = runPdfTool(QStringLiteral("pdfinfo"), {"{}"}, pdf);
      EXPECT_TRUE(info.contains(QStringLiteral("Page size:       %1 x %2 pts").arg(png.width()).arg(png.height())))
          << "the PNG is " << png.width() << " x " << png.height() << "; " << info.toStdString();
      QFile::remove(grabPath(name));
      QFile::copy(pngPath, grabPath(name));
      QFile kept(grabPath(name + QStringLiteral("_pdf")).replace(QStringLiteral(".png"), QStringLiteral(".pdf")));
      if (kept.open(QIODevice::WriteOnly)) kept.write(pdf);
    }
  reactive::Container::instance().remove<platform::FileOpener>(true);
}

// Under load the capture took most of a second before the message came: the message must be on
// the screen before the capture runs, as the capture finds it.
TEST(ChartExportPdfMessage, IsPaintedBeforeTheCaptureRuns) {
  struct PaintSpy : QObject {
    bool painted = false;
    bool eventFilter(QObject* watched, QEvent* e) override {
      if (e->type() == QEvent::Paint)
        if (const auto* bar = qobject_cast<reactive::Snackbar*>(watched)) painted |= bar->title() == kPdfBusy;
      return false;
    }
  } spy;
  QWidget window;
  window.resize(600, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  qApp->installEventFilter(&spy);
  std::optional<bool> paintedAtCapture;
  QCoro::waitFor(chart_export::savePdf(
      &window,
      [&] {
        paintedAtCapture = spy.painted;
        return QByteArray();
      },
      true, QStringLiteral("cartesian_chart.pdf")));
  qApp->removeEventFilter(&spy);
  ASSERT_TRUE(paintedAtCapture.has_value());
  EXPECT_TRUE(*paintedAtCapture);
}

INSTANTIATE_TEST_SUITE_P(Samples, ChartExportMessages, ::testing::ValuesIn(kSamples),
                         [](const ::testing::TestParamInfo<Sample>& info) {
                           return QString::fromLatin1(info.param.key).remove(QLatin1Char('_')).toStdString();
                         });

}  // namespace chart_export_messages_test
