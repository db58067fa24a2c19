/*
 * Drives a map with three levels: countries, their cities, and the buildings of a city. loadJson
 * fetches the whole list, and the levels are then filtered from it in memory. Work that needs the
 * map goes through whenMapReady, which runs it at once or queues it until mapCreated brings the
 * map. A level consists of a marker step and a camera step; tapping a country or city marker
 * clears the markers and builds the next level, while a building tap emits a signal. A chosen
 * search result enters at the building level with a filter for that one building.
 */
#include "app/controller/location/building_map_controller.h"

#include <QPointer>
#include <cmath>

#include "app/controller/location/map_scheduler.h"
#include "app/core/controller/detached_task.h"
#include "app/data/interface/location/i_building_map_repository.h"
#include "app/ui/widget/marker/marker_icons.h"
#include "platform/map_controller.h"

namespace {

// A position from the texts of a record; none when either is not a finite number.
std::optional<platform::LatLng> buildingMapPosition(const QString& latitude, const QString& longitude) {
  bool latOk = false, lonOk = false;
  const double lat = latitude.trimmed().toDouble(&latOk);
  const double lon = longitude.trimmed().toDouble(&lonOk);
  if (!latOk || !lonOk || !std::isfinite(lat) || !std::isfinite(lon)) return std::nullopt;
  return platform::LatLng{lat, lon};
}

// Records without a readable position are left out, so the result can be shorter than `items` and
// their indexes need not line up.
template <class T>
QList<platform::LatLng> buildingMapPositions(const QList<T>& items) {
  QList<platform::LatLng> positions;
  for (const T& item : items)
    if (const auto p = buildingMapPosition(item.latitude, item.longitude)) positions.append(*p);
  return positions;
}

// Tests only that there is text: "abc" passes here and is dropped later by buildingMapPosition.
bool hasCoordinates(const QString& latitude, const QString& longitude) {
  return !latitude.isEmpty() && !longitude.isEmpty();
}

}  // namespace

// A null scheduler is replaced by a new one, so the methods below use scheduler_ without a test.
BuildingMapController::BuildingMapController(std::shared_ptr<IBuildingMapRepository> repository,
                                             std::shared_ptr<MapScheduler> scheduler)
    : repository(std::move(repository)),
      scheduler_(scheduler ? std::move(scheduler) : std::make_shared<MapScheduler>()) {}

BuildingMapController::~BuildingMapController() = default;

void BuildingMapController::onInit() {
  BaseController::onInit();
  startDetached(asyncOp());
}

void BuildingMapController::onClose() {
  // Queued operations and pending timers find no map from now on.
  map_ = nullptr;
  // The queued operations capture a plain `this`, so they are dropped here and not run later.
  waiting_.clear();
  searchText = QString();
}

QCoro::Task<> BuildingMapController::asyncOp() {
  QPointer<BuildingMapController> self(this);
  // loadJson turns a std::exception into loadError and does not pass it on, so isLoaded is what
  // tells success afterwards.
  co_await loadJson();
  // After the wait: only this controller's own state, and only while it lives.
  if (!self || !self->isLoaded()) co_return;
  MarkerIcons::initialize();
}

QCoro::Task<> BuildingMapController::loadJson() {
  QPointer<BuildingMapController> self(this);
  const auto repo = repository;
  try {
    BuildingListData list = co_await repo->getBuildingMapList(0);
    if (!self) co_return;
    // The old lists are cleared only once the reply is in, so a failed load leaves them as they
    // were.
    countries.clear();
    cities.clear();
    buildings.clear();
    for (const Country& c : list.countries)
      if (hasCoordinates(c.latitude, c.longitude)) countries.append(c);
    for (const City& c : list.cities)
      if (hasCoordinates(c.latitude, c.longitude)) cities.append(c);
    for (const Building& b : list.buildings)
      if (hasCoordinates(b.latitude, b.longitude)) buildings.append(b);
    loadError = QString();
    // Set after the three lists are filled, so a reader that reacts to it finds them complete.
    isLoaded = true;
  } catch (const std::exception& error) {
    if (self) self->loadError = QString::fromUtf8(error.what());
  }
}

void BuildingMapController::mapCreated(platform::MapController* controller) {
  if (isClosed() || !controller) return;
  map_ = controller;
  // The queue is swapped out before it runs. map_ is already set, so an operation that calls
  // whenMapReady again runs its work at once and does not grow the list being walked. map_ is
  // tested before each operation because one that closes the controller sets it to null.
  const auto queued = std::exchange(waiting_, {});
  for (const auto& operation : queued)
    if (map_) operation(*map_);
  // Comes after the queue, so the country markers replace any markers the queued work has placed.
  createCountryMarkers();
  autoCountrySetup();
}

// Queued operations run in the order of the calls, so a marker step and a camera step keep their
// order. After closing, the operation is dropped.
void BuildingMapController::whenMapReady(std::function<void(platform::MapController&)> operation) {
  if (isClosed()) return;
  if (map_) operation(*map_);
  else waiting_.append(std::move(operation));
}

// Replaces the whole marker list, also with an empty one. The timer keeps a copy of the ids
// because `markers` may hold another level by the time it fires.
void BuildingMapController::placeMarkers(QList<platform::Marker> made, int passMs) {
  QStringList ids;
  for (const auto& m : made) ids.append(m.markerId);
  markers = std::move(made);
  // One pass for the whole level shows each window in turn, as a pass per marker would.
  scheduler_->schedule(passMs, this, [this, ids] {
    for (const QString& id : ids)
      if (map_) map_->showMarkerInfoWindow(id);
  });
}

// `padding` counts for two or more positions and `zoomForOne` for exactly one, since a box around
// a single point has no extent to derive a zoom from. With no positions the camera stays where it
// is.
void BuildingMapController::fitCamera(const QList<platform::LatLng>& positions, double padding, double zoomForOne) {
  if (positions.isEmpty()) return;
  if (positions.size() == 1) {
    if (map_) map_->animateCamera({positions.front(), zoomForOne, 0, 0});
    return;
  }
  // Both corners start at the first position and grow from there. (41, 29), (39, 33) and (37, 27)
  // give southwest (37, 27) and northeast (41, 33), a corner that is none of the three positions.
  platform::LatLngBounds box{positions.front(), positions.front()};
  for (const auto& p : positions) {
    box.southwest = {std::min(box.southwest.latitude, p.latitude), std::min(box.southwest.longitude, p.longitude)};
    box.northeast = {std::max(box.northeast.latitude, p.latitude), std::max(box.northeast.longitude, p.longitude)};
  }
  if (map_) map_->animateCameraToBounds(box, padding);
}

QList<City> BuildingMapController::citiesOf(const std::optional<Country>& country) const {
  if (!country) return cities;
  QList<City> kept;
  for (const City& c : cities)
    if (c.countryName == country->countryName) kept.append(c);
  return kept;
}

QList<Building> BuildingMapController::buildingsOf(const BuildingFilter& filter) const {
  // The parts that are set must all match, and an unset part lets every building through. With
  // both a city and a country set, a building in a city of the same name in another country falls
  // out at the country test.
  if (!filter.country && !filter.city && !filter.building) return buildings;
  QList<Building> kept;
  for (const Building& b : buildings) {
    if (filter.country && b.countryName != filter.country->countryName) continue;
    if (filter.city && b.cityName != filter.city->cityName) continue;
    if (filter.building && b.buildingId != filter.building->buildingId) continue;
    kept.append(b);
  }
  return kept;
}

void BuildingMapController::createCountryMarkers() {
  whenMapReady([this](platform::MapController&) {
    // Needed here as well, because the map can arrive before asyncOp has finished waiting for the
    // list.
    MarkerIcons::initialize();
    QList<platform::Marker> made;
    for (qsizetype i = 0; i < countries.size(); ++i) {
      // A copy, since the tap handler lives on after this loop and the lists may be loaded again.
      const Country country = countries[i];
      const auto position = buildingMapPosition(country.latitude, country.longitude);
      // A skipped record leaves a gap in the marker ids: if the second of three is unreadable, the
      // ids are country-0 and country-2.
      if (!position) continue;
      qsizetype cityCount = 0;
      // Each match adds 1. The cities are counted from the loaded list, which holds only those
      // with coordinates, while the building count comes from the country's own record.
      for (const City& c : cities) cityCount += c.countryName == country.countryName;
      const QString snippet = QStringLiteral("Cities: %1 \nBuildings: %2").arg(cityCount).arg(country.buildingCount);
      made.append({QStringLiteral("country-%1").arg(i),
                   position->normalized(),
                   MarkerIcons::red,
                   {country.countryName.toUpper(), snippet, [self = QPointer(this), country] {
                      // The map may outlive the controller: its taps then do nothing.
                      if (!self) return;
                      self->markers.set({});
                      self->createCityMarkers(country);
                      self->autoCitySetup(country);
                    }}});
    }
    placeMarkers(std::move(made), kPlacePassMs);
  });
}

void BuildingMapController::autoCountrySetup() {
  whenMapReady([this](platform::MapController&) {
    // The country fit reads the list when its timer fires.
    scheduler_->schedule(kFitDelayMs, this, [this] { fitCamera(buildingMapPositions(countries), 120, 5); });
  });
}

void BuildingMapController::createCityMarkers(const std::optional<Country>& country) {
  whenMapReady([this, country](platform::MapController&) {
    MarkerIcons::initialize();
    QList<platform::Marker> made;
    const QList<City> shown = citiesOf(country);
    // The index runs over the filtered list, so city-0 can be a different city for each country;
    // an id has a meaning only within the level now shown.
    for (qsizetype i = 0; i < shown.size(); ++i) {
      const City city = shown[i];
      const auto position = buildingMapPosition(city.latitude, city.longitude);
      if (!position) continue;
      made.append({QStringLiteral("city-%1").arg(i),
                   position->normalized(),
                   MarkerIcons::green,
                   {(city.cityName + QStringLiteral(", ") + city.countryName).toUpper(),
                    QStringLiteral("Buildings: %1").arg(city.buildingCount), [self = QPointer(this), city, country] {
                      if (!self) return;
                      self->markers.set({});
                      // The order is building, city, country. When the cities were shown without a
                      // country, that part is unset and the buildings are matched by city name
                      // alone.
                      const BuildingFilter filter{std::nullopt, city, country};
                      self->autoBuildingSetup(filter);
                      self->createBuildingMarkers(filter);
                    }}});
    }
    placeMarkers(std::move(made), kPlacePassMs);
  });
}

void BuildingMapController::autoCitySetup(const std::optional<Country>& country) {
  whenMapReady([this, country](platform::MapController&) {
    // Unlike the country fit, this one takes the positions now and hands the timer a copy, so a
    // later change of the lists does not alter what it frames.
    const auto positions = buildingMapPositions(citiesOf(country));
    scheduler_->schedule(kFitDelayMs, this, [this, positions] { fitCamera(positions, 110, 5); });
  });
}

void BuildingMapController::createBuildingMarkers(const BuildingFilter& filter) {
  whenMapReady([this, filter](platform::MapController&) {
    MarkerIcons::initialize();
    QList<platform::Marker> made;
    const QList<Building> shown = buildingsOf(filter);
    made.reserve(shown.size());
    for (qsizetype i = 0; i < shown.size(); ++i) {
      const Building building = shown[i];
      const auto position = buildingMapPosition(building.latitude, building.longitude);
      if (!position) continue;
      made.append({QStringLiteral("building-%1").arg(i),
                   position->normalized(),
                   MarkerIcons::yellow,
                   {(building.buildingName + QStringLiteral(", ") + building.cityName).toUpper(), QString(),
                    [self = QPointer(this), building] {
                      // This is the last level: the markers stay, and a listener of the signal
                      // shows the building.
                      if (self) emit self->buildingDialogRequested(building);
                    }}});
    }
    placeMarkers(std::move(made), kBuildingPassMs);
  });
}

void BuildingMapController::autoBuildingSetup(const BuildingFilter& filter) {
  whenMapReady([this, filter](platform::MapController&) {
    const auto positions = buildingMapPositions(buildingsOf(filter));
    // A single building is shown at zoom 17, much closer than the 5 for a lone country or city;
    // several buildings are framed by their box and ignore the zoom.
    scheduler_->schedule(kFitDelayMs, this, [this, positions] { fitCamera(positions, 100, 17); });
  });
}

void BuildingMapController::showAllCountries() {
  markers.set({});
  createCountryMarkers();
  autoCountrySetup();
}

void BuildingMapController::showAllCities() {
  markers.set({});
  autoCitySetup();
  createCityMarkers();
}

void BuildingMapController::showAllBuildings() {
  markers.set({});
  autoBuildingSetup();
  createBuildingMarkers();
}

void BuildingMapController::performSearch() {
  // Case is ignored and the text may stand anywhere in the name, so "tow" finds "North Tower". An
  // empty text is contained in every name and suggests all buildings; without a match nothing is
  // emitted.
  const QString text = searchText().toLower();
  QList<Building> matches;
  for (const Building& b : buildings)
    if (b.buildingName.toLower().contains(text)) matches.append(b);
  if (!matches.isEmpty()) showBuildingSuggestions(matches);
}

// The matches are captured by value because the signal may have to wait in the queue for the map.
void BuildingMapController::showBuildingSuggestions(const QList<Building>& matches) {
  whenMapReady([this, matches](platform::MapController&) { emit suggestionsRequested(matches); });
}

void BuildingMapController::chooseSuggestion(const Building& building) {
  // Stores the exact name, which is the form performAutoSelection compares with.
  searchText = building.buildingName;
  markers.set({});
  // buildingsOf compares the building's id, so another building of the same name is not shown.
  const BuildingFilter filter{building, std::nullopt, std::nullopt};
  autoBuildingSetup(filter);
  createBuildingMarkers(filter);
}

void BuildingMapController::performAutoSelection() {
  if (searchText().isEmpty()) return;
  // Needs the full name in the same case, unlike performSearch: "north tower" does not select
  // "North Tower". If two buildings share the name, the first in the list is taken.
  for (const Building& b : buildings)
    if (b.buildingName == searchText()) {
      markers.set({});
      const BuildingFilter filter{b, std::nullopt, std::nullopt};
      autoBuildingSetup(filter);
      createBuildingMarkers(filter);
      return;
    }
}

QString BuildingMapController::getMapTypeName() const {
  switch (mapType()) {
    case platform::MapType::normal: return QStringLiteral("Normal");
    case platform::MapType::satellite: return QStringLiteral("Satellite");
    case platform::MapType::terrain: return QStringLiteral("Terrain");
    case platform::MapType::hybrid: return QStringLiteral("Hybrid");
    case platform::MapType::none: break;
  }
  // Reached for MapType::none, which has no name to show.
  return {};
}

void BuildingMapController::onMapTypeButtonPressed() {
  using platform::MapType;
  switch (mapType()) {
    case MapType::normal: mapType = MapType::satellite; break;
    case MapType::satellite: mapType = MapType::hybrid; break;
    case MapType::hybrid: mapType = MapType::terrain; break;
    // Takes in terrain, which closes the round of four, and none, so a press always leads to a
    // visible map type.
    default: mapType = MapType::normal; break;
  }
}

// The forwarding calls keep their own reference to the repository and touch nothing of the
// controller after the wait.

QCoro::Task<BuildingStructure> BuildingMapController::getBuildingStructure(qint64 buildingId) {
  const auto repo = repository;
  // A failure is not caught here: it reaches the caller that awaits the task, whereas loadJson
  // keeps it as text. The same holds for the calls below.
  co_return co_await repo->getBuildingStructure(buildingId, 0);
}

QCoro::Task<BuildingInformation> BuildingMapController::getBuildingInformation(qint64 buildingId) {
  const auto repo = repository;
  co_return co_await repo->getBuildingMapInfo(buildingId);
}

QCoro::Task<TowerInformation> BuildingMapController::getTowerInformation(qint64 buildingId) {
  const auto repo = repository;
  co_return co_await repo->getTowerInformation(buildingId, 0);
}

QCoro::Task<FloorInformation> BuildingMapController::getFloorInformation(qint64 buildingId, qint64 towerId) {
  const auto repo = repository;
  co_return co_await repo->getFloorInformation(buildingId, towerId, 0);
}

QCoro::Task<RoomInformation> BuildingMapController::getRoomInformation(qint64 buildingId, qint64 towerId,
                                                                       qint64 floorId) {
  const auto repo = repository;
  co_return co_await repo->getRoomInformation(buildingId, towerId, floorId, 0);
}

QCoro::Task<SpaceDevice> BuildingMapController::getSpaceDeviceList(qint64 spaceId, qint64 listKind) {
  const auto repo = repository;
  co_return co_await repo->getSpaceDeviceList(spaceId, listKind);
}

QCoro::Task<Device> BuildingMapController::getSpaceDevice(qint64 dpId) {
  const auto repo = repository;
  co_return co_await repo->getSpaceDevice(dpId);
}
