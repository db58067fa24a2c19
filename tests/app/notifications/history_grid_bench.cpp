// Figures of the history grid against its budgets: 300 reports with 1080-pixel-wide pictures,
// the first screen and each page of new cards as they scroll in, and the memory they take; run by
// hand, never by ctest.
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include <standin/standin_server.h>

#include "app/binding/base_binding.h"
#include "app/controller/dashboard/user_notification_controller.h"
#include "app/data/model/dashboard/user_notification_model.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/view/dashboard/user_notification_view.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "navigation/page_factories.h"
#include "platform/folders.h"
#include "platform/preferences_store.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "startup/start_up.h"
#include "ui/lazy_item_grid.h"

namespace {

constexpr int kHistoryReports = 300;

// The program signed in as the demo user on a stand-in server of its own, in a 1920 by 1080
// window (four columns).
struct HistoryProgram {
  QTemporaryDir home;
  platform::FoldersOverride folders{home.path()};
  standin::StandinServer server;
  QStackedWidget stack;
  std::shared_ptr<reactive::Navigator> navigator;
  QList<std::shared_ptr<UserNotificationModel>> reports;

  HistoryProgram() {
    MyHttpSettings::global().addTrustedCertificatesPem(
        QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
    server.start();
    {
      platform::PreferencesStore seed;
      seed.setString(QStringLiteral("appVersionLast"), QStringLiteral("2.4.16"));
      seed.setString(QStringLiteral("host_name"), QString::fromStdString(server.host()));
      seed.setBool(QStringLiteral("host"), true);
      seed.setInt(QStringLiteral("code"), 7);
      seed.setBool(QStringLiteral("login"), true);
      seed.setInt(QStringLiteral("user_id"), 101);
    }
    startUp();
    staticStorage();
    navigator = std::make_shared<reactive::Navigator>(&stack);
    reactive::Container::instance().put(navigator, true);
    BaseBinding().dependencies();
    reactive::Container::instance().find<MySecureStorage>()->write(QLatin1String(MySecureStorage::kAccessToken),
                                                                   QString::fromStdString(server.issueToken(101)));
    stack.resize(1920, 1080);
    stack.show();
    navigator->push(makeUnderDevelopment(QStringLiteral("Home")));
    // A photograph-like picture: shades and grain, so that JPEG has something to encode.
    QImage picture(1080, 720, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 1080, 720);
    shade.setColorAt(0, QColor(40, 90, 140));
    shade.setColorAt(1, QColor(220, 180, 90));
    painter.fillRect(picture.rect(), shade);
    QRandomGenerator grain(7);
    for (int i = 0; i < 4000; ++i)
      painter.fillRect(grain.bounded(1080), grain.bounded(720), 6, 6, QColor::fromRgb(grain.generate() | 0xFF000000));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    picture.save(&buffer, "JPEG", 85);
    const QString base64 = QString::fromLatin1(bytes.toBase64());
    for (int i = 0; i < kHistoryReports; ++i) {
      auto r = std::make_shared<UserNotificationModel>();
      r->userNotificationId = 50000 + i;
      r->notificationId = 501;
      r->createdTime = QStringLiteral("2024-05-01 10:00:00");
      r->image = base64;
      reports.append(r);
    }
  }
  ~HistoryProgram() {
    navigator.reset();
    reactive::Container::instance().clear();
  }

  // Opens the history and waits for its own load to end; the 300 reports arrive afterwards.
  UserNotificationView* open() {
    auto* view = static_cast<UserNotificationView*>(makeUserNotificationView(QStringLiteral("Energy"), 501, 8501));
    navigator->push(view);
    const auto controller = reactive::Container::instance().find<UserNotificationController>();
    while (controller->status().kind == LoadStatus::Kind::loading)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
    return view;
  }
  void close() {
    navigator->back();
    QCoreApplication::processEvents();
  }
  static void arrive(UserNotificationView* view, const QList<std::shared_ptr<UserNotificationModel>>& list) {
    reactive::Container::instance().find<UserNotificationController>()->userNotificationList = list;
    view->repaint();
  }
};

// Made by the first benchmark; main ends it while the QApplication, which its widgets need,
// still exists (a function-local static would outlive it).
std::unique_ptr<HistoryProgram> runningProgram;

HistoryProgram& program() {
  if (!runningProgram) runningProgram = std::make_unique<HistoryProgram>();
  return *runningProgram;
}

double residentMegabytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

// From the list's arrival to the first painted screen of cards.
void BM_HistoryFirstScreen(benchmark::State& state) {
  HistoryProgram& p = program();
  for (auto _ : state) {
    state.PauseTiming();
    UserNotificationView* view = p.open();
    state.ResumeTiming();
    HistoryProgram::arrive(view, p.reports);
    state.PauseTiming();
    state.counters["cards made"] = double(view->grid()->items().size());
    p.close();
    state.ResumeTiming();
  }
  state.SetLabel("budget 300 ms");
}
BENCHMARK(BM_HistoryFirstScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

// A scroll by one screen: the rows that come into view are made and painted.
void BM_HistoryPageOfNewCards(benchmark::State& state) {
  HistoryProgram& p = program();
  const double before = residentMegabytes();
  UserNotificationView* view = p.open();
  HistoryProgram::arrive(view, p.reports);
  const double firstScreen = residentMegabytes();
  QScrollBar* bar = view->grid()->verticalScrollBar();
  for (auto _ : state) {
    if (bar->value() >= bar->maximum()) {
      // Every card is made: a fresh grid, so that each page is new.
      state.PauseTiming();
      HistoryProgram::arrive(view, {});
      HistoryProgram::arrive(view, p.reports);
      state.ResumeTiming();
    }
    bar->setValue(bar->value() + bar->pageStep());
    view->grid()->viewport()->repaint();
  }
  bar->setValue(bar->maximum());
  state.counters["RSS before MB"] = before;
  state.counters["first screen MB"] = firstScreen;
  state.counters["all 300 made MB"] = residentMegabytes();
  state.SetLabel("budget 100 ms; memory printed");
  p.close();
}
BENCHMARK(BM_HistoryPageOfNewCards)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QLoggingCategory::setFilterRules(QStringLiteral("veltrane.*.debug=false\nveltrane.*.info=false"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  runningProgram.reset();
  return 0;
}
