#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include <QApplication>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <functional>

#include <chart/view/chart_view.h>

#include "app/binding/base_binding.h"
#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/theme_data.h"
#include "model/sample_view.h"
#include "sample_list.h"
#include "ui/program_font.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// A grab waits until every chart of the sample has ended its animations and painted their
// finished state: at least this long, so charts a sample builds a moment after its first show
// exist, and at most this long, for samples whose charts move for ever.
constexpr int kSettleAtLeastMs = 300;
constexpr int kSettleAtMostMs = 8000;
constexpr int kPollMs = 20;
// After a tap: past the double-tap window that may hold the tap back.
constexpr int kTapSettleAtLeastMs = 500;
// The app's default theme colour (Teal A400).
constexpr QRgb kSeed = 0xFF1DE9B6;

int usage() {
  std::fputs(
      "usage: veltrane-sample-viewer --list\n"
      "       veltrane-sample-viewer [--dark] [--size WxH] KEY\n"
      "       veltrane-sample-viewer [--dark] [--size WxH] --grab KEY FILE\n"
      "       veltrane-sample-viewer [--dark] --sheet FILE KEY[@X,Y]...\n"
      "         (--size: the window's size, 800x600 unless given)\n"
      "         (@X,Y: a tap on the chart at that fraction of its width and height before the grab)\n",
      stderr);
  return 2;
}

std::unique_ptr<SampleView> build(const QString& key) {
  for (const auto& [k, builder] : getSampleWidget())
    if (k == key) return builder(k);
  std::fprintf(stderr, "No sample has the key \"%s\"; --list shows them all.\n", qPrintable(key));
  return nullptr;
}

bool settled(const QWidget& window) {
  const QList<chart::ChartView*> charts = window.findChildren<chart::ChartView*>();
  return std::all_of(charts.begin(), charts.end(), [](const chart::ChartView* c) { return c->isSettled(); });
}

// Calls `then` once every window's charts have settled, waiting at least `atLeastMs`.
void whenSettled(QApplication& app, const std::vector<const QWidget*>& windows, std::function<void()> then,
                 int atLeastMs = kSettleAtLeastMs) {
  auto* poll = new QTimer(&app);
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  QObject::connect(poll, &QTimer::timeout, &app, [=] {
    const qint64 waited = started->elapsed();
    if (waited < atLeastMs) return;
    if (waited < kSettleAtMostMs &&
        !std::all_of(windows.begin(), windows.end(), [](const QWidget* w) { return settled(*w); }))
      return;
    poll->deleteLater();
    then();
  });
  poll->start(kPollMs);
}

// What the window last painted, as the screen shows it; not a repaint of the widgets.
QImage shownBy(QWidget& window) { return window.screen()->grabWindow(window.winId()).toImage(); }

int list() {
  int position = 0;
  for (const auto& [key, builder] : getSampleWidget())
    std::printf("%d %s %s\n", ++position, qPrintable(key), qPrintable(builder(key)->sampleClassName()));
  return 0;
}

// On a real display a window's grab reads the screen, so the windows a sheet shows together
// must not overlap; off screen each window has its own buffer and all show at once.
bool onScreen() { return QGuiApplication::platformName() != QLatin1String("offscreen"); }

// Every key shown, batch by batch, grabbed when the animations have ended, and laid out at half
// size in a captioned grid.
int sheet(QApplication& app, const QString& file, const QStringList& keys) {
  std::vector<std::unique_ptr<SampleView>> views;
  std::vector<std::optional<QPointF>> taps;
  for (const QString& entry : keys) {
    const QStringList parts = entry.split(QLatin1Char('@'));
    auto view = build(parts.first());
    if (!view) return 1;
    view->resize(kWidth, kHeight);
    views.push_back(std::move(view));
    const QStringList at = parts.value(1).split(QLatin1Char(','));
    taps.push_back(at.size() == 2 ? std::optional(QPointF(at[0].toDouble(), at[1].toDouble())) : std::nullopt);
  }
  constexpr int kColumns = 6, kCaption = 22;
  const QSize cell(kWidth / 2, kHeight / 2 + kCaption);
  const int rows = (int(views.size()) + kColumns - 1) / kColumns;
  QImage out(cell.width() * kColumns, cell.height() * rows, QImage::Format_RGB32);
  out.fill(Qt::white);
  QScreen& screen = *app.primaryScreen();
  const QRect area = screen.availableGeometry();
  const int perRow = std::max(1, area.width() / kWidth);
  const std::size_t batch = onScreen() ? std::size_t(perRow * std::max(1, area.height() / kHeight)) : views.size();
  std::size_t first = 0;
  std::function<void()> showBatch;
  const auto batchEnd = [&] { return std::min(views.size(), first + batch); };
  const auto grabBatch = [&] {
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (std::size_t i = first; i < batchEnd(); ++i) {
      const QPoint at(int(i % kColumns) * cell.width(), int(i / kColumns) * cell.height());
      p.drawImage(QRect(at + QPoint(0, kCaption), QSize(kWidth / 2, kHeight / 2)), shownBy(*views[i]));
      p.setPen(Qt::black);
      p.drawText(QRect(at, QSize(cell.width(), kCaption)), Qt::AlignCenter,
                 views[i]->key() + QStringLiteral(" (") + views[i]->sampleClassName() + QLatin1Char(')'));
      p.setPen(Qt::gray);
      p.drawRect(QRect(at, cell).adjusted(0, 0, -1, -1));
    }
    p.end();
    for (std::size_t i = first; i < batchEnd(); ++i) views[i]->hide();
    first = batchEnd();
    if (first < views.size()) showBatch();
    else app.quit();
  };
  // Taps land after the animations; the grab waits for a tooltip to have faded in.
  showBatch = [&] {
    std::vector<const QWidget*> windows;
    for (std::size_t i = first; i < batchEnd(); ++i) {
      const int slot = int(i - first);
      if (onScreen()) views[i]->move(area.topLeft() + QPoint(slot % perRow * kWidth, slot / perRow * kHeight));
      views[i]->show();
      windows.push_back(views[i].get());
    }
    whenSettled(app, windows, [&, windows] {
      for (std::size_t i = first; i < batchEnd(); ++i) {
        auto* chartView = views[i]->findChild<chart::ChartView*>();
        if (!taps[i] || !chartView) continue;
        const QPointF at(taps[i]->x() * chartView->width(), taps[i]->y() * chartView->height());
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
          QMouseEvent event(type, at, chartView->mapToGlobal(at), Qt::LeftButton,
                            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
          QCoreApplication::sendEvent(chartView, &event);
        }
      }
      whenSettled(app, windows, grabBatch, kTapSettleAtLeastMs);
    });
  };
  showBatch();
  app.exec();
  if (!out.save(file, "PNG")) {
    std::fprintf(stderr, "Could not write %s\n", qPrintable(file));
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const bool dark = args.removeAll(QStringLiteral("--dark")) > 0;
  const bool grab = args.removeAll(QStringLiteral("--grab")) > 0;
  const bool contactSheet = args.removeAll(QStringLiteral("--sheet")) > 0;
  const bool listing = args == QStringList{QStringLiteral("--list")};
  // The window's size: samples are compared at small windows as well.
  QSize size(kWidth, kHeight);
  if (const qsizetype at = args.indexOf(QStringLiteral("--size")); at >= 0) {
    const QStringList wh = args.value(at + 1).split(QLatin1Char('x'));
    const int w = wh.value(0).toInt(), h = wh.value(1).toInt();
    if (wh.size() != 2 || w < 1 || h < 1 || w > 10000 || h > 10000) return usage();
    size = QSize(w, h);
    args.remove(at, 2);
  }
  if (contactSheet && args.size() < 2) return usage();
  if (!listing && !contactSheet && (args.size() != (grab ? 2 : 1) || args.first().startsWith(QLatin1String("--"))))
    return usage();
  // Listing and grabbing need no screen.
  if ((listing || grab || contactSheet) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  ui::useProgramFont();
  if (listing) return list();
  // Web pages and exported files open as they do in the application.
  BaseBinding::platformServices();
  AppTheme::apply(ThemeData::fromSeed(QColor::fromRgba(kSeed), dark, QColor::fromRgba(kSeed)), app);
  if (contactSheet) return sheet(app, args.first(), args.mid(1));
  const std::unique_ptr<SampleView> view = build(args.first());
  if (!view) return 1;
  view->setWindowTitle(args.first() + QStringLiteral(" (") + view->sampleClassName() + QLatin1Char(')'));
  view->resize(size);
  view->show();
  if (!grab) return app.exec();

  int code = 0;
  whenSettled(app, {view.get()}, [&] {
    if (!shownBy(*view).save(args.at(1), "PNG")) {
      std::fprintf(stderr, "Could not write %s\n", qPrintable(args.at(1)));
      code = 1;
    }
    app.quit();
  });
  app.exec();
  return code;
}
