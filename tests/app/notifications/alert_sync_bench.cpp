// Figures for the alert synchronisation's and the notification screen's budgets over loopback;
// run by hand, never by ctest.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <malloc.h>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>
#include <qcoro/qcorotask.h>

#include <http/client.h>
#include <standin/standin_server.h>

#include <QScrollBar>
#include <QStackedWidget>

#include <nlohmann/json.hpp>

#include "app/binding/base_binding.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/view/notification/notification_list_model.h"
#include "app/ui/view/notification/notification_list_view.h"
#include "app/ui/view/notification/notification_view.h"
#include "app/core/network/api_client.h"
#include "app/data/boxes/app_remote_message_model_box.h"
#include "app/data/boxes/user_alert_notification_model_box.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "platform/folders.h"
#include "platform/preferences_store.h"
#include "reactive/container.h"
#include "startup/start_up.h"

namespace {

// Sizes from the kernel's view of a process, in MiB: "VmHWM" (peak resident) or "VmRSS".
double statusMegabytes(const QString& pid, const char* field) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field))
      return line.mid(int(std::strlen(field)) + 1).trimmed().split(' ').first().toDouble() / 1024;
  return 0;
}

// Starts the peak resident size of this process afresh.
void resetPeak() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

double heapInUseMegabytes() { return double(mallinfo2().uordblks) / (1024 * 1024); }

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The longest time the event loop did not turn while it lives: a timer that should fire every
// millisecond measures the gaps between its firings. Beside it, the thread's CPU time in that gap:
// far less than the gap means the thread waited for a core (a loaded machine), not for our work.
class StallWatch {
 public:
  StallWatch() {
    clock_.start();
    lastCpu_ = threadCpuMs();
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      const qint64 now = clock_.nsecsElapsed();
      const double cpu = threadCpuMs();
      if (now - last_ > longest_) {
        longest_ = now - last_;
        longestCpu_ = cpu - lastCpu_;
      }
      longestCpuOnly_ = std::max(longestCpuOnly_, cpu - lastCpu_);
      last_ = now;
      lastCpu_ = cpu;
    });
    timer_.start(1);
  }
  double longestMs() const { return double(std::max(longest_, clock_.nsecsElapsed() - last_)) / 1e6; }
  // The thread's CPU time in the longest gap, and the most CPU time in any one gap.
  double longestCpuMs() const { return longestCpu_; }
  double mostCpuInOneGapMs() const { return longestCpuOnly_; }

 private:
  QElapsedTimer clock_;
  QTimer timer_;
  qint64 last_ = 0;
  qint64 longest_ = 0;
  double lastCpu_ = 0;
  double longestCpu_ = 0;
  double longestCpuOnly_ = 0;
};

// The stand-in in a process of its own, so that its memory and CPU are not counted as the
// program's. Each start seeds the demo user's alerts; restarts keep the first port.
class StandinProcess {
 public:
  ~StandinProcess() { stop(); }
  void start(int alerts) {
    stop();
    QStringList arguments{QStringLiteral("--alerts"), QString::number(alerts)};
    if (port_ != 0) arguments << QStringLiteral("--port") << QString::number(port_);
    process_.start(QStringLiteral(VELTRANE_STANDIN_PATH), arguments);
    if (!process_.waitForStarted(10000)) qFatal("the stand-in did not start");
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(10000)) qFatal("the stand-in printed no host");
    host_ = QString::fromUtf8(process_.readLine()).trimmed();
    port_ = host_.section(u':', 1).toInt();
  }
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    process_.waitForFinished(10000);
  }
  const QString& host() const { return host_; }
  double peakMegabytes() const { return statusMegabytes(QString::number(process_.processId()), "VmHWM:"); }

 private:
  QProcess process_;
  QString host_;
  int port_ = 0;
};

// The program signed in as the demo user on a stand-in server of its own.
struct SignedIn {
  QTemporaryDir home;
  platform::FoldersOverride folders{home.path()};
  StandinProcess server;
  int seeded = -1;  // the demo user's alerts on the running stand-in

  SignedIn() {
    MyHttpSettings::global().addTrustedCertificatesPem(
        QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
    server.start(0);
    seeded = 4;
    {
      platform::PreferencesStore seed;
      seed.setString(QStringLiteral("appVersionLast"), QStringLiteral("2.4.16"));
      seed.setString(QStringLiteral("host_name"), server.host());
      seed.setBool(QStringLiteral("host"), true);
      seed.setInt(QStringLiteral("code"), 7);
      seed.setBool(QStringLiteral("login"), true);
      seed.setInt(QStringLiteral("user_id"), 101);
    }
    startUp();
    staticStorage();
    BaseBinding().dependencies();
    signIn();
  }
  ~SignedIn() { reactive::Container::instance().clear(); }

  // The demo user's bearer token from the stand-in's sign-in.
  void signIn() {
    auto client = MyHttpSettings::global().createHttpClient();
    client->options().baseUrl = QStringLiteral("https://%1/api/mobile-app").arg(server.host());
    const http::Json body{
        {"username", "demo@example.com"}, {"password", "Demo#Pass123"}, {"app_type", "1"}, {"app_name", "veltrane"}};
    const http::Response answer = QCoro::waitFor(client->post(QStringLiteral("/login"), body));
    find<MySecureStorage>()->write(QLatin1String(MySecureStorage::kAccessToken),
                                   QString::fromStdString(answer.data->at("access_token").get<std::string>()));
  }
  // The stand-in restarted with `count` alerts for the demo user (four of its own and the rest
  // seeded), signed in again.
  void seedAlerts(int count) {
    if (seeded == count) return;
    server.start(count - 4);
    seeded = count;
    signIn();
  }

  template <class T>
  static std::shared_ptr<T> find() {
    return reactive::Container::instance().find<T>();
  }
  void emptyBoxes() {
    QCoro::waitFor(find<AppRemoteMessageModelBox>()->clearData());
    find<UserAlertNotificationModelBox>()->clearData();
  }
};

SignedIn& program() {
  static SignedIn signedIn;
  return signedIn;
}

// Synchronising `range(0)` new alerts into empty boxes; a synchronisation brings at most 10,000,
// so larger counts take several. Beside the time: the UI thread's CPU, its longest stall, the
// program's peak resident size and its heap per alert (the stand-in runs in its own process;
// its peak is shown apart).
void BM_GetNotificationFromServer(benchmark::State& state) {
  SignedIn& p = program();
  const int count = int(state.range(0));
  p.seedAlerts(count);
  const auto repository = SignedIn::find<AlertRepository>();
  double cpu = 0;
  double stall = 0;
  double stallCpu = 0;
  double turnCpu = 0;
  double peak = 0;
  double peakAbove = 0;
  double kept = 0;
  for (auto _ : state) {
    state.PauseTiming();
    p.emptyBoxes();
    malloc_trim(0);
    const double heapBefore = heapInUseMegabytes();
    const double residentBefore = statusMegabytes(QStringLiteral("self"), "VmRSS:");
    resetPeak();
    state.ResumeTiming();
    const double cpuBefore = threadCpuMs();
    {
      StallWatch watch;
      for (int left = count; left > 0; left -= 10000) QCoro::waitFor(repository->getNotificationFromServer());
      if (watch.longestMs() > stall) {
        stall = watch.longestMs();
        stallCpu = watch.longestCpuMs();
      }
      turnCpu = std::max(turnCpu, watch.mostCpuInOneGapMs());
    }
    cpu += threadCpuMs() - cpuBefore;
    state.PauseTiming();
    const double resident = statusMegabytes(QStringLiteral("self"), "VmHWM:");
    peak = std::max(peak, resident);
    peakAbove = std::max(peakAbove, resident - residentBefore);
    kept = heapInUseMegabytes() - heapBefore;
    state.ResumeTiming();
  }
  if (SignedIn::find<AppRemoteMessageModelBox>()->getList().size() != count) state.SkipWithError("alerts missing");
  state.counters["ui_cpu_ms"] = cpu / double(state.iterations());
  state.counters["max_stall_ms"] = stall;
  // The UI thread's CPU time within that longest stall, and the most it spent in any one turn.
  state.counters["stall_cpu_ms"] = stallCpu;
  state.counters["max_turn_cpu_ms"] = turnCpu;
  state.counters["peak_MB"] = peak;
  state.counters["peak_KB_per_alert"] = peakAbove * 1024 / count;
  state.counters["kept_KB_per_alert"] = kept * 1024 / count;
  state.counters["standin_peak_MB"] = p.server.peakMegabytes();
}
BENCHMARK(BM_GetNotificationFromServer)
    ->Arg(5000)
    ->Arg(10000)
    ->Arg(20000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The user's alerts highest first, and the inbox's unviewed count, at 10,000 alerts.
void BM_ListsAt10000(benchmark::State& state) {
  SignedIn& p = program();
  p.seedAlerts(10000);
  p.emptyBoxes();
  QCoro::waitFor(SignedIn::find<AlertRepository>()->getNotificationFromServer());
  const auto alerts = SignedIn::find<UserAlertNotificationModelBox>();
  const auto inbox = SignedIn::find<AppRemoteMessageModelBox>();
  for (auto _ : state) {
    if (state.range(0) == 0) benchmark::DoNotOptimize(alerts->getList());
    else benchmark::DoNotOptimize(inbox->unViewedCount());
  }
}
BENCHMARK(BM_ListsAt10000)->ArgName("unViewedCount")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The notification screen over `range(0)` synchronised messages (the seeded ones are the admin's,
// so the screen shows that source with its groups expanded).
struct InboxScreen {
  QWidget window;
  QStackedWidget* stack = new QStackedWidget(&window);
  NotificationPage* page = nullptr;

  explicit InboxScreen(int count) {
    SignedIn& p = program();
    if (SignedIn::find<AppRemoteMessageModelBox>()->getList().size() != count) {
      p.seedAlerts(count);
      p.emptyBoxes();
      for (int left = count; left > 0; left -= 10000)
        QCoro::waitFor(SignedIn::find<AlertRepository>()->getNotificationFromServer());
    }
    window.resize(1400, 900);
    stack->resize(window.size());
    window.show();
  }
  ~InboxScreen() { close(); }
  void open() {
    page = new NotificationPage;
    stack->addWidget(page);
    stack->setCurrentWidget(page);
    page->resize(stack->size());
    QCoreApplication::processEvents();
    page->view()->list(1)->viewport()->repaint();
  }
  void close() {
    delete page;
    page = nullptr;
    reactive::Container::instance().remove<NotificationController>();
  }
  NotificationView* view() const { return page->view(); }
  void expandAll() {
    view()->setUserType(NotificationUserType::admin);
    auto* model = view()->model(1);
    for (int row = model->rowCount() - 1; row >= 0; --row)
      if (model->kindAt(row) == NotificationListModel::RowKind::pile) view()->tapRow(1, row);
    QCoreApplication::processEvents();
  }
};

void BM_NotificationScreenOpen(benchmark::State& state) {
  InboxScreen screen(int(state.range(0)));
  for (auto _ : state) {
    screen.open();
    state.PauseTiming();
    screen.close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_NotificationScreenOpen)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(5);

// One wheel step (three rows) down the expanded list, painted.
void BM_NotificationScrollStep(benchmark::State& state) {
  InboxScreen screen(int(state.range(0)));
  screen.open();
  screen.expandAll();
  auto* list = screen.view()->list(1);
  auto* bar = list->verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() + 3 * 60 > bar->maximum() ? 0 : bar->value() + 3 * 60);
    list->viewport()->repaint();
  }
}
BENCHMARK(BM_NotificationScrollStep)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// A tap that reads an unread message: marked viewed, stored, its row and counter painted.
void BM_NotificationRead(benchmark::State& state) {
  InboxScreen screen(int(state.range(0)));
  screen.open();
  screen.expandAll();
  const auto controller = SignedIn::find<NotificationController>();
  int next = 0;
  for (auto _ : state) {
    const auto& all = controller->notifications();
    while (next < all.size() && all.at(next)->isViewed) ++next;
    if (next >= all.size()) break;
    controller->readNotification(all.at(next)->messageId);
    screen.view()->list(1)->viewport()->repaint();
  }
}
BENCHMARK(BM_NotificationRead)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(50);

// Forty-eight Syncs of 10,000 alerts in one process with the notification screen open, as a user
// presses Sync again and again: after each, the heap in use (what the program holds, free of
// the allocator's and the kernel's choices) and the resident size (which swings with them).
// Budget: the heap in use after the 48th within 2 % of after the 4th (the first ones fill the
// caches that stay). Enough Syncs that a slope of tens of kilobytes a Sync shows, where sixteen
// hid it. Also the time of one Sync, minimum and median over all of them.
void BM_SyncRepeatedly(benchmark::State& state) {
  constexpr int kSyncs = 48;
  constexpr int kSettled = 4;
  constexpr double kBudgetPct = 2;
  InboxScreen screen(10000);
  screen.open();
  const auto controller = SignedIn::find<NotificationController>();
  std::vector<double> heap;
  std::vector<double> resident;
  std::vector<double> ms;
  for (auto _ : state) {
    heap.clear();
    resident.clear();
    ms.clear();
    for (int i = 0; i < kSyncs; ++i) {
      QElapsedTimer clock;
      clock.start();
      QCoro::waitFor(controller->syncNotifications());
      QCoreApplication::processEvents();
      ms.push_back(double(clock.nsecsElapsed()) / 1e6);
      heap.push_back(heapInUseMegabytes());
      resident.push_back(statusMegabytes(QStringLiteral("self"), "VmRSS:"));
    }
  }
  if (controller->notifications().size() != 10000) state.SkipWithError("alerts missing");
  std::printf("Sync of 10,000 alerts with the screen open, %d times in one process:\n", kSyncs);
  std::printf("%6s %14s %14s %10s\n", "Sync", "heap in use MB", "resident MB", "time ms");
  for (int i = 0; i < kSyncs; ++i)
    std::printf("%6d %14.2f %14.2f %10.0f\n", i + 1, heap[std::size_t(i)], resident[std::size_t(i)],
                ms[std::size_t(i)]);
  const double growth = (heap.back() - heap[kSettled - 1]) / heap[kSettled - 1] * 100;
  const double residentGrowth = (resident.back() - resident[kSettled - 1]) / resident[kSettled - 1] * 100;
  std::vector<double> sorted = ms;
  std::sort(sorted.begin(), sorted.end());
  std::printf("heap in use after the %dth against the %dth: %+.2f %% (budget %.0f %%): %s\n", kSyncs, kSettled, growth,
              kBudgetPct, std::abs(growth) <= kBudgetPct ? "within" : "OVER BUDGET");
  std::printf("resident after the %dth against the %dth: %+.2f %% (not judged: it follows the allocator)\n", kSyncs,
              kSettled, residentGrowth);
  std::printf("one Sync: min %.0f ms, median %.0f ms over %d\n", sorted.front(), sorted[sorted.size() / 2], kSyncs);
  std::fflush(stdout);
  state.counters["heap_growth_after_4th_pct"] = growth;
  state.counters["rss_growth_after_4th_pct"] = residentGrowth;
  state.counters["budget_pct"] = kBudgetPct;
  if (std::abs(growth) > kBudgetPct) state.SetLabel("over budget");
}
BENCHMARK(BM_SyncRepeatedly)->Unit(benchmark::kMillisecond)->Iterations(1);

// A change of grouping, regrouped and painted.
void BM_NotificationRegroup(benchmark::State& state) {
  InboxScreen screen(int(state.range(0)));
  screen.open();
  screen.expandAll();
  bool byName = false;
  for (auto _ : state) {
    byName = !byName;
    screen.view()->setGroupBy(byName ? NotificationGroupBy::deviceName : NotificationGroupBy::time);
    screen.view()->list(1)->viewport()->repaint();
  }
}
BENCHMARK(BM_NotificationRegroup)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // As in a release build: no request and answer bodies in the log.
  QLoggingCategory::setFilterRules(QStringLiteral("veltrane.*.debug=false\nveltrane.*.info=false"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
