// Figures for the alert synchronisation's and the notification screen's budgets over loopback;
// run by hand, never by ctest.
#include <QApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <qcoro/qcorotask.h>

#include <standin/standin_server.h>

#include <QScrollBar>
#include <QStackedWidget>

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

// The program signed in as the demo user on a stand-in server of its own.
struct SignedIn {
  QTemporaryDir home;
  platform::FoldersOverride folders{home.path()};
  standin::StandinServer server;

  SignedIn() {
    MyHttpSettings::global().addTrustedCertificatesPem(QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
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
    BaseBinding().dependencies();
    find<MySecureStorage>()->write(QLatin1String(MySecureStorage::kAccessToken),
                                   QString::fromStdString(server.issueToken(101)));
  }
  ~SignedIn() { reactive::Container::instance().clear(); }

  template <class T>
  static std::shared_ptr<T> find() { return reactive::Container::instance().find<T>(); }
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
// so 20,000 take two.
void BM_GetNotificationFromServer(benchmark::State& state) {
  SignedIn& p = program();
  p.server.seedAlerts(int(state.range(0)) - 4);
  const auto repository = SignedIn::find<AlertRepository>();
  for (auto _ : state) {
    state.PauseTiming();
    p.emptyBoxes();
    state.ResumeTiming();
    for (int64_t left = state.range(0); left > 0; left -= 10000) QCoro::waitFor(repository->getNotificationFromServer());
  }
  if (SignedIn::find<AppRemoteMessageModelBox>()->getList().size() != state.range(0)) state.SkipWithError("alerts missing");
}
BENCHMARK(BM_GetNotificationFromServer)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The user's alerts highest first, and the inbox's unviewed count, at 10,000 alerts.
void BM_ListsAt10000(benchmark::State& state) {
  SignedIn& p = program();
  p.server.seedAlerts(10000 - 4);
  p.emptyBoxes();
  QCoro::waitFor(SignedIn::find<AlertRepository>()->getNotificationFromServer());
  const auto alerts = SignedIn::find<UserAlertNotificationModelBox>();
  const auto inbox = SignedIn::find<AppRemoteMessageModelBox>();
  for (auto _ : state) {
    if (state.range(0) == 0)
      benchmark::DoNotOptimize(alerts->getList());
    else
      benchmark::DoNotOptimize(inbox->unViewedCount());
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
      p.server.seedAlerts(count - 4);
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
