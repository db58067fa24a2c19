// The details dialog with 5,000 meters of 10 types, from opening to its first painted frame.
// Budget: 100 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QTemporaryDir>
#include <cstdio>

#include "app/binding/base_binding.h"
#include "app/controller/dashboard/dashboard_controller.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/ui/view/dashboard/dashboard_custom/dashboard_details_dialog.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "startup/start_up.h"

namespace {

// Counts the paints of the meter list, so the figure is known to include a painted frame.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    // Returning false lets the event go on to the viewport, so the list still paints while it is
    // being counted.
    return false;
  }
};

SpaceDevice benchDevices() {
  SpaceDevice reply;
  // The remainders spread the meters evenly: each of the 10 types gets 500, and percentages run
  // from 0 to 99. Meter 4999, for instance, is of "Type 9" at "99".
  for (int i = 0; i < 5000; ++i) {
    Device d;
    d.dpName = QStringLiteral("Meter %1").arg(i);
    d.percentage = QString::number(i % 100);
    d.purposeName = QStringLiteral("Tenant");
    d.valueMeterType = QStringLiteral("Type %1").arg(i % 10);
    reply.devices.append(d);
  }
  return reply;
}

void BM_DetailsDialogOpenToFirstPaint(benchmark::State& state) {
  const auto controller = reactive::Container::instance().find<DashboardController>();
  const SpaceDevice reply = benchDevices();
  controller->deviceList.assign(reply.devices);
  // The grouping goes in as the single element of an outer list. Both lists are filled before the
  // loop, so building and grouping the devices is not timed.
  controller->groupedDevices.assign({SpaceDevice::groupDevicesByType(reply.devices)});
  QWidget window;
  window.resize(1920, 1080);
  window.show();
  QApplication::processEvents();
  PaintCounter counter;
  int painted = 0;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    auto* dialog = new DashboardDetailsDialog(controller, &window);
    dialog->meterList()->viewport()->installEventFilter(&counter);
    // Starting from zero in each round means a paint from an earlier dialog cannot vouch for this
    // one.
    counter.paints = 0;
    QApplication::processEvents();  // laid out and painted
    // Manual time is given in seconds, hence the division by 1e9. It is read before the delete, so
    // tearing the dialog down costs nothing in the figure.
    state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
    painted += counter.paints > 0;
    delete dialog;
  }
  state.counters["budget_ms"] = 100;
  // Each round adds at most 1, so with 20 iterations a value of 20 means that every measured
  // opening included a paint.
  state.counters["painted_frames"] = painted;
}
BENCHMARK(BM_DetailsDialogOpenToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while QApplication is constructed, so this has to be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir home;
  platform::FoldersOverride folders(home.path());
  startUp();
  BaseBinding binding;
  binding.dependencies();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  reactive::Container::instance().clear();
  return 0;
}
