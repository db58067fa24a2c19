/*
 * Follows BuildingMapController from a signed-in load of the demo data to the markers, camera
 * moves and info windows it causes on a fake map. The fixture joins the two both ways: marker
 * lists go from the controller to the map, and the map's created signal goes back to the
 * controller. A test loads first, may then alter the controller's lists, and reports the map as
 * created to get the first markers. Delays run on a stepped scheduler, so a test can look one
 * millisecond before a move is due and again when it is.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSignalSpy>
#include <nlohmann/json.hpp>

#include "../../integration/integration_fixture.h"
#include "app/controller/location/building_map_controller.h"
#include "app/controller/location/map_scheduler.h"
#include "app/data/repository/location/building_map_repository.h"
#include "app/ui/widget/marker/marker_icons.h"
#include "platform/fake_map_view.h"
#include "reactive/container.h"

namespace integration {
namespace building_map_controller_test {

// The controller over the stand-in's demo hierarchy, on a fake map and a scheduler the test steps.
class BuildingMapControllerTest : public IntegrationTest {
 protected:
  void SetUp() override {
    IntegrationTest::SetUp();
    // Signing in comes before the controller is made, because no test asks for the load: making
    // the controller and putting it into the container is enough to set it off.
    signIn(qs(server().issueToken(101)));
    controller = std::make_shared<BuildingMapController>(reactive::Container::instance().find<BuildingMapRepository>(),
                                                         scheduler);
    reactive::Container::instance().put<BuildingMapController>(controller);
    controller->markers.subscribe(&map, [this](const QList<platform::Marker>& markers) { map.setMarkers(markers); });
    // With the controller as the connection's context object, Qt drops the connection when the
    // controller is destroyed, so a later created signal cannot reach a dead pointer.
    QObject::connect(&map, &platform::MapView::created, controller.get(),
                     [this](platform::MapController* c) { controller->mapCreated(c); });
  }

  void load() {
    // Waits for either outcome, so a failed load ends the wait at once and the next line prints
    // its message instead of a bare timeout.
    ASSERT_TRUE(waitUntil([&] { return controller->isLoaded() || !controller->loadError().isEmpty(); }));
    ASSERT_TRUE(controller->isLoaded()) << controller->loadError().toStdString();
  }
  // Loads and creates the map, leaving the log empty.
  void open() {
    load();
    map.reportCreated();
  }
  QStringList titles() const {
    QStringList out;
    for (const auto& m : map.markers) out.append(m.infoWindow.title);
    return out;
  }
  QStringList ids() const {
    QStringList out;
    for (const auto& m : map.markers) out.append(m.markerId);
    return out;
  }
  // The log entries that are camera moves.
  QStringList moves() const { return map.log.filter(QRegularExpression(QStringLiteral("^(camera|bounds)"))); }
  // Looks among the markers shown at this moment, so it must be called after the level holding the
  // title is on the map. The result is empty when no marker has that title.
  QString idOf(const QString& title) const {
    for (const auto& m : map.markers)
      if (m.infoWindow.title == title) return m.markerId;
    return {};
  }

  // The test shares the scheduler with the controller, so it can still move time on after the
  // controller has been destroyed.
  std::shared_ptr<MapScheduler> scheduler = std::make_shared<MapScheduler>(true);
  std::shared_ptr<BuildingMapController> controller;
  platform::FakeMapView map;
};

TEST_F(BuildingMapControllerTest, InfoWindowTapsDrillFromCountriesToCitiesToBuildingsToTheDialog) {
  open();
  QSignalSpy dialogs(controller.get(), &BuildingMapController::buildingDialogRequested);
  struct Level {
    const char* tap;  // the info window tapped before looking; "" for the first level
    QStringList titles;
    const char* firstSnippet;
    const QByteArray* icon;
  };
  const Level levels[] = {
      {"", {"UNITED ARAB EMIRATES", "NETHERLANDS", "GERMANY"}, "Cities: 1 \nBuildings: 4", &MarkerIcons::red},
      {"UNITED ARAB EMIRATES", {"DUBAI, UNITED ARAB EMIRATES"}, "Buildings: 4", &MarkerIcons::green},
      // Harbour View and Creek Tower share a latitude; both keep a marker.
      {"DUBAI, UNITED ARAB EMIRATES",
       {"HARBOUR VIEW, DUBAI", "MARINA POINT, DUBAI", "CREEK TOWER, DUBAI", "OLD SOUK HALL, DUBAI"},
       "",
       &MarkerIcons::yellow},
  };
  // The rows build on each other and cannot be reordered: each tap needs a marker that the row
  // before put on the map. The first row has an empty tap and looks at the level shown on opening.
  for (const Level& level : levels) {
    if (*level.tap) {
      ASSERT_TRUE(map.tapInfoWindow(idOf(QString::fromUtf8(level.tap)))) << level.tap;
    }
    EXPECT_EQ(titles(), level.titles) << level.tap;
    const QStringList shownIds = ids();
    // A set drops repeats, so equal sizes mean that no two markers share an id. Ids made from the
    // latitude alone would clash on the building level.
    EXPECT_EQ(QSet<QString>(shownIds.begin(), shownIds.end()).size(), shownIds.size()) << "ids are unique";
    ASSERT_FALSE(map.markers.isEmpty());
    EXPECT_EQ(map.markers.front().infoWindow.snippet, QString::fromUtf8(level.firstSnippet));
    // Without this, an icon that failed to load would be empty and could match markers that have
    // no icon at all.
    EXPECT_FALSE(level.icon->isEmpty());
    for (const auto& m : map.markers) EXPECT_EQ(m.icon, *level.icon) << m.infoWindow.title.toStdString();
  }
  // Drilling down must not ask for the dialog; the single request comes from tapping a building,
  // and it carries that building.
  EXPECT_EQ(dialogs.count(), 0);
  ASSERT_TRUE(map.tapInfoWindow(idOf(QStringLiteral("CREEK TOWER, DUBAI"))));
  ASSERT_EQ(dialogs.count(), 1);
  EXPECT_EQ(dialogs.front().front().value<Building>().buildingId, 5);
}

TEST_F(BuildingMapControllerTest, SnippetCountsTheCitiesOfTheCountry) {
  load();
  // The demo data has one city for this country, so the added one makes two. Both changes come
  // before reportCreated because the country markers, snippets included, are made at that point.
  controller->cities.append(City{QStringLiteral("Abu Dhabi"), QStringLiteral("UNITED ARAB EMIRATES"),
                                 QStringLiteral("24.4539"), QStringLiteral("54.3773"), 3});
  controller->countries[0].buildingCount = 7;
  map.reportCreated();
  EXPECT_EQ(map.markers.front().infoWindow.snippet, QStringLiteral("Cities: 2 \nBuildings: 7"));
}

TEST_F(BuildingMapControllerTest, CameraFitsOneSecondAfterEachLevel) {
  open();
  // Stepping 999 ms and then 1 ms pins the delay to exactly one second; a single step of 1000
  // would also pass for a shorter delay.
  scheduler->advance(999);
  EXPECT_TRUE(moves().isEmpty());
  scheduler->advance(1);
  // Three countries: their box with padding 120.
  EXPECT_EQ(moves(), QStringList{QStringLiteral("bounds 23.4241,5.29127 52.1326,53.8478 padding 120")});

  struct Step {
    std::function<void()> act;
    const char* move;  // nullptr: no move
  };
  // One point gives a camera move with a fixed zoom, 5 for a city and 17 for a building; several
  // points give a box with padding. The order matters, since the second tap needs the city marker
  // that the first one brings up.
  const Step steps[] = {
      {[&] { map.tapInfoWindow(idOf(QStringLiteral("UNITED ARAB EMIRATES"))); },
       "camera 25.2048,55.2708 zoom 5 bearing 0 tilt 0"},
      {[&] { map.tapInfoWindow(idOf(QStringLiteral("DUBAI, UNITED ARAB EMIRATES"))); },
       "bounds 25.0771,55.1332 25.2631,55.2972 padding 100"},
      {[&] { controller->showAllCities(); }, "bounds 25.2048,4.4777 51.9244,55.2708 padding 110"},
      {[&] { controller->chooseSuggestion(controller->buildings[4]); },
       "camera 25.0805,55.15 zoom 17 bearing 0 tilt 0"},
      {[&] {
         // A city with just a name has no coordinates and so no point to fit: the second passes
         // without a camera move.
         City nowhere;
         nowhere.cityName = QStringLiteral("Nowhere");
         controller->autoBuildingSetup({std::nullopt, nowhere, std::nullopt});
       },
       nullptr},
  };
  for (const Step& step : steps) {
    // Emptied before each step, so the moves found afterwards belong to this step alone.
    map.log.clear();
    step.act();
    scheduler->advance(999);
    EXPECT_TRUE(moves().isEmpty());
    scheduler->advance(1);
    EXPECT_EQ(moves(), step.move ? QStringList{QString::fromUtf8(step.move)} : QStringList());
  }
}

TEST_F(BuildingMapControllerTest, InfoWindowPassesShowEachMarkerOfTheLevelInTurn) {
  open();
  // Nothing opens up to 1199 ms, and at 1200 all three windows have been shown, in marker order.
  // For all buildings, below, the wait is 2400 ms.
  scheduler->advance(1199);
  EXPECT_TRUE(map.log.filter(QStringLiteral("info")).isEmpty());
  scheduler->advance(1);
  EXPECT_EQ(map.log.filter(QStringLiteral("info")),
            (QStringList{QStringLiteral("info country-0"), QStringLiteral("info country-1"),
                         QStringLiteral("info country-2")}));
  map.log.clear();
  controller->showAllBuildings();
  scheduler->advance(2399);
  EXPECT_TRUE(map.log.filter(QStringLiteral("info")).isEmpty());
  scheduler->advance(1);
  // Every building, those on one latitude too, and no unknown id.
  EXPECT_EQ(map.log.filter(QStringLiteral("info")).size(), 6);
  EXPECT_TRUE(map.log.filter(QStringLiteral("unknown")).isEmpty());
}

TEST_F(BuildingMapControllerTest, AnItemWhoseCoordinateIsNoNumberGetsNoMarkerAndNoPartInTheFit) {
  load();
  // "north" does not parse, and "1e999" is too large for a double. With both countries dropped one
  // point is left, so the expected move is the single-point camera at zoom 5 rather than a box.
  controller->countries[1].latitude = QStringLiteral("north");
  controller->countries[2].longitude = QStringLiteral("1e999");
  map.reportCreated();
  EXPECT_EQ(titles(), QStringList{QStringLiteral("UNITED ARAB EMIRATES")});
  scheduler->advance(1000);
  EXPECT_EQ(moves(), QStringList{QStringLiteral("camera 23.4241,53.8478 zoom 5 bearing 0 tilt 0")});
}

TEST_F(BuildingMapControllerTest, MapTypeCyclesFromSatellite) {
  load();
  EXPECT_EQ(controller->getMapTypeName(), QStringLiteral("Satellite"));
  QStringList names;
  // Four presses go once round the cycle and end on the starting type. Loading is enough here; the
  // map need not have been created.
  for (int i = 0; i < 4; ++i) {
    controller->onMapTypeButtonPressed();
    names.append(controller->getMapTypeName());
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("Hybrid"), QStringLiteral("Terrain"), QStringLiteral("Normal"),
                                QStringLiteral("Satellite")}));
}

TEST_F(BuildingMapControllerTest, SearchSuggestsBuildingsContainingTheTextAndSelectsAnExactName) {
  open();
  // Sets valid coordinates, so a chosen building can get a marker and a camera move, but leaves
  // the city name empty.
  auto named = [](const char* name, qint64 id) {
    Building b;
    b.buildingId = id;
    b.buildingName = QString::fromUtf8(name);
    b.latitude = QStringLiteral("25.1");
    b.longitude = QStringLiteral("55.1");
    return b;
  };
  scheduler->advance(5000);  // the country fit and pass
  controller->buildings = {named("North Tower", 11), named("Harbour View", 12), named("TOWER B", 13)};
  QSignalSpy suggestions(controller.get(), &BuildingMapController::suggestionsRequested);
  struct Case {
    const char* text;
    QList<qint64> found;  // empty: no dialog
  };
  // Matching ignores case and looks anywhere in the name: "tower" finds ids 11 and 13. An empty
  // text finds all three, in list order, and a text without a match sends no signal rather than an
  // empty list.
  const Case cases[] = {{"tower", {11, 13}}, {"", {11, 12, 13}}, {"HARB", {12}}, {"castle", {}}};
  for (const Case& c : cases) {
    suggestions.clear();
    controller->searchText = QString::fromUtf8(c.text);
    controller->performSearch();
    if (c.found.isEmpty()) {
      EXPECT_EQ(suggestions.count(), 0) << c.text;
      continue;
    }
    ASSERT_EQ(suggestions.count(), 1) << c.text;
    QList<qint64> found;
    // The spy keeps each signal as a list of arguments, so this reads the first argument of the
    // first signal.
    for (const Building& b : suggestions.front().front().value<QList<Building>>()) found.append(b.buildingId);
    EXPECT_EQ(found, c.found) << c.text;
  }

  // The exact name, case included, picks the building; anything else changes nothing.
  controller->searchText = QStringLiteral("tower b");
  controller->performAutoSelection();
  EXPECT_EQ(titles().size(), 3);
  controller->searchText = QStringLiteral("TOWER B");
  controller->performAutoSelection();
  // A building's title is its name, a comma and its city; the city is empty here, which leaves the
  // trailing ", ".
  EXPECT_EQ(titles(), QStringList{QStringLiteral("TOWER B, ")});
  map.log.clear();
  scheduler->advance(1000);
  EXPECT_EQ(moves(), QStringList{QStringLiteral("camera 25.1,55.1 zoom 17 bearing 0 tilt 0")});
}

TEST_F(BuildingMapControllerTest, WithoutACreatedMapNothingCompletes) {
  // Loaded but not reported as created: the lists are there, so what holds the actions below back
  // is the absent map and not absent data.
  load();
  QSignalSpy suggestions(controller.get(), &BuildingMapController::suggestionsRequested);
  controller->performSearch();
  controller->showAllCountries();
  controller->showAllCities();
  controller->showAllBuildings();
  controller->chooseSuggestion(controller->buildings.front());
  // Well beyond the longest wait seen in these tests, 2400 ms, so a fit or pass still waiting
  // would have run and left a log entry.
  scheduler->advance(10000);
  EXPECT_EQ(suggestions.count(), 0);
  EXPECT_TRUE(map.markers.isEmpty());
  EXPECT_TRUE(map.log.isEmpty());
  EXPECT_EQ(scheduler->pendingCount(), 0);
}

TEST_F(BuildingMapControllerTest, ClosingEndsPendingFitsAndPassesAndLaterTapsDoNothing) {
  open();
  map.tapInfoWindow(idOf(QStringLiteral("UNITED ARAB EMIRATES")));
  // A copy, so that its onTap can still be called once the controller that supplied it is gone.
  const platform::Marker dubai = map.markers.front();
  const QStringList before = map.log;
  // Makes sure there is something to end; with no timers waiting, the unchanged log below would
  // prove nothing.
  ASSERT_GT(scheduler->pendingCount(), 0);

  // Closed but still held: its timers find no map.
  reactive::Container::instance().remove<BuildingMapController>();
  scheduler->advance(5000);
  EXPECT_EQ(map.log, before);
  // Deleted: its timers end, and a tap on a marker the map kept does nothing.
  map.tapInfoWindow(dubai.markerId);
  // The container gave up its reference above, so dropping this one destroys the controller.
  controller.reset();
  // Calls the callback directly rather than through the map, so the callback itself has to cope
  // with its controller being gone.
  dubai.infoWindow.onTap();
  scheduler->advance(5000);
  EXPECT_EQ(map.log, before);
}

TEST_F(BuildingMapControllerTest, AFailedListLoadGivesItsMessage) {
  load();  // the fixture's own load must not meet the fault
  standin::Fault fault;
  fault.status = 500;
  fault.times = 1;
  // Set before the second controller is made, since its load would otherwise get the normal
  // answer.
  server().setFault("GET", "/list-buildings-map", fault);
  // A fresh controller is needed because the fixture's has already loaded; it uses the same
  // repository and scheduler.
  const auto failing =
      std::make_shared<BuildingMapController>(reactive::Container::instance().find<BuildingMapRepository>(), scheduler);
  reactive::Container::instance().put<BuildingMapController>(failing);
  ASSERT_TRUE(waitUntil([&] { return !failing->loadError().isEmpty(); }));
  EXPECT_FALSE(failing->isLoaded());
  // After a failure the list stays empty, so the message is what tells a failed load from one
  // still under way.
  EXPECT_TRUE(failing->countries.isEmpty());
}

}  // namespace building_map_controller_test
}  // namespace integration
