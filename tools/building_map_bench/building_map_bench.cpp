// Budgets: marker building 50 ms, a frame of the desktop map 33 ms, one info-window pass 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

#include "app/binding/base_binding.h"
#include "app/controller/location/building_map_controller.h"
#include "app/controller/location/map_scheduler.h"
#include "platform/desktop_map_view.h"
#include "platform/fake_map_view.h"
#include "platform/folders.h"
#include "startup/start_up.h"

namespace {

constexpr int kBuildings = 10000;

// A controller holding 10,000 buildings spread over the world, on `map`, never loading.
std::shared_ptr<BuildingMapController> controllerOn(platform::MapView& map, std::shared_ptr<MapScheduler> scheduler) {
  // The map passed in must outlive its use here: the marker subscription captures it by reference.
  // Callers have to let the map report its creation only after this function returns, or
  // mapCreated would miss the signal.
  auto controller = std::make_shared<BuildingMapController>(nullptr, std::move(scheduler));
  for (int i = 0; i < kBuildings; ++i) {
    Building b;
    b.buildingId = i + 1;
    b.buildingName = QStringLiteral("Building %1").arg(i);
    b.cityName = QStringLiteral("City %1").arg(i % 97);
    // Multiplying by a prime and taking the remainder scatters the points the same way on each
    // run. Building 1 gets latitude -60 + 79.19 = 19.19 and longitude -179 + 331.29 = 152.29. The
    // largest product, 9999 * 104729, is about 1.05 billion and fits an int; around 20,500
    // buildings it would overflow.
    b.latitude = QString::number(-60 + (i * 7919 % 12000) / 100.0);
    b.longitude = QString::number(-179 + (i * 104729 % 35800) / 100.0);
    controller->buildings.append(b);
  }
  controller->markers.subscribe(&map, [&map](const QList<platform::Marker>& m) { map.setMarkers(m); });
  QObject::connect(&map, &platform::MapView::created, controller.get(),
                   [c = controller.get()](platform::MapController* mc) { c->mapCreated(mc); });
  return controller;
}

// The fake map keeps drawing out of the figure: the loop times building the markers and handing
// them over.
void BM_MarkerBuilding(benchmark::State& state) {
  platform::FakeMapView map;
  auto scheduler = std::make_shared<MapScheduler>(true);
  auto controller = controllerOn(map, scheduler);
  map.reportCreated();
  for (auto _ : state) {
    controller->showAllBuildings();
    benchmark::DoNotOptimize(map.markers.size());
  }
}
BENCHMARK(BM_MarkerBuilding)->Unit(benchmark::kMillisecond);

// The scheduler's initialiser runs before the constructor body, which needs it. Members go in
// reverse order, so the scene drops its controller before the view that controller feeds.
struct DesktopScene {
  DesktopScene() {
    view.resize(1600, 1000);
    view.setInitialCamera({{20, 0}, 2, 0, 0});
    view.setMapType(platform::MapType::satellite);
    controller = controllerOn(view, scheduler);
    QSignalSpy created(&view, &platform::MapView::created);
    view.show();
    created.wait(2000);
    controller->showAllBuildings();
  }
  platform::DesktopMapView view;
  std::shared_ptr<MapScheduler> scheduler = std::make_shared<MapScheduler>(true);
  std::shared_ptr<BuildingMapController> controller;
};

void BM_DesktopMapFrame(benchmark::State& state) {
  DesktopScene scene;
  // Allocated once, outside the timed loop, so that only rendering is measured.
  QImage frame(scene.view.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) scene.view.render(&frame);
}
BENCHMARK(BM_DesktopMapFrame)->Unit(benchmark::kMillisecond);

void BM_InfoWindowPass(benchmark::State& state) {
  DesktopScene scene;
  for (auto _ : state) {
    // Showing the buildings again sets up the next pass. BM_MarkerBuilding measures that cost, so
    // the clock stops for it here.
    state.PauseTiming();
    scene.controller->showAllBuildings();
    state.ResumeTiming();
    // The fit a second in, then the pass that shows each of the 10,000 windows in turn.
    scene.scheduler->advance(BuildingMapController::kBuildingPassMs);
  }
}
BENCHMARK(BM_InfoWindowPass)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin when the application object is built, so this has to come first.
  // A value already set in the environment wins.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir home;
  // In place before startUp runs, and destroyed before the temporary directory it points into.
  platform::FoldersOverride folders(home.path());
  startUp();
  BaseBinding binding;
  binding.dependencies();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
