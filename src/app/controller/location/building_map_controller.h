#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>

#include "app/core/controller/base_controller.h"
#include "app/data/model/location/building.h"
#include "app/data/model/location/city.h"
#include "app/data/model/location/country.h"
#include "platform/map_types.h"
#include "reactive/value.h"

class BuildingInformation;
class BuildingStructure;
class Device;
class FloorInformation;
class IBuildingMapRepository;
class MapScheduler;
class RoomInformation;
class SpaceDevice;
class TowerInformation;

namespace platform {
class MapController;
}

// The building map: loads countries, cities and buildings once, shows one level of markers at a
// time, drills down through the info windows, fits the camera, searches buildings by name and
// cycles the map type. Also forwards the drill-down dialogs' requests.
//
// Marker, camera and search operations wait for the map's creation (mapCreated); until then they
// queue here, and they are dropped with the controller. Their timers end with it too.
class BuildingMapController : public BaseController {
  Q_OBJECT
 public:
  static constexpr int kFitDelayMs = 1000;
  static constexpr int kPlacePassMs = 1200;     // countries, cities
  static constexpr int kBuildingPassMs = 2400;  // buildings

  struct BuildingFilter {
    std::optional<Building> building;
    std::optional<City> city;
    std::optional<Country> country;
  };

  explicit BuildingMapController(std::shared_ptr<IBuildingMapRepository> repository,
                                 std::shared_ptr<MapScheduler> scheduler = nullptr);
  ~BuildingMapController() override;

  // The map view reports its creation: the queued operations, the country markers and their fit run.
  void mapCreated(platform::MapController* controller);
  bool isMapCreated() const { return !map_.isNull(); }

  QCoro::Task<> asyncOp();
  QCoro::Task<> loadJson();

  void createCountryMarkers();
  void autoCountrySetup();
  void createCityMarkers(const std::optional<Country>& country = std::nullopt);
  void autoCitySetup(const std::optional<Country>& country = std::nullopt);
  void createBuildingMarkers(const BuildingFilter& filter = {});
  void autoBuildingSetup(const BuildingFilter& filter = {});

  void performSearch();
  void showBuildingSuggestions(const QList<Building>& matches);
  // A suggestion of the "Select a Building" list was chosen.
  void chooseSuggestion(const Building& building);
  void performAutoSelection();
  // The three level buttons: every item of the level.
  void showAllCountries();
  void showAllCities();
  void showAllBuildings();

  QString getMapTypeName() const;
  void onMapTypeButtonPressed();

  // The drill-down dialogs' requests.
  QCoro::Task<BuildingStructure> getBuildingStructure(qint64 buildingId);
  QCoro::Task<BuildingInformation> getBuildingInformation(qint64 buildingId);
  QCoro::Task<TowerInformation> getTowerInformation(qint64 buildingId);
  QCoro::Task<FloorInformation> getFloorInformation(qint64 buildingId, qint64 towerId);
  QCoro::Task<RoomInformation> getRoomInformation(qint64 buildingId, qint64 towerId, qint64 floorId);
  // listKind 1: a building's devices; 2: a space's total; 0: a space's own.
  QCoro::Task<SpaceDevice> getSpaceDeviceList(qint64 spaceId, qint64 listKind);
  QCoro::Task<Device> getSpaceDevice(qint64 dpId);

  // What the map shows; every operation replaces it whole.
  reactive::Value<QList<platform::Marker>> markers;
  reactive::Value<QString> searchText;
  QList<Country> countries;
  QList<City> cities;
  QList<Building> buildings;
  reactive::Value<bool> isLoaded{false};
  // The failed list load's message; the screen shows it in place of the loading globe.
  reactive::Value<QString> loadError;
  reactive::Value<platform::MapType> mapType{platform::MapType::satellite};
  std::shared_ptr<IBuildingMapRepository> repository;

 signals:
  // A building's info window was tapped.
  void buildingDialogRequested(const Building& building);
  void suggestionsRequested(const QList<Building>& matches);

 protected:
  void onInit() override;
  void onClose() override;

 private:
  void whenMapReady(std::function<void(platform::MapController&)> operation);
  // Adds the markers of one level and schedules its info-window pass.
  void placeMarkers(QList<platform::Marker> made, int passMs);
  void fitCamera(const QList<platform::LatLng>& positions, double padding, double zoomForOne);
  QList<City> citiesOf(const std::optional<Country>& country) const;
  QList<Building> buildingsOf(const BuildingFilter& filter) const;

  std::shared_ptr<MapScheduler> scheduler_;
  QPointer<platform::MapController> map_;
  QList<std::function<void(platform::MapController&)>> waiting_;
};
